/*
 * Implements loading and the element walk of TDvkReadHTML; tables, CSS and text output live in the
 * other files the class names. Every load ends in the TXpgStream overload. That overload picks the
 * target paragraph list, clears the document only for a non-appending load into its body, resets
 * the match budget, and brackets ReadDocument with BeginUpdate and EndUpdate. ReadDocument builds
 * the DOM, reads the head's links and linked style sheets, then walks everything from the root.
 * Most element readers go through ReadScoped, which pushes state, runs a setup, starts the
 * element, reads its children, flushes pending text and pops.
 */
#include "component/readers/html/DvkReadHTML.h"

#include <algorithm>
#include <functional>
#include <istream>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/common/KeptNames.h"
#include "component/common/LoadBudget.h"
#include "component/common/StreamBytes.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/readers/HeadingStyles.h"
#include "component/readers/html/DvkHtmlDOM.h"
#include "component/readers/html/DvkHtmlValues.h"

using enum TDvkHTagId;
using enum TDvxCSSProp;
using enum TDvxCSSValue;

namespace {

// Steps of combinator matching one load may spend: a hostile style sheet slows formatting, never the load.
constexpr int64_t kMatchBudget = 20'000'000;

// Index 0 is the base font that the constructor gives FCHPX. Index 1 is used by code and tt.
const UString kFontNames[] = {u"Times New Roman", u"Courier New"};

// Block-level elements of the HTML standard that have no tag id of their own.
bool IsBlockName(UStringView AName) {
    // Names are compared exactly as they stand in the node.
    static constexpr UStringView kNames[] = {
        u"article", u"aside",  u"details", u"dialog", u"figcaption", u"figure",    u"hgroup", u"listing",
        u"main",    u"nav",    u"search",  u"section", u"summary",   u"plaintext", u"xmp",
    };
    return std::find(std::begin(kNames), std::end(kNames), AName) != std::end(kNames);
}

// Only direct children are searched, and the first match wins. A null parent gives null.
TXpgHtmlDOMNode* ChildWithTag(const TXpgHtmlDOMNode* AParent, TDvkHTagId ATag) {
    if (!AParent) return nullptr;
    for (int i = 0; i < AParent->Count(); ++i)
        if (AParent->GetItems(i)->Is(ATag)) return AParent->GetItems(i);
    return nullptr;
}

UString Attr(const TXpgHtmlDOMNode& ANode, UStringView AName) {
    return ANode.FAttributes.FindValue(AName);
}

// Reads a whole std::istream, refusing more than the DOM accepts (from its size when it can tell, before
// reading), in the words of the DOM's own refusal.
std::string ReadBounded(std::istream& AStream) {
    // ReadStreamWithin signals TLoadLimitExceeded once the stream passes the DOM's byte limit. It
    // is rethrown as an Exception carrying the reader's own message.
    try {
        return ReadStreamWithin(AStream, TDvkHtmlDOM::kMaxBytes);
    } catch (const TLoadLimitExceeded&) {
        throw Exception(std::string_view("The HTML file is larger than 256 MiB and can not be read."));
    }
}

} // namespace

// ---- construction and loading ----

TDvkReadHTML::TDvkReadHTML(TDvkLogDocEditor* AEditor)
    : TDvkImportDoc(AEditor), FCHPX(std::make_unique<TDvkCHPX>(AEditor->MasterCHP())),
      FParas(&AEditor->Paras()), FCurrPAPX(std::make_unique<TDvkPAPX>(AEditor->MasterPAP())),
      FCurrCHPX(std::make_unique<TDvkCHPX>(AEditor->MasterCHP())), FNodeLimit(TDvkHtmlDOM::kMaxNodes) {
    // This base font reaches the document's master character properties only on loads into the
    // body.
    FCHPX->SetFontName(kFontNames[0]);
}

TDvkReadHTML::~TDvkReadHTML() = default;

void TDvkReadHTML::LoadFromFile(const std::string& AFilename) {
    LoadFromFile(AFilename, &FDoc->Paras());
}

void TDvkReadHTML::LoadFromFile(const std::string& AFilename, TDvkLogParas* AParas) {
    TXpgFileStream stream(AFilename);
    // The name is set before reading so ReadFileNextTo can find linked style sheets and images
    // beside it.
    FFilename = AFilename;
    LoadFromStream(stream, AParas, false);
}

void TDvkReadHTML::LoadFromStream(std::istream& AStream, bool AAppend) {
    LoadFromStream(AStream, &FDoc->Paras(), AAppend);
}

void TDvkReadHTML::LoadFromStream(std::istream& AStream, TDvkLogParas* AParas, bool AAppend) {
    // The whole istream is read into memory within the byte limit, and the DOM then works on that
    // copy.
    TXpgMemoryStream stream(ReadBounded(AStream));
    LoadFromStream(stream, AParas, AAppend);
}

void TDvkReadHTML::LoadFromStream(TXpgStream& AStream, bool AAppend) {
    LoadFromStream(AStream, &FDoc->Paras(), AAppend);
}

void TDvkReadHTML::LoadFromStream(TXpgStream& AStream, TDvkLogParas* AParas, bool AAppend) {
    // A null AParas means the document's body. Only a body load clears the document (when not
    // appending) and merges the base character properties; loading into another list leaves the
    // rest of the document alone.
    FParas = AParas ? AParas : &FDoc->Paras();
    const bool intoBody = FParas == &FDoc->Paras();
    if (intoBody && !AAppend) FDoc->Clear();
    if (intoBody) FDoc->MasterCHP()->Merge(*FCHPX);
    // Each load gets a fresh combinator budget, so one slow load cannot starve the next.
    FMatchBudget = kMatchBudget;
    FDoc->BeginUpdate();
    try {
        ReadDocument(AStream);
    } catch (...) {
        FParas->Validate();
        FDoc->Paras().Validate();
        FDoc->EndUpdate();
        throw;
    }
    FParas->Validate();
    FDoc->Paras().Validate();
    FDoc->EndUpdate();
}

void TDvkReadHTML::ReadDocument(TXpgStream& AStream) {
    // With CSS ignored, the DOM gets no style sheet target, so style elements add nothing to FCSS.
    TDvkHtmlDOM dom(Has(TDvkReadHtmlOption::arhoIgnoreCSS) ? nullptr : &FCSS);
    dom.SetForceUtf8(Has(TDvkReadHtmlOption::arhoUtf8Decode));
    dom.LoadFromStreamHtml(AStream);
    // The cells that row spans cover count against the tree's limit.
    FCellsLeft = FNodeLimit - std::min(dom.NodeCount(), FNodeLimit);
    FTblRowSpans.clear();
    FSpanEnds.clear();
    TXpgHtmlDOMNode& root = dom.HtmlRoot();
    TXpgHtmlDOMNode* html = ChildWithTag(&root, dvxtHTML);
    // The head is looked for under the html element when there is one, otherwise directly under
    // the root.
    if (const TXpgHtmlDOMNode* head = ChildWithTag(html ? html : &root, dvxtHEAD)) ReadHead(*head);
    // The walk starts at the root, not the body, so text outside the body is read too.
    ReadBody(root);
}

void TDvkReadHTML::ReadHead(const TXpgHtmlDOMNode& AHead) {
    // The DOM has parsed the style elements already; links name further style sheets.
    if (Has(TDvkReadHtmlOption::arhoIgnoreCSS)) return;
    // Only link elements that are direct children of the head are collected.
    for (int i = 0; i < AHead.Count(); ++i)
        if (AHead.GetItems(i)->Is(dvxtLINK)) FLinks.Add(ReadHtmlLink(*AHead.GetItems(i)));
    ReadLinkedStyleSheets();
}

void TDvkReadHTML::ReadLinkedStyleSheets() {
    // Only addresses that StyleSheets keeps are tried. ReadFileNextTo fails when no document file
    // is known or the file cannot be used, and such a sheet is skipped without error.
    for (const UString& address : FLinks.StyleSheets()) {
        std::string bytes;
        if (ReadFileNextTo(FFilename, address, kMaxLinkedStyleSheet, bytes))
            TDvxCSSParser(&FCSS).LoadFromBytes(bytes);
    }
}

// Text before the html element, in the head outside its elements, between head and body and after the
// body is body text, where a browser shows it: the walk reads html and head for that text and whatever
// else they hold, in document order (the head's title, style and script elements read as nothing).
void TDvkReadHTML::ReadBody(TXpgHtmlDOMNode& AContainer) {
    // The container's own text is read before its children.
    ReadTextNode(AContainer);
    for (int i = 0; i < AContainer.Count(); ++i) {
        TXpgHtmlDOMNode& node = *AContainer.GetItems(i);
        // html and head recurse here instead of through ReadElement, which would drop a head
        // entirely. They push no state, so their text and children read as body text.
        if (node.Is(dvxtHTML) || node.Is(dvxtHEAD))
            ReadBody(node);
        else
            ReadNode(node);
    }
    // Pending text is written when each container ends.
    FlushText();
}

// ---- the walk ----

void TDvkReadHTML::ReadChildren(TXpgHtmlDOMNode& ANode) {
    for (int i = 0; i < ANode.Count(); ++i)
        ReadNode(*ANode.GetItems(i));
}

void TDvkReadHTML::ReadNode(TXpgHtmlDOMNode& ANode) {
    if (ANode.IsText())
        ReadTextNode(ANode);
    else if (ANode.HasTag())
        ReadElement(ANode);
    else
        ReadUnknown(ANode);
}

void TDvkReadHTML::ReadUnknown(TXpgHtmlDOMNode& ANode) {
    // Unknown names in the block list start paragraphs; all others are read inline.
    if (IsBlockName(ANode.FQName))
        ReadBlock(ANode);
    else
        ReadGeneric(ANode);
}

void TDvkReadHTML::ReadElement(TXpgHtmlDOMNode& ANode) {
    switch (ANode.Tag()) {
    case dvxtA:
        ReadAnchor(ANode);
        return;
    case dvxtB:
    case dvxtSTRONG:
    case dvxtI:
    case dvxtDFN:
    case dvxtCODE:
    case dvxtTT:
    case dvxtS:
    case dvxtSTRIKE:
    case dvxtU:
    case dvxtMARK:
    case dvxtSUB:
    case dvxtSUP:
    case dvxtBIG:
    case dvxtSMALL:
    case dvxtBDO:
    case dvxtFONT:
        ReadFormatted(ANode);
        return;
    case dvxtBLOCKQUOTE:
        ReadIndented(ANode);
        return;
    case dvxtBR:
        ReadBreak(ANode);
        return;
    case dvxtDIR:
    case dvxtMENU:
    case dvxtUL:
        ReadList(ANode, false);
        return;
    case dvxtOL:
        ReadList(ANode, true);
        return;
    case dvxtLI:
        ReadListItem(ANode);
        return;
    case dvxtDIV:
    case dvxtCENTER:
    case dvxtADDRESS:
    case dvxtDL:
    case dvxtDT:
    case dvxtDD:
    case dvxtFORM:
    case dvxtHEADER:
    case dvxtFOOTER:
    case dvxtFIELDSET:
    case dvxtLEGEND:
    case dvxtOPTGROUP:
    case dvxtOPTION:
    case dvxtFRAMESET:
        ReadBlock(ANode);
        return;
    case dvxtH1:
    case dvxtH2:
    case dvxtH3:
    case dvxtH4:
    case dvxtH5:
    case dvxtH6:
        // The level comes from the offset from dvxtH1, so h3 gives 3. This needs the six ids to be
        // consecutive.
        ReadHeading(ANode, static_cast<int>(ANode.Tag()) - static_cast<int>(dvxtH1) + 1);
        return;
    case dvxtHR:
        ReadRule(ANode);
        return;
    case dvxtHEAD:
    case dvxtTITLE:
    case dvxtIFRAME:
    case dvxtNOSCRIPT:
    case dvxtSCRIPT:
    case dvxtSTYLE:
        return; // nothing of them is text of the body
    case dvxtIMG:
        ReadImage(ANode);
        return;
    case dvxtP:
        ReadParagraph(ANode);
        return;
    case dvxtPRE:
        ReadPre(ANode);
        return;
    case dvxtQ:
        ReadQuote(ANode);
        return;
    case dvxtTABLE:
        ReadTable(ANode);
        return;
    case dvxtTR:
    case dvxtTD:
    case dvxtTH:
        // Peek gives null when no table is open.
        if (!FTableStack.Peek())
            ReadBlock(ANode); // outside a table its text is a block of its own
        else if (ANode.Is(dvxtTR))
            ReadRow(ANode);
        else
            ReadCell(ANode);
        return;
    case dvxtCAPTION:
    case dvxtCOLGROUP:
    case dvxtTBODY:
    case dvxtTFOOT:
    case dvxtTHEAD:
        if (FTableStack.Peek())
            ReadGeneric(ANode); // the table's own parts: their rows make the table
        else
            ReadBlock(ANode);
        return;
    default:
        ReadGeneric(ANode);
        return;
    }
}

void TDvkReadHTML::ReadTextNode(TXpgHtmlDOMNode& ANode) {
    // A pending paragraph break is spent only by text that is not white space. White space alone
    // leaves the break waiting.
    if (FAddParaOnCR && !ANode.ContentIsWhitespaceOrCRLF()) NewPara();
    TakeContent(ANode);
}

void TDvkReadHTML::ReadScoped(TXpgHtmlDOMNode& ANode, TScope AScope, const std::function<void()>& ASetup) {
    Push();
    // FRawMode is saved and restored here, apart from Push and Pop, so a pre's raw mode ends with
    // the pre.
    const bool outerRaw = FRawMode;
    // A block sets the pending break before its setup, so the setup can still change it. A
    // paragraph starts its own paragraph through ElementStart instead.
    if (AScope == TScope::Block) FAddParaOnCR = true;
    if (ASetup) ASetup();
    ElementStart(ANode, AScope == TScope::Paragraph);
    // The two flags are checked as ElementStart left them. A div they mark has its children
    // skipped.
    if (!ANode.Is(dvxtDIV) || !(FNotDispElem || FAbsElement)) ReadChildren(ANode);
    FlushText();
    FRawMode = outerRaw;
    Pop();
    // After a paragraph or a block, the next non-white text starts a new paragraph; inline scopes
    // leave the flag as they found it.
    if (AScope != TScope::Inline) FAddParaOnCR = true;
}

void TDvkReadHTML::ReadGeneric(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Inline, nullptr);
}

// A block of the body: its text never runs on from what stands before or after it.
void TDvkReadHTML::ReadBlock(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Block, [this, &ANode] {
        // The alignment is set before ElementStart runs for the element.
        if (ANode.Is(dvxtCENTER)) FCurrPAPX->SetAlignment(TDvkPapTextAlign::dvxptaCenter);
    });
}

void TDvkReadHTML::ReadFormatted(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Inline, [this, &ANode] { ApplyTagFormatting(ANode); });
}

// Only FCurrCHPX changes. ReadScoped pushed it first, so every setting ends at the element's Pop.
void TDvkReadHTML::ApplyTagFormatting(const TXpgHtmlDOMNode& ANode) {
    TDvkCHPX& chpx = *FCurrCHPX;
    switch (ANode.Tag()) {
    case dvxtB:
    case dvxtSTRONG:
        chpx.SetBold(true);
        break;
    case dvxtI:
    case dvxtDFN:
        chpx.SetItalic(true);
        break;
    case dvxtCODE:
    case dvxtTT:
        chpx.SetFontName(kFontNames[1]);
        break;
    case dvxtS:
    case dvxtSTRIKE:
        chpx.SetStrikeThrough(true);
        break;
    case dvxtU:
        chpx.SetUnderline(TDvkChpUnderline::dvxcuSingle);
        break;
    case dvxtMARK:
        chpx.SetFillColor(0xFFFF00);
        break;
    case dvxtSUB:
        chpx.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSubscript);
        break;
    case dvxtSUP:
        chpx.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSuperscript);
        break;
    case dvxtBIG:
        // Sizes compound when nested. From 12 points, big gives 15 and big inside big gives 18.75;
        // small gives 9.
        chpx.SetSize(chpx.Size() * 1.25);
        break;
    case dvxtSMALL:
        chpx.SetSize(chpx.Size() * 0.75);
        break;
    case dvxtBDO:
        // The "dir" value is trimmed and matched in any case. Only "rtl" changes anything.
        if (SameIgnoringAsciiCase(XpgTrim(Attr(ANode, u"dir")), u"rtl")) chpx.SetRTL(true);
        break;
    case dvxtFONT: {
        uint32_t color = 0;
        // The colour is set only when the value parses. Face and size are applied only when they
        // are not empty after trimming.
        if (HtmlColorAttribute(Attr(ANode, u"color"), color)) chpx.SetColor(color);
        if (const UString face = XpgTrim(Attr(ANode, u"face")); !face.empty())
            chpx.SetFontName(AsciiLowerCase(TKeptNames::Font(face)));
        if (const UString size = XpgTrim(Attr(ANode, u"size")); !size.empty())
            chpx.SetSize(HtmlFontSize(size));
        break;
    }
    default:
        break;
    }
}

void TDvkReadHTML::ReadAnchor(TXpgHtmlDOMNode& ANode) {
    // The outer link state is restored after ReadScoped, because the setup changes FCurrURL and
    // FCurrLink outside the pushed state.
    const UString outerURL = FCurrURL;
    TDvkHyperlink* outerLink = FCurrLink;
    ReadScoped(ANode, TScope::Inline, [this, &ANode] {
        // A name wins over href: an anchor with both makes a bookmark and no link. A name that is
        // already bookmarked adds nothing.
        if (const UString name(TKeptNames::Cut(Attr(ANode, u"name"))); !name.empty()) {
            if (!FDoc->Bookmarks()->Find(name)) MakeBookmark(name);
        } else if (const UString href = Attr(ANode, u"href"); !href.empty()) {
            FCurrURL = href;
            // Clearing the link makes a new link object for this URL once text needs one.
            FCurrLink = nullptr;
        }
        // Underline, colour value 255 and the end of raw mode apply to every anchor, even one with
        // only a name.
        FCurrCHPX->SetUnderline(TDvkChpUnderline::dvxcuSingle);
        FCurrCHPX->SetColor(255);
        FRawMode = false;
    });
    FCurrURL = outerURL;
    FCurrLink = outerLink;
}

// The bookmark marks the place where the anchor stands (adding it costs the same in any paragraph).
void TDvkReadHTML::MakeBookmark(const UString& AName) {
    // Pending text is flushed first so the bookmark lands after the words that came before the
    // anchor.
    FlushText();
    CurrPara().AppendBookmark(AName);
}

void TDvkReadHTML::ReadHeading(TXpgHtmlDOMNode& ANode, int ALevel) {
    // Point sizes for h1 to h6, applied only when CSS set no font size. CSS is computed before
    // StartContent so that check can be made.
    static constexpr double kSizes[] = {24, 18, 13.5, 12, 10, 8};
    Push();
    // The heading starts its own paragraph, so no break is pending inside it. One is set after it.
    FAddParaOnCR = false;
    FCurrCHPX->SetBold(true);
    FCurrPAPX->SetStyle(HeadingParaStyle(*FDoc->Styles(), ALevel));
    ComputeCSS(ANode);
    if (!Css(dvxcpFONT_SIZE)) FCurrCHPX->SetSize(kSizes[ALevel - 1]);
    StartContent(ANode, true);
    ReadChildren(ANode);
    FlushText();
    Pop();
    FAddParaOnCR = true;
}

void TDvkReadHTML::ReadParagraph(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Paragraph, [this, &ANode] {
        // The paragraph is started by ElementStart, so its own text must not start another. The
        // align attribute is applied only when it is recognised.
        FAddParaOnCR = false;
        TDvkPapTextAlign align = TDvkPapTextAlign::dvxptaLeft;
        if (HtmlAlignment(Attr(ANode, u"align"), align)) FCurrPAPX->SetAlignment(align);
    });
}

void TDvkReadHTML::ReadIndented(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Paragraph, [this] {
        // Both indents are set before ElementStart, for the whole quoted block.
        FCurrPAPX->SetIndentLeft(30);
        FCurrPAPX->SetIndentRight(30);
    });
}

void TDvkReadHTML::ReadPre(TXpgHtmlDOMNode& ANode) {
    // A line break right after the start tag belongs to the markup, not to the text.
    UString& content = ANode.FContent;
    // Only one leading break is dropped, with "\r\n" counting as one. In "\n\n" the second line
    // feed stays.
    if (content.starts_with(u"\r\n"))
        content.erase(0, 2);
    else if (content.starts_with(u"\n") || content.starts_with(u"\r"))
        content.erase(0, 1);
    ReadScoped(ANode, TScope::Paragraph, [this] { FRawMode = true; });
}

void TDvkReadHTML::ReadList(TXpgHtmlDOMNode& ANode, bool AOrdered) {
    Push();
    FAddParaOnCR = true;
    ElementStart(ANode, false);
    // The target list's numbering and bullet kind are saved and restored, so a nested list hands
    // its parent's kind back.
    TDvkLogParas& target = Target();
    const TDvkNumberingStyleType outerNumbering = target.AutoNumbering();
    const TDvkBulletListStyle outerBullet = target.BulletStyle();
    const TDvxCSSPropValue* listStyle = Css(dvxcpLIST_STYLE_TYPE);
    const TDvxCSSValue keyword = listStyle ? listStyle->ValUnit : dvxcvNONE;
    if (AOrdered) {
        // For ol, a CSS list-style-type wins over the "type" attribute. A CSS keyword with no
        // ordered meaning, such as none, gives decimal.
        target.SetAutoNumbering(listStyle ? OrderedListStyle(keyword)
                                          : OrderedListType(Attr(ANode, u"type")));
    } else {
        target.SetAutoNumbering(TDvkNumberingStyleType::anstBullet);
        // For ul, CSS list-style-type none gives no bullet. Without CSS, the bullet is a disc.
        target.SetBulletStyle(listStyle ? BulletListStyle(keyword) : TDvkBulletListStyle::ablsDisc);
    }
    ReadChildren(ANode);
    FlushText();
    target.SetAutoNumbering(outerNumbering);
    target.SetBulletStyle(outerBullet);
    Pop();
    FAddParaOnCR = true;
}

void TDvkReadHTML::ReadListItem(TXpgHtmlDOMNode& ANode) {
    Push();
    // This option is on by default, and the left alignment is set before ElementStart.
    if (Has(TDvkReadHtmlOption::arhoIgnoreAlignOnLI)) FCurrPAPX->SetAlignment(TDvkPapTextAlign::dvxptaLeft);
    ElementStart(ANode, true);
    // The item's paragraph is the one ElementStart just opened.
    TDvkLogPara& item = CurrPara();
    const TDvxCSSPropValue* padding = Css(dvxcpPADDING_LEFT);
    // Padding is converted before the children are walked, since they compute their own CSS.
    const double paddingLeft = padding ? ToPoints(*padding) : 0;
    ReadChildren(ANode);
    FlushText();
    if (padding && item.PAPX()) {
        if (const TDvkNumbering* level = item.PAPX()->Numbering(); level && level->RefPAPX())
            item.PAPX()->SetIndentLeft(level->RefPAPX()->IndentHanging() + paddingLeft);
    }
    Pop();
    FAddParaOnCR = true;
}

void TDvkReadHTML::ReadBreak(TXpgHtmlDOMNode& ANode) {
    FlushText();
    // Pending text is flushed first so the line break follows it.
    CurrPara().Runs().AddBreak(TDvkCharRunBreakType::acrbtLineBreak);
    TakeContent(ANode);
}

void TDvkReadHTML::ReadRule(TXpgHtmlDOMNode& ANode) {
    FlushText();
    TDvkGrObjHorizAlignmentType align = TDvkGrObjHorizAlignmentType::agohatCentered;
    const UString alignText = AsciiLowerCase(XpgTrim(Attr(ANode, u"align")));
    if (alignText == u"left") align = TDvkGrObjHorizAlignmentType::agohatLeft;
    if (alignText == u"right") align = TDvkGrObjHorizAlignmentType::agohatRight;
    // A size outside 0..1000 (exclusive), or an unreadable one, gives 1.5. For example, "0" gives
    // 1.5 and "5" gives 5.
    const double height = StrToFloatDot(XpgTrim(Attr(ANode, u"size")), 1.5);
    CurrPara().AppendHorizontalLineRun(align, height > 0 && height < 1000 ? height : 1.5);
    TakeContent(ANode);
}

void TDvkReadHTML::ReadQuote(TXpgHtmlDOMNode& ANode) {
    // Straight quotes go into the pending text around the q element's own text.
    FCurrText += u'"';
    ReadGeneric(ANode);
    FCurrText += u'"';
}

void TDvkReadHTML::ReadImage(TXpgHtmlDOMNode& ANode) {
    // A picture comes only from a file next to a document read from a file; it adds no words either way.
    const UString src = XpgTrim(Attr(ANode, u"src"));
    std::string bytes;
    // With no document file known, ReadFileNextTo fails, so stream loads add no pictures.
    if (!src.empty() && ReadFileNextTo(FFilename, src, kMaxLinkedPicture, bytes)) {
        Push();
        // The CSS is computed inside Push and Pop only to read the picture's float.
        ComputeCSS(ANode);
        InsertHtmlPicture(*FDoc, CurrPara(), ANode, bytes, Css(dvxcpFLOAT));
        Pop();
    }
    TakeContent(ANode);
}

// ---- registration ----

namespace {
// TDvkReadHTML is the reader behind TDvkLogDocEditor::AppendHTMLText as soon as it is part of the program.
[[maybe_unused]] const bool kRegistered = (RegisterHTMLReader([](TDvkLogDocEditor* AEditor) {
                                               // Each editor that asks for an HTML reader gets a
                                               // new TDvkReadHTML of its own.
                                               return std::make_unique<TDvkReadHTML>(AEditor);
                                           }),
                                           true);
} // namespace
