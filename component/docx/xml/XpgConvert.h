// Conversions between XML attribute or element text and typed values, and small string helpers.
// Everything here is independent of the user's locale: "." is always the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "component/common/UString.h"

// Date-times are day counts since 1899-12-30 with the time of day as the fraction.
using TXpgDateTime = double;

// ---- text to value ----

// "true", "1", "t" -> true; "false", "0", "f" -> false (any letter case). Else raises
// "Invalid boolean value "%s"" with the text as given.
bool XpgStrToBool(UStringView AText);
// Only "true" / "false" (any case) are accepted; the output is left alone otherwise.
bool XpgTryStrToBool(UStringView AText, bool& AValue);
// Decimal 32-bit integer with optional sign; a leading "$" or "0x" reads hexadecimal. Surrounding
// white space is allowed, anything else fails, and so does a value outside the 32-bit range.
bool XpgTryStrToInt(UStringView AText, int32_t& AValue);
int32_t XpgStrToIntDef(UStringView AText, int32_t ADefault);
// Decimal number with "." as separator (exponent allowed); 0 when the text is not a number.
double XpgStrToFloat(UStringView AText);
bool XpgTryStrToFloat(UStringView AText, double& AValue);
// "#RRGGBB" reads the hexadecimal digits after "#", anything else a decimal integer.
int32_t XpgColorStrToIntDef(UStringView AText, int32_t ADefault);
// ISO 8601 first (what .docx files hold), then "yyyy-mm-dd hh:nn:ss" and "dd.mm.yyyy" / "dd/mm/yyyy";
// 0 when unreadable.
TXpgDateTime XpgStrToDateTime(UStringView AText);
// "yyyy-mm-ddThh:nn:ss" with anything after the seconds ignored; without "T" the time is midnight.
// True only when date and time are valid calendar values.
bool XpgTryISOStrToDateTime(UStringView AText, TXpgDateTime& AValue);
// Standard alphabet; every other character (padding and white space included) is skipped.
std::string XpgBase64Decode(UStringView AText);
std::string XpgBase64Decode(std::string_view AText);
// Single-byte code pages 1252 and 437 from our own tables, 65001 as UTF-8; any other code page is
// read as Windows-1252.
UString XpgCodePageToString(int ACodePage, std::string_view ABytes);

// ---- value to text ----

UString XpgIntToStr(int64_t AValue);
// Upper-case hexadecimal with at least ADigits digits (negative values as their 32-bit pattern).
UString XpgIntToHex(int64_t AValue, int ADigits);
UString XpgIntToHex6(int64_t AValue);
// Shortest text that reads back to the same double.
UString XpgFloatToStr(double AValue);
// Fixed number of decimals, "," between thousands.
UString XpgFloatToStrF(double AValue, int ADigits);
UString XpgBoolToStr(bool AValue);
UString XpgDateTimeToISOStr(TXpgDateTime AValue);

// Calendar helpers shared by the converters and their tests.
TXpgDateTime XpgEncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);
void XpgDecodeDateTime(TXpgDateTime AValue, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                       int& ASecond);

// ---- strings ----

// In place: tabs removed, every run of CR and LF becomes one space.
void XpgCollapseWhiteSpace(UString& AText);
// 1-based position of the first / last occurrence, -1 when absent.
int XpgCharPos(char16_t AChar, UStringView AText);
int XpgLastCharPos(char16_t AChar, UStringView AText);
// AHead = text before the first AChar, AText = the rest after it; without AChar the whole text
// becomes the head and AText empty.
void XpgSplitAtChar(char16_t AChar, UString& AText, UString& AHead);
// Sum of the bytes of the UTF-16 code units (low and high byte of each).
uint32_t XpgStringHashA(UStringView AText);
inline uint32_t XpgStrHashA(UStringView AText) {
    return XpgStringHashA(AText);
}

// Trims characters up to U+0020 at both ends.
UString XpgTrim(UStringView AText);
// Every byte becomes one character of the same code (names are not UTF-8 decoded).
UString XpgLatin1ToString(std::string_view ABytes);
// Appends UTF-8 bytes decoded to UTF-16 (malformed sequences become U+FFFD).
void XpgAppendUtf8(UString& AOut, std::string_view ABytes);
// Writes a code point as UTF-8 from AOut on (1 to 4 bytes); returns the new end.
char* XpgPutUtf8(char* AOut, char32_t ACode);
// Writes UTF-16 bytes (big- or little-endian, no byte-order mark) as UTF-8 from AOut on and returns
// the new end; AOut needs room for ABytes.size() * 3 / 2 + 3 bytes. Unpaired surrogates become U+FFFD; an
// odd last byte is half a character cut off, and gives nothing.
char* XpgUtf16ToUtf8(std::string_view ABytes, bool ABigEndian, char* AOut);
