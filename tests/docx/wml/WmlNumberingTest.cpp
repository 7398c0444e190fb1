// The numbering part: definitions, levels, instances and overrides.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

TEST(WmlNumbering, DefinitionsLevelsAndInstances) {
    TDocxNumbering numbering;
    std::vector<std::string> reports;
    CollectReports(numbering, reports);
    numbering.LoadFromBytes(
        std::string("<w:numbering ") + std::string(kNs) +
        " mc:Ignorable=\"w14\"><w:numPicBullet w:numPicBulletId=\"0\"><w:drawing/></w:numPicBullet>"
        "<w:abstractNum w:abstractNumId=\"3\"><w:nsid w:val=\"1A2B3C4D\"/><w:multiLevelType "
        "w:val=\"hybridMultilevel\"/><w:lvl w:ilvl=\"0\" w:tplc=\"04090001\"><w:start w:val=\"1\"/><w:numFmt "
        "w:val=\"bullet\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"%1.\"/><w:isLgl/><w:lvlJc "
        "w:val=\"left\"/>"
        "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr><w:rPr><w:rFonts "
        "w:ascii=\"Symbol\"/></w:rPr>"
        "</w:lvl><w:lvl w:ilvl=\"1\"><w:suff w:val=\"nothing\"/></w:lvl></w:abstractNum><w:abstractNum "
        "w15:restart=\"0\" w:abstractNumId=\"4\"/><w:num w:numId=\"1\"><w:abstractNumId "
        "w:val=\"3\"/><w:lvlOverride "
        "w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride><w:lvlOverride w:ilvl=\"1\"><w:lvl "
        "w:ilvl=\"1\"/></w:lvlOverride></w:num></w:numbering>");
    const TCT_Numbering& n = *numbering.Numbering();
    EXPECT_EQ(n.FNumPicBulletXpgList->GetItems(0)->FPict, nullptr);
    ASSERT_EQ(n.FAbstractNumXpgList->Count(), 2);
    const TCT_AbstractNum& abstract = *n.FAbstractNumXpgList->GetItems(0);
    EXPECT_EQ(abstract.FAbstractNumId, 3);
    EXPECT_EQ(abstract.FNsid->FVal, 0x1A2B3C4D);
    EXPECT_EQ(abstract.FMultiLevelType->FVal, TST_MultiLevelType::stmltHybridMultilevel);
    const TCT_Lvl& level = *abstract.FLvlXpgList->GetItems(0);
    EXPECT_EQ(level.FIlvl, 0);
    EXPECT_EQ(level.FTplc, 0x04090001);
    EXPECT_EQ(level.FStart->FVal, 1);
    EXPECT_EQ(level.FNumFmt->FVal, TST_NumberFormat::stnfBullet);
    EXPECT_EQ(level.FSuff->FVal, TST_LevelSuffix::stlsSpace);
    EXPECT_EQ(ToUtf8(level.FLvlText->FVal), "%1.");
    EXPECT_NE(level.FIsLgl, nullptr);
    EXPECT_EQ(level.FLvlJc->FVal, TST_Jc::stjLeft);
    EXPECT_EQ(level.FPPr->FPPrBase->FInd->FLeft, 720);
    EXPECT_EQ(ToUtf8(level.FRPr->Base().FRFonts->FAscii), "Symbol");
    EXPECT_EQ(abstract.FLvlXpgList->GetItems(1)->FSuff->FVal, TST_LevelSuffix::stlsNothing);
    // The first attribute is not the id: reported, the id stays -1.
    EXPECT_EQ(n.FAbstractNumXpgList->GetItems(1)->FAbstractNumId, -1);
    const TCT_Num& num = *n.FNumXpgList->GetItems(0);
    EXPECT_EQ(num.FNumId, 1);
    EXPECT_EQ(num.FAbstractNumId->FVal, 3);
    ASSERT_EQ(num.FLvlOverrideXpgList->Count(), 2);
    EXPECT_EQ(num.FLvlOverrideXpgList->GetItems(0)->FStartOverride->FVal, 5);
    EXPECT_EQ(num.FLvlOverrideXpgList->GetItems(1)->FLvl->FIlvl, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"Row 0: Unknown Element \"drawing\"",
                                                 "Row 0: Unknown Attribute \"restart\""}));
    EXPECT_GT(numbering.Root()->FRootAttributes.Count(), 1);
}

} // namespace
