// The error sink of one document: numbered reports become fixed texts, counted per level, and
// raised as DvkException only for the levels the owner asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkSet.h"

enum class TDvkErrorLevel : uint8_t {
    aelMessage = 0,
    aelHint = 1,
    aelWarning = 2,
    aelError = 3,
    aelFatal = 4,
    aelDebug = 5,
};
using TDvkErrorLevels = TDvkSet<TDvkErrorLevel>;

// One recorded text with its report number (1000-1999 messages, 3000-3999 warnings,
// 4000-4999 errors).
struct TDvkErrorEntry {
    UString Text;
    int32_t Number = 0;
};

class TDvkErrorManager;
// Stored for the owner; nothing in the sink fires it.
using TDvkErrorEvent = std::function<void(TDvkErrorManager* Sender, const UString& AText, int32_t AErrorNo)>;

class TDvkErrorManager {
public:
    TDvkErrorManager();
    TDvkErrorManager(const TDvkErrorManager&) = delete;
    TDvkErrorManager& operator=(const TDvkErrorManager&) = delete;

    // Counters back to 0, texts emptied.
    void Clear();

    void Error(const UString& AText, int32_t AErrorNo);
    // Only 4500 is known (two arguments); any other number does nothing.
    void Error(const std::vector<UString>& AArgs, int32_t AErrorNo);
    void Warning(const UString& AText, int32_t AErrorNo);
    // Numbers 3501, 3503, 3508, 3511, 3516, 3518, 3519, 3521, 3522 (two arguments).
    void Warning(const std::vector<UString>& AArgs, int32_t AErrorNo);
    void Message(const UString& AText);
    // Accepted and ignored.
    void Hint(const UString& AText, int32_t AErrorNo);
    void Hint(const std::vector<UString>& AArgs, int32_t AErrorNo);
    void Fatal(const UString& AText, int32_t AErrorNo);
    void Fatal(const std::vector<UString>& AArgs, int32_t AErrorNo);
    void Debug(const UString& AText);

    // Append the recorded texts numbered 4000-4999 / 3000-3999 / 1000-1999, in report order.
    void GetErrors(std::vector<UString>& AList) const;
    void GetWarnings(std::vector<UString>& AList) const;
    void GetMessages(std::vector<UString>& AList) const;

    // The fixed texts, exposed for the callers that want them without recording.
    static UString ErrorText(const UString& AText, int32_t AErrorNo);
    static UString WarningText(const UString& AText, int32_t AErrorNo);

    int32_t ErrorCount() const { return fErrorCount; }
    int32_t MessageCount() const { return fMsgCount; }
    int32_t HintCount() const { return fHintCount; }
    int32_t WarningCount() const { return fWarnCount; }
    int32_t FatalCount() const { return fFatalCount; }
    // Hints, warnings, errors and fatals; messages are not included.
    int32_t Count() const;
    const std::vector<TDvkErrorEntry>& Text() const { return fText; }

    TDvkErrorLevels Levels() const { return fLevels; }
    void SetLevels(TDvkErrorLevels AValue) { fLevels = AValue; }
    TDvkErrorLevels ExceptionLevels() const { return fException; }
    void SetExceptionLevels(TDvkErrorLevels AValue) { fException = AValue; }
    bool LogMsgs() const { return fLogMsgs; }
    void SetLogMsgs(bool AValue) { fLogMsgs = AValue; }
    const TDvkErrorEvent& OnError() const { return fErrorEvent; }
    void SetOnError(TDvkErrorEvent AValue) { fErrorEvent = std::move(AValue); }

private:
    void Record(const UString& AText, int32_t AErrorNo, TDvkErrorLevel ALevel);
    void Collect(std::vector<UString>& AList, int32_t ALow, int32_t AHigh) const;

    std::vector<TDvkErrorEntry> fText;
    TDvkErrorLevels fLevels;
    TDvkErrorLevels fException;
    bool fLogMsgs = false;
    int32_t fMsgCount = 0;
    int32_t fHintCount = 0;
    int32_t fWarnCount = 0;
    int32_t fErrorCount = 0;
    int32_t fFatalCount = 0;
    TDvkErrorEvent fErrorEvent;
};
