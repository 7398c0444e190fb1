// The moves of a position: by character, word, paragraph, cell, revision and editable stretch. Every
// walk goes through the owner of the paragraph (document root or cell), so it follows reading order.
#include <algorithm>

#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkLogPos.h"
#include "component/model/flow/DvkTable.h"

namespace {

// Moves a logical position, a paragraph plus a 1-based character position, by character, word,
// paragraph, table cell, revision stretch and editable range. Crossing to another paragraph uses
// the paragraph's Next and Prev and lands through Set. Moves that stay inside a paragraph only
// change FCharPos and clear FParaChanged. The word moves assign FPara directly and set
// FParaChanged themselves. Each move returns whether it found a target, and the end-of-paragraph
// position counts as a stop of its own.
bool IsWordType(TDvkCharType AType) {
    return AType == TDvkCharType::actAny;
}

// A run that opens a permission or complex-field range (the first marker of its chain).
bool OpensEditableRange(const TDvkCharRun& ARun) {
    // A run with a LinkedPrev is a later marker of its chain, so only the chain's first marker
    // counts as an opening.
    auto* l = dynamic_cast<const TDvkCharRunLinked*>(&ARun);
    if (!l || l->LinkedPrev()) return false;
    return l->LinkedType() == TDvkCharRunLinkedType::acrltPermission ||
           l->LinkedType() == TDvkCharRunLinkedType::acrltComplexField;
}

bool IsEditableText(const TDvkCharRun& ARun) {
    return ARun.Type_() == TDvkCharRunType::acrtText && ARun.Len() > 0 && !ARun.ReadOnly();
}

int32_t RevisionId(const TDvkCharRun* ARun) {
    return ARun && ARun->Revision() ? ARun->Revision()->Id() : -1;
}

} // namespace

bool TDvkLogPos::MovePosNext() {
    // Unlike MoveCharNext, only a paragraph is needed here, not a fully valid position.
    if (!FPara) return false;
    if (FCharPos < EndOfParaPos()) {
        FParaChanged = false;
        ++FCharPos;
        return true;
    }
    TDvkLogPara* next = FPara->Next();
    if (!next) {
        FParaChanged = false;
        return false;
    }
    // Crossing goes through Set, unlike the in-paragraph step, which only touches FCharPos.
    Set(next, 1);
    return true;
}

bool TDvkLogPos::MovePosPrev() {
    if (!FPara) return false;
    if (FCharPos > 1) {
        FParaChanged = false;
        --FCharPos;
        return true;
    }
    TDvkLogPara* prev = FPara->Prev();
    if (!prev) {
        FParaChanged = false;
        return false;
    }
    // Lands on the previous paragraph's end-of-paragraph stop; max keeps it at least 1, so an end
    // of 0 gives 1.
    Set(prev, std::max(prev->EndOfParaPos(), 1));
    return true;
}

void TDvkLogPos::MoveEndOfDoc() {
    // Last and First are asked of the current paragraph, so the ends are those of its owner; with
    // no paragraph nothing changes.
    TDvkLogPara* last = FPara ? FPara->Last() : nullptr;
    if (last) Set(last, std::max(last->EndOfParaPos(), 1));
}

void TDvkLogPos::MoveBeginningOfDoc() {
    TDvkLogPara* first = FPara ? FPara->First() : nullptr;
    if (first) Set(first, 1);
}

bool TDvkLogPos::MoveParaNext() {
    if (!Valid()) {
        // An invalid position is cleared here, while the character moves leave it as it is.
        Clear();
        return false;
    }
    TDvkLogPara* next = FPara->Next();
    if (!next) return false;
    Set(next, 1);
    return true;
}

bool TDvkLogPos::MoveParaPrev() {
    if (!Valid()) {
        Clear();
        return false;
    }
    TDvkLogPara* prev = FPara->Prev();
    if (!prev) return false;
    Set(prev, std::max(prev->EndOfParaPos(), 1));
    return true;
}

bool TDvkLogPos::MoveCellNext() {
    TDvkTableCell* cell = FPara ? FPara->Cell() : nullptr;
    TDvkTableCell* next = cell ? cell->NextCell() : nullptr;
    // A neighbour cell without paragraphs counts as no neighbour.
    if (!next || !next->FirstPara()) return false;
    Set(next->FirstPara(), 1);
    return true;
}

bool TDvkLogPos::MoveCellPrev() {
    TDvkTableCell* cell = FPara ? FPara->Cell() : nullptr;
    TDvkTableCell* prev = cell ? cell->PrevCell() : nullptr;
    if (!prev || !prev->FirstPara()) return false;
    Set(prev->FirstPara(), 1);
    return true;
}

// Shared by the four directional cell moves. ANeighbour picks the adjacent cell, and ALastPara
// chooses its last paragraph instead of its first. AFallback runs when there is no such cell or it
// has no paragraph. Outside a table the move fails without calling the fallback.
bool TDvkLogPos::StepToCell(TDvkTableCell* (TDvkTableCell::*ANeighbour)(), bool ALastPara,
                            bool (TDvkLogPos::*AFallback)()) {
    TDvkTableCell* cell = FPara ? FPara->Cell() : nullptr;
    if (!cell) return false;
    TDvkTableCell* next = (cell->*ANeighbour)();
    TDvkLogPara* para = next ? (ALastPara ? next->LastPara() : next->FirstPara()) : nullptr;
    if (!para) return (this->*AFallback)();
    Set(para, 1);
    return true;
}

// Only reached as the fallback of StepToCell, after it checked that FPara has a cell, so Cell() is
// not null here.
bool TDvkLogPos::LeaveTableDown() {
    // No cell below: leave the table to the paragraph after it.
    TDvkTable* table = FPara->Cell()->Table();
    // The table's paragraph list gives the paragraph after the table; when there is none,
    // MoveParaNext moves on from the cell's paragraph instead.
    TDvkLogPara* after = table->Paras() ? table->Paras()->Next(table) : nullptr;
    if (!after) return MoveParaNext();
    Set(after, 1);
    return true;
}

bool TDvkLogPos::MoveCellDown() {
    return StepToCell(&TDvkTableCell::NextCellDown, false, &TDvkLogPos::LeaveTableDown);
}

bool TDvkLogPos::MoveCellUp() {
    return StepToCell(&TDvkTableCell::NextCellUp, false, &TDvkLogPos::MoveParaPrev);
}

bool TDvkLogPos::MoveCellLeft() {
    // Left lands on the last paragraph of the left cell, still at its character 1.
    return StepToCell(&TDvkTableCell::NextCellLeft, true, &TDvkLogPos::MoveParaPrev);
}

bool TDvkLogPos::MoveCellRight() {
    return StepToCell(&TDvkTableCell::NextCellRight, false, &TDvkLogPos::MoveParaNext);
}

bool TDvkLogPos::MoveCharNext() {
    if (!Valid()) return false;
    // The end-of-paragraph position is a stop of its own before the next paragraph.
    if (FCharPos < EndOfParaPos()) {
        FParaChanged = false;
        ++FCharPos;
        return true;
    }
    TDvkLogPara* next = FPara->Next();
    if (!next) return false;
    Set(next, 1);
    return true;
}

bool TDvkLogPos::MoveCharPrev() {
    if (!Valid()) return false;
    if (FCharPos > 1) {
        FParaChanged = false;
        // Besides stepping back one, this clamps a position past the paragraph's end: with
        // EndOfParaPos 10, both position 10 and position 15 become 9.
        FCharPos = std::min(FCharPos - 1, std::max(EndOfParaPos() - 1, 1));
        return true;
    }
    TDvkLogPara* prev = FPara->Prev();
    if (!prev) return false;
    Set(prev, std::max(prev->EndOfParaPos(), 1));
    return true;
}

bool TDvkLogPos::MoveWordNext() {
    if (!Valid()) return false;
    const TDvkLogPara* start = FPara;
    const int32_t startPos = FCharPos;
    // The rest of the current word, within its paragraph.
    while (IsWordType(TypeHere()) && FCharPos < EndOfParaPos())
        ++FCharPos;
    // Then everything up to the next word, across paragraphs.
    while (!IsWordType(TypeHere())) {
        if (FCharPos < EndOfParaPos()) {
            ++FCharPos;
            continue;
        }
        TDvkLogPara* next = FPara->Next();
        if (!next) break; // the end of the owner's last paragraph
        FPara = next;
        FCharPos = 1;
    }
    // FPara was assigned directly, so FParaChanged is set here. The result is true if either the
    // paragraph or the character changed, so stopping at the end of the last paragraph still
    // counts as a move.
    FParaChanged = FPara != start;
    return FPara != start || FCharPos != startPos;
}

bool TDvkLogPos::MoveWordPrev() {
    if (!Valid()) return false;
    const TDvkLogPara* start = FPara;
    const int32_t startPos = FCharPos;
    // Back over what separates this position from the previous word, across paragraphs.
    for (;;) {
        if (FCharPos > 1) {
            --FCharPos;
            // Stops on the first word character met going back. After a crossing, the loop starts
            // at the previous paragraph's end stop and decrements it like any other position, so
            // the end stop itself is never tested.
            if (IsWordType(TypeHere())) break;
            continue;
        }
        TDvkLogPara* prev = FPara->Prev();
        if (!prev) break;
        FPara = prev;
        FCharPos = std::max(prev->EndOfParaPos(), 1);
    }
    // Then to that word's first character.
    while (FCharPos > 1 && IsWordType(TypeHere())) {
        --FCharPos;
        // An overshoot by one onto a non-word character is undone, leaving the word's first
        // character; a word starting at 1 stops there through the loop condition.
        if (!IsWordType(TypeHere())) {
            ++FCharPos;
            break;
        }
    }
    FParaChanged = FPara != start;
    return FPara != start || FCharPos != startPos;
}

bool TDvkLogPos::MoveWordEnd() {
    if (!Valid()) return false;
    const int32_t startPos = FCharPos;
    while (IsWordType(TypeHere()) && FCharPos < EndOfParaPos())
        ++FCharPos;
    // This move never leaves the current paragraph.
    FParaChanged = false;
    return FCharPos != startPos;
}

bool TDvkLogPos::MoveStartOfCharType(TDvkCharType AType) {
    if (!Valid()) return false;
    for (TDvkLogPara* p = FPara; p; p = p->Next()) {
        int32_t cp = p == FPara ? FCharPos : 1;
        // cp is passed in and out. The search starts at the current position in this paragraph and
        // at 1 in later ones, and a hit on the end-of-paragraph stop is refused.
        if (p->FindFirstCharOfCharType(AType, cp) && cp < p->EndOfParaPos()) {
            Set(p, cp);
            return true;
        }
    }
    return false;
}

bool TDvkLogPos::MoveEndOfCharType(TDvkCharType AType) {
    if (!Valid()) return false;
    for (TDvkLogPara* p = FPara; p; p = p->Prev()) {
        // In earlier paragraphs the backward search starts at the last character before the end
        // stop; a hit must be a real character with a valid type.
        int32_t cp = p == FPara ? FCharPos : std::max(p->EndOfParaPos() - 1, 1);
        if (p->FindLastCharOfCharType(AType, cp) && cp >= 1 && cp < p->EndOfParaPos() &&
            p->CharTypeAtPos(cp) != TDvkCharType::actInvalid) {
            Set(p, cp);
            return true;
        }
    }
    return false;
}

bool TDvkLogPos::MoveRevisionNext() {
    if (!Valid()) return false;
    TDvkCharRun* at = CharRun();
    // With a revision run at the position, the scan starts at that run so its stretch can be
    // skipped; otherwise it starts at the run after it. No run gives Count, so the current
    // paragraph is skipped.
    int32_t from = at ? at->Index() + (at->HasEnabledRevision() ? 0 : 1) : FPara->Count();
    // Inside a revision run, the next one starts after the stretch of that revision.
    if (at && at->HasEnabledRevision()) {
        const int32_t id = RevisionId(at);
        // For example, when runs 2 and 3 carry revision 7 and the position is in run 2, from steps
        // on to 4, and the scan looks from run 4 on.
        while (from < FPara->Count() && RevisionId(FPara->GetItems(from)) == id &&
               FPara->GetItems(from)->HasEnabledRevision())
            ++from;
    }
    // Later paragraphs are scanned from their run 0.
    for (TDvkLogPara* p = FPara; p; p = p->Next(), from = 0)
        for (int32_t i = from; i < p->Count(); ++i)
            if (TDvkCharRun* r = p->GetItems(i); r->HasEnabledRevision()) {
                Set(p, r->StartPos());
                return true;
            }
    return false;
}

bool TDvkLogPos::MoveRevisionPrev() {
    if (!Valid()) return false;
    // The runs that end before the position, latest first.
    TDvkLogPara* p = FPara;
    int32_t from = p->Count() - 1;
    // from ends on the last run that starts before the position.
    while (from >= 0 && p->GetItems(from)->StartPos() >= FCharPos)
        --from;
    // An EndPos past FCharPos means the position lies inside that run, not at its end.
    if (from >= 0 && p->GetItems(from)->EndPos() > FCharPos && p->GetItems(from)->HasEnabledRevision()) {
        // Inside a revision run: skip its own stretch.
        const int32_t id = RevisionId(p->GetItems(from));
        while (from >= 0 && p->GetItems(from)->HasEnabledRevision() && RevisionId(p->GetItems(from)) == id)
            --from;
    }
    // The comma expression runs left to right, so from is computed from the new p.
    for (; p; p = p->Prev(), from = p ? p->Count() - 1 : -1)
        for (int32_t i = from; i >= 0; --i)
            if (TDvkCharRun* r = p->GetItems(i); r->HasEnabledRevision()) {
                // Backward hits land at the end of the found run, not at its start.
                Set(p, r->EndPos());
                return true;
            }
    return false;
}

bool TDvkLogPos::MoveRevisionBeginning() {
    TDvkCharRun* r = Valid() ? CharRun() : nullptr;
    if (!r || !r->Revision()) return false;
    const int32_t id = RevisionId(r);
    // Follows Prev links over runs whose revision has the same id; the enabled state is not
    // checked here.
    while (r->Prev() && r->Prev()->Revision() && RevisionId(r->Prev()) == id)
        r = r->Prev();
    FParaChanged = false;
    FCharPos = r->StartPos();
    return true;
}

bool TDvkLogPos::MoveRevisionEnd() {
    TDvkCharRun* r = Valid() ? CharRun() : nullptr;
    if (!r || !r->Revision()) return false;
    const int32_t id = RevisionId(r);
    while (r->Next() && r->Next()->Revision() && RevisionId(r->Next()) == id)
        r = r->Next();
    FParaChanged = false;
    // Ends on the EndPos of the last run of the stretch, the mirror of MoveRevisionBeginning.
    FCharPos = r->EndPos();
    return true;
}

bool TDvkLogPos::MoveEditNext() {
    if (!Valid()) return false;
    TDvkCharRun* at = CharRun();
    // Scanning starts after the run at the position, so the current run is never a target.
    int32_t from = at ? at->Index() + 1 : FPara->Count();
    for (TDvkLogPara* p = FPara; p; p = p->Next(), from = 0)
        for (int32_t i = from; i < p->Count(); ++i)
            if (TDvkCharRun* r = p->GetItems(i); OpensEditableRange(*r) || IsEditableText(*r)) {
                Set(p, r->StartPos());
                return true;
            }
    return false;
}

bool TDvkLogPos::MoveEditPrev() {
    if (!Valid()) return false;
    TDvkLogPara* p = FPara;
    int32_t from = p->Count() - 1;
    while (from >= 0 && p->GetItems(from)->StartPos() >= FCharPos)
        --from;
    for (; p; p = p->Prev(), from = p ? p->Count() - 1 : -1)
        for (int32_t i = from; i >= 0; --i)
            if (TDvkCharRun* r = p->GetItems(i); OpensEditableRange(*r)) {
                Set(p, r->StartPos());
                return true;
            }
    return false;
}
