// The HTML reader's tables: table, caption, tr, td and th, row spans and column widths.
#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/html/DvkHtmlDOM.h"
#include "component/readers/html/DvkHtmlValues.h"
#include "component/readers/html/DvkReadHTML.h"

using enum TDvxCSSProp;
using enum TDvxCSSValue;
using enum TDvkHTagId;

namespace {

constexpr int32_t kMaxColSpan = 1000;
constexpr int32_t kMaxRowSpan = 65534;
// Widths are settled only for tables of at most this many grid columns.
constexpr size_t kMaxGridColumns = 65536;

// At least 1, even when GridSpan is zero or negative.
size_t GridWidth(const TDvkTableCell& ACell) {
    return static_cast<size_t>(std::max(1, ACell.GridSpan()));
}

// A missing, blank or non-integer value gives 1. The result is clamped to [1, AMax]: rowspan="0"
// gives 1, and colspan="5000" gives kMaxColSpan.
int32_t SpanAttribute(const TXpgHtmlDOMNode& ANode, UStringView AName, int32_t AMax) {
    int32_t span = 1;
    if (!XpgTryStrToInt(XpgTrim(ANode.FAttributes.FindValue(AName)), span)) span = 1;
    return std::clamp(span, 1, AMax);
}

// Only keywords map here; baseline and anything else fall back to ADefault.
TDvkTableCellAlignVert AlignVertOf(TDvxCSSValue AKeyword, TDvkTableCellAlignVert ADefault) {
    switch (AKeyword) {
    case dvxcvBOTTOM:
    case dvxcvTEXT_BOTTOM:
        return TDvkTableCellAlignVert::atcavBottom;
    case dvxcvMIDDLE:
        return TDvkTableCellAlignVert::atcavCenter;
    case dvxcvTOP:
    case dvxcvTEXT_TOP:
        return TDvkTableCellAlignVert::atcavTop;
    default:
        return ADefault;
    }
}

// Trimmed and case-insensitive. Unlike the CSS mapping, baseline means bottom. Returns false and
// leaves AAlign unchanged for any other text.
bool AlignVertAttribute(UStringView AText, TDvkTableCellAlignVert& AAlign) {
    const UString text = AsciiLowerCase(XpgTrim(AText));
    if (text == u"top")
        AAlign = TDvkTableCellAlignVert::atcavTop;
    else if (text == u"middle")
        AAlign = TDvkTableCellAlignVert::atcavCenter;
    else if (text == u"bottom" || text == u"baseline")
        AAlign = TDvkTableCellAlignVert::atcavBottom;
    else
        return false;
    return true;
}

bool IsLength(const TDvxCSSPropValue* AValue) {
    // Any value with the default unit counts as a length, so bare numbers are accepted.
    return AValue && (AValue->ValUnit == dvxcvLENGTH || AValue->ValUnit == dvxcvDEFAULTVAL);
}

// The last row a span covers in a table whose last row is ALastRow.
int32_t SpanEnd(const TDvkHtmlRowSpan& ASpan, int32_t ALastRow) {
    // Clipped to the last row. Example: a cell in row 2 spanning 5 rows, in a table whose last row
    // is 4, gives 2 + min(4, 2) = 4.
    const int32_t first = ASpan.FCell->Row()->Index();
    return first + std::min(ASpan.FRows - 1, ALastRow - first);
}

// Counts the rows below each span's own cell, which is the number of copies PlaceCopies will make;
// it is used only to reserve space.
size_t CoveredCells(std::span<const TDvkHtmlRowSpan> ASpans, int32_t ALastRow) {
    size_t cells = 0;
    for (const TDvkHtmlRowSpan& span : ASpans)
        cells += static_cast<size_t>(SpanEnd(span, ALastRow) - span.FCell->Row()->Index());
    return cells;
}

// Copies of spanning cells: the span (an index into the table's spans) and the copy, row by row.
using TSpanCopies = std::vector<std::pair<size_t, TDvkTableCell*>>;

// A span over the rows below its cell: its columns [FColumn, FColumn + FWidth) up to its last row.
struct TCover {
    int64_t FColumn;
    int64_t FWidth;
    int32_t FLastRow;
    size_t FSpan;
};

// The rows laid out as a browser does: a row's cells take the columns, from the left, that no span from
// above covers, and the covered columns get copies of their cells, all those of a row in one pass.
TSpanCopies PlaceCopies(TDvkTable& ATable, std::span<const TDvkHtmlRowSpan> ASpans, size_t ACopies) {
    // Relies on ASpans being in reading order, so nextSpan meets each span's cell as the rows are
    // walked. covers holds the spans from above, sorted by column. Before a row's cell c is
    // placed, each cover starting at or before the current column records c as its insert point
    // and pushes the column past itself. Example: row 0 holds A (rowspan 2) and B, row 1 holds C.
    // In row 1 the cover for A is placed before C, so C moves to column 1 and a copy of A is
    // inserted ahead of it.
    const int32_t lastRow = ATable.Count() - 1;
    TSpanCopies made;
    made.reserve(ACopies);
    std::vector<TCover> covers; // by column
    std::vector<TCover> kept;
    std::vector<TCover> started;
    size_t nextSpan = 0;
    for (int32_t r = 0; r <= lastRow; ++r) {
        TDvkTableRow& row = *ATable.GetRows(r);
        std::vector<int32_t> before;
        std::vector<size_t> sources;
        kept.clear();
        started.clear();
        size_t cover = 0;
        int64_t column = 0;
        auto placeCover = [&](int32_t ABefore) {
            const TCover& covering = covers[cover++];
            before.push_back(ABefore);
            sources.push_back(covering.FSpan);
            column = std::max(column, covering.FColumn + covering.FWidth);
            // A span still reaching below this row is carried into the next row's covers.
            if (covering.FLastRow > r) kept.push_back(covering);
        };
        for (int32_t c = 0; c < row.Count(); ++c) {
            while (cover < covers.size() && covers[cover].FColumn <= column)
                placeCover(c);
            const TDvkTableCell& cell = *row.GetCells(c);
            const auto width = static_cast<int64_t>(GridWidth(cell));
            if (nextSpan < ASpans.size() && ASpans[nextSpan].FCell == &cell) {
                if (const int32_t end = SpanEnd(ASpans[nextSpan], lastRow); end > r)
                    started.push_back({column, width, end, nextSpan});
                ++nextSpan;
            }
            column += width;
        }
        // Covers beyond the row's last cell are appended after it.
        while (cover < covers.size())
            placeCover(row.Count());
        // InsertCells gets, for each copy, the index of the original cell it goes before, and
        // returns the new cells in the same order as sources.
        const std::vector<TDvkTableCell*> cells = row.InsertCells(before);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->Assign(*ASpans[sources[i]].FCell, false);
            made.emplace_back(sources[i], cells[i]);
        }
        covers.clear();
        // kept and started are each already in column order, so merging them keeps covers sorted
        // for the next row.
        std::merge(kept.begin(), kept.end(), started.begin(), started.end(), std::back_inserter(covers),
                   [](const TCover& A, const TCover& B) { return A.FColumn < B.FColumn; });
    }
    return made;
}

// Merged once every copy is made, so no copy takes a flag of the cell it copies.
void MergeCopies(std::span<const TDvkHtmlRowSpan> ASpans, const TSpanCopies& ACopies) {
    // The root takes each copy's paragraphs through SnatchParas. Copies appear in row order, so
    // the last one seen for a span is the lowest, and only that one is flagged as the merge's last
    // cell.
    std::vector<TDvkTableCell*> lastCopies(ASpans.size(), nullptr);
    for (const auto& [span, copy] : ACopies) {
        TDvkTableCell& root = *ASpans[span].FCell;
        root.SetMergedRoot(true);
        root.Paras().SnatchParas(copy->Paras());
        copy->SetMerged(true);
        lastCopies[span] = copy;
    }
    for (TDvkTableCell* copy : lastCopies)
        if (copy) copy->SetMergedLast(true);
}

} // namespace

// A caption is recognized only as the first child, and it is read before the table as a paragraph.
// The table's width comes from a CSS percentage (clamped to 0..1), then a CSS length, then the
// width attribute, and otherwise stays at 100%. A fresh FSpanEnds entry and the saved count of
// FTblRowSpans keep this table's row spans apart from those of nested tables.
void TDvkReadHTML::ReadTable(TXpgHtmlDOMNode& ANode) {
    Push();
    TXpgHtmlDOMNode* caption = ANode.GetNthChild(0);
    if (caption && !caption->Is(dvxtCAPTION)) caption = nullptr;
    if (caption) ReadCaption(*caption);
    ComputeCSS(ANode);
    TDvkTable& table = *Target().AddTable();
    TDvkTAPX& tapx = *table.TAPX();
    tapx.ZeroMargs();
    tapx.SetWidthType(TDvkTAPWidthType::atwtPercent);
    tapx.SetWidth(1);
    const TDvxCSSPropValue* cssWidth = Css(dvxcpWIDTH);
    if (cssWidth && cssWidth->ValUnit == dvxcvPERCENT) {
        tapx.SetWidth(std::clamp(CSSNumberOf(*cssWidth) / 100, 0.0, 1.0));
    } else if (IsLength(cssWidth)) {
        tapx.SetWidthType(TDvkTAPWidthType::atwtPoints);
        tapx.SetWidth(std::max(0.0, ToPoints(*cssWidth)));
    } else if (const UString width = ANode.FAttributes.FindValue(u"width"); !width.empty()) {
        bool percent = false;
        const double value = HtmlLengthAttribute(width, 150, percent);
        tapx.SetWidthType(percent ? TDvkTAPWidthType::atwtPercent : TDvkTAPWidthType::atwtPoints);
        tapx.SetWidth(value);
    }
    FTableStack.Push(&table);
    FSpanEnds.emplace_back();
    const size_t spans = FTblRowSpans.size();
    StartContent(ANode, false);
    // Borders from the table's CSS replace the default borders.
    if (FCurrBrdrs.Assigned())
        tapx.Assign(FCurrBrdrs);
    else
        tapx.SetDefaultBorders();
    for (int i = 0; i < ANode.Count(); ++i)
        if (ANode.GetItems(i) != caption) ReadNode(*ANode.GetItems(i));
    // Trailing text is flushed while this table is still on FTableStack.
    FlushText();
    FTableStack.Pop();
    FSpanEnds.pop_back();
    // Runs after the table's scopes are popped, when all its rows and cells exist.
    CompleteTable(table, spans);
    Pop();
}

void TDvkReadHTML::ReadCaption(TXpgHtmlDOMNode& ANode) {
    ReadScoped(ANode, TScope::Paragraph, [this] {
        FCurrPAPX->SetAlignment(TDvkPapTextAlign::dvxptaCenter);
        FCurrPAPX->SetSpaceAfter(0);
    });
}

// Cells covered by spans from earlier rows are charged before this row's own cells are read. A CSS
// height wins; without one, a row of a nested table takes the height of the outer cell's row.
void TDvkReadHTML::ReadRow(TXpgHtmlDOMNode& ANode) {
    TDvkTable* table = FTableStack.Peek();
    Push();
    ElementStart(ANode, false);
    TDvkTableRow& row = *table->Add();
    SpendCoveredCells(row.Index());
    if (const TDvxCSSPropValue* height = Css(dvxcpHEIGHT); IsLength(height))
        row.SetAHeight(std::max(0.0, ToPoints(*height)));
    else if (const TDvkTableCell* outer = table->ParentCell())
        row.SetAHeight(outer->Row()->AHeight());
    ReadChildren(ANode);
    FlushText();
    Pop();
}

// Earlier text is flushed first so it does not join the cell. A cell with no row before it gets a
// new row. A rowspan records the cell and its last row; that last row is later used by
// SpendCoveredCells. The order matters: alignment attributes go before StartContent so they shape
// the cell's first paragraph, and the other attributes come after the CSS, which they yield to.
void TDvkReadHTML::ReadCell(TXpgHtmlDOMNode& ANode) {
    TDvkTable* table = FTableStack.Peek();
    Push();
    FlushText();
    FCurrPAPX->SetAlignment(TDvkPapTextAlign::dvxptaLeft);
    if (table->Count() == 0) table->Add();
    TDvkTableCell& cell = *table->LastRow()->Add();
    if (const int32_t rows = SpanAttribute(ANode, u"rowspan", kMaxRowSpan); rows > 1) {
        FTblRowSpans.push_back({&cell, rows});
        FSpanEnds.back().push(cell.Row()->Index() + rows - 1);
    }
    cell.SetGridSpan(SpanAttribute(ANode, u"colspan", kMaxColSpan));
    ComputeCSS(ANode);
    ApplyCellAttributes(ANode, cell, true);
    StartContent(ANode, false);
    TDvkTableRow& row = *cell.Row();
    const TDvxCSSPropValue* height = Css(dvxcpHEIGHT);
    if (FCurrBrdrs.Assigned()) {
        cell.Props()->Borders().Assign(FCurrBrdrs);
        const double top = FCurrBrdrs.Top() ? FCurrBrdrs.Top()->Space() : 0;
        const double bottom = FCurrBrdrs.Bottom() ? FCurrBrdrs.Bottom()->Space() : 0;
        // The row height covers the top and bottom border spaces plus any CSS height, and never
        // goes down.
        row.SetAHeight(std::max(row.AHeight(), top + bottom + (IsLength(height) ? ToPoints(*height) : 0)));
    }
    const TDvxCSSPropValue* width = Css(dvxcpWIDTH);
    if (width && width->ValUnit == dvxcvPERCENT)
        cell.SetPercentWidth(CSSNumberOf(*width) / 100);
    else
        cell.SetWidth(IsLength(width) ? std::max(0.0, ToPoints(*width)) : 0);
    if (const TDvxCSSPropValue* fill = Css(dvxcpBACKGROUND_COLOR); fill && fill->ValUnit == dvxcvCOLOR)
        cell.SetFillColor(static_cast<uint32_t>(fill->ValInt));
    const TDvxCSSPropValue* valign = Css(dvxcpVERTICAL_ALIGN);
    // Without a vertical-align keyword, the cell is centered vertically.
    cell.SetAlignVert(AlignVertOf(valign ? valign->ValUnit : dvxcvNONE, TDvkTableCellAlignVert::atcavCenter));
    ApplyCellAttributes(ANode, cell, false);
    ReadChildren(ANode);
    FlushText();
    Pop();
}

// The attributes that shape a cell's paragraphs go first; the others after its style.
void TDvkReadHTML::ApplyCellAttributes(const TXpgHtmlDOMNode& ANode, TDvkTableCell& ACell,
                                       bool ABeforeContent) {
    // After content starts, bgcolor replaces a CSS background. height, valign and width are used
    // only when CSS does not set them. A height attribute can only raise the row's height, and a
    // percentage height is ignored. A blank width gives 0.
    const TXpgDOMAttributes& attributes = ANode.FAttributes;
    if (ABeforeContent) {
        TDvkPapTextAlign align = TDvkPapTextAlign::dvxptaLeft;
        if (HtmlAlignment(attributes.FindValue(u"align"), align)) FCurrPAPX->SetAlignment(align);
        if (attributes.Find(u"nowrap")) FCurrPAPX->SetNoWrap(true);
        return;
    }
    uint32_t color = 0;
    if (HtmlColorAttribute(attributes.FindValue(u"bgcolor"), color)) ACell.SetFillColor(color);
    TDvkTableRow& row = *ACell.Row();
    if (const UString height = attributes.FindValue(u"height"); !height.empty() && !Css(dvxcpHEIGHT)) {
        bool percent = false;
        const double points = HtmlLengthAttribute(height, 0, percent);
        if (!percent) row.SetAHeight(std::max(row.AHeight(), points));
    }
    TDvkTableCellAlignVert align = ACell.AlignVert();
    if (!Css(dvxcpVERTICAL_ALIGN) && AlignVertAttribute(attributes.FindValue(u"valign"), align))
        ACell.SetAlignVert(align);
    if (const TXpgDOMAttribute* width = attributes.Find(u"width"); width && !Css(dvxcpWIDTH)) {
        bool percent = false;
        const double value =
            XpgTrim(width->FValue).empty() ? 0 : HtmlLengthAttribute(width->FValue, 0, percent);
        if (percent)
            ACell.SetPercentWidth(value);
        else
            ACell.SetWidth(value);
    }
}

// Copies must exist before widths are settled, because they take grid columns in their rows. The
// truncation then drops this table's spans from FTblRowSpans.
void TDvkReadHTML::CompleteTable(TDvkTable& ATable, size_t ASpans) {
    SpreadRowSpans(ATable, ASpans);
    FTblRowSpans.resize(ASpans);
    SettleCellWidths(ATable);
}

// Columns by grid span: a column takes the width of the cell that ends there; the rest of the table
// width is shared by the columns without one; cells without a width get their columns' widths.
void TDvkReadHTML::SettleCellWidths(TDvkTable& ATable) {
    // The grid has as many columns as the widest row's summed grid spans. It is skipped when that
    // count is 0 or above kMaxGridColumns.
    size_t columns = 0;
    for (int32_t r = 0; r < ATable.Count(); ++r) {
        size_t count = 0;
        const TDvkTableRow& row = *ATable.GetRows(r);
        for (int32_t c = 0; c < row.Count(); ++c)
            count += GridWidth(*row.GetCells(c));
        columns = std::max(columns, count);
    }
    if (columns == 0 || columns > kMaxGridColumns) return;
    const double tableWidth = std::max(0.0, ATable.CalculatedWidth());
    std::vector<double> widths(columns, 0);
    for (int32_t r = 0; r < ATable.Count(); ++r) {
        const TDvkTableRow& row = *ATable.GetRows(r);
        size_t end = 0;
        double used = 0;
        for (int32_t c = 0; c < row.Count(); ++c) {
            const TDvkTableCell& cell = *row.GetCells(c);
            end += GridWidth(cell);
            double width = cell.CalculatedWidth();
            // A cell is clipped so its row's running total stays within the table width, and a
            // later row overwrites a column set by an earlier one.
            if (width > 0 && used + width > tableWidth) width = std::max(0.0, tableWidth - used);
            if (width > 0) widths[end - 1] = width;
            used += width;
        }
    }
    double known = 0;
    size_t unknown = 0;
    for (double width : widths) {
        known += width;
        unknown += width > 0 ? 0 : 1;
    }
    // Columns without a width share what the known ones leave. Example: a table 300 wide with
    // columns [100, 0, 0] gives 100 to each of the two.
    if (unknown > 0) {
        const double share = std::max(0.0, tableWidth - known) / static_cast<double>(unknown);
        for (double& width : widths)
            if (width <= 0) width = share;
    }
    // The width of columns [a, b) is ends[b] - ends[a].
    std::vector<double> ends(columns + 1, 0);
    for (size_t k = 0; k < columns; ++k)
        ends[k + 1] = ends[k] + widths[k];
    for (int32_t r = 0; r < ATable.Count(); ++r) {
        TDvkTableRow& row = *ATable.GetRows(r);
        size_t start = 0;
        for (int32_t c = 0; c < row.Count(); ++c) {
            TDvkTableCell& cell = *row.GetCells(c);
            // A cell running past the last column is clipped to it, so indexes into ends stay
            // within range.
            const size_t end = std::min(start + GridWidth(cell), columns);
            if (cell.CalculatedWidth() <= 0) cell.SetWidth(ends[end] - ends[std::min(start, columns)]);
            start = end;
        }
    }
}

// A cell spanning rows covers its columns in each following row of its span (never past the table's
// last row): an empty copy of it stands there, merged with it, so no word is counted twice.
// The cells were spent row by row as the table was read.
void TDvkReadHTML::SpreadRowSpans(TDvkTable& ATable, size_t ASpans) {
    // Only the spans recorded since this table started are used, so those of an enclosing table
    // are left alone.
    const std::span<const TDvkHtmlRowSpan> spans = std::span(FTblRowSpans).subspan(ASpans);
    MergeCopies(spans, PlaceCopies(ATable, spans, CoveredCells(spans, ATable.Count() - 1)));
}

// Drops spans from the top of this table's heap while the top's last row lies before ARow. Each
// span left covers one cell of this row, and that cell is charged against FCellsLeft. Example:
// spans ending at rows 3 and 5, while reading row 4, leave 1 cell charged. Throws once the charge
// exceeds what is left.
void TDvkReadHTML::SpendCoveredCells(int32_t ARow) {
    auto& ends = FSpanEnds.back();
    while (!ends.empty() && ends.top() < ARow)
        ends.pop();
    if (ends.size() > FCellsLeft)
        throw Exception("The HTML file has more than " + std::to_string(FNodeLimit) +
                        " elements, texts between tags and cells covered by row spans and can not be read.");
    FCellsLeft -= ends.size();
}
