/*
 * Implements the table model. A table item in a paragraph list owns rows, each row owns cells, and
 * each cell owns its own paragraph list, which may hold nested tables. Cells reach up through
 * their row and table to the enclosing cell. That chain drives reading-order navigation across
 * cell, row and table boundaries, the nesting level, and border lookup through row and table
 * properties. Rows and tables renumber their children after each add, insert, delete or adopt. A
 * dirty paragraph is reported from a cell's list through its row and table to the list that holds
 * the table. Each table also counts the tables nested within it, adjusted when a nested table is
 * built or destroyed.
 */
#include "component/model/flow/DvkTable.h"

#include <algorithm>
#include <cmath>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"

namespace {

// The table of the cell whose list holds AParas, or null at top level.
TDvkTable* EnclosingTable(const TDvkLogParas* AParas) {
    const TDvkTableCell* cell = AParas ? AParas->Cell() : nullptr;
    return cell ? cell->Table() : nullptr;
}

} // namespace

// Joins the plain text of each non-empty cell, row by row, with a single space, so empty cells add
// no separator. Cells "a", "" and "b" give "a b".
UString TablePlainText(const TDvkTable& ATable) {
    UString out;
    for (int32_t r = 0; r < ATable.Count(); ++r) {
        const TDvkTableRow* row = ATable.GetRows(r);
        for (int32_t c = 0; c < row->Count(); ++c) {
            const UString text = row->GetCells(c)->Paras().GetPlainText();
            if (text.empty()) continue;
            if (!out.empty()) out += u' ';
            out += text;
        }
    }
    return out;
}

// ---- cell --------------------------------------------------------------------------------------

TDvkTableCell::TDvkTableCell(TDvkTableRow* ARow)
    : FRow(ARow), FProps(std::make_unique<TDvkTableCellProps>()) {
    // Root data comes from the list holding the row's table. A cell created for a detached row
    // therefore gets a list without root data.
    TDvkTable* table = ARow ? ARow->Table() : nullptr;
    TDvkRootData* root = table && table->Paras() ? table->Paras()->RootData() : nullptr;
    FParas = std::make_unique<TDvkLogParas>(this, root, this);
    // Dirty paragraphs of the cell's list are reported upward through the row.
    FParas->OnDirtyPara = [this](TDvkLogPara* APara) {
        if (FRow) FRow->MakeDirty(APara);
    };
    // Neighbours keep the shared edges in step.
    FProps->SetOnBorderChanged([this](TDvkDocPropBorder* ABorder, bool ALeft, bool ATop, bool, bool) {
        // A left border is copied as the right border of the cell to the left. A top border is
        // copied as the bottom border of the same column in the row above, when that row has that
        // many cells. The right and bottom flags are ignored.
        if (!FRow || !ABorder) return;
        if (ALeft && Index() > 0) FRow->GetCells(Index() - 1)->FProps->AddBorderRight()->Assign(*ABorder);
        if (ATop && FRow->Index() > 0) {
            TDvkTableRow* above = FRow->Table()->GetRows(FRow->Index() - 1);
            if (Index() < above->Count())
                above->GetCells(Index())->FProps->AddBorderBottom()->Assign(*ABorder);
        }
    });
}

TDvkTableCell::~TDvkTableCell() {
    // The border callback captures this cell, so it is detached first. The paragraph list is then
    // released explicitly, before the remaining members.
    if (FProps) FProps->SetOnBorderChanged(nullptr);
    FParas.reset();
}

void TDvkTableCell::SetFlag(TDvkTableCellFlag F, bool Value) {
    // Each flag is one bit at its enumeration ordinal, so ordinal 3 gives mask 8.
    const auto bit = static_cast<TDvkTableCellFlags>(1u << static_cast<int>(F));
    if (Value)
        FFlags |= bit;
    else
        FFlags &= static_cast<TDvkTableCellFlags>(~bit);
}

TDvkTable* TDvkTableCell::Table() const {
    return FRow ? FRow->Table() : nullptr;
}

bool TDvkTableCell::IsRight() const {
    // A cell without a row is never the right cell.
    return FRow && Index() == FRow->Count() - 1;
}

double TDvkTableCell::Left() const {
    // Sums the widths of the cells to the left. At index 2 with earlier widths 100 and 50, the
    // result is 150.
    double left = 0;
    for (int32_t i = 0; i < Index(); ++i)
        left += FRow->GetCells(i)->Width();
    return left;
}

// An explicit width switches the cell to a width in points.
void TDvkTableCell::SetWidth(double Value) {
    FProps->SetWidthType(TDvkTAPWidthType::atwtPoints);
    FProps->SetWidth(Value);
}

double TDvkTableCell::PercentWidth() const {
    return FProps->WidthType() == TDvkTAPWidthType::atwtPercent ? FProps->Width() : 0;
}

void TDvkTableCell::SetPercentWidth(double Value) {
    FProps->SetWidthType(TDvkTAPWidthType::atwtPercent);
    // A percent width is stored as a fraction from 0 to 1. NaN and negative values become 0, and
    // values above 1 become 1, so 1.5 is stored as 1.
    if (std::isnan(Value) || Value < 0) Value = 0;
    if (Value > 1) Value = 1;
    FProps->SetWidth(Value);
}

double TDvkTableCell::CalculatedWidth() const {
    const TDvkTable* table = Table();
    // A percent width scales the table's calculated width, so 0.25 of 400 gives 100. A points
    // width is capped by the table's MaxWidth when that is above 1.
    if (FProps->WidthType() == TDvkTAPWidthType::atwtPercent)
        return table ? table->CalculatedWidth() * FProps->Width() : 0;
    if (table && table->MaxWidth() > 1) return std::min(table->MaxWidth(), FProps->Width());
    return FProps->Width();
}

double TDvkTableCell::Height() const {
    // A merged root adds the height of each following row whose cell in the same column is merged.
    // It stops at a row without cells or at an unmerged cell. GetCells maps a column past a short
    // row to that row's last cell.
    double h = FRow->Height();
    if (!MergedRoot()) return h;
    const TDvkTable* table = Table();
    for (int32_t r = FRow->Index() + 1; r < table->Count(); ++r) {
        const TDvkTableRow* row = table->GetRows(r);
        if (row->Count() == 0 || !row->GetCells(Index())->Merged()) break;
        h += row->Height();
    }
    return h;
}

int32_t TDvkTableCell::CalcRowSpan() const {
    // Counts the root's row plus each consecutive row below whose cell in the same column is
    // merged, stopping at a row too short for the column. A root in row 2 with merged cells in
    // rows 3 and 4 gives 3.
    if (!MergedRoot()) return 1;
    int32_t span = 1;
    const TDvkTable* table = Table();
    for (int32_t r = FRow->Index() + 1; r < table->Count(); ++r) {
        const TDvkTableRow* row = table->GetRows(r);
        if (Index() >= row->Count() || !row->GetCells(Index())->Merged()) break;
        ++span;
    }
    return span;
}

uint32_t TDvkTableCell::FillColor() const {
    return FProps->FillColor();
}
void TDvkTableCell::SetFillColor(uint32_t Value) {
    FProps->SetFillColor(Value);
}

void TDvkTableCell::Assign(const TDvkTableCell& ACell, bool AAssignText) {
    // Assigning a cell to itself does nothing. Otherwise flags, vertical alignment, grid span,
    // properties and read-only state are copied. The paragraphs are cleared, then either copied or
    // reset to empty plain text.
    if (&ACell == this) return;
    FFlags = ACell.FFlags;
    FAlignVert = ACell.FAlignVert;
    FGridSpan = ACell.FGridSpan;
    FProps->Assign(*ACell.FProps);
    FParas->Clear();
    if (AAssignText)
        FParas->Assign(*ACell.FParas, true);
    else
        FParas->SetPlainText(UString());
    FReadOnly = ACell.FReadOnly;
}

std::unique_ptr<TDvkTableCell> TDvkTableCell::Clone(TDvkTableRow* ARow) const {
    // The clone holds one empty paragraph carrying the paragraph properties and last character
    // formatting of the source's last paragraph, without text, plus a copy of the cell properties.
    auto cell = std::make_unique<TDvkTableCell>(ARow);
    TDvkLogPara* last = FParas->Last();
    TDvkLogPara* para = cell->FParas->AddBare();
    if (last) {
        if (last->PAPX()) para->AddPAPX()->Assign(last->PAPX(), nullptr);
        para->AppendTextUncond(last->LastCHPX(), UString());
    } else {
        para->AppendTextUncond(nullptr, UString());
    }
    cell->FProps->Assign(*FProps);
    return cell;
}

// Leaves the cell's list fully empty, without adding a paragraph.
void TDvkTableCell::ClearContent() {
    FParas->Clear();
}

TDvkLogParaItem* TDvkTableCell::RootPara() const {
    // Climbs to the outermost table containing this cell and returns it as an item, or null for a
    // cell with no table.
    TDvkTable* table = Table();
    while (table && EnclosingTable(table->Paras()))
        table = EnclosingTable(table->Paras());
    return table;
}

TDvkTableCell* TDvkTableCell::ParentCell() const {
    TDvkTable* table = Table();
    // Returns the cell whose list holds this cell's table, or null when the table is at top level.
    return table && table->Paras() ? table->Paras()->Cell() : nullptr;
}

TDvkTableCell* TDvkTableCell::ParentCell(int32_t ALevel) const {
    const TDvkTable* table = Table();
    // Climbs level minus ALevel cells. A cell in a level-3 table with ALevel 1 climbs twice. An
    // ALevel equal to the own level returns this cell, and a deeper ALevel returns null.
    const int32_t level = table ? table->Level() : 0;
    if (level < ALevel) return nullptr;
    const TDvkTableCell* cell = this;
    for (int32_t i = 0; i < level - ALevel && cell; ++i)
        cell = cell->ParentCell();
    return const_cast<TDvkTableCell*>(cell);
}

TDvkTableCell* TDvkTableCell::ParentCell(int32_t ALevel, TDvkTable*& ATable) const {
    const TDvkTable* table = Table();
    const int32_t level = table ? table->Level() : 0;
    if (level < ALevel) return nullptr;
    const TDvkTableCell* cell = this;
    for (int32_t i = 0; i < level - ALevel && cell; ++i) {
        // ATable receives the table of the last cell climbed from, which is the table one level
        // below the result. It is left untouched when no step is taken.
        ATable = cell->Table();
        cell = cell->ParentCell();
    }
    return const_cast<TDvkTableCell*>(cell);
}

int32_t TDvkTableCell::CalcGridSpan() const {
    // Measures this cell's right edge, then sums the widths of the neighbouring row (the row
    // above, or row 1 when this is the top row). It returns how many of that row's cells reach
    // exactly that edge within 0.00001, else 1. A 100-wide first cell over a row of 50 and 50
    // gives 2.
    double w = 0;
    for (int32_t i = 0; i <= Index(); ++i)
        w += FRow->GetCells(i)->Width();
    const TDvkTable* table = Table();
    const TDvkTableRow* other = nullptr;
    if (FRow->Index() > 0)
        other = table->GetRows(FRow->Index() - 1);
    else if (table->Count() > 1)
        other = table->GetRows(1);
    if (!other) return 1;
    double sum = 0;
    for (int32_t i = 0; i < other->Count(); ++i) {
        sum += other->GetCells(i)->Width();
        if (sum >= w - 0.00001) return std::fabs(sum - w) <= 0.00001 ? i + 1 : 1;
    }
    return 1;
}

double TDvkTableCell::ClientWidth() const {
    // Without table properties, the whole calculated width is usable. Otherwise the left and right
    // cell margins that the table properties work out for this cell are subtracted.
    const TDvkTAPX* tapx = Table() ? Table()->TAPX() : nullptr;
    if (!tapx) return CalculatedWidth();
    return CalculatedWidth() - tapx->CalcCellMargLeft(FProps.get()) - tapx->CalcCellMargRight(FProps.get());
}

double TDvkTableCell::TextWidth() const {
    const TDvkTAPX* tapx = Table() ? Table()->TAPX() : nullptr;
    // Each side uses the cell's own margin when set, else the table's default cell margin, else 0.
    // The result is based on Width, not CalculatedWidth.
    const double left = FProps->MargLeftSet() ? FProps->MargLeft() : (tapx ? tapx->CellMargLeft() : 0);
    const double right = FProps->MargRightSet() ? FProps->MargRight() : (tapx ? tapx->CellMargRight() : 0);
    return Width() - left - right;
}

namespace {

// Own border, else the row's, else the table's: outer on the table's edge, inside otherwise.
TDvkDocPropBorder* BorderInForce(TDvkDocPropBorder* AOwn, const TDvkTableRowProps* ARow,
                                 const TDvkTAPX* ATable, bool AEdge,
                                 TDvkDocPropBorder* (TDvkDocPropBorders::*ARowSide)() const, bool AVertical,
                                 TDvkDocPropBorder* (TDvkTAPX::*ATableSide)() const) {
    // Precedence is the cell's own border, then the row's, then the table's. At the table edge the
    // given outer side is used; elsewhere the inside vertical or horizontal border is used.
    if (AOwn) return AOwn;
    if (ARow) {
        TDvkDocPropBorder* b = AEdge ? (ARow->Borders().*ARowSide)()
                                     : (AVertical ? ARow->BorderInsideVert() : ARow->BorderInsideHoriz());
        if (b) return b;
    }
    if (!ATable) return nullptr;
    return AEdge ? (ATable->*ATableSide)()
                 : (AVertical ? ATable->BorderInsideVert() : ATable->BorderInsideHoriz());
}

double HalfHeight(const TDvkDocPropBorder* ABorder) {
    // Only border styles with an ordinal above 1 contribute half their width; all others give 0.
    return ABorder && static_cast<int>(ABorder->Style()) > 1 ? ABorder->Width() / 2 : 0;
}

} // namespace

TDvkDocPropBorder* TDvkTableCell::BorderLeft() const {
    // Only the first cell of a row uses outer left borders. Other cells fall back to the inside
    // vertical border.
    return BorderInForce(FProps->Borders().Left(), FRow->Props(), Table()->TAPX(), IsLeft(),
                         &TDvkDocPropBorders::Left, true, &TDvkTAPX::BorderLeft);
}

TDvkDocPropBorder* TDvkTableCell::BorderRight() const {
    return BorderInForce(FProps->Borders().Right(), FRow->Props(), Table()->TAPX(), IsRight(),
                         &TDvkDocPropBorders::Right, true, &TDvkTAPX::BorderRight);
}

TDvkDocPropBorder* TDvkTableCell::BorderTop() const {
    // Top and bottom are judged by the row's position in the table, not the cell's.
    return BorderInForce(FProps->Borders().Top(), FRow->Props(), Table()->TAPX(), FRow->IsTop(),
                         &TDvkDocPropBorders::Top, false, &TDvkTAPX::BorderTop);
}

TDvkDocPropBorder* TDvkTableCell::BorderBottom() const {
    return BorderInForce(FProps->Borders().Bottom(), FRow->Props(), Table()->TAPX(), FRow->IsBottom(),
                         &TDvkDocPropBorders::Bottom, false, &TDvkTAPX::BorderBottom);
}

double TDvkTableCell::TopHalfBorderHeight() const {
    return HalfHeight(BorderTop());
}
double TDvkTableCell::BottomHalfBorderHeight() const {
    return HalfHeight(BorderBottom());
}

int32_t TDvkTableCell::Compare(const TDvkTableCell* ACell) const {
    // The result is positive when ACell follows this cell, within the row by column and otherwise
    // by row. A null cell or a cell of another table throws.
    if (!ACell || ACell->Table() != Table()) throw Exception("Cell is not in the same table");
    if (ACell->FRow == FRow) return ACell->Index() - Index();
    return ACell->FRow->Index() - FRow->Index();
}

bool TDvkTableCell::LastParaIsAutoHidden() const {
    // True when the list ends in a zero-length paragraph directly after a table.
    const int32_t n = FParas->Count();
    if (n < 2) return false;
    TDvkLogParaItem* last = FParas->GetItems(n - 1);
    return last->IsPara() && static_cast<TDvkLogPara*>(last)->IsZeroLength() &&
           FParas->GetItems(n - 2)->IsTable();
}

// Owner slots: navigation in reading order.

TDvkLogPara* TDvkTableCell::ItemForward(TDvkLogParaItem* AItem) const {
    if (!AItem) return nullptr;
    // A table item stands for its first paragraph when moving forward.
    return AItem->IsPara() ? static_cast<TDvkLogPara*>(AItem) : static_cast<TDvkTable*>(AItem)->FirstPara();
}

TDvkLogPara* TDvkTableCell::ItemBackward(TDvkLogParaItem* AItem) const {
    // Moving backward, a table stands for the last paragraph of the first cell of its last row.
    if (!AItem) return nullptr;
    return AItem->IsPara() ? static_cast<TDvkLogPara*>(AItem)
                           : static_cast<TDvkTable*>(AItem)->LastRowCell0LastPara();
}

TDvkLogPara* TDvkTableCell::AfterTable() {
    TDvkTable* table = Table();
    TDvkLogParas* list = table ? table->Paras() : nullptr;
    if (!list) return nullptr;
    // Moves to the item after the table in its list. If the table ends a cell's list, reading
    // continues after that cell; at top level it ends with null.
    const int32_t i = table->Index() + 1;
    if (i < list->Count()) return ItemForward(list->GetItems(i));
    // The table ends a cell's list: reading goes on after that cell.
    TDvkTableCell* around = list->Cell();
    return around ? around->AfterContent() : nullptr;
}

TDvkLogPara* TDvkTableCell::BeforeTable() {
    TDvkTable* table = Table();
    TDvkLogParas* list = table ? table->Paras() : nullptr;
    if (!list) return nullptr;
    const int32_t i = table->Index() - 1;
    // The upper bound check guards against an index beyond the list.
    if (i >= 0 && i < list->Count()) return ItemBackward(list->GetItems(i));
    // The table opens a cell's list: reading goes back before that cell.
    TDvkTableCell* around = list->Cell();
    return around ? around->BeforeContent() : nullptr;
}

TDvkLogPara* TDvkTableCell::AfterContent() {
    // Tries the unmerged cells to the right first, then column 0 of each later row, and only then
    // leaves the table.
    for (TDvkTableCell* cell = NextCellRight(); cell; cell = cell->NextCellRight())
        if (!cell->FParas->Empty()) return ItemForward(cell->FParas->GetItems(0));
    TDvkTable* table = Table();
    for (int32_t r = FRow->Index() + 1; r < table->Count(); ++r) {
        TDvkTableRow* row = table->GetRows(r);
        if (row->Count() > 0 && !row->GetCells(0)->FParas->Empty())
            return ItemForward(row->GetCells(0)->FParas->GetItems(0));
    }
    return AfterTable();
}

TDvkLogPara* TDvkTableCell::BeforeContent() {
    // Mirrors AfterContent: tries the unmerged cells to the left, then the last cell of each
    // earlier row, then before the table.
    for (TDvkTableCell* cell = NextCellLeft(); cell; cell = cell->NextCellLeft())
        if (!cell->FParas->Empty()) return ItemBackward(cell->FParas->GetItems(cell->FParas->Count() - 1));
    TDvkTable* table = Table();
    for (int32_t r = FRow->Index() - 1; r >= 0; --r) {
        TDvkTableRow* row = table->GetRows(r);
        if (row->Count() > 0 && !row->Last()->FParas->Empty())
            return ItemBackward(row->Last()->FParas->GetItems(row->Last()->FParas->Count() - 1));
    }
    return BeforeTable();
}

TDvkLogPara* TDvkTableCell::FirstPara() {
    return FParas->Empty() ? nullptr : ItemForward(FParas->GetItems(0));
}

TDvkLogPara* TDvkTableCell::LastPara() {
    return FParas->Last();
}

TDvkLogPara* TDvkTableCell::NextPara(TDvkLogPara* APara) {
    // Stays within the cell's list while it can; past its end, reading order continues through the
    // following cells.
    const int32_t i = APara->Index() + 1;
    if (i < FParas->Count()) return ItemForward(FParas->GetItems(i));
    return AfterContent();
}

TDvkLogPara* TDvkTableCell::NextParaDown(TDvkLogPara* APara) {
    const int32_t i = APara->Index() + 1;
    if (i < FParas->Count()) return ItemForward(FParas->GetItems(i));
    // Goes down the column, skipping merged cells. When the cell below is missing or empty, it
    // leaves the table instead of moving sideways.
    if (TDvkTableCell* below = NextCellDown(); below && !below->FParas->Empty())
        return ItemForward(below->FParas->GetItems(0));
    return AfterTable();
}

TDvkLogPara* TDvkTableCell::PrevPara(TDvkLogPara* APara) {
    const int32_t i = APara->Index() - 1;
    if (i >= 0 && i < FParas->Count()) return ItemBackward(FParas->GetItems(i));
    return BeforeContent();
}

TDvkLogPara* TDvkTableCell::PrevParaUp(TDvkLogPara* APara) {
    const int32_t i = APara->Index() - 1;
    if (i >= 0 && i < FParas->Count()) return ItemBackward(FParas->GetItems(i));
    if (TDvkTableCell* above = NextCellUp(); above) return above->FParas->Last();
    TDvkTable* table = Table();
    // A table that is not first in its list is preceded by the item before it.
    if (table->Index() > 0) return BeforeTable();
    // The table opens its list: go up a row, into the enclosing tables' rows too.
    if (TDvkTableRow* row = FRow->PrevRow(); row && row->Count() > 0) return row->GetCells(0)->Paras().Last();
    // No row above at any level: the paragraph right before the innermost enclosing table that has one.
    for (TDvkTable* t = table; t; t = EnclosingTable(t->Paras())) {
        const int32_t before = t->Index() - 1;
        if (before >= 0 && t->Paras()->GetItems(before)->IsPara())
            return static_cast<TDvkLogPara*>(t->Paras()->GetItems(before));
    }
    return nullptr;
}

TDvkTableCell* TDvkTableCell::NextCell() {
    // Row-major order: the next cell in the row, else the first cell of the next row if it has
    // any.
    if (Index() + 1 < FRow->Count()) return FRow->GetCells(Index() + 1);
    TDvkTable* table = Table();
    const int32_t r = FRow->Index() + 1;
    if (r < table->Count() && table->GetRows(r)->Count() > 0) return table->GetRows(r)->GetCells(0);
    return nullptr;
}

TDvkTableCell* TDvkTableCell::PrevCell() {
    if (Index() > 0) return FRow->GetCells(Index() - 1);
    TDvkTable* table = Table();
    const int32_t r = FRow->Index() - 1;
    if (r >= 0 && table->GetRows(r)->Count() > 0) return table->GetRows(r)->Last();
    return nullptr;
}

TDvkTableCell* TDvkTableCell::NextCellDown() {
    TDvkTable* table = Table();
    for (int32_t r = FRow->Index() + 1; r < table->Count(); ++r) {
        TDvkTableRow* row = table->GetRows(r);
        if (row->Count() == 0) continue;
        // Rows without cells and merged continuation cells are skipped. GetCells maps a column
        // past a short row to its last cell.
        TDvkTableCell* cell = row->GetCells(Index());
        if (!cell->Merged()) return cell;
    }
    return nullptr;
}

TDvkTableCell* TDvkTableCell::NextCellUp() {
    TDvkTable* table = Table();
    for (int32_t r = FRow->Index() - 1; r >= 0; --r) {
        TDvkTableRow* row = table->GetRows(r);
        if (row->Count() == 0) continue;
        TDvkTableCell* cell = row->GetCells(Index());
        if (!cell->Merged()) return cell;
    }
    return nullptr;
}

TDvkTableCell* TDvkTableCell::NextCellLeft() {
    // Merged cells are skipped in both horizontal directions.
    for (int32_t c = Index() - 1; c >= 0; --c)
        if (!FRow->GetCells(c)->Merged()) return FRow->GetCells(c);
    return nullptr;
}

TDvkTableCell* TDvkTableCell::NextCellRight() {
    for (int32_t c = Index() + 1; c < FRow->Count(); ++c)
        if (!FRow->GetCells(c)->Merged()) return FRow->GetCells(c);
    return nullptr;
}

// ---- row ---------------------------------------------------------------------------------------

TDvkTableRow::TDvkTableRow(TDvkTable* ATable) : FTable(ATable) {}

TDvkTableRow::~TDvkTableRow() {
    // Cells are destroyed from the last to the first.
    while (!FCells.empty())
        FCells.pop_back();
}

void TDvkTableRow::Renumber(int32_t AFrom) {
    // Negative starting points are treated as 0.
    for (int32_t i = std::max(AFrom, 0); i < Count(); ++i)
        FCells[static_cast<size_t>(i)]->SetIndex(i);
}

TDvkTableCell* TDvkTableRow::Add() {
    FCells.push_back(std::make_unique<TDvkTableCell>(this));
    // Only the appended cell needs an index.
    Renumber(Count() - 1);
    return FCells.back().get();
}

TDvkTableCell* TDvkTableRow::Insert(int32_t ACol) {
    // Inserting at Count appends; any index outside 0 to Count raises.
    if (ACol < 0 || ACol > Count()) RaiseListIndexError(ACol);
    FCells.insert(FCells.begin() + ACol, std::make_unique<TDvkTableCell>(this));
    Renumber(ACol);
    return FCells[static_cast<size_t>(ACol)].get();
}

void TDvkTableRow::Delete(int32_t ACol) {
    if (ACol < 0 || ACol >= Count()) RaiseListIndexError(ACol);
    // The removed cell is held until the function returns, so it is destroyed only after the row
    // is renumbered.
    std::unique_ptr<TDvkTableCell> gone = std::move(FCells[static_cast<size_t>(ACol)]);
    FCells.erase(FCells.begin() + ACol);
    Renumber(ACol);
}

void TDvkTableRow::Adopt(int32_t ACol, std::unique_ptr<TDvkTableCell> ACell) {
    // The cell is reparented, and the column is clamped so that 99 in a 3-cell row appends. The
    // whole row is renumbered.
    ACell->SetRow(this);
    FCells.insert(FCells.begin() + std::clamp(ACol, 0, Count()), std::move(ACell));
    Renumber(0);
}

std::vector<TDvkTableCell*> TDvkTableRow::InsertCells(const std::vector<int32_t>& ABefore) {
    // Positions must ascend and each lie within 0 to Count; repeats are allowed. For cells a, b, c
    // and positions {0, 2, 2}, the result is N a b N N c, and the three new cells are returned.
    int32_t previous = 0;
    for (int32_t before : ABefore) {
        if (before < previous || before > Count()) RaiseListIndexError(before);
        previous = before;
    }
    std::vector<std::unique_ptr<TDvkTableCell>> cells;
    cells.reserve(FCells.size() + ABefore.size());
    std::vector<TDvkTableCell*> added;
    added.reserve(ABefore.size());
    auto next = FCells.begin();
    for (int32_t before : ABefore) {
        for (; next != FCells.begin() + before; ++next)
            cells.push_back(std::move(*next));
        added.push_back(cells.emplace_back(std::make_unique<TDvkTableCell>(this)).get());
    }
    for (; next != FCells.end(); ++next)
        cells.push_back(std::move(*next));
    FCells = std::move(cells);
    Renumber(0);
    return added;
}

TDvkTableCell* TDvkTableRow::GetCells(int32_t Index) const {
    // An empty row or a negative index raises. An index past the end returns the last cell instead
    // of raising.
    if (FCells.empty() || Index < 0) RaiseListIndexError(Index);
    if (Index >= Count()) return FCells.back().get();
    return FCells[static_cast<size_t>(Index)].get();
}

TDvkTableRowProps* TDvkTableRow::AddProps() {
    // Row properties are created on first request.
    if (!FProps) FProps = std::make_unique<TDvkTableRowProps>();
    return FProps.get();
}

double TDvkTableRow::Width() const {
    double w = 0;
    for (const auto& cell : FCells)
        w += cell->Width();
    return w;
}

bool TDvkTableRow::Selected() const {
    // A row with no cells counts as selected.
    for (const auto& cell : FCells)
        if (!cell->Selected()) return false;
    return true;
}

void TDvkTableRow::Assign(const TDvkTableRow& ARow, bool AAssignText) {
    if (&ARow == this) return;
    // Cells are rebuilt through Add, so each is owned by and indexed in this row.
    FHeight = ARow.Height();
    FAHeight = ARow.FAHeight;
    FCells.clear();
    for (const auto& src : ARow.FCells)
        Add()->Assign(*src, AAssignText);
}

void TDvkTableRow::AssignWidthHeight(const TDvkTableRow& ARow) {
    FHeight = ARow.FHeight;
    FAHeight = ARow.FAHeight;
}

std::unique_ptr<TDvkTableRow> TDvkTableRow::Clone() const {
    // The cloned cells keep formatting but no text; see TDvkTableCell::Clone.
    auto row = std::make_unique<TDvkTableRow>(FTable);
    row->FHeight = FHeight;
    row->FAHeight = FAHeight;
    for (const auto& cell : FCells)
        row->FCells.push_back(cell->Clone(row.get()));
    row->Renumber(0);
    return row;
}

void TDvkTableRow::ClearContent() {
    for (const auto& cell : FCells)
        cell->ClearContent();
}

void TDvkTableRow::MergeCells(int32_t ACol1, int32_t ACol2) {
    // Columns are clamped, and nothing happens unless ACol2 is past ACol1. For widths 100, 50 and
    // 30 merged from 0 to 2, the first cell gets span 3 and width 180. The width is read before
    // the deletions, which run right to left so the remaining indexes stay valid.
    if (FCells.empty()) return;
    const int32_t last = Count() - 1;
    ACol1 = std::clamp(ACol1, 0, last);
    ACol2 = std::clamp(ACol2, 0, last);
    const int32_t n = ACol2 - ACol1;
    if (n <= 0) return;
    TDvkTableCell* first = FCells[static_cast<size_t>(ACol1)].get();
    first->SetGridSpan(n + 1);
    double sum = 0;
    // Left to right, so the merged content keeps the reading order of the cells.
    for (int32_t c = ACol1 + 1; c <= ACol2; ++c) {
        TDvkTableCell* cell = FCells[static_cast<size_t>(c)].get();
        first->Paras().SnatchParas(cell->Paras());
        sum += cell->Width();
    }
    const double width = first->Width();
    for (int32_t c = ACol2; c > ACol1; --c)
        Delete(c);
    first->SetWidth(width + sum);
}

bool TDvkTableRow::IsMergedChild(int32_t AIndex) const {
    // True only when the cell at AIndex is the very same object as the one in the row above. That
    // row may belong to an enclosing table, so the table is compared too.
    const TDvkTableRow* above = PrevRow();
    if (!above || above->FTable != FTable || AIndex < 0 || AIndex >= Count() || AIndex >= above->Count())
        return false;
    return FCells[static_cast<size_t>(AIndex)].get() == above->FCells[static_cast<size_t>(AIndex)].get();
}

bool TDvkTableRow::IsBottom() const {
    // IsBottom is judged against the row's own table.
    return FIndex == FTable->Count() - 1;
}

TDvkTableRow* TDvkTableRow::PrevRow() const {
    // The first row's predecessor is the row before the row holding the enclosing cell, found
    // recursively. It is null at the outermost top.
    if (FIndex > 0) return FTable->GetRows(FIndex - 1);
    TDvkTableCell* parent = FTable->ParentCell();
    return parent ? parent->Row()->PrevRow() : nullptr;
}

TDvkTableRow* TDvkTableRow::NextRow() const {
    if (FIndex + 1 < FTable->Count()) return FTable->GetRows(FIndex + 1);
    TDvkTableCell* parent = FTable->ParentCell();
    return parent ? parent->Row()->NextRow() : nullptr;
}

TDvkLogPara* TDvkTableRow::FirstPara() const {
    return FCells.empty() ? nullptr : FCells.front()->FirstPara();
}
TDvkLogPara* TDvkTableRow::LastPara() const {
    // The row's last paragraph is the last paragraph of its last cell.
    return FCells.empty() ? nullptr : FCells.back()->Paras().Last();
}

bool TDvkTableRow::HasText() const {
    for (const auto& cell : FCells)
        if (cell->Paras().HasText()) return true;
    return false;
}

void TDvkTableRow::MakeDirty(TDvkLogPara* APara) {
    // Forwarded to the table, which reports to the list holding it.
    FTable->MakeDirty(APara);
}

// ---- table -------------------------------------------------------------------------------------

TDvkTable::TDvkTable(TDvkLogParas* AParent) : TDvkLogParaItem(AParent) {
    // Table properties are based on the document's master table properties, with none when the
    // table has no root data.
    TDvkRootData* root = AParent ? AParent->RootData() : nullptr;
    FTAPX = std::make_unique<TDvkTAPX>(root ? root->MasterTAP() : nullptr);
    // Each enclosing table counts this table as nested.
    ChangeEnclosingNesting(+1);
}

TDvkTable::~TDvkTable() {
    // The flag is set first, so nested tables destroyed along with this one leave its count alone.
    FDestroying = true;
    ChangeEnclosingNesting(-1);
    while (!FRows.empty())
        FRows.pop_back();
}

void TDvkTable::ChangeEnclosingNesting(int32_t ADelta) {
    // An enclosing table that is itself being torn down is left alone.
    for (TDvkTable* t = EnclosingTable(FParas); t; t = EnclosingTable(t->Paras()))
        if (!t->FDestroying) t->AddNested(ADelta);
}

UString TDvkTable::GetPlainText() const {
    return TablePlainText(*this);
}

UString TDvkTable::GetFileText() const {
    // Each row starts with CR LF and each cell with a tab, so one row of "a" and "b" gives CR LF,
    // tab, a, tab, b.
    UString out;
    for (const auto& row : FRows) {
        out += u"\r\n";
        for (int32_t c = 0; c < row->Count(); ++c) {
            out += u'\t';
            out += row->GetCells(c)->Paras().GetFileText();
        }
    }
    return out;
}

void TDvkTable::Clone(TDvkLogParas& AParas) const {
    // Adds a new table to AParas and copies this table into it with text.
    AParas.AddTable()->Assign(*this, true);
}

void TDvkTable::ForEachCellPara(const std::function<void(TDvkLogPara&)>& AProc) const {
    // Visits paragraphs depth-first in reading order, descending into nested tables.
    for (const auto& row : FRows)
        for (int32_t c = 0; c < row->Count(); ++c) {
            TDvkLogParas& list = row->GetCells(c)->Paras();
            for (int32_t i = 0; i < list.Count(); ++i) {
                TDvkLogParaItem* item = list.GetItems(i);
                if (item->IsPara())
                    AProc(*static_cast<TDvkLogPara*>(item));
                else
                    static_cast<TDvkTable*>(item)->ForEachCellPara(AProc); // nested tables too
            }
        }
}

void TDvkTable::FormatAll(const TDvkCHPX* ACHPX) {
    ForEachCellPara([ACHPX](TDvkLogPara& P) { P.FormatAll(ACHPX); });
}

void TDvkTable::FormatRange(const TDvkCHPX*, int32_t, int32_t) {
    // Character ranges do not apply to a table, so this throws.
    throw Exception("Can not do this with a table");
}

void TDvkTable::FormatAllUncond(const TDvkCHPX* ACHPX) {
    ForEachCellPara([ACHPX](TDvkLogPara& P) { P.FormatAllUncond(ACHPX); });
}

int32_t TDvkTable::EndOfParaPos() const {
    throw Exception("Error Message");
}

void TDvkTable::CombineCharRuns() {
    ForEachCellPara([](TDvkLogPara& P) { P.CombineCharRuns(); });
}

void TDvkTable::ApplyRevision(const TDvkRevisionData* ARevision) {
    ForEachCellPara([ARevision](TDvkLogPara& P) { P.ApplyRevision(ARevision); });
}

double TDvkTable::PixHeight() const {
    // The height is the sum of the row heights.
    double h = 0;
    for (const auto& row : FRows)
        h += row->Height();
    return h;
}

double TDvkTable::PixWidth() const {
    // An empty table takes the master section's client width, or 0 without one. Otherwise the
    // widest row wins.
    if (FRows.empty()) {
        const TDvkRootData* root = FParas ? FParas->RootData() : nullptr;
        return root && root->MasterSEP() ? root->MasterSEP()->ClientWidth() : 0;
    }
    double w = 0;
    for (const auto& row : FRows)
        w = std::max(w, row->Width());
    return w;
}

TDvkTableRow* TDvkTable::GetRows(int32_t Index) const {
    // Unlike a row's GetCells, an index past the end raises.
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FRows[static_cast<size_t>(Index)].get();
}

void TDvkTable::RenumberRows(int32_t AFrom) {
    for (int32_t i = std::max(AFrom, 0); i < Count(); ++i)
        FRows[static_cast<size_t>(i)]->SetIndex(i);
}

TDvkTableRow* TDvkTable::Add() {
    FRows.push_back(std::make_unique<TDvkTableRow>(this));
    RenumberRows(Count() - 1);
    return FRows.back().get();
}

TDvkTableRow* TDvkTable::Insert(int32_t AIndex) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex);
    FRows.insert(FRows.begin() + AIndex, std::make_unique<TDvkTableRow>(this));
    RenumberRows(AIndex);
    return FRows[static_cast<size_t>(AIndex)].get();
}

void TDvkTable::DeleteRow(int32_t ARow) {
    if (ARow < 0 || ARow >= Count()) RaiseListIndexError(ARow);
    std::unique_ptr<TDvkTableRow> gone = std::move(FRows[static_cast<size_t>(ARow)]);
    FRows.erase(FRows.begin() + ARow);
    RenumberRows(ARow);
}

TDvkTableRow* TDvkTable::LastRow() const {
    // An empty table raises through GetRows.
    return GetRows(Count() - 1);
}

TDvkTableCell* TDvkTable::FirstCell() const {
    return GetRows(0)->GetCells(0);
}

TDvkTableCell* TDvkTable::LastCell() const {
    return FRows.empty() ? nullptr : FRows.back()->Last();
}

int32_t TDvkTable::MaxCells() const {
    // The result is the cell count of the longest row.
    int32_t n = 0;
    for (const auto& row : FRows)
        n = std::max(n, row->Count());
    return n;
}

bool TDvkTable::Empty() const {
    // A table counts as empty with no rows or with any row that has no cells.
    if (FRows.empty()) return true;
    for (const auto& row : FRows)
        if (row->Count() == 0) return true;
    return false;
}

TDvkLogPara* TDvkTable::FirstPara() const {
    return FRows.empty() ? nullptr : FRows.front()->FirstPara();
}
TDvkLogPara* TDvkTable::LastPara() const {
    return FRows.empty() ? nullptr : FRows.back()->LastPara();
}

TDvkLogPara* TDvkTable::LastRowCell0LastPara() const {
    if (FRows.empty() || FRows.back()->Count() == 0) return nullptr;
    return FRows.back()->GetCells(0)->Paras().Last();
}

TDvkTableRow* TDvkTable::AddRow(int32_t ACols) {
    // Columns are clamped to 1 through 63. Each cell gets an equal share of the width measured
    // before the row was added, so 600 wide with 4 columns gives 150 each.
    ACols = std::clamp(ACols, 1, 63);
    const double width = PixWidth();
    TDvkTableRow* row = Add();
    for (int32_t c = 0; c < ACols; ++c)
        row->Add()->SetWidth(width / ACols);
    return row;
}

void TDvkTable::AddRows(int32_t ACols, int32_t ARows) {
    // Row counts are clamped to 0 through 32767.
    ARows = std::clamp(ARows, 0, 32767);
    for (int32_t r = 0; r < ARows; ++r)
        AddRow(ACols);
}

void TDvkTable::SetDimension(int32_t ACols, int32_t ARows) {
    // Rows are appended without clearing existing ones. Each cell gets one empty paragraph, and no
    // widths are set.
    for (int32_t r = 0; r < ARows; ++r) {
        TDvkTableRow* row = Add();
        for (int32_t c = 0; c < ACols; ++c)
            row->Add()->Paras().AppendPara(UString());
    }
}

void TDvkTable::Assign(const TDvkTable& ATable, bool AAssignText) {
    // Copies every row of ATable.
    Assign(ATable, 0, ATable.Count() - 1, AAssignText);
}

void TDvkTable::Assign(const TDvkTable& ATable, int32_t ARow1, int32_t ARow2, bool AAssignText) {
    if (&ATable == this) return;
    // Both documents' style sheets are passed so the copied table properties resolve in this
    // document.
    TDvkStyleSheetLink* own = FParas && FParas->RootData() ? FParas->RootData()->Styles() : nullptr;
    TDvkStyleSheetLink* src =
        ATable.Paras() && ATable.Paras()->RootData() ? ATable.Paras()->RootData()->Styles() : nullptr;
    FTAPX->Assign(ATable.FTAPX.get(), own, src);
    FRows.clear();
    // Rows outside ARow1 to ARow2, or beyond ATable, are not copied; existing rows are discarded
    // first.
    for (int32_t r = std::max(ARow1, 0); r <= ARow2 && r < ATable.Count(); ++r)
        Add()->Assign(*ATable.GetRows(r), AAssignText);
}

TDvkTableRow* TDvkTable::Append() {
    // The new row is a clone of the last row's structure, without text. An empty table throws.
    if (FRows.empty()) throw Exception("Empty table");
    FRows.push_back(FRows.back()->Clone());
    RenumberRows(Count() - 1);
    return FRows.back().get();
}

void TDvkTable::MergeCells(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2) {
    if (FRows.empty()) return;
    const int32_t lastRow = Count() - 1;
    ARow1 = std::clamp(ARow1, 0, lastRow);
    ARow2 = std::clamp(ARow2, 0, lastRow);
    // Horizontal merging is done row by row, with the columns clamped to each row's length.
    if (ACol1 < ACol2) {
        for (int32_t r = ARow1; r <= ARow2; ++r) {
            TDvkTableRow* row = GetRows(r);
            if (row->Count() == 0) continue;
            const int32_t last = row->Count() - 1;
            const int32_t c1 = ACol1 < 0 ? 0 : std::min(ACol1, last);
            const int32_t c2 = std::clamp(ACol2, 0, last);
            row->MergeCells(c1, c2);
        }
    }
    // Vertically, the top row's cell at ACol1 becomes the merged root. Each cell below gives it
    // its paragraphs and is marked merged, and the cell in the last row is also marked as the
    // merge's end.
    if (ARow1 < ARow2) {
        TDvkTableRow* top = GetRows(ARow1);
        if (top->Count() == 0) return;
        // A negative column means column 0, and a column past a short row means its last cell.
        auto column = [ACol1](const TDvkTableRow* ARow) {
            return ACol1 < 0 ? 0 : std::min(ACol1, ARow->Count() - 1);
        };
        TDvkTableCell* root = top->GetCells(column(top));
        root->SetMergedRoot(true);
        for (int32_t r = ARow1 + 1; r <= ARow2; ++r) {
            TDvkTableRow* row = GetRows(r);
            if (row->Count() == 0) continue;
            TDvkTableCell* cell = row->GetCells(column(row));
            root->Paras().SnatchParas(cell->Paras());
            cell->SetMerged(true);
            if (r == ARow2) cell->SetMergedLast(true);
        }
    }
}

void TDvkTable::Select(bool ASelect) {
    // Deselecting also deselects nested tables, but only when this table counts any. Selecting
    // does not recurse.
    for (const auto& row : FRows)
        for (int32_t c = 0; c < row->Count(); ++c) {
            TDvkTableCell* cell = row->GetCells(c);
            cell->SetSelected(ASelect);
            if (!ASelect && FNestedCount > 0) {
                TDvkLogParas& list = cell->Paras();
                for (int32_t i = 0; i < list.Count(); ++i)
                    if (list.GetItems(i)->IsTable()) static_cast<TDvkTable*>(list.GetItems(i))->Select(false);
            }
        }
    FAnySelected = ASelect;
}

void TDvkTable::Select(int32_t ACol) {
    // Other selections are kept. Rows shorter than ACol select their last cell, since GetCells
    // clamps.
    for (const auto& row : FRows)
        if (row->Count() > 0) row->GetCells(ACol)->SetSelected(true);
    FAnySelected = true;
}

void TDvkTable::Select(int32_t ARow1, int32_t ARow2) {
    if (FRows.empty()) return;
    // Previous selections are cleared, reversed rows are swapped, and the upper row is clamped. A
    // request for 5 to 2 on a 4-row table selects rows 2 to 3.
    Select(false);
    ARow2 = std::min(ARow2, Count() - 1);
    if (ARow1 > ARow2) std::swap(ARow1, ARow2);
    for (int32_t r = std::max(ARow1, 0); r <= ARow2; ++r)
        for (int32_t c = 0; c < GetRows(r)->Count(); ++c)
            GetRows(r)->GetCells(c)->SetSelected(true);
    FAnySelected = true;
}

void TDvkTable::Select(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2) {
    if (FRows.empty()) return;
    Select(false);
    ARow2 = std::min(ARow2, Count() - 1);
    if (ARow1 > ARow2) std::swap(ARow1, ARow2);
    // Both axes are ordered, and columns are clamped per row.
    if (ACol1 > ACol2) std::swap(ACol1, ACol2);
    for (int32_t r = std::max(ARow1, 0); r <= ARow2; ++r) {
        TDvkTableRow* row = GetRows(r);
        for (int32_t c = std::max(ACol1, 0); c <= std::min(ACol2, row->Count() - 1); ++c)
            row->GetCells(c)->SetSelected(true);
    }
    FAnySelected = true;
}

void TDvkTable::InsertCol(TDvkTableCell* ACell, bool ALeft) {
    if (!ACell) return;
    // The new cell copies its model's formatting and width. Scaling returns the row to its old
    // total: a 300-wide row plus a 100-wide cell is 400, and a scale of 0.75 brings it back to
    // 300.
    const int32_t col = ALeft ? ACell->Index() : ACell->Index() + 1;
    for (const auto& row : FRows) {
        if (row->Count() == 0) continue;
        const int32_t at = std::min(col, row->Count() - 1);
        TDvkTableCell* model = row->GetCells(at);
        std::unique_ptr<TDvkTableCell> copy = model->Clone(row.get());
        const double w = model->Width();
        copy->SetWidth(w);
        row->Adopt(at, std::move(copy));
        // Scale every cell so that the row keeps the width it had before the new cell.
        const double rowWidth = row->Width();
        if (rowWidth > 0) {
            const double scale = (rowWidth - w) / rowWidth;
            for (int32_t c = 0; c < row->Count(); ++c)
                row->GetCells(c)->SetWidth(row->GetCells(c)->Width() * scale);
        }
    }
}

void TDvkTable::InsertRow(TDvkTableCell* ACell, bool AAbove) {
    if (!ACell) return;
    TDvkTableRow* source = ACell->Row();
    const int32_t at = AAbove ? source->Index() : source->Index() + 1;
    // The cloned row keeps formatting without text and is placed at or after the source row, with
    // its height copied.
    std::unique_ptr<TDvkTableRow> row = source->Clone();
    row->SetHeight(source->Height());
    FRows.insert(FRows.begin() + at, std::move(row));
    RenumberRows(at);
}

// The second parameter is unused, and the column is clamped per row. With AKeepSize the rest are
// scaled by rowWidth / (rowWidth - w): removing 100 from a 300-wide row scales the rest by 1.5, so
// 200 becomes 300.
void TDvkTable::DeleteCol(int32_t ACol, int32_t, bool AKeepSize) {
    for (const auto& row : FRows) {
        if (row->Count() == 0) continue;
        const double rowWidth = row->Width();
        const int32_t at = std::min(ACol, row->Count() - 1);
        const double w = row->GetCells(at)->Width();
        row->Delete(at);
        if (AKeepSize && rowWidth - w > 0) {
            const double scale = w / (rowWidth - w) + 1;
            for (int32_t c = 0; c < row->Count(); ++c)
                row->GetCells(c)->SetWidth(row->GetCells(c)->Width() * scale);
        }
    }
}

void TDvkTable::SetEmpty(TDvkTableCell* ACell1, TDvkTableCell* ACell2) {
    if (!ACell1 || !ACell2) return;
    // By value: minmax of temporaries would hand back references to them.
    const int32_t ra = ACell1->Row()->Index(), rb = ACell2->Row()->Index();
    const int32_t ca = ACell1->Index(), cb = ACell2->Index();
    const int32_t r1 = std::min(ra, rb), r2 = std::max(ra, rb);
    const int32_t c1 = std::min(ca, cb), c2 = std::max(ca, cb);
    // Empties each cell in the rectangle spanned by the two cells, keeping styles. Short rows
    // contribute only the cells they have.
    for (int32_t r = r1; r <= r2; ++r) {
        TDvkTableRow* row = GetRows(r);
        for (int32_t c = c1; c <= c2 && c < row->Count(); ++c)
            row->GetCells(c)->Paras().SetEmptyKeepStyles();
    }
}

void TDvkTable::SetWidth(double AWidth) {
    // Rescales each row so its cells sum to AWidth while keeping their proportions. Cells 100 and
    // 300 with AWidth 800 become 200 and 600. Zero-width cells and rows without width are left as
    // they are.
    for (const auto& row : FRows) {
        const double rowWidth = row->Width();
        if (rowWidth <= 0) continue;
        for (int32_t c = 0; c < row->Count(); ++c) {
            TDvkTableCell* cell = row->GetCells(c);
            if (cell->Width() > 0) cell->SetWidth(AWidth * cell->Width() / rowWidth);
        }
    }
}

void TDvkTable::SetWidthPercent(double APercent) {
    // APercent is a factor, so 0.5 halves every cell width.
    for (const auto& row : FRows)
        for (int32_t c = 0; c < row->Count(); ++c)
            row->GetCells(c)->SetWidth(row->GetCells(c)->Width() * APercent);
}

void TDvkTable::SetHeightPercent(double APercent) {
    // Sets each row's AHeight from its current height scaled by APercent.
    for (const auto& row : FRows)
        row->SetAHeight(APercent * row->Height());
}

void TDvkTable::SetColDeltaWidth(int32_t Index, double AX, double Value) {
    // Changes only rows whose cell at Index has its right edge at AX, within 0.00001. That cell
    // grows by Value and its right neighbour shrinks by the same amount, so the row width holds; a
    // last cell simply grows.
    for (const auto& row : FRows) {
        if (Index < 0 || Index >= row->Count()) continue;
        TDvkTableCell* cell = row->GetCells(Index);
        if (std::fabs(cell->Left() + cell->Width() - AX) > 0.00001) continue;
        cell->SetWidth(cell->Width() + Value);
        if (Index + 1 < row->Count())
            row->GetCells(Index + 1)->SetWidth(row->GetCells(Index + 1)->Width() - Value);
    }
}

void TDvkTable::AutoSizeColumns() {
    // Each cell is set to an automatic width of 0.
    for (const auto& row : FRows)
        for (int32_t c = 0; c < row->Count(); ++c) {
            TDvkTableCellProps* props = row->GetCells(c)->Props();
            props->SetWidth(0);
            props->SetWidthType(TDvkTAPWidthType::atwtAuto);
        }
}

void TDvkTable::SetWithinTable(int32_t& ACol, int32_t& ARow) const {
    // An empty table leaves both values unchanged. Otherwise the row is clamped first, then the
    // column within that row.
    if (FRows.empty()) return;
    ARow = std::clamp(ARow, 0, Count() - 1);
    ACol = std::clamp(ACol, 0, std::max(GetRows(ARow)->Count() - 1, 0));
}

double TDvkTable::CalculatedWidth() const {
    // Auto and points widths subtract the table's cell margins. A percent width scales the parent
    // cell's calculated width, or the OnParentWidth result at top level: 0.5 in a 300-wide cell
    // gives 150. Without either, the result is 400.
    const double margins = FTAPX->CellMargLeft() + FTAPX->CellMargRight();
    switch (FTAPX->WidthType()) {
    case TDvkTAPWidthType::atwtAuto:
        return PixWidth() - margins;
    case TDvkTAPWidthType::atwtPoints:
        return FTAPX->Width() - margins;
    case TDvkTAPWidthType::atwtPercent:
        if (TDvkTableCell* cell = ParentCell()) return cell->CalculatedWidth() * FTAPX->Width();
        return OnParentWidth ? OnParentWidth() * FTAPX->Width() : 400;
    case TDvkTAPWidthType::atwtNone:
        return 400;
    }
    return 400; // reached only by a value outside the enumeration
}

void TDvkTable::SetColWidth(int32_t ACol, double Value) {
    if (ACol < 0) return;
    for (const auto& row : FRows)
        if (ACol < row->Count()) row->GetCells(ACol)->SetWidth(Value);
}

int32_t TDvkTable::Level() const {
    // A top-level table is level 1, and each enclosing table adds one.
    int32_t level = 1;
    for (const TDvkTable* t = EnclosingTable(FParas); t; t = EnclosingTable(t->Paras()))
        ++level;
    return level;
}

TDvkTable* TDvkTable::IsTableInParas(const TDvkLogParas* AParas) {
    // Returns this table or the enclosing table whose list is AParas, or null if none is.
    for (TDvkTable* t = this; t; t = EnclosingTable(t->Paras()))
        if (t->Paras() == AParas) return t;
    return nullptr;
}

TDvkTableCell* TDvkTable::ParentCell() const {
    // The cell whose list holds this table, or null at top level.
    return FParas ? FParas->Cell() : nullptr;
}

void TDvkTable::MakeDirty(TDvkLogPara* APara) {
    if (FParas) FParas->ReportDirty(APara);
}

// ---- rows handle -------------------------------------------------------------------------------

int32_t TDvkTableRows::Count() const {
    // The rows handle forwards to its table.
    return FTable->Count();
}
TDvkTableRow* TDvkTableRows::GetItems(int32_t Index) const {
    return FTable->GetRows(Index);
}
TDvkTableRow* TDvkTableRows::Last() const {
    // An empty table yields null here rather than raising.
    return FTable->Count() > 0 ? FTable->LastRow() : nullptr;
}
TDvkTableRow* TDvkTableRows::Add() {
    return FTable->Add();
}
TDvkTableRow* TDvkTableRows::Insert(int32_t AIndex) {
    return FTable->Insert(AIndex);
}

void TDvkTableRows::Assign(const TDvkTableRows& ARows, bool AAssignText) {
    Assign(ARows, 0, ARows.Count() - 1, AAssignText);
}

void TDvkTableRows::Assign(const TDvkTableRows& ARows, int32_t ARow1, int32_t ARow2, bool AAssignText) {
    // Assigning from the same table does nothing. Otherwise rows are deleted from the end, then
    // the requested range is copied.
    if (ARows.FTable == FTable) return;
    while (FTable->Count() > 0)
        FTable->DeleteRow(FTable->Count() - 1);
    for (int32_t r = std::max(ARow1, 0); r <= ARow2 && r < ARows.Count(); ++r)
        FTable->Add()->Assign(*ARows.GetItems(r), AAssignText);
}

void TDvkTableRows::ClearContent() {
    // Clears every cell of every row, leaving each cell's list empty.
    for (int32_t r = 0; r < FTable->Count(); ++r)
        FTable->GetRows(r)->ClearContent();
}
