// The HTML reader's tree: the simple DOM run in HTML mode, with tag ids, element numbering, text nodes
// for the text between tags, and the tree-building rules of HTML.
//
// What the tree builder does beyond the simple DOM:
//   element names            | lower-cased; the tag id from the HTML name table (kDvkNoHTag when none)
//   void elements            | br, img, meta, link, hr, ... close at once; their end tags are ignored
//   text after an end tag,   | a text node ("text", dvxtTEXT) in the element open at that point
//     a comment or a decl.   |
//   div, table, tr, td, th   | close an open p or h1-h6 first (only while no document type was seen)
//   body                     | closes an open head first
//   end tags                 | close the innermost open element of their name with the elements opened
//                            | inside it; an end tag is ignored when no element of its name is open,
//                            | or when a table, row, cell, body or html stands between (the end tags of
//                            | table, its parts, rows and cells reach past rows and cells, not past a
//                            | table); html and body are never closed, so what follows stays in the body
//   style elements           | their text is parsed into the style sheet given to the constructor
//   charset                  | a UTF-16 byte-order mark (either order) makes the text UTF-16 whatever the
//                            | page declares; a UTF-8 byte-order mark, <meta charset="utf-8">,
//                            | <meta content="...charset=utf-8"> or <?xml encoding="utf-8"?> make later
//                            | text UTF-8; otherwise a byte is a character of the same code
// Invariants: the tree is never deeper than kMaxDepth (deeper elements are added at that depth), so
// walking and freeing it never recurse further; files over kMaxBytes, tag names over kMaxTagName bytes
// and style attributes over kMaxStyleAttribute bytes are refused. An end tag finds the element it closes
// without walking the open elements, so a page of stray end tags takes time in proportion to its size.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "component/docx/css/DvkCSSSelectors.h"
#include "component/docx/css/DvkHTMLTypes.h"
#include "component/docx/xml/XpgSimpleDOM.h"

class TXpgHtmlDOMNode : public TXpgDOMNode {
public:
    explicit TXpgHtmlDOMNode(TXpgDOMNode* AParent = nullptr) : TXpgDOMNode(AParent) {}

    std::unique_ptr<TXpgDOMNode> CreateChild(TXpgDOMNode* AParent) const override;
    // Appends a text node holding AText (taken over: a long text is not copied).
    TXpgHtmlDOMNode& AddTextChild(UString AText);

    bool IsText() const { return FHtmlTag == static_cast<uint8_t>(TDvkHTagId::dvxtTEXT) && FIndex < 0; }
    bool Is(TDvkHTagId ATag) const { return FHtmlTag == static_cast<uint8_t>(ATag); }
    bool HasTag() const { return FHtmlTag != kDvkNoHTag; }
    TDvkHTagId Tag() const { return static_cast<TDvkHTagId>(FHtmlTag); }

    TXpgHtmlDOMNode* Parent() const { return static_cast<TXpgHtmlDOMNode*>(FParent); }
    TXpgHtmlDOMNode* GetItems(int AIndex) const {
        return static_cast<TXpgHtmlDOMNode*>(TXpgDOMNode::GetItems(AIndex));
    }
    TXpgHtmlDOMNode* FirstChild() const { return Count() > 0 ? GetItems(0) : nullptr; }
    // The element child whose FIndex is AIndex, nullptr when none.
    TXpgHtmlDOMNode* GetNthChild(int AIndex) const;
    TXpgHtmlDOMNode* NextSibling() const;
    TXpgHtmlDOMNode* PrevSibling() const;
    // The nearest earlier sibling that is no text node.
    TXpgHtmlDOMNode* PrevSiblingNotText() const;
    // Nearest ancestors: with the tag, with the "id" attribute AId, with AClass among the (lower-cased)
    // names of its "class" attribute; nullptr when none.
    TXpgHtmlDOMNode* FindParent(TDvkHTagId ATag) const;
    TXpgHtmlDOMNode* FindParentWithId(UStringView AId) const;
    TXpgHtmlDOMNode* FindParentWithClass(UStringView AClass) const;
    // The content holds nothing but tabs, line ends, form feeds, spaces and zero-width spaces.
    bool ContentIsWhitespaceOrCRLF() const;
    // AClass is one of the space-separated names of the "class" attribute (ASCII case ignored).
    bool HasClass(UStringView AClass) const;

    uint8_t FHtmlTag = kDvkNoHTag;
    int32_t FECount = 0; // element children numbered so far
    int32_t FIndex = -1; // position among the parent's element children; -1 for text nodes
    int32_t FPos = 0;    // position among all the parent's children
};

class TDvkHtmlDOM : public TXpgSimpleDOM {
public:
    static constexpr size_t kMaxDepth = 1000;
    static constexpr uint64_t kMaxBytes = 256ull << 20;
    static constexpr size_t kMaxTagName = 1024;
    static constexpr size_t kMaxStyleAttribute = 1u << 20;

    // ACSS (not owned, may be nullptr) receives the rules of the document's style elements.
    explicit TDvkHtmlDOM(TDvxCSS* ACSS);

    void Clear() override;
    // Raises "The HTML file is larger than 256 MiB and can not be read." for a longer stream, "The HTML
    // file has a tag name longer than 1024 bytes and can not be read." and "The HTML file has a style
    // attribute longer than 1048576 bytes and can not be read." for those.
    void LoadFromStreamHtml(TXpgStream& AStream) override;

    const UString& Doctype() const { return FDoctype; }
    TXpgHtmlDOMNode& HtmlRoot() const { return static_cast<TXpgHtmlDOMNode&>(Root()); }
    // UTF-8 decoding from the start of every load (otherwise only after a charset declaration).
    void SetForceUtf8(bool AValue) { FForceUtf8 = AValue; }

protected:
    std::unique_ptr<TXpgDOMNode> CreateRootNode() override;
    int32_t GetAttributeId(const UString& AName) override;
    void BeforeAddNode(const UString& AQName) override;
    void BeginTag() override;
    void EndTag() override;
    void Comment() override;
    void TrailingText() override;
    void Declaration() override;
    std::string NodeLimitMessage() const override;

private:
    // What an open element above the root knows of the elements below it (FOpen[i] is FStack[i + 1]'s).
    struct TOpenElement {
        int32_t PrevSame;   // FStack index of the next open element of the same name below, -1 for none
        int32_t CellBound;  // FStack index of the nearest table, tr, td, th, body or html at or below
        int32_t TableBound; // FStack index of the nearest table, body or html at or below
    };

    TXpgHtmlDOMNode& Top() const { return static_cast<TXpgHtmlDOMNode&>(*FStack.back()); }
    TXpgHtmlDOMNode& OpenAt(size_t AIndex) const { return static_cast<TXpgHtmlDOMNode&>(*FStack[AIndex]); }
    void Open(TXpgHtmlDOMNode& ANode);
    // Closes the open elements from AIndex (at least 1) of the stack up.
    void CloseFrom(size_t AIndex);
    // The FStack index of the innermost open element named AName, 0 for none.
    size_t Innermost(UStringView AName) const;
    // The FStack index of the element the end tag closes, 0 for none.
    size_t ClosedByEndTag(UStringView AName, bool AHasTag, TDvkHTagId ATag) const;
    void CheckTagName() const;
    void CheckStyleAttribute();
    void CloseOpenParagraph();
    void TakeCharset(const TXpgHtmlDOMNode& AMeta);
    void LoadUtf16(TXpgStream& AStream, bool ABigEndian);

    TDvxCSS* FCSS; // not owned
    std::vector<TOpenElement> FOpen;
    // Names of open elements -> the FStack index of the innermost; the keys are the names of those nodes.
    std::unordered_map<UStringView, size_t> FInnermost;
    UString FDoctype;
    bool FForceUtf8 = false;
    bool FFixedEncoding = false; // a byte-order mark of UTF-16 was read: declarations change nothing
};
