// Character, paragraph and border properties: run and paragraph property elements onto the model's sparse
// property sets. Lengths arrive in twentieths of a point (half-points for sizes, eighths for border
// widths) and are stored in points.
#include "component/docx/convert/DvkReadDOCX.h"

#include <algorithm>

#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlParaProps.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkShade.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"

using docx_convert::HexColorToColor;
using docx_convert::IsNumberingLevel;

namespace {

// True only for the ascii and hAnsi major theme slots; FontOf maps these to the styles' major
// font, and the East Asian and complex-script theme slots are never checked here.
bool IsMajor(TST_Theme ATheme) {
    return ATheme == TST_Theme::sttMajorAscii || ATheme == TST_Theme::sttMajorHAnsi;
}
bool IsMinor(TST_Theme ATheme) {
    return ATheme == TST_Theme::sttMinorAscii || ATheme == TST_Theme::sttMinorHAnsi;
}

// The font a w:rFonts names: hAnsi, ascii, cs, else a theme font (hAnsiTheme before asciiTheme).
bool FontOf(const TCT_Fonts& AFonts, const TDvkStyles& AStyles, UString& AName) {
    // Explicit names come before any theme slot, so a w:rFonts with only cs and asciiTheme yields
    // the cs name. When nothing matches, AName is left as it was and false tells the caller to set
    // no font name.
    if (!AFonts.FHAnsi.empty())
        AName = AFonts.FHAnsi.FontName();
    else if (!AFonts.FAscii.empty())
        AName = AFonts.FAscii.FontName();
    else if (!AFonts.FCs.empty())
        AName = AFonts.FCs.FontName();
    else if (IsMajor(AFonts.FHAnsiTheme))
        AName = AStyles.MajorFont();
    else if (IsMinor(AFonts.FHAnsiTheme))
        AName = AStyles.MinorFont();
    else if (IsMajor(AFonts.FAsciiTheme))
        AName = AStyles.MajorFont();
    else if (IsMinor(AFonts.FAsciiTheme))
        AName = AStyles.MinorFont();
    else
        return false;
    return true;
}

TDvkThemeColor ThemeColorOf(const TCT_Color* AColor) {
    // Defaults kept whole when the element is absent: this colour value, no theme colour, and
    // 0x7FFFFFFF for tint and shade, so a missing w:color or w:fill still gives a complete value.
    TDvkThemeColor result;
    result.Color = 0xFF000000u;
    result.ThemeColor = TDvkThemeColorType::atctNotUsed;
    result.Tint = 0x7FFFFFFF;
    result.Shade = 0x7FFFFFFF;
    if (!AColor) return result;
    result.Color = HexColorToColor(AColor->FVal);
    // The theme colour is carried over by its numeric value, so the two enumerations must keep the
    // same order.
    if (AColor->FThemeColor != TST_ThemeColor::sttcUnset)
        result.ThemeColor = TDvkThemeColorType(uint8_t(AColor->FThemeColor));
    if (AColor->FThemeTint != kXpgUnsetHex) result.Tint = AColor->FThemeTint;
    if (AColor->FThemeShade != kXpgUnsetHex) result.Shade = AColor->FThemeShade;
    return result;
}

// Twentieths of a point; values from 1000 points on are taken for "not given".
bool SpacingValue(int32_t AValue, double& APoints) {
    // For example, 240 gives 12.0 points. 1000 or more (50 points and up) returns false and leaves
    // APoints untouched, so the caller sets nothing.
    if (AValue == kXpgUnsetInt || AValue >= 1000) return false;
    APoints = AValue / 20.0;
    return true;
}

} // namespace

void TDvkReadDOCX::ReadRunPropsInto(const TEG_RPrBase& AProps, TDvkCHPX& ACHPX) {
    TDvkTextPool* names = ACHPX.CHP() ? &ACHPX.CHP()->Texts() : nullptr;
    // The pool's size before this element is read, so the cost below counts only the font names
    // this call adds to the shared pool.
    const uint64_t pooled = names ? names->HeldBytes() : 0;
    // Starts empty, so the bag holds only what this element gives.
    ACHPX.Clear();
    if (const TCT_Fonts* fonts = AProps.FRFonts.get()) {
        UString name;
        // The East Asian font, when given, is the font name; SetFontName also fills the ASCII slots.
        if (!fonts->FEastAsia.empty())
            ACHPX.SetFontName(fonts->FEastAsia.FontName());
        else if (FontOf(*fonts, *FDoc->Styles(), name))
            ACHPX.SetFontName(name);
        // hAnsi is written to the same ASCII slot after ascii, so when both are given hAnsi wins.
        if (!fonts->FAscii.empty()) ACHPX.SetAscii(fonts->FAscii.FontName());
        if (!fonts->FHAnsi.empty()) ACHPX.SetAscii(fonts->FHAnsi.FontName());
        if (!fonts->FEastAsia.empty()) ACHPX.SetEastAsia(fonts->FEastAsia.FontName());
    }
    // w:sz is in half-points: 24 gives 12.0 points.
    if (AProps.FSz && AProps.FSz->FVal != kXpgUnsetInt) ACHPX.SetSize(AProps.FSz->FVal / 2.0);
    if (AProps.FB) ACHPX.SetBold(AProps.FB->IsOn());
    if (AProps.FI) ACHPX.SetItalic(AProps.FI->IsOn());
    if (AProps.FStrike) ACHPX.SetStrikeThrough(AProps.FStrike->IsOn());
    if (const TCT_Underline* u = AProps.FU.get()) {
        // Only styles up to wavy-double are carried over, by numeric value. The underline colour
        // is set even when the style is unset or out of range.
        if (u->FVal != TST_Underline::stuUnset && uint16_t(u->FVal) <= uint16_t(TST_Underline::stuWavyDouble))
            ACHPX.SetUnderline(TDvkChpUnderline(uint8_t(u->FVal)));
        ACHPX.SetUnderlineColor(HexColorToColor(u->FColor));
    }
    if (AProps.FVanish) ACHPX.SetHidden(AProps.FVanish->IsOn());
    if (AProps.FShadow) ACHPX.SetShadow(AProps.FShadow->IsOn());
    if (AProps.FOutline) ACHPX.SetOutline(AProps.FOutline->IsOn());
    if (AProps.FEmboss) ACHPX.SetEmboss(AProps.FEmboss->IsOn());
    if (AProps.FImprint) ACHPX.SetEngrave(AProps.FImprint->IsOn());
    if (AProps.FSmallCaps) ACHPX.SetSmallCaps(AProps.FSmallCaps->IsOn());
    if (AProps.FCaps) ACHPX.SetAllCaps(AProps.FCaps->IsOn());
    // Only the low 24 bits are kept; any top byte of the value is dropped.
    if (AProps.FColor) ACHPX.SetColor(uint32_t(AProps.FColor->FVal.Val) & 0xFFFFFFu);
    if (AProps.FShd && AProps.FShd->FFill) ACHPX.SetFillColor(HexColorToColor(AProps.FShd->FFill->FVal));
    // Values up to "none" are carried over by number; higher ones set no highlight.
    if (AProps.FHighlight && uint16_t(AProps.FHighlight->FVal) <= uint16_t(TST_HighlightColor::sthcNone))
        ACHPX.SetHighlightColor(TDvkHighlighColor(uint8_t(AProps.FHighlight->FVal)));
    if (AProps.FBdr) ReadBorder(*AProps.FBdr, *ACHPX.AddBorder());
    if (AProps.FVertAlign) {
        if (AProps.FVertAlign->FVal == TST_VerticalAlignRun::stvarSuperscript)
            ACHPX.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSuperscript);
        else if (AProps.FVertAlign->FVal == TST_VerticalAlignRun::stvarSubscript)
            ACHPX.SetSubSuperscript(TDvkChpSubSuperscript::dvxcssSubscript);
    }
    if (AProps.FRStyle) {
        // A style of another kind under the same id is never used as a character style.
        TDvkCharStyle* style = FDoc->Styles()->GetCharRuns(AProps.FRStyle->FVal.Name());
        if (style) ACHPX.SetStyle(style);
    }
    // The bag is the run's own: its object and items, and the font names first seen in it.
    Spend(kBagCost + ACHPX.HeldBytes() + (names ? names->HeldBytes() - pooled : 0));
}

// Base properties are read first. Direction then comes from the document's section, not from this
// element. The paragraph mark's run properties go into a bag built on the document's master
// character properties.
void TDvkReadDOCX::ReadParaProps(const TCT_PPr& APPr, TDvkPAPX& APAPX) {
    if (APPr.FPPrBase) ReadParaPropsBase(*APPr.FPPrBase, APAPX);
    APAPX.SetRTL(FDoc->SEP()->BiDi());
    if (APPr.FRPr) ReadRunPropsInto(APPr.FRPr->FEG_RPrBase, *APAPX.AddCHPX(FDoc->MasterCHP()));
}

void TDvkReadDOCX::ReadParaPropsBase(const TCT_PPrBase& ABase, TDvkPAPX& APAPX) {
    if (const TCT_Ind* ind = ABase.FInd.get()) {
        // Twentieths of a point: w:left="720" gives 36 points.
        APAPX.SetIndentLeft(ind->FLeft / 20.0);
        APAPX.SetIndentRight(ind->FRight / 20.0);
        APAPX.SetIndentFirstLine(ind->FFirstLine / 20.0);
        APAPX.SetIndentHanging(ind->FHanging / 20.0);
    }
    if (const TCT_Shd* shd = ABase.FShd.get()) {
        // Clear shading is stored as the paragraph's plain colour, falling back to the default
        // colour value when it has no fill. Any other pattern makes a shade carrying the pattern
        // number and the theme-aware colour and fill.
        if (shd->FVal == TST_Shd::stsClear) {
            APAPX.SetColor(shd->FFill ? HexColorToColor(shd->FFill->FVal) : 0xFF000000u);
        } else {
            TDvkPAPXShade* shade = APAPX.AddShade();
            shade->SetPattern(int32_t(shd->FVal));
            shade->SetColor(ThemeColorOf(shd->FColor.get()));
            shade->SetFill(ThemeColorOf(shd->FFill.get()));
        }
    }
    if (ABase.FPStyle) {
        TDvkParaStyle* style = FDoc->Styles()->GetParas(ABase.FPStyle->FVal.Name());
        if (style) APAPX.SetStyle(style);
    }
    if (const TCT_PBdr* bdr = ABase.FPBdr.get()) {
        if (bdr->FLeft) ReadBorder(*bdr->FLeft, *APAPX.AddBorderLeft());
        if (bdr->FTop) ReadBorder(*bdr->FTop, *APAPX.AddBorderTop());
        if (bdr->FRight) ReadBorder(*bdr->FRight, *APAPX.AddBorderRight());
        if (bdr->FBottom) ReadBorder(*bdr->FBottom, *APAPX.AddBorderBottom());
    }
    if (const TCT_Spacing* spacing = ABase.FSpacing.get()) {
        double points = 0;
        if (SpacingValue(spacing->FBefore, points)) APAPX.SetSpaceBefore(points);
        if (SpacingValue(spacing->FAfter, points)) APAPX.SetSpaceAfter(points);
        // Measured in 240ths of a line: w:line="360" with an auto rule gives a 1.5 multiple.
        // Values of 1000 or more leave line spacing unset.
        if (spacing->FLine != kXpgUnsetInt && spacing->FLine < 1000) {
            APAPX.SetLineSpacing(spacing->FLine / 240.0);
            if (spacing->FLineRule == TST_LineSpacingRule::stlsrExact)
                APAPX.SetLineSpacingType(TDvkPAPLineSpacingType::aplstExactly);
            else if (spacing->FLineRule == TST_LineSpacingRule::stlsrAtLeast)
                APAPX.SetLineSpacingType(TDvkPAPLineSpacingType::aplstAtLeast);
            else
                APAPX.SetLineSpacingType(TDvkPAPLineSpacingType::aplstMultiple);
        }
    }
    if (ABase.FContextualSpacing) APAPX.SetContextualSpacing(true);
    if (ABase.FJc)
        if (const auto align = docx_convert::TextAlignOf(ABase.FJc->FVal)) APAPX.SetAlignment(*align);
    if (ABase.FOutlineLvl && ABase.FOutlineLvl->FVal != kXpgUnsetInt)
        APAPX.SetOutlineLevel(ABase.FOutlineLvl->FVal);
    if (ABase.FKeepNext) APAPX.SetKeepNext(true);
    // A missing w:ilvl means level 0. FindNumbering gives null for an unknown instance or one
    // without an abstract numbering, and that null is passed on as is.
    if (const TCT_NumPr* numPr = ABase.FNumPr.get(); numPr && numPr->FNumId) {
        // A level outside the list's is ignored, as if none were given.
        const int32_t level = numPr->FIlvl && IsNumberingLevel(numPr->FIlvl->FVal) ? numPr->FIlvl->FVal : 0;
        APAPX.SetNumbering(FindNumbering(numPr->FNumId->FVal, level));
    }
    if (const TCT_Tabs* tabs = ABase.FTabs.get();
        tabs && tabs->FTabXpgList && tabs->FTabXpgList->Count() > 0) {
        // Tab stops are added only when the list has entries. Clear tabs and tabs without a
        // position are skipped, and left and bar tabs both become left stops. A position of 1440
        // gives 72 points.
        TDvkTabStops* stops = APAPX.AddTabStops(FDoc->DOP());
        for (const auto& tab : *tabs->FTabXpgList) {
            if (tab->FVal == TST_TabJc::sttjClear || tab->FPos == kXpgUnsetInt) continue;
            TDvkTabStopAlignment align = TDvkTabStopAlignment::atsaLeft;
            switch (tab->FVal) {
            case TST_TabJc::sttjCenter:
                align = TDvkTabStopAlignment::atsaCenter;
                break;
            case TST_TabJc::sttjRight:
                align = TDvkTabStopAlignment::atsaRight;
                break;
            case TST_TabJc::sttjDecimal:
                align = TDvkTabStopAlignment::atsaDecimal;
                break;
            case TST_TabJc::sttjNum:
                align = TDvkTabStopAlignment::atsaNum;
                break;
            case TST_TabJc::sttjClear:
            case TST_TabJc::sttjLeft:
            case TST_TabJc::sttjBar:
            case TST_TabJc::sttjUnset:
                break;
            }
            TDvkTabStopLeader leader = TDvkTabStopLeader::atslNone;
            // Leaders up to middle dot are carried over by number; others stay none.
            if (tab->FLeader != TST_TabTlc::stttUnset &&
                uint16_t(tab->FLeader) <= uint16_t(TST_TabTlc::stttMiddleDot))
                leader = TDvkTabStopLeader(uint8_t(tab->FLeader));
            stops->Add(tab->FPos / 20.0, align, leader);
        }
    }
}

void TDvkReadDOCX::ReadBorder(const TCT_Border& ABorder, TDvkDocPropBorder& ADest) {
    // An unset style leaves the destination untouched, and nil sets only the style.
    if (uint8_t(ABorder.FVal) == kStBorderUnset) return;
    ADest.SetStyle(ABorder.FVal);
    if (ABorder.FVal == TST_Border::stbNil) return;
    // w:sz is in eighths of a point and is clamped to 0.5..200 before dividing: sz=4 gives 0.5
    // point, and sz=0 gives 0.0625. The space is stored as given, without conversion.
    ADest.SetWidth(std::clamp(double(ABorder.FSz), 0.5, 200.0) / 8.0);
    ADest.SetColor(HexColorToColor(ABorder.FColor));
    ADest.SetSpace(ABorder.FSpace);
}

// Both and distribute map to justify. Kashida, number-tab, Thai and unset values give nothing, so
// ReadParaPropsBase leaves the alignment unset.
std::optional<TDvkPapTextAlign> docx_convert::TextAlignOf(TST_Jc AJc) {
    switch (AJc) {
    case TST_Jc::stjLeft:
        return TDvkPapTextAlign::dvxptaLeft;
    case TST_Jc::stjCenter:
        return TDvkPapTextAlign::dvxptaCenter;
    case TST_Jc::stjRight:
        return TDvkPapTextAlign::dvxptaRight;
    case TST_Jc::stjBoth:
    case TST_Jc::stjDistribute:
        return TDvkPapTextAlign::dvxptaJustify;
    case TST_Jc::stjMediumKashida:
    case TST_Jc::stjNumTab:
    case TST_Jc::stjHighKashida:
    case TST_Jc::stjLowKashida:
    case TST_Jc::stjThaiDistribute:
    case TST_Jc::stjUnset:
        return std::nullopt;
    }
    return std::nullopt; // reached only by a value outside the enumeration
}
