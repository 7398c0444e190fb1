// The tracked-change manager of a document root: makes revision data with author, name and
// colour, records revisions read from a file and keeps the authors with their usage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkDateTime.h"
#include "component/model/doc/DvkRevisionData.h"

class TDvkLogParas;
class TDvkLogPara;
class TDvkCharRun;
class TDvkRevisionRanges;
class TDvkLogPos;
class TDvkLogSelection;

class TDvkRevisionAuthor {
public:
    explicit TDvkRevisionAuthor(const UString& AName) : FName(AName) {}
    const UString& Name() const { return FName; }
    int32_t Usage() const { return FUsage; }
    bool Visible() const { return FVisible; }

private:
    friend class TDvkRevisionAuthors;
    UString FName;
    int32_t FUsage = 0;
    bool FVisible = true;
};

class TDvkRevisionAuthors {
public:
    // Existing name: usage + 1; new name: usage 1, visible, appended. Returns its index.
    int32_t AddAuthor(const UString& AName);
    // Usage - 1; removed at 0; an unknown name changes nothing.
    void DeleteAuthor(const UString& AName);
    // Index of the name compared without case, or -1.
    int32_t IndexOf(const UString& AName) const;
    TDvkRevisionAuthor* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Clear();

private:
    // Numbers the places of the authors from AFirst on anew.
    void PlaceFrom(size_t AFirst);

    std::vector<std::unique_ptr<TDvkRevisionAuthor>> FItems;
    // Each author's place by its name (a view of the author's own name), compared as IndexOf compares.
    std::unordered_map<UStringView, int32_t, TSameTextHash, TSameTextEqual> FPlaces;
};

enum class TDvkRevisionRangeSortOrder : uint8_t {
    arrsoDocument = 0,
    arrsoAuthor = 1,
    arrsoDate = 2,
    arrsoType = 3
};

// A stretch of runs marked by one revision; references runs without owning them.
class TDvkRevisionRange {
public:
    TDvkRevisionRange(TDvkRevisionRanges* AParent, TDvkLogPara* APara, TDvkCharRun* ARun,
                      TDvkRevisionData* ARevision);
    TDvkRevisionData* Revision() const { return FRevision; }
    int32_t Index() const { return FIndex; }
    TDvkRevisionRanges* Parent() const { return FParent; }
    void Update(TDvkLogPara* APara, TDvkCharRun* ARun) {
        FPara2 = APara;
        FCR2 = ARun;
    }
    TDvkLogPara* Para1() const { return FPara1; }
    TDvkCharRun* CR1() const { return FCR1; }
    TDvkLogPara* Para2() const { return FPara2; }
    TDvkCharRun* CR2() const { return FCR2; }
    // Paragraph 1 at the first run's start; paragraph 2 at the last run's end.
    void CopyFirstTo(TDvkLogPos& APos) const;
    void CopyLastTo(TDvkLogPos& APos) const;
    void CopyTo(TDvkLogSelection& ASelection) const;
    UString PlainText() const;

private:
    friend class TDvkRevisionRanges;
    TDvkRevisionRanges* FParent; // the list that owns this range
    TDvkRevisionData* FRevision; // not owned
    int32_t FIndex = 0;
    TDvkCharRun* FCR1;
    TDvkLogPara* FPara1;
    TDvkCharRun* FCR2;
    TDvkLogPara* FPara2;
};

class TDvkRevisionRanges {
public:
    TDvkRevisionRange* Add(TDvkLogPara* APara, TDvkCharRun* ARun, TDvkRevisionData* ARevision);
    // First other range of a move kind whose revision name equals AFirst's.
    TDvkRevisionRange* FindMove(const TDvkRevisionRange* AFirst) const;
    // The first range whose span holds APos; the first that begins at or after it; the last that
    // ends at or before it.
    TDvkRevisionRange* Find(const TDvkLogPos& APos) const;
    TDvkRevisionRange* FindNext(const TDvkLogPos& APos) const;
    TDvkRevisionRange* FindPrev(const TDvkLogPos& APos) const;
    TDvkRevisionRange* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Remove(int32_t AIndex);
    void Sort(TDvkRevisionRangeSortOrder AOrder);
    TDvkRevisionRangeSortOrder SortOrder() const { return FSortOrder; }
    void Clear() { FItems.clear(); }

private:
    void Renumber();
    std::vector<std::unique_ptr<TDvkRevisionRange>> FItems;
    TDvkRevisionRangeSortOrder FSortOrder = TDvkRevisionRangeSortOrder::arrsoDocument;
};

class TDvkRevision {
public:
    using TNotifyEvent = std::function<void(TDvkRevisionRange* ARange)>;

    // AParas: the paragraph list whose runs carry the revisions; it outlives the manager.
    explicit TDvkRevision(TDvkLogParas* AParas);
    TDvkRevision(const TDvkRevision&) = delete;
    TDvkRevision& operator=(const TDvkRevision&) = delete;
    ~TDvkRevision();

    // New revision data of the author and kind; the caller attaches it to a run or bag.
    std::unique_ptr<TDvkRevisionData> Add(const UString& AAuthor, TDvkRevisionType AType);
    // A revision read from a file: Add, then its id and date.
    std::unique_ptr<TDvkRevisionData> FileAdd(int32_t AId, const UString& AAuthor, TDvkRevisionType AType,
                                              TDateTime ADate);
    bool TrackChanges() const { return FTrackChanges; }
    void SetTrackChanges(bool v) { FTrackChanges = v; }
    void Clear();

    // Gathers the marked stretches of the paragraph list into ranges, in document order (skipped
    // while accepting, rejecting or updating); then fires OnChanged.
    void Collect();
    // Move the current range; from none, the first (next) or the last (previous). False at the ends.
    bool IterateNext();
    bool IteratePrev();
    // The current range becomes FindNext (ANext) or FindPrev of APos; tells whether there is one.
    bool BeginIterate(const TDvkLogPos& APos, bool ANext);
    // Enables or disables the run, character-format and paragraph-format revisions of an author
    // (exact name), then gathers again.
    void EnableAuthor(const UString& AAuthor, bool AEnable);
    void EnableAuthor(int32_t AIndex, bool AEnable);
    // Every run revision (not the format revisions).
    void EnableAuthors(bool AEnable);

    // Accepts or rejects a range (nil: the current one) in the paragraph list, then gathers the
    // ranges again; the current range becomes the one now at the old index. Rejecting fires
    // OnRevDeleted with the range before its runs change, while it still refers to live runs.
    void Accept(TDvkRevisionRange* ARange = nullptr);
    void Reject(TDvkRevisionRange* ARange = nullptr);
    // Repeat on the first range while ranges remain and each step removed one.
    void AcceptAll();
    void RejectAll();

    // Over a selection: the ranges whose span overlaps it (a caret: that holds it), gathered afresh, and
    // accepting or rejecting each of them (partners of moves included); the number resolved is answered.
    // Resolving may remove paragraphs the selection refers to: set it again afterwards.
    std::vector<TDvkRevisionRange*> CollectIn(const TDvkLogSelection& ASelection);
    int32_t AcceptIn(const TDvkLogSelection& ASelection);
    int32_t RejectIn(const TDvkLogSelection& ASelection);
    // Which revision commands have something to act on at a selection.
    struct TCommandFlags {
        bool Accept = false;
        bool Reject = false;
        bool Next = false;
        bool Prev = false;
    };
    TCommandFlags EnablingFlags(const TDvkLogSelection& ASelection);

    void BeginUpdate();
    void EndUpdate();
    // The deletion event of every revision data made by Add.
    void RevisionDeleted(TDvkRevisionData* ASender);

    TDvkRevisionRanges* Ranges() const { return FRanges.get(); }
    TDvkRevisionAuthors* Authors() const { return FAuthors.get(); }
    TDvkRevisionRange* IterRange() const { return FIterRange; }
    // Set by Add, Clear and a deleted revision, and whenever runs or paragraphs joined or left a list
    // in any flow of the document since the ranges were gathered.
    bool Invalid() const { return FInvalid || StructureChangedSinceGathering(); }
    void SetInvalid(bool v) { FInvalid = v; }
    TDvkLogParas* Paras() const { return FParas; }

    void SetOnRevDeleted(TNotifyEvent ev) { FRevDeleted = std::move(ev); }
    void SetOnChanged(std::function<void()> ev) { FChangedEvent = std::move(ev); }

    // Colour of the n-th author (1-based), cycling through the 13 author colours.
    static uint32_t AuthorColor(int32_t n);

private:
    uint64_t StructureStamp() const;
    bool StructureChangedSinceGathering() const { return StructureStamp() != FGatheredStamp; }
    void GatherIfInvalid();
    // Applies one range to its runs (no partner handling; AAccept false rejects) and adds the
    // paragraphs it touched to ATouched, for the clean-up after every range is applied.
    void ApplyRange(TDvkRevisionRange& ARange, bool AAccept, std::vector<TDvkLogPara*>& ATouched);
    void Resolve(TDvkRevisionRange* ARange, bool AAccept);
    int32_t ResolveIn(const TDvkLogSelection& ASelection, bool AAccept);
    template <class F> void ForEachRevision(F&& AVisit, bool AFormats);

    std::unique_ptr<TDvkRevisionRanges> FRanges;
    std::unique_ptr<TDvkRevisionAuthors> FAuthors;
    TDvkLogParas* FParas; // not owned
    TDvkRevisionRange* FIterRange = nullptr;
    bool FTrackChanges = false;
    TNotifyEvent FRevDeleted;
    std::function<void()> FChangedEvent;
    bool FIsWorking = false;
    bool FInvalid = true;
    int32_t FTempCount = 0;
    int32_t FInternalIdCnt = 10000;
    uint64_t FGatheredStamp = 0; // the document's structure stamp when the ranges were gathered
    // Set while the manager lives; revision data that outlive it must not call back.
    std::shared_ptr<TDvkRevision*> FAlive;
};
