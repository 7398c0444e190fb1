// Conversion of VML: the shape of a run's w:pict or w:object becomes a model shape (a line, ellipse,
// rectangle, horizontal rule, rounded rectangle, or a general shape over a shape type), inline as a
// graphic run or anchored to the paragraph as its style says, and the v:textbox of a w:pict becomes a
// text-box sub-document of the root. A text box's paragraphs never join the paragraph list being read, so
// its words stay out of the body's count; the text of a text path is no run text at all.
//
// Arcs, curves, polylines and v:image make no model shape. Neither does a v:shape whose shape type the
// document does not have and that has no path of its own. A shape of any kind that holds a text box is
// read as a rectangle when its own model shape would hold none (a line too: the rectangle its end points
// span), so that its text is not lost. The shapes of a v:group (and of the groups inside it) are not
// converted, but those that hold a text box: each becomes its model shape anchored in the paragraph, and
// its box a text-box sub-document. The templates of the groups are shape types of the root as the
// picture's own is, so that the groups' shapes find them.
#include "component/docx/convert/DvkReadDOCXVml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "component/common/AsciiCase.h"
#include "component/docx/convert/DvkReadDOCX.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/css/DvkCSSParser.h"
#include "component/docx/wml/WmlPicture.h"
#include "component/drawing/vml/VmlReader.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"

namespace {

using enum TDvxCSSValue;

// The value of the first entry whose key is AKey; false, and AValue untouched, when none is.
template <class K, class V, size_t N>
bool Lookup(const std::type_identity_t<K>& AKey, const std::pair<K, V> (&ATable)[N], V& AValue) {
    for (const auto& [key, value] : ATable)
        if (key == AKey) {
            AValue = value;
            return true;
        }
    return false;
}

const std::pair<std::string_view, uint32_t> kColorNames[] = {
    {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},   {"white", 0xFFFFFF},
    {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
    {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x808000},  {"yellow", 0xFFFF00},
    {"navy", 0x000080},   {"blue", 0x0000FF},   {"teal", 0x008080},   {"aqua", 0x00FFFF}};

} // namespace

uint32_t VmlColorToRgb(std::string_view AText) {
    AText = AText.substr(0, AText.find(' '));
    if (AText.starts_with('#')) {
        const std::string_view digits = AText.substr(1);
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
        return value & 0xFFFFFF;
    }
    uint32_t value = 0;
    Lookup(AsciiLowerCase(AText), kColorNames, value);
    return value;
}

// ---- shape parts ----

namespace {

using vml::TXpgStdShapeType;

bool IsTrue(TST_TrueFalse AValue) {
    return AValue == TST_TrueFalse::sttfT || AValue == TST_TrueFalse::sttfTrue;
}

// Whether a template allows arrows on its shapes; none allows none.
bool ArrowsOk(const vml::TCT_Shapetype* AType) {
    const vml::TCT_Path* path = AType ? AType->FV_EG_ShapeElements.FV_Path.get() : nullptr;
    return path && IsTrue(path->FArrowok);
}

template <class V, size_t N>
V NamedOrFirst(const TXpgText& AName, const std::pair<std::string_view, V> (&ATable)[N]) {
    V value = ATable[0].second;
    Lookup(AName.Bytes(), ATable, value);
    return value;
}

const std::pair<std::string_view, TDvkGraphicArrowHead> kArrowHeads[] = {
    {"none", TDvkGraphicArrowHead::agahNone},       {"block", TDvkGraphicArrowHead::agahBlock},
    {"classic", TDvkGraphicArrowHead::agahClassic}, {"diamond", TDvkGraphicArrowHead::agahDiamond},
    {"oval", TDvkGraphicArrowHead::agahOval},       {"open", TDvkGraphicArrowHead::agahOpen}};
const std::pair<std::string_view, TDvkGraphicArrowLength> kArrowLengths[] = {
    {"short", TDvkGraphicArrowLength::agalShort},
    {"medium", TDvkGraphicArrowLength::agalMedium},
    {"long", TDvkGraphicArrowLength::agalLong}};
const std::pair<std::string_view, TDvkGraphicArrowWidth> kArrowWidths[] = {
    {"narrow", TDvkGraphicArrowWidth::agawNarrow},
    {"medium", TDvkGraphicArrowWidth::agawMedium},
    {"wide", TDvkGraphicArrowWidth::agawWide}};

void ReadArrow(TDvkGraphicArrow& AArrow, const TXpgText& AHead, const TXpgText& ALength,
               const TXpgText& AWidth) {
    AArrow.FHead = NamedOrFirst(AHead, kArrowHeads);
    AArrow.FLength = NamedOrFirst(ALength, kArrowLengths);
    AArrow.FWidth = NamedOrFirst(AWidth, kArrowWidths);
}

void ReadArrows(TDvkGraphicShape& AShape, const vml::TCT_StrokeChild* AStroke) {
    if (!AStroke) return;
    if (!AStroke->FStartarrow.empty())
        ReadArrow(*AShape.AddStartArrow(), AStroke->FStartarrow, AStroke->FStartarrowlength,
                  AStroke->FStartarrowwidth);
    if (!AStroke->FEndarrow.empty())
        ReadArrow(*AShape.AddEndArrow(), AStroke->FEndarrow, AStroke->FEndarrowlength,
                  AStroke->FEndarrowwidth);
}

const std::pair<std::string_view, TDvkGrLineDashStyle> kDashStyles[] = {
    {"dash", TDvkGrLineDashStyle::agldsDash},
    {"dashDot", TDvkGrLineDashStyle::agldsDashDot},
    {"longDash", TDvkGrLineDashStyle::agldsLongDash},
    {"longDashDotDot", TDvkGrLineDashStyle::agldsLongDashDotDot}};
const std::pair<std::string_view, TDvkGrCompoundLineStyle> kLineStyles[] = {
    {"thinThin", TDvkGrCompoundLineStyle::agclsDouble},
    {"thinThick", TDvkGrCompoundLineStyle::agclsThinThick},
    {"thickThin", TDvkGrCompoundLineStyle::agclsThickThin},
    {"thickBetweenThin", TDvkGrCompoundLineStyle::agclsTriple}};

// Dash and compound line style of a v:stroke; values it does not name leave the line's own.
void ReadStroke(TDvkGraphicLine& ALine, const vml::TCT_StrokeChild& AStroke) {
    if (AStroke.FDashstyle == std::string_view("1 1"))
        ALine.FLineDashStyle = AStroke.FEndcap == std::string_view("round")
                                   ? TDvkGrLineDashStyle::agldsDashDot
                                   : TDvkGrLineDashStyle::agldsDot;
    else
        Lookup(AStroke.FDashstyle.Bytes(), kDashStyles, ALine.FLineDashStyle);
    Lookup(AStroke.FLinestyle.Bytes(), kLineStyles, ALine.FLineStyle);
}

std::unique_ptr<TDvkGraphicLine> MakeLine(const vml::TCT_Line& ALine) {
    auto line = std::make_unique<TDvkGraphicLine>();
    line->FPosLeft = ALine.FX1;
    line->FPosTop = ALine.FY1;
    line->SetWidth(ALine.FX2 - ALine.FX1);
    line->SetHeight(ALine.FY1 - ALine.FY2);
    return line;
}

// The rectangle that holds the text box of a shape whose own model shape cannot: over the span of a
// line's end points; the other kinds are placed by their style, where they read one.
std::unique_ptr<TDvkGraphicRotate> MakeTextBoxHolder(const vml::TCT_ShapeStd& AShape) {
    auto holder = std::make_unique<TDvkGraphicRectangle>();
    if (AShape.StdShapeType() != TXpgStdShapeType::xsstLine) return holder;
    const auto& line = static_cast<const vml::TCT_Line&>(AShape);
    holder->FPosLeft = std::min(line.FX1, line.FX2);
    holder->FPosTop = std::min(line.FY1, line.FY2);
    holder->SetWidth(std::abs(line.FX2 - line.FX1));
    holder->SetHeight(std::abs(line.FY2 - line.FY1));
    return holder;
}

std::unique_ptr<TDvkGraphicRotate> MakeRectangle(const vml::TCT_ShapeStd& AShape) {
    if (AShape.FO_Hr != std::string_view("t")) return std::make_unique<TDvkGraphicRectangle>();
    auto rule = std::make_unique<TDvkGraphicHorizLine>();
    const std::string_view align = AShape.FO_Hralign.Bytes();
    rule->FAlign = align.starts_with('c')   ? TDvkGrObjHorizAlignmentType::agohatCentered
                   : align.starts_with('r') ? TDvkGrObjHorizAlignmentType::agohatRight
                                            : TDvkGrObjHorizAlignmentType::agohatLeft;
    rule->FIsFullWidth = AShape.FO_Hrstd == std::string_view("t");
    return rule;
}

// ---- style ----

const std::pair<TDvxCSSValue, TDvkGrObjHorizPos> kHorizAligns[] = {
    {dvxcvABSOLUTE, TDvkGrObjHorizPos::agohpAbsolute}, {dvxcvCENTER, TDvkGrObjHorizPos::agohpCenter},
    {dvxcvINSIDE, TDvkGrObjHorizPos::agohpInside},     {dvxcvLEFT, TDvkGrObjHorizPos::agohpLeft},
    {dvxcvOUTSIDE, TDvkGrObjHorizPos::agohpOutside},   {dvxcvRIGHT, TDvkGrObjHorizPos::agohpRight}};
const std::pair<TDvxCSSValue, TDvkGrObjHorizPosRelative> kHorizRelations[] = {
    {dvxcvNONE, TDvkGrObjHorizPosRelative::agohprColumn},
    {dvxcvTEXT, TDvkGrObjHorizPosRelative::agohprColumn},
    {dvxcvChar, TDvkGrObjHorizPosRelative::agohprColumn},
    {dvxcvMargin, TDvkGrObjHorizPosRelative::agohprMargin},
    {dvxcvPage, TDvkGrObjHorizPosRelative::agohprPage},
    {dvxcvLeftMarginArea, TDvkGrObjHorizPosRelative::agohprLeftMargin},
    {dvxcvRightMarginArea, TDvkGrObjHorizPosRelative::agohprRightMargin},
    {dvxcvInnerMarginArea, TDvkGrObjHorizPosRelative::agohprInsideMargin},
    {dvxcvOuterMarginArea, TDvkGrObjHorizPosRelative::agohprOutsideMargin}};
const std::pair<TDvxCSSValue, TDvkGrObjVertPos> kVertAligns[] = {
    {dvxcvABSOLUTE, TDvkGrObjVertPos::agovpAbsolute}, {dvxcvBOTTOM, TDvkGrObjVertPos::agovpBottom},
    {dvxcvCENTER, TDvkGrObjVertPos::agovpCenter},     {dvxcvINSIDE, TDvkGrObjVertPos::agovpInside},
    {dvxcvOUTSIDE, TDvkGrObjVertPos::agovpOutside},   {dvxcvTOP, TDvkGrObjVertPos::agovpTop}};
const std::pair<TDvxCSSValue, TDvkGrObjVertPosRelative> kVertRelations[] = {
    {dvxcvNONE, TDvkGrObjVertPosRelative::agovprParagraph},
    {dvxcvTEXT, TDvkGrObjVertPosRelative::agovprParagraph},
    {dvxcvChar, TDvkGrObjVertPosRelative::agovprParagraph},
    {dvxcvMargin, TDvkGrObjVertPosRelative::agovprMargin},
    {dvxcvPage, TDvkGrObjVertPosRelative::agovprPage},
    {dvxcvLine, TDvkGrObjVertPosRelative::agovprLine},
    {dvxcvTopMarginArea, TDvkGrObjVertPosRelative::agovprTopMargin},
    {dvxcvBottomMarginArea, TDvkGrObjVertPosRelative::agovprBottomMargin}};
const std::pair<TDvxCSSValue, TDvkGrObjWidthRelative> kWidthRelations[] = {
    {dvxcvMargin, TDvkGrObjWidthRelative::agowrMargin},
    {dvxcvPage, TDvkGrObjWidthRelative::agowrPage},
    {dvxcvLeftMarginArea, TDvkGrObjWidthRelative::agowrLeftMargin},
    {dvxcvRightMarginArea, TDvkGrObjWidthRelative::agowrRightMargin},
    {dvxcvInnerMarginArea, TDvkGrObjWidthRelative::agowrInsideMargin},
    {dvxcvOuterMarginArea, TDvkGrObjWidthRelative::agowrOutsideMargin}};
const std::pair<TDvxCSSValue, TDvkGrObjHeightRelative> kHeightRelations[] = {
    {dvxcvMargin, TDvkGrObjHeightRelative::agohrMargin},
    {dvxcvPage, TDvkGrObjHeightRelative::agohrPage},
    {dvxcvTopMarginArea, TDvkGrObjHeightRelative::agohrTopMargin},
    {dvxcvBottomMarginArea, TDvkGrObjHeightRelative::agohrBottomMargin},
    {dvxcvInnerMarginArea, TDvkGrObjHeightRelative::agohrInsideMargin},
    {dvxcvOuterMarginArea, TDvkGrObjHeightRelative::agohrOutsideMargin}};
const std::pair<TDvxCSSValue, TDvkTextBoxVertAlign> kTextAnchors[] = {
    {dvxcvTOP, TDvkTextBoxVertAlign::atbvaTop},
    {dvxcvMIDDLE, TDvkTextBoxVertAlign::atbvaCenter},
    {dvxcvBOTTOM, TDvkTextBoxVertAlign::atbvaBottom}};

bool IsOneOf(TDvxCSSValue AValue, std::initializer_list<TDvxCSSValue> AValues) {
    return std::find(AValues.begin(), AValues.end(), AValue) != AValues.end();
}

// Placed absolutely against the text on both axes, a shape stands in the line.
bool PlacedInText(const TDvxCSSProperties& AStyle) {
    return AStyle.MsoPositionHorizontal() == dvxcvABSOLUTE &&
           IsOneOf(AStyle.MsoPositionHorizontalRelative(), {dvxcvTEXT, dvxcvChar}) &&
           AStyle.MsoPositionVertical() == dvxcvABSOLUTE &&
           IsOneOf(AStyle.MsoPositionVerticalRelative(), {dvxcvTEXT, dvxcvLine});
}

TDvkGrObjWrap StyleWrap(const TDvxCSSProperties& AStyle, vml::TST_w10Wrap AWrap) {
    if (PlacedInText(AStyle)) return TDvkGrObjWrap::agowInLine;
    switch (AWrap) {
    case vml::TST_w10Wrap::stw10wNone:
        if (AStyle.ZIndex() < 0) return TDvkGrObjWrap::agowBehind;
        return AStyle.Find(TDvxCSSProp::dvxcpPOSITION) ? TDvkGrObjWrap::agowInFront
                                                       : TDvkGrObjWrap::agowInLine;
    case vml::TST_w10Wrap::stw10wSquare:
    case vml::TST_w10Wrap::stw10wTight:
    case vml::TST_w10Wrap::stw10wTrough:
    case vml::TST_w10Wrap::stw10wTopAndBottom:
        return TDvkGrObjWrap::agow_ParaLeft;
    }
    return TDvkGrObjWrap::agowInLine;
}

// A percentage when one is given, else the kind its alignment keyword gives; unchanged for other keywords.
TDvkGrObjPositionType PositionType(bool APercent, TDvxCSSValue AAlign, TDvkGrObjPositionType AOld,
                                   std::initializer_list<TDvxCSSValue> AAlignments) {
    if (APercent) return TDvkGrObjPositionType::agoptPercent;
    if (AAlign == dvxcvABSOLUTE || AAlign == dvxcvNONE) return TDvkGrObjPositionType::agoptAbsolute;
    return IsOneOf(AAlign, AAlignments) ? TDvkGrObjPositionType::agoptAlignment : AOld;
}

// The side a square-wrapped shape floats to: by its alignment, else by whether its left edge is at least as
// far from the page's left as its right end is from the page's right.
TDvkGrObjWrap SquareSide(const TDvkGraphicObj& AShape, double APageWidth) {
    if (AShape.FHorizPos != TDvkGrObjHorizPos::agohpAbsolute)
        return AShape.FHorizPos == TDvkGrObjHorizPos::agohpRight ? TDvkGrObjWrap::agow_ParaRight
                                                                 : TDvkGrObjWrap::agow_ParaLeft;
    const double rightEnd = AShape.FPosLeft + AShape.Width();
    return AShape.FPosLeft >= APageWidth - rightEnd ? TDvkGrObjWrap::agow_ParaRight
                                                    : TDvkGrObjWrap::agow_ParaLeft;
}

// The declarations of a shape's style attribute: size and position (unless ASizeKnown), wrap, position
// kinds, alignments and relations, z-order, angle and alternative text. Gives the text anchor of a text
// box, top when the style names none.
TDvkTextBoxVertAlign ReadShapeStyle(const vml::TCT_ShapeStd& AShape, bool ASizeKnown, double APageWidth,
                                    TDvkGraphicObj& AGraphic) {
    TDvkTextBoxVertAlign anchor = TDvkTextBoxVertAlign::atbvaTop;
    if (AShape.FStyle.empty()) return anchor;
    const std::unique_ptr<TDvxCSSSelector> selector = ParseInlineCSS(AShape.FStyle.Str());
    const TDvxCSSProperties& style = selector->Props();
    if (style.Count() == 0) return anchor;
    if (!ASizeKnown) {
        AGraphic.SetWidth(CSSValueToPoints(style.Width()));
        AGraphic.SetHeight(CSSValueToPoints(style.Height()));
        AGraphic.FPosLeft = CSSValueToPoints(style.MarginLeft());
        AGraphic.FPosTop = CSSValueToPoints(style.MarginTop());
    }
    const bool isRule = dynamic_cast<const TDvkGraphicHorizLine*>(&AGraphic) != nullptr;
    AGraphic.FWrap = isRule ? TDvkGrObjWrap::agowInLine : StyleWrap(style, AShape.Fw10Wrap);

    const bool leftPercent = style.Find(TDvxCSSProp::dvxcpMSO_LEFT_PERCENT) != nullptr;
    if (leftPercent) AGraphic.FPercentLeft = style.MsoLeftPercent();
    AGraphic.FHorizPosType = PositionType(leftPercent, style.MsoPositionHorizontal(), AGraphic.FHorizPosType,
                                          {dvxcvCENTER, dvxcvLEFT, dvxcvRIGHT});
    AGraphic.FPercentWidth = style.MsoWidthPercent();
    AGraphic.FPercentHeight = style.MsoHeightPercent();
    Lookup(style.MsoWidthRelative(), kWidthRelations, AGraphic.FWidthRel);
    Lookup(style.MsoHeightRelative(), kHeightRelations, AGraphic.FHeightRel);
    const bool topPercent = style.Find(TDvxCSSProp::dvxcpMSO_TOP_PERCENT) != nullptr;
    if (topPercent) AGraphic.FPercentTop = style.MsoTopPercent();
    AGraphic.FVertPosType = PositionType(topPercent, style.MsoPositionVertical(), AGraphic.FVertPosType,
                                         {dvxcvBOTTOM, dvxcvCENTER, dvxcvTOP});
    Lookup(style.MsoPositionHorizontal(), kHorizAligns, AGraphic.FHorizPos);
    Lookup(style.MsoPositionHorizontalRelative(), kHorizRelations, AGraphic.FHorizPosRel);
    Lookup(style.MsoPositionVertical(), kVertAligns, AGraphic.FVertPos);
    Lookup(style.MsoPositionVerticalRelative(), kVertRelations, AGraphic.FVertPosRel);

    Lookup(style.VTextAnchor(), kTextAnchors, anchor);
    AGraphic.FZIndex = style.ZIndex();
    auto* rotating = dynamic_cast<TDvkGraphicRotate*>(&AGraphic);
    if (rotating) rotating->SetAngle(style.MsoRotation()); // degrees as written
    if ((AGraphic.FWrap == TDvkGrObjWrap::agow_ParaLeft || AGraphic.FWrap == TDvkGrObjWrap::agow_ParaRight) &&
        style.MsoWrapStyle() == dvxcvSQUARE)
        AGraphic.FWrap = SquareSide(AGraphic, APageWidth);
    if (auto* shape = dynamic_cast<TDvkGraphicShape*>(&AGraphic)) shape->SetAlt(AShape.FAlt.Str());
    return anchor;
}

// Stroke, link, title and fill of the shape's attributes and its v:stroke.
void ReadShapeAttributes(const vml::TCT_ShapeStd& AShape, TDvkGraphicLine& AGraphic) {
    if (!AShape.FAdj.empty()) AGraphic.UpdateAdjust(AShape.FAdj.Str());
    AGraphic.FStroked = AShape.FStroked;
    if (!AShape.FStrokeColor.empty()) AGraphic.FStrokeColor = VmlColorToRgb(AShape.FStrokeColor.Bytes());
    if (!AShape.FStrokeWeight.empty())
        AGraphic.FStrokeWeight = vml::VmlLengthToPoints(AShape.FStrokeWeight.Bytes(), 0);
    if (const vml::TCT_StrokeChild* stroke = AShape.FV_EG_ShapeElements.FV_Stroke.get())
        ReadStroke(AGraphic, *stroke);
    AGraphic.FURL = AShape.FHref.Str();
    // The title of its alternative text stays unless the shape has a title of its own.
    if (!AShape.FTitle.empty()) AGraphic.FTitle = AShape.FTitle.Str();
    auto* rotating = dynamic_cast<TDvkGraphicRotate*>(&AGraphic);
    if (rotating && !AShape.FFillColor.empty())
        rotating->FFillColor = VmlColorToRgb(AShape.FFillColor.Bytes());
}

} // namespace

// ---- shape types ----

TDvkShapeType* TDvkReadDOCX::AddShapeType(const UString& AId, const std::vector<UString>& AFormulas) {
    TDvkShapeType* type = FDoc->ShapeTypes()->Add(AFormulas);
    type->SetId(AId);
    if (FShapeTypesIndexed) FShapeTypesById.try_emplace(AId, type);
    return type;
}

TDvkShapeType* TDvkReadDOCX::FindShapeType(const UString& AId) {
    if (!FShapeTypesIndexed) {
        // The first type of an id wins, as in the shape-type list's own search.
        const TDvkShapeTypes& types = *FDoc->ShapeTypes();
        for (int32_t i = 0; i < types.Count(); ++i)
            FShapeTypesById.try_emplace(types.GetItems(i)->Id(), types.GetItems(i));
        FShapeTypesIndexed = true;
    }
    const auto found = FShapeTypesById.find(AId);
    return found == FShapeTypesById.end() ? nullptr : found->second;
}

void TDvkReadDOCX::ReadVmlShapeTypes(const vml::TVMLReader& AReader) {
    if (const vml::TCT_Shapetype* type = AReader.Shapetype()) ReadVmlShapeType(*type);
    for (const vml::TCT_Group* group = AReader.FV_Group.get(); group; group = group->FV_Group.get())
        if (const vml::TCT_ShapetypeXpgList* types = group->FV_ShapetypeXpgList.get())
            for (int32_t i = 0; i < types->Count(); ++i)
                ReadVmlShapeType(*types->GetItems(i));
}

void TDvkReadDOCX::ReadVmlShapeType(const vml::TCT_Shapetype& AType) {
    const vml::TEG_ShapeElements& elements = AType.FV_EG_ShapeElements;
    std::vector<UString> formulas;
    if (elements.FFormulas)
        for (const TXpgText& formula : elements.FFormulas->FItems)
            formulas.push_back(formula.Str());
    TDvkShapeType* type = AddShapeType(AType.FId.Str(), formulas);
    type->Path().SetAsString(AType.FPath.Str());
    type->SetCoordSize(AType.FCoordsize.Str());
    type->Adjust().SetAsString(AType.FAdj.Str());
    type->FFilled = AType.FFilled;
    if (const vml::TCT_Path* path = elements.FV_Path.get()) {
        type->ConnectLocs().SetAsString(path->FO_Connectlocs.Str());
        type->TextBoxRect().SetAsString(path->FTextboxrect.Str());
    }
    type->FArrowsOk = ArrowsOk(&AType);
    if (elements.FV_Handles)
        for (const auto& h : *elements.FV_Handles) {
            TDvkGraphicHandle* handle = type->Handles().Add();
            handle->FInvX = IsTrue(h->FInvx);
            handle->FInvY = IsTrue(h->FInvy);
            handle->SetStrMap(h->FMap.Str());
            handle->SetStrPolar(h->FPolar.Str());
            handle->SetStrPosition(h->FPosition.Str());
            handle->SetStrRadRange(h->FRadiusrange.Str());
            handle->FSwitchXY = h->FSwitch;
            handle->SetStrXRange(h->FXrange.Str());
            handle->SetStrYRange(h->FYrange.Str());
        }
    type->Adjust().SetMinSize(type->Handles().Count(), type->CoordsWidth());
}

// ---- shapes ----

std::unique_ptr<TDvkGraphicShape> TDvkReadDOCX::MakeVmlGeneralShape(const vml::TCT_ShapeStd& AShape,
                                                                    const vml::TVMLReader* AHolder) {
    TDvkShapeType* type = nullptr;
    const std::string_view typeRef = AShape.FType.Bytes();
    if (typeRef.starts_with('#')) {
        type = FindShapeType(FromUtf8(typeRef.substr(1)));
    } else if (!AShape.FPath.empty()) {
        // A shape with a path of its own gets a type of its own, under a name no document uses.
        const UString id = u"DvkDvkDvk_" + IntToStr(FDoc->ShapeTypes()->Count() + 1);
        type = AddShapeType(id, {});
        type->SetCoordSize(AShape.FCoordsize.Str());
        type->Path().SetAsString(AShape.FPath.Str());
    }
    if (!type) return nullptr;
    // A shape standing in a picture takes the word of the picture's template, whatever type it names.
    if (AHolder) type->FArrowsOk = ArrowsOk(AHolder->Shapetype());
    auto shape = std::make_unique<TDvkGraphicShape>(type);
    shape->AddAdjust(type->Adjust());
    shape->FShapeId = AShape.FId.Str();
    shape->FIsWatermark = AShape.FId.Bytes().starts_with("PowerPlusWaterMarkObject");
    ReadArrows(*shape, AShape.FV_EG_ShapeElements.FV_Stroke.get());
    return shape;
}

std::unique_ptr<TDvkGraphicObj> TDvkReadDOCX::MakeVmlShape(const vml::TCT_ShapeStd& AShape,
                                                           const vml::TVMLReader* AHolder) {
    switch (AShape.StdShapeType()) {
    case TXpgStdShapeType::xsstLine:
        return MakeLine(static_cast<const vml::TCT_Line&>(AShape));
    case TXpgStdShapeType::xsstOval:
        return std::make_unique<TDvkGraphicEllipse>();
    case TXpgStdShapeType::xsstRect:
        return MakeRectangle(AShape);
    case TXpgStdShapeType::xsstRoundRect: {
        auto shape = std::make_unique<TDvkGraphicRoundRect>();
        shape->SetStrArcSize(static_cast<const vml::TCT_RoundRect&>(AShape).FArcsize.Str());
        return shape;
    }
    case TXpgStdShapeType::xsstShape:
        return MakeVmlGeneralShape(AShape, AHolder);
    case TXpgStdShapeType::xsstArc:
    case TXpgStdShapeType::xsstCurve:
    case TXpgStdShapeType::xsstImage:
    case TXpgStdShapeType::xsstPolyline:
        return nullptr;
    }
    return nullptr;
}

TDvkCharRun* TDvkReadDOCX::ReadVml(const TEG_RunInnerContent& AInner, TDvkLogPara& APara) {
    TDvkCharRun* made = nullptr;
    if (const TCT_Picture* pict = AInner.FPict.get()) {
        made = ReadVmlShape(pict->VML(), pict->TextBox(), APara);
        if (pict->VML()) ReadVmlGroupTextBoxes(*pict->VML(), APara);
    }
    // An embedded object's text box was never kept: it has none.
    if (const TCT_Object* object = AInner.FObject.get())
        if (TDvkCharRun* run = ReadVmlShape(object->VML(), nullptr, APara)) made = run;
    return made;
}

TDvkCharRun* TDvkReadDOCX::ReadVmlShape(const vml::TVMLReader* AReader, TCT_TextBox* ATextBox,
                                        TDvkLogPara& APara) {
    if (!AReader) return nullptr;
    // Every template first, so that a shape finds one written after it.
    ReadVmlShapeTypes(*AReader);
    const vml::TCT_ShapeStd* element = AReader->ShapeStd();
    return element ? PlaceVmlShape(*element, ATextBox, AReader, APara) : nullptr;
}

// Groups nest through their one nested-group slot: a chain, walked in a loop.
void TDvkReadDOCX::ReadVmlGroupTextBoxes(const vml::TVMLReader& AReader, TDvkLogPara& APara) {
    for (const vml::TCT_Group* group = AReader.FV_Group.get(); group; group = group->FV_Group.get()) {
        for (const xpg::TOwnMemory<vml::TCT_ShapeStd>& shape : group->TextBoxShapes())
            ReadVmlGroupShape(*shape.Item, APara);
        if (const vml::TCT_ShapeStd* last = group->ShapeStd()) ReadVmlGroupShape(*last, APara);
    }
}

void TDvkReadDOCX::ReadVmlGroupShape(const vml::TCT_ShapeStd& AShape, TDvkLogPara& APara) {
    // Only a w:pict makes the boxes of a group's shapes.
    if (auto* box = dynamic_cast<TCT_TextBox*>(AShape.FTextBox.get()))
        PlaceVmlShape(AShape, box, nullptr, APara);
}

TDvkCharRun* TDvkReadDOCX::PlaceVmlShape(const vml::TCT_ShapeStd& AElement, TCT_TextBox* ATextBox,
                                         const vml::TVMLReader* AHolder, TDvkLogPara& APara) {
    Spend(kRunCost);
    std::unique_ptr<TDvkGraphicObj> graphic = MakeVmlShape(AElement, AHolder);
    // A text box keeps its words whatever holds it.
    if (ATextBox && !dynamic_cast<TDvkGraphicRotate*>(graphic.get())) graphic = MakeTextBoxHolder(AElement);
    if (!graphic) return nullptr;
    // Every model shape is a line or derives from one.
    auto& line = static_cast<TDvkGraphicLine&>(*graphic);
    const bool isLine = AElement.StdShapeType() == TXpgStdShapeType::xsstLine;
    const double pageWidth = FDoc->SEP() ? FDoc->SEP()->PageWidth() : 0;
    const TDvkTextBoxVertAlign anchor = ReadShapeStyle(AElement, isLine, pageWidth, line);
    ReadShapeAttributes(AElement, line);
    auto* shape = dynamic_cast<TDvkGraphicShape*>(&line);
    if (shape) {
        if (const vml::TCT_ImageData* image = AElement.FV_EG_ShapeElements.FirstImageData())
            shape->FPicture = FindPictureByRId(image->FO_Relid.Str());
        if (const vml::TCT_TextPath* path = AElement.FV_EG_ShapeElements.FirstTextPath())
            shape->FTextPath = path->FString.Str();
    }
    TDvkGrTextBox* textBox = nullptr;
    if (auto* rotating = dynamic_cast<TDvkGraphicRotate*>(&line); rotating && ATextBox) {
        textBox = rotating->AddTextBox();
        textBox->SetMargsAsString(ATextBox->FInset.Str());
        textBox->FVertAlign = anchor;
    }
    // Placed before its text box is read, so that the box's anchor and shape belong to the model from the
    // start, whatever the reading of the box meets.
    TDvkCharRun* run = nullptr;
    if (line.FWrap == TDvkGrObjWrap::agowInLine && AHolder)
        run = AddGraphicRun(std::move(graphic), APara);
    else
        APara.AddGraphic(std::move(graphic));
    if (textBox) ReadVmlTextBox(*ATextBox, *textBox, APara);
    return run;
}

void TDvkReadDOCX::ReadVmlTextBox(TCT_TextBox& ABox, TDvkGrTextBox& AGrTextBox, TDvkLogPara& APara) {
    TNesting nesting(*this);
    TDvkLogDocEditor* subDoc = FDoc->AddTextBox(&APara, &AGrTextBox);
    if (ABox.FBlockContents.Count() == 0)
        subDoc->Paras().AppendPara();
    else
        ReadSubDocument(*subDoc, ABox.FBlockContents);
}
