// Tables: rows and cells in document order (also those inside row- and cell-level content controls and
// custom XML), each cell's block content into its own paragraph list, and the table and cell properties.
#include "component/docx/convert/DvkReadDOCX.h"

#include <algorithm>

#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBlocks.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

using docx_convert::HexColorToColor;

namespace {

// Conditional-format bits written as binary digits; more than 16 bits do not fit the model and read as 0.
uint16_t CnfBits(const UString& AText) {
    // The digits are read as binary, so "100000000000" gives 2048. A negative result also reads as
    // 0.
    const int32_t value = BinStrToInt(AText);
    return value < 0 || value > 0xFFFF ? 0 : uint16_t(value);
}

} // namespace

// The table properties are read before the rows, so the table style is set before any cell is
// read.
void TDvkReadDOCX::ReadTable(const TCT_Tbl& ATbl, TDvkTable& ATable) {
    Spend(kCellCost);
    if (ATbl.FTblPr) ReadTableProps(*ATbl.FTblPr, *ATable.TAPX());
    ReadRowContents(ATbl.FRows, ATable);
    // Range markup that is still pending after the last row ends in the last paragraph of the last
    // cell. A table with no cells keeps it pending.
    if (FPendingMarkup)
        if (TDvkTableCell* cell = ATable.LastCell())
            if (TDvkLogPara* last = cell->Paras().Count() > 0 ? cell->Paras().Last() : nullptr)
                ApplyPendingEnds(*last);
    // Permission marks at run level that follow the rows are read with no paragraph given.
    if (ATbl.FEG_RunLevelElts) ReadPermMarks(*ATbl.FEG_RunLevelElts, nullptr);
}

void TDvkReadDOCX::ReadRowContents(const TCT_RowContentXpgList& ARows, TDvkTable& ATable) {
    // Content controls and custom XML add their rows to the same table, so a row inside them is
    // read as a plain row. Each level counts toward the nesting limit.
    for (const auto& item : ARows) {
        if (item->FTr) {
            ReadRow(*item->FTr, ATable);
        } else if (item->FSdt) {
            // A content control without content adds nothing.
            if (!item->FSdt->FSdtContent) continue;
            TNesting nesting(*this);
            ReadRowContents(item->FSdt->FSdtContent->FEG_ContentRowContent.FRows, ATable);
        } else if (item->FCustomXml) {
            TNesting nesting(*this);
            ReadRowContents(item->FCustomXml->FEG_ContentRowContent.FRows, ATable);
        } else if (item->FEG_RangeMarkupElements) {
            // Range markup between rows waits here for the next cell or the end of the table. A
            // second markup that comes before either replaces the first.
            FPendingMarkup = item->FEG_RangeMarkupElements.get();
        }
    }
}

void TDvkReadDOCX::ReadRow(const TCT_Row& ARow, TDvkTable& ATable) {
    Spend(kCellCost);
    // The row is added before its cells are read, so that ReadCell can reach the row before it
    // through PrevRow.
    TDvkTableRow* row = ATable.Add();
    if (ARow.FTblPrEx && ARow.FTblPrEx->FTblBorders) {
        const TCT_TblBorders& borders = *ARow.FTblPrEx->FTblBorders;
        TDvkTableRowProps* props = row->AddProps();
        if (borders.FLeft) ReadBorder(*borders.FLeft, *props->AddBorderLeft());
        if (borders.FTop) ReadBorder(*borders.FTop, *props->AddBorderTop());
        if (borders.FRight) ReadBorder(*borders.FRight, *props->AddBorderRight());
        if (borders.FBottom) ReadBorder(*borders.FBottom, *props->AddBorderBottom());
        if (borders.FInsideV) ReadBorder(*borders.FInsideV, *props->AddBorderInsideH());
        if (borders.FInsideH) ReadBorder(*borders.FInsideH, *props->AddBorderInsideV());
    }
    if (const TCT_TrPr* trPr = ARow.FTrPr.get()) {
        if (trPr->FTrHeight && trPr->FTrHeight->FVal != kXpgUnsetInt)
            row->SetHeight(trPr->FTrHeight->FVal / 20.0);
        if (trPr->FCnfStyle) row->SetCnfStyle(CnfBits(trPr->FCnfStyle->FVal));
    }
    ReadRowCells(ARow.FEG_ContentCellContent, *row);
}

// Works like ReadRowContents one level down: content controls and custom XML add their cells to
// the same row.
void TDvkReadDOCX::ReadRowCells(const TEG_ContentCellContent& ACells, TDvkTableRow& ARow) {
    for (const auto& item : ACells.FCells) {
        if (item->FTc) {
            ReadCell(*item->FTc, ARow);
        } else if (item->FSdt) {
            if (!item->FSdt->FSdtContent) continue;
            TNesting nesting(*this);
            ReadRowCells(item->FSdt->FSdtContent->FEG_ContentCellContent, ARow);
        } else if (item->FCustomXml) {
            TNesting nesting(*this);
            ReadRowCells(item->FCustomXml->FEG_ContentCellContent, ARow);
        }
    }
}

void TDvkReadDOCX::ReadCell(const TCT_Tc& ATc, TDvkTableRow& ARow) {
    Spend(kCellCost);
    // The cell is added and its content read before its properties, so the merge code below can
    // use the cell's index.
    TDvkTableCell* cell = ARow.Add();
    ReadBlockContents(cell->Paras(), ATc.FBlockContents);
    // A cell without content still gets a paragraph, so later steps never meet an empty cell.
    cell->Paras().Validate();
    if (FPendingMarkup) {
        // Validate has left at least one paragraph, so First always has a paragraph to take the
        // pending range starts.
        ReadRangeStarts(nullptr, *cell->Paras().First());
    }
    const TCT_TcPr* tcPr = ATc.FTcPr.get();
    if (!tcPr) return;
    // The width is given in twentieths of a point, so 1440 becomes 72 points.
    if (tcPr->FTcW) cell->SetWidth(tcPr->FTcW->FW / 20.0);
    if (tcPr->FvMerge) {
        // A restart marks the top of a vertical merge. Each continuing cell takes the "last" flag
        // away from the cell at the same index in the row above, so only the bottom cell of the
        // run keeps it. For example, with restart, continue, continue down three rows, row two's
        // flag is set and then cleared by row three.
        if (tcPr->FvMerge->FVal == TST_Merge::stmRestart) {
            cell->SetMergedRoot(true);
        } else {
            cell->SetMerged(true);
            const TDvkTableRow* prevRow = ARow.Index() > 0 ? ARow.PrevRow() : nullptr;
            if (prevRow && prevRow->Count() > 0) prevRow->GetCells(cell->Index())->SetMergedLast(false);
            cell->SetMergedLast(true);
        }
    }
    if (tcPr->FGridSpan && tcPr->FGridSpan->FVal != kXpgUnsetInt)
        cell->SetGridSpan(std::clamp(tcPr->FGridSpan->FVal, 0, 63));
    if (tcPr->FVAlign) {
        // The model's codes are 0 for top, 1 for center, 2 for bottom and 3 for both. An unset
        // value changes nothing.
        switch (tcPr->FVAlign->FVal) {
        case TST_VerticalJc::stvjTop:
            cell->SetAlignVert(TDvkTableCellAlignVert(0));
            break;
        case TST_VerticalJc::stvjCenter:
            cell->SetAlignVert(TDvkTableCellAlignVert(1));
            break;
        case TST_VerticalJc::stvjBoth:
            cell->SetAlignVert(TDvkTableCellAlignVert(3));
            break;
        case TST_VerticalJc::stvjBottom:
            cell->SetAlignVert(TDvkTableCellAlignVert(2));
            break;
        case TST_VerticalJc::stvjUnset:
            break;
        }
    }
    if (tcPr->FCnfStyle) cell->SetCnfStyle(CnfBits(tcPr->FCnfStyle->FVal));
    ReadCellProps(*tcPr, *cell->Props());
}

// This is shared by table cells and the cell properties of table styles. Each border side is made
// only when the file gives that side.
void TDvkReadDOCX::ReadCellProps(const TCT_TcPr& ATcPr, TDvkTableCellProps& AProps) {
    if (const TCT_TcBorders* borders = ATcPr.FTcBorders.get()) {
        if (borders->FLeft) ReadBorder(*borders->FLeft, *AProps.AddBorderLeft());
        if (borders->FTop) ReadBorder(*borders->FTop, *AProps.AddBorderTop());
        if (borders->FRight) ReadBorder(*borders->FRight, *AProps.AddBorderRight());
        if (borders->FBottom) ReadBorder(*borders->FBottom, *AProps.AddBorderBottom());
        if (borders->FInsideV) ReadBorder(*borders->FInsideV, *AProps.AddBorderInsideH());
        if (borders->FInsideH) ReadBorder(*borders->FInsideH, *AProps.AddBorderInsideV());
        if (borders->FTl2br) ReadBorder(*borders->FTl2br, *AProps.AddBorderTl2br());
        if (borders->FTr2bl) ReadBorder(*borders->FTr2bl, *AProps.AddBorderTr2bl());
    }
    // A fill of auto, or any value that is not hexadecimal, becomes the automatic colour
    // 0xFF000000.
    if (ATcPr.FShd && ATcPr.FShd->FFill) AProps.SetFillColor(HexColorToColor(ATcPr.FShd->FFill->FVal));
    if (const TCT_TcMar* mar = ATcPr.FTcMar.get()) {
        // Margins are given in twentieths of a point, so 108 becomes 5.4 points.
        if (mar->FLeft) AProps.SetMargLeft(mar->FLeft->FW / 20.0);
        if (mar->FTop) AProps.SetMargTop(mar->FTop->FW / 20.0);
        if (mar->FRight) AProps.SetMargRight(mar->FRight->FW / 20.0);
        if (mar->FBottom) AProps.SetMargBottom(mar->FBottom->FW / 20.0);
    }
    if (const TCT_TblWidth* w = ATcPr.FTcW.get()) {
        switch (w->FType) {
        case TST_TblWidth::sttwNil:
            AProps.SetWidthType(TDvkTAPWidthType::atwtNone);
            break;
        case TST_TblWidth::sttwPct:
            // A percentage width is given in fiftieths of a percent, so 5000 becomes 100.
            AProps.SetWidth(w->FW / 50.0);
            AProps.SetWidthType(TDvkTAPWidthType::atwtPercent);
            break;
        case TST_TblWidth::sttwDxa:
            AProps.SetWidth(w->FW / 20.0);
            AProps.SetWidthType(TDvkTAPWidthType::atwtPoints);
            break;
        case TST_TblWidth::sttwAuto:
            AProps.SetWidthType(TDvkTAPWidthType::atwtAuto);
            break;
        case TST_TblWidth::sttwUnset:
            break;
        }
    }
}

void TDvkReadDOCX::ReadTableProps(const TCT_TblPrBase& ATblPr, TDvkTAPX& ATAPX) {
    // Only table styles that already exist can be found. Inside the styles part, that means a
    // style made in ReadStyles' first pass before this one. An unknown ID leaves the style unset
    // and does not call Use.
    if (ATblPr.FTblStyle)
        if (TDvkTableStyle* style = FDoc->Styles()->GetTables(ATblPr.FTblStyle->FVal.Name())) {
            ATAPX.SetStyle(style);
            style->Use();
        }
    if (const TCT_TblCellMar* mar = ATblPr.FTblCellMar.get()) {
        if (mar->FLeft) ATAPX.SetCellMargLeft(mar->FLeft->FW / 20.0);
        if (mar->FTop) ATAPX.SetCellMargTop(mar->FTop->FW / 20.0);
        if (mar->FRight) ATAPX.SetCellMargRight(mar->FRight->FW / 20.0);
        if (mar->FBottom) ATAPX.SetCellMargBottom(mar->FBottom->FW / 20.0);
    }
    if (const TCT_TblBorders* borders = ATblPr.FTblBorders.get()) {
        if (borders->FLeft) ReadBorder(*borders->FLeft, *ATAPX.AddBorderLeft());
        if (borders->FTop) ReadBorder(*borders->FTop, *ATAPX.AddBorderTop());
        if (borders->FRight) ReadBorder(*borders->FRight, *ATAPX.AddBorderRight());
        if (borders->FBottom) ReadBorder(*borders->FBottom, *ATAPX.AddBorderBottom());
        if (borders->FInsideH) ReadBorder(*borders->FInsideH, *ATAPX.AddBorderInsideHoriz());
        if (borders->FInsideV) ReadBorder(*borders->FInsideV, *ATAPX.AddBorderInsideVert());
    }
    if (ATblPr.FJc)
        if (const auto align = docx_convert::TextAlignOf(ATblPr.FJc->FVal)) ATAPX.SetAlignment(*align);
    if (const TCT_TblWidth* w = ATblPr.FTblW.get()) {
        switch (w->FType) {
        case TST_TblWidth::sttwNil:
            ATAPX.SetWidthType(TDvkTAPWidthType::atwtNone);
            break;
        case TST_TblWidth::sttwPct:
            ATAPX.SetWidth(w->FW / 500000.0);
            ATAPX.SetWidthType(TDvkTAPWidthType::atwtPercent);
            break;
        case TST_TblWidth::sttwDxa:
            ATAPX.SetWidth(w->FW / 20.0);
            ATAPX.SetWidthType(TDvkTAPWidthType::atwtPoints);
            break;
        case TST_TblWidth::sttwAuto:
            ATAPX.SetWidthType(TDvkTAPWidthType::atwtAuto);
            break;
        case TST_TblWidth::sttwUnset:
            break;
        }
    }
    // An indent is read only when it is in twentieths of a point. Any other type of indent is
    // ignored.
    if (ATblPr.FTblInd && ATblPr.FTblInd->FType == TST_TblWidth::sttwDxa)
        ATAPX.SetIndent(ATblPr.FTblInd->FW / 20.0);
    if (const TCT_TblPPr* pos = ATblPr.FTblpPr.get()) {
        // The floating position's distances and coordinates are copied as written, and its anchor
        // and spec values keep their enum numbers.
        TTAPXFloating& f = *ATAPX.CreateFloating();
        f.FLeftFromText = pos->FLeftFromText;
        f.FRightFromText = pos->FRightFromText;
        f.FTopFromText = pos->FTopFromText;
        f.FBottomFromText = pos->FBottomFromText;
        f.FVertAnchor = int32_t(pos->FVertAnchor);
        f.FHorzAnchor = int32_t(pos->FHorzAnchor);
        f.FTblpXSpec = int32_t(pos->FTblpXSpec);
        f.FTblpX = pos->FTblpX;
        f.FTblpYSpec = int32_t(pos->FTblpYSpec);
        f.FTblpY = pos->FTblpY;
    }
    if (ATblPr.FTblCaption) ATAPX.SetCaption(ATblPr.FTblCaption->FVal);
}
