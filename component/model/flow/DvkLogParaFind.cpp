// Searching text, classifying characters and moving by words inside one paragraph.
#include "component/model/flow/DvkLogParaFind.h"

#include <algorithm>
#include <vector>

#include "component/model/core/DvkText.h"
#include "component/model/flow/DvkLogPara.h"

namespace {

bool IsWordChar(char16_t C) {
    // A zero character never counts as a word character.
    return C != 0 && CharTypeOf(C) == TDvkCharType::actAny;
}

bool IsWhiteOrPunct(char16_t C) {
    return IsWhiteSpaceChar(C) || IsPunctuationOrSpace(C);
}

// Whether C belongs to the class that a stretch search walks over.
bool InClass(TDvkCharType AType, char16_t C) {
    // Zero belongs to no class, so every stretch walk stops at it.
    if (C == 0) return false;
    switch (AType) {
    case TDvkCharType::actWhitespace:
        return IsWhiteSpaceChar(C);
    case TDvkCharType::actNotWhitespace:
        return !IsWhiteSpaceChar(C);
    case TDvkCharType::actBreak:
        return C == u'-';
    case TDvkCharType::actPunctuation:
        return IsPunctuationOrSpace(C);
    case TDvkCharType::actNotPunctuation:
        return !IsPunctuationOrSpace(C);
    case TDvkCharType::actAny:
        return IsWordChar(C);
    case TDvkCharType::actInvalid:
    case TDvkCharType::actEndOfPara:
    case TDvkCharType::actGraphic:
        return false;
    }
    return false; // reached only by a value outside the enumeration
}

} // namespace

// ---- one search ----------------------------------------------------------------------------------

UString DvkLogParaFindData::Prepared(const UString& AText) const {
    // The same preparation is applied to both the pattern and the searched text, so the comparison
    // stays consistent.
    return FFindOptions.Has(TDvkFindTextOption::aftoMatchCase) ? AText : UpperCase(AText);
}

void DvkLogParaFindData::BeginFind(const UString& AText, int32_t ACharPos, TDvkFindTextOptions AOptions) {
    // The options are stored before Prepared is called, because Prepared reads them.
    FFindOptions = AOptions;
    FFindCharPos = ACharPos;
    FFindText = Prepared(AText);
    // Without a paragraph, the searched text is empty, so no match is found.
    FFindSrcText = Prepared(FPara ? FPara->Text() : UString());
}

void DvkLogParaFindData::InvalidateScrText() {
    FFindSrcText = Prepared(FPara ? FPara->Text() : UString());
}

int32_t DvkLogParaFindData::MatchAt(size_t AAt) const {
    const UString& pat = FFindText;
    const UString& src = FFindSrcText;
    if (!FFindOptions.Has(TDvkFindTextOption::aftoWildcards))
        return src.compare(AAt, pat.size(), pat) == 0 && AAt + pat.size() <= src.size()
                   ? static_cast<int32_t>(pat.size())
                   : -1;
    // The pattern states reachable after each source character; the first time the pattern's end is
    // reached gives the shortest match.
    std::vector<char> live(pat.size() + 1, 0), next(pat.size() + 1, 0);
    // The states are closed left to right, so consecutive stars chain: with "**", state 0 opens 1,
    // which opens 2.
    auto close = [&pat](std::vector<char>& AStates) { // "*" may match nothing
        for (size_t k = 0; k < pat.size(); ++k)
            if (AStates[k] && pat[k] == u'*') AStates[k + 1] = 1;
    };
    live[0] = 1;
    close(live);
    // Trace for pattern "a*c" on "abcc" from 0: after 'a' states 1 and 2 are live. 'b' keeps state
    // 1 through the star, and the closure reopens 2. On 'c', state 2 reaches 3, so the result is 3
    // ("abc").
    for (size_t i = AAt;; ++i) {
        // The end is checked before each character is consumed, so a pattern made only of stars
        // returns 0 at once, which FindNext rejects.
        if (live[pat.size()]) return static_cast<int32_t>(i - AAt);
        if (i >= src.size()) return -1;
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t k = 0; k < pat.size(); ++k) {
            if (!live[k]) continue;
            // A star consumes the character and stays on the same state.
            if (pat[k] == u'*') {
                next[k] = 1;
                any = true;
            } else if (pat[k] == u'?' || pat[k] == src[i]) {
                next[k + 1] = 1;
                any = true;
            }
        }
        // When no state survives, the attempt fails early instead of reading on to the end of the
        // source.
        if (!any) return -1;
        close(next);
        live.swap(next);
    }
}

bool DvkLogParaFindData::WholeWordAt(size_t AAt, int32_t ALength) const {
    const UString& src = FFindSrcText;
    const size_t end = AAt + static_cast<size_t>(ALength);
    // The start and end of the text count as word boundaries.
    if (AAt > 0 && IsWordChar(src[AAt - 1])) return false;
    return end >= src.size() || !IsWordChar(src[end]);
}

bool DvkLogParaFindData::FindNext(int32_t& ACharPos) {
    int32_t length = 0;
    return FindNext(ACharPos, length);
}

bool DvkLogParaFindData::FindNext(int32_t& ACharPos, int32_t& ALength) {
    // The outputs are zeroed first, so a failed search leaves both at 0.
    ACharPos = 0;
    ALength = 0;
    const bool whole = FFindOptions.Has(TDvkFindTextOption::aftoWholeWordsOnly);
    const bool leadingStar =
        FFindOptions.Has(TDvkFindTextOption::aftoWildcards) && !FFindText.empty() && FFindText[0] == u'*';
    if (!FFindText.empty()) {
        // The 1-based position becomes a 0-based index, and positions of 0 or below start at the
        // first character.
        for (size_t at = static_cast<size_t>(std::max(FFindCharPos, 1) - 1); at < FFindSrcText.size(); ++at) {
            const int32_t len = MatchAt(at);
            // Zero-length matches never count.
            if (len > 0 && (!whole || WholeWordAt(at, len))) {
                ACharPos = static_cast<int32_t>(at) + 1;
                ALength = len;
                // The next search resumes right after the match: a match at 5 of length 3 sets 8.
                FFindCharPos = ACharPos + len;
                return true;
            }
            // A leading "*" already tried every later start from here.
            if (leadingStar && !whole) break;
        }
    }
    // Nothing more in this paragraph: the next search starts at its last character.
    FFindCharPos = static_cast<int32_t>(FFindSrcText.size());
    return false;
}

// ---- the paragraph's search --------------------------------------------------------------------------

void TDvkLogPara::BeginFindText(const UString& AText, int32_t ACharPos, TDvkFindTextOptions AOptions) {
    std::unique_ptr<DvkLogParaFindData>& find = Rare().Find;
    // A new search state replaces any earlier one, and it reads the paragraph's text at this
    // moment.
    find = std::make_unique<DvkLogParaFindData>(this);
    find->BeginFind(AText, ACharPos, AOptions);
}

bool TDvkLogPara::FindTextNext(int32_t& ACharPos) {
    // Without a running search, the result is position 0 and false.
    if (!FindData()) {
        ACharPos = 0;
        return false;
    }
    return FindData()->FindNext(ACharPos);
}

void TDvkLogPara::EndFindText() {
    if (!FindData()) return;
    // The searched text is cleared before the state is destroyed.
    FRare->Find->EndFind();
    FRare->Find.reset();
}

void TDvkLogPara::RefreshSearch() {
    // Only the searched text is refreshed; the pattern, options and next position stay.
    if (DvkLogParaFindData* find = FindData()) find->InvalidateScrText();
}

// ---- character classes ---------------------------------------------------------------------------

TDvkCharType TDvkLogPara::CharTypeAtPos(int32_t CP) const {
    // Positions outside every run, or at or after the end of the paragraph, are invalid. White
    // space is tested first, so it wins over punctuation.
    if (!FCharRuns.FindAbsolute(CP, true) || CP >= EndOfParaPos()) return TDvkCharType::actInvalid;
    const char16_t c = GetChar(CP);
    if (IsWhiteSpaceChar(c)) return TDvkCharType::actWhitespace;
    if (IsPunctuationOrSpace(c)) return TDvkCharType::actPunctuation;
    return TDvkCharType::actNotPunctuation;
}

bool TDvkLogPara::FindFirstCharOfCharType(TDvkCharType ACharType, int32_t& ACharPos) const {
    if (!FCharRuns.FindAbsolute(ACharPos, true)) return false;
    const int32_t end = EndOfParaPos();
    // Inside the class, the position moves back to the stretch's first character, never below 1.
    // Outside it, the position moves forward to the next character in the class, failing at the
    // end of the paragraph. Example: white space in "ab  cd" from 4 gives 3.
    if (ACharPos < end && InClass(ACharType, GetChar(ACharPos))) {
        while (ACharPos > 1 && InClass(ACharType, GetChar(ACharPos - 1)))
            --ACharPos;
    } else {
        while (ACharPos < end && !InClass(ACharType, GetChar(ACharPos)))
            ++ACharPos;
        if (ACharPos >= end) return false;
    }
    return InClass(ACharType, GetChar(ACharPos));
}

bool TDvkLogPara::FindLastCharOfCharType(TDvkCharType ACharType, int32_t& ACharPos) const {
    if (!FCharRuns.FindAbsolute(ACharPos, true)) return false;
    const int32_t end = EndOfParaPos();
    // Inside the class, the position moves forward to the stretch's last character. Otherwise it
    // moves back to the nearest character in the class, and reaching 0 means there is none.
    if (ACharPos < end && InClass(ACharType, GetChar(ACharPos))) {
        while (ACharPos + 1 < end && InClass(ACharType, GetChar(ACharPos + 1)))
            ++ACharPos;
    } else {
        while (ACharPos > 0 && !(ACharPos < end && InClass(ACharType, GetChar(ACharPos))))
            --ACharPos;
    }
    return ACharPos > 0;
}

// ---- words -----------------------------------------------------------------------------------------

bool TDvkLogPara::FindNextWord(int32_t& CP) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(CP, true);
    const int32_t end = EndOfParaPos();
    if (!r || CP >= end) return false;
    // At an atom, the step is one position, taken only when another run follows.
    if (r->IsAtom()) {
        if (!r->Next()) return false;
        ++CP;
        return true;
    }
    // The rest of the current word is skipped, then the white space after it, which lands on the
    // next word's first character or on the end. Example: "ab cd" from 1 gives 4.
    while (CP < end && !IsWhiteSpaceChar(GetChar(CP)))
        ++CP;
    while (CP < end && IsWhiteSpaceChar(GetChar(CP)))
        ++CP;
    return true;
}

bool TDvkLogPara::FindPrevWord(int32_t& CP) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(CP, true);
    if (!r || CP <= 1) return false;
    if (r->IsAtom()) {
        if (!r->Prev()) return false;
        --CP;
        return true;
    }
    // The walk steps back one, skips white space, then reaches the start of that word, never below
    // 1. Example: "ab cd" from 4 gives 1.
    --CP;
    while (CP > 1 && IsWhiteSpaceChar(GetChar(CP)))
        --CP;
    while (CP > 1 && !IsWhiteSpaceChar(GetChar(CP - 1)))
        --CP;
    return true;
}

bool TDvkLogPara::WordAtPos(int32_t CP, int32_t& P1, int32_t& P2, TDvkCharRun*& CR1,
                            TDvkCharRun*& CR2) const {
    TDvkCharRun* r = FCharRuns.FindAbsolute(CP, true);
    if (!r) return false;
    // Both positions start at CP and are moved outward by the run list's walkers.
    P1 = CP;
    P2 = CP;
    CR1 = FCharRuns.FindBeginningOfWord(P1, r);
    CR2 = FCharRuns.FindEndOfWord(P2, r);
    // The result fails when CP stands on white space or punctuation, since then the walkers return
    // null.
    return CR1 && CR2;
}

bool TDvkLogPara::WordAtPos(int32_t CP, int32_t& CP1, int32_t& CP2) const {
    TDvkCharRun* r1 = nullptr;
    TDvkCharRun* r2 = nullptr;
    return WordAtPos(CP, CP1, CP2, r1, r2);
}

bool TDvkLogPara::FormatWord(const TDvkCHPX* ACHPX, int32_t ACharPos) {
    int32_t p1 = 0, p2 = 0;
    TDvkCharRun* r1 = nullptr;
    TDvkCharRun* r2 = nullptr;
    if (!WordAtPos(ACharPos, p1, p2, r1, r2)) return false;
    TDvkCharRun* at = FCharRuns.FindAbsolute(ACharPos, true);
    // When CP lies in the word's first run and the character before it there is 0 or white space,
    // the word is left unformatted.
    if (at == r1) {
        const char16_t before = at->CPGetChar(ACharPos - 1);
        if (before == 0 || IsWhiteSpaceChar(before)) return false;
    }
    // p2 is the first position after the word; one white-space character after it goes with it.
    const int32_t last = p2 < EndOfParaPos() && IsWhiteSpaceChar(GetChar(p2)) ? p2 : p2 - 1;
    FormatRange(ACHPX, p1, last);
    return true;
}

// ---- the run list's word walkers ---------------------------------------------------------------------

TDvkCharRun* TDvkCharRuns::FindBeginningOfWord(int32_t& P, TDvkCharRun* CR) const {
    // A run without shown characters, or a start on white space, punctuation or 0, yields null.
    if (!CR || CR->ShownLen() == 0) return nullptr;
    char16_t c = CR->CPGetChar(P);
    if (c == 0 || IsWhiteOrPunct(c)) return nullptr;
    int32_t p = P;
    TDvkCharRun* r = CR;
    // P and CR are updated only after a word character is accepted, so they end on the word's
    // first character.
    while (PrevChar(r, p, c) && !IsWhiteOrPunct(c)) {
        P = p;
        CR = r;
    }
    return CR;
}

TDvkCharRun* TDvkCharRuns::FindEndOfWord(int32_t& P, TDvkCharRun* CR) const {
    if (!CR || CR->ShownLen() == 0) return nullptr;
    char16_t c = CR->CPGetChar(P);
    if (c == 0 || IsWhiteOrPunct(c)) return nullptr;
    int32_t p = P;
    TDvkCharRun* r = CR;
    for (;;) {
        // held is the run of the last accepted character, which is returned once a boundary is
        // met.
        TDvkCharRun* held = r;
        if (!NextChar(r, p, c)) {
            // When the text runs out, the word reaches the end of the paragraph and the last run.
            P = EndOfParaPos();
            return held ? Last() : nullptr;
        }
        if (IsWhiteOrPunct(c)) {
            P = p;
            return held;
        }
    }
}

TDvkCharRun* TDvkCharRuns::SkipSpaces(int32_t& P, TDvkCharRun* CR) const {
    char16_t c = 0;
    int32_t p = P;
    TDvkCharRun* r = CR;
    // P and CR advance only past characters that are white space. When nothing but white space
    // follows, P becomes the end of the paragraph and the last run is returned.
    while (NextChar(r, p, c)) {
        if (!IsWhiteSpaceChar(c)) return CR;
        P = p;
        CR = r;
    }
    P = EndOfParaPos();
    return Last();
}
