// The picture effects of DrawingML that a blip holds one of each and an effect container holds lists
// of: alpha bi-level, ceiling, floor, inverse, fixed modulation and replace, bi-level, blur, colour
// change and replace, duotone, greyscale, HSL, luminance and tint. Their owners key them by "a:"
// names, so none is read inside w:drawing.
#pragma once

#include <memory>

#include "component/drawing/dml/DmlColors.h"

namespace dml {

class TCT_AlphaBiLevelEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FThresh = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_AlphaCeilingEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_AlphaFloorEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_AlphaInverseEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_AlphaModulateFixedEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FAmt = 100000;
    const xpg::TClass& Table() const override;
};

class TCT_AlphaReplaceEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FA = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_BiLevelEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FThresh = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_BlurEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FRad = 0;
    bool FGrow = true;
    const xpg::TClass& Table() const override;
};

class TCT_ColorChangeEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    bool FUseA = true;
    std::unique_ptr<TCT_Color> FA_ClrFrom;
    std::unique_ptr<TCT_Color> FA_ClrTo;
    const xpg::TClass& Table() const override;
};

class TCT_ColorReplaceEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

// One colour choice receives both colours of the duotone.
class TCT_DuotoneEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    TEG_ColorChoice FA_EG_ColorChoice{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_GrayscaleEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    const xpg::TClass& Table() const override;
};

class TCT_HSLEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FHue = 0, FSat = 0, FLum = 0;
    const xpg::TClass& Table() const override;
};

class TCT_LuminanceEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FBright = 0, FContrast = 0;
    const xpg::TClass& Table() const override;
};

// hue and amt share a byte sum: keyed by the RS hash.
class TCT_TintEffect final : public TDmlObject {
public:
    using TDmlObject::TDmlObject;
    int32_t FHue = 0, FAmt = 0;
    const xpg::TClass& Table() const override;
};

using TCT_AlphaBiLevelEffectXpgList = TXpgList<TCT_AlphaBiLevelEffect>;
using TCT_AlphaCeilingEffectXpgList = TXpgList<TCT_AlphaCeilingEffect>;
using TCT_AlphaFloorEffectXpgList = TXpgList<TCT_AlphaFloorEffect>;
using TCT_AlphaInverseEffectXpgList = TXpgList<TCT_AlphaInverseEffect>;
using TCT_AlphaModulateFixedEffectXpgList = TXpgList<TCT_AlphaModulateFixedEffect>;
using TCT_AlphaReplaceEffectXpgList = TXpgList<TCT_AlphaReplaceEffect>;
using TCT_BiLevelEffectXpgList = TXpgList<TCT_BiLevelEffect>;
using TCT_BlurEffectXpgList = TXpgList<TCT_BlurEffect>;
using TCT_ColorChangeEffectXpgList = TXpgList<TCT_ColorChangeEffect>;
using TCT_ColorReplaceEffectXpgList = TXpgList<TCT_ColorReplaceEffect>;
using TCT_DuotoneEffectXpgList = TXpgList<TCT_DuotoneEffect>;
using TCT_GrayscaleEffectXpgList = TXpgList<TCT_GrayscaleEffect>;
using TCT_HSLEffectXpgList = TXpgList<TCT_HSLEffect>;
using TCT_LuminanceEffectXpgList = TXpgList<TCT_LuminanceEffect>;
using TCT_TintEffectXpgList = TXpgList<TCT_TintEffect>;

} // namespace dml
