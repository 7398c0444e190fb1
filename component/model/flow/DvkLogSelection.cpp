// Selections and selection lists: the text of a range and the commands that act on it.
#include <algorithm>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkRangeEdit.h"
#include "component/model/flow/DvkTable.h"

namespace {

// Implements a selection as two logical positions, FFirst and FLast. FLast lies at or after FFirst
// and is exclusive, as the text and run queries step back one from it. Queries walk the paragraphs
// by Next from FFirst's paragraph. Text deletion and replacement go through the paragraphs' common
// list with a TDvkRangeEdit, which keeps the positions of the other selections in step. The
// selection list owns its selections and hands itself to each one as parent, so a selection can
// ask it for its siblings' positions; deleting them all runs from the last to the first.
bool ProtectionEnforced(const TDvkLogPara* APara) {
    const TDvkRootData* root = APara ? APara->RootData() : nullptr;
    const TDvkDOP* dop = root ? root->DOP() : nullptr;
    // Only enforced protection counts; a missing root, DOP or protection record gives false.
    return dop && dop->Protection() && dop->Protection()->FEnforcement;
}

} // namespace

// ---- basics ------------------------------------------------------------------------------------------

bool TDvkLogSelection::Valid() const {
    // Compare toward an equal or later position is not negative, so an ordered pair is required;
    // FLast before FFirst makes the selection invalid.
    return FFirst.Valid() && FLast.Valid() && FFirst.Compare(FLast) >= 0;
}

void TDvkLogSelection::Clear() {
    FFirst.Clear();
    FLast.Clear();
}

bool TDvkLogSelection::IsEmpty() const {
    return !Assigned() || (FFirst.Para() == FLast.Para() && FFirst.CharPos() == FLast.CharPos());
}

std::vector<TDvkLogPara*> TDvkLogSelection::Paras() const {
    std::vector<TDvkLogPara*> out;
    if (!Valid()) return out;
    // The walk follows Next from FFirst's paragraph, so it stays among that paragraph's siblings.
    for (TDvkLogPara* p = FFirst.Para(); p; p = p->Next()) {
        out.push_back(p);
        if (p == FLast.Para()) return out;
    }
    return {FFirst.Para()}; // the last position lies outside the first's walk
}

int32_t TDvkLogSelection::Len() const {
    if (!Valid()) return 0;
    if (SamePara()) return FLast.CharPos() - FFirst.CharPos();
    int32_t n = 0;
    for (TDvkLogPara* p : Paras()) {
        const int32_t from = p == FFirst.Para() ? FFirst.CharPos() : 1;
        // Every paragraph but the last counts its end-of-paragraph stop as one character. From 3
        // in a paragraph with EndOfParaPos 10 gives 11 - 3 = 8. A middle paragraph with
        // EndOfParaPos 5 gives 5, and up to 4 in the last gives 3, so the total is 16.
        const int32_t to = p == FLast.Para() ? FLast.CharPos() : std::max(p->EndOfParaPos(), 1) + 1;
        n += std::max(to - from, 0);
    }
    return n;
}

UString TDvkLogSelection::GetPlainText() const {
    if (!Valid()) return UString();
    TDvkLogPara* first = FFirst.Para();
    TDvkLogPara* last = FLast.Para();
    // FLast is exclusive, hence the -1: positions 2 to 5 give characters 2 to 4.
    if (first == last) return first->AsPlainText(FFirst.CharPos(), FLast.CharPos() - 1);
    UString out = first->AsPlainText(FFirst.CharPos(), first->EndOfParaPos());
    // Paragraphs are joined with CR LF, the first one's text running to its end stop.
    out += u"\r\n";
    for (TDvkLogPara* p = first->Next(); p && p != last; p = p->Next()) {
        out += p->GetPlainText();
        out += u"\r\n";
    }
    // The last paragraph's text before the last position, also when that is its end.
    out += last->AsPlainText(1, FLast.CharPos() - 1);
    return out;
}

void TDvkLogSelection::SetPlainText(const UString& AText) {
    if (!Valid()) return;
    TDvkLogPara* para = FFirst.Para();
    TDvkLogParas* list = para->Paras();
    // Text is replaced only when both ends share one paragraph list; otherwise nothing changes.
    if (!list || FLast.Para()->Paras() != list) return;
    // The new run gets the master character properties merged with those at FFirst, so it takes
    // the formatting of the place it goes.
    TDvkCHPX bag(para->RootData() ? para->RootData()->MasterCHP() : nullptr);
    if (const TDvkCHPX* own = FFirst.CHPX()) bag.Merge(own);
    // The edit is set up before the deletion so that it can map the sibling selections' positions
    // afterwards.
    TDvkRangeEdit edit(FFirst, FLast, *list, OtherPositions());
    list->DeleteText(FFirst, FLast, nullptr);
    const TDvkLogPos at = edit.FirstAfterDeletion();
    if (!at.Para()) {
        Clear();
        // With nowhere left to insert, the selection is cleared, yet the other positions are still
        // moved.
        edit.MoveAfterReplacement(at, 0);
        return;
    }
    para = at.Para();
    TDvkCharRun* point = para->MakeInsertionPoint(at.CharPos(), false);
    TDvkCharRun* run =
        para->Runs().Insert(point ? point->Index() : para->Count(), bag.Count() ? &bag : nullptr);
    run->SetText(AText);
    para->CombineCharRuns();
    para->ReportDirty();
    const int32_t added = static_cast<int32_t>(AText.size());
    FFirst.Assign(at);
    // The selection then covers the new text: three characters inserted at 5 give 5 to 8.
    FLast.Assign(para, at.CharPos() + added);
    // The other positions shift by the added length.
    edit.MoveAfterReplacement(at, added);
}

std::vector<TDvkLogPos*> TDvkLogSelection::OtherPositions() const {
    // Without a parent list there are no other positions to keep in step.
    return FParent ? FParent->Positions(this) : std::vector<TDvkLogPos*>();
}

void TDvkLogSelection::Assign(const TDvkLogSelection& ASelection) {
    FFirst.Assign(ASelection.FFirst);
    FLast.Assign(ASelection.FLast);
}

void TDvkLogSelection::Assign(TDvkBookmark* ABookmark) {
    auto* sel = ABookmark ? dynamic_cast<TDvkFieldSelectionImpl*>(ABookmark->Selection()) : nullptr;
    if (!sel || !sel->FFirstPara) {
        Clear();
        return;
    }
    FFirst.Assign(sel->FFirstPara, sel->FFirstRun);
    // A point bookmark, or a range with no last paragraph, collapses FLast onto FFirst.
    if (ABookmark->IsRange() && sel->FLastPara)
        FLast.Assign(sel->FLastPara, sel->FLastRun);
    else
        FLast.Assign(FFirst);
}

void TDvkLogSelection::Assign(TDvkLogPara* APara) {
    FFirst.Assign(APara);
    // Covers the whole paragraph, up to its end stop.
    FLast.AssignEnd(APara);
}

void TDvkLogSelection::Assign(TDvkLogParas& AParas) {
    FFirst.Assign(AParas.First());
    FLast.AssignEnd(AParas.Last());
}

// ---- queries -------------------------------------------------------------------------------------------

bool TDvkLogSelection::HasPara(const TDvkLogPara* APara) const {
    const std::vector<TDvkLogPara*> paras = Paras();
    // Paras is rebuilt on each call, so this check is linear in the number of selected paragraphs.
    return std::find(paras.begin(), paras.end(), APara) != paras.end();
}

bool TDvkLogSelection::IsEntirePara() const {
    // FLast at or past the end stop counts as the whole paragraph.
    return Valid() && SamePara() && FFirst.CharPos() == 1 && FLast.CharPos() >= FLast.EndOfParaPos();
}

bool TDvkLogSelection::IsEntireParas() const {
    // Like IsEntirePara, except that the ends may lie in different paragraphs.
    return Valid() && FFirst.CharPos() == 1 && FLast.CharPos() >= FLast.EndOfParaPos();
}

bool TDvkLogSelection::IsText() const {
    // Text that trims down to nothing does not count.
    return !Trim(GetPlainText()).empty();
}

TDvkTableCell* TDvkLogSelection::FirstCell() const {
    return FFirst.Para() ? FFirst.Para()->Cell() : nullptr;
}

TDvkTableCell* TDvkLogSelection::LastCell() const {
    return FLast.Para() ? FLast.Para()->Cell() : nullptr;
}

bool TDvkLogSelection::IsCells() const {
    TDvkTableCell* a = FirstCell();
    TDvkTableCell* b = LastCell();
    // Both ends must lie in different cells of the same table.
    return Valid() && a && b && a != b && a->Table() == b->Table();
}

bool TDvkLogSelection::IsEntireCell() const {
    TDvkTableCell* cell = FirstCell();
    return Valid() && cell && cell == LastCell() && FFirst.Para() == cell->FirstPara() &&
           FFirst.CharPos() == 1 && FLast.Para() == cell->LastPara() &&
           FLast.CharPos() >= FLast.EndOfParaPos();
}

TDvkSelectionMode TDvkLogSelection::SelectionMode() const {
    if (!IsCells()) return TDvkSelectionMode::dvxsmText;
    TDvkTableCell* a = FirstCell();
    TDvkTableCell* b = LastCell();
    // Whole rows when the lower cell index is 0 and the higher one reaches the last cell of the
    // last cell's row. In a row of 4 cells, indexes 0 and 3 give rows, while 1 and 3 give cells.
    const bool wholeRows =
        std::min(a->Index(), b->Index()) == 0 && std::max(a->Index(), b->Index()) >= b->Row()->Count() - 1;
    return wholeRows ? TDvkSelectionMode::dvxsmRows : TDvkSelectionMode::dvxsmCells;
}

bool TDvkLogSelection::IsRectCells() const {
    return IsCells();
}

void TDvkLogSelection::CharRuns(TDvkCharRun*& ARun1, TDvkCharRun*& ARun2) const {
    ARun1 = FFirst.CharRun();
    // FLast is exclusive, so the second run is the one holding the character before it.
    ARun2 = FLast.Para() ? FLast.Para()->Runs().FindAbsolute(FLast.CharPosDec(), true) : nullptr;
}

TDvkRevisionData* TDvkLogSelection::IsRevision() const {
    if (!Valid() || !SamePara()) return nullptr;
    TDvkCharRun* r1 = nullptr;
    TDvkCharRun* r2 = nullptr;
    CharRuns(r1, r2);
    if (!r1 || r1 != r2 || !r1->Revision()) return nullptr;
    // The revision is returned only when the selection matches a single revision run exactly, from
    // its StartPos to its EndPos.
    return FFirst.CharPos() == r1->StartPos() && FLast.CharPos() == r1->EndPos() ? r1->Revision() : nullptr;
}

bool TDvkLogSelection::LastPosIsPilcrow() const {
    return FLast.Para() && FLast.CPIsAtEOP();
}

bool TDvkLogSelection::Hit(const TDvkLogPos& APos) const {
    return Valid() && APos.Valid() && FFirst.Compare(APos) >= 0 && APos.Compare(FLast) >= 0;
}

bool TDvkLogSelection::Hit(const TDvkLogPara* APara, int32_t ACharPos, bool ACmpEqual) const {
    TDvkLogPos pos;
    pos.Assign(const_cast<TDvkLogPara*>(APara));
    // A character position below 1 keeps whatever Assign(APara) set.
    if (ACharPos >= 1) pos.SetCharPos(ACharPos);
    if (!Hit(pos)) return false;
    // With ACmpEqual false, a position equal to either end is no hit, so only inner positions
    // count.
    return ACmpEqual || (FFirst.Compare(pos) != 0 && pos.Compare(FLast) != 0);
}

bool TDvkLogSelection::Hit(const TDvkLogSelection& ASelection) const {
    if (!Valid() || !ASelection.Valid()) return false;
    // Ends that touch count as overlap.
    return FFirst.Compare(ASelection.FLast) >= 0 && ASelection.FFirst.Compare(FLast) >= 0;
}

// ---- range commands --------------------------------------------------------------------------------------

void TDvkLogSelection::Delete(const TDvkRevisionData* ARevision) {
    if (!Valid()) return;
    TDvkLogParas* list = FFirst.Para()->Paras();
    if (list && list == FLast.Para()->Paras()) {
        TDvkRangeEdit edit(FFirst, FLast, *list, OtherPositions());
        list->DeleteText(FFirst, FLast, ARevision);
        if (ARevision)
            edit.KeepWithinLimits(); // the text stays, but runs of own insertions go
        else
            edit.MoveAfterReplacement(edit.FirstAfterDeletion(), 0);
    } else if (IsCells() && !ProtectionEnforced(FFirst.Para())) {
        TDvkTable* table = FirstCell()->Table();
        TDvkRangeEdit edit(FFirst, FLast, *table->Paras(), OtherPositions(), true);
        table->SetEmpty(FirstCell(), LastCell());
        edit.KeepWithinLimits();
    }
    // The selection is cleared whichever path was taken.
    Clear();
}

void TDvkLogSelection::Format(const TDvkCHPX* ACHPX) {
    if (!Valid() || IsEmpty()) return;
    for (TDvkLogPara* p : Paras()) {
        const int32_t from = p == FFirst.Para() ? FFirst.CharPos() : 1;
        // Unlike Len, a paragraph other than the last is formatted only up to its end stop.
        const int32_t to = p == FLast.Para() ? FLast.CharPos() : std::max(p->EndOfParaPos(), 1);
        p->FormatChars(ACHPX, from, to);
    }
}

bool TDvkLogSelection::CopyContent(TDvkLogParas& AParas) const {
    if (!Valid()) return false;
    TDvkLogParas* list = TDvkLogParas::CommonList(FFirst.Para(), FLast.Para());
    // Copying into the list the text comes from is refused.
    if (!list || list == &AParas) return false;
    list->Clone(AParas, FFirst, FLast);
    return true;
}

void TDvkLogSelection::TagPilcrow() {
    // Every paragraph but the last gets the pilcrow flag.
    for (TDvkLogPara* p : Paras())
        if (p != FLast.Para()) p->SetPilcrow(true);
}

void TDvkLogSelection::SplitParas() {
    if (!Valid()) return;
    TDvkLogPara* last = FLast.Para();
    // Splits happen only strictly inside a paragraph; a position at 1 or at the end stop needs
    // none. The end is split first, so the text before it, FFirst included, stays in the same
    // paragraph.
    if (FLast.CharPos() > 1 && FLast.CharPos() < FLast.EndOfParaPos()) {
        last->Paras()->SplitAtPos(FLast);
        FLast.AssignEnd(last);
    }
    TDvkLogPara* first = FFirst.Para();
    if (FFirst.CharPos() > 1 && FFirst.CharPos() < FFirst.EndOfParaPos()) {
        TDvkLogPara* right = first->Paras()->SplitAtPos(FFirst);
        if (right != first) {
            // When both ends shared one paragraph, the end now lies in the right part.
            if (last == first) FLast.AssignEnd(right);
            FFirst.Assign(right);
        }
    }
}

TDvkBookmark* TDvkLogSelection::MakeBookmark(const UString& AName) {
    if (!Valid()) return nullptr;
    TDvkLogPara* first = FFirst.Para();
    // Inside one paragraph, the bookmark is inserted with both ends at once.
    if (SamePara()) return first->InsertBookmark(FFirst.CharPos(), FLast.CharPos(), AName);
    TDvkBookmark* mark = first->InsertBookmark(FFirst.CharPos(), AName);
    auto* sel = mark ? dynamic_cast<TDvkFieldSelectionImpl*>(mark->Selection()) : nullptr;
    if (!sel || !sel->FFirstRun) return mark;
    TDvkLogPara* last = FLast.Para();
    // The end marker is linked to the start marker's run. It goes right after the run before
    // FLast, or first in the paragraph when FLast is at 1.
    TDvkCharRun* before = FLast.CharPos() > 1 ? last->MakeInsertionPoint(FLast.CharPos(), true) : nullptr;
    sel->FLastRun = sel->FFirstRun->InsertNext(&last->Runs(), before ? before->Index() + 1 : 0);
    sel->FLastPara = last;
    return mark;
}

TDvkHyperlink* TDvkLogSelection::MakeHyperlink(const UString& AAddress) {
    return MakeHyperlink(AAddress, IsValidHttpUrl(AAddress) ? TDvkHyperlinkType::ahtURL
                                                            : TDvkHyperlinkType::ahtBookmark);
}

TDvkHyperlink* TDvkLogSelection::MakeHyperlink(const UString& AAddress, TDvkHyperlinkType AType) {
    // Hyperlinks need a non-empty selection inside one paragraph.
    if (!Valid() || !SamePara() || IsEmpty()) return nullptr;
    TDvkLogPara* para = FFirst.Para();
    TDvkHyperlinks* links = para->RootData() ? para->RootData()->Hyperlinks() : nullptr;
    if (!links) return nullptr;
    TDvkHyperlink* link = links->Add(AAddress, AType);
    para->MakeHyperlink(link, FFirst.CharPos(), FLast.CharPos());
    return link;
}

void TDvkLogSelection::MakeBullet() {
    for (TDvkLogPara* p : Paras())
        p->BeginBullet();
}

void TDvkLogSelection::MakeNumbering() {
    ShareNumbering([](TDvkLogPara& P) { P.BeginNumbering(TDvkNumberingStyleType::anstDecimal); });
}

void TDvkLogSelection::MakeMultilevelList() {
    ShareNumbering([](TDvkLogPara& P) { P.BeginMultilevel(TDvkMultilevelListStyle::amls_1_a_i); });
}

void TDvkLogSelection::ShareNumbering(const std::function<void(TDvkLogPara&)>& ABegin) {
    // The first paragraph starts the list; the others take the same numbering.
    TDvkNumbering* shared = nullptr;
    // If the first paragraph ends up with no numbering, shared stays null and the next paragraph
    // starts a list of its own.
    for (TDvkLogPara* p : Paras()) {
        if (shared) {
            p->MakeNumbering(shared);
            continue;
        }
        ABegin(*p);
        shared = p->PAPX() ? p->PAPX()->Numbering() : nullptr;
    }
}

void TDvkLogSelection::RemoveBulletNumbering() {
    for (TDvkLogPara* p : Paras())
        p->RemoveBulletNumbering();
}

void TDvkLogSelection::ChangeMultilevelListLevel(int32_t ALevel) {
    for (TDvkLogPara* p : Paras())
        p->ChangeMultilevelLevel(ALevel);
}

void TDvkLogSelection::IncMultilevelListLevel() {
    // Paragraphs without numbering are left alone.
    for (TDvkLogPara* p : Paras())
        if (TDvkNumbering* n = p->PAPX() ? p->PAPX()->Numbering() : nullptr)
            p->ChangeMultilevelLevel(n->Level() + 1);
}

void TDvkLogSelection::DecMultilevelListLevel() {
    // Level 0 is not lowered any further.
    for (TDvkLogPara* p : Paras())
        if (TDvkNumbering* n = p->PAPX() ? p->PAPX()->Numbering() : nullptr; n && n->Level() > 0)
            p->ChangeMultilevelLevel(n->Level() - 1);
}

bool TDvkLogSelection::MergeCells() {
    if (!IsCells()) return false;
    TDvkTableCell* a = FirstCell();
    TDvkTableCell* b = LastCell();
    // The merged block runs from the smaller to the larger cell index, and from the first cell's
    // row to the last cell's row.
    a->Table()->MergeCells(std::min(a->Index(), b->Index()), a->Row()->Index(),
                           std::max(a->Index(), b->Index()), b->Row()->Index());
    // After the merge, the selection covers the first paragraph.
    FLast.AssignEnd(FFirst.Para());
    return true;
}

bool TDvkLogSelection::SelectWordAtFirstPos() {
    TDvkLogPara* para = FFirst.Para();
    int32_t p1 = 0, p2 = 0;
    if (!FFirst.Valid() || !para->WordAtPos(FFirst.CharPos(), p1, p2)) return false;
    FFirst.Assign(para, p1);
    FLast.Assign(para, p2);
    return true;
}

bool TDvkLogSelection::SelectHyperlinkAtFirstPos() {
    auto* r = FFirst.Valid() ? dynamic_cast<TDvkCharRunHyperlink*>(FFirst.CharRun()) : nullptr;
    if (!r) return false;
    // Runs belong to the same link when they point to the same hyperlink object.
    auto sameLink = [r](const TDvkCharRun* AOther) {
        auto* h = dynamic_cast<const TDvkCharRunHyperlink*>(AOther);
        return h && h->Hyperlink() == r->Hyperlink();
    };
    TDvkCharRun* first = r;
    TDvkCharRun* last = r;
    // Grows the range both ways over the adjacent runs of that link.
    while (sameLink(first->Prev()))
        first = first->Prev();
    while (sameLink(last->Next()))
        last = last->Next();
    TDvkLogPara* para = FFirst.Para();
    FFirst.Assign(para, first->StartPos());
    FLast.Assign(para, last->EndPos());
    return true;
}

void TDvkLogSelection::SetToBeginningOfDoc() {
    FFirst.MoveBeginningOfDoc();
    // Collapses the selection to a single position.
    FLast.Assign(FFirst);
}

void TDvkLogSelection::SetToEndOfDoc() {
    FLast.MoveEndOfDoc();
    FFirst.Assign(FLast);
}

bool TDvkLogSelection::MoveWordNext() {
    // Word moves extend the selection: moving forward moves the end, moving backward moves the
    // start.
    return FLast.MoveWordNext();
}

bool TDvkLogSelection::MoveWordPrev() {
    return FFirst.MoveWordPrev();
}

void TDvkLogSelection::IterateCharRuns(const TCharRunProc& AProc) const {
    if (!Valid() || !AProc) return;
    for (TDvkLogPara* p : Paras()) {
        const int32_t from = p == FFirst.Para() ? FFirst.CharPos() : 1;
        const int32_t to = p == FLast.Para() ? FLast.CharPos() : kEndOfPara;
        for (int32_t i = 0; i < p->Count(); ++i) {
            TDvkCharRun* r = p->GetItems(i);
            // Zero-length runs such as markers count when they start within [from, to); other runs
            // count when they overlap it. With from 5 and to 9, a run at 3 of shown length 3
            // counts, while one at 9 does not.
            const bool inside = r->ShownLen() == 0
                                    ? r->StartPos() >= from && r->StartPos() < to
                                    : r->StartPos() < to && r->StartPos() + r->ShownLen() > from;
            // A false result from AProc stops only this selection.
            if (inside && !AProc(p, r)) return;
        }
    }
}

// ---- selection lists ------------------------------------------------------------------------------------

TDvkLogSelection* TDvkLogSelections::Add() {
    // Each selection gets the list as its parent so it can reach its siblings' positions.
    FItems.push_back(std::make_unique<TDvkLogSelection>(this));
    return FItems.back().get();
}

TDvkLogSelection* TDvkLogSelections::Add(const TDvkLogSelection& ASelection) {
    TDvkLogSelection* s = Add();
    s->Assign(ASelection);
    return s;
}

TDvkLogSelection* TDvkLogSelections::Add(TDvkLogPara* APara1, int32_t ACharPos1, int32_t ACharPos2,
                                         TDvkLogPara* APara2) {
    TDvkLogSelection* s = Add();
    s->FirstPos().Assign(APara1, ACharPos1);
    s->LastPos().Assign(APara2, ACharPos2);
    return s;
}

TDvkLogSelection* TDvkLogSelections::Add(TDvkLogPara* APara1, TDvkLogPara* APara2) {
    TDvkLogSelection* s = Add();
    s->FirstPos().Assign(APara1);
    s->LastPos().AssignEnd(APara2);
    return s;
}

void TDvkLogSelections::Assign(const std::vector<TDvkBookmark*>& ABookmarks) {
    Clear();
    // Only range bookmarks become selections; null and point bookmarks are skipped.
    for (TDvkBookmark* mark : ABookmarks)
        if (mark && mark->IsRange()) Add()->Assign(mark);
}

void TDvkLogSelections::Clear() {
    FItems.clear();
    // FGraphic is reset along with the items.
    FGraphic = nullptr;
}

void TDvkLogSelections::Delete(const TDvkRevisionData* ARevision) {
    // Last first, and of two that start together the longer first; each deletion moves the positions of
    // the others, so none of them keeps a paragraph that went.
    std::vector<TDvkLogSelection*> order;
    // Invalid selections are skipped.
    for (auto& s : FItems)
        if (s->Valid()) order.push_back(s.get());
    std::sort(order.begin(), order.end(), [](const TDvkLogSelection* A, const TDvkLogSelection* B) {
        const int32_t first = A->FirstPos().Compare(B->FirstPos());
        // A negative Compare means B lies before A, so later starts sort first.
        return first != 0 ? first < 0 : A->LastPos().Compare(B->LastPos()) < 0;
    });
    for (TDvkLogSelection* s : order)
        s->Delete(ARevision);
    // The list is emptied afterwards.
    Clear();
}

TDvkLogSelection* TDvkLogSelections::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)].get();
}

bool TDvkLogSelections::HasText() const {
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& s) { return s->IsText(); });
}

TDvkGraphicObj* TDvkLogSelections::IsGraphic() const {
    // A single selection of one character on a graphic run reports that graphic; otherwise the
    // stored FGraphic is returned.
    if (Count() == 1 && FItems[0]->Len() == 1)
        if (auto* g = dynamic_cast<TDvkCharRunGraphic*>(FItems[0]->FirstPos().CharRun())) return g->Graphic();
    return FGraphic;
}

void TDvkLogSelections::SetPlainText(const UString& AText) {
    // Each replacement shifts the positions of the selections that come after it in this loop.
    for (auto& s : FItems)
        s->SetPlainText(AText);
}

void TDvkLogSelections::IterateCharRuns(const TDvkLogSelection::TCharRunProc& AProc) const {
    for (const auto& s : FItems)
        s->IterateCharRuns(AProc);
}

bool TDvkLogSelections::SetPosToOutside(TDvkLogPos& APos) const {
    const TDvkLogSelection* earliest = nullptr;
    const TDvkLogSelection* latest = nullptr;
    for (const auto& s : FItems) {
        if (!s->Valid()) continue;
        // A selection that starts before the current earliest one replaces it.
        if (!earliest || s->FirstPos().Compare(earliest->FirstPos()) > 0) earliest = s.get();
        if (!latest || latest->LastPos().Compare(s->LastPos()) > 0) latest = s.get();
    }
    if (earliest) {
        // With any valid selection, APos goes to the start of the earliest one.
        APos.Assign(earliest->FirstPos());
        return true;
    }
    if (latest) {
        APos.Assign(latest->LastPos());
        return true;
    }
    return false;
}

// Returns pointers to both ends of every selection but ASkip; they are owned by the list and stay
// valid as long as those selections live.
std::vector<TDvkLogPos*> TDvkLogSelections::Positions(const TDvkLogSelection* ASkip) {
    std::vector<TDvkLogPos*> out;
    for (auto& s : FItems)
        if (s.get() != ASkip) {
            out.push_back(&s->FirstPos());
            out.push_back(&s->LastPos());
        }
    return out;
}
