/*
 * Turns HTML attribute text and character data into model values: colours, font sizes, alignments,
 * list numbering kinds, lengths in points or fractions, collapsed white space and decoded
 * character references. DecodeHtmlReferences scans only from the first "&", copies the text before
 * it unchanged, and hands each reference name to NumericReference or to the entity name table,
 * writing the result as UTF-16 through AppendCodePoint. InsertHtmlPicture reuses a picture already
 * registered under the element's trimmed "src" before adding the bytes as a new one, then places
 * and sizes it.
 */
#include "component/readers/html/DvkHtmlValues.h"

#include <sstream>

#include "component/common/AsciiCase.h"
#include "component/docx/css/DvkCSSTokens.h"
#include "component/docx/css/DvkHTMLTypes.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/html/DvkHtmlDOM.h"

using enum TDvxCSSValue;

namespace {

// Longest reference we look for a ";" in.
constexpr size_t kMaxReference = 32;

// Zero, codes above U+10FFFF and surrogate values become U+FFFD. Codes from U+10000 up are split
// into a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600, giving 0xD800+0x3D = 0xD83D
// and 0xDC00+0x200 = 0xDE00.
void AppendCodePoint(UString& AOut, uint32_t ACode) {
    if (ACode == 0 || ACode > 0x10FFFF || (ACode >= 0xD800 && ACode <= 0xDFFF)) ACode = 0xFFFD;
    if (ACode < 0x10000) {
        AOut.push_back(static_cast<char16_t>(ACode));
        return;
    }
    ACode -= 0x10000;
    AOut.push_back(static_cast<char16_t>(0xD800 + (ACode >> 10)));
    AOut.push_back(static_cast<char16_t>(0xDC00 + (ACode & 0x3FF)));
}

// "233", "x00E9": the code; false for anything that is no number.
bool NumericReference(UStringView AName, uint32_t& ACode) {
    // Only a leading "x" or "X" selects hexadecimal. A lone "x" leaves no digits and fails.
    const bool hex = !AName.empty() && (AName[0] == u'x' || AName[0] == u'X');
    const UStringView digits = hex ? AName.substr(1) : AName;
    if (digits.empty()) return false;
    uint64_t code = 0;
    for (char16_t c : digits) {
        // Lowering lets "A" to "F" count in hex. In decimal, any letter still fails.
        const char16_t l = AsciiLower(c);
        int digit = -1;
        if (l >= u'0' && l <= u'9') digit = l - u'0';
        if (hex && l >= u'a' && l <= u'f') digit = l - u'a' + 10;
        if (digit < 0) return false;
        // Capping at 0x110000 keeps long digit runs from overflowing. Because the cap lies past
        // the last code point, AppendCodePoint still turns it into U+FFFD; for example,
        // "x110000000" stays 0x110000.
        code = std::min<uint64_t>(code * (hex ? 16 : 10) + static_cast<uint64_t>(digit), 0x110000);
    }
    ACode = static_cast<uint32_t>(code);
    return true;
}

// AText with its references replaced, from the "&" at AFirst on.
UString DecodedReferences(UStringView AText, size_t AFirst) {
    // The caller passes the first "&", so the prefix holds no reference and is copied as it is.
    UString out(AText.substr(0, AFirst));
    out.reserve(AText.size());
    size_t i = AFirst;
    while (i < AText.size()) {
        const char16_t c = AText[i];
        if (c != u'&') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t semi = UStringView::npos;
        // The ";" must come within kMaxReference characters of the "&", before any other "&",
        // white space or "<". Otherwise no name is taken, so in "a & b;" the "&" stays literal.
        for (size_t k = i + 1; k < AText.size() && k - i <= kMaxReference; ++k) {
            if (AText[k] == u';') {
                semi = k;
                break;
            }
            if (AText[k] == u'&' || IsHtmlSpace(AText[k]) || AText[k] == u'<') break;
        }
        const UStringView name =
            semi == UStringView::npos ? UStringView() : AText.substr(i + 1, semi - i - 1);
        uint32_t code = 0;
        char32_t entity = 0;
        // An empty name covers both cases: no ";" was found, or the text is "&;".
        if (name.empty()) {
            out.push_back(c); // "&;" or no ";": kept as written
            ++i;
            continue;
        }
        // "&#" followed by no digits or bad digits, such as "&#;" or "&#12a;", gives "_".
        if (name[0] == u'#') {
            if (NumericReference(name.substr(1), code))
                AppendCodePoint(out, code);
            else
                out.push_back(u'_');
        } else if (HtmlEntityByName(name, entity)) {
            AppendCodePoint(out, static_cast<uint32_t>(entity));
        } else {
            // The whole reference, from "&" through ";", is copied unchanged.
            out.append(AText.substr(i, semi - i + 1)); // an unknown name stays as written
        }
        // Reading resumes after the ";", so a decoded character is never scanned again.
        i = semi + 1;
    }
    return out;
}

} // namespace

// The value is trimmed first. An "rgb(" prefix matches in any case and needs at least one more
// character; its result is cut to 24 bits. A "#" value must tokenize as a CSS colour, and anything
// else goes to the name table.
bool HtmlColorAttribute(UStringView AText, uint32_t& AColor) {
    const UString text = XpgTrim(AText);
    if (text.empty()) return false;
    if (text.size() > 4 && SameIgnoringAsciiCase(UStringView(text).substr(0, 4), u"rgb(")) {
        AColor = static_cast<uint32_t>(RgbFunctionToInt(text)) & 0xFFFFFF;
        return true;
    }
    if (text[0] == u'#') {
        const TDvxCSSToken token = ParseCSSToken(text);
        if (token.Id != dvxcvCOLOR) return false;
        AColor = token.Color;
        return true;
    }
    return HtmlColorByName(text, AColor);
}

double HtmlFontSize(UStringView AText) {
    // A non-number counts as 3, which gives 12 points. Other numbers clamp to 1..7 before
    // indexing, so "0" gives 8 and "9" gives 36.
    static constexpr double kSizes[] = {8, 10, 12, 13.5, 18, 24, 36};
    int32_t size = 0;
    if (!XpgTryStrToInt(XpgTrim(AText), size)) size = 3;
    return kSizes[std::clamp(size, 1, 7) - 1];
}

bool HtmlAlignment(UStringView AText, TDvkPapTextAlign& AAlign) {
    // The value is trimmed and lowered before comparing. AAlign is written only for the four known
    // words.
    const UString text = AsciiLowerCase(XpgTrim(AText));
    if (text == u"left")
        AAlign = TDvkPapTextAlign::dvxptaLeft;
    else if (text == u"right")
        AAlign = TDvkPapTextAlign::dvxptaRight;
    else if (text == u"center")
        AAlign = TDvkPapTextAlign::dvxptaCenter;
    else if (text == u"justify")
        AAlign = TDvkPapTextAlign::dvxptaJustify;
    else
        return false;
    return true;
}

// Every other keyword, including decimal and none, gives decimal numbering.
TDvkNumberingStyleType OrderedListStyle(TDvxCSSValue AKeyword) {
    switch (AKeyword) {
    case dvxcvLOWER_ALPHA:
    case dvxcvLOWER_LATIN:
        return TDvkNumberingStyleType::anstLowerLetter;
    case dvxcvLOWER_ROMAN:
        return TDvkNumberingStyleType::anstLowerRoman;
    case dvxcvUPPER_ALPHA:
    case dvxcvUPPER_LATIN:
        return TDvkNumberingStyleType::anstUpperLetter;
    case dvxcvUPPER_ROMAN:
        return TDvkNumberingStyleType::anstUpperRoman;
    default:
        return TDvkNumberingStyleType::anstDecimal;
    }
}

// Case matters here: "a" is lowercase letters and "A" is uppercase letters. Any other value, empty
// included, is decimal.
TDvkNumberingStyleType OrderedListType(UStringView AType) {
    const UString type = XpgTrim(AType);
    if (type == u"a") return TDvkNumberingStyleType::anstLowerLetter;
    if (type == u"i") return TDvkNumberingStyleType::anstLowerRoman;
    if (type == u"A") return TDvkNumberingStyleType::anstUpperLetter;
    if (type == u"I") return TDvkNumberingStyleType::anstUpperRoman;
    return TDvkNumberingStyleType::anstDecimal;
}

// Any keyword other than circle, none or square gives a disc.
TDvkBulletListStyle BulletListStyle(TDvxCSSValue AKeyword) {
    switch (AKeyword) {
    case dvxcvCIRCLE:
        return TDvkBulletListStyle::ablsCircle;
    case dvxcvNONE:
        return TDvkBulletListStyle::ablsNone;
    case dvxcvSQUARE:
        return TDvkBulletListStyle::ablsSquare;
    default:
        return TDvkBulletListStyle::ablsDisc;
    }
}

// A percentage is parsed from the text before "%" with a default of 10, then divided by 100 and
// clamped: "50%" gives 0.5, "150%" gives 1 and "%" gives 0.1. Pixels clamp to 0..1e6 before
// conversion, so "200" gives 150 points.
double HtmlLengthAttribute(UStringView AText, double ADefaultPixels, bool& APercent) {
    const UString text = XpgTrim(AText);
    APercent = !text.empty() && text.back() == u'%';
    if (APercent)
        return std::clamp(StrToFloatDot(XpgTrim(UStringView(text).substr(0, text.size() - 1)), 10) / 100, 0.0,
                          1.0);
    return PixelsToPoints(std::clamp(StrToFloatDot(text, ADefaultPixels), 0.0, 1e6));
}

bool IsHtmlSpace(char16_t AChar) {
    return AChar == u'\t' || AChar == u'\n' || AChar == u'\f' || AChar == u'\r' || AChar == u' ' ||
           AChar == 0x200B;
}

// The write position never passes the read position, because each character read writes at most
// one. Leading and trailing runs become one space rather than vanishing: "a \t\n b" becomes "a b".
void CollapseHtmlSpace(UString& AText) {
    auto out = AText.begin();
    bool space = false;
    for (const char16_t c : AText) {
        if (IsHtmlSpace(c)) {
            if (!space) *out++ = u' ';
            space = true;
        } else {
            *out++ = c;
            space = false;
        }
    }
    AText.erase(out, AText.end());
}

// A text without "&" returns before any copy is made.
void DecodeHtmlReferences(UString& AText) {
    const size_t first = AText.find(u'&');
    if (first == UString::npos) return;
    AText = DecodedReferences(AText, first);
}

// A picture found under the same "src" is reused, so repeated images share one picture. New bytes
// that AddPicture rejects add nothing. Only float left or right floats the picture; any other
// float, or none, places it in line.
void InsertHtmlPicture(TDvkLogDocEditor& ADoc, TDvkLogPara& APara, const TXpgHtmlDOMNode& ANode,
                       const std::string& ABytes, const TDvxCSSPropValue* AFloat) {
    const UString src = XpgTrim(ANode.FAttributes.FindValue(u"src"));
    TDvkPicture* picture = ADoc.Pictures()->FindByTarget(src);
    if (!picture) {
        std::istringstream stream(ABytes);
        picture = ADoc.Pictures()->AddPicture(stream);
        if (!picture) return;
        picture->SetTarget(src);
    }
    const TDvxCSSValue side = AFloat ? AFloat->ValUnit : dvxcvNONE;
    TDvkGraphicObj* graphic = side == dvxcvLEFT || side == dvxcvRIGHT
                                  ? APara.AddPicture(picture, side == dvxcvLEFT)
                                  : APara.AppendPicture(picture);
    auto* shown = dynamic_cast<TDvkGraphicPicture*>(graphic);
    if (!shown) return;
    bool percent = false;
    const UString widthText = ANode.FAttributes.FindValue(u"width");
    const UString heightText = ANode.FAttributes.FindValue(u"height");
    const double width = widthText.empty() ? 0 : HtmlLengthAttribute(widthText, 0, percent);
    // Height is not read once width is a percentage, because percent is already true.
    const double height = heightText.empty() || percent ? 0 : HtmlLengthAttribute(heightText, 0, percent);
    // A percentage width or height leaves the picture at its own size.
    if (percent) return;
    // When only one side is a positive length, the other follows automatically. A zero or
    // unreadable length sets no size.
    if (width > 0 && height > 0) {
        shown->SetWidth(width);
        shown->SetHeight(height);
    } else if (width > 0) {
        shown->SetWidthAutoHeight(width);
    } else if (height > 0) {
        shown->SetHeightAutoWidth(height);
    }
}
