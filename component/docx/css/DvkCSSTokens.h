// One CSS value token ("12pt", "#f00", "rgb(100%,0,0)", "bold", "Arial, serif") as the parser reads it.
#pragma once

#include <cstdint>

#include "component/common/UString.h"
#include "component/docx/css/DvkCSSTypes.h"

struct TDvxCSSToken {
    // A keyword, or the kind: color, length, percent, float, zero, string, stringlist, url, shape.
    TDvxCSSValue Id = TDvxCSSValue::dvxcvSTRING;
    double Number = 0; // length, percent, float
    TDvxCSSUnit Unit = TDvxCSSUnit::dvxcuNone;
    uint32_t Color = 0; // R x 65536 + G x 256 + B
    UString Text;       // string, stringlist, url, shape
};

// White space between CSS tokens: space, tab, line feed, carriage return, form feed.
inline bool IsCSSSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

TDvxCSSToken ParseCSSToken(UStringView AToken);

// Takes the text before the first space outside parentheses off ARest (which is then trimmed); the
// whole of ARest when there is none. The views are into what ARest viewed.
UStringView TakeCSSToken(UStringView& ARest);
