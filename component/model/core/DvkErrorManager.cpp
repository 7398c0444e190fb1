/*
 * Turns numbered reports into fixed texts and records them for one document. Error and Warning
 * first bump their counter, then return unless that level is in fLevels. Otherwise the text is
 * built by ErrorText or WarningText, or first from a two-argument "%s" template by FormatArgs,
 * then stored with its number and thrown as DvkException when the level is in fException. The Get*
 * readers filter stored entries by number range, so the stored number decides which list a text
 * lands in.
 */
#include "component/model/core/DvkErrorManager.h"

#include "component/common/Exceptions.h"
#include "component/model/core/DvkNumbers.h"

namespace {

const UString kQuote = u"\"";

// "%s" in AFormat replaced by the arguments in turn (missing arguments give empty text).
UString FormatArgs(UStringView AFormat, const std::vector<UString>& AArgs) {
    UString out;
    size_t next = 0;
    for (size_t i = 0; i < AFormat.size(); ++i) {
        // The argument index advances even when no argument is left, so "A %s B %s" with {"x"}
        // gives "A x B ". A '%' at the end or before another letter is copied as is.
        if (AFormat[i] == u'%' && i + 1 < AFormat.size() && AFormat[i + 1] == u's') {
            if (next < AArgs.size()) out += AArgs[next];
            ++next;
            ++i;
        } else {
            out.push_back(AFormat[i]);
        }
    }
    return out;
}

// Prefix, blank, quote, T, quote: the shape of the named warnings.
UString QuotedWarning(UStringView APrefix, const UString& AText) {
    // For example, prefix "Invalid color value" and text zz give: Invalid color value "zz".
    return UString(APrefix) + u" " + kQuote + AText + kQuote;
}

// Templates for the vector overload of Warning; nullptr makes that overload do nothing, not even
// count.
const char16_t* WarningFormat(int32_t AErrorNo) {
    switch (AErrorNo) {
    case 3501:
        return u"Unknown Data Set \"%s\" in Field \"%s\"";
    case 3503:
        return u"Can not find Field \"%s\" in Data Set \"%s\"";
    case 3508:
        return u"Unknown parameter \"%s\" in band \"%s\"";
    case 3511:
        return u"Unknown band type \"%s\" in Band \"%s\"";
    case 3516:
        return u"Unknown name \"%s\" in Formula \"%s\"";
    case 3518:
        return u"Invalid parameter \"%s\" in band \"%s\"";
    case 3519:
        return u"Unknown band \"%s\" in formula \"%s\"";
    case 3521:
        return u"Invalid parameter field \"%s\" in band \"%s\"";
    case 3522:
        return u"Unknown barcode type \"%s\" in band \"%s\"";
    default:
        return nullptr;
    }
}

// Numbers whose single argument is quoted after a fixed prefix; nullptr lets WarningText fall
// through to its range check.
const char16_t* WarningPrefix(int32_t AErrorNo) {
    switch (AErrorNo) {
    case 3500:
        return u"Can not find Data Set";
    case 3502:
        return u"Can not find Data Field";
    case 3504:
        return u"Invalid value for boolean parameter";
    case 3505:
        return u"Invalid value for integer parameter";
    case 3506:
        return u"Invalid value for float parameter";
    case 3507:
        return u"Invalid unit for parameter";
    case 3509:
        return u"Can not find parent band";
    case 3510:
        return u"Invalid field name";
    case 3512:
        return u"Invalid color value";
    case 3513:
        return u"Unknown field parameter";
    case 3514:
        return u"Unknown field parameter value";
    case 3515:
        return u"Missing condition in band";
    case 3517:
        return u"Missing graphic source in";
    case 3520:
        return u"Missing argument in formula";
    default:
        return nullptr;
    }
}

} // namespace

// Every level starts enabled, so every report is recorded until SetLevels narrows it.
TDvkErrorManager::TDvkErrorManager()
    : fLevels{TDvkErrorLevel::aelMessage, TDvkErrorLevel::aelHint,  TDvkErrorLevel::aelWarning,
              TDvkErrorLevel::aelError,   TDvkErrorLevel::aelFatal, TDvkErrorLevel::aelDebug} {}

void TDvkErrorManager::Clear() {
    // Levels and exception levels are kept; only counts and texts are reset.
    fMsgCount = fHintCount = fWarnCount = fErrorCount = fFatalCount = 0;
    fText.clear();
}

int32_t TDvkErrorManager::Count() const {
    // Plain sums of counters that a document cannot drive near 2^31; computed wide anyway.
    int64_t sum = int64_t(fHintCount) + fWarnCount + fErrorCount + fFatalCount;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

// 4500 passes the text through because the vector overload of Error has already formatted it; an
// unknown number drops AText, e.g. 4999 gives "Error 4999".
UString TDvkErrorManager::ErrorText(const UString& AText, int32_t AErrorNo) {
    switch (AErrorNo) {
    case 4004:
        return u"Missing quote in formula: " + AText;
    case 4006:
        return u"Error in formula: " + AText;
    case 4100:
        return u"Duplicate bookmark name " + kQuote + AText + kQuote;
    case 4500:
        return AText;
    case 4501:
        return u"Invalid report band comment. Start and end must be on the same table row.";
    case 4502:
        return u"Band " + kQuote + AText + kQuote + u" is allready defined";
    case 4503:
        return u"All bands must be in the same table";
    default:
        return u"Error " + IntToStr(AErrorNo);
    }
}

UString TDvkErrorManager::WarningText(const UString& AText, int32_t AErrorNo) {
    if (const char16_t* prefix = WarningPrefix(AErrorNo)) return QuotedWarning(prefix, AText);
    // Template numbers arrive already formatted by FormatArgs and are kept as is; outside
    // 3500..3522 AText is dropped, e.g. 3600 gives "Warning 3600".
    if (AErrorNo >= 3500 && AErrorNo <= 3522) return AText;
    return u"Warning " + IntToStr(AErrorNo);
}

void TDvkErrorManager::Record(const UString& AText, int32_t AErrorNo, TDvkErrorLevel ALevel) {
    // An empty text is neither stored nor thrown, though the caller has already counted it.
    if (AText.empty()) return;
    fText.push_back({AText, AErrorNo});
    // The entry is stored before the throw, so it stays in the list for later readers.
    if (fException.Has(ALevel)) throw DvkException(AText);
}

void TDvkErrorManager::Error(const UString& AText, int32_t AErrorNo) {
    // Counted before the level check, so ErrorCount includes reports that were filtered out.
    ++fErrorCount;
    if (!fLevels.Has(TDvkErrorLevel::aelError)) return;
    Record(ErrorText(AText, AErrorNo), AErrorNo, TDvkErrorLevel::aelError);
}

void TDvkErrorManager::Error(const std::vector<UString>& AArgs, int32_t AErrorNo) {
    // Only 4500 is formatted; the inner call counts it once and ErrorText passes the text through
    // unchanged.
    if (AErrorNo == 4500)
        Error(FormatArgs(u"Parent band \"%s\" can not have child band \"%s\"", AArgs), 4500);
}

void TDvkErrorManager::Warning(const UString& AText, int32_t AErrorNo) {
    ++fWarnCount;
    if (!fLevels.Has(TDvkErrorLevel::aelWarning)) return;
    Record(WarningText(AText, AErrorNo), AErrorNo, TDvkErrorLevel::aelWarning);
}

void TDvkErrorManager::Warning(const std::vector<UString>& AArgs, int32_t AErrorNo) {
    if (const char16_t* format = WarningFormat(AErrorNo)) Warning(FormatArgs(format, AArgs), AErrorNo);
}

void TDvkErrorManager::Message(const UString& AText) {
    ++fMsgCount;
    // Goes around Record: a message never throws, and an empty one is still stored.
    if (fLevels.Has(TDvkErrorLevel::aelMessage)) fText.push_back({AText, 1000});
}

// Nothing in this file increments fHintCount or fFatalCount, so these reports add nothing to
// Count.
void TDvkErrorManager::Hint(const UString&, int32_t) {}
void TDvkErrorManager::Hint(const std::vector<UString>&, int32_t) {}
void TDvkErrorManager::Fatal(const UString&, int32_t) {}
void TDvkErrorManager::Fatal(const std::vector<UString>&, int32_t) {}
void TDvkErrorManager::Debug(const UString&) {}

// Appends without clearing AList, keeping the order in which texts were recorded.
void TDvkErrorManager::Collect(std::vector<UString>& AList, int32_t ALow, int32_t AHigh) const {
    for (const TDvkErrorEntry& e : fText)
        if (e.Number >= ALow && e.Number <= AHigh) AList.push_back(e.Text);
}

void TDvkErrorManager::GetErrors(std::vector<UString>& AList) const {
    Collect(AList, 4000, 4999);
}
void TDvkErrorManager::GetWarnings(std::vector<UString>& AList) const {
    Collect(AList, 3000, 3999);
}
void TDvkErrorManager::GetMessages(std::vector<UString>& AList) const {
    Collect(AList, 1000, 1999);
}
