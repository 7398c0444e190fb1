// Small value elements of the DrawingML 3D properties: the spherical rotation of a camera or light
// rig, the backdrop's anchor point and vectors, and a shape's bevels. Their owners key them by "a:"
// names, so none is read inside w:drawing.
#pragma once

#include "component/drawing/dml/DmlBase.h"

namespace dml {

// a:rot: 60000ths of a degree.
class TCT_SphereCoords final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FLat = kXpgUnsetInt, FLon = kXpgUnsetInt, FRev = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:anchor of a backdrop: EMU.
class TCT_Point3D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FX = kXpgUnsetInt, FY = kXpgUnsetInt, FZ = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:norm, a:up: EMU.
class TCT_Vector3D final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FDx = kXpgUnsetInt, FDy = kXpgUnsetInt, FDz = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:bevelT, a:bevelB: EMU, 6 points by default, a circle bevel.
class TCT_Bevel final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FW = 76200, FH = 76200;
    TST_BevelPresetType FPrst = TST_BevelPresetType::stbptCircle;
    const xpg::TClass& Table() const override;
};

} // namespace dml
