// DrawingML shape effects: the effect choice of shape properties (a:effectLst or a:effectDag), the
// fixed effect list, the effect container with its open choice of thirty effect kinds, and the
// effects not held by a blip. Every key here is an "a:" name, so inside w:drawing the effect choice
// always declines and nothing of this file is created; containers nest as deep as the document does
// (the reader bounds it).
#pragma once

#include <memory>

#include "component/drawing/dml/DmlBlipEffects.h"
#include "component/drawing/dml/DmlFills.h"

namespace dml {

// Declared ahead because the effects below hold containers by unique_ptr, while the container's
// TEG_Effect holds lists of those effects.
class TCT_EffectContainer;

class TCT_AlphaModulateEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Declared here and defaulted in the .cpp, where the container type is complete for the
    // deleter.
    ~TCT_AlphaModulateEffect() override;
    std::unique_ptr<TCT_EffectContainer> FA_Cont;
    // Non-owning pointer into FA_Cont, valid while this effect lives; nullptr when no a:cont was
    // read.
    TCT_EffectContainer* Container() const { return FA_Cont.get(); }
    const xpg::TClass& Table() const override;
};

class TCT_AlphaOutsetEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Keeps 0 when rad is absent or not the first attribute.
    int32_t FRad = 0;
    const xpg::TClass& Table() const override;
};

class TCT_BlendEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Out of line for the same reason as the alpha modulate destructor, since FA_Cont points to
    // the forward-declared container.
    ~TCT_BlendEffect() override;
    // stbmUnset marks that no blend attribute was taken.
    TST_BlendMode FBlend = TST_BlendMode::stbmUnset;
    std::unique_ptr<TCT_EffectContainer> FA_Cont;
    const xpg::TClass& Table() const override;
};

class TCT_EffectReference final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // The ref attribute as kept text, unconverted.
    TXpgText FRef;
    const xpg::TClass& Table() const override;
};

class TCT_FillEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // FOwner belongs to the TDmlObject base, which is constructed before this member, so the group
    // shares this object's owner.
    TEG_FillProperties FA_EG_FillProperties{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_FillOverlayEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Left stbmUnset unless blend is the first attribute.
    TST_BlendMode FBlend = TST_BlendMode::stbmUnset;
    TEG_FillProperties FA_EG_FillProperties{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_GlowEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // 0 when absent, matching the other radius and distance defaults here.
    int32_t FRad = 0;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_InnerShadowEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // All three default to 0 when absent.
    int32_t FBlurRad = 0, FDist = 0, FDir = 0;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_OuterShadowEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FBlurRad = 0, FDist = 0, FDir = 0;
    // Non-zero defaults for sx and sy, so an element without them does not get a zero scale.
    int32_t FSx = 100000, FSy = 100000, FKx = 0, FKy = 0;
    TST_RectAlignment FAlgn = TST_RectAlignment::straB;
    // Read through Bool with a true default, matching this initialiser.
    bool FRotWithShape = true;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_PresetShadowEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // stpsvUnset means no prst attribute was read.
    TST_PresetShadowVal FPrst = TST_PresetShadowVal::stpsvUnset;
    int32_t FDist = 0, FDir = 0;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_ReflectionEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // The start and end values have different defaults: stA and endPos start at 100000, while
    // stPos and endA start at 0.
    int32_t FBlurRad = 0, FStA = 100000, FStPos = 0, FEndA = 0, FEndPos = 100000, FDist = 0, FDir = 0;
    int32_t FFadeDir = 5400000, FSx = 100000, FSy = 100000, FKx = 0, FKy = 0;
    TST_RectAlignment FAlgn = TST_RectAlignment::straB;
    bool FRotWithShape = true;
    const xpg::TClass& Table() const override;
};

class TCT_RelativeOffsetEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FTx = 0, FTy = 0;
    const xpg::TClass& Table() const override;
};

class TCT_SoftEdgesEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // The unset sentinel lets callers tell a missing radius apart from 0.
    int32_t FRad = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// a:xfrm in an effect container: sy and tx share a byte sum, so the attributes are keyed by the RS hash.
class TCT_TransformEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Same defaults as the scale and skew members of the outer shadow, plus zero offsets.
    int32_t FSx = 100000, FSy = 100000, FKx = 0, FKy = 0, FTx = 0, FTy = 0;
    const xpg::TClass& Table() const override;
};

using TCT_EffectContainerXpgList = TXpgList<TCT_EffectContainer>;
using TCT_EffectReferenceXpgList = TXpgList<TCT_EffectReference>;
using TCT_AlphaModulateEffectXpgList = TXpgList<TCT_AlphaModulateEffect>;
using TCT_AlphaOutsetEffectXpgList = TXpgList<TCT_AlphaOutsetEffect>;
using TCT_BlendEffectXpgList = TXpgList<TCT_BlendEffect>;
using TCT_FillEffectXpgList = TXpgList<TCT_FillEffect>;
using TCT_FillOverlayEffectXpgList = TXpgList<TCT_FillOverlayEffect>;
using TCT_GlowEffectXpgList = TXpgList<TCT_GlowEffect>;
using TCT_InnerShadowEffectXpgList = TXpgList<TCT_InnerShadowEffect>;
using TCT_OuterShadowEffectXpgList = TXpgList<TCT_OuterShadowEffect>;
using TCT_PresetShadowEffectXpgList = TXpgList<TCT_PresetShadowEffect>;
using TCT_ReflectionEffectXpgList = TXpgList<TCT_ReflectionEffect>;
using TCT_RelativeOffsetEffectXpgList = TXpgList<TCT_RelativeOffsetEffect>;
using TCT_SoftEdgesEffectXpgList = TXpgList<TCT_SoftEdgesEffect>;
using TCT_TransformEffectXpgList = TXpgList<TCT_TransformEffect>;

// The open choice of an effect container: one list per kind, each made on the first element of its
// kind. Items of one kind keep document order; the order between kinds is not kept.
class TEG_Effect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Out of line because FA_ContXpgList is a list of the container, which is still incomplete at
    // this point.
    ~TEG_Effect() override;
    const xpg::TClass& Table() const override;

    // Every list pointer here may be null, so callers must check before use; a container without
    // an element of a kind leaves that pointer empty.
    std::unique_ptr<TCT_EffectContainerXpgList> FA_ContXpgList;
    // a:effect entries hold only reference text, not effects.
    std::unique_ptr<TCT_EffectReferenceXpgList> FA_EffectXpgList;
    std::unique_ptr<TCT_AlphaBiLevelEffectXpgList> FA_AlphaBiLevelXpgList;
    std::unique_ptr<TCT_AlphaCeilingEffectXpgList> FA_AlphaCeilingXpgList;
    std::unique_ptr<TCT_AlphaFloorEffectXpgList> FA_AlphaFloorXpgList;
    std::unique_ptr<TCT_AlphaInverseEffectXpgList> FA_AlphaInvXpgList;
    std::unique_ptr<TCT_AlphaModulateEffectXpgList> FA_AlphaModXpgList;
    std::unique_ptr<TCT_AlphaModulateFixedEffectXpgList> FA_AlphaModFixXpgList;
    std::unique_ptr<TCT_AlphaOutsetEffectXpgList> FA_AlphaOutsetXpgList;
    std::unique_ptr<TCT_AlphaReplaceEffectXpgList> FA_AlphaReplXpgList;
    std::unique_ptr<TCT_BiLevelEffectXpgList> FA_BiLevelXpgList;
    std::unique_ptr<TCT_BlendEffectXpgList> FA_BlendXpgList;
    std::unique_ptr<TCT_BlurEffectXpgList> FA_BlurXpgList;
    std::unique_ptr<TCT_ColorChangeEffectXpgList> FA_ClrChangeXpgList;
    std::unique_ptr<TCT_ColorReplaceEffectXpgList> FA_ClrReplXpgList;
    std::unique_ptr<TCT_DuotoneEffectXpgList> FA_DuotoneXpgList;
    std::unique_ptr<TCT_FillEffectXpgList> FA_FillXpgList;
    std::unique_ptr<TCT_FillOverlayEffectXpgList> FA_FillOverlayXpgList;
    std::unique_ptr<TCT_GlowEffectXpgList> FA_GlowXpgList;
    std::unique_ptr<TCT_GrayscaleEffectXpgList> FA_GraysclXpgList;
    std::unique_ptr<TCT_HSLEffectXpgList> FA_HslXpgList;
    std::unique_ptr<TCT_InnerShadowEffectXpgList> FA_InnerShdwXpgList;
    std::unique_ptr<TCT_LuminanceEffectXpgList> FA_LumXpgList;
    std::unique_ptr<TCT_OuterShadowEffectXpgList> FA_OuterShdwXpgList;
    std::unique_ptr<TCT_PresetShadowEffectXpgList> FA_PrstShdwXpgList;
    std::unique_ptr<TCT_ReflectionEffectXpgList> FA_ReflectionXpgList;
    std::unique_ptr<TCT_RelativeOffsetEffectXpgList> FA_RelOffXpgList;
    std::unique_ptr<TCT_SoftEdgesEffectXpgList> FA_SoftEdgeXpgList;
    std::unique_ptr<TCT_TintEffectXpgList> FA_TintXpgList;
    std::unique_ptr<TCT_TransformEffectXpgList> FA_XfrmXpgList;
};

// a:effectDag, a:cont.
class TCT_EffectContainer final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Stays stectSib when the type attribute is absent.
    TST_EffectContainerType FType = TST_EffectContainerType::stectSib;
    TXpgText FName;
    // Embedded group that takes the effect children of this container.
    TEG_Effect FA_EG_Effect{FOwner};
    const xpg::TClass& Table() const override;
};

// a:effectLst: one slot per effect kind.
class TCT_EffectList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // Each member is an independent slot, so any subset of the eight may be present.
    std::unique_ptr<TCT_BlurEffect> FA_Blur;
    std::unique_ptr<TCT_FillOverlayEffect> FA_FillOverlay;
    std::unique_ptr<TCT_GlowEffect> FA_Glow;
    std::unique_ptr<TCT_InnerShadowEffect> FA_InnerShdw;
    std::unique_ptr<TCT_OuterShadowEffect> FA_OuterShdw;
    std::unique_ptr<TCT_PresetShadowEffect> FA_PrstShdw;
    std::unique_ptr<TCT_ReflectionEffect> FA_Reflection;
    std::unique_ptr<TCT_SoftEdgesEffect> FA_SoftEdge;
    const xpg::TClass& Table() const override;
};

// The effect choice of shape properties.
class TEG_EffectProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    // At most one effect list object is kept; a repeated a:effectLst has no second slot.
    std::unique_ptr<TCT_EffectList> FA_EffectLst;
    // Top of a container tree that may nest through a:cont.
    std::unique_ptr<TCT_EffectContainer> FA_EffectDag;
    const xpg::TClass& Table() const override;
};

} // namespace dml
