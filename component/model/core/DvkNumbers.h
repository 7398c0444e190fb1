// Number, colour and unit helpers. Nothing here raises: unreadable text gives the default.
#pragma once

#include <cstdint>

#include "component/common/UString.h"

// Decimal integer after optional leading blanks, with an optional sign; a '$' or "0x" prefix reads
// hexadecimal. ADefault when S is not a number (trailing characters included) or does not fit.
int32_t StrToIntDef(UStringView S, int32_t ADefault);
bool TryStrToInt(UStringView S, int32_t& AValue);
// Like StrToIntDef, 64-bit.
int64_t StrToInt64Def(UStringView S, int64_t ADefault);
// Hexadecimal digits only; ADefault when unreadable or longer than 8 digits.
int64_t HexToIntDef(UStringView S, int64_t ADefault);
// A decimal number with '.' as separator whatever the locale; ADefault when not a number.
double StrToFloatDot(UStringView S, double ADefault);
// Binary digits read from the right, '1' adds its power of two; 0 for "" or more than 32 digits.
int32_t BinStrToInt(UStringView S);

UString IntToStr(int64_t AValue);
// At least AWidth decimal digits, padded with '0' (a minus sign goes before them).
UString FormatZeroPadded(int64_t AValue, int32_t AWidth);
// '.' as separator, shortest text that reads back the same value.
UString FloatToStrDot(double AValue);

// A x B / C with a 64-bit intermediate, truncated toward zero; 0 when C is 0. A quotient beyond
// 32 bits wraps to its low 32 bits, so stored values keep their meaning.
int32_t ScaleInteger(int32_t A, int32_t B, int32_t C);
// Rounds half to even; clamped to the 32-bit range, NaN gives 0.
int32_t RoundToInt(double AValue);
void SortPair(int32_t& A, int32_t& B);
void ExchangeDoubles(double& A, double& B);
// English Metric Units to points (EMU / 12700).
double EmuToPt(double AEmu);

// Colours of the model are 0xRRGGBB; platform colours (TColor) are 0xBBGGRR.
constexpr uint32_t ColorRGB(uint8_t AR, uint8_t AG, uint8_t AB) {
    return (uint32_t(AR) << 16) | (uint32_t(AG) << 8) | uint32_t(AB);
}
// Exchanges the lowest and the third byte (0xRRGGBB <-> 0xBBGGRR); the top byte stays.
constexpr uint32_t SwapRedBlue(uint32_t AColor) {
    return (AColor & 0xFF00FF00u) | ((AColor & 0xFFu) << 16) | ((AColor >> 16) & 0xFFu);
}
// The stored "automatic" colour of fills and paragraph colours.
inline constexpr uint32_t kDvkColorAuto = 0xFF000000u;

// Red in bits 0-7, green 8-15, blue 16-23; H, L and S on a 0-255 scale.
void ColorToHLS(uint32_t AColor, uint8_t& H, uint8_t& L, uint8_t& S);
uint32_t HLSToColor(uint8_t H, uint8_t L, uint8_t S);
// "rgb(r, g, b)" -> r x 65536 + g x 256 + b, each part clamped to 0..255.
int32_t RgbFunctionToInt(UStringView S);
