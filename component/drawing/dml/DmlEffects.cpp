/*
 * Declares the reading tables for DrawingML effects: each effect type's Table() lists its
 * attributes, its single child slots or its embedded groups, and reading fills the matching
 * members. TEG_EffectProperties offers one slot for a:effectLst and one for a:effectDag.
 * TEG_Effect holds thirty list slots for the kinds inside a container, and an a:cont child leads
 * back into TCT_EffectContainer, so containers nest. Each table is a function-local static
 * constexpr object shared by every instance. Destructors of types that hold a container by
 * unique_ptr are defaulted here, where TCT_EffectContainer is a complete type.
 */
#include "component/drawing/dml/DmlEffects.h"

#include "component/drawing/dml/DmlTables.h"

namespace dml {

using namespace dml::tables;

// Defaulted here rather than in the class, because the header only forward-declares
// TCT_EffectContainer when FA_Cont is declared; at this point its full type is visible to the
// unique_ptr deleter.
TCT_AlphaModulateEffect::~TCT_AlphaModulateEffect() = default;

const TClass& TCT_AlphaModulateEffect::Table() const {
    // FA_Cont stays null until an a:cont child is read, so Container() can return nullptr.
    static constexpr TChild children[] = {One<&TCT_AlphaModulateEffect::FA_Cont>("a:cont")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TCT_AlphaOutsetEffect::Table() const {
    static constexpr TAttr attrs[] = {Int<&TCT_AlphaOutsetEffect::FRad>("rad")};
    // With kFirstOnly, rad is read only when it is the element's first attribute; otherwise FRad
    // keeps 0.
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

TCT_BlendEffect::~TCT_BlendEffect() = default;

const TClass& TCT_BlendEffect::Table() const {
    using C = TCT_BlendEffect;
    static constexpr TChild children[] = {One<&C::FA_Cont>("a:cont")};
    static constexpr TAttr attrs[] = {Attr<&C::FBlend>("blend")};
    // blend counts only as the first attribute; otherwise FBlend stays stbmUnset. The a:cont child
    // is independent of the attribute and fills FA_Cont.
    static constexpr TClass table{.Children = children, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_EffectReference::Table() const {
    // The ref text is kept as it is, with no lookup or conversion.
    static constexpr TAttr attrs[] = {Attr<&TCT_EffectReference::FRef>("ref")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_FillEffect::Table() const {
    // The fill properties are a group, so fill elements sit directly under this element and are
    // handled by the embedded TEG_FillProperties.
    static constexpr THandleFn groups[] = {Group<&TCT_FillEffect::FA_EG_FillProperties>()};
    static constexpr TClass table{.Groups = groups};
    return table;
}

const TClass& TCT_FillOverlayEffect::Table() const {
    using C = TCT_FillOverlayEffect;
    // Same fill group as a:fill, plus a blend attribute that is read only when it comes first.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_FillProperties>()};
    static constexpr TAttr attrs[] = {Attr<&C::FBlend>("blend")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_GlowEffect::Table() const {
    using C = TCT_GlowEffect;
    // The glow colour comes through the embedded colour choice; rad is read only when first, else
    // FRad keeps 0.
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    static constexpr TAttr attrs[] = {Int<&C::FRad>("rad")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_InnerShadowEffect::Table() const {
    using C = TCT_InnerShadowEffect;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    // All three attributes are matched in any order; any that are absent keep 0 from the member
    // initialisers.
    static constexpr TAttr attrs[] = {Int<&C::FDir>("dir"), Int<&C::FDist>("dist"),
                                      Int<&C::FBlurRad>("blurRad")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_OuterShadowEffect::Table() const {
    using C = TCT_OuterShadowEffect;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    // Absent attributes keep the member initialisers: sx and sy 100000, kx, ky, dir, dist and
    // blurRad 0, algn b, rotWithShape true.
    static constexpr TAttr attrs[] = {
        Int<&C::FKx>("kx"),     Int<&C::FKy>("ky"),           Int<&C::FSx>("sx"),
        Int<&C::FSy>("sy"),     Int<&C::FDir>("dir"),         Attr<&C::FAlgn>("algn"),
        Int<&C::FDist>("dist"), Int<&C::FBlurRad>("blurRad"), Bool<&C::FRotWithShape, true>("rotWithShape")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_PresetShadowEffect::Table() const {
    using C = TCT_PresetShadowEffect;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_ColorChoice>()};
    // dir and dist default to 0 and prst to stpsvUnset when absent.
    static constexpr TAttr attrs[] = {Int<&C::FDir>("dir"), Int<&C::FDist>("dist"), Attr<&C::FPrst>("prst")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_ReflectionEffect::Table() const {
    using C = TCT_ReflectionEffect;
    // Fourteen attributes and no children. Absent ones keep initialisers such as stA 100000,
    // endPos 100000 and fadeDir 5400000.
    static constexpr TAttr attrs[] = {Int<&C::FKx>("kx"),
                                      Int<&C::FKy>("ky"),
                                      Int<&C::FSx>("sx"),
                                      Int<&C::FSy>("sy"),
                                      Int<&C::FDir>("dir"),
                                      Attr<&C::FAlgn>("algn"),
                                      Int<&C::FDist>("dist"),
                                      Int<&C::FBlurRad>("blurRad"),
                                      Bool<&C::FRotWithShape, true>("rotWithShape"),
                                      Int<&C::FStA>("stA"),
                                      Int<&C::FEndA>("endA"),
                                      Int<&C::FStPos>("stPos"),
                                      Int<&C::FEndPos>("endPos"),
                                      Int<&C::FFadeDir>("fadeDir")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_RelativeOffsetEffect::Table() const {
    using C = TCT_RelativeOffsetEffect;
    // tx and ty both default to 0.
    static constexpr TAttr attrs[] = {Int<&C::FTx>("tx"), Int<&C::FTy>("ty")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

const TClass& TCT_SoftEdgesEffect::Table() const {
    // FRad starts at kXpgUnsetInt, so unlike glow a missing or non-first rad stays distinguishable
    // from an explicit 0.
    static constexpr TAttr attrs[] = {Int<&TCT_SoftEdgesEffect::FRad>("rad")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = kFirstOnly};
    return table;
}

const TClass& TCT_TransformEffect::Table() const {
    using C = TCT_TransformEffect;
    static constexpr TAttr attrs[] = {Int<&C::FSx>("sx"), Int<&C::FSy>("sy"), Int<&C::FKx>("kx"),
                                      Int<&C::FKy>("ky"), Int<&C::FTx>("tx"), Int<&C::FTy>("ty")};
    // All six attributes are matched in any order; only the attribute key differs from the other
    // tables here.
    static constexpr TClass table{.Attributes = attrs, .AttrKey = xpg::TAttrKey::RS};
    return table;
}

TEG_Effect::~TEG_Effect() = default;

const TClass& TEG_Effect::Table() const {
    using C = TEG_Effect;
    // a:cont recurses into TCT_EffectContainer, so nesting depth follows the document, and
    // a:effect holds only a reference. Reading a second element of one kind appends to that kind's
    // list.
    static constexpr TChild children[] = {Many<&C::FA_ContXpgList>("a:cont"),
                                          Many<&C::FA_EffectXpgList>("a:effect"),
                                          Many<&C::FA_AlphaBiLevelXpgList>("a:alphaBiLevel"),
                                          Many<&C::FA_AlphaCeilingXpgList>("a:alphaCeiling"),
                                          Many<&C::FA_AlphaFloorXpgList>("a:alphaFloor"),
                                          Many<&C::FA_AlphaInvXpgList>("a:alphaInv"),
                                          Many<&C::FA_AlphaModXpgList>("a:alphaMod"),
                                          Many<&C::FA_AlphaModFixXpgList>("a:alphaModFix"),
                                          Many<&C::FA_AlphaOutsetXpgList>("a:alphaOutset"),
                                          Many<&C::FA_AlphaReplXpgList>("a:alphaRepl"),
                                          Many<&C::FA_BiLevelXpgList>("a:biLevel"),
                                          Many<&C::FA_BlendXpgList>("a:blend"),
                                          Many<&C::FA_BlurXpgList>("a:blur"),
                                          Many<&C::FA_ClrChangeXpgList>("a:clrChange"),
                                          Many<&C::FA_ClrReplXpgList>("a:clrRepl"),
                                          Many<&C::FA_DuotoneXpgList>("a:duotone"),
                                          Many<&C::FA_FillXpgList>("a:fill"),
                                          Many<&C::FA_FillOverlayXpgList>("a:fillOverlay"),
                                          Many<&C::FA_GlowXpgList>("a:glow"),
                                          Many<&C::FA_GraysclXpgList>("a:grayscl"),
                                          Many<&C::FA_HslXpgList>("a:hsl"),
                                          Many<&C::FA_InnerShdwXpgList>("a:innerShdw"),
                                          Many<&C::FA_LumXpgList>("a:lum"),
                                          Many<&C::FA_OuterShdwXpgList>("a:outerShdw"),
                                          Many<&C::FA_PrstShdwXpgList>("a:prstShdw"),
                                          Many<&C::FA_ReflectionXpgList>("a:reflection"),
                                          Many<&C::FA_RelOffXpgList>("a:relOff"),
                                          Many<&C::FA_SoftEdgeXpgList>("a:softEdge"),
                                          Many<&C::FA_TintXpgList>("a:tint"),
                                          Many<&C::FA_XfrmXpgList>("a:xfrm")};
    // Marked as a group; TCT_EffectContainer reaches it through its Groups entry.
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

const TClass& TCT_EffectContainer::Table() const {
    using C = TCT_EffectContainer;
    static constexpr THandleFn groups[] = {Group<&C::FA_EG_Effect>()};
    // name and type are matched in any order; when type is absent, FType keeps stectSib.
    static constexpr TAttr attrs[] = {Attr<&C::FName>("name"), Attr<&C::FType>("type")};
    static constexpr TClass table{.Groups = groups, .Attributes = attrs};
    return table;
}

const TClass& TCT_EffectList::Table() const {
    using C = TCT_EffectList;
    // Eight fixed single slots and no groups or attributes. Kinds accepted by TEG_Effect but not
    // listed here are not taken by this table.
    static constexpr TChild children[] = {One<&C::FA_Blur>("a:blur"),
                                          One<&C::FA_Glow>("a:glow"),
                                          One<&C::FA_SoftEdge>("a:softEdge"),
                                          One<&C::FA_PrstShdw>("a:prstShdw"),
                                          One<&C::FA_InnerShdw>("a:innerShdw"),
                                          One<&C::FA_OuterShdw>("a:outerShdw"),
                                          One<&C::FA_Reflection>("a:reflection"),
                                          One<&C::FA_FillOverlay>("a:fillOverlay")};
    static constexpr TClass table{.Children = children};
    return table;
}

const TClass& TEG_EffectProperties::Table() const {
    using C = TEG_EffectProperties;
    static constexpr TChild children[] = {One<&C::FA_EffectDag>("a:effectDag"),
                                          One<&C::FA_EffectLst>("a:effectLst")};
    // Both slots can be filled from one owner; nothing here rejects having both an a:effectDag and
    // an a:effectLst.
    static constexpr TClass table{.Children = children, .Unknown = kGroup};
    return table;
}

} // namespace dml
