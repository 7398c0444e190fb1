// Text helpers of the model. Positions are 1-based; search helpers answer -1 when nothing is found.
#pragma once

#include <cstdint>
#include <vector>

#include "component/common/AsciiCase.h"
#include "component/common/UString.h"

// The class of one character, as the paragraph searches and selections use it.
enum class TDvkCharType : uint8_t {
    actInvalid = 0,
    actAny = 1,
    actWhitespace = 2,
    actNotWhitespace = 3,
    actBreak = 4,
    actPunctuation = 5,
    actNotPunctuation = 6,
    actEndOfPara = 7,
    actGraphic = 8,
};

// --- 1-based positions -------------------------------------------------------------------------

// Count code units of S from the 1-based position AIndex; out-of-range parts are clipped.
UString CopyStr(UStringView S, int32_t AIndex, int32_t ACount);
// Code units of S from the 1-based position AIndex to the end.
UString CopyFrom(UStringView S, int32_t AIndex);
// 1-based position of ASub in S, searching from AFrom; -1 when absent (an empty ASub is absent).
int32_t FindStr(UStringView ASub, UStringView S, int32_t AFrom = 1);
int32_t FindChar(char16_t C, UStringView S);
int32_t FindLastChar(char16_t C, UStringView S);
int32_t FindFirstOfChars(UStringView AChars, UStringView S, char16_t& AFound);
// First C outside quoted stretches; '"' and '\'' toggle one shared inside-quotes state.
int32_t FindCharOutsideQuotes(char16_t C, UStringView S);

// Head receives the text before the first C, S keeps the text after it; without C, all of S moves.
void SplitAtChar(char16_t C, UString& S, UString& AHead);
void SplitAtFirstOfChars(UStringView AChars, UString& S, char16_t& AFound, UString& AHead);
void SplitAtCharOutsideQuotes(char16_t C, UString& S, UString& AHead);

bool StartsWithStr(UStringView APrefix, UStringView S);
// Both lower-cased (locale-aware) before the comparison.
bool StartsWithText(UStringView APrefix, UStringView S);
void StripQuotes(UString& S);
// S without the characters 7, 12, 13, 14, 19, 20 and 21.
UString StripSpecialChars(UStringView S);
UString SlashesToBackslashes(UStringView S);
UString IndentSpaces(int32_t N);
// Sum of the code units of S (key of the shape keyword lookups).
int32_t CharCodeSum(UStringView S);

// Removes every code unit up to U+0020 at both ends / at the start / at the end.
UString Trim(UStringView S);
UString TrimLeft(UStringView S);
UString TrimRight(UStringView S);

// --- characters ----------------------------------------------------------------------------------

bool IsSpaceChar(char16_t C);
bool IsWhiteSpaceChar(char16_t C);
bool IsHyphenChar(char16_t C);
// Unicode punctuation (Pc, Pd, Ps, Pe, Pi, Pf, Po and U+00AD) or Unicode white space.
bool IsPunctuationOrSpace(char16_t C);
TDvkCharType CharTypeOf(char16_t C);
// Every character is tab, LF, FF, CR, U+0020 or U+200B; an empty text is white space.
bool IsWhiteSpaceText(UStringView S);

// --- case mapping --------------------------------------------------------------------------------
// Locale-aware casing keeps the length code unit by code unit: simple 1:1 mappings only (never
// one to several), surrogates untouched, because positions count the shown text.
char16_t UpperChar(char16_t C);
char16_t LowerChar(char16_t C);
UString UpperCase(UStringView S);
UString LowerCase(UStringView S);
bool SameText(UStringView A, UStringView B);
// Hash and equality of texts compared as SameText compares them (for hashed lookups): texts SameText calls
// the same hash alike, as they are the same text once lowered letter by letter.
struct TSameTextHash {
    size_t operator()(UStringView S) const noexcept;
};
struct TSameTextEqual {
    bool operator()(UStringView A, UStringView B) const { return SameText(A, B); }
};

// --- string lists --------------------------------------------------------------------------------

// 0-based index of the first entry equal to S (exact); 0 when none.
int32_t StrIndexOrFirst(UStringView S, const std::vector<UString>& AStrings);
// 0-based index of the first entry equal to S ignoring case; -1 when none.
int32_t TextIndexOf(UStringView S, const std::vector<UString>& AStrings);
