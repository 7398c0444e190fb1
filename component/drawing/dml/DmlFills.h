// DrawingML fills: the fill choice (none, solid, gradient, picture, pattern, group), the picture fill
// with its picture reference (a:blip), crop rectangle and tile or stretch mode, the gradient with its
// stops and shading, and the pattern fill.
//
// The picture fill and its fill mode key their children by local name whatever the prefix, so inside
// w:drawing a picture's relationship ids, compression state, crop, tile and the presence of a stretch
// are read; the fill choice, the blip's effects and the children of gradients and patterns are keyed
// by "a:" names and read only where prefixes are kept.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlBlipEffects.h"
#include "component/drawing/dml/DmlColors.h"
#include "component/drawing/dml/DmlExtensions.h"

namespace dml {

class TCT_AlphaModulateEffect;
class TCT_FillOverlayEffect;

// a:blip: the picture part by relationship id, and one slot for each picture effect.
class TCT_Blip final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    ~TCT_Blip() override;
    const xpg::TClass& Table() const override;

    TXpgText FR_Embed;
    TXpgText FR_Link;
    TST_BlipCompression FCstate = TST_BlipCompression::stbcNone;
    std::unique_ptr<TCT_AlphaBiLevelEffect> FA_AlphaBiLevel;
    std::unique_ptr<TCT_AlphaCeilingEffect> FA_AlphaCeiling;
    std::unique_ptr<TCT_AlphaFloorEffect> FA_AlphaFloor;
    std::unique_ptr<TCT_AlphaInverseEffect> FA_AlphaInv;
    std::unique_ptr<TCT_AlphaModulateEffect> FA_AlphaMod;
    std::unique_ptr<TCT_AlphaModulateFixedEffect> FA_AlphaModFix;
    std::unique_ptr<TCT_AlphaReplaceEffect> FA_AlphaRepl;
    std::unique_ptr<TCT_BiLevelEffect> FA_BiLevel;
    std::unique_ptr<TCT_BlurEffect> FA_Blur;
    std::unique_ptr<TCT_ColorChangeEffect> FA_ClrChange;
    std::unique_ptr<TCT_ColorReplaceEffect> FA_ClrRepl;
    std::unique_ptr<TCT_DuotoneEffect> FA_Duotone;
    std::unique_ptr<TCT_FillOverlayEffect> FA_FillOverlay;
    std::unique_ptr<TCT_GrayscaleEffect> FA_Grayscl;
    std::unique_ptr<TCT_HSLEffect> FA_Hsl;
    std::unique_ptr<TCT_LuminanceEffect> FA_Lum;
    std::unique_ptr<TCT_TintEffect> FA_Tint;
    std::unique_ptr<TCT_OfficeArtExtensionList> FA_ExtLst;
};

// a:tile: tx and sy share a byte sum, so the attributes are keyed by the RS hash.
class TCT_TileInfoProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FTx = kXpgUnsetInt, FTy = kXpgUnsetInt; // EMU
    int32_t FSx = kXpgUnsetInt, FSy = kXpgUnsetInt; // thousandths of a percent
    TST_TileFlipMode FFlip = TST_TileFlipMode::sttfmUnset;
    TST_RectAlignment FAlgn = TST_RectAlignment::straUnset;
    const xpg::TClass& Table() const override;
};

class TCT_StretchInfoProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TCT_RelativeRect FA_FillRect{FOwner};
    const xpg::TClass& Table() const override;
};

class TEG_FillModeProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_TileInfoProperties> FA_Tile;
    std::unique_ptr<TCT_StretchInfoProperties> FA_Stretch;
    const xpg::TClass& Table() const override;
};

// a:blipFill, pic:blipFill.
class TCT_BlipFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FDpi = kXpgUnsetInt;
    uint8_t FRotWithShape = kUnsetBool;
    std::unique_ptr<TCT_Blip> FA_Blip;
    std::unique_ptr<TCT_RelativeRect> FA_SrcRect;
    TEG_FillModeProperties FA_EG_FillModeProperties{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_GradientStop final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FPos = kXpgUnsetInt;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};
using TCT_GradientStopXpgList = TXpgList<TCT_GradientStop>;

class TCT_GradientStopList final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TCT_GradientStopXpgList FA_GsXpgList{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_LinearShadeProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FAng = kXpgUnsetInt;
    uint8_t FScaled = kUnsetBool;
    const xpg::TClass& Table() const override;
};

class TCT_PathShadeProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_PathShadeType FPath = TST_PathShadeType::stpstUnset;
    std::unique_ptr<TCT_RelativeRect> FA_FillToRect;
    const xpg::TClass& Table() const override;
};

class TEG_ShadeProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_LinearShadeProperties> FA_Lin;
    std::unique_ptr<TCT_PathShadeProperties> FA_Path;
    const xpg::TClass& Table() const override;
};

class TCT_GradientFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_TileFlipMode FFlip = TST_TileFlipMode::sttfmUnset;
    uint8_t FRotWithShape = kUnsetBool;
    TCT_GradientStopList FA_GsLst{FOwner};
    TEG_ShadeProperties FA_EG_ShadeProperties{FOwner};
    std::unique_ptr<TCT_RelativeRect> FA_TileRect;
    const xpg::TClass& Table() const override;
};

class TCT_NoFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_SolidColorFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_PatternFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TST_PresetPatternVal FPrst = TST_PresetPatternVal::stppvUnset;
    std::unique_ptr<TCT_Color> FA_FgClr;
    std::unique_ptr<TCT_Color> FA_BgClr;
    const xpg::TClass& Table() const override;
};

class TCT_GroupFillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

// The fill choice of shape properties and fill effects. Reading does not enforce the choice.
class TEG_FillProperties final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    std::unique_ptr<TCT_NoFillProperties> FA_NoFill;
    std::unique_ptr<TCT_SolidColorFillProperties> FA_SolidFill;
    std::unique_ptr<TCT_GradientFillProperties> FA_GradFill;
    std::unique_ptr<TCT_BlipFillProperties> FA_BlipFill;
    std::unique_ptr<TCT_PatternFillProperties> FA_PattFill;
    std::unique_ptr<TCT_GroupFillProperties> FA_GrpFill;
    const xpg::TClass& Table() const override;
};

} // namespace dml
