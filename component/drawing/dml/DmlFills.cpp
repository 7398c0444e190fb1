/*
 * Binding tables for DrawingML fills: each Table() returns a static description naming the child
 * elements, embedded groups and attributes of its class, and the field each one fills. The fill
 * choice gives every fill kind its own slot. A picture fill routes tile and stretch through its
 * embedded fill-mode group, and a gradient routes lin and path through its shading group. Solid
 * fills and gradient stops hand their colours to a colour-choice group.
 */
#include "component/drawing/dml/DmlFills.h"

#include "component/drawing/dml/DmlEffects.h"
#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

// The header only forward-declares TCT_AlphaModulateEffect and TCT_FillOverlayEffect, and a
// std::unique_ptr needs its type complete where it is destroyed. So the destructor is defined in
// this file, which includes DmlEffects.h.
TCT_Blip::~TCT_Blip() = default;

const TClass& TCT_Blip::Table() const {
    using C = TCT_Blip;
    // Each picture effect and the extension list has its own slot, so effects land in fixed fields
    // and their order in the document is not kept.
    static constexpr TChild children[] = {One<&C::FA_Hsl>("a:hsl"),
                                          One<&C::FA_Lum>("a:lum"),
                                          One<&C::FA_Blur>("a:blur"),
                                          One<&C::FA_Tint>("a:tint"),
                                          One<&C::FA_ExtLst>("a:extLst"),
                                          One<&C::FA_BiLevel>("a:biLevel"),
                                          One<&C::FA_ClrRepl>("a:clrRepl"),
                                          One<&C::FA_Grayscl>("a:grayscl"),
                                          One<&C::FA_Duotone>("a:duotone"),
                                          One<&C::FA_AlphaMod>("a:alphaMod"),
                                          One<&C::FA_AlphaInv>("a:alphaInv"),
                                          One<&C::FA_ClrChange>("a:clrChange"),
                                          One<&C::FA_AlphaRepl>("a:alphaRepl"),
                                          One<&C::FA_AlphaFloor>("a:alphaFloor"),
                                          One<&C::FA_AlphaModFix>("a:alphaModFix"),
                                          One<&C::FA_FillOverlay>("a:fillOverlay"),
                                          One<&C::FA_AlphaBiLevel>("a:alphaBiLevel"),
                                          One<&C::FA_AlphaCeiling>("a:alphaCeiling")};
    // The relationship ids are named without a prefix, unlike the "a:" child names above. Ignored
    // lets the xmlns:r declaration pass without a field.
    static constexpr TAttr attrs[] = {Attr<&C::FR_Embed>("embed"), Attr<&C::FR_Link>("link"),
                                      Attr<&C::FCstate>("cstate"), Ignored("xmlns:r")};
    static constexpr TClass table{.Children = children, .Attributes = attrs};
    return table;
}

const TClass& TCT_TileInfoProperties::Table() const {
    using C = TCT_TileInfoProperties;
    // The offsets and scales are Int fields that keep kXpgUnsetInt unless their attribute appears;
    // flip and algn default to their Unset values.
    static constexpr TAttr attrs[] = {Int<&C::FTx>("tx"), Int<&C::FTy>("ty"),      Int<&C::FSx>("sx"),
                                      Int<&C::FSy>("sy"), Attr<&C::FFlip>("flip"), Attr<&C::FAlgn>("algn")};
    static constexpr TClass table{.Attributes = attrs, .AttrKey = xpg::TAttrKey::RS};
    return table;
}

const TClass& TCT_StretchInfoProperties::Table() const {
    // Held fills FA_FillRect, which is a member rather than a pointer, so the rectangle object
    // exists even for a stretch with no a:fillRect.
    static constexpr TChild children[] = {Held<&TCT_StretchInfoProperties::FA_FillRect>("a:fillRect")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TEG_FillModeProperties::Table() const {
    using C = TEG_FillModeProperties;
    // AnyPrefix matches by local name, so "a:tile" and a tile whose prefix was stripped land in
    // the same slot.
    static constexpr TChild children[] = {AnyPrefix(One<&C::FA_Tile>("tile")),
                                          AnyPrefix(One<&C::FA_Stretch>("stretch"))};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_BlipFillProperties::Table() const {
    using C = TCT_BlipFillProperties;
    static constexpr TChild children[] = {AnyPrefix(One<&C::FA_Blip>("blip")),
                                          AnyPrefix(One<&C::FA_SrcRect>("srcRect"))};
    // The group entry lets tile and stretch, written directly inside the picture fill, reach
    // FA_EG_FillModeProperties.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_FillModeProperties>()};
    // OptBool writes a uint8_t that stays kUnsetBool when rotWithShape is absent, so "absent"
    // stays distinct from false.
    static constexpr TAttr attrs[] = {Int<&C::FDpi>("dpi"), OptBool<&C::FRotWithShape>("rotWithShape")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_GradientStop::Table() const {
    using C = TCT_GradientStop;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    static constexpr TAttr attrs[] = {Int<&C::FPos>("pos")};
    // kFirstOnly appears in this file only in tables that list a single attribute.
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_GradientStopList::Table() const {
    // HeldMany appends one TCT_GradientStop per a:gs to the member list.
    static constexpr TChild children[] = {HeldMany<&TCT_GradientStopList::FA_GsXpgList>("a:gs")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_LinearShadeProperties::Table() const {
    using C = TCT_LinearShadeProperties;
    static constexpr TAttr attrs[] = {Int<&C::FAng>("ang"), OptBool<&C::FScaled>("scaled")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_PathShadeProperties::Table() const {
    using C = TCT_PathShadeProperties;
    static constexpr TChild children[] = {One<&C::FA_FillToRect>("a:fillToRect")};
    static constexpr TAttr attrs[] = {Attr<&C::FPath>("path")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TEG_ShadeProperties::Table() const {
    using C = TEG_ShadeProperties;
    static constexpr TChild children[] = {One<&C::FA_Lin>("a:lin"), One<&C::FA_Path>("a:path")};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_GradientFillProperties::Table() const {
    using C = TCT_GradientFillProperties;
    // a:gsLst is Held because FA_GsLst is a member; a:tileRect is One into a pointer that stays
    // null when absent.
    static constexpr TChild children[] = {Held<&C::FA_GsLst>("a:gsLst"), One<&C::FA_TileRect>("a:tileRect")};
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ShadeProperties>()};
    static constexpr TAttr attrs[] = {Attr<&C::FFlip>("flip"), OptBool<&C::FRotWithShape>("rotWithShape")};
    static constexpr TClass table{.Children = children, .Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_NoFillProperties::Table() const {
    // No children or attributes: an a:noFill is recorded only by FA_NoFill becoming non-null in
    // the fill choice.
    return EmptyTable();
}

const TClass& TCT_SolidColorFillProperties::Table() const {
    static constexpr THandleFn groups[] = {Group<&TCT_SolidColorFillProperties::FA_EG_ColorChoice>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_PatternFillProperties::Table() const {
    using C = TCT_PatternFillProperties;
    static constexpr TChild children[] = {One<&C::FA_BgClr>("a:bgClr"), One<&C::FA_FgClr>("a:fgClr")};
    // The preset pattern is the only attribute; the foreground and background colours each have
    // their own slot.
    static constexpr TAttr attrs[] = {Attr<&C::FPrst>("prst")};
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_GroupFillProperties::Table() const {
    return EmptyTable();
}

const TClass& TEG_FillProperties::Table() const {
    using C = TEG_FillProperties;
    // One slot per fill kind, each keyed by its "a:" name.
    static constexpr TChild children[] = {
        One<&C::FA_NoFill>("a:noFill"),     One<&C::FA_GrpFill>("a:grpFill"),
        One<&C::FA_GradFill>("a:gradFill"), One<&C::FA_BlipFill>("a:blipFill"),
        One<&C::FA_PattFill>("a:pattFill"), One<&C::FA_SolidFill>("a:solidFill")};
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

} // namespace dml
