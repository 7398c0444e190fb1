// A small in-memory tree of an XML (or HTML) text, for parts read by path lookups.
// Every node keeps its qualified name, the text after its start tag, its attributes and its
// children in document order. Nodes belong to their parent; the root "__ROOT__" belongs to the DOM.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgReadXML.h"

class TXpgDOMAttribute {
public:
    UString FName;
    int32_t FId = 0;
    UString FValue;

    int32_t GetAsInteger() const;
    // The low byte of every character, Base64-decoded.
    std::string AsBase64() const;
};

class TXpgDOMAttributes {
public:
    TXpgDOMAttribute& Add(const UString& AName, const UString& AValue, int32_t AId = 0);
    // Keeps a string literal from choosing the Boolean overload.
    TXpgDOMAttribute& Add(const UString& AName, const char16_t* AValue) {
        return Add(AName, UString(AValue));
    }
    TXpgDOMAttribute& Add(const UString& AName, int64_t AValue);
    TXpgDOMAttribute& Add(const UString& AName, bool AValue);
    TXpgDOMAttribute& Add(const UString& AName, double AValue);

    TXpgDOMAttribute* Find(UStringView AName) const;
    UString FindValue(UStringView AName) const;
    UString FindDef(UStringView AName, const UString& ADefault) const;
    int32_t FindValueInt(UStringView AName) const;
    int32_t FindValueIntDef(UStringView AName, int32_t ADefault) const;
    double FindValueFloat(UStringView AName) const;
    double FindValueFloatDef(UStringView AName, double ADefault) const;
    // "true" (any case) or "1".
    bool FindValueBool(UStringView AName) const;
    // "true"/"1"/"t" and "false"/"0"/"f" in any case; else the default.
    bool FindValueBoolDef(UStringView AName, bool ADefault) const;
    // A space-separated item of the value, with AMatchPrefix in front, equals AValue.
    bool EqualValue(UStringView AName, UStringView AMatchPrefix, UStringView AValue) const;
    void Update(const UString& AName, const UString& AValue);
    void Update(const UString& AName, const char16_t* AValue) { Update(AName, UString(AValue)); }
    void Update(const UString& AName, int64_t AValue);
    void Update(const UString& AName, bool AValue);
    void Assign(const TXpgDOMAttributes& ASource);
    // Space-separated name=value items; quotes around values are removed.
    void Assign(UStringView AText);
    UString AsText() const;
    std::unique_ptr<TXpgDOMAttributes> Clone() const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TXpgDOMAttribute& GetItems(int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }

    std::vector<std::unique_ptr<TXpgDOMAttribute>> FItems;
};

class TXpgDOMNode;
using TXpgDOMNodeList = std::vector<TXpgDOMNode*>; // does not own its nodes

class TXpgDOMNode {
public:
    explicit TXpgDOMNode(TXpgDOMNode* AParent = nullptr) : FParent(AParent) {}
    virtual ~TXpgDOMNode() = default;
    TXpgDOMNode(const TXpgDOMNode&) = delete;
    TXpgDOMNode& operator=(const TXpgDOMNode&) = delete;

    // A node of this node's own class under AParent (not yet added to it).
    virtual std::unique_ptr<TXpgDOMNode> CreateChild(TXpgDOMNode* AParent) const;

    TXpgDOMNode& AddChild(const UString& AQName);
    TXpgDOMNode& AddChild(const UString& AQName, const UString& AContent);
    TXpgDOMNode& AddChild(const UString& AQName, const char16_t* AContent) {
        return AddChild(AQName, UString(AContent));
    }
    TXpgDOMNode& AddChild(const UString& AQName, bool AContent);
    TXpgDOMNode& AddChild(const UString& AQName, double AContent);
    TXpgDOMAttribute& AddAttribute(const UString& AQName, const UString& AValue);
    TXpgDOMAttribute& AddAttribute(const UString& AQName, const char16_t* AValue) {
        return AddAttribute(AQName, UString(AValue));
    }
    TXpgDOMAttribute& AddAttribute(const UString& AQName, int64_t AValue);
    TXpgDOMAttribute& AddAttribute(const UString& AQName, bool AValue);
    TXpgDOMAttribute& AddAttribute(const UString& AQName, double AValue);
    TXpgDOMNode& AddOrGetChild(const UString& AQName);
    TXpgDOMNode& CheckChild(const UString& AQName) { return AddOrGetChild(AQName); }
    TXpgDOMAttribute& CheckAttribute(const UString& AName, const UString& ADefaultValue);

    // "a/b/c": the first child of each name in turn (exact, case-sensitive). ARequired raises
    // "XML error: Can not find expected node "%s"" with the whole path.
    TXpgDOMNode* Find(UStringView APathName, bool ARequired = false) const;
    bool Find(UStringView APathName, TXpgDOMNode*& ANode) const;
    // Index of the first name some child bears (ANode its first such child); -1 when none or raises
    // "Can not find expected node" when ARequired.
    int Find(const std::vector<UString>& ANames, TXpgDOMNode*& ANode, bool ARequired) const;
    TXpgDOMNodeList FindAll(UStringView APathName) const;
    TXpgDOMNode* FindChildWithAttrValue(UStringView AAttribute, UStringView AValue) const;
    UString GetContent(UStringView AName) const;

    const UString& AsString() const { return FContent; }
    int32_t AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TXpgDateTime AsDateTime() const;
    void SetAsString(const UString& AValue) { FContent = AValue; }
    void SetAsInteger(int64_t AValue);
    void SetAsFloat(double AValue);
    void SetAsBoolean(bool AValue);
    void SetAsDateTime(TXpgDateTime AValue);

    int Count() const { return static_cast<int>(FChilds.size()); }
    TXpgDOMNode* GetItems(int AIndex) const { return FChilds.at(static_cast<size_t>(AIndex)).get(); }
    int FindIndex() const;
    TXpgDOMNode* NextSibling() const;
    TXpgDOMNode* PrevSibling() const;
    // Appends an existing node (taking it over) and sets its parent.
    void Insert(std::unique_ptr<TXpgDOMNode> ANode);
    void Delete(int AIndex);
    std::unique_ptr<TXpgDOMNode> Detach(int AIndex);
    int DeleteChildAll(UStringView AName);
    bool DeleteChildFirst(UStringView AName);
    bool DeleteChildFirst(const std::vector<UString>& ANames);
    void Clear() { FChilds.clear(); }
    // Deep copy; its parent is this node's parent, but it is not added there.
    std::unique_ptr<TXpgDOMNode> Clone() const;

    TXpgDOMNode* FParent; // the node that owns this one (nullptr for a root)
    UString FQName;
    UString FContent;
    TXpgDOMAttributes FAttributes;
    std::vector<std::unique_ptr<TXpgDOMNode>> FChilds;

private:
    TXpgDOMNode* FirstChildNamed(UStringView AName) const;
};

// The tree a load builds is bounded twice: at most kMaxNodes nodes, and no more memory than its load's
// budget allows (its own of TLoadBudget::kMaxLoadBytes, unless the reader shares the one of its load):
// every node spends what it takes (its strings counted as two bytes for each byte read, an upper bound)
// before it is built.
class TXpgSimpleDOM : public TXpgReadXML {
public:
    // A hostile part must not build an unbounded tree.
    static constexpr size_t kMaxNodes = 1000000;
    // What a node, and an attribute, take besides their strings (with their slots and heap headers).
    static constexpr uint64_t kNodeCost = sizeof(TXpgDOMNode) + 32;
    static constexpr uint64_t kAttributeCost = sizeof(TXpgDOMAttribute) + 32;

    TXpgSimpleDOM();
    ~TXpgSimpleDOM() override;

    void Clear() override;
    void LoadFromStream(TXpgStream& AStream) override;
    void LoadFromStreamHtml(TXpgStream& AStream) override;
    void LoadFromFile(const std::string& AFilename);
    // The scanner's byte entry points, building the tree like LoadFromStream.
    void LoadFromBytes(std::string_view ABytes);
    void LoadFromBytesHtml(std::string_view ABytes);
    // The scanner's buffer entry points: the bytes are scanned in place and freed with the scan.
    void LoadFromBuffer(TXpgBuffer ABytes);
    void LoadFromBufferHtml(TXpgBuffer ABytes);
    void LoadFromString(const UString& AStr);
    // Loads the leading bytes that are LF, CR or printable ASCII; returns how many.
    size_t LoadFromBuffer(const char* ABuf, size_t AMaxSize);
    bool Empty() const { return FRoot->Count() == 0; }
    // The document element and its subtree as XML text.
    UString SaveToString() const;

    TXpgDOMNode& Root() const { return *FRoot; }
    // The budget the loads that follow spend from (not owned; it outlives them); nil: the DOM's own,
    // which every load starts afresh.
    void SetBudget(TLoadBudget* ABudget) { FBudget = ABudget ? ABudget : &FOwnBudget; }
    TLoadBudget& Budget() const { return *FBudget; }
    // Nodes the last load counted against kMaxNodes.
    size_t NodeCount() const { return fNodeCount; }

protected:
    virtual std::unique_ptr<TXpgDOMNode> CreateRootNode();
    virtual int32_t GetAttributeId(const UString& /*AName*/) { return -1; }
    virtual void BeforeAddNode(const UString& /*AQName*/) {}
    void BeginTag() override;
    void EndTag() override;
    // Counts one more node of the tree, the one of the current event (a start tag or a text), and spends
    // what it will take; raises NodeLimitMessage past kMaxNodes, and the budget's message past the budget.
    void CountNode();
    // "XML error: more than 1000000 elements"; a DOM of another markup names its own.
    virtual std::string NodeLimitMessage() const;
    // The current tag's attributes, values with white space collapsed, ids from GetAttributeId.
    void AddAttributes(TXpgDOMNode& ANode);

    std::vector<TXpgDOMNode*> FStack; // nodes of FRoot's tree
    std::unique_ptr<TXpgDOMNode> FRoot;

private:
    template <class Load> void LoadInto(Load ALoad);

    size_t fNodeCount = 0;
    TLoadBudget FOwnBudget;
    TLoadBudget* FBudget = &FOwnBudget;
};
