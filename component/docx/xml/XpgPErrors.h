// Problem collector of a binding document: unknown elements and attributes are reported here and
// reading goes on. Only the last text is kept; the handler (when set) sees each one.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "component/common/UString.h"

// xemInvalidValue: a value that could not be converted (args: name="value"); reading goes on.
enum TXpgErrorMsg : int { xemUnknownAttribute = 0, xemUnknownElement = 1, xemInvalidValue = 2 };

class TXpgPErrors {
public:
    using TErrorEvent = std::function<void(TXpgPErrors& ASender)>;

    // Formats "Row %d: Unknown Element "%s"" (or Attribute, or "Invalid value "%s""), keeps it and
    // calls the handler.
    void Error(TXpgErrorMsg AMsg, const UString& AArgs, int ARow);
    void Error(TXpgErrorMsg AMsg, std::string_view AArgsLatin1, int ARow);

    void SetOnError(TErrorEvent AHandler) { fErrorEvent = std::move(AHandler); }
    const UString& ErrorText() const { return fErrorText; }
    // Nothing is recorded, so there is never anything to count or list.
    int Count() const { return 0; }
    void GetDuplicates(std::vector<UString>&) const {}

    bool NoDuplicates() const { return fNoDuplicates; }
    void SetNoDuplicates(bool AValue) { fNoDuplicates = AValue; }

private:
    bool fNoDuplicates = false;
    UString fErrorText;
    TErrorEvent fErrorEvent;
};
