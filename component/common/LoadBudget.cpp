/*
 * Builds the over-limit message and raises it. TSpentAhead's advance is kept inside the budget:
 * construction swaps any earlier advance for the new one and raises at once if the total passes
 * the limit. Destruction removes whatever of the advance was not drawn.
 */
#include "component/common/LoadBudget.h"

#include <string>

void TLoadBudget::Reset() {
    FSpent = 0;
    FAhead = 0;
    FPart.clear();
}

UString TLoadBudget::ExceededMessage(uint64_t ALimit, const UString& APart) {
    constexpr uint64_t kMB = 1ull << 20;
    // 1000 << 20 gives "1000 MB". A limit of 1572864 bytes is not a whole number of megabytes and
    // gives "1536 KB" (the amount shifted right by 10).
    const std::string amount =
        ALimit % kMB == 0 ? std::to_string(ALimit / kMB) + " MB" : std::to_string(ALimit >> 10) + " KB";
    UString message =
        FromUtf8("The document would take more than " + amount + " of memory and can not be read");
    if (!APart.empty()) message += u" (stopped in " + APart + u")";
    return message + u".";
}

void TLoadBudget::RaiseExceeded() const {
    throw TLoadLimitExceeded(ExceededMessage(FLimit, FPart));
}

void TLoadBudget::RaiseExceeded(uint64_t ALimit) {
    throw TLoadLimitExceeded(ExceededMessage(ALimit, UString()));
}

TSpentAhead::TSpentAhead(TLoadBudget& ABudget, uint64_t ABytes) : FBudget(ABudget) {
    FBudget.FSpent -= FBudget.FAhead; // one step spends ahead at a time
    FBudget.FAhead = ABytes;
    FBudget.FSpent += ABytes;
    if (FBudget.FSpent > FBudget.FLimit) FBudget.RaiseExceeded();
}

TSpentAhead::~TSpentAhead() {
    // FAhead is what Spend has not drawn yet, so only the undrawn rest is taken back out of
    // FSpent.
    FBudget.FSpent -= FBudget.FAhead;
    FBudget.FAhead = 0;
}
