/*
 * Converts adjustable values between attribute text and records, and holds the binding tables of
 * custom-geometry pieces. Each attribute that may hold a number or a guide name is read through
 * Adj, which keeps the text with the document and parses it with XpgStrToAdjCoordinate; guide
 * names and references use plain Attr. A path has no per-kind slots: AddCommand appends each
 * command element to one list, so the order of moveTo, lnTo and close is kept.
 */
#include "component/drawing/dml/DmlGeometry.h"

#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/binding/XpgValues.h"
#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

// A decimal such as "-5400" sets Val1 to -5400 and nVal to 0. Other text, such as "adj", keeps the
// view in Val2 with nVal 1. Only the chosen member is written, so the other keeps any earlier
// value, and nVal alone tells which one is valid.
void XpgStrToAdjCoordinate(TXpgText AText, TST_AdjCoordinate& AValue) {
    int32_t number = 0;
    if (XpgTryReadDecimal(AText.Bytes(), number)) {
        AValue.Val1 = number;
        AValue.nVal = 0;
    } else if (!AText.empty()) {
        AValue.Val2 = AText;
        AValue.nVal = 1;
    }
}

void XpgStrToAdjAngle(TXpgText AText, TST_AdjAngle& AValue) {
    // TST_AdjAngle adds no members to TST_AdjCoordinate, so an angle is parsed the same way and
    // its number is stored unconverted.
    XpgStrToAdjCoordinate(AText, AValue);
}

UString XpgAdjCoordinateToStr(const TST_AdjCoordinate& AValue) {
    // A record with Val1 -5400 and nVal 0 gives "-5400". Any kind other than 0 or 1 falls through
    // to the empty result.
    if (AValue.nVal == 0) return XpgIntToStr(AValue.Val1);
    if (AValue.nVal == 1) return AValue.Val2.Str();
    return {};
}

UString XpgAdjAngleToStr(const TST_AdjAngle& AValue) {
    return XpgAdjCoordinateToStr(AValue);
}

namespace {

// A drawing command of a path: a new object appended to the path's commands.
template <class T> TXPGBase* AddCommand(TXPGBase& ASelf, TXPGReader&) {
    // The command belongs to the path's owner document. Its raw pointer is taken before the move
    // into FObjects and is returned so the reader fills the new command.
    auto command = xpg::Make<T>(ASelf.FOwner);
    T* made = command.get();
    // The cast holds because AddCommand appears only in TCT_Path2D's table. All command kinds
    // share this one list, in the order they are read.
    static_cast<TCT_Path2D&>(ASelf).FObjects.Append(std::move(command));
    return made;
}

} // namespace

const TClass& TCT_GeomGuide::Table() const {
    using C = TCT_GeomGuide;
    // Both are plain text views; the formula is not parsed here.
    static constexpr TAttr attrs[] = {Attr<&C::FFmla>("fmla"), Attr<&C::FName>("name")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_GeomGuideList::Table() const {
    // Each a:gd adds one TCT_GeomGuide to a list held by pointer.
    static constexpr TChild children[] = {Many<&TCT_GeomGuideList::FA_GdXpgList>("a:gd")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_AdjPoint2D::Table() const {
    static constexpr TAttr attrs[] = {Adj<&TCT_AdjPoint2D::FX>("x"), Adj<&TCT_AdjPoint2D::FY>("y")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_XYAdjustHandle::Table() const {
    using C = TCT_XYAdjustHandle;
    static constexpr TChild children[] = {One<&C::FA_Pos>("a:pos")};
    // The limits are adjustable values, while gdRefX and gdRefY stay plain text.
    static constexpr TAttr attrs[] = {Adj<&C::FMinX>("minX"),      Adj<&C::FMinY>("minY"),
                                      Adj<&C::FMaxX>("maxX"),      Adj<&C::FMaxY>("maxY"),
                                      Attr<&C::FGdRefX>("gdRefX"), Attr<&C::FGdRefY>("gdRefY")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_PolarAdjustHandle::Table() const {
    using C = TCT_PolarAdjustHandle;
    static constexpr TChild children[] = {One<&C::FA_Pos>("a:pos")};
    static constexpr TAttr attrs[] = {Adj<&C::FMinR>("minR"),      Adj<&C::FMaxR>("maxR"),
                                      Attr<&C::FGdRefR>("gdRefR"), Adj<&C::FMinAng>("minAng"),
                                      Adj<&C::FMaxAng>("maxAng"),  Attr<&C::FGdRefAng>("gdRefAng")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_AdjustHandleList::Table() const {
    using C = TCT_AdjustHandleList;
    static constexpr TChild children[] = {Many<&C::FA_AhXYXpgList>("a:ahXY"),
                                          Many<&C::FA_AhPolarXpgList>("a:ahPolar")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_ConnectionSite::Table() const {
    using C = TCT_ConnectionSite;
    static constexpr TChild children[] = {One<&C::FA_Pos>("a:pos")};
    static constexpr TAttr attrs[] = {Adj<&C::FAng>("ang")};
    // ang is an adjustable angle and is parsed like a coordinate.
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_ConnectionSiteList::Table() const {
    static constexpr TChild children[] = {Many<&TCT_ConnectionSiteList::FA_CxnXpgList>("a:cxn")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_GeomRect::Table() const {
    using C = TCT_GeomRect;
    static constexpr TAttr attrs[] = {Adj<&C::FB>("b"), Adj<&C::FL>("l"), Adj<&C::FR>("r"), Adj<&C::FT>("t")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Path2DMoveTo::Table() const {
    // The target point has a single slot.
    static constexpr TChild children[] = {One<&TCT_Path2DMoveTo::FA_Pt>("a:pt")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Path2DLineTo::Table() const {
    static constexpr TChild children[] = {One<&TCT_Path2DLineTo::FA_Pt>("a:pt")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Path2DArcTo::Table() const {
    using C = TCT_Path2DArcTo;
    static constexpr TAttr attrs[] = {Adj<&C::FHR>("hR"), Adj<&C::FWR>("wR"), Adj<&C::FStAng>("stAng"),
                                      Adj<&C::FSwAng>("swAng")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Path2DQuadBezierTo::Table() const {
    // The points are kept in a list; the table does not check how many a:pt a curve has.
    static constexpr TChild children[] = {Many<&TCT_Path2DQuadBezierTo::FA_PtXpgList>("a:pt")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Path2DCubicBezierTo::Table() const {
    static constexpr TChild children[] = {Many<&TCT_Path2DCubicBezierTo::FA_PtXpgList>("a:pt")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Path2DClose::Table() const {
    // A close carries no data; only its place in the path's command list matters.
    return EmptyTable();
}

const TClass& TCT_Path2D::Table() const {
    using C = TCT_Path2D;
    // Each entry calls AddCommand instead of filling a named field, since a path mixes command
    // kinds and their order must be kept.
    static constexpr TChild children[] = {xpg::Child("a:lnTo", &AddCommand<TCT_Path2DLineTo>),
                                          xpg::Child("a:arcTo", &AddCommand<TCT_Path2DArcTo>),
                                          xpg::Child("a:close", &AddCommand<TCT_Path2DClose>),
                                          xpg::Child("a:moveTo", &AddCommand<TCT_Path2DMoveTo>),
                                          xpg::Child("a:quadBezTo", &AddCommand<TCT_Path2DQuadBezierTo>),
                                          xpg::Child("a:cubicBezTo", &AddCommand<TCT_Path2DCubicBezierTo>)};
    // w and h keep 0 when absent. Bool's second argument, true, matches the initializers of
    // FStroke and FExtrusionOk.
    static constexpr TAttr attrs[] = {Int<&C::FH>("h"), Int<&C::FW>("w"), Attr<&C::FFill>("fill"),
                                      Bool<&C::FStroke, true>("stroke"),
                                      Bool<&C::FExtrusionOk, true>("extrusionOk")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_Path2DList::Table() const {
    // Each a:path adds one TCT_Path2D.
    static constexpr TChild children[] = {Many<&TCT_Path2DList::FA_PathXpgList>("a:path")};
    static constexpr TClass table{.Children = children};
    return table;
}

} // namespace dml
