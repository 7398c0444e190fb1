// Styles and theme fonts: every paragraph, character and table style of the styles part becomes a model
// style keyed by its ID, with its display name; the theme gives the major and minor Latin fonts.
#include "component/docx/convert/DvkReadDOCX.h"

#include "component/common/KeptNames.h"
#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlStyles.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

// Only the true, on and 1 values count as on; every other value, unset included, reads as off.
bool IsOn(const TST_OnOff AValue) {
    return AValue == TST_OnOff::stooTrue || AValue == TST_OnOff::stooOn || AValue == TST_OnOff::stoo1;
}

// Takes the display name from the style's w:name child, and gives an empty string when the style
// has none.
UString Name(const TCT_Style& AStyle) {
    return AStyle.FName ? AStyle.FName->FVal.Name() : UString();
}

} // namespace

// Looks up each Latin typeface by its full path from the theme root, and the two fonts are set on
// their own, so a theme that lacks one path leaves that font as it was. The theme and the
// document's styles are dereferenced without a check, so both must exist.
void TDvkReadDOCX::ReadThemeFonts() {
    const TXpgDOMNode& root = FManager->DocxTheme()->Root();
    TDvkStyles& styles = *FDoc->Styles();
    if (TXpgDOMNode* major = root.Find(u"a:theme/a:themeElements/a:fontScheme/a:majorFont/a:latin"))
        styles.SetMajorFont(UString(TKeptNames::Font(major->FAttributes.FindValue(u"typeface"))));
    if (TXpgDOMNode* minor = root.Find(u"a:theme/a:themeElements/a:fontScheme/a:minorFont/a:latin"))
        styles.SetMinorFont(UString(TKeptNames::Font(minor->FAttributes.FindValue(u"typeface"))));
}

// Works in two passes over the style list. The first pass makes every style. The second pass links
// each style to its based-on, next and linked styles. Because of this order, a style that is based
// on one written later in the part still finds it. With no styles part, even the document defaults
// are left unread.
void TDvkReadDOCX::ReadStyles(TDvkStyles& AStyles, const TCT_Styles* AStylesPart) {
    if (!AStylesPart) return;
    // The defaults go into the master paragraph and run properties first. ReadTableStyleProps
    // later builds the conditional properties of table styles on those masters.
    ReadDocDefaults(*AStylesPart);
    if (!AStylesPart->FStyleXpgList) return;
    for (const auto& style : *AStylesPart->FStyleXpgList)
        ReadStyle(AStyles, *style);
    for (const auto& style : *AStylesPart->FStyleXpgList)
        LinkStyle(AStyles, *style);
}

void TDvkReadDOCX::ReadDocDefaults(const TCT_Styles& AStylesPart) {
    const TCT_DocDefaults* defaults = AStylesPart.FDocDefaults.get();
    if (!defaults) return;
    TDvkStyles& styles = *FDoc->Styles();
    // A w:pPrDefault marks the master paragraph properties as default even when it holds no w:pPr.
    if (const TCT_PPrDefault* pDefault = defaults->FPPrDefault.get()) {
        styles.MasterPAP()->SetDefault(true);
        if (pDefault->FPPr) {
            // The properties are read into a separate set made over the master, and that set is
            // then merged back into the master.
            TDvkPAPX papx(styles.MasterPAP());
            ReadParaProps(*pDefault->FPPr, papx);
            styles.MasterPAP()->Merge(papx);
        }
    }
    if (const TCT_RPrDefault* rDefault = defaults->FRPrDefault.get(); rDefault && rDefault->FRPr) {
        const TEG_RPrBase& base = rDefault->FRPr->FEG_RPrContent.FEG_RPrBase;
        TDvkCHPX chpx(styles.MasterCHP());
        ReadRunPropsInto(base, chpx);
        styles.MasterCHP()->Merge(chpx);
        // The flag is set only when w:rFonts is present with a non-empty hAnsi font, and it is
        // cleared otherwise.
        styles.MasterCHP()->SetHasDefaultFont(base.FRFonts && !base.FRFonts->FHAnsi.empty());
    }
}

void TDvkReadDOCX::ReadStyle(TDvkStyles& AStyles, const TCT_Style& AStyle) {
    // Every style is charged, numbering styles included, before its type is known.
    Spend(kParaCost);
    TDvkStyle* made = nullptr;
    switch (AStyle.FType) {
    case TST_StyleType::ststCharacter: {
        // A style ID that is already known reuses its style, so a duplicate ID adds its properties
        // to the first style of that ID rather than making a new one.
        TDvkCharStyle* style = AStyles.GetCharRuns(AStyle.FStyleId.Name());
        if (!style) style = AStyles.AddChar(AStyle.FStyleId.Name(), Name(AStyle));
        if (AStyle.FRPr) ReadRunPropsInto(AStyle.FRPr->FEG_RPrContent.FEG_RPrBase, *style->CHPX());
        made = style;
        break;
    }
    case TST_StyleType::ststTable: {
        TDvkTableStyle* style = AStyles.GetTables(AStyle.FStyleId.Name());
        if (!style) style = AStyles.AddTable(AStyle.FStyleId.Name(), Name(AStyle));
        if (AStyle.FRPr) ReadRunPropsInto(AStyle.FRPr->FEG_RPrContent.FEG_RPrBase, *style->CHPX());
        if (AStyle.FPPr) ReadParaProps(*AStyle.FPPr, *style->PAPX());
        if (AStyle.FTblPr) ReadTableProps(*AStyle.FTblPr, *style->TAPX());
        if (AStyle.FTcPr) ReadCellProps(*AStyle.FTcPr, *style->AddCellProps());
        if (AStyle.FTblStylePrXpgList) ReadTableStyleProps(AStyle, *style);
        made = style;
        break;
    }
    // Numbering styles make no model style, so their default, priority and hidden flags are
    // dropped too.
    case TST_StyleType::ststNumbering:
        return;
    case TST_StyleType::ststParagraph:
    // A style with no type is read as a paragraph style.
    case TST_StyleType::ststUnset: {
        TDvkParaStyle* style = AStyles.GetParas(AStyle.FStyleId.Name());
        if (!style) style = AStyles.AddPara(AStyle.FStyleId.Name(), Name(AStyle));
        if (AStyle.FPPr) ReadParaProps(*AStyle.FPPr, *style->PAPX());
        if (AStyle.FRPr) ReadRunPropsInto(AStyle.FRPr->FEG_RPrContent.FEG_RPrBase, *style->CHPX());
        made = style;
        break;
    }
    }
    if (IsOn(AStyle.FDefault)) AStyles.SetDefault(made);
    // The priority is kept only when the element carries a value.
    if (AStyle.FUiPriority && AStyle.FUiPriority->FVal != kXpgUnsetInt)
        made->SetPriority(AStyle.FUiPriority->FVal);
    if (AStyle.FSemiHidden) made->SetHidden(AStyle.FSemiHidden->IsOn());
}

// Makes one property container for the style, with one entry per w:tblStylePr in file order, and
// each part of an entry is built over the document's master properties.
void TDvkReadDOCX::ReadTableStyleProps(const TCT_Style& AStyle, TDvkTableStyle& ATableStyle) {
    TDvkStyles& styles = *FDoc->Styles();
    TDvkTableStyleProps* props = ATableStyle.AddProps();
    for (const auto& cond : *AStyle.FTblStylePrXpgList) {
        TDvkTableStyleProp* prop = props->Add();
        // Only condition types up to sttsotSwCell are copied, by their numeric value, into the
        // model's type. Any higher value leaves the entry's own type.
        if (uint16_t(cond->FType) <= uint16_t(TST_TblStyleOverrideType::sttsotSwCell))
            prop->SetType_(TDvkTableStylePropsType(uint8_t(cond->FType)));
        if (cond->FPPr) ReadParaProps(*cond->FPPr, *prop->AddPAPX(styles.MasterPAP()));
        if (cond->FRPr)
            ReadRunPropsInto(cond->FRPr->FEG_RPrContent.FEG_RPrBase, *prop->AddCHPX(styles.MasterCHP()));
        if (cond->FTblPr) ReadTableProps(*cond->FTblPr, *prop->AddTAPX(styles.MasterTAP()));
        if (cond->FTrPr && cond->FTrPr->FTrHeight && cond->FTrPr->FTrHeight->FVal != kXpgUnsetInt)
            prop->SetRowHeight(cond->FTrPr->FTrHeight->FVal / 20.0);
        if (cond->FTcPr) ReadCellProps(*cond->FTcPr, *prop->AddCellProps());
    }
}

// Based-on of any kind; next and linked styles only for paragraph styles: the next style as a paragraph
// style, the linked one as the character style it names (of any kind when the id has no character style).
void TDvkReadDOCX::LinkStyle(TDvkStyles& AStyles, const TCT_Style& AStyle) {
    // Finds the style that ReadStyle made, using the same lookup by type. A numbering style has
    // none.
    TDvkStyle* style = nullptr;
    switch (AStyle.FType) {
    case TST_StyleType::ststCharacter:
        style = AStyles.GetCharRuns(AStyle.FStyleId.Name());
        break;
    case TST_StyleType::ststTable:
        style = AStyles.GetTables(AStyle.FStyleId.Name());
        break;
    case TST_StyleType::ststNumbering:
        return;
    case TST_StyleType::ststParagraph:
    case TST_StyleType::ststUnset:
        style = AStyles.GetParas(AStyle.FStyleId.Name());
        break;
    }
    if (!style) return;
    if (AStyle.FBasedOn) {
        TDvkStyle* base = AStyles.Find(AStyle.FBasedOn->FVal.Name());
        // A style never bases on itself; longer loops are cut by the model's walks.
        style->SetBasedOn(base != style ? base : nullptr);
    }
    // The test is on the written type, so a style with no type gets no next or linked style, even
    // though it is stored as a paragraph style.
    if (AStyle.FType != TST_StyleType::ststParagraph) return;
    TDvkParaStyle* para = style->AsParaStyle();
    if (!para) return;
    if (AStyle.FLink) {
        const UString id = AStyle.FLink->FVal.Name();
        TDvkStyle* link = AStyles.GetCharRuns(id);
        para->SetLink(link ? link : AStyles.Find(id));
    }
    // A next ID that names no paragraph style sets no next style.
    if (AStyle.FNext) para->SetNext(AStyles.GetParas(AStyle.FNext->FVal.Name()));
}
