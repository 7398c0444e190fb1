// The pieces of a DrawingML custom geometry: guide formulas, adjust handles, connection sites, the
// text rectangle and the paths with their drawing commands, whose coordinates and angles may name a
// guide (adjustable values). Their owners key them by "a:" names, so none is read inside w:drawing.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlBase.h"

namespace dml {

// An adjustable value: a number (kind 0: EMU for a coordinate, 60000ths of a degree for an angle) or a
// guide name (kind 1); kind -1 while unset.
struct TST_AdjCoordinate {
    TXpgText Val2;     // the guide name, kind 1
    int32_t nVal = -1; // -1 unset, 0 number, 1 guide name
    int32_t Val1 = 0;  // the number, kind 0
};
struct TST_AdjAngle : TST_AdjCoordinate {};

// A decimal integer gives the number form, any other non-empty text the guide-name form (AText must
// live as long as the record: a view kept by the binding document); empty text leaves the record as
// it was.
void XpgStrToAdjCoordinate(TXpgText AText, TST_AdjCoordinate& AValue);
void XpgStrToAdjAngle(TXpgText AText, TST_AdjAngle& AValue);
// The attribute text of a record; empty for an unset one.
UString XpgAdjCoordinateToStr(const TST_AdjCoordinate& AValue);
UString XpgAdjAngleToStr(const TST_AdjAngle& AValue);

template <auto M> void AssignAdjValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    XpgStrToAdjCoordinate(ASelf.FOwner->KeepText(AAttributes.ValueBytes(AIndex)), xpg::Field<M>(ASelf));
}
template <auto M> constexpr xpg::TAttr Adj(std::string_view AName) {
    return xpg::AttrFn(AName, &AssignAdjValue<M>);
}

class TCT_GeomGuide final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FName;
    TXpgText FFmla;
    const xpg::TClass& Table() const override;
};
using TCT_GeomGuideXpgList = TXpgList<TCT_GeomGuide>;

// a:avLst, a:gdLst.
class TCT_GeomGuideList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_GeomGuideXpgList> FA_GdXpgList;
    const xpg::TClass& Table() const override;
};

// a:pt, a:pos.
class TCT_AdjPoint2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_AdjCoordinate FX, FY;
    const xpg::TClass& Table() const override;
};
using TCT_AdjPoint2DXpgList = TXpgList<TCT_AdjPoint2D>;

class TCT_XYAdjustHandle final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FGdRefX, FGdRefY;
    TST_AdjCoordinate FMinX, FMaxX, FMinY, FMaxY;
    std::unique_ptr<TCT_AdjPoint2D> FA_Pos;
    const xpg::TClass& Table() const override;
};
using TCT_XYAdjustHandleXpgList = TXpgList<TCT_XYAdjustHandle>;

class TCT_PolarAdjustHandle final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TXpgText FGdRefR, FGdRefAng;
    TST_AdjCoordinate FMinR, FMaxR;
    TST_AdjAngle FMinAng, FMaxAng;
    std::unique_ptr<TCT_AdjPoint2D> FA_Pos;
    const xpg::TClass& Table() const override;
};
using TCT_PolarAdjustHandleXpgList = TXpgList<TCT_PolarAdjustHandle>;

// a:ahLst: x/y and polar handles in two lists.
class TCT_AdjustHandleList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_XYAdjustHandleXpgList> FA_AhXYXpgList;
    std::unique_ptr<TCT_PolarAdjustHandleXpgList> FA_AhPolarXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_ConnectionSite final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_AdjAngle FAng;
    std::unique_ptr<TCT_AdjPoint2D> FA_Pos;
    const xpg::TClass& Table() const override;
};
using TCT_ConnectionSiteXpgList = TXpgList<TCT_ConnectionSite>;

class TCT_ConnectionSiteList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_ConnectionSiteXpgList> FA_CxnXpgList;
    const xpg::TClass& Table() const override;
};

// a:rect, the text rectangle.
class TCT_GeomRect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_AdjCoordinate FL, FT, FR, FB;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DMoveTo final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_AdjPoint2D> FA_Pt;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DLineTo final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_AdjPoint2D> FA_Pt;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DArcTo final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_AdjCoordinate FWR, FHR;
    TST_AdjAngle FStAng, FSwAng;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DQuadBezierTo final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_AdjPoint2DXpgList> FA_PtXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DCubicBezierTo final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_AdjPoint2DXpgList> FA_PtXpgList;
    const xpg::TClass& Table() const override;
};

class TCT_Path2DClose final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

// a:path: its drawing commands in one list, in document order.
class TCT_Path2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FW = 0, FH = 0;
    TST_PathFillMode FFill = TST_PathFillMode::stpfmNorm;
    bool FStroke = true;
    bool FExtrusionOk = true;
    TXpgList<TXPGBase> FObjects{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_Path2DXpgList = TXpgList<TCT_Path2D>;

class TCT_Path2DList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_Path2DXpgList> FA_PathXpgList;
    const xpg::TClass& Table() const override;
};

} // namespace dml
