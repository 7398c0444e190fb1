// Problem collector of a binding document: unknown elements and attributes are reported here and
// reading goes on. Only the last problem is kept; the handler (when set) sees each one. The text is
// formed only when asked for: a document with many unknown elements costs a copy of their names.
#pragma once

#include <functional>
#include <string>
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
    const UString& ErrorText() const;
    // Nothing is recorded, so there is never anything to count or list.
    int Count() const { return 0; }
    void GetDuplicates(std::vector<UString>&) const {}

    bool NoDuplicates() const { return fNoDuplicates; }
    void SetNoDuplicates(bool AValue) { fNoDuplicates = AValue; }

private:
    bool fNoDuplicates = false;
    // The last problem: its kind, arguments (Latin-1 bytes, or UTF-16 when given so) and row; the text
    // is formed from them on first use.
    TXpgErrorMsg fMsg = xemUnknownAttribute;
    std::string fArgsLatin1;
    UString fArgs;
    bool fArgsWide = false;
    int fRow = 0;
    mutable UString fErrorText;
    mutable bool fTextValid = true;
    TErrorEvent fErrorEvent;
};
