/*
 * Tests the number helpers: strict text-to-number parsing with a default, binary and hex parsing,
 * integer and float formatting, overflow-free scaling, half-to-even rounding, colour packing, HLS
 * conversion and the rgb() parser. Each table pairs inputs with expected results, including texts
 * that must fall back to the default.
 */
#include "component/model/core/DvkNumbers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Only a whole text counts as a number. Leading spaces and a sign are allowed, and "$" or "0x"
// mark hex. Trailing spaces, other characters, full-width digits, a lone sign and values beyond
// the int32 range all give the default -1.
TEST(NumberHelpers, StrToIntDefReadsWholeTextsOnly) {
    struct Case {
        const char16_t* text;
        int32_t expected;
    } cases[] = {
        {u"42", 42},
        {u"-17", -17},
        {u"+5", 5},
        {u"  12", 12},
        {u"$1F", 31},
        {u"0x10", 16},
        {u"2147483647", 2147483647},
        {u"-2147483648", std::numeric_limits<int32_t>::min()},
        {u"2147483648", -1},
        {u"12a", -1},
        {u"", -1},
        {u"-", -1},
        {u"1 ", -1},
        {u"１２", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntDef(c.text, -1), c.expected) << ToUtf8(c.text);
    EXPECT_EQ(StrToInt64Def(u"9223372036854775807", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64Def(u"9223372036854775808", 7), 7);
    EXPECT_EQ(HexToIntDef(u"FF00aa", 0), 0xFF00AA);
    EXPECT_EQ(HexToIntDef(u"GG", 5), 5);
    // Nine hex digits do not fit in 32 bits, so the default 5 comes back.
    EXPECT_EQ(HexToIntDef(u"123456789", 5), 5);
}

// Parsing always uses a dot as the decimal separator. Surrounding spaces and a bare leading or
// trailing dot are accepted. A comma, trailing units, "nan", a lone dot, or an exponent without
// digits give the default.
TEST(NumberHelpers, StrToFloatDotUsesDotWhateverTheLocale) {
    struct Case {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"1.5", 1.5},  {u"-0.25", -0.25}, {u"+3", 3.0},      {u" 2.5 ", 2.5}, {u".5", 0.5},
        {u"5.", 5.0},   {u"1e3", 1000.0},  {u"2.5E-1", 0.25}, {u"1,5", -9.0},  {u"", -9.0},
        {u"abc", -9.0}, {u"1e", -9.0},     {u".", -9.0},      {u"nan", -9.0},  {u"1.5pt", -9.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatDot(c.text, -9.0), c.expected) << ToUtf8(c.text);
    // Out-of-range exponents do not fall back to the default: overflow gives infinity and
    // underflow gives 0.
    EXPECT_TRUE(std::isinf(StrToFloatDot(u"1e999", 0)));
    EXPECT_EQ(StrToFloatDot(u"1e-999", 7), 0.0);
}

// Each '1' sets the bit for its distance from the right end, so 32 ones set every bit (-1), while
// 33 digits give 0.
TEST(NumberHelpers, BinaryDigitsFromTheRight) {
    EXPECT_EQ(BinStrToInt(u"101"), 5);
    EXPECT_EQ(BinStrToInt(u"1x1"), 5); // other characters count as 0
    EXPECT_EQ(BinStrToInt(u""), 0);
    EXPECT_EQ(BinStrToInt(UString(32, u'1')), -1);
    EXPECT_EQ(BinStrToInt(UString(33, u'1')), 0);
}

TEST(NumberHelpers, Formatting) {
    EXPECT_EQ(IntToStr(-120), u"-120");
    EXPECT_EQ(FormatZeroPadded(7, 3), u"007");
    EXPECT_EQ(FormatZeroPadded(-7, 3), u"-007");
    EXPECT_EQ(FormatZeroPadded(12345, 3), u"12345");
    EXPECT_EQ(FloatToStrDot(1.08), u"1.08");
    EXPECT_EQ(FloatToStrDot(10), u"10");
}

// 100000 * 100000 would overflow int32, yet the result 10000000 comes out. A zero divisor gives 0,
// and min * -1 / 1 gives min back.
TEST(NumberHelpers, ScaleIntegerHasNoOverflowAndNoDivisionByZero) {
    EXPECT_EQ(ScaleInteger(100000, 100000, 1000), 10000000);
    EXPECT_EQ(ScaleInteger(7, 3, 2), 10);
    EXPECT_EQ(ScaleInteger(-7, 3, 2), -10); // truncates toward zero
    EXPECT_EQ(ScaleInteger(5, 5, 0), 0);
    EXPECT_EQ(ScaleInteger(std::numeric_limits<int32_t>::min(), -1, 1), std::numeric_limits<int32_t>::min());
}

// Ties go to the even neighbour (0.5 to 0, 2.5 to 2, -1.5 to -2). Values beyond int32 clamp to its
// limits, and NaN gives 0.
TEST(NumberHelpers, RoundToIntRoundsHalfToEven) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {2.6, 3},
                 {1e12, std::numeric_limits<int32_t>::max()},
                 {-1e12, std::numeric_limits<int32_t>::min()},
                 {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

// SwapRedBlue exchanges the low and third bytes and leaves the top byte alone, and 12700 EMU make
// one point.
TEST(NumberHelpers, ColoursAndUnits) {
    EXPECT_EQ(ColorRGB(0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(SwapRedBlue(0x123456u), 0x563412u);
    EXPECT_EQ(SwapRedBlue(0xFF000000u), 0xFF000000u);
    EXPECT_DOUBLE_EQ(EmuToPt(12700), 1.0);
    int32_t a = 5, b = 3;
    SortPair(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    double x = 1, y = 2;
    ExchangeDoubles(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

// H, L and S are all on a 0-255 scale. Black, white and grey have hue 0 and saturation 0, and L
// for grey 0x80 is 128.
TEST(NumberHelpers, HlsConversions) {
    struct Case {
        uint32_t color;
        uint8_t h, l, s;
    } cases[] = {
        {0x000000, 0, 0, 0},       {0xFFFFFF, 0, 255, 0},
        {0x808080, 0, 128, 0},     {0x0000FF, 0, 127, 255}, // red (red in the low byte)
        {0x00FF00, 85, 127, 255},                           // green
        {0xFF0000, 170, 127, 255},                          // blue
        {0xFF00FF, 214, 127, 255},                          // magenta: negative hue wraps
    };
    for (const Case& c : cases) {
        uint8_t h, l, s;
        ColorToHLS(c.color, h, l, s);
        EXPECT_EQ(h, c.h) << std::hex << c.color;
        EXPECT_EQ(l, c.l) << std::hex << c.color;
        EXPECT_EQ(s, c.s) << std::hex << c.color;
    }
    EXPECT_EQ(HLSToColor(0, 128, 0), 0x808080u);
    // Pure colours come back within rounding of the 0-255 scale.
    for (uint32_t color : {0x0000FFu, 0x00FF00u, 0xFF0000u}) {
        uint8_t h, l, s;
        ColorToHLS(color, h, l, s);
        uint32_t back = HLSToColor(h, l, s);
        // Each of the three colour bytes is compared separately with a tolerance of 3.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((back >> shift) & 0xFF), int((color >> shift) & 0xFF), 3) << std::hex << color;
    }
}

// Each part is clamped to 0-255, and an unreadable part counts as 0, so rgb(a,1,2) gives 1*256+2 =
// 258. An unfinished text gives 0.
TEST(NumberHelpers, RgbFunctionClampsEachPart) {
    EXPECT_EQ(RgbFunctionToInt(u"rgb(255,0,16)"), 255 * 65536 + 16);
    EXPECT_EQ(RgbFunctionToInt(u"rgb(300, -5, 1)"), 255 * 65536 + 1);
    EXPECT_EQ(RgbFunctionToInt(u"rgb(a,1,2)"), 258);
    EXPECT_EQ(RgbFunctionToInt(u"rgb("), 0);
}

} // namespace
