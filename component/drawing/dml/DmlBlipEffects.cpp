/*
 * Builds the attribute and child tables of the picture effects. Each Table() returns a
 * function-local constexpr TClass that is built once. The ceiling, floor and greyscale effects
 * share EmptyTable. The inverse, colour replace and duotone effects route their colour elements
 * through a group entry to a TEG_ColorChoice. Integer attributes go through ReadInt, so malformed
 * text gives 0.
 */
#include "component/drawing/dml/DmlBlipEffects.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

const TClass& TCT_AlphaBiLevelEffect::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_AlphaBiLevelEffect::FThresh>("thresh")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_AlphaCeilingEffect::Table() const {
    // The floor and greyscale effects share this same empty table, so none of the three fills a
    // field.
    return EmptyTable();
}

const TClass& TCT_AlphaFloorEffect::Table() const {
    return EmptyTable();
}

const TClass& TCT_AlphaInverseEffect::Table() const {
    // Colour children reach FA_EG_ColorChoice through the group entry rather than through named
    // child entries, and the element has no attributes.
    static constexpr THandleFn groups[] = {Group<&TCT_AlphaInverseEffect::FA_EG_ColorChoice>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_AlphaModulateFixedEffect::Table() const {
    // A missing amt keeps the 100000 default, while a malformed amt sets 0.
    static constexpr TAttr attrs[] = {Int<&TCT_AlphaModulateFixedEffect::FAmt>("amt")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_AlphaReplaceEffect::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_AlphaReplaceEffect::FA>("a")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_BiLevelEffect::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_BiLevelEffect::FThresh>("thresh")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_BlurEffect::Table() const {
    using C = TCT_BlurEffect;
    // grow starts from true and stays true when its text is not a boolean; for example, grow="yes"
    // keeps true. rad stays 0 unless it is given.
    static constexpr TAttr attrs[] = {Int<&C::FRad>("rad"), Bool<&C::FGrow, true>("grow")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_ColorChangeEffect::Table() const {
    using C = TCT_ColorChangeEffect;
    static constexpr TChild children[] = {xpg::One<&C::FA_ClrFrom>("a:clrFrom"),
                                          xpg::One<&C::FA_ClrTo>("a:clrTo")};
    // useA reads like grow: text that is not a boolean keeps true.
    static constexpr TAttr attrs[] = {Bool<&C::FUseA, true>("useA")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_ColorReplaceEffect::Table() const {
    static constexpr THandleFn groups[] = {Group<&TCT_ColorReplaceEffect::FA_EG_ColorChoice>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_DuotoneEffect::Table() const {
    static constexpr THandleFn groups[] = {Group<&TCT_DuotoneEffect::FA_EG_ColorChoice>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_GrayscaleEffect::Table() const {
    return EmptyTable();
}

const TClass& TCT_HSLEffect::Table() const {
    using C = TCT_HSLEffect;
    // hue, sat and lum default to 0, and malformed text also gives 0, so a missing value and a bad
    // one read the same.
    static constexpr TAttr attrs[] = {Int<&C::FHue>("hue"), Int<&C::FSat>("sat"), Int<&C::FLum>("lum")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_LuminanceEffect::Table() const {
    using C = TCT_LuminanceEffect;
    static constexpr TAttr attrs[] = {Int<&C::FBright>("bright"), Int<&C::FContrast>("contrast")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_TintEffect::Table() const {
    using C = TCT_TintEffect;
    static constexpr TAttr attrs[] = {Int<&C::FHue>("hue"), Int<&C::FAmt>("amt")};
    // This is the only table in this file that sets AttrKey; every other table keeps the default
    // key.
    static constexpr TClass table{.Attributes = attrs, .AttrKey = xpg::TAttrKey::RS};
    return table;
}

} // namespace dml
