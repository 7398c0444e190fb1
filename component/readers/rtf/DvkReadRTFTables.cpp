// Tables: rows and cells made as the text asks for them, nested tables through the nesting level, and
// the row definition applied when a row ends.
#include "component/readers/rtf/DvkReadRTF.h"

#include <algorithm>
#include <utility>

#include "component/model/core/DvkTAP.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/rtf/RtfDestinations.h"

// A current table without a current row gets one; a row without a current cell gets one.
void TDvkReadRTF::MakeSureOfRowAndCell() {
    if (!FCurrTable) return;
    if (!FCurrRow) {
        FBudget.Spend(kCellCost);
        FCurrRow = FCurrTable->Add();
        FCurrCell = nullptr;
    }
    if (!FCurrCell) {
        FBudget.Spend(kCellCost);
        FCurrCell = FCurrRow->Add();
    }
}

// A new table level in AParas (in the current table's last cell when a table is current). Inside a table
// the row definition collected so far belongs to the enclosing level and comes back when this one closes
// (it is moved, never copied, so a long definition costs nothing per level); a table at the top level
// keeps it, as its first row is defined before its first cell.
void TDvkReadRTF::OpenTable(TDvkLogParas& AParas) {
    MakeSureOfRowAndCell();
    auto level = std::make_unique<TRtfTableLevel>();
    level->Cell = FCurrCell;
    if (FCurrTable) std::swap(level->Saved, FRowDef);
    FTableStack.push_back(std::move(level));
    TDvkLogParas* list = &AParas;
    if (FCurrTable)
        if (TDvkTableCell* last = FCurrTable->LastCell()) list = &last->Paras();
    FBudget.Spend(3 * kCellCost); // the table, its first row and cell
    TDvkTable* table = list->AddTable();
    if (table->TAPX()) table->TAPX()->SetDefaultBorders();
    FCurrTable = table;
    FCurrRow = table->Add();
    FCurrCell = FCurrRow->Add();
}

// Opens or closes table levels until as many are open as the nesting level asks for.
void TDvkReadRTF::BringTableLevelInLine() {
    const size_t nesting = size_t(std::clamp(FState.TblNesting, 1, kMaxTableDepth));
    TDvkLogParas* list = FParas;
    if (FCurrTable)
        if (TDvkTableCell* last = FCurrTable->LastCell()) list = &last->Paras();
    while (FTableStack.size() < nesting) {
        OpenTable(*list);
        list = &FCurrCell->Paras();
    }
    while (FTableStack.size() > nesting) {
        std::unique_ptr<TRtfTableLevel> level = std::move(FTableStack.back());
        FTableStack.pop_back();
        FRowDef = std::move(level->Saved);
        FCurrCell = level->Cell;
        FCurrRow = FCurrCell ? FCurrCell->Row() : nullptr;
        FCurrTable = FCurrRow ? FCurrRow->Table() : nullptr;
    }
    if (!FCurrTable) OpenTable(*list);
    MakeSureOfRowAndCell();
}

// Text outside a table: the next table paragraph starts a new table.
void TDvkReadRTF::CloseTables() {
    FTableStack.clear();
    FCurrTable = nullptr;
    FCurrRow = nullptr;
    FCurrCell = nullptr;
}

void TDvkReadRTF::EndCell() {
    BringTableLevelInLine();
    MakeSureOfRowAndCell();
    FCurrCell = nullptr;
}

void TDvkReadRTF::EndRow() {
    if (FCurrRow) ApplyRowDef(*FCurrRow);
    FCurrCell = nullptr;
    FCurrRow = nullptr;
}

// \itapN: a nesting level of at most one more than the deepest level open or asked for, and at most
// kMaxTableDepth; 0 leaves the table.
void TDvkReadRTF::SetItap(int32_t AValue) {
    const int32_t open = std::max(int32_t(FTableStack.size()), FState.InTable ? FState.TblNesting : 0);
    const int32_t nesting = std::clamp(AValue, 0, std::min(open + 1, kMaxTableDepth));
    FState.TblNesting = nesting;
    FState.InTable = nesting > 0;
}

// Widths from the cell boundaries, shading, borders and height, for the cells the row has.
void TDvkReadRTF::ApplyRowDef(TDvkTableRow& ARow) const {
    const size_t cells = size_t(ARow.Count());
    for (size_t i = 0; i < std::min(cells, FRowDef.CellX.size()); ++i) {
        const double previous = i > 0 ? FRowDef.CellX[i - 1] / 20.0 : 0.0;
        ARow.GetCells(int32_t(i))->SetWidth(FRowDef.CellX[i] / 20.0 - previous);
    }
    for (size_t i = 0; i < std::min(cells, FRowDef.CellColor.size()); ++i)
        if (FRowDef.CellColor[i] >= 0)
            ARow.GetCells(int32_t(i))->SetFillColor(TableColor(FRowDef.CellColor[i], 0xFF000000u));
    for (size_t i = 0; i < std::min(cells, size_t(FRowDef.Borders.Count())); ++i) {
        const TDvkDocPropBorders& borders = *FRowDef.Borders.GetItems(int32_t(i));
        if (borders.Assigned()) ARow.GetCells(int32_t(i))->Props()->Borders().Assign(borders);
    }
    if (FRowDef.RowHeight > 0) ARow.SetAHeight(FRowDef.RowHeight);
}
