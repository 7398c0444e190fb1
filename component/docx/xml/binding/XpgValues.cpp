/*
 * Parses attribute text into 32-bit integers, booleans, hexadecimal numbers, dates, languages and
 * colours, and formats languages and colours back into UTF-16. The number and boolean readers
 * write their output only when the whole text reads, and otherwise return false. The decimal,
 * hexadecimal and date readers first trim spaces, tabs, carriage returns and line feeds from both
 * ends.
 */
#include "component/docx/xml/binding/XpgValues.h"

#include <limits>

#include "component/common/AsciiCase.h"
#include "component/docx/xml/binding/XpgEnums.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimSpaces(std::string_view AText) {
    while (!AText.empty() && IsSpace(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && IsSpace(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool XpgTryReadDecimal(std::string_view AText, int32_t& AValue) {
    std::string_view text = TrimSpaces(AText);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The bound is one above INT32_MAX so that "-2147483648" survives the loop; it also keeps
        // the 64-bit value from overflowing on a long run of digits.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) value = -value;
    // This check comes after the sign is applied, so "2147483648" is refused here while its
    // negative becomes INT32_MIN.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return false;
    AValue = int32_t(value);
    return true;
}

bool XpgTryReadBool(std::string_view AText, bool& AValue) {
    const bool yes =
        SameIgnoringAsciiCase(AText, "true") || AText == "1" || SameIgnoringAsciiCase(AText, "t");
    // This is computed only when yes is false, so exactly one of the two holds on success. No
    // white space is trimmed here, so " 1" is refused.
    const bool no =
        !yes && (SameIgnoringAsciiCase(AText, "false") || AText == "0" || SameIgnoringAsciiCase(AText, "f"));
    if (yes || no) AValue = yes;
    return yes || no;
}

bool XpgTryReadHex(std::string_view AText, int32_t& AValue) {
    const std::string_view text = TrimSpaces(AText);
    // Eight digits fill 32 bits unsigned. The cast below wraps, so "FFFFFFFF" gives -1 and
    // "80000000" gives INT32_MIN.
    if (text.empty() || text.size() > 8) return false;
    uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        value = value * 16 + uint32_t(digit);
    }
    AValue = int32_t(value);
    return true;
}

bool XpgTryReadDateTime(std::string_view AText, TXpgDateTime& AValue) {
    const UString text = FromUtf8(TrimSpaces(AText));
    if (XpgTryISOStrToDateTime(text, AValue)) return true;
    const TXpgDateTime other = XpgStrToDateTime(text);
    // A zero result from XpgStrToDateTime counts as failure.
    if (other == 0) return false;
    AValue = other;
    return true;
}

bool StrToLang(std::string_view AText, TST_Lang& ALang) {
    if (AText.empty()) return false;
    int32_t code = 0;
    // Four hexadecimal digits such as "0409" become kind 0 with code 0x409 (1033). Any other
    // non-empty text, "en-US" included, is kept as a UTF-16 tag of kind 1.
    if (AText.size() == 4 && XpgTryReadHex(AText, code)) {
        ALang.nVal = 0;
        ALang.Val1 = code;
        return true;
    }
    ALang.nVal = 1;
    ALang.Val2 = FromUtf8(AText);
    return true;
}

UString LangToStr(const TST_Lang& ALang) {
    if (ALang.nVal == 0) return XpgIntToHex(ALang.Val1, 6);
    if (ALang.nVal == 1) return ALang.Val2;
    return {};
}

bool StrToHexColor(std::string_view AText, TST_HexColor& AColor) {
    TST_HexColorAuto automatic = TST_HexColorAuto::sthcaUnset;
    // The enumeration is tried before the digits; on success Val holds its ordinal.
    if (XpgTryStrToEnum(AText, automatic)) {
        AColor.nVal = 0;
        AColor.Val = int32_t(automatic);
        return true;
    }
    int32_t rgb = 0;
    if (!XpgTryReadHex(AText, rgb)) return false;
    AColor.nVal = 1;
    AColor.Val = rgb;
    return true;
}

UString HexColorToStr(const TST_HexColor& AColor) {
    // Kind 0 is written as "auto" whatever ordinal Val holds; an unset kind gives empty text.
    if (AColor.nVal == 0) return u"auto";
    if (AColor.nVal == 1) return XpgIntToHex(AColor.Val, 6);
    return {};
}
