/*
 * Pins the behaviour of the text helpers: one-based copy and search, splitting that moves a head
 * out of a string, quote and prefix handling, trimming, character classes, case mapping that keeps
 * the length, and string-list lookups. Each test stands alone and uses literal UTF-16 input.
 * Table-driven cases carry a name or an input that the failure message prints.
 */
#include "component/model/core/DvkText.h"

#include <gtest/gtest.h>

namespace {

// Index and count are one-based: index 2 with count 3 on "abcdef" starts at 'b' and gives "bcd".
// An index below 1 is treated as 1, and a count running past the end is cut at the end instead of
// failing.
TEST(TextHelpers, OneBasedCopyClipsOutOfRangeParts) {
    struct Case {
        const char* name;
        int32_t index, count;
        const char16_t* expected;
    } cases[] = {
        {"middle", 2, 3, u"bcd"},
        {"count past the end", 4, 10, u"def"},
        {"index below 1 counts from 1", 0, 2, u"ab"},
        {"index past the end", 7, 1, u""},
        {"zero count", 1, 0, u""},
        {"negative count", 2, -1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyStr(u"abcdef", c.index, c.count), c.expected) << c.name;
    // CopyFrom copies from the one-based index to the end, so 5 gives the last two characters and
    // an index past the end gives empty.
    EXPECT_EQ(CopyFrom(u"abcdef", 5), u"ef");
    EXPECT_EQ(CopyFrom(u"abcdef", 9), u"");
}

// Positions are one-based and -1 means not found. The third argument of FindStr is the one-based
// start, so searching "b" from 3 in "abcb" skips the first b and answers 4. An empty needle never
// matches.
TEST(TextHelpers, SearchesAnswerOneBasedPositionsOrMinusOne) {
    EXPECT_EQ(FindChar(u'b', u"abcb"), 2);
    EXPECT_EQ(FindLastChar(u'b', u"abcb"), 4);
    EXPECT_EQ(FindChar(u'x', u"abc"), -1);
    EXPECT_EQ(FindStr(u"cb", u"abcb"), 3);
    EXPECT_EQ(FindStr(u"b", u"abcb", 3), 4);
    EXPECT_EQ(FindStr(u"", u"abc"), -1);
    EXPECT_EQ(FindStr(u"b", u"abc", 9), -1);
    char16_t found = 0;
    // The earliest position holding any character of the set wins, and that character is written
    // into found: ',' at 2 beats ';' at 4.
    EXPECT_EQ(FindFirstOfChars(u";,", u"a,b;c", found), 2);
    EXPECT_EQ(found, u',');
    EXPECT_EQ(FindFirstOfChars(u";", u"abc", found), -1);
}

TEST(TextHelpers, FindCharOutsideQuotesSkipsQuotedStretches) {
    // Quoted stretches are skipped, so the blank counted is the one after the closing quote, at 6.
    EXPECT_EQ(FindCharOutsideQuotes(u' ', u"\"a b\" c"), 6);
    EXPECT_EQ(FindCharOutsideQuotes(u' ', u"'x y' z"), 6);
    // One shared state: a double quote closes what a single quote opened.
    EXPECT_EQ(FindCharOutsideQuotes(u' ', u"'a\" b"), 4);
    // An unclosed quote hides the rest of the text, so no blank is found.
    EXPECT_EQ(FindCharOutsideQuotes(u' ', u"\"open"), -1);
}

TEST(TextHelpers, SplitMovesHeadOutAndKeepsRest) {
    UString s = u"key=value=x", head;
    // The text before the separator moves into head and only what follows stays in s. The
    // separator itself is dropped and only the first one splits, so "value=x" keeps its second
    // '='.
    SplitAtChar(u'=', s, head);
    EXPECT_EQ(head, u"key");
    EXPECT_EQ(s, u"value=x");
    s = u"nothing";
    // Without a separator the whole text becomes head and s ends empty.
    SplitAtChar(u'=', s, head);
    EXPECT_EQ(head, u"nothing");
    EXPECT_EQ(s, u"");
    s = u"a;b,c";
    char16_t found = 0;
    // The earliest of the listed characters in s splits it, whatever its place in the set string.
    SplitAtFirstOfChars(u",;", s, found, head);
    EXPECT_EQ(head, u"a");
    EXPECT_EQ(found, u';');
    EXPECT_EQ(s, u"b,c");
    s = u"\"x y\" z";
    SplitAtCharOutsideQuotes(u' ', s, head);
    EXPECT_EQ(head, u"\"x y\"");
    EXPECT_EQ(s, u"z");
}

TEST(TextHelpers, QuotesPrefixesAndSpecialCharacters) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } quotes[] = {{u"\"ab\"", u"ab"}, {u"'ab'", u"ab"}, {u"\"ab'", u"\"ab'"},
                  {u"\"", u"\""},     {u"\"\"", u""},   {u"ab", u"ab"}};
    // A pair is removed only when both ends carry the same quote character; a lone quote or a
    // mismatched pair stays as it was.
    for (const Case& c : quotes) {
        UString s = c.in;
        StripQuotes(s);
        EXPECT_EQ(s, c.out) << ToUtf8(c.in);
    }
    EXPECT_TRUE(StartsWithStr(u"ab", u"abc"));
    EXPECT_FALSE(StartsWithStr(u"AB", u"abc"));
    // StartsWithText ignores case, non-ASCII letters included, while StartsWithStr compares
    // exactly.
    EXPECT_TRUE(StartsWithText(u"AB", u"abc"));
    EXPECT_TRUE(StartsWithText(u"ÄB", u"äbc"));
    // Each listed control character is dropped while the tab survives.
    EXPECT_EQ(StripSpecialChars(u"a\u0007b\u000c\u000d\u000e\u0013\u0014\u0015c\u0009"), u"abc\u0009");
    EXPECT_EQ(SlashesToBackslashes(u"a/b/c"), u"a\\b\\c");
    // Each indent level is two spaces: 3 gives six, and a negative level gives none.
    EXPECT_EQ(IndentSpaces(3), u"      ");
    EXPECT_EQ(IndentSpaces(-1), u"");
    EXPECT_EQ(CharCodeSum(u"AB"), 65 + 66);
}

TEST(TextHelpers, TrimRemovesEverythingUpToBlankAtTheEnds) {
    // Every character up to and including the blank counts as trimmable at the ends, so control
    // characters go too; characters inside the text stay.
    EXPECT_EQ(Trim(u"\u0001\t a b \r\n"), u"a b");
    EXPECT_EQ(TrimLeft(u"  a "), u"a ");
    EXPECT_EQ(TrimRight(u"  a \u0000"), u"  a");
    EXPECT_EQ(Trim(u"\u00a0a\u00a0"), u"\u00a0a\u00a0"); // no-break space is kept
    EXPECT_EQ(Trim(u"   "), u"");
}

TEST(TextHelpers, CharacterClasses) {
    struct Case {
        char16_t c;
        TDvkCharType type;
    } cases[] = {
        {u' ', TDvkCharType::actWhitespace},    {u'\t', TDvkCharType::actWhitespace},
        {u'\n', TDvkCharType::actWhitespace},   {8, TDvkCharType::actWhitespace},
        {u',', TDvkCharType::actPunctuation},   {u'-', TDvkCharType::actPunctuation},
        {0x00A0, TDvkCharType::actPunctuation}, {0x00AD, TDvkCharType::actPunctuation},
        {0x2019, TDvkCharType::actPunctuation}, {0x3000, TDvkCharType::actPunctuation},
        {u'\r', TDvkCharType::actPunctuation},  {u'a', TDvkCharType::actAny},
        {u'$', TDvkCharType::actAny},           {u'+', TDvkCharType::actAny},
        {0x00E9, TDvkCharType::actAny},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharTypeOf(c.c), c.type) << int(c.c);
    // IsSpaceChar accepts only the blank itself, which is narrower than the whitespace class
    // above.
    EXPECT_TRUE(IsSpaceChar(u' '));
    EXPECT_FALSE(IsSpaceChar(u'\t'));
    EXPECT_TRUE(IsHyphenChar(u'-'));
    // Empty text counts as whitespace; the no-break space does not, matching its punctuation
    // class.
    EXPECT_TRUE(IsWhiteSpaceText(u""));
    EXPECT_TRUE(IsWhiteSpaceText(u" \t\r\n\f\u200b"));
    EXPECT_FALSE(IsWhiteSpaceText(u"\u00a0"));
    EXPECT_FALSE(IsWhiteSpaceText(u" x "));
}

TEST(TextHelpers, LocaleCasingKeepsTheLengthCodeUnitByCodeUnit) {
    struct Case {
        const char16_t* in;
        const char16_t* upper;
        const char16_t* lower;
    } cases[] = {
        {u"abc XYZ", u"ABC XYZ", u"abc xyz"},
        {u"straße", u"STRAßE", u"straße"}, // never SS
        {u"éàü ÉÀÜ", u"ÉÀÜ ÉÀÜ", u"éàü éàü"},
        {u"ωσς ΩΣ", u"ΩΣΣ ΩΣ", u"ωσς ωσ"},
        {u"жёлтый", u"ЖЁЛТЫЙ", u"жёлтый"},
        {u"\u0149x", u"\u0149X", u"\u0149x"},             // ŉ has only a two-unit upper case
        {u"\U0001D400a", u"\U0001D400A", u"\U0001D400a"}, // surrogates untouched
        {u"\u0130", u"\u0130", u"\u0130"},                // İ lowers to two units: kept
    };
    for (const Case& c : cases) {
        UString up = UpperCase(c.in), low = LowerCase(c.in);
        EXPECT_EQ(up, c.upper) << ToUtf8(c.in);
        EXPECT_EQ(low, c.lower) << ToUtf8(c.in);
        // Each result keeps one code unit per input code unit. A character whose mapping would
        // need a different number of units stays as it is, and so does each surrogate.
        EXPECT_EQ(up.size(), UStringView(c.in).size());
    }
    // SameText folds case the same way, so Ä matches ä but not a.
    EXPECT_TRUE(SameText(u"Äpfel", u"äPFEL"));
    EXPECT_FALSE(SameText(u"Äpfel", u"apfel"));
}

TEST(TextHelpers, AsciiFoldingChangesOnlyAsciiLetters) {
    EXPECT_EQ(AsciiUpperCase(u"abc é ß"), u"ABC é ß");
    EXPECT_EQ(AsciiLowerCase(u"ABC É"), u"abc É");
    // Only the ASCII letters fold; accented letters must match exactly.
    EXPECT_TRUE(SameIgnoringAsciiCase(u"Heading 1", u"HEADING 1"));
    EXPECT_FALSE(SameIgnoringAsciiCase(u"É", u"é"));
}

TEST(TextHelpers, StringListLookups) {
    std::vector<UString> list = {u"left", u"Center", u"right"};
    EXPECT_EQ(StrIndexOrFirst(u"right", list), 2);
    // StrIndexOrFirst compares exactly and answers 0 on a miss, so a miss looks like the first
    // entry. TextIndexOf ignores case and answers -1 on a miss.
    EXPECT_EQ(StrIndexOrFirst(u"center", list), 0); // exact only: default is the first
    EXPECT_EQ(TextIndexOf(u"CENTER", list), 1);
    EXPECT_EQ(TextIndexOf(u"middle", list), -1);
}

} // namespace
