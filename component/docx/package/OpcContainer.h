// Package container of an Open Packaging Conventions file: content types, the relationship tree,
// and streams of the parts found by relationship type or id.
//
// The tree is built eagerly by OpenRead. Every relationships part is read at most once: an item whose
// target part was already expanded elsewhere in the tree shares that item's children (Childs() of
// both give the same items), and an item that targets one of its own ancestors gets no children, so
// a hostile package cannot make the walk grow beyond the relationships it actually holds.
// Targets are resolved to member names inside the package; external targets are never opened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/PkgZipArchive.h"

enum TOPCState { opcsClosed = 0, opcsRead = 1, opcsWrite = 2 };
enum TOPCTargetMode : uint8_t { opctmExternal = 0, opctmInternal = 1 };

class TOPCContainer;

class TOPCItem {
public:
    TOPCItem(TOPCContainer* AOwner, TOPCItem* AParent, int AIndex);
    TOPCItem(const TOPCItem&) = delete;
    TOPCItem& operator=(const TOPCItem&) = delete;

    // ---- the relationship ----
    TOPCItem* Parent() const { return fParent; }
    int Index() const { return fIndex; }
    // 0 for the root, 1 for its relationships, ...
    int Depth() const { return fDepth; }
    TOPCState State() const { return fState; }
    void SetState(TOPCState AValue) { fState = AValue; }
    const UString& Path() const { return fPath; }
    const UString& Name() const { return fName; }
    const UString& Type_() const { return fType; }
    void SetType_(const UString& AValue) { fType = AValue; }
    TOPCTargetMode TargetMode() const { return fTargetMode; }
    void SetTargetMode(TOPCTargetMode AValue) { fTargetMode = AValue; }
    const UString& Text() const { return fText; }
    void SetText(const UString& AValue) { fText = AValue; }
    bool CheckedOut() const { return fCheckedOut; }
    void Checkout() { fCheckedOut = true; }
    const UString& Id() const { return fId; }
    // Path + "/" + Name, or Name when the path is empty. Setting splits at the last "/" (external
    // targets keep everything in Name).
    UString Target() const;
    void SetTarget(const UString& AValue);

    // Part name of the target inside the package ("word/media/image1.png"); computed on first use,
    // so set the targets of an item and its ancestors before asking.
    UString AbsoluteTarget() const;
    // Folder of AbsoluteTarget, empty when it has none.
    UString AbsolutePath() const;

    // ---- children (the relationships of the target part) ----
    int Count() const;
    TOPCItem* GetItems(int AIndex) const;
    // First child with that id, ignoring case; nullptr when none.
    TOPCItem* FindById(const UString& AId) const;
    // Appends the children of that type (exact compare); AClearList empties AList first.
    bool FindByType(const UString& ATypeName, std::vector<TOPCItem*>& AList, bool AClearList) const;
    // The single child of that type; nullptr when none; raises "OPC: only one item of type %s excpected".
    TOPCItem* FindByType(const UString& ATypeName) const;
    // Target of the child with that id, empty when none.
    UString FindTarget(const UString& AId) const;

    // Builds a child (used while loading).
    TOPCItem* AddChild(const UString& AId);
    // Gives this item the children of AOther (an item of the same target part).
    void ShareChildsOf(const TOPCItem* AOther) { fSharedChilds = AOther; }
    void Clear();

private:
    const TOPCItem& ChildHolder() const { return fSharedChilds ? *fSharedChilds : *this; }

    TOPCContainer* fOwner; // the container, which owns the whole tree
    TOPCItem* fParent;     // the item whose relationships declared this one; owns this item
    int fIndex;
    int fDepth;
    mutable UString fAbsoluteTarget;
    mutable bool fHaveAbsoluteTarget = false;
    TOPCState fState = opcsClosed;
    UString fId, fPath, fName, fType, fText;
    TOPCTargetMode fTargetMode = opctmInternal;
    bool fCheckedOut = false;
    std::vector<std::unique_ptr<TOPCItem>> fChilds;
    std::unordered_map<UString, size_t> fChildIndex; // upper-cased id -> first child
    const TOPCItem* fSharedChilds = nullptr;         // an item of the same part, owned by the tree
};

using TOPCItemList = std::vector<TOPCItem*>;

class TOPC_ContentType {
public:
    virtual ~TOPC_ContentType() = default;
    UString ContentType;
};
class TOPC_ContentTypeDefault : public TOPC_ContentType {
public:
    UString Extension;
};
class TOPC_ContentTypeOverride : public TOPC_ContentType {
public:
    UString PartName;
};

// The defaults and overrides of a package in the order they were added; the first entry of an extension or
// a part name holds (names compared exactly), and each is found by name through an index.
class TOPC_ContentTypes {
public:
    void AddDefault(const UString& AExtension, const UString& AContentType);
    // A part name without a leading "/" gets one.
    void AddOverride(const UString& APartName, const UString& AContentType);
    // The position of the entry, -1 when there is none.
    int FindDefault(const UString& AExtension) const;
    int FindOverride(const UString& APartName) const;
    void Clear();
    int Count() const { return static_cast<int>(fItems.size()); }
    const TOPC_ContentType& Items(int AIndex) const { return *fItems.at(static_cast<size_t>(AIndex)); }

private:
    std::vector<std::unique_ptr<TOPC_ContentType>> fItems;
    std::unordered_map<UString, int> fDefaults;  // extension -> position in fItems
    std::unordered_map<UString, int> fOverrides; // part name -> position in fItems
};

class TOPCContainer {
public:
    TOPCContainer();
    virtual ~TOPCContainer();
    TOPCContainer(const TOPCContainer&) = delete;
    TOPCContainer& operator=(const TOPCContainer&) = delete;

    // Reads the archive, "[Content_Types].xml" and the whole relationship tree.
    virtual void OpenRead(TXpgStream& AStream, bool AUseAlternateZip = true);
    virtual void Close();
    virtual void ItemClose(TOPCItem* AItem);
    void Clear();

    // Child of AOwner under AId (nullptr when none); raises when its type is not AType.
    TOPCItem* ItemOpenRead(TOPCItem* AOwner, const UString& AType, const UString& AId);
    // The single child of AOwner of that type (nullptr when none).
    TOPCItem* ItemOpenRead(TOPCItem* AOwner, const UString& AType);
    // The part's bytes, inflated straight into the stream's buffer (TakeBuffer hands them on uncopied).
    std::unique_ptr<TXpgMemoryStream> ItemOpenStream(TOPCItem* AItem);
    std::unique_ptr<TXpgMemoryStream> ItemReadStream(TOPCItem* AItem);
    // The part's bytes, inflated straight into the memory AAllocate gives for their size.
    void ItemReadInto(TOPCItem* AItem, const std::function<char*(size_t ASize)>& AAllocate);

    TOPCState State() const { return fState; }
    bool AutoCheckout() const { return fAutoCheckout; }
    void SetAutoCheckout(bool AValue) { fAutoCheckout = AValue; }
    TOPCItem* Root() const { return fRoot.get(); }
    const UString& Xmlns() const { return fXmlns; }
    void SetXmlns(const UString& AValue) { fXmlns = AValue; }
    const TOPC_ContentTypes& ContentTypes() const { return fContentTypes; }
    TPkgZipArchiveIntf* Zip() const { return fZIP.get(); }
    // The budget of the load that opens the package (not owned; it outlives the container's reads): the
    // members read and the trees of the content types and relationships spend from it. Nil spends nothing.
    void SetBudget(TLoadBudget* ABudget) { fBudget = ABudget; }

protected:
    TOPC_ContentTypes fContentTypes;

private:
    void ReadContentTypes();
    void LoadRelationships(TOPCItem* AItem);
    bool IsAncestorTarget(const TOPCItem* AItem, const UString& ATarget) const;
    void RequireInternal(const TOPCItem* AItem) const;

    TOPCState fState = opcsClosed;
    TLoadBudget* fBudget = nullptr;
    std::unique_ptr<TPkgZipArchiveIntf> fZIP;
    bool fAutoCheckout = false;
    std::unique_ptr<TOPCItem> fRoot;
    UString fXmlns;
    // Relationships parts already expanded (folded member name -> the item that holds the children).
    std::unordered_map<UString, TOPCItem*> fExpanded;
    // Items in the tree; a hostile package must not fill the memory with them.
    static constexpr size_t kMaxItems = 200000;
    // Real packages nest three or four levels; deeper items are kept without their relationships.
    static constexpr int kMaxDepth = 32;
    size_t fItemCount = 0;
};

// Relationship types of WordprocessingML packages.
namespace opc_types {
inline const UString kOfficeDocumentNs =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline const UString kOfficeDocument = kOfficeDocumentNs + u"officeDocument";
inline const UString kStyles = kOfficeDocumentNs + u"styles";
inline const UString kNumbering = kOfficeDocumentNs + u"numbering";
inline const UString kSettings = kOfficeDocumentNs + u"settings";
inline const UString kTheme = kOfficeDocumentNs + u"theme";
inline const UString kHeader = kOfficeDocumentNs + u"header";
inline const UString kFooter = kOfficeDocumentNs + u"footer";
inline const UString kFootnotes = kOfficeDocumentNs + u"footnotes";
inline const UString kEndnotes = kOfficeDocumentNs + u"endnotes";
inline const UString kComments = kOfficeDocumentNs + u"comments";
inline const UString kExtendedProperties = kOfficeDocumentNs + u"extended-properties";
inline const UString kImage = kOfficeDocumentNs + u"image";
inline const UString kHyperlink = kOfficeDocumentNs + u"hyperlink";
inline const UString kCoreProperties =
    u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
} // namespace opc_types

class TOPC_DOCX : public TOPCContainer {
public:
    TOPC_DOCX();
    ~TOPC_DOCX() override;

    // Also finds the one main document ("Can not find document in OPC", "More than one document in OPC").
    void OpenRead(TXpgStream& AStream, bool AUseAlternateZip = true) override;
    void Close() override;
    void ItemClose(TOPCItem* AItem) override;

    // Each gives a new stream of the part (the caller owns it), or nullptr when there is none.
    std::unique_ptr<TXpgMemoryStream> ReadDocument();
    std::unique_ptr<TXpgMemoryStream> ReadStyles();
    std::unique_ptr<TXpgMemoryStream> ReadNumbering();
    std::unique_ptr<TXpgMemoryStream> ReadSettings();
    std::unique_ptr<TXpgMemoryStream> ReadTheme();
    std::unique_ptr<TXpgMemoryStream> ReadFootnotes();
    std::unique_ptr<TXpgMemoryStream> ReadEndnotes();
    std::unique_ptr<TXpgMemoryStream> ReadComments();
    std::unique_ptr<TXpgMemoryStream> ReadDocPropsApp();
    std::unique_ptr<TXpgMemoryStream> ReadDocPropsCore();
    // By relationship id of the main document; CurrItem becomes the item found (nullptr when none).
    std::unique_ptr<TXpgMemoryStream> ReadHeader(const UString& ArId);
    std::unique_ptr<TXpgMemoryStream> ReadFooter(const UString& ArId);

    // ResultList becomes the image relationships of the main document / of every header then every
    // footer / of the numbering part; true when it is not empty.
    bool ReadDocImages();
    bool ReadHeaderFooterImages();
    bool ReadNumberingImages();
    // Appends "Id;Target" of every hyperlink relationship of the main document.
    bool ReadHyperlinks(std::vector<UString>& AList);

    const TOPCItemList& ResultList() const { return fResultList; }
    TOPCItem* Document() const { return fDocument; }
    TOPCItem* CurrItem() const { return fCurrItem; }
    TOPCItem* Numbering() const { return fNumbering; }
    TOPCItem* Styles() const { return fStyles; }

private:
    std::unique_ptr<TXpgMemoryStream> ReadSingle(TOPCItem* AOwner, const UString& AType, TOPCItem** AFound);
    std::unique_ptr<TXpgMemoryStream> ReadById(const UString& AType, const UString& ArId);

    TOPCItemList fResultList;
    // Items of the tree owned by the root item.
    TOPCItem* fDocument = nullptr;
    TOPCItem* fCurrItem = nullptr;
    TOPCItem* fNumbering = nullptr;
    TOPCItem* fStyles = nullptr;
};
