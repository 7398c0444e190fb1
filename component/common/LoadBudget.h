// What one load of a document may take in memory.
//
// A reader keeps one budget per load and spends from it as the load grows: the bytes of the parts it
// inflates, the trees they are parsed into and the document model it builds (by an estimate of what each
// kind of object takes). Spending past the limit ends the load with TLoadLimitExceeded, whose message
// says so in words and names the part being read, so a small hostile file is refused early instead of
// exhausting the memory. Nothing is given back: the budget bounds everything the load ever took.
#pragma once

#include <algorithm>
#include <cstdint>

#include "component/common/Exceptions.h"
#include "component/common/UString.h"

// The end of a load that would take more memory than its budget allows. Every step that skips a damaged
// part passes it on: the load as a whole stops.
class TLoadLimitExceeded : public Exception {
public:
    using Exception::Exception;
};

class TLoadBudget {
public:
    // What a load may take unless its reader is told otherwise.
    static constexpr uint64_t kMaxLoadBytes = 1000ull << 20;

    explicit TLoadBudget(uint64_t ALimit = kMaxLoadBytes) : FLimit(ALimit) {}

    // ABytes more; raises TLoadLimitExceeded once the total passes the limit:
    // "The document would take more than 1000 MB of memory and can not be read (stopped in
    // word/document.xml)."
    void Spend(uint64_t ABytes) {
        const uint64_t drawn = std::min(FAhead, ABytes); // already spent ahead
        FAhead -= drawn;
        FSpent += ABytes - drawn;
        if (FSpent > FLimit) [[unlikely]]
            RaiseExceeded();
    }
    uint64_t Spent() const { return FSpent; }
    // Spent ahead and not drawn yet (TSpentAhead).
    uint64_t Ahead() const { return FAhead; }
    uint64_t Limit() const { return FLimit; }
    void SetLimit(uint64_t ALimit) { FLimit = ALimit; }
    // The part now being read, named in the message (empty: none named).
    void SetPart(const UString& APart) { FPart = APart; }
    const UString& Part() const { return FPart; }
    // Starts a new load: nothing spent, no part named.
    void Reset();
    // An input of ABytes that the load reads whole: refused from its size, before any of it is read,
    // when the input alone passes the limit.
    void CheckInputSize(uint64_t ABytes) const {
        if (ABytes > FLimit) RaiseExceeded();
    }

    // The message for a limit, e.g. "... more than 1000 MB of memory ..." (a limit that is no whole number
    // of megabytes is given in kilobytes).
    static UString ExceededMessage(uint64_t ALimit, const UString& APart);
    // Raises TLoadLimitExceeded for a load of no named part under ALimit.
    [[noreturn]] static void RaiseExceeded(uint64_t ALimit);

private:
    friend class TSpentAhead;
    [[noreturn]] void RaiseExceeded() const;

    uint64_t FLimit;
    uint64_t FSpent = 0;
    uint64_t FAhead = 0; // part of FSpent that the spending to come draws from before it adds
    UString FPart;
};

// What a step will take for certain (a lower bound, known before the step builds anything), spent when
// the step begins, so that a step bound to pass the limit stops before it takes the memory. While it
// lives, the step's own spending draws from it first, so nothing is counted twice; what the step did
// not draw (it stopped early) is given back when it ends, so the spent total is then what it would
// have been without it.
class TSpentAhead {
public:
    TSpentAhead(TLoadBudget& ABudget, uint64_t ABytes);
    ~TSpentAhead();
    TSpentAhead(const TSpentAhead&) = delete;
    TSpentAhead& operator=(const TSpentAhead&) = delete;

private:
    TLoadBudget& FBudget; // the load's, which outlives the step
};
