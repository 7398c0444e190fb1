/*
 * Converts between text and numbers without raising: the integer readers share ReadInteger, which
 * skips blanks, a sign and a hexadecimal prefix, and ReadMagnitude, which rejects any stray
 * character or a value past the given limit. Writers use std::to_chars, so output never depends on
 * the locale. The rest scales and rounds integers and converts colours between RGB and HLS, with
 * red in the low byte and every component on a 0-255 scale.
 */
#include "component/model/core/DvkNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "component/model/core/DvkText.h"

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Digits in base 10 or 16 into a magnitude; false on no digit, a stray character or overflow.
bool ReadMagnitude(UStringView s, int base, uint64_t limit, uint64_t& value) {
    if (s.empty()) return false;
    value = 0;
    for (char16_t c : s) {
        int d = base == 16 ? HexDigit(c) : ((c >= u'0' && c <= u'9') ? c - u'0' : -1);
        if (d < 0) return false;
        // The limit is tested after every digit: "2147483648" against 0x7FFFFFFF fails at its last
        // digit.
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (value > limit) return false;
    }
    return true;
}

// Sign, then "$" / "0x" / "x" hexadecimal or decimal digits; the magnitude may reach limit.
bool ReadInteger(UStringView s, uint64_t limitPos, uint64_t limitNeg, bool& negative, uint64_t& value) {
    size_t i = 0;
    while (i < s.size() && s[i] <= u' ')
        ++i;
    s.remove_prefix(i);
    negative = false;
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s[0] == u'$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // The negative limit is one larger so the most negative value fits: "-2147483648" passes with
    // 0x80000000.
    return ReadMagnitude(s, base, negative ? limitNeg : limitPos, value);
}

std::string Ascii(UStringView s) {
    std::string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        // Non-ASCII text gives an empty string, which the float reader then rejects for lack of
        // digits.
        if (c > 0x7F) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

UString FromAscii(std::string_view s) {
    return UString(s.begin(), s.end());
}

// Floor division for the colour arithmetic.
int FloorDiv(int a, int b) {
    int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

} // namespace

bool TryStrToInt(UStringView S, int32_t& AValue) {
    bool negative;
    uint64_t value;
    if (!ReadInteger(S, 0x7FFFFFFFull, 0x80000000ull, negative, value)) return false;
    // Negating in 64 bits lets the magnitude 0x80000000 become -2147483648 without overflow.
    AValue = static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
    return true;
}

int32_t StrToIntDef(UStringView S, int32_t ADefault) {
    int32_t v;
    return TryStrToInt(S, v) ? v : ADefault;
}

int64_t StrToInt64Def(UStringView S, int64_t ADefault) {
    bool negative;
    uint64_t value;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (!ReadInteger(S, kMax, kMax + 1, negative, value)) return ADefault;
    if (negative)
        return value == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    return static_cast<int64_t>(value);
}

int64_t HexToIntDef(UStringView S, int64_t ADefault) {
    uint64_t value;
    // No sign or prefix is read here, and "FFFFFFFF" gives 4294967295, not -1.
    if (S.size() > 8 || !ReadMagnitude(S, 16, 0xFFFFFFFFull, value)) return ADefault;
    return static_cast<int64_t>(value);
}

double StrToFloatDot(UStringView S, double ADefault) {
    std::string text = Ascii(Trim(S));
    // The grammar: [sign] digits [. digits] [e [sign] digits], at least one digit before the exponent.
    size_t i = 0;
    // The grammar is checked by hand first so trailing text, a lone '.' or an exponent without
    // digits gives ADefault.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissaStart = i;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0) return ADefault;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == expDigits) return ADefault;
    }
    if (i != text.size()) return ADefault;
    double value = 0;
    const char* first = text.data() + mantissaStart;
    // Parsing starts after the sign because from_chars rejects a leading '+'; a '-' is applied at
    // the end.
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value unchanged: too small reads as 0, too large as infinity.
        size_t e = text.find_first_of("eE");
        // A negative exponent or a mantissa starting with '0' or '.' is taken as underflow:
        // "1e-400" gives 0, "1e400" infinity.
        bool tiny = (e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-') ||
                    text[mantissaStart] == '0' || text[mantissaStart] == '.';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || ptr != text.data() + text.size()) {
        return ADefault;
    }
    return (mantissaStart == 1 && text[0] == '-') ? -value : value;
}

int32_t BinStrToInt(UStringView S) {
    // Only '1' sets a bit; any other character counts as 0, so "1x1" gives 5.
    if (S.empty() || S.size() > 32) return 0;
    uint32_t value = 0;
    uint32_t bit = 1;
    for (size_t i = S.size(); i-- > 0; bit <<= 1)
        if (S[i] == u'1') value |= bit;
    return static_cast<int32_t>(value);
}

UString IntToStr(int64_t AValue) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, AValue);
    return FromAscii(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

UString FormatZeroPadded(int64_t AValue, int32_t AWidth) {
    UString digits = IntToStr(AValue);
    bool negative = !digits.empty() && digits[0] == u'-';
    // The sign is removed before padding, so -5 at width 3 gives "-005".
    if (negative) digits.erase(0, 1);
    if (AWidth > 0 && digits.size() < static_cast<size_t>(AWidth))
        digits.insert(0, static_cast<size_t>(AWidth) - digits.size(), u'0');
    return negative ? u"-" + digits : digits;
}

UString FloatToStrDot(double AValue) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, AValue);
    return FromAscii(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

int32_t ScaleInteger(int32_t A, int32_t B, int32_t C) {
    if (C == 0) return 0;
    // Example: A 65536, B 65536, C 1 gives 2^32, whose low 32 bits make 0.
    int64_t q = static_cast<int64_t>(A) * B / C; // |A x B| < 2^62: no overflow
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(q)));
}

int32_t RoundToInt(double AValue) {
    if (std::isnan(AValue)) return 0;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    double r = std::nearbyint(AValue); // default rounding mode: half to even
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

void SortPair(int32_t& A, int32_t& B) {
    if (B < A) std::swap(A, B);
}

void ExchangeDoubles(double& A, double& B) {
    std::swap(A, B);
}

double EmuToPt(double AEmu) {
    // 360000 EMU make a centimetre and a centimetre is 72 / 2.54 points.
    return AEmu / 360000.0 * 28.346456692913385827;
}

void ColorToHLS(uint32_t AColor, uint8_t& H, uint8_t& L, uint8_t& S) {
    int r = static_cast<int>(AColor & 0xFF);
    int g = static_cast<int>((AColor >> 8) & 0xFF);
    int b = static_cast<int>((AColor >> 16) & 0xFF);
    int mx = std::max({r, g, b});
    int mn = std::min({r, g, b});
    // Pure red 0x0000FF: max 255, min 0, L 127, divisor 255, S capped at 255, hue 0.
    int l = (mx + mn) / 2;
    L = static_cast<uint8_t>(l);
    if (mx == mn) {
        H = 0;
        S = 0;
        return;
    }
    int d = l < 128 ? mx + mn : 512 - (mx + mn);
    S = static_cast<uint8_t>(std::min(255, (mx - mn) * 256 / d));
    int x;
    if (r == mx)
        x = (g - b) * 256 / (mx - mn);
    else if (g == mx)
        x = (b - r) * 256 / (mx - mn) + 512;
    else
        x = (r - g) * 256 / (mx - mn) + 1024;
    // Offsets 0, 512 and 1024 split a 1536-step circle in thirds and dividing by 6 brings it to
    // 0-255; the mask wraps a negative red-sector value: magenta 0xFF00FF gives x -256, so -42
    // becomes 214.
    H = static_cast<uint8_t>(static_cast<unsigned>(x / 6) & 0xFFu);
}

uint32_t HLSToColor(uint8_t H, uint8_t L, uint8_t S) {
    int l = L, s = S;
    if (s == 0) return static_cast<uint32_t>(l) * 0x010101u;
    int m2 = l < 128 ? FloorDiv(l * (s + 256), 256) : l + s - FloorDiv(l * s, 256);
    int m1 = 2 * l - m2;
    int g6 = (m2 - m1) * 6;
    auto channel = [&](int x) {
        int v;
        // Each channel rises over 0-42, holds at m2 over 43-127, falls over 128-170 and stays at
        // m1 after; red is read 85 steps ahead and blue 85 behind.
        if (x < 43)
            v = m1 + FloorDiv(g6 * x, 256);
        else if (x < 128)
            v = m2;
        else if (x <= 170)
            v = m1 + FloorDiv((170 - x) * g6, 256);
        else
            v = m1;
        return static_cast<uint32_t>(Clamp255(v));
    };
    int h = H;
    uint32_t red = channel((h + 85) & 0xFF);
    uint32_t green = channel(h);
    uint32_t blue = channel((h - 85 + 256) & 0xFF);
    // H 0, L 127, S 255: m2 253, m1 1, giving red 253 and green and blue 1, so 0x0101FD.
    return red | (green << 8) | (blue << 16);
}

int32_t RgbFunctionToInt(UStringView S) {
    UString inner = CopyFrom(S, 5);
    int32_t close = FindChar(u')', inner);
    if (close > 0) inner.resize(static_cast<size_t>(close - 1));
    uint32_t value = 0;
    while (!inner.empty()) {
        UString part;
        SplitAtChar(u',', inner, part);
        int32_t v = StrToIntDef(Trim(part), 0);
        // Each part shifts the earlier ones up a byte, so parts 1, 2, 3 give 0x010203; unreadable
        // parts count as 0.
        value = value * 256u + static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    return static_cast<int32_t>(value);
}
