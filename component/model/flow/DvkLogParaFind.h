// Text search in one paragraph: the state of one search, kept by the paragraph while it runs.
#pragma once

#include <cstdint>

#include "component/common/UString.h"
#include "component/model/core/DvkSet.h"

class TDvkLogPara;

enum class TDvkFindTextOption : uint8_t { aftoMatchCase = 0, aftoWholeWordsOnly = 1, aftoWildcards = 2 };
using TDvkFindTextOptions = TDvkSet<TDvkFindTextOption>;

// Positions are 1-based in the paragraph's Text, the same text the run positions count, both when a
// search starts and whenever the paragraph changes under it. Without aftoMatchCase both texts are
// compared upper-cased; aftoWholeWordsOnly takes only matches with no letter or digit on either side;
// aftoWildcards lets "?" stand for one character and "*" for any stretch (the shortest that fits).
class DvkLogParaFindData {
public:
    explicit DvkLogParaFindData(const TDvkLogPara* APara) : FPara(APara) {}

    void BeginFind(const UString& AText, int32_t ACharPos, TDvkFindTextOptions AOptions);
    // ACharPos := the start of the next match at or after FindCharPos (0 when none); the search then
    // continues after the match. False when there is none.
    bool FindNext(int32_t& ACharPos);
    // Like FindNext, also giving the length of the match (wildcards make it differ from the text's).
    bool FindNext(int32_t& ACharPos, int32_t& ALength);
    void EndFind() { FFindSrcText.clear(); }
    // The paragraph changed: the searched text is taken again.
    void InvalidateScrText();

    const UString& FindText() const { return FFindText; }
    void SetFindText(const UString& Value) { FFindText = Value; }
    const UString& FindSrcText() const { return FFindSrcText; }
    void SetFindSrcText(const UString& Value) { FFindSrcText = Value; }
    int32_t FindCharPos() const { return FFindCharPos; }
    void SetFindCharPos(int32_t Value) { FFindCharPos = Value; }
    TDvkFindTextOptions FindOptions() const { return FFindOptions; }
    void SetFindOptions(TDvkFindTextOptions Value) { FFindOptions = Value; }

private:
    UString Prepared(const UString& AText) const;
    // Length of a match of the pattern at index AAt of the source, or -1.
    int32_t MatchAt(size_t AAt) const;
    bool WholeWordAt(size_t AAt, int32_t ALength) const;

    const TDvkLogPara* FPara; // the paragraph that owns this state
    UString FFindText;
    UString FFindSrcText;
    int32_t FFindCharPos = 1;
    TDvkFindTextOptions FFindOptions;
};
