/*
 * Builds an HTML tree on top of the simple DOM parser by overriding its callbacks: BeginTag,
 * EndTag, TrailingText, Comment and Declaration run as the parser meets each piece of markup.
 * FStack holds the chain of open elements from the root, and FOpen and FInnermost run parallel to
 * it above the root. In this code only Open pushes FStack and only CloseFrom pops it, which keeps
 * the three in step. LoadFromStreamHtml picks the encoding from a byte-order mark before parsing;
 * after that, meta and xml declarations can switch UTF-8 decoding during the parse unless a UTF-16
 * mark fixed it. TXpgHtmlDOMNode adds tag ids, element numbering, and sibling and ancestor lookups
 * for use on the built tree.
 */
#include "component/readers/html/DvkHtmlDOM.h"

#include <string>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/css/DvkCSSParser.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/model/core/DvkText.h"

using enum TDvkHTagId;

namespace {

// Elements that have no content. BeginTag adds them without opening them and EndTag drops their
// end tags, so "<br>" and "<br></br>" both give one childless br.
bool IsVoidElement(TDvkHTagId ATag) {
    switch (ATag) {
    case dvxtAREA:
    case dvxtBASE:
    case dvxtBASEFONT:
    case dvxtBR:
    case dvxtCOL:
    case dvxtFRAME:
    case dvxtHR:
    case dvxtIMG:
    case dvxtINPUT:
    case dvxtISINDEX:
    case dvxtLINK:
    case dvxtMETA:
    case dvxtPARAM:
        return true;
    default:
        return false;
    }
}

// These are the elements that a ClosesParagraph tag ends, but CloseOpenParagraph only tests the
// top open element.
bool IsParagraphLike(const TXpgHtmlDOMNode& ANode) {
    return ANode.Is(dvxtP) || ANode.Is(dvxtH1) || ANode.Is(dvxtH2) || ANode.Is(dvxtH3) || ANode.Is(dvxtH4) ||
           ANode.Is(dvxtH5) || ANode.Is(dvxtH6);
}

// Tags that end an open paragraph. Their start tags do so only while no doctype has been seen
// (BeforeAddNode); their end tags always do (EndTag).
bool ClosesParagraph(TDvkHTagId ATag) {
    return ATag == dvxtDIV || ATag == dvxtTABLE || ATag == dvxtTD || ATag == dvxtTH || ATag == dvxtTR;
}

// No end tag reaches past these: what follows the page's body stays in it.
bool IsDocumentBound(const TXpgHtmlDOMNode& ANode) {
    return ANode.Is(dvxtBODY) || ANode.Is(dvxtHTML);
}

// An end tag of another element does not reach past a table, a row or a cell.
bool IsCellBound(const TXpgHtmlDOMNode& ANode) {
    return ANode.Is(dvxtTABLE) || ANode.Is(dvxtTR) || ANode.Is(dvxtTD) || ANode.Is(dvxtTH) ||
           IsDocumentBound(ANode);
}

// The end tags of a table and its parts reach past rows and cells (they close them), not past a table.
bool EndsTablePart(TDvkHTagId ATag) {
    switch (ATag) {
    case dvxtTABLE:
    case dvxtCAPTION:
    case dvxtCOLGROUP:
    case dvxtTHEAD:
    case dvxtTBODY:
    case dvxtTFOOT:
    case dvxtTR:
    case dvxtTD:
    case dvxtTH:
        return true;
    default:
        return false;
    }
}

// Trims and lower-cases before comparing, so " UTF-8 " counts. Any other name turns UTF-8 decoding
// off in the callers.
bool IsUtf8Name(UStringView AName) {
    const UString name = AsciiLowerCase(XpgTrim(AName));
    return name == u"utf-8" || name == u"utf8";
}

// Returns the lower-cased name, which keys both the node and FInnermost. AHasTag is false for
// names that are not in the HTML tag table.
UString TagName(const UString& AName, TDvkHTagId& ATag, bool& AHasTag) {
    UString name = AsciiLowerCase(AName);
    AHasTag = HtmlTagByName(name, ATag);
    return name;
}

} // namespace

// ---- TXpgHtmlDOMNode ----

std::unique_ptr<TXpgDOMNode> TXpgHtmlDOMNode::CreateChild(TXpgDOMNode* AParent) const {
    // Makes children created through this node HTML nodes, which the static_casts to
    // TXpgHtmlDOMNode in this class rely on.
    return std::make_unique<TXpgHtmlDOMNode>(AParent);
}

// FIndex -1 keeps text out of the element numbering that FECount and GetNthChild use. FPos is the
// node's place among all children, and the node is the last one just added.
TXpgHtmlDOMNode& TXpgHtmlDOMNode::AddTextChild(UString AText) {
    auto& node = static_cast<TXpgHtmlDOMNode&>(AddChild(u"text"));
    node.FContent = std::move(AText);
    node.FHtmlTag = static_cast<uint8_t>(dvxtTEXT);
    node.FIndex = -1;
    node.FPos = Count() - 1;
    return node;
}

// Scans all children in order, text nodes included. Text nodes carry FIndex -1, so they never
// match an index of 0 or more.
TXpgHtmlDOMNode* TXpgHtmlDOMNode::GetNthChild(int AIndex) const {
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->FIndex == AIndex) return GetItems(i);
    return nullptr;
}

// Relies on FPos being the node's place in its parent, which holds while children are only
// appended.
TXpgHtmlDOMNode* TXpgHtmlDOMNode::NextSibling() const {
    const TXpgHtmlDOMNode* parent = Parent();
    return parent && FPos + 1 < parent->Count() ? parent->GetItems(FPos + 1) : nullptr;
}

TXpgHtmlDOMNode* TXpgHtmlDOMNode::PrevSibling() const {
    const TXpgHtmlDOMNode* parent = Parent();
    return parent && FPos > 0 && FPos <= parent->Count() ? parent->GetItems(FPos - 1) : nullptr;
}

// Skips text nodes, so in "<b/> text <i/>" the i's result is the b. Returns nullptr when only text
// lies before the node.
TXpgHtmlDOMNode* TXpgHtmlDOMNode::PrevSiblingNotText() const {
    TXpgHtmlDOMNode* node = PrevSibling();
    while (node && node->IsText())
        node = node->PrevSibling();
    return node;
}

TXpgHtmlDOMNode* TXpgHtmlDOMNode::FindParent(TDvkHTagId ATag) const {
    for (TXpgHtmlDOMNode* node = Parent(); node; node = node->Parent())
        if (node->Is(ATag)) return node;
    return nullptr;
}

// Compares the id value exactly, case included, unlike HasClass.
TXpgHtmlDOMNode* TXpgHtmlDOMNode::FindParentWithId(UStringView AId) const {
    for (TXpgHtmlDOMNode* node = Parent(); node; node = node->Parent())
        if (const TXpgDOMAttribute* id = node->FAttributes.Find(u"id"); id && id->FValue == AId) return node;
    return nullptr;
}

TXpgHtmlDOMNode* TXpgHtmlDOMNode::FindParentWithClass(UStringView AClass) const {
    for (TXpgHtmlDOMNode* node = Parent(); node; node = node->Parent())
        if (node->HasClass(AClass)) return node;
    return nullptr;
}

// Splits the attribute on single spaces, so runs of spaces give empty pieces. These never match,
// because an empty AClass returns false first. With class "a  B" and AClass "b" the pieces are
// "a", "" and "B", and "B" matches.
bool TXpgHtmlDOMNode::HasClass(UStringView AClass) const {
    const TXpgDOMAttribute* attr = FAttributes.Find(u"class");
    if (!attr || AClass.empty()) return false;
    const UStringView classes = attr->FValue;
    size_t from = 0;
    while (from < classes.size()) {
        const size_t space = std::min(classes.find(u' ', from), classes.size());
        if (SameIgnoringAsciiCase(classes.substr(from, space - from), AClass)) return true;
        from = space + 1;
    }
    return false;
}

bool TXpgHtmlDOMNode::ContentIsWhitespaceOrCRLF() const {
    return IsWhiteSpaceText(FContent);
}

// ---- TDvkHtmlDOM ----

TDvkHtmlDOM::TDvkHtmlDOM(TDvxCSS* ACSS) : FCSS(ACSS) {
    // The base constructor made a plain root; the HTML tree needs HTML nodes throughout.
    FRoot = CreateRootNode();
    FRoot->FQName = u"__ROOT__";
    // Text is kept as written: spaces are preserved, entities are not decoded here, and UTF-8
    // decoding is off until a byte-order mark, SetForceUtf8 or a charset declaration turns it on.
    SetPreserveSpaces(true);
    SetHtmlRawMode(true);
    SetDecodeEnteties(false);
    SetDecodeUTF8(false);
}

std::unique_ptr<TXpgDOMNode> TDvkHtmlDOM::CreateRootNode() {
    return std::make_unique<TXpgHtmlDOMNode>(nullptr);
}

// Also drops the doctype and the open-element bookkeeping, so the next load sees no stale stack
// indexes and does not skip closing paragraphs.
void TDvkHtmlDOM::Clear() {
    TXpgSimpleDOM::Clear();
    FDoctype.clear();
    FOpen.clear();
    FInnermost.clear();
}

// The size limit counts only the bytes from the current position on. The stream is then left after
// any byte-order mark before parsing starts.
void TDvkHtmlDOM::LoadFromStreamHtml(TXpgStream& AStream) {
    const uint64_t position = AStream.Position();
    if (AStream.Size() - position > kMaxBytes)
        throw Exception(std::string_view("The HTML file is larger than 256 MiB and can not be read."));
    // Each load starts from the forced setting with the encoding unfixed, so a UTF-16 file does
    // not pin the encoding of the next load.
    FFixedEncoding = false;
    SetDecodeUTF8(FForceUtf8);
    char bom[3] = {};
    // A short stream may return fewer than three bytes. mark is cut to what was read, so the
    // comparisons never look past it.
    const size_t got = AStream.Read(bom, 3);
    const std::string_view mark(bom, got);
    // UTF-16 marks are two bytes long, so only those are skipped. A first byte of FE means
    // big-endian order.
    if (mark.starts_with("\xFF\xFE") || mark.starts_with("\xFE\xFF")) {
        AStream.Seek(position + 2);
        LoadUtf16(AStream, mark[0] == '\xFE');
        return;
    }
    // A UTF-8 mark stays consumed. For anything else the stream goes back to the starting
    // position, so no byte is lost.
    if (mark == "\xEF\xBB\xBF")
        SetDecodeUTF8(true);
    else
        AStream.Seek(position);
    TXpgSimpleDOM::LoadFromStreamHtml(AStream);
}

// The byte-order mark decides: the text is scanned as UTF-8, whatever the page declares.
void TDvkHtmlDOM::LoadUtf16(TXpgStream& AStream, bool ABigEndian) {
    TXpgBuffer utf8;
    {
        // The UTF-16 buffer lives only in this block, so it is freed before the tree is built.
        const TXpgBuffer utf16 = XpgReadBuffer(AStream, kMaxBytes);
        // Each UTF-16 unit becomes at most three UTF-8 bytes, and a surrogate pair (two units)
        // becomes four. So Size()/2*3 plus slack is enough: 10 bytes give 5 units and an 18-byte
        // buffer, which is then shrunk to the bytes actually written.
        utf8 = TXpgBuffer::Uninitialized(utf16.Size() / 2 * 3 + 3);
        utf8.Shrink(static_cast<size_t>(XpgUtf16ToUtf8(utf16.View(), ABigEndian, utf8.Data()) - utf8.Data()));
    }
    SetDecodeUTF8(true);
    // Fixing the encoding stops later meta charsets and xml declarations, via TakeCharset and
    // Declaration, from switching decoding off.
    FFixedEncoding = true;
    TXpgSimpleDOM::LoadFromBufferHtml(std::move(utf8));
}

int32_t TDvkHtmlDOM::GetAttributeId(const UString& AName) {
    return HtmlAttributeId(AName);
}

// ---- open elements ----
// FStack[0] is the root; every element above it has its entry in FOpen, and the innermost open element
// of each name is found by name, each entry naming the next one of its name below it.

void TDvkHtmlDOM::Open(TXpgHtmlDOMNode& ANode) {
    // index is where ANode sits in FStack, and its FOpen entry lands at index - 1.
    const size_t index = FStack.size();
    FStack.push_back(&ANode);
    // With nothing open above the root the bounds are -1, which always passes ClosedByEndTag's
    // "bound <= index" test.
    const TOpenElement below = FOpen.empty() ? TOpenElement{-1, 0, 0} : FOpen.back();
    // previous links to the earlier open element of this name, so CloseFrom can restore it. It is
    // -1 when the name was not open.
    const auto [found, added] = FInnermost.try_emplace(ANode.FQName, index);
    const int32_t previous = added ? -1 : static_cast<int32_t>(found->second);
    if (!added) {
        // The key must be the name of the node it stands for.
        FInnermost.erase(found);
        FInnermost.emplace(ANode.FQName, index);
    }
    const auto self = static_cast<int32_t>(index);
    // An element inherits its bounds from below unless it is a bound itself. With html(1) body(2)
    // span(3) table(4) td(5), the span's entry has both bounds at 2, and the td's has CellBound 5
    // and TableBound 4.
    FOpen.push_back({previous, IsCellBound(ANode) ? self : below.CellBound,
                     IsDocumentBound(ANode) || ANode.Is(dvxtTABLE) ? self : below.TableBound});
}

// Pops from the top. The top is always the innermost open element of its name, so erasing its name
// removes exactly its entry, and the same-name element beneath it, still open, takes the entry
// back. The root has no entry, so PrevSame is never 0; -1 leaves the name unmapped.
void TDvkHtmlDOM::CloseFrom(size_t AIndex) {
    while (FStack.size() > AIndex) {
        const TOpenElement& open = FOpen.back();
        FInnermost.erase(Top().FQName);
        if (open.PrevSame > 0) {
            const auto previous = static_cast<size_t>(open.PrevSame);
            FInnermost.emplace(OpenAt(previous).FQName, previous);
        }
        FOpen.pop_back();
        FStack.pop_back();
    }
}

// 0 stands for none because index 0 is the root, which is never in FInnermost.
size_t TDvkHtmlDOM::Innermost(UStringView AName) const {
    const auto found = FInnermost.find(AName);
    return found == FInnermost.end() ? 0 : found->second;
}

// Take html(1) body(2) span(3) table(4) td(5) open. For </span>, Innermost gives 3, but the top's
// CellBound 5 lies above it, so the result is 0 and the tag is ignored. For </table>, TableBound 4
// is not above 4, so 4 is returned and CloseFrom closes the td and the table.
size_t TDvkHtmlDOM::ClosedByEndTag(UStringView AName, bool AHasTag, TDvkHTagId ATag) const {
    const size_t index = Innermost(AName);
    // An end tag naming html or body always gives 0, so those two are never closed.
    if (index == 0 || IsDocumentBound(OpenAt(index))) return 0;
    const TOpenElement& top = FOpen.back();
    const int32_t bound = AHasTag && EndsTablePart(ATag) ? top.TableBound : top.CellBound;
    return bound <= static_cast<int32_t>(index) ? index : 0;
}

// ---- tags ----

void TDvkHtmlDOM::CheckTagName() const {
    // Checks the raw bytes before any node is made, so an over-long name stops the load instead of
    // being stored.
    if (QNameBytes().size() > kMaxTagName) [[unlikely]]
        throw Exception("The HTML file has a tag name longer than " + std::to_string(kMaxTagName) +
                        " bytes and can not be read.");
}

// Scans the parser's raw attributes, matching "style" in any ASCII case, before AddAttributes
// copies them into a node.
void TDvkHtmlDOM::CheckStyleAttribute() {
    TXpgXMLAttributeList& attributes = AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        if (SameIgnoringAsciiCase(attributes.NameBytes(i), "style") &&
            attributes.ValueBytes(i).size() > kMaxStyleAttribute) [[unlikely]]
            throw Exception("The HTML file has a style attribute longer than " +
                            std::to_string(kMaxStyleAttribute) + " bytes and can not be read.");
}

// Only the top element is tested. In "<p><b>" followed by a div, the b is on top, so the p stays
// open.
void TDvkHtmlDOM::CloseOpenParagraph() {
    if (FStack.size() > 1 && IsParagraphLike(Top())) CloseFrom(FStack.size() - 1);
}

// Receives the lower-cased name from BeginTag. Names outside the HTML tag table change nothing.
void TDvkHtmlDOM::BeforeAddNode(const UString& AQName) {
    TDvkHTagId tag = dvxtUNKNOWN;
    if (!HtmlTagByName(AQName, tag)) return;
    if (FDoctype.empty() && ClosesParagraph(tag)) CloseOpenParagraph();
    // A head left open ends where the body starts.
    if (tag != dvxtBODY) return;
    // CloseFrom(head) also closes whatever was still open inside the head.
    if (const size_t head = Innermost(u"head")) CloseFrom(head);
}

void TDvkHtmlDOM::BeginTag() {
    // With an empty stack there is nothing to attach to, so the tag is dropped.
    if (FStack.empty()) return;
    // CountNode runs once per element here and once per text in TrailingText, the two kinds that
    // NodeLimitMessage names.
    CountNode();
    CheckTagName();
    CheckStyleAttribute();
    TDvkHTagId tag = dvxtUNKNOWN;
    bool hasTag = false;
    const UString name = TagName(QName(), tag, hasTag);
    // Closing happens before Top() is read, so the new node attaches to whatever is still open.
    BeforeAddNode(name);
    // With 1001 entries (the root plus 1000 open elements), the top one is closed, and the new
    // node becomes its sibling at stack index 1000. So the depth never grows past kMaxDepth.
    if (FStack.size() > kMaxDepth) CloseFrom(FStack.size() - 1); // deeper elements are added at the bound
    TXpgHtmlDOMNode& parent = Top();
    auto& node = static_cast<TXpgHtmlDOMNode&>(parent.AddChild(name));
    node.FHtmlTag = hasTag ? static_cast<uint8_t>(tag) : kDvkNoHTag;
    // FIndex numbers element children only (0, 1, 2, ...), while FPos counts text nodes too.
    node.FIndex = parent.FECount++;
    node.FPos = parent.Count() - 1;
    if (HasText()) node.FContent = Text();
    AddAttributes(node);
    // The charset is taken as soon as the meta element is read, so it applies to the text that
    // follows.
    if (hasTag && tag == dvxtMETA) TakeCharset(node);
    // The style element's text, stored in FContent above, is parsed into the constructor's style
    // sheet when there is one.
    if (hasTag && tag == dvxtSTYLE && FCSS) TDvxCSSParser(FCSS).Parse(node.FContent);
    // Unknown elements are opened like known ones; only known void elements stay unopened.
    if (!hasTag || !IsVoidElement(tag)) Open(node);
}

void TDvkHtmlDOM::TakeCharset(const TXpgHtmlDOMNode& AMeta) {
    // A UTF-16 byte-order mark overrides any meta.
    if (FFixedEncoding) return;
    // A charset attribute wins over content. It sets decoding either way, so a charset other than
    // UTF-8 turns decoding off.
    if (const TXpgDOMAttribute* charset = AMeta.FAttributes.Find(u"charset")) {
        SetDecodeUTF8(IsUtf8Name(charset->FValue));
        return;
    }
    const TXpgDOMAttribute* content = AMeta.FAttributes.Find(u"content");
    if (!content) return;
    const UString lower = AsciiLowerCase(content->FValue);
    const size_t at = lower.find(u"charset=");
    if (at == UString::npos) return;
    // 8 is the length of "charset=". For content "text/html; charset=UTF-8", the lower-cased value
    // yields "utf-8", taken up to the next ';' or the end, and decoding turns on.
    const size_t from = at + 8;
    const size_t semi = std::min(lower.find(u';', from), lower.size());
    SetDecodeUTF8(IsUtf8Name(UStringView(lower).substr(from, semi - from)));
}

void TDvkHtmlDOM::EndTag() {
    // When only the root is open, there is nothing an end tag can close.
    if (FStack.size() <= 1) return;
    CheckTagName();
    TDvkHTagId tag = dvxtUNKNOWN;
    bool hasTag = false;
    const UString name = TagName(QName(), tag, hasTag);
    if (hasTag && IsVoidElement(tag)) return; // closed where it started
    // Unlike the start-tag rule in BeforeAddNode, this closes a paragraph even after a doctype was
    // seen.
    if (hasTag && ClosesParagraph(tag)) CloseOpenParagraph();
    if (const size_t index = ClosedByEndTag(name, hasTag, tag)) CloseFrom(index);
}

void TDvkHtmlDOM::TrailingText() {
    if (FStack.empty()) return;
    CountNode();
    // The text goes into the element open at this point, which is after any closing done by a
    // preceding end tag.
    Top().AddTextChild(Text());
}

void TDvkHtmlDOM::Comment() {
    // Only the first comment whose trimmed text starts with "doctype" (any ASCII case) is kept.
    // From then on, BeforeAddNode stops closing paragraphs at div and table start tags.
    const UString text = XpgTrim(XpgLatin1ToString(CommentBytes()));
    if (FDoctype.empty() && text.size() >= 7 &&
        SameIgnoringAsciiCase(UStringView(text).substr(0, 7), u"doctype"))
        FDoctype = text;
}

void TDvkHtmlDOM::Declaration() {
    // Only an xml declaration counts, and only when no UTF-16 byte-order mark was read. A missing
    // encoding attribute means UTF-8, the XML default.
    if (FFixedEncoding || !CmpTag(std::string_view("xml"))) return;
    const UString encoding = FindAttribute("encoding");
    SetDecodeUTF8(encoding.empty() || IsUtf8Name(encoding));
}

std::string TDvkHtmlDOM::NodeLimitMessage() const {
    return "The HTML file has more than " + std::to_string(kMaxNodes) +
           " elements and texts between tags and can not be read.";
}
