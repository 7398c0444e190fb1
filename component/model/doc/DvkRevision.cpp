/*
 * Gathers the tracked changes of a paragraph list into ranges, and accepts or rejects them.
 * Collect walks every paragraph and run once. It opens one range for each paragraph-format
 * revision, one for each move between two linked marks, and one for each stretch of runs sharing
 * equal run or character-format data, rebuilding the author list from the ranges it opens. Ranges
 * only point at runs and paragraphs, so FInvalid, the root's structure stamp and the deletion
 * callback set by Add mark them stale; iteration, Resolve and the selection commands gather again
 * before using them. Resolve applies one range (plus the partner of an accepted move) with
 * FIsWorking set, cleans up the touched paragraphs, then gathers once more.
 */
#include "component/model/doc/DvkRevision.h"

#include <algorithm>
#include <cmath>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkListAccess.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkLogPos.h"

namespace {

// Indexed by AuthorColor modulo the entry count, so authors past the last entry reuse colours from
// the first.
constexpr uint32_t kAuthorColors[] = {0xFF0000, 0x0000FF, 0x800000, 0x008380, 0xA4A000, 0x808080, 0xFF0101,
                                      0x0101FF, 0x800080, 0xC85100, 0x008380, 0x1D5701, 0x8C8901};

} // namespace

// --- authors ------------------------------------------------------------------------------------

int32_t TDvkRevisionAuthors::IndexOf(const UString& AName) const {
    const auto found = FPlaces.find(AName);
    return found == FPlaces.end() ? -1 : found->second;
}

int32_t TDvkRevisionAuthors::AddAuthor(const UString& AName) {
    const int32_t i = IndexOf(AName);
    // A repeated name only counts one more use; the author keeps its index, and with it the colour
    // Add derives from index + 1.
    if (i >= 0) {
        ++FItems[static_cast<size_t>(i)]->FUsage;
        return i;
    }
    FItems.push_back(std::make_unique<TDvkRevisionAuthor>(AName));
    FItems.back()->FUsage = 1;
    // Only the new last place needs entering; earlier places are unchanged.
    PlaceFrom(FItems.size() - 1);
    return Count() - 1;
}

void TDvkRevisionAuthors::DeleteAuthor(const UString& AName) {
    const int32_t i = IndexOf(AName);
    if (i < 0) return;
    // Pre-decrement: an author with usage 2 drops to 1 and stays; at usage 1 it drops to 0 and is
    // removed.
    if (--FItems[static_cast<size_t>(i)]->FUsage > 0) return;
    // The map entry goes first, because its key views the author's own name, which the erase below
    // frees.
    FPlaces.erase(AName);
    FItems.erase(FItems.begin() + i);
    // Every author after the removed one moved down a place, e.g. removing place 1 of 4 rewrites
    // the former places 2 and 3 as 1 and 2.
    PlaceFrom(static_cast<size_t>(i));
}

void TDvkRevisionAuthors::PlaceFrom(size_t AFirst) {
    for (size_t i = AFirst; i < FItems.size(); ++i)
        FPlaces.insert_or_assign(UStringView(FItems[i]->FName), static_cast<int32_t>(i));
}

TDvkRevisionAuthor* TDvkRevisionAuthors::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

void TDvkRevisionAuthors::Clear() {
    // The map holds views into the authors' names, so it is emptied before the authors are freed.
    FPlaces.clear();
    FItems.clear();
}

// --- ranges -------------------------------------------------------------------------------------

TDvkRevisionRange::TDvkRevisionRange(TDvkRevisionRanges* AParent, TDvkLogPara* APara, TDvkCharRun* ARun,
                                     TDvkRevisionData* ARevision)
    : FParent(AParent), FRevision(ARevision), FCR1(ARun), FPara1(APara), FCR2(ARun), FPara2(APara) {}

TDvkRevisionRange* TDvkRevisionRanges::Add(TDvkLogPara* APara, TDvkCharRun* ARun,
                                           TDvkRevisionData* ARevision) {
    FItems.push_back(std::make_unique<TDvkRevisionRange>(this, APara, ARun, ARevision));
    // FIndex mirrors the position in the list; Remove and Sort keep it so by renumbering, and
    // IterateNext and IteratePrev step by it.
    FItems.back()->FIndex = Count() - 1;
    return FItems.back().get();
}

TDvkRevisionRange* TDvkRevisionRanges::FindMove(const TDvkRevisionRange* AFirst) const {
    if (!AFirst || !AFirst->Revision()) return nullptr;
    for (const auto& range : FItems) {
        // The partner is matched by equal revision name alone; either move kind matches.
        if (range.get() == AFirst || !range->Revision()) continue;
        const TDvkRevisionType type = range->Revision()->RevType();
        if ((type == TDvkRevisionType::artMoveFrom || type == TDvkRevisionType::artMoveTo) &&
            range->Revision()->Name() == AFirst->Revision()->Name())
            return range.get();
    }
    return nullptr;
}

void TDvkRevisionRange::CopyFirstTo(TDvkLogPos& APos) const {
    APos.Assign(FPara1, FCR1);
}

void TDvkRevisionRange::CopyLastTo(TDvkLogPos& APos) const {
    APos.AssignEnd(FPara2, FCR2);
}

void TDvkRevisionRange::CopyTo(TDvkLogSelection& ASelection) const {
    CopyFirstTo(ASelection.FirstPos());
    CopyLastTo(ASelection.LastPos());
}

UString TDvkRevisionRange::PlainText() const {
    // A temporary selection over the range's span supplies the text.
    TDvkLogSelection selection;
    CopyTo(selection);
    return selection.GetPlainText();
}

// Compare answers a positive number when its argument lies after the position it is asked on.
TDvkRevisionRange* TDvkRevisionRanges::Find(const TDvkLogPos& APos) const {
    for (const auto& range : FItems) {
        TDvkLogPos first, last;
        range->CopyFirstTo(first);
        range->CopyLastTo(last);
        // With that sign rule, first.Compare(APos) >= 0 means APos is at or after the start, and
        // last.Compare(APos) <= 0 means it is at or before the end; ranges are tried in list
        // order, so after Sort the answer follows the sort.
        if (first.Compare(APos) >= 0 && last.Compare(APos) <= 0) return range.get();
    }
    return nullptr;
}

TDvkRevisionRange* TDvkRevisionRanges::FindNext(const TDvkLogPos& APos) const {
    for (const auto& range : FItems) {
        TDvkLogPos first;
        range->CopyFirstTo(first);
        // Tried in list order, so the answer is the first listed range that qualifies, not
        // necessarily the nearest.
        if (APos.Compare(first) >= 0) return range.get();
    }
    return nullptr;
}

TDvkRevisionRange* TDvkRevisionRanges::FindPrev(const TDvkLogPos& APos) const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        TDvkLogPos last;
        (*it)->CopyLastTo(last);
        if (APos.Compare(last) <= 0) return it->get();
    }
    return nullptr;
}

TDvkRevisionRange* TDvkRevisionRanges::GetItems(int32_t Index) const {
    return dvkdoc::ItemAt(FItems, Index);
}

void TDvkRevisionRanges::Renumber() {
    for (size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->FIndex = static_cast<int32_t>(i);
}

void TDvkRevisionRanges::Remove(int32_t AIndex) {
    // An out-of-range index raises before anything is erased.
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    // Later ranges moved down one place; their FIndex must follow, as iteration steps by it.
    Renumber();
}

void TDvkRevisionRanges::Sort(TDvkRevisionRangeSortOrder AOrder) {
    FSortOrder = AOrder;
    auto key = [AOrder](const TDvkRevisionRange& r) -> int64_t {
        const TDvkRevisionData* d = r.Revision();
        switch (AOrder) {
        case TDvkRevisionRangeSortOrder::arrsoDocument:
        case TDvkRevisionRangeSortOrder::arrsoAuthor:
            return r.Index();
        case TDvkRevisionRangeSortOrder::arrsoDate:
            // Dates are scaled by 10000 and rounded, so two dates within 0.00005 of each other can
            // share a key; a range without data keys as 0.
            return d ? std::llround(d->Date() * 10000) : 0;
        case TDvkRevisionRangeSortOrder::arrsoType:
            return d ? static_cast<int64_t>(d->RevType()) : 0;
        }
        return 0;
    };
    std::stable_sort(FItems.begin(), FItems.end(), [&](const auto& a, const auto& b) {
        if (AOrder == TDvkRevisionRangeSortOrder::arrsoAuthor) {
            // Authors compare upper-cased, so "ann" and "Ann" tie and keep their order under the
            // stable sort.
            const UString ua = a->Revision() ? UpperCase(a->Revision()->Author()) : UString();
            const UString ub = b->Revision() ? UpperCase(b->Revision()->Author()) : UString();
            return ua < ub;
        }
        return key(*a) < key(*b);
    });
    // Positions changed: renumbering sets each FIndex to its new place.
    Renumber();
}

// --- TDvkRevision -------------------------------------------------------------------------------

TDvkRevision::TDvkRevision(TDvkLogParas* AParas)
    : FRanges(std::make_unique<TDvkRevisionRanges>()), FAuthors(std::make_unique<TDvkRevisionAuthors>()),
      FParas(AParas), FAlive(std::make_shared<TDvkRevision*>(this)) {}

// Revision data outliving the manager (runs freed later) must not call back into it.
TDvkRevision::~TDvkRevision() {
    *FAlive = nullptr;
}

uint32_t TDvkRevision::AuthorColor(int32_t n) {
    constexpr int32_t count = static_cast<int32_t>(std::size(kAuthorColors));
    // Maps n cyclically to a slot, also for n <= 0: with 13 colours, n = 1 and n = 14 give slot 0,
    // and n = 0 gives ((-1 % 13) + 13) % 13 = 12.
    const int32_t i = ((n - 1) % count + count) % count;
    return kAuthorColors[i];
}

std::unique_ptr<TDvkRevisionData> TDvkRevision::Add(const UString& AAuthor, TDvkRevisionType AType) {
    // Counts one more use of the author and takes its index for the colour below.
    const int32_t author = FAuthors->AddAuthor(AAuthor);
    std::unique_ptr<TDvkRevisionData> data;
    switch (AType) {
    case TDvkRevisionType::artFormatCHPX:
        data = std::make_unique<TDvkRevisionDataCHPX>();
        break;
    case TDvkRevisionType::artFormatPAPX:
        data = std::make_unique<TDvkRevisionDataPAPX>();
        break;
    case TDvkRevisionType::artUnknown:
    case TDvkRevisionType::artInsert:
    case TDvkRevisionType::artDelete:
    case TDvkRevisionType::artMoveFrom:
    case TDvkRevisionType::artMoveTo:
        data = std::make_unique<TDvkRevisionData>();
        break;
    }
    // -1 marks data not read from a file; FileAdd replaces it with the file's id.
    data->SetId(-1);
    // The counter starts at 10000, so the first name is "name10001"; at INT32_MAX it stops rising
    // and later names repeat.
    if (FInternalIdCnt < INT32_MAX) ++FInternalIdCnt;
    data->SetName(u"name" + IntToStr(FInternalIdCnt));
    data->SetDate(DvkNow());
    data->SetAuthor(AAuthor);
    data->SetRevType(AType);
    // The author index is 0-based while AuthorColor counts from 1: the first author gets slot 0.
    data->SetColor(AuthorColor(author + 1));
    // The callback holds only a weak handle; after the destructor nulls the shared pointer, or
    // once it is gone, the data's deletion no longer reaches the manager.
    std::weak_ptr<TDvkRevision*> alive = FAlive;
    data->SetOnDeleted([alive](TDvkRevisionData* sender) {
        if (auto handle = alive.lock(); handle && *handle) (*handle)->RevisionDeleted(sender);
    });
    // The new data is attached to nothing yet, but the ranges are marked stale so the next use
    // gathers them.
    FInvalid = true;
    return data;
}

std::unique_ptr<TDvkRevisionData> TDvkRevision::FileAdd(int32_t AId, const UString& AAuthor,
                                                        TDvkRevisionType AType, TDateTime ADate) {
    // Add stamps a fresh name and the current date; the file's id and date then replace id and
    // date.
    auto data = Add(AAuthor, AType);
    data->SetId(AId);
    data->SetDate(ADate);
    return data;
}

void TDvkRevision::Clear() {
    FRanges->Clear();
    FAuthors->Clear();
    // The current range pointed into the list just emptied.
    FIterRange = nullptr;
    FInvalid = true;
}

void TDvkRevision::BeginUpdate() {
    FIsWorking = true;
    FTempCount = FRanges->Count();
}

void TDvkRevision::EndUpdate() {
    FIsWorking = false;
    const bool hadRanges = FTempCount > 0;
    FTempCount = 0;
    // With no ranges at BeginUpdate nothing is gathered here; Invalid still causes gathering on
    // the next iteration or resolution.
    if (hadRanges) Collect();
}

void TDvkRevision::RevisionDeleted(TDvkRevisionData* ASender) {
    // The data may lie in any flow of the document: every manager of it gathers again.
    if (TDvkRootData* root = FParas ? FParas->RootData() : nullptr) root->StructureChanged();
    // While resolving or updating, ranges stay as they are, because the caller gathers afterwards;
    // with no ranges nothing stale needs dropping.
    if (FIsWorking || FRanges->Count() == 0) return;
    // The deleted data may belong to a listed range, so the ranges are dropped rather than left
    // pointing at it.
    FRanges->Clear();
    FIterRange = nullptr;
    if (ASender) FAuthors->DeleteAuthor(ASender->Author());
    // The handler receives nil: no single range stands for this change.
    if (FRevDeleted) FRevDeleted(nullptr);
    FInvalid = true;
}

// --- gathering ----------------------------------------------------------------------------------

namespace {

TDvkRevisionData* EnabledRunRevision(const TDvkCharRun& ARun) {
    TDvkRevisionData* data = ARun.Revision();
    return data && data->Enabled() ? data : nullptr;
}

// A character-format revision sits in the run's property bag, not on the run itself.
TDvkRevisionData* EnabledFormatRevision(const TDvkCharRun& ARun) {
    TDvkCHPX* bag = ARun.CHPX();
    TDvkRevisionData* data = bag ? bag->Revision() : nullptr;
    return data && data->Enabled() ? data : nullptr;
}

// Only a linked run whose link kind is revision counts as a move mark; every other run answers
// nil.
TDvkCharRunLinked* AsMoveMark(TDvkCharRun* ARun) {
    if (ARun->Type_() != TDvkCharRunType::acrtLinked) return nullptr;
    auto* linked = static_cast<TDvkCharRunLinked*>(ARun);
    return linked->LinkedType() == TDvkCharRunLinkedType::acrltRevision ? linked : nullptr;
}

} // namespace

void TDvkRevision::Collect() {
    // Runs are in flux during an update or a resolution; the caller gathers afterwards.
    if (FIsWorking) return;
    FRanges->Clear();
    // Authors are rebuilt from the ranges opened below, so each usage ends up as that author's
    // number of ranges.
    FAuthors->Clear();
    FIterRange = nullptr;
    TDvkRevisionRange* runRange = nullptr;
    TDvkRevisionRange* formatRange = nullptr;
    TDvkRevisionRange* moveRange = nullptr;     // open move-mark range
    const TDvkCharRunLinked* moveEnd = nullptr; // the mark that closes it
    auto open = [&](TDvkLogPara* para, TDvkCharRun* run, TDvkRevisionData* data) {
        FAuthors->AddAuthor(data->Author());
        return FRanges->Add(para, run, data);
    };
    // The open ranges are not reset per paragraph, so equal revisions continue a range into the
    // next paragraph.
    for (TDvkLogPara* para = FParas ? FParas->First() : nullptr; para; para = para->Next()) {
        if (TDvkPAPX* bag = para->PAPX();
            bag && bag->Revision() && bag->Revision()->Enabled() && para->Count() > 0) {
            TDvkRevisionData* data = bag->Revision();
            // The bag is recorded on the data so ApplyRange can reach it and remove the revision.
            data->SetObject(bag);
            open(para, para->CRFirst(), data)->Update(para, para->CRLast());
        }
        for (int32_t i = 0; i < para->Count(); ++i) {
            TDvkCharRun* run = para->GetItems(i);
            if (moveRange) { // inside a move range: the walk resumes at its closing mark
                // Runs between the marks are not examined, so their own revisions form no ranges.
                if (run != moveEnd) continue;
                moveRange->Update(para, run);
                moveRange = nullptr;
                moveEnd = nullptr;
                // The closing mark is skipped as well; stretch ranges start afresh after it.
                continue;
            }
            // A mark without a linked partner or without data is treated as an ordinary run below.
            if (TDvkCharRunLinked* mark = AsMoveMark(run); mark && mark->LinkedNext() && mark->Revision()) {
                // Open stretches end at a move mark, so none continues across the move.
                runRange = formatRange = nullptr;
                moveRange = open(para, run, mark->Revision());
                moveEnd = mark->LinkedNext();
                continue;
            }
            if (TDvkRevisionData* data = EnabledRunRevision(*run)) {
                // Consecutive runs extend the open range while their data compares Equal, e.g.
                // runs A and B with equal insertions and C with a deletion give two ranges, A–B
                // and C.
                if (runRange && runRange->Revision()->Equal(data))
                    runRange->Update(para, run);
                else
                    runRange = open(para, run, data);
            } else {
                // An unmarked run ends the stretch, so equal revisions on both sides of it form
                // two ranges.
                runRange = nullptr;
            }
            // Checked independently of the run revision: one run can lie in a run range and a
            // format range at once.
            if (TDvkRevisionData* data = EnabledFormatRevision(*run)) {
                data->SetObject(run->CHPX());
                if (formatRange && formatRange->Revision()->Equal(data))
                    formatRange->Update(para, run);
                else
                    formatRange = open(para, run, data);
            } else {
                formatRange = nullptr;
            }
        }
    }
    FInvalid = false;
    // Invalid() stays false until the root's structure stamp moves away from this value.
    FGatheredStamp = StructureStamp();
    if (FChangedEvent) FChangedEvent();
}

uint64_t TDvkRevision::StructureStamp() const {
    const TDvkRootData* root = FParas ? FParas->RootData() : nullptr;
    // Without a paragraph list or root the stamp stays 0, so structure changes cannot invalidate
    // the ranges.
    return root ? root->StructureStamp() : 0;
}

void TDvkRevision::GatherIfInvalid() {
    if (Invalid()) Collect();
}

bool TDvkRevision::BeginIterate(const TDvkLogPos& APos, bool ANext) {
    // Gathering first keeps FindNext and FindPrev from seeing ranges whose runs are gone.
    GatherIfInvalid();
    FIterRange = ANext ? FRanges->FindNext(APos) : FRanges->FindPrev(APos);
    return FIterRange != nullptr;
}

bool TDvkRevision::IterateNext() {
    GatherIfInvalid();
    // A regathering above resets the current range to nil, so the walk then begins again at the
    // first range.
    const int32_t next = FIterRange ? FIterRange->Index() + 1 : 0;
    FIterRange = next < FRanges->Count() ? FRanges->GetItems(next) : nullptr;
    return FIterRange != nullptr;
}

bool TDvkRevision::IteratePrev() {
    GatherIfInvalid();
    // From none, the last range; with no ranges prev is -1 and the answer is false.
    const int32_t prev = FIterRange ? FIterRange->Index() - 1 : FRanges->Count() - 1;
    FIterRange = prev >= 0 && prev < FRanges->Count() ? FRanges->GetItems(prev) : nullptr;
    return FIterRange != nullptr;
}

template <class F> void TDvkRevision::ForEachRevision(F&& AVisit, bool AFormats) {
    for (TDvkLogPara* para = FParas ? FParas->First() : nullptr; para; para = para->Next()) {
        // Paragraph and character-format revisions are visited only with AFormats; run revisions
        // are always visited.
        if (AFormats && para->PAPX() && para->PAPX()->Revision()) AVisit(*para->PAPX()->Revision());
        for (int32_t i = 0; i < para->Count(); ++i) {
            TDvkCharRun* run = para->GetItems(i);
            if (run->Revision()) AVisit(*run->Revision());
            if (AFormats && run->CHPX() && run->CHPX()->Revision()) AVisit(*run->CHPX()->Revision());
        }
    }
}

void TDvkRevision::EnableAuthor(const UString& AAuthor, bool AEnable) {
    ForEachRevision(
        [&](TDvkRevisionData& data) {
            if (data.Author() == AAuthor) data.SetEnabled(AEnable);
        },
        true);
    // Disabled data opens no ranges, so gathering again drops or restores that author's ranges.
    Collect();
}

void TDvkRevision::EnableAuthor(int32_t AIndex, bool AEnable) {
    // Gathers first so AIndex refers to the current author list; an index outside it does nothing.
    GatherIfInvalid();
    if (AIndex >= 0 && AIndex < FAuthors->Count())
        EnableAuthor(UString(FAuthors->GetItems(AIndex)->Name()), AEnable);
}

void TDvkRevision::EnableAuthors(bool AEnable) {
    ForEachRevision([&](TDvkRevisionData& data) { data.SetEnabled(AEnable); }, false);
    Collect();
}

// --- accepting and rejecting --------------------------------------------------------------------

namespace {

struct TRunAt {
    TDvkLogPara* Para;
    TDvkCharRun* Run;
};

// The runs of a range from its first to its last, across paragraphs.
std::vector<TRunAt> RunsOf(const TDvkRevisionRange& ARange) {
    std::vector<TRunAt> runs;
    TDvkLogPara* para = ARange.Para1();
    TDvkCharRun* run = ARange.CR1();
    while (para && run) {
        runs.push_back({para, run});
        // The walk stops at the last run, or at the end of Para2 or of the list if that run is
        // never met.
        if (run == ARange.CR2()) break;
        run = run->Next();
        // At a paragraph's end the walk moves to the next paragraph's first run, passing over
        // empty ones: runs r1 in P1, none in P2 and r2 in P3 give r1, r2.
        while (!run && para != ARange.Para2()) {
            para = para->Next();
            run = para ? para->CRFirst() : nullptr;
        }
    }
    return runs;
}

bool IsMove(TDvkRevisionType AType) {
    return AType == TDvkRevisionType::artMoveFrom || AType == TDvkRevisionType::artMoveTo;
}

void DeleteRun(const TRunAt& AAt) {
    AAt.Para->Runs().Delete(AAt.Run->Index());
}

} // namespace

void TDvkRevision::ApplyRange(TDvkRevisionRange& ARange, bool AAccept, std::vector<TDvkLogPara*>& ATouched) {
    TDvkRevisionData* data = ARange.Revision();
    if (!data) return;
    const TDvkRevisionType rangeType = data->RevType();
    std::vector<TRunAt> runs = RunsOf(ARange);
    // Paragraphs are recorded before any run is deleted, while the runs still name them.
    for (const TRunAt& at : runs)
        if (std::find(ATouched.begin(), ATouched.end(), at.Para) == ATouched.end())
            ATouched.push_back(at.Para);

    // A paragraph-format revision is dropped from its bag on accept and reject alike; the
    // paragraph's runs stay untouched.
    if (rangeType == TDvkRevisionType::artFormatPAPX) {
        if (auto* bag = static_cast<TDvkPAPX*>(data->Object()); bag && bag->Revision() == data)
            bag->RemoveRevision(); // frees data
        // The data may already be freed, so nothing after this point may use it.
        return;
    }
    // Last to first: deleting a run shifts only the runs after it, which are already done.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        TDvkCharRun* run = it->Run;
        if (rangeType == TDvkRevisionType::artFormatCHPX) {
            // A character-format revision is likewise dropped either way, without deleting the
            // run.
            if (run->CHPX() && run->CHPX()->Revision()) run->CHPX()->RemoveRevision();
            continue;
        }
        // Each run's own revision decides, not the range's, which matters inside a move range
        // whose runs carry their own data.
        TDvkRevisionData* own = run->Revision();
        if (!own) continue;
        const bool mark = AsMoveMark(run) != nullptr;
        bool remove = false;
        // Accepting keeps inserted text and deletes deleted text, rejecting does the reverse; move
        // marks go either way, e.g. accepting a move-to deletes its marks and keeps the moved
        // runs.
        switch (own->RevType()) {
        case TDvkRevisionType::artInsert:
        case TDvkRevisionType::artMoveTo:
            remove = AAccept ? mark : true;
            break;
        case TDvkRevisionType::artDelete:
        case TDvkRevisionType::artMoveFrom:
            remove = AAccept ? true : mark;
            break;
        case TDvkRevisionType::artUnknown:
        case TDvkRevisionType::artFormatCHPX:
        case TDvkRevisionType::artFormatPAPX:
            break;
        }
        // Kept runs lose their revision, so the next gathering no longer sees them.
        if (remove)
            DeleteRun(*it);
        else
            run->RemoveRevision();
    }
}

namespace {

// Runs are joined again; a paragraph left without runs leaves its list, except the last one of a
// list, which keeps an empty run. Last first, so deleting never moves a paragraph still to visit.
void CleanUp(std::vector<TDvkLogPara*>& AParas) {
    for (auto it = AParas.rbegin(); it != AParas.rend(); ++it) {
        TDvkLogPara* para = *it;
        if (para->Count() > 0)
            para->CombineCharRuns();
        else if (para->Paras() && para->Paras()->Count() > 1)
            para->Paras()->Delete(para->Index());
        else
            para->Runs().Add();
    }
}

} // namespace

void TDvkRevision::Resolve(TDvkRevisionRange* ARange, bool AAccept) {
    if (ARange && Invalid()) {
        // A range gathered before the runs changed may refer to freed runs: it is not applied.
        Collect();
        return;
    }
    // With a nil argument the current range is used; if gathering here found the ranges stale, it
    // cleared that range and nothing is applied.
    GatherIfInvalid();
    TDvkRevisionRange* range = ARange ? ARange : FIterRange;
    // A range from another list is ignored.
    if (!range || range->Parent() != FRanges.get()) return;
    // The index is kept to choose the current range after gathering again.
    const int32_t oldIndex = range->Index();
    if (!AAccept && FRevDeleted) FRevDeleted(range);
    // While set, deletion callbacks leave the ranges being applied in place and Collect stays
    // idle.
    FIsWorking = true;
    try {
        std::vector<TDvkLogPara*> touched;
        // Accepting a move first accepts its partner, so both halves resolve together; rejecting
        // applies only this range.
        if (AAccept && range->Revision() && IsMove(range->Revision()->RevType()))
            if (TDvkRevisionRange* partner = FRanges->FindMove(range)) ApplyRange(*partner, true, touched);
        ApplyRange(*range, AAccept, touched);
        // Clean-up waits until every range is applied, so merging runs cannot free runs that a
        // later range still lists.
        CleanUp(touched);
    } catch (...) {
        // On failure the ranges are marked stale and the exception passes on; the next use gathers
        // again.
        FIsWorking = false;
        FInvalid = true;
        throw;
    }
    FIsWorking = false;
    // Runs and paragraphs went away: every range is gathered again.
    Collect();
    // E.g. resolving range 2 of 5 leaves 4 ranges, and the current one becomes the former range 3,
    // now at index 2; resolving the last range clears it.
    FIterRange = oldIndex < FRanges->Count() ? FRanges->GetItems(oldIndex) : nullptr;
}

void TDvkRevision::Accept(TDvkRevisionRange* ARange) {
    Resolve(ARange, true);
}

void TDvkRevision::Reject(TDvkRevisionRange* ARange) {
    Resolve(ARange, false);
}

void TDvkRevision::AcceptAll() {
    GatherIfInvalid();
    // Always the first range, since every step regathers and frees the old ranges; e.g. 3 ranges
    // shrink to 2, 1, 0. A step that does not lower the count ends the loop.
    for (int32_t count = FRanges->Count(); count > 0;) {
        Accept(FRanges->GetItems(0));
        const int32_t now = FRanges->Count();
        if (now >= count) break;
        count = now;
    }
}

void TDvkRevision::RejectAll() {
    GatherIfInvalid();
    for (int32_t count = FRanges->Count(); count > 0;) {
        // As in AcceptAll, a step that leaves the count unchanged stops the loop.
        Reject(FRanges->GetItems(0));
        const int32_t now = FRanges->Count();
        if (now >= count) break;
        count = now;
    }
}

// ---- over a selection ----------------------------------------------------------------------------------

namespace {

// The span of a range as two positions: the start of its first run and the end of its last run.
void SpanOf(const TDvkRevisionRange& ARange, TDvkLogPos& AFirst, TDvkLogPos& ALast) {
    ARange.CopyFirstTo(AFirst);
    ARange.CopyLastTo(ALast);
}

bool Overlaps(const TDvkRevisionRange& ARange, const TDvkLogSelection& ASelection) {
    TDvkLogPos first, last;
    SpanOf(ARange, first, last);
    const TDvkLogPos& f = ASelection.FirstPos();
    const TDvkLogPos& l = ASelection.LastPos();
    // A caret overlaps when it lies within the span, ends included.
    if (ASelection.IsEmpty()) return first.Compare(f) >= 0 && f.Compare(last) >= 0;
    // A real selection must overlap strictly: a range that ends exactly where the selection starts
    // does not count.
    return first.Compare(l) > 0 && f.Compare(last) > 0;
}

} // namespace

std::vector<TDvkRevisionRange*> TDvkRevision::CollectIn(const TDvkLogSelection& ASelection) {
    std::vector<TDvkRevisionRange*> out;
    // An invalid selection answers an empty list without gathering.
    if (!ASelection.Valid()) return out;
    // Gathers unconditionally, so the answered pointers stay current only until the next change.
    Collect();
    for (int32_t i = 0; i < FRanges->Count(); ++i)
        if (TDvkRevisionRange* range = FRanges->GetItems(i); Overlaps(*range, ASelection))
            out.push_back(range);
    return out;
}

int32_t TDvkRevision::ResolveIn(const TDvkLogSelection& ASelection, bool AAccept) {
    // The ranges are known by their revision data: every resolution gathers the ranges anew, and the
    // selection may lose its paragraphs on the way.
    std::vector<const TDvkRevisionData*> targets;
    for (TDvkRevisionRange* range : CollectIn(ASelection))
        targets.push_back(range->Revision());
    int32_t done = 0;
    // guard bounds the steps to the number of targets; each step resolves the first listed range
    // whose data is a target.
    for (size_t guard = targets.size(); guard > 0; --guard) {
        TDvkRevisionRange* next = nullptr;
        for (int32_t i = 0; i < FRanges->Count() && !next; ++i)
            if (std::find(targets.begin(), targets.end(), FRanges->GetItems(i)->Revision()) != targets.end())
                next = FRanges->GetItems(i);
        if (!next) break;
        const int32_t before = FRanges->Count();
        Resolve(next, AAccept);
        // done counts resolutions, not ranges removed: accepting a move removes its partner as
        // well.
        ++done;
        // A resolution that removes no range ends the loop.
        if (FRanges->Count() >= before) break;
    }
    return done;
}

int32_t TDvkRevision::AcceptIn(const TDvkLogSelection& ASelection) {
    return ResolveIn(ASelection, true);
}

int32_t TDvkRevision::RejectIn(const TDvkLogSelection& ASelection) {
    return ResolveIn(ASelection, false);
}

TDvkRevision::TCommandFlags TDvkRevision::EnablingFlags(const TDvkLogSelection& ASelection) {
    TCommandFlags flags;
    if (!ASelection.Valid()) return flags;
    // CollectIn gathers first, so the Next and Prev lookups below see fresh ranges.
    flags.Accept = flags.Reject = !CollectIn(ASelection).empty();
    // Next searches past the selection's end, Prev before its start.
    flags.Next = FRanges->FindNext(ASelection.LastPos()) != nullptr;
    flags.Prev = FRanges->FindPrev(ASelection.FirstPos()) != nullptr;
    return flags;
}
