// Editing a paragraph list: deleting, splitting, merging, copying and pasting ranges, formatting ranges
// and finding things in the list.
#include <algorithm>
#include <utility>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkRunCopier.h"
#include "component/model/flow/DvkTable.h"

namespace {

// The two positions in document order, or false when either is not valid.
bool Ordered(const TDvkLogPos& A, const TDvkLogPos& B, const TDvkLogPos*& AFirst, const TDvkLogPos*& ALast) {
    // Both positions must be valid. The pair is swapped only when A.Compare(B) is negative, so two
    // equal positions come back with A first.
    if (!A.Valid() || !B.Valid()) return false;
    AFirst = &A;
    ALast = &B;
    if (A.Compare(B) < 0) std::swap(AFirst, ALast);
    return true;
}

// Read-only runs block edits only while the document has protection with enforcement switched on.
// No root data, no DOP or no protection record all count as unprotected.
bool RunProtected(const TDvkLogPos& APos, const TDvkRootData* ARoot) {
    const TDvkDOP* dop = ARoot ? ARoot->DOP() : nullptr;
    if (!dop || !dop->Protection() || !dop->Protection()->FEnforcement) return false;
    const TDvkCharRun* r = APos.CharRun();
    return r && r->ReadOnly();
}

void EnsureRun(TDvkLogPara* APara) {
    // A paragraph left with no runs gets one empty text run, so it still has a run for positions
    // and formatting to refer to.
    if (APara && APara->Count() == 0) APara->AppendPlainText(UString());
}

// The paragraph that now ends where AFrom ended takes its section properties and paragraph mark.
void HandOverEnd(TDvkLogPara* AFrom, TDvkLogPara* ATo) {
    // ATo must take AFrom's mark before AFrom's is forced on; swapping these two lines would
    // always give ATo a set mark. The section properties move only when ATo has none of its own,
    // otherwise AFrom keeps them.
    ATo->SetPilcrow(AFrom->Pilcrow());
    AFrom->SetPilcrow(true);
    if (AFrom->SEP() && !ATo->SEP()) ATo->AddSEP(nullptr, AFrom->TakeSEP(), 0);
}

} // namespace

int32_t TDvkLogParas::ItemIndexOf(const TDvkLogPara* APara) const {
    const TDvkLogParaItem* item = APara;
    // Climbs out of nested tables: while the item's list is not this one, it steps to the table
    // that holds that list's cell. For a paragraph in a cell of the table at index 3 of this list,
    // the climb reaches that table and returns 3. A list with no cell, or an item with no list,
    // ends the climb with -1.
    while (item && item->Paras() != this) {
        const TDvkTableCell* cell = item->Paras() ? item->Paras()->Cell() : nullptr;
        item = cell ? cell->Table() : nullptr;
    }
    return item ? item->Index() : -1;
}

// ---- deleting --------------------------------------------------------------------------------------

void TDvkLogParas::DeleteText(const TDvkLogSelection& ASelection, const TDvkRevisionData* ARevision) {
    DeleteText(ASelection.FirstPos(), ASelection.LastPos(), ARevision);
}

void TDvkLogParas::DeleteText(const TDvkLogPos& AFirstPos, const TDvkLogPos& ALastPos,
                              const TDvkRevisionData* ARevision) {
    const TDvkLogPos* a = nullptr;
    const TDvkLogPos* b = nullptr;
    // Equal positions delete nothing.
    if (!Ordered(AFirstPos, ALastPos, a, b) || a->Compare(*b) == 0) return;
    TDvkLogPara* p1 = a->Para();
    TDvkLogPara* p2 = b->Para();
    const int32_t cp1 = a->CharPos();
    const int32_t cp2 = b->CharPos();
    // One paragraph is its own business, also in a cell of a table of this list.
    if (p1 == p2 && ItemIndexOf(p1) >= 0) {
        p1->DeleteText(cp1, cp2, ARevision);
        EnsureRun(p1);
        return;
    }
    // Across paragraphs, a range is deleted only when both of its ends lie directly in this list.
    // A range reaching into a cell, or spanning two cells, is left untouched.
    if (p1->Paras() != this || p2->Paras() != this) return;
    const int32_t i1 = p1->Index();
    const int32_t i2 = p2->Index();
    // With a revision the text stays in place, marked as deleted, so the paragraphs are not
    // joined.
    bool merge = !ARevision;
    // Walks backwards over the items strictly between the two paragraphs, so each Delete leaves i1
    // and the indices still to visit unchanged. Afterwards p2 sits at i1 + 1, which is what
    // MergeNext(i1) joins. With a revision, tables in between stay as they are and only paragraphs
    // are marked.
    for (int32_t i = i2 - 1; i > i1; --i) {
        if (!ARevision)
            Delete(i);
        else if (ItemAt(i)->IsPara())
            static_cast<TDvkLogPara*>(ItemAt(i))->Runs().AddRevision(ARevision);
    }
    // Nothing is cut from p1 when the range starts at or past its end and p1 has text; an empty p1
    // still goes through DeleteText.
    if (!(cp1 >= p1->EndOfParaPos() && p1->HasText())) {
        p1->DeleteText(cp1, p1->EndOfParaPos(), ARevision);
        // A first paragraph left with no runs is removed; p2 then moves to index i1, so there is
        // nothing to merge.
        if (p1->Count() == 0) {
            Delete(i1);
            p1 = nullptr;
            merge = false;
        }
    }
    // Character positions start at 1, so a cp2 of 1 means no part of p2 lies in the range.
    if (cp2 > 1) {
        p2->DeleteText(1, cp2, ARevision);
        EnsureRun(p2);
    }
    // The two remaining parts join into the first paragraph.
    if (merge) MergeNext(i1);
    // The list is never left without an item.
    if (Empty()) AppendPara(UString());
}

// ---- splitting ---------------------------------------------------------------------------------------

TDvkLogPara* TDvkLogParas::SplitAtPos(const TDvkLogPos& APos) {
    TDvkLogPara* para = APos.Para();
    if (!para) return nullptr;
    // A position in a cell splits in the cell's own list.
    if (para->Paras() != this) return para->Paras() ? para->Paras()->SplitAtPos(APos) : para;
    // Protected text is not split and the same paragraph comes back; TableBefore and the paste
    // detect this.
    if (RunProtected(APos, FRootManager)) return para;
    const int32_t cp = APos.CharPos();
    const int32_t idx = para->Index();
    // At or past the end: a new empty paragraph after para takes over its end mark and section
    // properties, and para is left ending with a mark.
    if (cp >= para->EndOfParaPos()) {
        TDvkLogPara* after = InsertBare(idx + 1, para, UString());
        HandOverEnd(para, after);
        para->TellSplit(*after);
        return after;
    }
    // At the start: an empty paragraph with a mark goes in before para, para keeps all its text
    // and its end, and the new empty paragraph is returned.
    if (cp <= 1) {
        TDvkLogPara* before = InsertBare(idx, para, UString());
        before->SetPilcrow(true);
        para->TellSplit(*before);
        return before;
    }
    // In the middle: the new paragraph after para receives the runs from the split on.
    TDvkLogPara* np = Insert(idx + 1);
    np->CheckNumbering();
    TDvkCharRuns& runs = para->Runs();
    int32_t from;
    TDvkCharRun* r = runs.FindAbsolute(cp, true);
    // A split inside a text run cuts that run in two at cp, and the second half is the first run
    // to move. Otherwise the first run starting at or after cp moves; for example, a cp equal to a
    // run's StartPos moves that run and every run after it.
    if (r && r->IsNotAtom() && r->StartPos() < cp && cp < r->EndPos()) {
        from = runs.SplitAndInsert(r, cp)->Index();
    } else {
        from = 0;
        while (from < runs.Count() && runs.GetItems(from)->StartPos() < cp)
            ++from;
        // A marker that closes a range at the split stays with the text it closes.
        while (from < runs.Count() && runs.GetItems(from)->ShownLen() == 0) {
            auto* l = dynamic_cast<TDvkCharRunLinked*>(runs.GetItems(from));
            if (!l || !l->LinkedPrev()) break;
            ++from;
        }
    }
    // The runs from index from to the end move to np in order.
    runs.Move(from, np->Runs());
    // np gets a copy of para's paragraph formatting, so both halves look the same.
    np->AddPAPX()->Merge(para->PAPX());
    HandOverEnd(para, np);
    // A split at the edge of the runs can leave either half without runs.
    EnsureRun(para);
    EnsureRun(np);
    np->ResyncMarkers();
    para->TellSplit(*np);
    para->ReportDirty();
    np->ReportDirty();
    return np;
}

bool TDvkLogParas::MergeNext(int32_t Index) {
    // Fails, changing nothing, at the last item, outside the list, or when either neighbour is a
    // table.
    if (Count() < 2 || Index < 0 || Index + 1 >= Count()) return false;
    if (!ItemAt(Index)->IsPara() || !ItemAt(Index + 1)->IsPara()) return false;
    auto* para = static_cast<TDvkLogPara*>(ItemAt(Index));
    auto* next = static_cast<TDvkLogPara*>(ItemAt(Index + 1));
    // para keeps its own paragraph formatting. Only the runs, the end mark and, when para has
    // none, the section properties come from next.
    para->Append(std::move(next->Runs()));
    // The joined paragraph ends where the next one ended.
    para->SetPilcrow(next->Pilcrow());
    if (next->SEP() && !para->SEP()) para->AddSEP(nullptr, next->TakeSEP(), 0);
    Delete(Index + 1);
    para->ResyncMarkers();
    para->ReportDirty();
    return true;
}

void TDvkLogParas::InsertPageBreak(const TDvkLogPos& APos) {
    TDvkLogPara* para = APos.Para();
    if (!para) return;
    // When the position is not at the end, para keeps the text before it, so the break goes at
    // para's new end.
    if (!APos.IsAtEndOfPara()) SplitAtPos(APos);
    para->AppendBreak(TDvkCharRunBreakType::acrbtPageBreak);
}

TDvkTable* TDvkLogParas::InsertTableAtPos(const TDvkLogPos& APos) {
    TDvkLogPara* para = APos.Para();
    if (!para) return nullptr;
    TDvkLogParas* list = para->Paras();
    if (!list) return nullptr;
    // Works in the position's own list, also in a cell. At or past the end the table goes after
    // the paragraph, and at char 1 or below it goes before it. Inside the text nothing is inserted
    // and null comes back.
    if (APos.CharPos() >= para->EndOfParaPos() || list->Empty()) return list->InsertTable(para->Index() + 1);
    if (APos.CharPos() <= 1) return list->InsertTable(para->Index());
    return nullptr;
}

// ---- pasting -------------------------------------------------------------------------------------------

namespace {

// A copy of ATable right before the paragraph that starts at APos (the position's paragraph split there
// when needed); the result is that paragraph.
TDvkLogPara* TableBefore(const TDvkLogPos& APos, const TDvkTable& ATable) {
    TDvkLogPara* para = APos.Para();
    TDvkLogParas* list = para ? para->Paras() : nullptr;
    if (!list) return nullptr;
    // Char 1 needs no split. Elsewhere the split's result is the paragraph the table goes before:
    // the new empty one after a paragraph end, or the second half of a middle split.
    TDvkLogPara* anchor = APos.CharPos() <= 1 ? para : list->SplitAtPos(APos);
    if (!anchor || (anchor == para && APos.CharPos() > 1)) return nullptr; // protected: nothing split
    // The table is created empty at the anchor's index, pushing the anchor down, and is then
    // filled as a copy of ATable.
    anchor->Paras()->InsertTable(anchor->Index())->Assign(ATable, true);
    return anchor;
}

void AppendCopies(TDvkLogPara& ATarget, const TDvkLogPara& ASource, TDvkRunCopier& ACopier) {
    // One copier is shared by all the runs of a paste, and the caller finishes it once after the
    // last copy.
    for (int32_t i = 0; i < ASource.Count(); ++i)
        ATarget.Runs().Add(ACopier.Copy(ATarget.Runs(), *ASource.GetItems(i)));
}

} // namespace

void TDvkLogParas::Insert(const TDvkLogPos& ALogPos, const TDvkTable& ATable) {
    // The anchor paragraph that TableBefore returns is not needed here.
    TableBefore(ALogPos, ATable);
}

void TDvkLogParas::Insert(const TDvkLogPos& ALogPos, const TDvkLogParas& AParas) {
    if (AParas.Empty() || !ALogPos.Valid()) return;
    if (&AParas == this) {
        // Pasting a list into itself: from a copy, so the source does not change under the paste.
        TDvkLogParas copy(FIterator, FRootManager);
        copy.Append(AParas);
        Insert(ALogPos, copy);
        return;
    }
    const TDvkLogParaItem* lastItem = AParas.LastItem();
    const bool lastEnds = lastItem->IsTable() || static_cast<const TDvkLogPara*>(lastItem)->Pilcrow();
    // n counts the items pasted as whole items. For example, with three paragraphs where the last
    // has no mark, n = 2, and the third's runs go in at the position after the loop.
    const int32_t n = AParas.Count() - (lastEnds ? 0 : 1);
    // p follows the paste: after each item it points into the paragraph where the next item goes.
    TDvkLogPos p;
    p.Assign(ALogPos);
    TDvkRunCopier copier;
    std::vector<TDvkLogPara*> touched;
    for (int32_t i = 0; i < n; ++i) {
        const TDvkLogParaItem* item = AParas.GetItems(i);
        if (item->IsTable()) {
            TDvkLogPara* anchor = TableBefore(p, *static_cast<const TDvkTable*>(item));
            if (!anchor) break;
            p.Assign(anchor);
            continue;
        }
        TDvkLogParas* list = p.Para()->Paras();
        const int32_t before = list->Count();
        TDvkLogPara* s = list->SplitAtPos(p);
        // The split adds an item unless the text is protected. A failed split stops the paste and
        // keeps what was already pasted.
        if (list->Count() == before) break; // protected text: nothing is pasted into it
        TDvkLogPara* target = s;
        // At char 1 of a paragraph with text, the new empty paragraph before it is the target and
        // p stays where it is. Otherwise p moves to the part after the split and the part before
        // receives the item. For example, pasting at char 4 of "abcdef" makes "abc" the target;
        // the item's runs follow "abc" and p moves to "def".
        if (!(p.CharPos() == 1 && p.Para()->HasText())) {
            p.Assign(s);
            target = s->Prevpara();
        }
        if (!target) break;
        // Only the paragraph properties are assigned here, without text. The item's runs are then
        // appended after whatever text the target already holds.
        target->Assign(*static_cast<const TDvkLogPara*>(item), false);
        AppendCopies(*target, *static_cast<const TDvkLogPara*>(item), copier);
        target->SetPilcrow(true);
        target->CombineCharRuns();
        EnsureRun(target);
        touched.push_back(target);
    }
    if (!lastEnds && p.Para()) {
        const auto& src = *static_cast<const TDvkLogPara*>(lastItem);
        TDvkLogPara* dest = p.Para();
        if (src.Count() > 0) {
            // The runs go in before the run at the insertion point, or at the end when there is
            // none.
            TDvkCharRun* point = dest->MakeInsertionPoint(p.CharPos(), false);
            int32_t at = point ? point->Index() : dest->Count();
            for (int32_t i = 0; i < src.Count(); ++i)
                dest->Runs().Insert(at++, copier.Copy(dest->Runs(), *src.GetItems(i)));
            dest->CombineCharRuns();
            EnsureRun(dest);
        }
        // The destination is resynced and marked dirty even when nothing was inserted.
        touched.push_back(dest);
    }
    // Finish runs once all runs are copied and before any markers are resynced.
    copier.Finish();
    for (TDvkLogPara* para : touched) {
        para->ResyncMarkers();
        para->ReportDirty();
    }
}

void TDvkLogParas::Insert(int32_t AIndex, const TDvkLogParas& AParas) {
    // Each new paragraph takes the source paragraph's properties and text; a table in AParas fails
    // in GetParas.
    for (int32_t i = 0; i < AParas.Count(); ++i)
        Insert(AIndex + i)->Assign(*AParas.GetParas(i), true);
}

// ---- copying -------------------------------------------------------------------------------------------

void TDvkLogParas::Clone(TDvkLogParas& AParas, const TDvkLogPos& ALogPos1, const TDvkLogPos& ALogPos2) const {
    const TDvkLogPos* a = nullptr;
    const TDvkLogPos* b = nullptr;
    // Cloning a list into itself is refused.
    if (!Ordered(ALogPos1, ALogPos2, a, b) || &AParas == this) return;
    const int32_t i1 = ItemIndexOf(a->Para());
    const int32_t i2 = ItemIndexOf(b->Para());
    // A position in a cell maps to the index of its table, and that table is then cloned whole.
    if (i1 < 0 || i2 < 0) return;
    TDvkRunCopier copier;
    for (int32_t i = i1; i <= i2; ++i) {
        const TDvkLogParaItem* item = ItemAt(i);
        if (item->IsTable()) {
            item->Clone(AParas);
            continue;
        }
        const auto* para = static_cast<const TDvkLogPara*>(item);
        const int32_t from = para == a->Para() ? a->CharPos() : 1;
        // Middle paragraphs run to their end, at least 1, so an empty paragraph still gives the
        // range 1 to 1.
        const int32_t to = para == b->Para() ? b->CharPos() : std::max(para->EndOfParaPos(), 1);
        para->Clone(AParas, from, to, copier);
    }
    copier.Finish();
}

// ---- formatting ------------------------------------------------------------------------------------------

namespace {

// The shape shared by the two range formattings: whole items, or parts of the first and last paragraph.
template <class TWhole, class TPart>
void FormatShape(TDvkLogParas& AList, const TDvkLogPos& APos1, const TDvkLogPos& APos2, TWhole AWhole,
                 TPart APart) {
    const TDvkLogPos* a = nullptr;
    const TDvkLogPos* b = nullptr;
    if (!Ordered(APos1, APos2, a, b)) return;
    if (TDvkLogPara* para = a->Para(); para == b->Para() && AList.ItemIndexOf(para) >= 0) {
        // One paragraph, also in a cell: never the table around it.
        if (a->CharPos() <= 1 && b->CharPos() >= para->EndOfParaPos())
            AWhole(*para);
        else if (b->CharPos() > a->CharPos())
            APart(*para, a->CharPos(), std::min(b->CharPos(), para->EndOfParaPos()));
        return;
    }
    // Example: from char 3 of item 2 to char 5 of item 4, item 2 gets chars 3 to its end and item
    // 3 is formatted whole. Item 4 gets chars 1 to 5, or is formatted whole when 5 reaches its
    // end. Any table in the range, including one that holds an end position, is formatted whole.
    const int32_t i1 = AList.ItemIndexOf(a->Para());
    const int32_t i2 = AList.ItemIndexOf(b->Para());
    if (i1 < 0 || i2 < 0) return;
    for (int32_t i = i1; i <= i2; ++i) {
        TDvkLogParaItem* item = AList.GetItems(i);
        auto* para = item->IsPara() ? static_cast<TDvkLogPara*>(item) : nullptr;
        const int32_t from = para && para == a->Para() ? a->CharPos() : 1;
        const int32_t to = para && para == b->Para() ? b->CharPos() : kEndOfPara;
        if (!para || (from <= 1 && to >= para->EndOfParaPos()))
            AWhole(*item);
        else if (to > from)
            APart(*para, from, std::min(to, para->EndOfParaPos()));
    }
}

} // namespace

void TDvkLogParas::FormatRange(const TDvkCHPX* ACHPX, const TDvkLogPos& APos1, const TDvkLogPos& APos2) {
    // An absent or empty format changes nothing.
    if (!ACHPX || ACHPX->Count() == 0) return;
    // Equal positions in one paragraph have nothing to format.
    if (APos1.Valid() && APos1.Para() == APos2.Para() && APos1.CharPos() == APos2.CharPos()) {
        TDvkLogPara* para = APos1.Para();
        if (APos1.CharPos() >= para->EndOfParaPos()) {
            // At the end: an empty run carries the format for the text typed next.
            TDvkCHPX bag(FRootManager ? FRootManager->MasterCHP() : nullptr);
            bag.Merge(ACHPX);
            if (para->LastCHPX()) bag.Inherit(para->LastCHPX());
            para->AppendTextUncond(&bag, UString());
            para->ReportDirty();
        } else {
            // Inside the text, the paragraph itself decides what a collapsed range does.
            para->FormatRange(ACHPX, APos1.CharPos(), APos1.CharPos());
        }
        return;
    }
    FormatShape(
        *this, APos1, APos2, [ACHPX](TDvkLogParaItem& AItem) { AItem.FormatAll(ACHPX); },
        [ACHPX](TDvkLogPara& APara, int32_t AFrom, int32_t ATo) { APara.FormatChars(ACHPX, AFrom, ATo); });
}

void TDvkLogParas::FormatRangeUncond(const TDvkCHPX* ACHPX, const TDvkLogPos& APos1,
                                     const TDvkLogPos& APos2) {
    if (!ACHPX || ACHPX->Count() == 0) return;
    // Unlike FormatRange, there is no special case for equal positions here.
    FormatShape(
        *this, APos1, APos2, [ACHPX](TDvkLogParaItem& AItem) { AItem.FormatAllUncond(ACHPX); },
        [ACHPX](TDvkLogPara& APara, int32_t AFrom, int32_t ATo) {
            // The shape's end is passed less one: the range 3 to 5 becomes FormatRangeUncond(3,
            // 4).
            APara.FormatRangeUncond(ACHPX, AFrom, ATo - 1);
        });
}

void TDvkLogParas::ToggleFormat(TDvkChpId Id, const TDvkLogPos& APos1, const TDvkLogPos& APos2) {
    // The state to toggle is read at APos1 only and then applied to the whole range.
    const TDvkCHPX* c = APos1.CHPX();
    TDvkCHPX bag(FRootManager ? FRootManager->MasterCHP() : nullptr);
    if (Id == TDvkChpId::dvxciUnderline) {
        // Any underline style counts as on and becomes none; no underline becomes single.
        const bool underlined = c && c->Underline() != TDvkChpUnderline::dvxcuNone;
        bag.SetUnderline(underlined ? TDvkChpUnderline::dvxcuNone : TDvkChpUnderline::dvxcuSingle);
    } else {
        bool value = false;
        // With no format at APos1, or when GetBoolean leaves value unchanged, value stays false
        // and the property is turned on.
        if (c) c->GetBoolean(static_cast<int32_t>(Id), value);
        bag.SetBoolean(static_cast<int32_t>(Id), !value);
    }
    // Goes through FormatRange, so equal positions at a paragraph end give the empty typing run.
    FormatRange(&bag, APos1, APos2);
}

// ---- finding and clearing --------------------------------------------------------------------------------

namespace {

template <class F> void ForEachTableList(TDvkTable& ATable, F&& AVisit) {
    // Cell lists are visited row by row, and each row's cells in order.
    for (int32_t r = 0; r < ATable.Count(); ++r)
        for (int32_t c = 0; c < ATable.GetRows(r)->Count(); ++c)
            AVisit(ATable.GetRows(r)->GetCells(c)->Paras());
}

} // namespace

void TDvkLogParas::ClearMisspelled() {
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        // Tables are cleared through their cell lists, which recurse into nested tables. Every
        // item then joins its adjacent runs.
        if (item->IsPara())
            static_cast<TDvkLogPara*>(item)->Runs().ClearMisspelled();
        else
            ForEachTableList(*static_cast<TDvkTable*>(item), [](TDvkLogParas& L) { L.ClearMisspelled(); });
        item->CombineCharRuns();
    }
}

void TDvkLogParas::ClearSelectedTables() {
    // Only tables directly in this list are deselected; tables nested in cells are not.
    for (int32_t i = 0; i < Count(); ++i)
        if (ItemAt(i)->IsTable()) static_cast<TDvkTable*>(ItemAt(i))->Select(false);
}

bool TDvkLogParas::FindGraphic(const TDvkGraphicObj* AGraphic, TDvkLogPos& ALP) const {
    for (int32_t i = 0; i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        if (item->IsTable()) {
            bool found = false;
            // The first match ends the search. The remaining cells are still visited but skipped
            // through the found flag.
            ForEachTableList(*static_cast<TDvkTable*>(item), [&](TDvkLogParas& L) {
                if (!found) found = L.FindGraphic(AGraphic, ALP);
            });
            if (found) return true;
            continue;
        }
        auto* para = static_cast<TDvkLogPara*>(item);
        for (int32_t k = 0; k < para->Count(); ++k) {
            auto* g = dynamic_cast<TDvkCharRunGraphic*>(para->GetItems(k));
            if (g && g->Graphic() == AGraphic) {
                // ALP is set only when the graphic is found.
                ALP.Assign(para, g);
                return true;
            }
        }
    }
    return false;
}

bool TDvkLogParas::FindMarker(int32_t AStartIndex, int32_t AId, TDvkLogPara*& APara,
                              TDvkCharRun*& ACharRun) const {
    // AStartIndex applies to this list only. Each cell list of a table is searched from index 0,
    // and a negative start counts as 0.
    for (int32_t i = std::max(AStartIndex, 0); i < Count(); ++i) {
        TDvkLogParaItem* item = ItemAt(i);
        if (item->IsTable()) {
            bool found = false;
            ForEachTableList(*static_cast<TDvkTable*>(item), [&](TDvkLogParas& L) {
                if (!found) found = L.FindMarker(0, AId, APara, ACharRun);
            });
            if (found) return true;
            continue;
        }
        auto* para = static_cast<TDvkLogPara*>(item);
        if (TDvkCharRunBreak* marker = para->Runs().FindMarker(AId)) {
            APara = para;
            ACharRun = marker;
            return true;
        }
    }
    return false;
}

TDvkGraphicShape* TDvkLogParas::FindWatermark() const {
    for (int32_t i = 0; i < Count(); ++i) {
        // Only paragraphs directly in this list are searched; tables are skipped.
        if (!ItemAt(i)->IsPara()) continue;
        TDvkGraphicObjList* graphics = static_cast<TDvkLogPara*>(ItemAt(i))->Graphics();
        // A paragraph with no graphics list is passed over.
        if (TDvkGraphicShape* shape = graphics ? graphics->FindWatermark() : nullptr) return shape;
    }
    return nullptr;
}
