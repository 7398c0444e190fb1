/*
 * Text helpers working on UTF-16 code units with 1-based positions, clamping or clipping
 * out-of-range arguments instead of failing. The search helpers feed the private SplitAt, which
 * cuts a string at a found separator in place. Case mapping handles ASCII directly and looks other
 * code units up in sorted pair tables. SameText, StartsWithText, TextIndexOf and TSameTextHash all
 * rest on that one-to-one mapping.
 */
#include "component/model/core/DvkText.h"

#include <algorithm>

#include "component/model/core/DvkUnicodeTables.h"

namespace {

int32_t Len(UStringView s) {
    return static_cast<int32_t>(s.size());
}

// 1-based position of npos-aware find result.
int32_t ToPos(size_t found) {
    // Example: a match at index 0 gives position 1.
    return found == UStringView::npos ? -1 : static_cast<int32_t>(found) + 1;
}

// The pair table must be sorted by From for lower_bound. A code unit without an entry maps to
// itself.
char16_t MapCase(char16_t c, const dvk_unicode::CasePair* first, const dvk_unicode::CasePair* last) {
    const auto* it = std::lower_bound(first, last, c,
                                      [](const dvk_unicode::CasePair& p, char16_t v) { return p.From < v; });
    return (it != last && it->From == c) ? it->To : c;
}

bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

// pos is the 1-based separator position. Example: S "a,b" with ',' gives pos 2, head "a", and
// erasing 2 units leaves S "b", so the separator is dropped.
void SplitAt(int32_t pos, UString& s, UString& head) {
    if (pos < 0) {
        head = std::move(s);
        s.clear();
        return;
    }
    head = s.substr(0, static_cast<size_t>(pos - 1));
    s.erase(0, static_cast<size_t>(pos));
}

} // namespace

UString CopyStr(UStringView S, int32_t AIndex, int32_t ACount) {
    // AIndex below 1 is raised to 1. Example: "hello" from 4 for 10 starts at offset 3 and takes
    // min(10, 2), giving "lo".
    if (AIndex < 1) AIndex = 1;
    if (ACount <= 0 || AIndex > Len(S)) return {};
    size_t start = static_cast<size_t>(AIndex - 1);
    return UString(S.substr(start, std::min<size_t>(static_cast<size_t>(ACount), S.size() - start)));
}

UString CopyFrom(UStringView S, int32_t AIndex) {
    if (AIndex < 1) AIndex = 1;
    if (AIndex > Len(S)) return {};
    return UString(S.substr(static_cast<size_t>(AIndex - 1)));
}

int32_t FindStr(UStringView ASub, UStringView S, int32_t AFrom) {
    if (ASub.empty()) return -1;
    if (AFrom < 1) AFrom = 1;
    if (AFrom > Len(S)) return -1;
    return ToPos(S.find(ASub, static_cast<size_t>(AFrom - 1)));
}

int32_t FindChar(char16_t C, UStringView S) {
    return ToPos(S.find(C));
}

int32_t FindLastChar(char16_t C, UStringView S) {
    return ToPos(S.rfind(C));
}

// AFound is written only on a hit and keeps its old value when -1 is returned.
int32_t FindFirstOfChars(UStringView AChars, UStringView S, char16_t& AFound) {
    size_t at = S.find_first_of(AChars);
    if (at == UStringView::npos) return -1;
    AFound = S[at];
    return static_cast<int32_t>(at) + 1;
}

// A quote of either kind flips the same flag, so "a'b\"c" counts the text after the apostrophe as
// closed by the double quote. A C found while the flag is set is skipped.
int32_t FindCharOutsideQuotes(char16_t C, UStringView S) {
    bool inside = false;
    for (size_t i = 0; i < S.size(); ++i) {
        if (IsQuote(S[i])) inside = !inside;
        if (!inside && S[i] == C) return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

void SplitAtChar(char16_t C, UString& S, UString& AHead) {
    SplitAt(FindChar(C, S), S, AHead);
}

void SplitAtFirstOfChars(UStringView AChars, UString& S, char16_t& AFound, UString& AHead) {
    SplitAt(FindFirstOfChars(AChars, S, AFound), S, AHead);
}

void SplitAtCharOutsideQuotes(char16_t C, UString& S, UString& AHead) {
    SplitAt(FindCharOutsideQuotes(C, S), S, AHead);
}

bool StartsWithStr(UStringView APrefix, UStringView S) {
    return S.substr(0, APrefix.size()) == APrefix;
}

bool StartsWithText(UStringView APrefix, UStringView S) {
    return StartsWithStr(LowerCase(APrefix), LowerCase(S));
}

void StripQuotes(UString& S) {
    // Only a matching pair is removed: "'x'" becomes "x", while "'x\"" and a single "'" stay as
    // they are.
    if (S.size() >= 2 && IsQuote(S.front()) && S.back() == S.front()) S = S.substr(1, S.size() - 2);
}

UString StripSpecialChars(UStringView S) {
    UString out;
    out.reserve(S.size());
    for (char16_t c : S) {
        switch (c) {
        case 7:
        case 12:
        case 13:
        case 14:
        case 19:
        case 20:
        case 21:
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

UString SlashesToBackslashes(UStringView S) {
    UString out(S);
    std::replace(out.begin(), out.end(), u'/', u'\\');
    return out;
}

UString IndentSpaces(int32_t N) {
    return N > 0 ? UString(static_cast<size_t>(N) * 2, u' ') : UString();
}

int32_t CharCodeSum(UStringView S) {
    uint32_t sum = 0; // wraps at 32 bits, without signed overflow
    for (char16_t c : S)
        sum += c;
    return static_cast<int32_t>(sum);
}

UString TrimLeft(UStringView S) {
    size_t i = 0;
    // Every code unit up to U+0020 counts as blank, control characters included, not only the
    // space.
    while (i < S.size() && S[i] <= u' ')
        ++i;
    return UString(S.substr(i));
}

UString TrimRight(UStringView S) {
    size_t n = S.size();
    while (n > 0 && S[n - 1] <= u' ')
        --n;
    return UString(S.substr(0, n));
}

UString Trim(UStringView S) {
    size_t i = 0, n = S.size();
    while (i < n && S[i] <= u' ')
        ++i;
    // The second loop stops at i, so an all-blank text yields an empty result rather than crossing
    // the indices.
    while (n > i && S[n - 1] <= u' ')
        --n;
    return UString(S.substr(i, n - i));
}

bool IsSpaceChar(char16_t C) {
    return C == u' ';
}

bool IsWhiteSpaceChar(char16_t C) {
    // This set differs from IsWhiteSpaceText's: it includes 8 but not 12, 13 or U+200B.
    return C == 8 || C == 9 || C == 10 || C == u' ';
}

bool IsHyphenChar(char16_t C) {
    return C == u'-';
}

bool IsPunctuationOrSpace(char16_t C) {
    const auto& table = dvk_unicode::kPunctuationOrSpace;
    const auto* end = std::end(table);
    // The table must be sorted by First with disjoint ranges. upper_bound finds the first range
    // starting after C; the range just before it is the only one that can hold C.
    const auto* it = std::upper_bound(
        std::begin(table), end, C, [](char16_t v, const dvk_unicode::CharRange& r) { return v < r.First; });
    if (it == std::begin(table)) return false;
    --it;
    return C <= it->Last;
}

TDvkCharType CharTypeOf(char16_t C) {
    // White space is tested first, so a code unit in both sets is reported as white space. Only
    // actWhitespace, actPunctuation and actAny are ever returned.
    if (IsWhiteSpaceChar(C)) return TDvkCharType::actWhitespace;
    if (IsPunctuationOrSpace(C)) return TDvkCharType::actPunctuation;
    return TDvkCharType::actAny;
}

bool IsWhiteSpaceText(UStringView S) {
    return std::all_of(S.begin(), S.end(), [](char16_t c) {
        return c == 9 || c == 10 || c == 12 || c == 13 || c == u' ' || c == 0x200B;
    });
}

char16_t UpperChar(char16_t C) {
    // Below 0x80 the ASCII helpers answer without a table lookup.
    if (C < 0x80) return AsciiUpper(C);
    return MapCase(C, std::begin(dvk_unicode::kUpperPairs), std::end(dvk_unicode::kUpperPairs));
}

char16_t LowerChar(char16_t C) {
    if (C < 0x80) return AsciiLower(C);
    return MapCase(C, std::begin(dvk_unicode::kLowerPairs), std::end(dvk_unicode::kLowerPairs));
}

UString UpperCase(UStringView S) {
    UString out(S);
    for (char16_t& c : out)
        c = UpperChar(c);
    return out;
}

UString LowerCase(UStringView S) {
    UString out(S);
    for (char16_t& c : out)
        c = LowerChar(c);
    return out;
}

bool SameText(UStringView A, UStringView B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i] != B[i] && LowerChar(A[i]) != LowerChar(B[i])) return false;
    return true;
}

size_t TSameTextHash::operator()(UStringView S) const noexcept {
    uint64_t hash = 14695981039346656037ull; // FNV-1a over the lowered code units
    for (const char16_t c : S)
        hash = (hash ^ LowerChar(c)) * 1099511628211ull;
    return size_t(hash);
}

int32_t StrIndexOrFirst(UStringView S, const std::vector<UString>& AStrings) {
    for (size_t i = 0; i < AStrings.size(); ++i)
        if (AStrings[i] == S) return static_cast<int32_t>(i);
    // A miss also answers 0, so it cannot be told apart from a match on the first entry.
    return 0;
}

int32_t TextIndexOf(UStringView S, const std::vector<UString>& AStrings) {
    // Each entry is lowered on every call, so the cost grows with the total length of the list.
    UString key = LowerCase(S);
    for (size_t i = 0; i < AStrings.size(); ++i)
        if (LowerCase(AStrings[i]) == key) return static_cast<int32_t>(i);
    return -1;
}
