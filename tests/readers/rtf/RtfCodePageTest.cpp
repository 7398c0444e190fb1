// Decoding the 8-bit text of a code page.
#include <gtest/gtest.h>

#include "component/readers/rtf/RtfCodePage.h"

namespace {

// Checks TRtfCodePage decoding. Decoded selects a code page, decodes the bytes into a UString and
// returns the result as UTF-8, so expectations can be written as byte strings. The cases cover
// single-byte and double-byte code pages, code page 65001 passing UTF-8 through unchanged, the
// replacement character for bytes a code page cannot decode, and the fallback for code page
// numbers it does not know.
std::string Decoded(int32_t ACodePage, std::string_view ABytes) {
    TRtfCodePage codePage;
    codePage.Select(ACodePage);
    UString out;
    codePage.Decode(ABytes, out);
    return ToUtf8(out);
}

TEST(RtfCodePage, DecodesSingleAndMultiByteCodePages) {
    struct TCase {
        int32_t codePage;
        std::string bytes;
        std::string expected;
    };
    const TCase cases[] = {
        {0, "a\x80z",
         "a\xE2\x82\xAC"
         "z"},
        {1252, "\x93\xE9", "\xE2\x80\x9C\xC3\xA9"},
        {1250, "\x8A", "\xC5\xA0"},
        {1253, "\xE1", "\xCE\xB1"},
        {1255, "\xE0", "\xD7\x90"},
        {936, "\xD6\xD0", "\xE4\xB8\xAD"},
        {949, "\xB0\xA1", "\xEA\xB0\x80"},
        {950, "\xA4\xA4", "\xE4\xB8\xAD"},
        {932,
         "a\x82\xA0"
         "b",
         "a\xE3\x81\x82"
         "b"},
        {65001, "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
        {10000, "\x8E", "\xC3\xA9"},
    };
    // The code page number is printed with any failure, to show which case broke.
    for (const TCase& c : cases)
        EXPECT_EQ(Decoded(c.codePage, c.bytes), c.expected) << c.codePage;
}

TEST(RtfCodePage, BytesOutsideTheCodePageGiveTheReplacementCharacter) {
    // A lead byte at the end, a lead byte before a byte that cannot follow it, an unassigned byte.
    EXPECT_EQ(Decoded(932, "\x82"), "\xEF\xBF\xBD");
    // Only the lead byte is replaced. The byte after it, which could not pair with it, is decoded
    // again on its own and kept.
    EXPECT_EQ(Decoded(932, "\x82\x01"
                           "x"),
              "\xEF\xBF\xBD\x01x");
    EXPECT_EQ(Decoded(1252, "\x81"), "\xEF\xBF\xBD");
    // An invalid byte under 65001 is replaced, and the "a" after it still decodes.
    EXPECT_EQ(Decoded(65001, "\xFF"
                             "a"),
              "\xEF\xBF\xBD"
              "a");
}

TEST(RtfCodePage, UnknownCodePageDecodesAsWindows1252) {
    TRtfCodePage codePage;
    codePage.Select(424242);
    // CodePage reports the number that was asked for, even though decoding falls back. Code pages
    // 0, 424242 and -5 all give the same output for byte 0x80.
    EXPECT_EQ(codePage.CodePage(), 424242);
    EXPECT_EQ(Decoded(424242, "\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Decoded(-5, "\x80"), "\xE2\x82\xAC");
}

} // namespace
