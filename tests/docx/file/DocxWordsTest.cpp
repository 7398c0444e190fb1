// One rule for a word, used by every count.
#include "component/docx/file/DocxWords.h"

#include <gtest/gtest.h>

#include "component/common/AsciiCase.h"

namespace {

TEST(CountWords, PiecesBetweenWhiteSpace) {
    const struct {
        const char* name;
        UString text;
        int32_t words;
    } cases[] = {
        {"empty", u"", 0},
        {"only spaces", u"    ", 0},
        {"two spaces between", u"two  spaces", 2},
        {"leading and trailing space", u" lead and trail ", 3},
        {"tab separates", u"one\ttwo", 2},
        {"line ends separate", u"one\r\ntwo\vthree\ffour", 4},
        {"Unicode spaces separate", u"a\u1680b\u2000c\u2006d\u2008e\u200Af\u2028g\u2029h\u205Fi\u3000j", 10},
        {"no-break spaces join", u"10\u00A0km 3\u2007000 a\u202Fb", 3},
        {"other characters join", u"a\u200Bb c\u0085d e\u2007f", 3},
        {"punctuation is part of a word", u"well - said!", 3},
        // Long texts are decided eight characters at a time: words that cross those blocks, separators
        // at every position, rare separators and high characters inside a block.
        {"words across blocks", u"abcdefg hijklmnop q r s tuvwxyz0123456 7", 7},
        {"a separator at every other position", u"a b c d e f g h i j k l m n o p q", 17},
        {"a whole block of separators first", u"          word", 1},
        {"rare separators in long text", u"aaaaaaa\u3000bbbbbbb\u2028ccccccc\tddddddd\neeeeeee\u00A0fffffff",
         5},
        {"high characters and near-separator controls join",
         u"\uFF21\uFF22\uFF23 \uFFFD\U0001F600xx yyyy\u0008z\u000Ez\u001Fz \u8020\u0020\u0009", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountWords(c.text), c.words) << c.name;
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLowerCase(UStringView(u"HeAdInG 1 \u00C9\u0130")), u"heading 1 \u00C9\u0130");
    EXPECT_EQ(AsciiUpperCase(std::string_view("docx.Rtf")), "DOCX.RTF");
    EXPECT_TRUE(SameIgnoringAsciiCase(UStringView(u"Heading1"), UStringView(u"HEADING1")));
    EXPECT_FALSE(SameIgnoringAsciiCase(UStringView(u"\u00E9"), UStringView(u"\u00C9")));
    EXPECT_FALSE(SameIgnoringAsciiCase(std::string_view("ab"), std::string_view("abc")));
}

} // namespace
