/*
 * Turns one CSS value token into a TDvxCSSToken and cuts such tokens off a declaration's value
 * text. ParseCSSToken tries the readings in a fixed order: a '#' hex colour, an rgb()/rgba()
 * colour, a number with an optional unit, a named colour, "transparent", and then a keyword.
 * Whatever fails goes to Fallback, which keeps it as a url, shape, string list or string.
 * TakeCSSToken supplies the tokens, splitting at white space outside parentheses so that a
 * function such as rgb(1, 2, 3) stays whole.
 */
#include "component/docx/css/DvkCSSTokens.h"

#include <charconv>
#include <cmath>
#include <string>

#include "component/common/AsciiCase.h"
#include "component/docx/css/DvkHTMLTypes.h"
#include "component/docx/xml/XpgConvert.h"

using enum TDvxCSSValue;
using enum TDvxCSSUnit;

namespace {

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// AText without the characters up to U+0020 at its ends (as XpgTrim, without a copy).
UStringView Trimmed(UStringView AText) {
    while (!AText.empty() && AText.front() <= u' ')
        AText.remove_prefix(1);
    while (!AText.empty() && AText.back() <= u' ')
        AText.remove_suffix(1);
    return AText;
}

bool IsNumberChar(char16_t c) {
    return c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

// ASCII text as bytes; false when the text holds anything else.
bool AsciiBytes(UStringView AText, std::string& ABytes) {
    ABytes.clear();
    for (char16_t c : AText) {
        if (c > 0x7F) return false;
        ABytes.push_back(static_cast<char>(c));
    }
    return true;
}

// Reads the whole of AText as a finite double. Any trailing character, any non-ASCII character or
// an empty view gives false. Only a leading '+' is skipped, so "+1.5" reads as 1.5.
bool ReadNumber(UStringView AText, double& AValue) {
    std::string bytes;
    if (AText.empty() || !AsciiBytes(AText, bytes)) return false;
    const char* first = bytes.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    const char* last = bytes.data() + bytes.size();
    const auto [end, error] = std::from_chars(first, last, AValue);
    return error == std::errc() && end == last && std::isfinite(AValue);
}

// "#rgb" and "#rrggbb" (any number of digits up to eight).
bool ReadHexColor(UStringView AToken, uint32_t& AColor) {
    UStringView digits = AToken.substr(1);
    UString widened;
    // Each of three digits is doubled, so "#f0a" becomes "ff00aa" before the shared loop runs.
    if (digits.size() == 3) {
        for (char16_t c : digits)
            widened.append(2, c);
        digits = widened;
    }
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t value = 0;
    for (char16_t c : digits) {
        if (!IsHexDigit(c)) return false;
        const char16_t l = AsciiLower(c);
        // Digits accumulate most significant first, so "ff0000" gives 0xFF0000, which is red in
        // the R x 65536 + G x 256 + B layout.
        value = value * 16 + static_cast<uint32_t>(l <= u'9' ? l - u'0' : l - u'a' + 10);
    }
    AColor = value;
    return true;
}

// One component of rgb(): a percentage 0..100 scaled to 0..255, or an integer (clamped to 255).
bool ReadRgbComponent(UStringView AText, uint32_t& AValue) {
    const UString text = XpgTrim(AText);
    double number = 0;
    if (!text.empty() && text.back() == u'%') {
        if (!ReadNumber(UStringView(text).substr(0, text.size() - 1), number) || number < 0 || number > 100)
            return false;
        // Rounds to the nearest integer. "50%" gives 127.5, which nearbyint turns into 128 under
        // the default rounding mode.
        AValue = static_cast<uint32_t>(std::nearbyint(number * 255 / 100));
        return true;
    }
    int32_t integer = 0;
    if (!XpgTryStrToInt(text, integer) || integer < 0) return false;
    AValue = static_cast<uint32_t>(std::min(integer, 255));
    return true;
}

bool ReadRgb(UStringView AToken, size_t AOpen, uint32_t& AColor) {
    if (AToken.size() <= AOpen) return false;
    // Skips "rgb(" or "rgba(" and the token's last character, which is taken as the closing
    // parenthesis.
    UStringView inner = AToken.substr(AOpen, AToken.size() - AOpen - 1);
    uint32_t color = 0;
    // At most three comma-separated parts are read, so an rgba() alpha part is not read. An inner
    // text that runs out ends the loop early.
    for (int i = 0; i < 3 && !inner.empty(); ++i) {
        const size_t comma = inner.find(u',');
        uint32_t component = 0;
        if (!ReadRgbComponent(inner.substr(0, comma), component)) return false;
        // Shifts the earlier parts up one byte: "rgb(255,0,0)" builds 255, then 65280, then
        // 16711680 (0xFF0000).
        color = color * 256 + component;
        inner = comma == UStringView::npos ? UStringView() : inner.substr(comma + 1);
    }
    AColor = color;
    return true;
}

bool UnitByName(UStringView AUnit, TDvxCSSUnit& AValue) {
    static constexpr struct {
        UStringView Name;
        TDvxCSSUnit Unit;
    } kUnits[] = {{u"in", dvxcuIN}, {u"cm", dvxcuCM}, {u"mm", dvxcuMM},   {u"em", dvxcuEM},
                  {u"ex", dvxcuEX}, {u"pt", dvxcuPT}, {u"pc", dvxcuPica}, {u"px", dvxcuPX}};
    for (const auto& unit : kUnits)
        if (unit.Name == AUnit) {
            AValue = unit.Unit;
            return true;
        }
    return false;
}

// A number with an optional unit; false when the number cannot be read.
bool ReadNumberToken(UStringView AToken, TDvxCSSToken& AResult) {
    // Splits at the first character that cannot belong to a number: "12pt" gives "12" and "pt",
    // and "-1.5em" gives "-1.5" and "em".
    size_t split = 0;
    while (split < AToken.size() && IsNumberChar(AToken[split]))
        ++split;
    double number = 0;
    if (!ReadNumber(AToken.substr(0, split), number)) return false;
    const UString unit = AsciiLowerCase(AToken.substr(split));
    AResult.Number = number;
    if (unit.empty()) {
        // "700" is a font-weight keyword before it is a number.
        if (CSSValueByName(AToken, AResult.Id) &&
            static_cast<int>(AResult.Id) < static_cast<int>(dvxcvABSOLUTE))
            return true;
        // A plain "0" becomes dvxcvZERO, which WantThis accepts wherever a length or percent is
        // listed. "1.5" becomes dvxcvFLOAT with Number 1.5.
        AResult.Id = number == 0 ? dvxcvZERO : dvxcvFLOAT;
    } else if (unit == u"%") {
        AResult.Id = dvxcvPERCENT;
    } else if (UnitByName(unit, AResult.Unit)) {
        AResult.Id = dvxcvLENGTH;
    } else {
        // An unknown unit such as "12foo" still succeeds: the token is kept whole as a string, and
        // its Number is 12.
        AResult.Id = dvxcvSTRING;
        AResult.Text = UString(AToken);
    }
    return true;
}

bool StartsWithAnyCase(UStringView AText, UStringView APrefix) {
    return AText.size() >= APrefix.size() && SameIgnoringAsciiCase(AText.substr(0, APrefix.size()), APrefix);
}

// The text inside "name(" and the last character.
UString Inner(UStringView AToken, size_t AOpen) {
    return AToken.size() > AOpen ? UString(AToken.substr(AOpen, AToken.size() - AOpen - 1)) : UString();
}

bool HasCommaOutsideQuotes(UStringView AToken) {
    char16_t quote = 0;
    for (size_t i = 0; i < AToken.size(); ++i) {
        const char16_t c = AToken[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u',' && i > 0) {
            return true;
        }
    }
    return false;
}

UString WithoutQuotes(UStringView AToken) {
    if (AToken.size() >= 2 && (AToken.front() == u'"' || AToken.front() == u'\'') &&
        AToken.back() == AToken.front())
        return UString(AToken.substr(1, AToken.size() - 2));
    return UString(AToken);
}

// What a token that is no colour, number or keyword is kept as.
TDvxCSSToken Fallback(UStringView AToken) {
    TDvxCSSToken token;
    if (StartsWithAnyCase(AToken, u"url(")) {
        token.Id = dvxcvURL;
        token.Text = Inner(AToken, 4);
    } else if (StartsWithAnyCase(AToken, u"rect(")) {
        token.Id = dvxcvSHAPE;
        token.Text = Inner(AToken, 5);
    } else if (HasCommaOutsideQuotes(AToken)) {
        token.Id = dvxcvSTRINGLIST;
        token.Text = UString(AToken);
    } else {
        token.Id = dvxcvSTRING;
        token.Text = WithoutQuotes(AToken);
    }
    return token;
}

} // namespace

TDvxCSSToken ParseCSSToken(UStringView AToken) {
    TDvxCSSToken token;
    // An empty token goes straight to Fallback, which makes it an empty dvxcvSTRING.
    if (AToken.empty()) return Fallback(AToken);
    if (AToken[0] == u'#') {
        if (ReadHexColor(AToken, token.Color)) {
            token.Id = dvxcvCOLOR;
            return token;
        }
        return Fallback(AToken);
    }
    // These prefixes are compared case-sensitively, unlike url( and rect( in Fallback.
    const size_t rgbOpen = AToken.starts_with(u"rgba(") ? 5 : (AToken.starts_with(u"rgb(") ? 4 : 0);
    if (rgbOpen > 0) {
        if (ReadRgb(AToken, rgbOpen, token.Color)) {
            token.Id = dvxcvCOLOR;
            return token;
        }
        return Fallback(AToken);
    }
    // Numbers are tried before any name lookup. A token that starts with a digit, sign or dot is
    // never looked up as a colour or keyword, even when it fails to parse.
    if (IsNumberChar(AToken[0])) return ReadNumberToken(AToken, token) ? token : Fallback(AToken);
    if (HtmlColorByName(AToken, token.Color)) {
        token.Id = dvxcvCOLOR;
        return token;
    }
    if (SameIgnoringAsciiCase(AToken, u"transparent")) {
        token.Id = dvxcvCOLOR;
        // transparent is given the colour value 0xFFFFFF, which is R, G and B all at 255.
        token.Color = 0xFFFFFF;
        return token;
    }
    // Keywords are looked up after colour names, so a word that names both yields a colour.
    if (CSSValueByName(AToken, token.Id)) return token;
    return Fallback(AToken);
}

UStringView TakeCSSToken(UStringView& ARest) {
    // depth counts open parentheses, and white space inside them does not split. "rgb(1, 2, 3)
    // bold" yields "rgb(1, 2, 3)" and leaves "bold".
    int depth = 0;
    for (size_t i = 0; i < ARest.size(); ++i) {
        const char16_t c = ARest[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A stray ')' never takes depth below zero, so later spaces still split.
            if (depth > 0) --depth;
        } else if (IsCSSSpace(c) && depth == 0) {
            const UStringView token = ARest.substr(0, i);
            // Only the rest after the split is trimmed. A rest that already starts with white
            // space yields an empty token.
            ARest = Trimmed(ARest.substr(i + 1));
            return token;
        }
    }
    const UStringView token = ARest;
    ARest = {};
    return token;
}
