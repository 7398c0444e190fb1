// DrawingML shape properties (pic:spPr and the other spPr elements) with the transform, the geometry
// choice, the shape style's references and the 3D scene and shape.
//
// The shape properties and the transform key their children by local name whatever the prefix, so
// inside w:drawing a picture's transform (offset, size, rotation, flips), outline, 3D shape, scene and
// extension list are made; everything below the geometry, the area fill, the effects, the style, the
// scene and the 3D shape is keyed by "a:" names and read only where prefixes are kept.
#pragma once

#include <memory>

#include "component/drawing/dml/Dml3D.h"
#include "component/drawing/dml/DmlEffects.h"
#include "component/drawing/dml/DmlFills.h"
#include "component/drawing/dml/DmlGeometry.h"
#include "component/drawing/dml/DmlLine.h"

namespace dml {

// a:off: EMU.
class TCT_Point2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FX = kXpgUnsetInt, FY = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:ext: EMU.
class TCT_PositiveSize2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FCx = kXpgUnsetInt, FCy = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:xfrm: rotation in 60000ths of a degree clockwise.
class TCT_Transform2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FRot = 0;
    bool FFlipH = false;
    bool FFlipV = false;
    std::unique_ptr<TCT_Point2D> FA_Off;
    std::unique_ptr<TCT_PositiveSize2D> FA_Ext;
    const xpg::TClass& Table() const override;
};

class TCT_PresetGeometry2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_ShapeType FPrst = TST_ShapeType::ststUnset;
    std::unique_ptr<TCT_GeomGuideList> FA_AvLst;
    const xpg::TClass& Table() const override;
};

class TCT_CustomGeometry2D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_GeomGuideList> FA_AvLst;
    std::unique_ptr<TCT_GeomGuideList> FA_GdLst;
    std::unique_ptr<TCT_AdjustHandleList> FA_AhLst;
    std::unique_ptr<TCT_ConnectionSiteList> FA_CxnLst;
    std::unique_ptr<TCT_GeomRect> FA_Rect;
    std::unique_ptr<TCT_Path2DList> FA_PathLst;
    const xpg::TClass& Table() const override;
};

class TEG_Geometry final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_CustomGeometry2D> FA_CustGeom;
    std::unique_ptr<TCT_PresetGeometry2D> FA_PrstGeom;
    const xpg::TClass& Table() const override;
};

// a:lnRef, a:fillRef, a:effectRef.
class TCT_StyleMatrixReference final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FIdx = kXpgUnsetInt;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

// a:fontRef.
class TCT_FontReference final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_FontCollectionIndex FIdx = TST_FontCollectionIndex::stfciUnset;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

// pic:style and the other style elements.
class TCT_ShapeStyle final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_StyleMatrixReference> FA_LnRef;
    std::unique_ptr<TCT_StyleMatrixReference> FA_FillRef;
    std::unique_ptr<TCT_StyleMatrixReference> FA_EffectRef;
    std::unique_ptr<TCT_FontReference> FA_FontRef;
    const xpg::TClass& Table() const override;
};

class TCT_Camera final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_PresetCameraType FPrst = TST_PresetCameraType::stpctUnset;
    int32_t FFov = kXpgUnsetInt;
    int32_t FZoom = 100000;
    std::unique_ptr<TCT_SphereCoords> FA_Rot;
    const xpg::TClass& Table() const override;
};

class TCT_LightRig final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_LightRigType FRig = TST_LightRigType::stlrtUnset;
    TST_LightRigDirection FDir = TST_LightRigDirection::stlrdUnset;
    std::unique_ptr<TCT_SphereCoords> FA_Rot;
    const xpg::TClass& Table() const override;
};

class TCT_Backdrop final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_Point3D> FA_Anchor;
    std::unique_ptr<TCT_Vector3D> FA_Norm;
    std::unique_ptr<TCT_Vector3D> FA_Up;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

// a:scene3d: attributes are ignored without a report.
class TCT_Scene3D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_Camera> FA_Camera;
    std::unique_ptr<TCT_LightRig> FA_LightRig;
    std::unique_ptr<TCT_Backdrop> FA_Backdrop;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

// a:sp3d: EMU; warm matte by default.
class TCT_Shape3D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FZ = 0, FExtrusionH = 0, FContourW = 0;
    TST_PresetMaterialType FPrstMaterial = TST_PresetMaterialType::stpmtWarmMatte;
    std::unique_ptr<TCT_Bevel> FA_BevelT;
    std::unique_ptr<TCT_Bevel> FA_BevelB;
    std::unique_ptr<TCT_Color> FA_ExtrusionClr;
    std::unique_ptr<TCT_Color> FA_ContourClr;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

// pic:spPr and the other spPr elements: its own children, then the geometry, fill and effect choices.
// Only its first attribute is looked at (bwMode).
class TCT_ShapeProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_BlackWhiteMode FBwMode = TST_BlackWhiteMode::stbwmUnset;
    std::unique_ptr<TCT_Transform2D> FA_Xfrm;
    TEG_Geometry FA_EG_Geometry{FOwner};
    TEG_FillProperties FA_EG_FillProperties{FOwner};
    std::unique_ptr<TCT_LineProperties> FA_Ln;
    TEG_EffectProperties FA_EG_EffectProperties{FOwner};
    std::unique_ptr<TCT_Scene3D> FA_Scene3d;
    std::unique_ptr<TCT_Shape3D> FA_Sp3d;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
    const xpg::TClass& Table() const override;
};

} // namespace dml
