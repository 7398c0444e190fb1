// Values of HTML attributes and text as the HTML reader takes them: colours, font sizes, alignments,
// list styles, lengths, white space and character references; and pictures from a file's bytes.
#pragma once

#include <string>

#include "component/common/UString.h"
#include "component/docx/css/DvkCSSProperties.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/flow/DvkLogParas.h"

class TDvkLogDocEditor;
class TDvkLogPara;
class TXpgHtmlDOMNode;

// "rgb(r,g,b)", "#rrggbb" or a colour name; false (AColor untouched) for an empty or unknown value.
bool HtmlColorAttribute(UStringView AText, uint32_t& AColor);
// The font size of <font size="1".."7">: 8, 10, 12, 13.5, 18, 24 or 36 points (unreadable: 12).
double HtmlFontSize(UStringView AText);
// "left", "right", "center", "justify" (any case); false for anything else.
bool HtmlAlignment(UStringView AText, TDvkPapTextAlign& AAlign);
// The numbering of an ordered list by its CSS list-style-type, and by its "type" attribute.
TDvkNumberingStyleType OrderedListStyle(TDvxCSSValue AKeyword);
TDvkNumberingStyleType OrderedListType(UStringView AType);
TDvkBulletListStyle BulletListStyle(TDvxCSSValue AKeyword);
// A length attribute: "50%" gives the fraction 0.5 (clamped to 0..1; unreadable 0.1) and APercent;
// anything else pixels as points (unreadable: ADefaultPixels).
double HtmlLengthAttribute(UStringView AText, double ADefaultPixels, bool& APercent);
inline double PixelsToPoints(double APixels) {
    return APixels * 72 / 96;
}

// HTML white space: tab, line feed, form feed, carriage return, space and the zero-width space.
bool IsHtmlSpace(char16_t AChar);
// Every run of HTML white space becomes one space, in place.
void CollapseHtmlSpace(UString& AText);
// Character references, in place: "&#233;" and "&#xE9;" give the character (an unreadable number "_", a
// code that is no character U+FFFD); "&eacute;" gives the entity of the HTML name table; an unknown
// name, "&;" and an "&" without ";" stay as written. A text without "&" is left as it is.
void DecodeHtmlReferences(UString& AText);

// A picture from a file's bytes (its kind taken from them) in APara: floating left or right, or in line;
// sized by the element's "width" and "height" in pixels. Nothing for bytes of no known picture kind.
void InsertHtmlPicture(TDvkLogDocEditor& ADoc, TDvkLogPara& APara, const TXpgHtmlDOMNode& ANode,
                       const std::string& ABytes, const TDvxCSSPropValue* AFloat);
