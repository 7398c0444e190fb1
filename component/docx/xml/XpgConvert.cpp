/*
 * Turns XML attribute and element text into integers, floats, booleans, colors, serial date-times
 * and byte strings, and turns typed values back into text, with "." as the decimal separator
 * whatever the locale. Integer parsing goes through XpgTryStrToInt, floats through
 * std::from_chars. Date parsing tries the ISO layout first and falls back to day-month-year; both
 * end in XpgEncodeDateTime, and XpgDecodeDateTime inverts that day count through the
 * civil-calendar helpers. Text comes in as UTF-16, UTF-8, UTF-16 bytes, Latin-1 or two single-byte
 * code pages. No function keeps state between calls.
 */
#include "component/docx/xml/XpgConvert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"

namespace {

// Every control character counts as white space along with the space itself, so trimming also
// strips NUL and the other codes below 0x20.
bool IsSpace(char16_t c) {
    return c <= 0x20;
}

// Only ASCII survives; anything else becomes a byte that no number parser accepts.
std::string AsciiOf(UStringView AText) {
    std::string out;
    out.reserve(AText.size());
    for (char16_t c : AText)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
    return out;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads a piece of an ISO date as a decimal number; 0 when unreadable.
int PieceAsInt(UStringView AText, size_t AStart, size_t ALength) {
    // A piece that starts beyond the text reads as 0. For a date piece that makes ValidDate fail;
    // for a time piece it means midnight.
    if (AStart >= AText.size()) return 0;
    int32_t value = 0;
    return XpgTryStrToInt(AText.substr(AStart, ALength), value) ? value : 0;
}

bool IsLeapYear(int AYear) {
    return (AYear % 4 == 0 && AYear % 100 != 0) || AYear % 400 == 0;
}

int DaysInMonth(int AYear, int AMonth) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // AMonth must be in 1..12. ValidDate tests the month first, and && stops before this lookup
    // when the month is out of range.
    return AMonth == 2 && IsLeapYear(AYear) ? 29 : kDays[AMonth - 1];
}

bool ValidDate(int AYear, int AMonth, int ADay) {
    return AYear >= 1 && AYear <= 9999 && AMonth >= 1 && AMonth <= 12 && ADay >= 1 &&
           ADay <= DaysInMonth(AYear, AMonth);
}

bool ValidTime(int AHour, int AMinute, int ASecond) {
    return AHour >= 0 && AHour < 24 && AMinute >= 0 && AMinute < 60 && ASecond >= 0 && ASecond < 60;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, so the leap day falls last and January and February belong to
    // the year before. An era is 400 years, or 146097 days. The floor division for negative years
    // keeps yoe in 0..399.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the days before the month in a March-based year: March gives (0+2)/5 = 0 and April
    // (153+2)/5 = 31. Then d - 1 adds the day.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The final offset shifts the count so that 1970-01-01 comes out as 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& AYear, int& AMonth, int& ADay) {
    // Inverse of DaysFromCivil. It uses the same shift and 400-year eras, then finds the year of
    // the era, the day of the year and a March-based month. A month index mp of 10 or 11 means
    // January or February of the next civil year.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    ADay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    AMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    AYear = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (AMonth <= 2));
}

// Stored date-times count days from 1899-12-30; 1970-01-01 is day 25569.
constexpr int64_t kSerialDayOfUnixEpoch = 25569;

// "dd.mm.yyyy" or "dd/mm/yyyy", optionally followed by " hh:nn[:ss]".
bool TryShortDate(UStringView AText, TXpgDateTime& AValue) {
    // Without a space, npos makes the date the whole text. The 8-character minimum admits
    // "d.m.yyyy" and rejects anything shorter.
    const size_t space = AText.find(u' ');
    const UStringView date = AText.substr(0, space);
    if (date.size() < 8) return false;
    // The separator is '.' whenever the date holds one, else '/'. A text that mixes the two fails,
    // because the second separator is not found.
    const char16_t sep = date.find(u'.') != UStringView::npos ? u'.' : u'/';
    const size_t a = date.find(sep);
    const size_t b = a == UStringView::npos ? a : date.find(sep, a + 1);
    if (b == UStringView::npos) return false;
    int32_t day = 0, month = 0, year = 0;
    if (!XpgTryStrToInt(date.substr(0, a), day) || !XpgTryStrToInt(date.substr(a + 1, b - a - 1), month) ||
        !XpgTryStrToInt(date.substr(b + 1), year) || !ValidDate(year, month, day))
        return false;
    int32_t hour = 0, minute = 0, second = 0;
    if (space != UStringView::npos) {
        const UString time = XpgTrim(AText.substr(space + 1));
        // The time needs at least four characters and a colon. Seconds are optional: when c2 is
        // npos, the rest of the text goes to the minute and the second stays 0.
        if (time.size() < 4 || time.find(u':') == UStringView::npos) return false;
        const size_t c1 = time.find(u':');
        const size_t c2 = time.find(u':', c1 + 1);
        if (!XpgTryStrToInt(time.substr(0, c1), hour) ||
            !XpgTryStrToInt(time.substr(c1 + 1, c2 == UString::npos ? UString::npos : c2 - c1 - 1), minute) ||
            (c2 != UString::npos && !XpgTryStrToInt(time.substr(c2 + 1), second)) ||
            !ValidTime(hour, minute, second))
            return false;
    }
    AValue = XpgEncodeDateTime(year, month, day, hour, minute, second);
    return true;
}

// Characters for bytes 0x80 to 0x9F of code page 1252, indexed by the byte minus 0x80. Bytes from
// 0xA0 up keep their own code and need no table.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Characters for bytes 0x80 to 0xFF of code page 437, indexed by the byte minus 0x80.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Returns -1 for '=', white space and any other character, and the decoder skips those.
int Base64Value(unsigned c) {
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

template <class Text> std::string Base64DecodeImpl(const Text& AText) {
    std::string out;
    out.reserve(AText.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (auto ch : AText) {
        // Converting through the unsigned type of the character keeps a byte of 0x80 or more from
        // turning negative. Such values lie above 'z' and are rejected.
        const int v = Base64Value(static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(ch)>>(ch)));
        if (v < 0) continue;
        // Four accepted characters hold 24 bits, written as three bytes, high first. bits is reset
        // after each group, so it never holds more than 24 bits.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // Two leftover characters carry 12 bits, which is one byte plus four padding bits, hence >> 4.
    // Three carry 18 bits, which is two bytes plus two padding bits. A single leftover character
    // cannot form a byte and is dropped.
    if (count == 2) {
        out.push_back(static_cast<char>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return out;
}

} // namespace

bool XpgStrToBool(UStringView AText) {
    bool value = false;
    // Matching is done on the ASCII-lowered copy, but the exception quotes the text as given.
    const UString lower = AsciiLowerCase(AText);
    if (lower == u"true" || lower == u"1" || lower == u"t") {
        value = true;
    } else if (lower == u"false" || lower == u"0" || lower == u"f") {
        value = false;
    } else {
        throw Exception(u"Invalid boolean value \"" + UString(AText) + u"\"");
    }
    return value;
}

bool XpgTryStrToBool(UStringView AText, bool& AValue) {
    const UString lower = AsciiLowerCase(AText);
    if (lower == u"true") {
        AValue = true;
        return true;
    }
    if (lower == u"false") {
        AValue = false;
        return true;
    }
    return false;
}

bool XpgTryStrToInt(UStringView AText, int32_t& AValue) {
    size_t i = 0, n = AText.size();
    while (i < n && IsSpace(AText[i]))
        ++i;
    while (n > i && IsSpace(AText[n - 1]))
        --n;
    bool negative = false;
    // The sign comes before a "$" or "0x" prefix, so "-$10" reads as -16.
    if (i < n && (AText[i] == u'-' || AText[i] == u'+')) negative = AText[i++] == u'-';
    int base = 10;
    if (i < n && AText[i] == u'$') {
        base = 16, ++i;
    } else if (i + 1 < n && AText[i] == u'0' && (AText[i + 1] == u'x' || AText[i + 1] == u'X')) {
        base = 16, i += 2;
    }
    if (i >= n) return false;
    int64_t value = 0;
    for (; i < n; ++i) {
        const int d =
            base == 16 ? HexDigit(AText[i]) : (AText[i] >= u'0' && AText[i] <= u'9' ? AText[i] - u'0' : -1);
        if (d < 0) return false;
        value = value * base + d;
        // The bound is checked after every digit, so the 64-bit value cannot overflow. Decimal
        // input may reach 2147483648 only so that "-2147483648" can pass; without a minus, the
        // range check below rejects it.
        if (value > (base == 16 ? 0xFFFFFFFFll : 0x80000000ll)) return false;
    }
    // A positive hexadecimal value is taken as a 32-bit pattern: "$FFFFFFFF" gives -1. A negative
    // one goes through the signed range check, so "-$80000000" is accepted and "-$80000001" is
    // not.
    if (base == 16 && !negative) {
        AValue = static_cast<int32_t>(static_cast<uint32_t>(value));
        return true;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    AValue = static_cast<int32_t>(value);
    return true;
}

int32_t XpgStrToIntDef(UStringView AText, int32_t ADefault) {
    int32_t value = 0;
    return XpgTryStrToInt(AText, value) ? value : ADefault;
}

bool XpgTryStrToFloat(UStringView AText, double& AValue) {
    // The text is trimmed, folded to ASCII and stripped of one leading '+', which std::from_chars
    // does not accept. The whole rest must then parse, and infinities and NaN are refused.
    std::string text = AsciiOf(XpgTrim(AText));
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty()) return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    AValue = value;
    return true;
}

double XpgStrToFloat(UStringView AText) {
    double value = 0;
    return XpgTryStrToFloat(AText, value) ? value : 0.0;
}

int32_t XpgColorStrToIntDef(UStringView AText, int32_t ADefault) {
    if (!AText.empty() && AText[0] == u'#') {
        const UStringView digits = AText.substr(1);
        // At most eight digits fit in 32 bits, so the loop cannot overflow. "#FF0000" gives
        // 16711680; "#" alone or a non-hex digit gives the default.
        if (digits.empty() || digits.size() > 8) return ADefault;
        uint32_t value = 0;
        for (char16_t c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return ADefault;
            value = value * 16 + static_cast<uint32_t>(d);
        }
        return static_cast<int32_t>(value);
    }
    // Without "#", the text may take any integer form XpgTryStrToInt reads, "$" hex included.
    return XpgStrToIntDef(AText, ADefault);
}

TXpgDateTime XpgEncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond) {
    const int64_t days = DaysFromCivil(AYear, static_cast<unsigned>(AMonth), static_cast<unsigned>(ADay)) +
                         kSerialDayOfUnixEpoch;
    // Whole days plus the time as a fraction of 86400 seconds: 1970-01-01 at 12:00 gives 25569 +
    // 43200/86400 = 25569.5.
    return static_cast<double>(days) + (AHour * 3600 + AMinute * 60 + ASecond) / 86400.0;
}

void XpgDecodeDateTime(TXpgDateTime AValue, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                       int& ASecond) {
    // std::floor keeps the day right for values below zero, where a cast would round toward zero.
    int64_t days = static_cast<int64_t>(std::floor(AValue));
    int64_t seconds = std::llround((AValue - static_cast<double>(days)) * 86400.0);
    // Rounding to whole seconds can reach 86400 just before the next day: a fraction of 0.999999
    // gives llround(86399.91) = 86400. That is carried into the day, so the hour stays below 24.
    if (seconds >= 86400) ++days, seconds -= 86400;
    CivilFromDays(days - kSerialDayOfUnixEpoch, AYear, AMonth, ADay);
    AHour = static_cast<int>(seconds / 3600);
    AMinute = static_cast<int>(seconds / 60 % 60);
    ASecond = static_cast<int>(seconds % 60);
}

bool XpgTryISOStrToDateTime(UStringView AText, TXpgDateTime& AValue) {
    const size_t t = AText.find(u'T');
    const UStringView date = AText.substr(0, t);
    const UStringView time = t == UStringView::npos ? UStringView() : AText.substr(t + 1);
    // The pieces sit at fixed offsets of the yyyy-mm-ddThh:nn:ss layout. The separators between
    // them are not checked, and anything past the seconds is ignored.
    const int year = PieceAsInt(date, 0, 4), month = PieceAsInt(date, 5, 2), day = PieceAsInt(date, 8, 2);
    const int hour = PieceAsInt(time, 0, 2), minute = PieceAsInt(time, 3, 2), second = PieceAsInt(time, 6, 2);
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second)) return false;
    AValue = XpgEncodeDateTime(year, month, day, hour, minute, second);
    return true;
}

TXpgDateTime XpgStrToDateTime(UStringView AText) {
    const UString text = XpgTrim(AText);
    TXpgDateTime value = 0;
    // A '-' at offsets 4 and 7 selects the ISO path. A space at offset 10 is turned into 'T', so
    // "yyyy-mm-dd hh:nn:ss" reads as ISO. Once on this path, a failure gives 0 without trying the
    // short form.
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
        UString iso = text;
        if (iso.size() > 10 && iso[10] == u' ') iso[10] = u'T';
        if (XpgTryISOStrToDateTime(iso, value)) return value;
        return 0;
    }
    return TryShortDate(text, value) ? value : 0;
}

std::string XpgBase64Decode(UStringView AText) {
    return Base64DecodeImpl(AText);
}
std::string XpgBase64Decode(std::string_view AText) {
    return Base64DecodeImpl(AText);
}

UString XpgCodePageToString(int ACodePage, std::string_view ABytes) {
    // Code page 65001 is decoded as UTF-8. Every other code page maps byte by byte, one character
    // per byte.
    if (ACodePage == 65001) return FromUtf8(ABytes);
    UString out;
    out.reserve(ABytes.size());
    for (char ch : ABytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(b);
        } else if (ACodePage == 437) {
            out.push_back(kCp437High[b - 0x80]);
        } else {
            // Any code page other than 437 and 65001 uses the 1252 table for 0x80 to 0x9F and
            // keeps 0xA0 to 0xFF as the same code.
            out.push_back(b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
        }
    }
    return out;
}

UString XpgIntToStr(int64_t AValue) {
    return XpgLatin1ToString(std::to_string(AValue));
}

UString XpgIntToHex(int64_t AValue, int ADigits) {
    uint64_t bits = static_cast<uint64_t>(AValue);
    // A negative value that fits in 32 bits keeps only its low 32 bits, so -1 prints as FFFFFFFF
    // rather than sixteen F. Smaller negatives keep all 64 bits.
    if (AValue < 0 && AValue >= std::numeric_limits<int32_t>::min()) bits &= 0xFFFFFFFFu;
    char buffer[32];
    // The width is a minimum, clamped to 0..16. 255 with 6 digits gives "0000FF", and a longer
    // value is never cut.
    std::snprintf(buffer, sizeof buffer, "%0*llX", ADigits < 0 ? 0 : (ADigits > 16 ? 16 : ADigits),
                  static_cast<unsigned long long>(bits));
    return XpgLatin1ToString(buffer);
}

UString XpgIntToHex6(int64_t AValue) {
    return XpgIntToHex(AValue, 6);
}

UString XpgFloatToStr(double AValue) {
    char buffer[64];
    // std::to_chars without a format gives the shortest text that reads back to the same double.
    // 64 bytes hold any double, and "0" covers a failure.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
    return ec == std::errc() ? XpgLatin1ToString(std::string_view(buffer, static_cast<size_t>(end - buffer)))
                             : UString(u"0");
}

UString XpgFloatToStrF(double AValue, int ADigits) {
    char buffer[400];
    // Decimals are clamped to 0..18. The 400-byte buffer holds the fixed form of the largest
    // double: 309 integer digits plus the sign, the point and 18 decimals.
    std::snprintf(buffer, sizeof buffer, "%.*f", ADigits < 0 ? 0 : (ADigits > 18 ? 18 : ADigits), AValue);
    const std::string plain = buffer;
    const size_t start = plain[0] == '-' ? 1 : 0;
    const size_t dot = plain.find('.');
    const size_t intEnd = dot == std::string::npos ? plain.size() : dot;
    std::string out = plain.substr(0, start);
    // Copies the integer digits and adds ',' wherever a multiple of three digits remains, so
    // 1234567.5 with 2 decimals becomes "1,234,567.50". The minus sign stays outside the grouping.
    for (size_t i = start; i < intEnd; ++i) {
        out.push_back(plain[i]);
        const size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    out += plain.substr(intEnd);
    return XpgLatin1ToString(out);
}

UString XpgBoolToStr(bool AValue) {
    return AValue ? u"1" : u"0";
}

UString XpgDateTimeToISOStr(TXpgDateTime AValue) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    XpgDecodeDateTime(AValue, y, mo, d, h, mi, s);
    char buffer[64];
    // %.2d pads the month, the day and each time field to two digits. The 'Z' is written as a
    // literal.
    std::snprintf(buffer, sizeof buffer, "%d-%.2d-%.2dT%.2d:%.2d:%.2dZ", y, mo, d, h, mi, s);
    return XpgLatin1ToString(buffer);
}

void XpgCollapseWhiteSpace(UString& AText) {
    // Compacts in place: out never passes i, so each write lands on a character already read. A
    // tab inside a run of line breaks does not end the run, so "\r\t\n" gives one space, and
    // "a\r\nb" gives "a b".
    size_t out = 0;
    bool inBreak = false;
    for (size_t i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i];
        if (c == u'\t') continue;
        if (c == u'\r' || c == u'\n') {
            if (!inBreak) AText[out++] = u' ';
            inBreak = true;
            continue;
        }
        inBreak = false;
        AText[out++] = c;
    }
    AText.resize(out);
}

int XpgCharPos(char16_t AChar, UStringView AText) {
    const size_t p = AText.find(AChar);
    // The position is 1-based: 'b' in "abc" gives 2.
    return p == UStringView::npos ? -1 : static_cast<int>(p) + 1;
}

int XpgLastCharPos(char16_t AChar, UStringView AText) {
    const size_t p = AText.rfind(AChar);
    return p == UStringView::npos ? -1 : static_cast<int>(p) + 1;
}

void XpgSplitAtChar(char16_t AChar, UString& AText, UString& AHead) {
    const size_t p = AText.find(AChar);
    if (p == UString::npos) {
        // The head takes the whole text by move. AText is then cleared, because a moved-from
        // string is left valid but unspecified.
        AHead = std::move(AText);
        AText.clear();
        return;
    }
    AHead = AText.substr(0, p);
    // The separator is erased along with the head, so the next call on AText starts after it.
    AText.erase(0, p + 1);
}

uint32_t XpgStringHashA(UStringView AText) {
    uint32_t h = 0;
    for (char16_t c : AText)
        h += (c & 0xFFu) + (c >> 8);
    return h;
}

UString XpgTrim(UStringView AText) {
    size_t b = 0, e = AText.size();
    while (b < e && IsSpace(AText[b]))
        ++b;
    while (e > b && IsSpace(AText[e - 1]))
        --e;
    return UString(AText.substr(b, e - b));
}

UString XpgLatin1ToString(std::string_view ABytes) {
    UString out(ABytes.size(), u'\0');
    for (size_t i = 0; i < ABytes.size(); ++i)
        out[i] = static_cast<uint8_t>(ABytes[i]);
    return out;
}

void XpgAppendUtf8(UString& AOut, std::string_view ABytes) {
    AppendFromUtf8(AOut, ABytes);
}

char* XpgPutUtf8(char* AOut, char32_t ACode) {
    // Each branch writes a lead byte carrying the length marker, then six payload bits per
    // continuation byte. The caller must leave room for up to 4 bytes at AOut.
    if (ACode < 0x80) {
        *AOut++ = static_cast<char>(ACode);
    } else if (ACode < 0x800) {
        *AOut++ = static_cast<char>(0xC0 | (ACode >> 6));
        *AOut++ = static_cast<char>(0x80 | (ACode & 0x3F));
    } else if (ACode < 0x10000) {
        *AOut++ = static_cast<char>(0xE0 | (ACode >> 12));
        *AOut++ = static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
        *AOut++ = static_cast<char>(0x80 | (ACode & 0x3F));
    } else {
        *AOut++ = static_cast<char>(0xF0 | (ACode >> 18));
        *AOut++ = static_cast<char>(0x80 | ((ACode >> 12) & 0x3F));
        *AOut++ = static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
        *AOut++ = static_cast<char>(0x80 | (ACode & 0x3F));
    }
    return AOut;
}

char* XpgUtf16ToUtf8(std::string_view ABytes, bool ABigEndian, char* AOut) {
    const auto unit = [&](size_t AAt) -> char32_t {
        const auto first = static_cast<uint8_t>(ABytes[AAt]);
        const auto second = static_cast<uint8_t>(ABytes[AAt + 1]);
        // Big-endian puts the first byte high; little-endian puts the second byte high.
        return ABigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    // Integer division drops an odd last byte.
    const size_t units = ABytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        char32_t code = unit(2 * i);
        // A high surrogate combines with the next unit only when that unit is a low surrogate.
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i skips the
        // low unit.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units) {
            const char32_t low = unit(2 * i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate left alone, whether a high one without a partner or a stray low one, is
        // written as U+FFFD.
        AOut = XpgPutUtf8(AOut, code >= 0xD800 && code < 0xE000 ? char32_t(0xFFFD) : code);
    }
    return AOut;
}
