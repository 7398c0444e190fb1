// What a reader sees of the body, and how its words are counted. Every count of the program, its
// benchmarks and its tests goes through these functions, so there is one rule for a word.
#pragma once

#include <cstdint>

#include "component/common/UString.h"

class TDvkLogParaItem;
class TDvkLogPara;
class TDvkTable;
class TDvkLogParas;

// White space between words: tabs, line ends and the Unicode spaces. The no-break spaces U+00A0, U+2007
// and U+202F are not in it, so they join words.
constexpr bool IsWordSeparator(char16_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x1680) return false;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x205F || c == 0x3000;
}

// Number of non-empty pieces between white space.
int32_t CountWords(UStringView aText);

// The text a reader sees of a paragraph: its runs' plain texts (a tab gives U+0009, a break CR LF),
// leaving out deleted and moved-away runs.
UString VisibleParaText(const TDvkLogPara& aPara);
// The text of a table: its non-empty cell texts joined by one space, nested tables included.
UString VisibleTableText(const TDvkTable& aTable);
// The text of a paragraph list: its items joined by CR LF.
UString VisibleParasText(const TDvkLogParas& aParas);
// The text of one body item, paragraph or table.
UString VisibleItemText(const TDvkLogParaItem& aItem);

// The words of a paragraph's visible text, of a table's and of one body item, counted from the runs
// without building their text (the same words as CountWords of the Visible...Text).
int32_t CountParaWords(const TDvkLogPara& aPara);
int32_t CountTableWords(const TDvkTable& aTable);
int32_t CountItemWords(const TDvkLogParaItem& aItem);
// The words of every item of a paragraph list.
int64_t CountParasWords(const TDvkLogParas& aParas);
