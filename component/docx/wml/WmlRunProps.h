// Run properties (w:rPr wherever it stands) and the value elements they are made of; TCT_Border and
// TCT_Shd also serve paragraph, table, cell and section borders and shading.
#pragma once

#include "component/docx/wml/WmlLeaf.h"

class TCT_Fonts final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Hint FHint = TST_Hint::sthUnset;
    TXpgText FAscii;
    TXpgText FHAnsi;
    TXpgText FEastAsia;
    TXpgText FCs;
    TST_Theme FAsciiTheme = TST_Theme::sttUnset;
    TST_Theme FHAnsiTheme = TST_Theme::sttUnset;
    TST_Theme FEastAsiaTheme = TST_Theme::sttUnset;
    TST_Theme FCstheme = TST_Theme::sttUnset;
    const xpg::TClass& Table() const override;
};

class TCT_Color final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_HexColor FVal;
    TST_ThemeColor FThemeColor = TST_ThemeColor::sttcUnset;
    int32_t FThemeTint = kXpgUnsetHex;
    int32_t FThemeShade = kXpgUnsetHex;
    const xpg::TClass& Table() const override;
};

class TCT_Underline final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Underline FVal = TST_Underline::stuUnset;
    TST_HexColor FColor;
    TST_ThemeColor FThemeColor = TST_ThemeColor::sttcUnset;
    int32_t FThemeTint = kXpgUnsetHex;
    int32_t FThemeShade = kXpgUnsetHex;
    const xpg::TClass& Table() const override;
};

// Width in eighths of a point and spacing in points start at 0, not unset.
class TCT_Border final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Border FVal = static_cast<TST_Border>(kStBorderUnset);
    TST_HexColor FColor;
    TST_ThemeColor FThemeColor = TST_ThemeColor::sttcUnset;
    int32_t FThemeTint = kXpgUnsetHex;
    int32_t FThemeShade = kXpgUnsetHex;
    int32_t FSz = 0;
    int32_t FSpace = 0;
    TST_OnOff FShadow = TST_OnOff::stooUnset;
    TST_OnOff FFrame = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};

// The pattern colour and the fill always exist; they are never dispatched, so they never report.
class TCT_Shd final : public TXpgTableObject {
public:
    explicit TCT_Shd(TXPGDocBase* AOwner);
    ~TCT_Shd() override;
    TST_Shd FVal = TST_Shd::stsClear;
    std::unique_ptr<TCT_Color> FColor;
    std::unique_ptr<TCT_Color> FFill;
    const xpg::TClass& Table() const override;
};

class TCT_Language final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_Lang FVal;
    TST_Lang FEastAsia;
    TST_Lang FBidi;
    const xpg::TClass& Table() const override;
};

class TCT_EastAsianLayout final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FId = kXpgUnsetInt;
    TST_OnOff FCombine = TST_OnOff::stooUnset;
    TST_CombineBrackets FCombineBrackets = TST_CombineBrackets::stcbUnset;
    TST_OnOff FVert = TST_OnOff::stooUnset;
    TST_OnOff FVertCompress = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};

class TCT_FitText final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FVal = kXpgUnsetInt;
    int32_t FId = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

// The run properties proper; a name it does not know answers none.
class TEG_RPrBase final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_String> FRStyle;
    std::unique_ptr<TCT_Fonts> FRFonts;
    std::unique_ptr<TCT_OnOff> FB;
    std::unique_ptr<TCT_OnOff> FBCs;
    std::unique_ptr<TCT_OnOff> FI;
    std::unique_ptr<TCT_OnOff> FICs;
    std::unique_ptr<TCT_OnOff> FCaps;
    std::unique_ptr<TCT_OnOff> FSmallCaps;
    std::unique_ptr<TCT_OnOff> FStrike;
    std::unique_ptr<TCT_OnOff> FDstrike;
    std::unique_ptr<TCT_OnOff> FOutline;
    std::unique_ptr<TCT_OnOff> FShadow;
    std::unique_ptr<TCT_OnOff> FEmboss;
    std::unique_ptr<TCT_OnOff> FImprint;
    std::unique_ptr<TCT_OnOff> FNoProof;
    std::unique_ptr<TCT_OnOff> FSnapToGrid;
    std::unique_ptr<TCT_OnOff> FVanish;
    std::unique_ptr<TCT_OnOff> FWebHidden;
    std::unique_ptr<TCT_Color> FColor;
    std::unique_ptr<TCT_SignedTwipsMeasure> FSpacing;
    std::unique_ptr<TCT_TextScale> FW;
    std::unique_ptr<TCT_HpsMeasure> FKern;
    std::unique_ptr<TCT_SignedHpsMeasure> FPosition;
    std::unique_ptr<TCT_HpsMeasure> FSz;
    std::unique_ptr<TCT_HpsMeasure> FSzCs;
    std::unique_ptr<TCT_Highlight> FHighlight;
    std::unique_ptr<TCT_Underline> FU;
    std::unique_ptr<TCT_TextEffect> FEffect;
    std::unique_ptr<TCT_Border> FBdr;
    std::unique_ptr<TCT_Shd> FShd;
    std::unique_ptr<TCT_FitText> FFitText;
    std::unique_ptr<TCT_VerticalAlignRun> FVertAlign;
    std::unique_ptr<TCT_OnOff> FRtl;
    std::unique_ptr<TCT_OnOff> FCs;
    std::unique_ptr<TCT_Em> FEm;
    std::unique_ptr<TCT_Language> FLang;
    std::unique_ptr<TCT_EastAsianLayout> FEastAsianLayout;
    std::unique_ptr<TCT_OnOff> FSpecVanish;
    std::unique_ptr<TCT_OnOff> FOMath;
    const xpg::TClass& Table() const override;
};

// w:rPr inside w:rPrChange: the properties before the change; an unknown child is skipped.
class TCT_RPrOriginal final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_RPrBase FEG_RPrBase{FOwner};
    const xpg::TClass& Table() const override;
};

class TCT_RPrChange final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FId = 0;
    TXpgText FAuthor;
    TXpgDateTime FDate = 0;
    std::unique_ptr<TCT_RPrOriginal> FRPr;
    const xpg::TClass& Table() const override;
};

// The content of a run's w:rPr: never answers none; what it does not know is reported and absorbed,
// so a known run property nested in an unknown element is still read.
class TEG_RPrContent final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_RPrBase FEG_RPrBase{FOwner};
    std::unique_ptr<TCT_RPrChange> FRPrChange;
    const xpg::TClass& Table() const override;
};

// w:rPr of a run, a style, document defaults, a numbering level or content-control properties.
class TCT_RPr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TEG_RPrContent FEG_RPrContent{FOwner};
    // The run properties proper.
    TEG_RPrBase& Base() { return FEG_RPrContent.FEG_RPrBase; }
    const xpg::TClass& Table() const override;
};
using TCT_RPrXpgList = TXpgList<TCT_RPr>;
