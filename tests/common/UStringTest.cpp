/*
 * Tests conversion between UTF-8 and UTF-16 UString: valid text must round-trip and pass
 * IsValidUtf8, while malformed bytes decode to U+FFFD and fail it. Also checks appending to
 * existing text and DvkException's message in both encodings.
 */
#include "component/common/UString.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    UString utf16;
};

TEST(UString, RoundTripsValidText) {
    // 37 a's fill two 16-byte blocks and 5 more, so the ASCII run ends mid-block before the first
    // multibyte sequence.
    const Utf8Case cases[] = {
        {"ascii", "Chapter 1", u"Chapter 1"},
        {"two bytes", "caf\xC3\xA9", u"caf\u00E9"},
        {"three bytes", "\xE2\x80\x99", u"\u2019"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"empty", "", u""},
        // Long texts go sixteen bytes at a time until the first non-ASCII byte.
        {"long ascii around others",
         std::string(37, 'a') + "caf\xC3\xA9 \xF0\x9F\x98\x80" + std::string(20, 'b'),
         UString(37, u'a') + u"caf\u00E9 \U0001F600" + UString(20, u'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        EXPECT_TRUE(IsValidUtf8(c.utf8));
    }
}

TEST(UString, MalformedBytesBecomeReplacementCharacters) {
    // Each bad sequence gives one U+FFFD, not one per byte: the truncated E2 80 and the overlong
    // C0 AF each become a single replacement.
    const Utf8Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at end", "a\xE2\x80", u"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"latin-1 byte", "caf\xE9", u"caf\uFFFD"},
        {"after a long ascii run", std::string(33, 'x') + "\xE2\x80", UString(33, u'x') + u"\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
        EXPECT_FALSE(IsValidUtf8(c.utf8));
    }
}

TEST(UString, AppendingKeepsWhatIsThere) {
    UString text = u"\u00E9 ";
    AppendFromUtf8(text, std::string(20, 'z') + "\xC3\xA9");
    EXPECT_EQ(text, u"\u00E9 " + UString(20, u'z') + u"\u00E9");
}

// An unpaired high surrogate is written as EF BF BD, the UTF-8 form of U+FFFD.
TEST(UString, LoneSurrogateBecomesReplacementInUtf8) {
    EXPECT_EQ(ToUtf8(UString(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Exceptions, CarryTheMessageInBothEncodings) {
    const DvkException e(u"Invalid char pos \u00E9");
    EXPECT_EQ(e.Message(), u"Invalid char pos \u00E9");
    // what() carries the same message as UTF-8, so é becomes C3 A9.
    EXPECT_STREQ(e.what(), "Invalid char pos \xC3\xA9");
}

} // namespace
