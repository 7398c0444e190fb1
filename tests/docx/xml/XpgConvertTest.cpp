/*
 * Checks the text conversion helpers used by the XML reader (booleans, 32-bit integers, floats,
 * colours, dates, Base64, code pages, UTF-8 and UTF-16) and the row-numbered error reporter.
 * Throwing forms are checked for their exact message. Try forms are checked to leave their output
 * alone when they return false.
 */
#include "component/docx/xml/XpgConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgPErrors.h"

namespace {

// Case does not matter and single letters or digits are accepted; anything else, the empty string
// included, throws with the input quoted.
TEST(XpgConvert, StrToBool) {
    for (const char16_t* t : {u"true", u"True", u"T", u"1", u"t"})
        EXPECT_TRUE(XpgStrToBool(t)) << ToUtf8(t);
    for (const char16_t* f : {u"false", u"FALSE", u"f", u"0"})
        EXPECT_FALSE(XpgStrToBool(f)) << ToUtf8(f);
    for (const char16_t* bad : {u"yes", u""}) {
        try {
            XpgStrToBool(bad);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), u"Invalid boolean value \"" + UString(bad) + u"\"");
        }
    }
    // The Try form rejects "1" although XpgStrToBool accepts it. On failure it keeps the prior
    // value, here the false just written.
    bool value = true;
    EXPECT_TRUE(XpgTryStrToBool(u"FALSE", value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(XpgTryStrToBool(u"1", value));
    EXPECT_FALSE(value); // left alone
}

TEST(XpgConvert, Integers) {
    // A sign, surrounding spaces and the $ or 0x hex prefixes are accepted. Hex is read as 32
    // bits, so $FFFFFFFF wraps to -1, while decimal 2147483648 is out of range.
    const std::vector<std::pair<const char16_t*, int64_t>> good = {{u"42", 42},
                                                                   {u" -7 ", -7},
                                                                   {u"+3", 3},
                                                                   {u"$FF", 255},
                                                                   {u"0x10", 16},
                                                                   {u"2147483647", 2147483647},
                                                                   {u"-2147483648", -2147483648ll},
                                                                   {u"$FFFFFFFF", -1}};
    for (const auto& [text, expected] : good) {
        int32_t v = 0;
        EXPECT_TRUE(XpgTryStrToInt(text, v)) << ToUtf8(text);
        EXPECT_EQ(v, expected) << ToUtf8(text);
    }
    for (const char16_t* bad : {u"", u"12a", u"2147483648", u"1.5", u"$", u"-"}) {
        int32_t v = 5;
        EXPECT_FALSE(XpgTryStrToInt(bad, v)) << ToUtf8(bad);
        EXPECT_EQ(v, 5);
    }
}

// A comma is never a decimal separator. "12,5" and other unparsable text give 0 instead of
// throwing; only the Try form reports the failure.
TEST(XpgConvert, FloatsUseADotWhateverTheLocale) {
    EXPECT_DOUBLE_EQ(XpgStrToFloat(u"12.5"), 12.5);
    EXPECT_DOUBLE_EQ(XpgStrToFloat(u"-1e3"), -1000);
    EXPECT_DOUBLE_EQ(XpgStrToFloat(u"12,5"), 0);
    EXPECT_DOUBLE_EQ(XpgStrToFloat(u"abc"), 0);
    double v = 0;
    EXPECT_FALSE(XpgTryStrToFloat(u"", v));
    EXPECT_EQ(XpgFloatToStr(0.1), u"0.1");
    EXPECT_EQ(XpgFloatToStr(2), u"2");
    // FloatToStrF puts a comma every three integer digits and rounds to the given decimals, so
    // 1234567.891 with 2 gives 1,234,567.89, while 999.5 gets no separator.
    EXPECT_EQ(XpgFloatToStrF(1234567.891, 2), u"1,234,567.89");
    EXPECT_EQ(XpgFloatToStrF(-999.5, 1), u"-999.5");
}

TEST(XpgConvert, Colours) {
    // A leading # means hex digits; without it the text is decimal, so "12" is 12, not 0x12. Bad
    // digits or a bare # give the default.
    EXPECT_EQ(XpgColorStrToIntDef(u"#FF0000", -1), 0xFF0000);
    EXPECT_EQ(XpgColorStrToIntDef(u"12", -1), 12);
    EXPECT_EQ(XpgColorStrToIntDef(u"#GHIJKL", -1), -1);
    EXPECT_EQ(XpgColorStrToIntDef(u"#", -1), -1);
    EXPECT_EQ(XpgIntToHex6(0xFF), u"0000FF");
    // Negative values print as their 32-bit two's complement, padded to the width: -16 at 8 digits
    // is FFFFFFF0.
    EXPECT_EQ(XpgIntToHex(-16, 8), u"FFFFFFF0");
}

// Values count days from the base date that encodes as 0, with the time as a fraction of a day, so
// noon adds 0.5. Impossible days fail, a date alone lands on midnight, and XpgStrToDateTime also
// reads the space-separated and dotted forms, giving 0 for unreadable text.
TEST(XpgConvert, IsoDates) {
    TXpgDateTime v = 0;
    ASSERT_TRUE(XpgTryISOStrToDateTime(u"2024-02-29T13:45:30Z", v));
    EXPECT_EQ(XpgDateTimeToISOStr(v), u"2024-02-29T13:45:30Z");
    EXPECT_FALSE(XpgTryISOStrToDateTime(u"2023-02-30T00:00:00Z", v));
    ASSERT_TRUE(XpgTryISOStrToDateTime(u"2020-01-01", v));
    EXPECT_DOUBLE_EQ(v, std::floor(v)); // midnight
    EXPECT_DOUBLE_EQ(XpgEncodeDateTime(1899, 12, 30, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(XpgEncodeDateTime(1970, 1, 1, 12, 0, 0), 25569.5);
    EXPECT_FALSE(XpgTryISOStrToDateTime(u"garbage", v));
    EXPECT_DOUBLE_EQ(XpgStrToDateTime(u"2024-05-06T07:08:09Z"), XpgEncodeDateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_DOUBLE_EQ(XpgStrToDateTime(u"2024-05-06 07:08:09"), XpgEncodeDateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_DOUBLE_EQ(XpgStrToDateTime(u"06.05.2024 07:08"), XpgEncodeDateTime(2024, 5, 6, 7, 8, 0));
    EXPECT_DOUBLE_EQ(XpgStrToDateTime(u"not a date"), 0);
}

// Characters outside the alphabet, such as CR LF, are skipped, and padding may be missing: three
// characters give two bytes, two give one.
TEST(XpgConvert, Base64SkipsEverythingOutsideTheAlphabet) {
    EXPECT_EQ(XpgBase64Decode(u"SGVs\r\nbG8="), "Hello");
    EXPECT_EQ(XpgBase64Decode(u"SGk"), "Hi");
    EXPECT_EQ(XpgBase64Decode(u"QQ"), "A");
    EXPECT_EQ(XpgBase64Decode(std::string_view("TWFu")), "Man");
}

TEST(XpgConvert, CodePages) {
    EXPECT_EQ(XpgCodePageToString(1252, "\x80 \x93x\x94 \xE9"), u"\u20ac \u201cx\u201d \u00e9");
    EXPECT_EQ(XpgCodePageToString(437, "\x82\xE1"), u"\u00e9\u00df");
    EXPECT_EQ(XpgCodePageToString(65001, "\xC3\xA9"), u"\u00e9");
}

TEST(XpgConvert, StringHelpers) {
    // Tabs vanish and each run of line breaks becomes one space.
    UString text = u"a\tb\r\n\r\nc\nd";
    XpgCollapseWhiteSpace(text);
    EXPECT_EQ(text, u"ab c d");
    // Positions are 1-based, with -1 when the character is absent.
    EXPECT_EQ(XpgCharPos(u'b', u"abcb"), 2);
    EXPECT_EQ(XpgLastCharPos(u'b', u"abcb"), 4);
    EXPECT_EQ(XpgCharPos(u'z', u"abc"), -1);
    // With no separator left, head takes the whole rest and rest becomes empty.
    UString rest = u"key=value", head;
    XpgSplitAtChar(u'=', rest, head);
    EXPECT_EQ(head, u"key");
    EXPECT_EQ(rest, u"value");
    XpgSplitAtChar(u'=', rest, head);
    EXPECT_EQ(head, u"value");
    EXPECT_EQ(rest, u"");
    EXPECT_EQ(XpgStringHashA(u"Id"), 173u);
    EXPECT_EQ(XpgStringHashA(u"\u0101"), 2u); // low and high byte
    UString utf;
    // The four-byte sequence becomes a surrogate pair, and the invalid 0xFF becomes U+FFFD without
    // stopping the bytes after it.
    XpgAppendUtf8(utf, "a\xE2\x80\x99\xF0\x9F\x98\x80\xFFz");
    EXPECT_EQ(utf, u"a\u2019\U0001F600\uFFFDz");
}

TEST(XpgConvert, Utf16ToUtf8) {
    struct Case {
        const char* Name;
        std::string Bytes; // little-endian; the big-endian form is the same with each pair swapped
        const char* Utf8;
    };
    const Case cases[] = {
        {"ASCII", std::string("a\0b\0", 4), "ab"},
        {"two and three bytes", std::string("\xE9\0\xAC\x20", 4), "\u00E9\u20AC"},
        {"a surrogate pair", std::string("\x3D\xD8\x00\xDE", 4), "\U0001F600"},
        {"a high surrogate alone", std::string("\x3D\xD8" "a\0", 4), "\uFFFDa"},
        {"a low surrogate alone", std::string("\x00\xDE" "a\0", 4), "\uFFFDa"},
        {"a high surrogate at the end", std::string("a\0\x3D\xD8", 4), "a\uFFFD"},
        {"an odd last byte gives nothing", std::string("a\0b", 3), "a"},
        {"a lone byte gives nothing", std::string("b", 1), ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string swapped = c.Bytes;
        for (size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        for (const bool big : {false, true}) {
            const std::string& bytes = big ? swapped : c.Bytes;
            // Each two-byte unit yields at most three UTF-8 bytes, so 3/2 of the input plus 3
            // fits: 4 input bytes get 9. The returned end pointer trims the string.
            std::string out(bytes.size() * 3 / 2 + 3, '\0');
            out.resize(static_cast<size_t>(XpgUtf16ToUtf8(bytes, big, out.data()) - out.data()));
            EXPECT_EQ(out, c.Utf8) << (big ? "big-endian" : "little-endian");
        }
    }
}

// The handler runs once per Error with the errors object as sender. ErrorText holds only the
// latest report, and Count stays 0 throughout.
TEST(XpgPErrors, FormatsTheLastProblemAndCallsTheHandler) {
    TXpgPErrors errors;
    int calls = 0;
    errors.SetOnError([&](TXpgPErrors& sender) {
        ++calls;
        EXPECT_EQ(&sender, &errors);
    });
    errors.Error(xemUnknownElement, UString(u"foo"), 0);
    EXPECT_EQ(errors.ErrorText(), u"Row 0: Unknown Element \"foo\"");
    errors.Error(xemUnknownAttribute, std::string_view("w:bar"), 3);
    EXPECT_EQ(errors.ErrorText(), u"Row 3: Unknown Attribute \"w:bar\"");
    errors.Error(xemInvalidValue, UString(u"val=\"x\""), 0);
    EXPECT_EQ(errors.ErrorText(), u"Row 0: Invalid value \"val=\"x\"\"");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
