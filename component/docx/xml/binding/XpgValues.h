// Value types and attribute conversions of the binding.
//
// Unset markers: strings empty, decimal integers 2147483632, hexadecimal numbers -16, enumerations
// 65535 (255 for the one-byte border type), union records kind -1. A value that cannot be converted
// is reported to the document's problem collector and leaves the field as it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "component/common/UString.h"
#include "component/docx/xml/XpgConvert.h"

inline constexpr int32_t kXpgUnsetInt = 0x7FFFFFF0;
inline constexpr int32_t kXpgUnsetHex = -16;

// A language: a four-digit hexadecimal code (kind 0) or a tag such as "en-US" (kind 1).
struct TST_Lang {
    UString Val2;      // the tag, kind 1
    int32_t nVal = -1; // -1 unset, 0 number, 1 string
    int32_t Val1 = 0;  // the code, kind 0
};

// A colour: "auto" (kind 0, Val1 is the TST_HexColorAuto ordinal) or an RGB number (kind 1, Val2).
struct TST_HexColor {
    int32_t nVal = -1;
    int32_t Val = 0;
    int32_t Val1() const { return Val; }
    int32_t Val2() const { return Val; }
};

// Exactly four hexadecimal digits give kind 0, other non-empty text kind 1; empty text changes nothing.
bool StrToLang(std::string_view AText, TST_Lang& ALang);
UString LangToStr(const TST_Lang& ALang);
// "auto" (any case) gives kind 0, hexadecimal digits kind 1; false and unchanged otherwise.
bool StrToHexColor(std::string_view AText, TST_HexColor& AColor);
UString HexColorToStr(const TST_HexColor& AColor);

// Decimal 32-bit integer, surrounding white space allowed; false when unreadable or out of range.
bool XpgTryReadDecimal(std::string_view AText, int32_t& AValue);
// "true", "1", "t" and "false", "0", "f" in any letter case; false and unchanged for anything else.
bool XpgTryReadBool(std::string_view AText, bool& AValue);
// Up to eight hexadecimal digits (the revision ids and colours of a document); false otherwise.
bool XpgTryReadHex(std::string_view AText, int32_t& AValue);
// ISO 8601 first, then the other forms of XpgStrToDateTime; false when nothing reads.
bool XpgTryReadDateTime(std::string_view AText, TXpgDateTime& AValue);
