// Run, paragraph and style properties: values, unset markers, and values that do not convert.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// The base run properties of the first run of the first item. This assumes the run has a w:rPr.
const TEG_RPrBase& RunProps(const Loaded& ALoaded) {
    const TCT_R& run = *RunsOf(*ALoaded.Para(0).FEG_PContents.GetItems(0))->GetItems(0);
    return run.FEG_RPr.FRPr->FEG_RPrContent.FEG_RPrBase;
}

// Wraps the given properties in a run with one text piece, so RunProps always finds a run with
// w:rPr.
std::unique_ptr<Loaded> LoadRunProps(std::string_view AProps) {
    return LoadPara("<w:r><w:rPr>" + std::string(AProps) + "</w:rPr><w:t>x</w:t></w:r>");
}

struct OnOffCase {
    const char* Element;
    bool On;
};

class WmlOnOff : public ::testing::TestWithParam<OnOffCase> {};

// FB must exist in every case, because each one contains a w:b.
TEST_P(WmlOnOff, ReadsAsOnOrOff) {
    auto loaded = LoadRunProps(GetParam().Element);
    EXPECT_EQ(RunProps(*loaded).FB->IsOn(), GetParam().On);
}

// A missing w:val and "yes" both read as on. A w:val placed after a foreign attribute is not read,
// so that element counts as on too. When w:b appears twice, the later one decides.
INSTANTIATE_TEST_SUITE_P(
    Values, WmlOnOff,
    ::testing::Values(OnOffCase{"<w:b/>", true}, OnOffCase{"<w:b w:val=\"1\"/>", true},
                      OnOffCase{"<w:b w:val=\"true\"/>", true}, OnOffCase{"<w:b w:val=\"on\"/>", true},
                      OnOffCase{"<w:b w:val=\"0\"/>", false}, OnOffCase{"<w:b w:val=\"false\"/>", false},
                      OnOffCase{"<w:b w:val=\"off\"/>", false}, OnOffCase{"<w:b w:val=\"yes\"/>", true},
                      OnOffCase{"<w:b w14:foo=\"1\" w:val=\"0\"/>", true},
                      OnOffCase{"<w:b w:val=\"0\"/><w:b w:val=\"1\"/>", true}));

TEST(WmlRunProperties, Values) {
    auto loaded = LoadRunProps(
        "<w:rStyle w:val=\"Emph\"/><w:rFonts w:ascii=\"Arial\" w:hAnsiTheme=\"minorHAnsi\"/><w:emboss/>"
        "<w:vanish/><w:sz w:val=\"24\"/><w:color w:val=\"FF0000\"/><w:shd w:val=\"clear\" w:fill=\"00FF00\"/>"
        "<w:bdr/><w:u w:color=\"auto\"/><w:lang w:val=\"de\" w:eastAsia=\"0409\"/><w:highlight "
        "w:val=\"yellow\"/>"
        "<w:vertAlign w:val=\"superscript\"/>");
    // One run carries many properties at once, and none of them may raise a report.
    const TEG_RPrBase& props = RunProps(*loaded);
    EXPECT_EQ(ToUtf8(props.FRStyle->FVal), "Emph");
    EXPECT_EQ(ToUtf8(props.FRFonts->FAscii), "Arial");
    EXPECT_EQ(props.FRFonts->FHAnsiTheme, TST_Theme::sttMinorHAnsi);
    EXPECT_NE(props.FEmboss, nullptr);
    EXPECT_NE(props.FVanish, nullptr);
    EXPECT_EQ(props.FSz->FVal, 24);
    // A hex colour selects the second alternative (nVal 1), parsed to the integer 0xFF0000.
    EXPECT_EQ(props.FColor->FVal.nVal, 1);
    EXPECT_EQ(props.FColor->FVal.Val2(), 0xFF0000);
    EXPECT_EQ(props.FShd->FVal, TST_Shd::stsClear);
    EXPECT_EQ(props.FShd->FFill->FVal.Val2(), 0x00FF00);
    // An absent colour on w:shd leaves nVal at -1, meaning neither alternative is held.
    EXPECT_EQ(props.FShd->FColor->FVal.nVal, -1);
    // A w:bdr with no attributes keeps the unset border marker, and its size starts at 0, not
    // kXpgUnsetInt.
    EXPECT_EQ(props.FBdr->FVal, static_cast<TST_Border>(kStBorderUnset));
    EXPECT_EQ(props.FBdr->FSz, 0);
    // w:u with only a colour leaves its value unset. "auto" selects the first alternative of the
    // colour (nVal 0).
    EXPECT_EQ(props.FU->FVal, TST_Underline::stuUnset);
    EXPECT_EQ(props.FU->FColor.nVal, 0);
    // "de" is held as the string alternative (nVal 1), while "0409" is taken as the hex number
    // 0x0409 in the first alternative.
    EXPECT_EQ(props.FLang->FVal.nVal, 1);
    EXPECT_EQ(ToUtf8(props.FLang->FVal.Val2), "de");
    EXPECT_EQ(props.FLang->FEastAsia.nVal, 0);
    EXPECT_EQ(props.FLang->FEastAsia.Val1, 0x0409);
    EXPECT_EQ(props.FHighlight->FVal, TST_HighlightColor::sthcYellow);
    EXPECT_EQ(props.FVertAlign->FVal, TST_VerticalAlignRun::stvarSuperscript);
    EXPECT_TRUE(loaded->Reports.empty()) << loaded->Reports.front();
}

struct InvalidCase {
    const char* Name;
    const char* Props;
    const char* Report;
};

class WmlInvalidValue : public ::testing::TestWithParam<InvalidCase> {};

// A value that does not convert is reported and the field keeps its unset value.
TEST_P(WmlInvalidValue, IsReportedAndLeftUnset) {
    auto loaded = LoadRunProps(GetParam().Props);
    const TEG_RPrBase& props = RunProps(*loaded);
    // Each case sets only one property and the rest stay null, so each check runs only where its
    // element exists.
    if (props.FSz) {
        EXPECT_EQ(props.FSz->FVal, kXpgUnsetInt);
    }
    if (props.FU) {
        EXPECT_EQ(props.FU->FVal, TST_Underline::stuUnset);
    }
    if (props.FColor) {
        EXPECT_EQ(props.FColor->FVal.nVal, -1);
    }
    if (props.FBdr) {
        EXPECT_EQ(props.FBdr->FVal, static_cast<TST_Border>(kStBorderUnset));
    }
    // The report must contain the case's text. On failure, the first report is shown, or an empty
    // message if there is none.
    EXPECT_TRUE(loaded->Reported(GetParam().Report))
        << (loaded->Reports.empty() ? "" : loaded->Reports.front());
}

// These cases reject a fraction, an integer beyond 32 bits, and "center", a value that belongs to
// a different enumeration than underline.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmlInvalidValue,
    ::testing::Values(
        InvalidCase{"size_not_a_number", "<w:sz w:val=\"abc\"/>", "Invalid value \"val=\"abc\"\""},
        InvalidCase{"size_fraction", "<w:sz w:val=\"1.5\"/>", "val=\"1.5\""},
        InvalidCase{"size_out_of_range", "<w:sz w:val=\"99999999999\"/>", "val=\"99999999999\""},
        InvalidCase{"unknown_underline", "<w:u w:val=\"sparkly\"/>", "val=\"sparkly\""},
        InvalidCase{"value_of_another_type", "<w:u w:val=\"center\"/>", "val=\"center\""},
        InvalidCase{"unknown_colour", "<w:color w:val=\"reddish\"/>", "val=\"reddish\""},
        InvalidCase{"unknown_border", "<w:bdr w:val=\"wobbly\"/>", "val=\"wobbly\""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(WmlRunProperties, UnknownElementIsAbsorbedAndKnownDescendantsRead) {
    // The unknown w14:glow is reported, but reading goes on inside it, so the w:i it holds still
    // sets FI.
    auto loaded = LoadRunProps("<w14:glow><w:i/></w14:glow>");
    EXPECT_TRUE(loaded->Reported("Unknown Element \"glow\""));
    EXPECT_NE(RunProps(*loaded).FI, nullptr);
}

TEST(WmlRunProperties, ChangeKeepsFormerProperties) {
    // The outer w:b belongs to the current properties. The w:b inside the glow of the former
    // properties must not be taken.
    auto loaded = LoadRunProps("<w:b/><w:rPrChange w:id=\"3\" w:author=\"A\"><w:rPr><w:i/><w14:glow><w:b/>"
                               "</w14:glow></w:rPr></w:rPrChange>");
    const TCT_RPr& rPr = *RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0))->GetItems(0)->FEG_RPr.FRPr;
    const TCT_RPrChange& change = *rPr.FEG_RPrContent.FRPrChange;
    EXPECT_EQ(change.FId, 3);
    EXPECT_NE(change.FRPr->FEG_RPrBase.FI, nullptr);
    // Inside the former properties an unknown element is skipped with its content.
    EXPECT_EQ(change.FRPr->FEG_RPrBase.FB, nullptr);
}

TEST(WmlParagraphProperties, Values) {
    auto loaded = LoadPara(
        "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext w:val=\"0\"/><w:autoSpaceDE/><w:outlineLvl "
        "w:val=\"1\"/>"
        "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"4\"/></w:numPr><w:tabs/><w:spacing w:line=\"276\" "
        "w:lineRule=\"auto\"/><w:ind w:hanging=\"360\"/><w:jc "
        "w:val=\"start\"/><w:wrapper><w:bidi/></w:wrapper>"
        "<w:rPr><w:ins w:author=\"A\"/><w:b/></w:rPr><w:sectPr/></w:pPr>");
    const TCT_PPr& pPr = *loaded->Para(0).FPPr;
    const TCT_PPrBase& base = *pPr.FPPrBase;
    EXPECT_EQ(ToUtf8(base.FPStyle->FVal), "Heading1");
    // w:val="0" makes keepNext present but off.
    EXPECT_FALSE(base.FKeepNext->IsOn());
    EXPECT_NE(base.FAutoSpaceDE, nullptr);
    EXPECT_EQ(base.FOutlineLvl->FVal, 1);
    EXPECT_EQ(base.FNumPr->FNumId->FVal, 4);
    // An empty w:tabs still creates the list, which then has zero entries.
    EXPECT_EQ(base.FTabs->FTabXpgList->Count(), 0);
    EXPECT_EQ(base.FSpacing->FLine, 276);
    EXPECT_EQ(base.FSpacing->FLineRule, TST_LineSpacingRule::stlsrAuto);
    // Absent spacing values stay kXpgUnsetInt, whereas absent indentation values start at 0.
    EXPECT_EQ(base.FSpacing->FBefore, kXpgUnsetInt);
    EXPECT_EQ(base.FInd->FHanging, 360);
    EXPECT_EQ(base.FInd->FLeft, 0);
    // "start" is not accepted for w:jc, so it is reported and the value stays unset.
    EXPECT_EQ(base.FJc->FVal, TST_Jc::stjUnset);
    EXPECT_TRUE(loaded->Reported("val=\"start\""));
    // w:bidi inside the unknown w:wrapper is still read into the base properties.
    EXPECT_NE(base.FBidi, nullptr);
    // The paragraph mark's w:ins is kept apart from the base run properties that sit beside it.
    EXPECT_EQ(ToUtf8(pPr.FRPr->FEG_ParaRPrTrackChanges.FIns->FAuthor), "A");
    EXPECT_NE(pPr.FRPr->FEG_RPrBase.FB, nullptr);
    EXPECT_NE(pPr.FSectPr, nullptr);
}

TEST(WmlStyles, StylesPart) {
    TDocxStyles styles;
    std::vector<std::string> reports;
    CollectReports(styles, reports);
    // Two w:docDefaults elements: the run default from the first and the paragraph default from
    // the second both end up in the one FDocDefaults.
    styles.LoadFromBytes(
        std::string("<w:styles ") + std::string(kNs) +
        "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault>"
        "</w:docDefaults><w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"200\"/></w:pPr>"
        "</w:pPrDefault></w:docDefaults><w:latentStyles w:count=\"3\"><w:lsdException "
        "w:name=\"Normal\" w:qFormat=\"1\"/><w:lsdException w:name=\"a\"/><w:lsdException "
        "w:name=\"b\"/></w:latentStyles><w:style w:type=\"paragraph\" w:default=\"1\" "
        "w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/><w:rsid w:val=\"00A1B2C3\"/>"
        "</w:style><w:style w:type=\"table\" w:default=\"on\" w:styleId=\"T\"><w:basedOn "
        "w:val=\"Normal\"/><w:tblPr><w:tblInd w:w=\"0\"/></w:tblPr><w:tblStylePr w:foo=\"x\" "
        "w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style><w:style "
        "w:type=\"word\" w:styleId=\"W\"/></w:styles>");
    const TCT_Styles& s = *styles.Styles();
    EXPECT_EQ(s.FDocDefaults->FRPrDefault->FRPr->Base().FSz->FVal, 22);
    EXPECT_EQ(s.FDocDefaults->FPPrDefault->FPPr->FPPrBase->FSpacing->FAfter, 200);
    // w:count is kept as written, here matching the three exceptions read.
    EXPECT_EQ(s.FLatentStyles->FCount, 3);
    EXPECT_EQ(s.FLatentStyles->FLsdExceptionXpgList->Count(), 3);
    EXPECT_EQ(s.FLatentStyles->FLsdExceptionXpgList->GetItems(0)->FQFormat, TST_OnOff::stoo1);
    ASSERT_EQ(s.FStyleXpgList->Count(), 3);
    const TCT_Style& normal = *s.FStyleXpgList->GetItems(0);
    EXPECT_EQ(normal.FType, TST_StyleType::ststParagraph);
    // w:default "1" maps to stoo1 while "on" maps to stooOn, so the spelling of an on value is
    // preserved.
    EXPECT_EQ(normal.FDefault, TST_OnOff::stoo1);
    EXPECT_EQ(ToUtf8(normal.FStyleId), "Normal");
    EXPECT_EQ(ToUtf8(normal.FName->FVal), "Normal");
    // The rsid is read as a hex number.
    EXPECT_EQ(normal.FRsid->FVal, 0x00A1B2C3);
    const TCT_Style& table = *s.FStyleXpgList->GetItems(1);
    EXPECT_EQ(table.FType, TST_StyleType::ststTable);
    EXPECT_EQ(table.FDefault, TST_OnOff::stooOn);
    EXPECT_EQ(ToUtf8(table.FBasedOn->FVal), "Normal");
    EXPECT_NE(table.FTblPr->FTblInd, nullptr);
    // The first attribute of w:tblStylePr is not its type: reported, type stays unset.
    EXPECT_EQ(table.FTblStylePrXpgList->GetItems(0)->FType, TST_TblStyleOverrideType::sttsotUnset);
    EXPECT_NE(table.FTblStylePrXpgList->GetItems(0)->FRPr, nullptr);
    // "word" is not a style type, so the third style is kept with its type unset.
    EXPECT_EQ(s.FStyleXpgList->GetItems(2)->FType, TST_StyleType::ststUnset);
    // Exactly two reports are expected from the whole part.
    EXPECT_EQ(reports.size(), 2u);
    // The namespace declarations from kNs are kept as root attributes.
    EXPECT_GT(styles.Root()->FRootAttributes.Count(), 0);
}

} // namespace
