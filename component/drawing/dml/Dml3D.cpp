/*
 * Gives each 3D value element its attribute table, which is built once as a constexpr and reused
 * on every call. Each coordinate is read as a decimal integer into its field; the bevel preset
 * uses a plain Attr entry for its enumeration field.
 */
#include "component/drawing/dml/Dml3D.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

const TClass& TCT_SphereCoords::Table() const {
    using C = TCT_SphereCoords;
    // A value that is not a decimal number sets the field to 0, not back to kXpgUnsetInt, so a
    // malformed lat differs from an absent one.
    static constexpr TAttr attrs[] = {Int<&C::FLat>("lat"), Int<&C::FLon>("lon"), Int<&C::FRev>("rev")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Point3D::Table() const {
    using C = TCT_Point3D;
    static constexpr TAttr attrs[] = {Int<&C::FX>("x"), Int<&C::FY>("y"), Int<&C::FZ>("z")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Vector3D::Table() const {
    using C = TCT_Vector3D;
    static constexpr TAttr attrs[] = {Int<&C::FDx>("dx"), Int<&C::FDy>("dy"), Int<&C::FDz>("dz")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_Bevel::Table() const {
    using C = TCT_Bevel;
    // A bevel that gives only prst keeps its 76200 EMU width and height.
    static constexpr TAttr attrs[] = {Int<&C::FH>("h"), Int<&C::FW>("w"), Attr<&C::FPrst>("prst")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

} // namespace dml
