/*
 * Builds the read tables for shape properties and the objects beneath them: the transform, the
 * geometry choice, the style references and the 3D scene and shape. Each Table() returns a static
 * constexpr TClass made once at compile time. TCT_ShapeProperties reads its own children first and
 * offers other names to its geometry, fill and effect groups in that order. Those groups use
 * kGroup, so a name they do not know is left to it.
 */
#include "component/drawing/dml/DmlShapeProperties.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

const TClass& TCT_Point2D::Table() const {
    // Coordinates that are not written stay kXpgUnsetInt, so a missing x or y can be told apart
    // from 0.
    static constexpr TAttr attrs[] = {Int<&TCT_Point2D::FX>("x"), Int<&TCT_Point2D::FY>("y")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_PositiveSize2D::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_PositiveSize2D::FCx>("cx"),
                                      Int<&TCT_PositiveSize2D::FCy>("cy")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Transform2D::Table() const {
    using C = TCT_Transform2D;
    static constexpr TChild children[] = {AnyPrefix(One<&C::FA_Off>("off")),
                                          AnyPrefix(One<&C::FA_Ext>("ext"))};
    // rot starts at 0; rot="5400000" is 5400000 / 60000 = 90 degrees, a quarter turn clockwise.
    static constexpr TAttr attrs[] = {Int<&C::FRot>("rot"), Bool<&C::FFlipH, false>("flipH"),
                                      Bool<&C::FFlipV, false>("flipV")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_PresetGeometry2D::Table() const {
    using C = TCT_PresetGeometry2D;
    static constexpr TChild children[] = {One<&C::FA_AvLst>("a:avLst")};
    static constexpr TAttr attrs[] = {Attr<&C::FPrst>("prst")};
    // With kFirstOnly, prst is read only when it is the element's first attribute; the adjust
    // values come from the a:avLst child instead.
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_CustomGeometry2D::Table() const {
    using C = TCT_CustomGeometry2D;
    static constexpr TChild children[] = {One<&C::FA_AvLst>("a:avLst"), One<&C::FA_GdLst>("a:gdLst"),
                                          One<&C::FA_AhLst>("a:ahLst"), One<&C::FA_CxnLst>("a:cxnLst"),
                                          One<&C::FA_Rect>("a:rect"),   One<&C::FA_PathLst>("a:pathLst")};
    // Custom geometry has no attributes; its five lists and its rectangle are each an owned
    // pointer that stays null when the child is absent.
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TEG_Geometry::Table() const {
    using C = TEG_Geometry;
    static constexpr TChild children[] = {One<&C::FA_CustGeom>("a:custGeom"),
                                          One<&C::FA_PrstGeom>("a:prstGeom")};
    // Both geometry kinds sit in one group so TCT_ShapeProperties can offer it names, and kGroup
    // leaves any other name to that owner.
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_StyleMatrixReference::Table() const {
    using C = TCT_StyleMatrixReference;
    // idx is an integer here but an enumeration in the font reference below; in both the colour
    // arrives through the embedded colour-choice group.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    static constexpr TAttr attrs[] = {Int<&C::FIdx>("idx")};
    // kFirstOnly: idx is read only when it is written first.
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_FontReference::Table() const {
    using C = TCT_FontReference;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    static constexpr TAttr attrs[] = {Attr<&C::FIdx>("idx")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_ShapeStyle::Table() const {
    using C = TCT_ShapeStyle;
    static constexpr TChild children[] = {One<&C::FA_LnRef>("a:lnRef"), One<&C::FA_FillRef>("a:fillRef"),
                                          One<&C::FA_EffectRef>("a:effectRef"),
                                          One<&C::FA_FontRef>("a:fontRef")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Camera::Table() const {
    using C = TCT_Camera;
    static constexpr TChild children[] = {One<&C::FA_Rot>("a:rot")};
    // fov and zoom are integers read with Int, prst is an enumeration read with Attr, and zoom
    // keeps 100000 when it is absent.
    static constexpr TAttr attrs[] = {Attr<&C::FPrst>("prst"), Int<&C::FFov>("fov"), Int<&C::FZoom>("zoom")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_LightRig::Table() const {
    using C = TCT_LightRig;
    static constexpr TChild children[] = {One<&C::FA_Rot>("a:rot")};
    static constexpr TAttr attrs[] = {Attr<&C::FRig>("rig"), Attr<&C::FDir>("dir")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_Backdrop::Table() const {
    using C = TCT_Backdrop;
    static constexpr TChild children[] = {One<&C::FA_Anchor>("a:anchor"), One<&C::FA_Norm>("a:norm"),
                                          One<&C::FA_Up>("a:up"), One<&C::FA_ExtLst>("a:extLst")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Scene3D::Table() const {
    using C = TCT_Scene3D;
    // Only children are listed; each of the four lands in its own owned pointer.
    static constexpr TChild children[] = {One<&C::FA_Camera>("a:camera"), One<&C::FA_LightRig>("a:lightRig"),
                                          One<&C::FA_Backdrop>("a:backdrop"), One<&C::FA_ExtLst>("a:extLst")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_Shape3D::Table() const {
    using C = TCT_Shape3D;
    static constexpr TChild children[] = {One<&C::FA_BevelT>("a:bevelT"), One<&C::FA_BevelB>("a:bevelB"),
                                          One<&C::FA_ExtrusionClr>("a:extrusionClr"),
                                          One<&C::FA_ContourClr>("a:contourClr"),
                                          One<&C::FA_ExtLst>("a:extLst")};
    // z, contourW and extrusionH are integer readings that stay 0 when the attribute is absent.
    static constexpr TAttr attrs[] = {Int<&C::FZ>("z"), Int<&C::FContourW>("contourW"),
                                      Int<&C::FExtrusionH>("extrusionH"),
                                      Attr<&C::FPrstMaterial>("prstMaterial")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_ShapeProperties::Table() const {
    using C = TCT_ShapeProperties;
    // These five children match whatever the prefix, while the groups are still consulted for
    // names not listed here, such as a:prstGeom, which TEG_Geometry claims.
    static constexpr TChild children[] = {
        AnyPrefix(One<&C::FA_Ln>("ln")), AnyPrefix(One<&C::FA_Sp3d>("sp3d")),
        AnyPrefix(One<&C::FA_Xfrm>("xfrm")), AnyPrefix(One<&C::FA_ExtLst>("extLst")),
        AnyPrefix(One<&C::FA_Scene3d>("scene3d"))};
    // The group order is geometry, fill, effects; each group is an embedded member, so it exists
    // even when spPr has none of its children.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_Geometry>(), Group<&C::FA_EG_FillProperties>(),
                                           Group<&C::FA_EG_EffectProperties>()};
    static constexpr TAttr attrs[] = {Attr<&C::FBwMode>("bwMode")};
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

} // namespace dml
