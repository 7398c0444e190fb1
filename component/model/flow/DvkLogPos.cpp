/*
 * Implements the logical position, which pairs a non-owning paragraph pointer with a 1-based
 * character position. Its setters record whether the paragraph changed, and its queries read the
 * run, formatting and character class at the position. Order is found from each paragraph's path
 * of item, row and cell indexes through nested tables, compared element by element; the comparison
 * predicates all reduce to Compare and refuse invalid positions. SetWithinLimits repairs a
 * position after edits by searching the flow for its paragraph by identity.
 */
#include "component/model/flow/DvkLogPos.h"

#include <algorithm>
#include <vector>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkTable.h"

namespace {

// The place of a paragraph in document order: item indexes from the top-level flow down, with row and
// cell indexes for every table on the way.
std::vector<int32_t> PathOf(const TDvkLogPara* APara) {
    // The path is built innermost first and then reversed. E.g. paragraph 2 of cell 1 in row 0 of
    // a table that is item 3 of the top flow pushes 2, 1, 0, 3 and returns [3, 0, 1, 2].
    std::vector<int32_t> path;
    const TDvkLogParaItem* item = APara;
    while (item) {
        path.push_back(item->Index());
        const TDvkTableCell* cell = item->Paras() ? item->Paras()->Cell() : nullptr;
        if (!cell) break;
        path.push_back(cell->Index());
        path.push_back(cell->Row()->Index());
        // The table's own index in its owning flow is taken next; a flow without a cell ends the
        // climb.
        item = cell->Table();
    }
    return std::vector<int32_t>(path.rbegin(), path.rend());
}

// The tables around a paragraph, outermost first.
std::vector<const TDvkTable*> TablesOf(const TDvkLogPara* APara) {
    std::vector<const TDvkTable*> tables;
    for (const TDvkTableCell* cell = APara ? APara->Cell() : nullptr; cell;
         cell = cell->Table()->ParentCell())
        tables.push_back(cell->Table());
    return std::vector<const TDvkTable*>(tables.rbegin(), tables.rend());
}

} // namespace

void TDvkLogPos::SetCharPos(int32_t Value) {
    // Zero and negatives throw; the upper bound is not checked here.
    if (Value <= 0) throw Exception("Invalid char pos");
    FCharPos = Value;
}

void TDvkLogPos::Set(TDvkLogPara* APara, int32_t ACharPos) {
    // Compared before FPara is replaced, so ParaChanged reports whether this call moved to another
    // paragraph.
    FParaChanged = FPara != APara;
    FPara = APara;
    FCharPos = ACharPos;
}

// FParaChanged is left as it was.
void TDvkLogPos::Clear() {
    FPara = nullptr;
    FCharPos = 1;
}

bool TDvkLogPos::Valid() const {
    // The upper bound is at least 1, so a paragraph whose end position is 0 still accepts position
    // 1.
    return FPara && FCharPos >= 1 && FCharPos <= std::max(FPara->EndOfParaPos(), 1);
}

void TDvkLogPos::Assign(const TDvkLogPos& APos) {
    Set(APos.FPara, APos.FCharPos);
}

void TDvkLogPos::Assign(TDvkLogPara* APara) {
    Set(APara, 1);
}

void TDvkLogPos::Assign(TDvkLogPara* APara, TDvkCharRun* ARun) {
    Set(APara, ARun ? ARun->StartPos() : 1);
}

void TDvkLogPos::Assign(TDvkLogParaItem* AItem, int32_t ACharPos) {
    // For a table ACharPos is ignored and the position lands at 1 of the table's first paragraph.
    if (AItem && AItem->IsTable()) {
        Assign(static_cast<TDvkTable*>(AItem)->FirstPara());
        return;
    }
    Assign(static_cast<TDvkLogPara*>(AItem));
    // The paragraph is already assigned when SetCharPos throws for a position below 1.
    SetCharPos(ACharPos);
}

void TDvkLogPos::Assign(TDvkLogPara* APara, int32_t ACharPos) {
    // Checked before anything is assigned, so a throw leaves the position unchanged.
    if (APara && APara->Type_() != TDvkLogParaType::alptPara) throw Exception("Invalid para type");
    Assign(APara);
    SetCharPos(ACharPos);
}

void TDvkLogPos::Assign(TDvkTableCell* ACell) {
    Assign(ACell ? ACell->FirstPara() : nullptr);
}

void TDvkLogPos::Assign(TDvkBookmark* ABookmark) {
    // Only a selection of the TDvkFieldSelectionImpl kind gives a start; any other bookmark clears
    // the position.
    auto* sel = ABookmark ? dynamic_cast<TDvkFieldSelectionImpl*>(ABookmark->Selection()) : nullptr;
    if (!sel || !sel->FFirstPara) {
        Clear();
        return;
    }
    Assign(sel->FFirstPara, sel->FFirstRun);
}

void TDvkLogPos::AssignEnd(TDvkLogPara* APara, TDvkCharRun* ARun) {
    Set(APara, ARun ? ARun->EndPos() : 1);
}

void TDvkLogPos::AssignEnd(TDvkLogPara* APara) {
    Set(APara, APara ? std::max(APara->EndOfParaPos(), 1) : 1);
}

int32_t TDvkLogPos::EndOfParaPos() const {
    return FPara ? FPara->EndOfParaPos() : 0;
}

void TDvkLogPos::MoveEndOfPara() {
    FCharPos = std::max(EndOfParaPos(), 1);
}

TDvkCharRun* TDvkLogPos::CharRun() const {
    return FPara ? FPara->Runs().FindAbsolute(FCharPos, true) : nullptr;
}

TDvkCHPX* TDvkLogPos::CHPX() const {
    TDvkCharRun* r = CharRun();
    // No run at the position gives null even when master defaults exist.
    if (!r) return nullptr;
    if (r->CHPX()) return r->CHPX();
    const TDvkRootData* root = FPara->RootData();
    return root && root->MasterCHP() ? root->MasterCHP()->CHPX() : nullptr;
}

const TDvkCHPX* TDvkLogPos::EffectiveCHPX() const {
    TDvkCharRun* r = CharRun();
    return r ? r->EffectiveCHPX() : nullptr;
}

TDvkPAPX* TDvkLogPos::PAPX() const {
    return FPara ? FPara->PAPX() : nullptr;
}

TDvkHyperlink* TDvkLogPos::Hyperlink() const {
    auto* r = dynamic_cast<TDvkCharRunHyperlink*>(CharRun());
    return r ? r->Hyperlink() : nullptr;
}

int32_t TDvkLogPos::Compare(const TDvkLogPos& APos) const {
    // Within one paragraph the result is the distance in characters, e.g. 7 for this at 3 and APos
    // at 10.
    if (FPara == APos.FPara) return APos.FCharPos - FCharPos;
    const std::vector<int32_t> mine = PathOf(FPara);
    const std::vector<int32_t> theirs = PathOf(APos.FPara);
    // The first differing index decides. This at path [1] against APos at [3, 0, 1, 2] gives 2, so
    // APos is later; across paragraphs the value is not a distance.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] != theirs[i]) return theirs[i] - mine[i];
    return static_cast<int32_t>(theirs.size()) - static_cast<int32_t>(mine.size());
}

int32_t TDvkLogPos::Compare(const TDvkLogPos& APos, TDvkPosCompareResult& AData) const {
    const std::vector<const TDvkTable*> mine = TablesOf(FPara);
    const std::vector<const TDvkTable*> theirs = TablesOf(APos.FPara);
    // The first matching test wins, and a missing paragraph on either side counts as the same
    // flow; the return value is the plain Compare either way.
    if (!FPara || !APos.FPara || FPara->Paras() == APos.FPara->Paras())
        AData = TDvkPosCompareResult::apcrParaInSameParas;
    else if (mine.empty())
        AData = TDvkPosCompareResult::apcrRootParasAndTable;
    else if (theirs.empty())
        AData = TDvkPosCompareResult::apcrTableAndRootPara;
    else if (mine.front() != theirs.front())
        AData = TDvkPosCompareResult::apcrDifferentTables;
    else if (FPara->Cell() == APos.FPara->Cell())
        AData = mine.size() > theirs.size() ? TDvkPosCompareResult::apcrCellAndParaInSameCell
                                            : TDvkPosCompareResult::apcrParaAndCellInSameCell;
    else
        AData = TDvkPosCompareResult::apcrDifferentCells;
    return Compare(APos);
}

bool TDvkLogPos::Equal(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && Compare(APos) == 0;
}
// Compare is positive when APos is later, so this position is greater when the result is negative;
// the neighbouring predicates follow the same sign rule.
bool TDvkLogPos::Greater(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && Compare(APos) < 0;
}
bool TDvkLogPos::GreaterEqual(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && Compare(APos) <= 0;
}
bool TDvkLogPos::Less(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && Compare(APos) > 0;
}
bool TDvkLogPos::LessEqual(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && Compare(APos) >= 0;
}

bool TDvkLogPos::IsAtBeginningOfParas() const {
    return FPara && FPara->Paras() && FCharPos == 1 && FPara->Paras()->First() == FPara;
}

bool TDvkLogPos::IsAtEndOfParas() const {
    return FPara && FPara->Paras() && FPara->Paras()->Last() == FPara && FCharPos >= EndOfParaPos();
}

bool TDvkLogPos::IsAtBeginningOfDoc() const {
    // Excluding cells keeps the start of a cell's flow from counting as the document start.
    return IsAtBeginningOfParas() && !FPara->Cell();
}

bool TDvkLogPos::IsAtEndOfDoc() const {
    return IsAtEndOfParas() && !FPara->Cell();
}

bool TDvkLogPos::SameCell(const TDvkLogPos& APos) const {
    return FPara && APos.FPara && FPara->Cell() && FPara->Cell() == APos.FPara->Cell();
}

bool TDvkLogPos::SameTable(const TDvkLogPos& APos) const {
    // Only the innermost cells are compared, so a paragraph in a nested table and one directly in
    // the outer table's cell are not in the same table.
    const TDvkTableCell* a = FPara ? FPara->Cell() : nullptr;
    const TDvkTableCell* b = APos.FPara ? APos.FPara->Cell() : nullptr;
    return a && b && a->Table() == b->Table();
}

TDvkCharType TDvkLogPos::CharType() const {
    if (!Valid()) return TDvkCharType::actInvalid;
    return TypeHere();
}

TDvkCharType TDvkLogPos::TypeHere() const {
    // Any position at or beyond the end position counts as the end of paragraph, with no run
    // lookup.
    if (!FPara || FCharPos >= FPara->EndOfParaPos()) return TDvkCharType::actEndOfPara;
    TDvkCharRun* r = CharRun();
    if (!r) return TDvkCharType::actInvalid;
    // Graphic and picture runs are classed as a whole, without reading their character.
    if (r->Type_() == TDvkCharRunType::acrtGraphic || r->Type_() == TDvkCharRunType::acrtPicture)
        return TDvkCharType::actGraphic;
    return CharTypeOf(FPara->GetChar(FCharPos));
}

TDvkCharRun* TDvkLogPos::IsInRevision() const {
    TDvkCharRun* r = CharRun();
    if (!r) return nullptr;
    // Revision data on either the run or its character set counts.
    if (r->Revision() || (r->CHPX() && r->CHPX()->Revision())) return r;
    return nullptr;
}

namespace {

// Whether APara is a paragraph of AFlow or of a cell nested in it; APara itself is never read, so a
// freed paragraph is simply not found.
bool FlowHolds(const TDvkLogParas& AFlow, const TDvkLogPara* APara) {
    // Descends into every cell of every table, so the cost grows with the whole flow.
    for (int32_t i = 0; i < AFlow.Count(); ++i) {
        const TDvkLogParaItem* item = AFlow.GetItems(i);
        if (item == APara) return true;
        if (!item->IsTable()) continue;
        const auto* table = static_cast<const TDvkTable*>(item);
        for (int32_t r = 0; r < table->Count(); ++r)
            for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c)
                if (FlowHolds(table->GetRows(r)->GetCells(c)->Paras(), APara)) return true;
    }
    return false;
}

} // namespace

void TDvkLogPos::SetWithinLimits(const TDvkLogParas& AFlow) {
    // A null paragraph takes this branch too, and Set updates ParaChanged.
    if (!FPara || !FlowHolds(AFlow, FPara)) {
        Set(AFlow.First(), 1);
        return;
    }
    if (FCharPos < 1) FCharPos = 1;
    // E.g. end position 5 and CharPos 9 gives 5; an end position of 0 gives 1.
    const int32_t end = std::max(EndOfParaPos(), 1);
    if (FCharPos > end) FCharPos = end;
}

void TDvkLogPos::InsertText(const UString& AText) {
    if (!Valid()) return;
    FPara->InsertText(AText, FCharPos, false);
}

TDvkGraphicObj* TDvkLogPos::InsertGraphic(std::unique_ptr<TDvkGraphicObj> AGraphic) {
    // Needs only a paragraph; the character position is passed on unchecked.
    if (!FPara) return nullptr;
    return FPara->InsertGraphic(std::move(AGraphic), FCharPos, false);
}
