// Reads an HTML document into a document root: its body becomes paragraphs, runs, lists, tables, links
// and bookmarks, formatted by the document's style sheets and style attributes.
//
// The reader builds an HTML DOM (DvkHtmlDOM.h), takes the style sheets of the head (style elements, and
// stylesheet links next to a document read from a file), then walks the body depth-first: text outside
// the body (before html, in the head outside its elements, between head and body, after the body) is
// body text, where a browser shows it, and every block-level element of HTML starts a paragraph.
// The text of each node is freed as it reaches the document. Formatting is
// inherited through stacks: every element pushes the current character, paragraph and border state and
// pops it when it ends. Text is gathered as "pending" and written as runs when an element starts or a
// text node ends; white space runs collapse to one space, and a pending paragraph break makes the next
// text that is not white space start a new paragraph, so the words of two blocks never join.
//
// Invariants: every word of the body reaches the document (in order); headings h1 to h6 carry the
// paragraph styles "heading 1" to "heading 6"; the walk never recurses deeper than the DOM's bound.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "component/docx/css/DvkCSSParser.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogParasIterator.h"
#include "component/readers/html/DvkHtmlLinks.h"

class TXpgStream;
class TXpgHtmlDOMNode;
class TDvkHyperlink;

enum class TDvkReadHtmlOption : uint8_t {
    arhoIgnoreAlignOnLI,
    arhoIgnoreAbsoluteElements,
    arhoIgnoreCSS,
    arhoUtf8Decode,
};

// Set of TDvkReadHtmlOption: bit n stands for value n.
using TDvkReadHtmlOptions = uint8_t;
constexpr TDvkReadHtmlOptions HtmlOption(TDvkReadHtmlOption AOption) {
    return static_cast<TDvkReadHtmlOptions>(1u << static_cast<unsigned>(AOption));
}

// A cell with a row span, until its table is complete.
struct TDvkHtmlRowSpan {
    TDvkTableCell* FCell; // in the table being read; the document owns it
    int32_t FRows;
};

class TDvkReadHTML : public TDvkImportDoc {
public:
    explicit TDvkReadHTML(TDvkLogDocEditor* AEditor);
    ~TDvkReadHTML() override;

    // Reads the file into the document's body; its stylesheet links are read from its folder.
    void LoadFromFile(const std::string& AFilename) override;
    void LoadFromFile(const std::string& AFilename, TDvkLogParas* AParas) override;
    // AAppend false into the document's body clears the document first.
    void LoadFromStream(std::istream& AStream, bool AAppend) override;
    void LoadFromStream(std::istream& AStream, TDvkLogParas* AParas, bool AAppend) override;
    void LoadFromStream(TXpgStream& AStream, bool AAppend);
    void LoadFromStream(TXpgStream& AStream, TDvkLogParas* AParas, bool AAppend);

    // A lower limit than the tree's (1000000) on the elements, texts between tags and cells covered by
    // row spans of a load together: row spans that would pass it refuse the load.
    void SetNodeLimit(size_t ANodes) { FNodeLimit = ANodes; }
    TDvkReadHtmlOptions Options() const { return FOptions; }
    void SetOptions(TDvkReadHtmlOptions AValue) { FOptions = AValue; }
    bool Has(TDvkReadHtmlOption AOption) const { return (FOptions & HtmlOption(AOption)) != 0; }
    const TDvxCSS& CSS() const { return FCSS; }

private:
    using TPropValues = std::array<const TDvxCSSPropValue*, kDvxCSSPropCount>;

    // Loading (DvkReadHTML.cpp).
    void ReadDocument(TXpgStream& AStream);
    void ReadHead(const TXpgHtmlDOMNode& AHead);
    void ReadLinkedStyleSheets();
    void ReadBody(TXpgHtmlDOMNode& AContainer);

    // The walk (DvkReadHTML.cpp).
    void ReadNode(TXpgHtmlDOMNode& ANode);
    void ReadChildren(TXpgHtmlDOMNode& ANode);
    void ReadElement(TXpgHtmlDOMNode& ANode);
    void ReadUnknown(TXpgHtmlDOMNode& ANode);
    void ReadTextNode(TXpgHtmlDOMNode& ANode);
    // Inline: within the text around it; Paragraph: starts a paragraph; Block: its text starts a
    // paragraph. After a paragraph or a block, a paragraph break is pending.
    enum class TScope { Inline, Paragraph, Block };
    // The frame of most elements: state pushed, ASetup, the element's start, its children (not those of
    // a div that is not displayed), its state popped.
    void ReadScoped(TXpgHtmlDOMNode& ANode, TScope AScope, const std::function<void()>& ASetup);
    void ReadGeneric(TXpgHtmlDOMNode& ANode);
    void ReadBlock(TXpgHtmlDOMNode& ANode);
    void ReadFormatted(TXpgHtmlDOMNode& ANode);
    void ApplyTagFormatting(const TXpgHtmlDOMNode& ANode);
    void ReadAnchor(TXpgHtmlDOMNode& ANode);
    void ReadHeading(TXpgHtmlDOMNode& ANode, int ALevel);
    void ReadParagraph(TXpgHtmlDOMNode& ANode);
    void ReadIndented(TXpgHtmlDOMNode& ANode);
    void ReadPre(TXpgHtmlDOMNode& ANode);
    void ReadList(TXpgHtmlDOMNode& ANode, bool AOrdered);
    void ReadListItem(TXpgHtmlDOMNode& ANode);
    void ReadBreak(TXpgHtmlDOMNode& ANode);
    void ReadRule(TXpgHtmlDOMNode& ANode);
    void ReadQuote(TXpgHtmlDOMNode& ANode);
    void ReadImage(TXpgHtmlDOMNode& ANode);
    void MakeBookmark(const UString& AName);

    // Tables (DvkReadHTMLTables.cpp).
    void ReadTable(TXpgHtmlDOMNode& ANode);
    void ReadCaption(TXpgHtmlDOMNode& ANode);
    void ReadRow(TXpgHtmlDOMNode& ANode);
    void ReadCell(TXpgHtmlDOMNode& ANode);
    void ApplyCellAttributes(const TXpgHtmlDOMNode& ANode, TDvkTableCell& ACell, bool ABeforeContent);
    // ASpans: the index in FTblRowSpans of the table's first row span.
    void CompleteTable(TDvkTable& ATable, size_t ASpans);
    void SpreadRowSpans(TDvkTable& ATable, size_t ASpans);
    // Spends the cells that row spans from above cover in the row ARow of the innermost table.
    void SpendCoveredCells(int32_t ARow);
    void SettleCellWidths(TDvkTable& ATable);

    // Style (DvkReadHTMLCSS.cpp).
    void ComputeCSS(const TXpgHtmlDOMNode& ANode);
    void LookUpSelectors(UStringView AName, const TXpgHtmlDOMNode& ANode,
                         std::vector<TDvxCSSSelector*>& AChained);
    bool ChainMatches(const TDvxCSSCombinator* AStep, const TXpgHtmlDOMNode& ANode);
    void ApplySelector(const TDvxCSSSelector& ASelector);
    void ApplyPseudoSelectors(const TXpgHtmlDOMNode& ANode);
    void ApplyValues(const TXpgHtmlDOMNode& ANode, const TPropValues& AValues);
    void ApplyBorderValues(const TPropValues& AValues);
    void ApplyMargins(const TXpgHtmlDOMNode& ANode, const TPropValues& AValues);
    double ToPoints(const TDvxCSSPropValue& AValue) const;
    double ParentFontSize() const;

    // Text and paragraphs (DvkReadHTMLText.cpp).
    void ElementStart(TXpgHtmlDOMNode& ANode, bool ANewPara);
    void StartContent(TXpgHtmlDOMNode& ANode, bool ANewPara);
    // Appends the node's text to the pending text and flushes it. The node's text is freed: every
    // node is read once, and the tree and the document never hold the same text together.
    void TakeContent(TXpgHtmlDOMNode& ANode);
    void FlushText();
    void FlushRawText();
    void AppendRun(TDvkLogPara& APara, UString AText);
    TDvkLogParas& Target();
    TDvkLogPara& NewPara();
    TDvkLogPara& CurrPara();
    void Push();
    void Pop();

    const TDvxCSSPropValue* Css(TDvxCSSProp AProp) const { return FCSSProps[static_cast<size_t>(AProp)]; }

    std::unique_ptr<TDvkCHPX> FCHPX; // base character properties: "Times New Roman"
    std::string FFilename;           // the file being read; empty on the stream path
    TDvkLogParas* FParas;            // the target list outside tables; the caller keeps it alive
    TDvxCSS FCSS;
    TPropValues FCSSProps{};                  // values of the element being read (point into FCSS or FInline)
    std::unique_ptr<TDvxCSSSelector> FInline; // the element's style attribute
    const TDvxCSSSelector* FFirstLetter = nullptr;
    TDvkHtmlLinks FLinks;
    UString FCurrText;
    std::unique_ptr<TDvkPAPX> FCurrPAPX;
    std::unique_ptr<TDvkCHPX> FCurrCHPX;
    TDvkCHPXStack FCHPXStack;
    TDvkPAPXStack FPAPXStack;
    TDvkDocPropBorders FCurrBrdrs;
    TDvkDocPropBordersStack FBrdrsStack;
    TDvxCSSSelectorList FPseudoCSS;
    bool FRawMode = false;
    UString FCurrURL;
    TDvkHyperlink* FCurrLink = nullptr; // the link object of FCurrURL once made; owned by the document
    TDvkTableStack FTableStack;
    std::vector<TDvkHtmlRowSpan> FTblRowSpans; // of the open tables, the innermost table's last
    size_t FNodeLimit;
    size_t FCellsLeft = 0; // cells row spans may still make in this load
    // Of each open table, innermost last: the last rows of the row spans that cover the rows to come.
    // The cells they cover are spent from FCellsLeft as each row starts, so a table whose spans would
    // make too many cells is refused while it is read.
    std::vector<std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>>> FSpanEnds;
    bool FAddParaOnCR = false;
    bool FAbsElement = false;
    bool FNotDispElem = false;
    int64_t FMatchBudget = 0; // steps left for combinator matching in this load
    TDvkReadHtmlOptions FOptions = HtmlOption(TDvkReadHtmlOption::arhoIgnoreAlignOnLI);
};
