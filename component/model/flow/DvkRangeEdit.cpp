/*
 * Follows the other positions of a selection list through an edit of one range in a paragraph
 * list. The constructor notes each position that lies in the items from the range's first end to
 * its last end as before, inside or behind the range, or as inside for every one of them when
 * whole items may go. Positions behind the range also keep their distance from the range's last
 * position. After the edit, either MoveAfterReplacement places them relative to the inserted text
 * and to the text that followed the range, using FirstAfterDeletion and RestAfterDeletion to find
 * the joined paragraphs, or KeepWithinLimits moves them into whichever paragraphs of the covered
 * items remain. Each placement clamps the character position into its paragraph.
 */
#include "component/model/flow/DvkRangeEdit.h"

#include <algorithm>
#include <unordered_set>

#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

// Gathers every paragraph under an item in reading order. A paragraph adds itself; a table is
// walked cell by cell, row by row, and recursion covers tables nested in the cells.
void CollectParas(TDvkLogParaItem* AItem, std::vector<TDvkLogPara*>& AOut) {
    if (AItem->IsPara()) {
        AOut.push_back(static_cast<TDvkLogPara*>(AItem));
        return;
    }
    auto* table = static_cast<TDvkTable*>(AItem);
    for (int32_t r = 0; r < table->Count(); ++r)
        for (int32_t c = 0; c < table->GetRows(r)->Count(); ++c) {
            TDvkLogParas& cell = table->GetRows(r)->GetCells(c)->Paras();
            for (int32_t i = 0; i < cell.Count(); ++i)
                CollectParas(cell.GetItems(i), AOut);
        }
}

// Clamps the character position to 1 through the paragraph's end, with a floor of 1 so the bounds
// stay ordered even when EndOfParaPos is below 1. For example, 40 in a paragraph ending at 12
// gives 12, and 0 gives 1.
void Place(TDvkLogPos& APos, TDvkLogPara* APara, int32_t ACharPos) {
    APos.Assign(APara, std::clamp(ACharPos, 1, std::max(APara->EndOfParaPos(), 1)));
}

} // namespace

TDvkRangeEdit::TDvkRangeEdit(const TDvkLogPos& AFirst, const TDvkLogPos& ALast, TDvkLogParas& AList,
                             const std::vector<TDvkLogPos*>& APositions, bool AWholeItems)
    : FList(AList), FFirstPara(AFirst.Para()), FLastPara(ALast.Para()), FFirstCP(AFirst.CharPos()),
      FFirstItem(AList.ItemIndexOf(AFirst.Para())), FLastItem(AList.ItemIndexOf(ALast.Para())) {
    // If the first end is not in the list, or the ends are in reverse item order, nothing is
    // noted, so both later movers return at once.
    if (FFirstItem < 0 || FLastItem < FFirstItem) return;
    // Offsets behind the range are measured from the last end. A position at 15 with the range
    // ending at 10 is noted with offset 5.
    const int32_t lastCP = ALast.CharPos();
    for (TDvkLogPos* pos : APositions) {
        if (!pos->Para()) continue;
        const int32_t item = AList.ItemIndexOf(pos->Para());
        // Positions in items outside the covered span are left alone by the edit and are not
        // noted.
        if (item < FFirstItem || item > FLastItem) continue;
        // Treating every covered position as inside sends each one to the replacement point or to
        // the first surviving paragraph.
        if (AWholeItems) {
            FNoted.push_back({pos, TPlace::Inside, 0});
            continue;
        }
        // Before the range: it stays, unless the deletion took an atom that reaches into the range (a note
        // number of several digits) and with it the whole paragraph.
        if (pos->Para() == FFirstPara && pos->CharPos() < FFirstCP)
            FNoted.push_back({pos, TPlace::Before, 0});
        else if (pos->Para() == FLastPara && pos->CharPos() >= lastCP)
            FNoted.push_back({pos, TPlace::Behind, pos->CharPos() - lastCP});
        else
            FNoted.push_back({pos, TPlace::Inside, 0});
    }
}

TDvkLogPos TDvkRangeEdit::FirstAfterDeletion() const {
    TDvkLogPos at;
    if (FFirstItem < 0 || FList.Empty()) return at;
    // The first item index may now lie past the end of a shortened list, so it is clamped to the
    // last item.
    const int32_t index = std::min(FFirstItem, FList.Count() - 1);
    TDvkLogParaItem* item = FList.GetItems(index);
    // If both ends shared a paragraph, or the first paragraph still sits at its index, the first
    // position stays there, clamped to that paragraph's new end.
    if (FFirstPara == FLastPara || item == FFirstPara) {
        Place(at, FFirstPara, FFirstCP); // an atom the range cut into went whole: the end may be nearer
    } else if (item->IsPara()) {
        at.Assign(static_cast<TDvkLogPara*>(item), 1); // the first paragraph went: the last took its place
    }
    return at;
}

TDvkLogPos TDvkRangeEdit::RestAfterDeletion() const {
    // Starts from FirstAfterDeletion. If that position stayed in the first paragraph while the
    // last paragraph still follows it as a separate item, the rest begins at the start of that
    // last paragraph.
    TDvkLogPos first = FirstAfterDeletion();
    // The last paragraph stays apart when the deletion emptied it.
    if (first.Para() == FFirstPara && FFirstPara != FLastPara && FFirstItem + 1 < FList.Count() &&
        FList.GetItems(FFirstItem + 1) == FLastPara)
        first.Assign(FLastPara, 1);
    return first;
}

void TDvkRangeEdit::MoveAfterReplacement(const TDvkLogPos& AAt, int32_t AAdded) {
    if (FNoted.empty()) return;
    const TDvkLogPos rest = RestAfterDeletion();
    // Positions before the range keep their paragraph only while the first paragraph survives;
    // otherwise they go to the replacement point below.
    const bool firstStays = FirstAfterDeletion().Para() == FFirstPara;
    for (const TNoted& noted : FNoted) {
        if (noted.Place == TPlace::Before && firstStays) {
            Place(*noted.Pos, FFirstPara, noted.Pos->CharPos());
            continue;
        }
        // Positions inside the range, and positions behind it when there is no rest to follow, go
        // to AAt. They are cleared when AAt has no paragraph.
        if (noted.Place != TPlace::Behind || !rest.Para()) {
            if (AAt.Para())
                Place(*noted.Pos, AAt.Para(), AAt.CharPos());
            else
                noted.Pos->Clear();
            continue;
        }
        // Inserted characters shift the rest only when they went into the same paragraph. For
        // example, a rest at 5, 3 characters added and offset 2 give position 10.
        const int32_t added = rest.Para() == AAt.Para() ? AAdded : 0;
        Place(*noted.Pos, rest.Para(), rest.CharPos() + added + noted.Offset);
    }
}

void TDvkRangeEdit::KeepWithinLimits() {
    if (FNoted.empty()) return;
    std::vector<TDvkLogPara*> paras;
    // Paragraphs are gathered only from covered item indexes still inside the list, since the edit
    // may have shortened it.
    for (int32_t i = FFirstItem; i <= FLastItem && i < FList.Count(); ++i)
        CollectParas(FList.GetItems(i), paras);
    const std::unordered_set<const TDvkLogPara*> live(paras.begin(), paras.end());
    // A position in a gathered paragraph is clamped within it. Any other position goes to the
    // start of the first gathered paragraph, or is cleared when no paragraph was gathered.
    for (const TNoted& noted : FNoted) {
        if (live.count(noted.Pos->Para()))
            Place(*noted.Pos, noted.Pos->Para(), noted.Pos->CharPos());
        else if (!paras.empty())
            Place(*noted.Pos, paras.front(), 1);
        else
            noted.Pos->Clear();
    }
}
