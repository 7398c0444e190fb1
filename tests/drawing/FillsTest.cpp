// DrawingML fills: the picture fill as read inside w:drawing, and the other fills where prefixes are
// kept.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// The picture fill read with stripped prefixes, as inside w:drawing.
TEST(Fills, APictureFill) {
    auto loaded = Load<dml::TCT_BlipFillProperties>(
        "<pic:blipFill dpi=\"96\" rotWithShape=\"1\"><a:blip r:embed=\"rId5\" "
        "cstate=\"print\"><a:extLst><a:ext "
        "uri=\"{28A0092B}\"><a14:useLocalDpi val=\"0\"/></a:ext></a:extLst></a:blip><a:srcRect l=\"12000\" "
        "b=\"3000\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>");
    const dml::TCT_BlipFillProperties& fill = loaded->Item();
    EXPECT_EQ(fill.FDpi, 96);
    // rotWithShape="1" is stored as the number 1.
    EXPECT_EQ(fill.FRotWithShape, 1);
    EXPECT_EQ(fill.FA_Blip->FR_Embed, std::string_view("rId5"));
    EXPECT_EQ(fill.FA_Blip->FCstate, TST_BlipCompression::stbcPrint);
    // Equal takes l first and b last. Sides absent from srcRect read as 0.
    EXPECT_TRUE(fill.FA_SrcRect->Equal(12000, 0, 0, 3000));
    // stretch is made, while its fillRect child is reported.
    ASSERT_NE(fill.FA_EG_FillModeProperties.FA_Stretch, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"fillRect\""));
    // The extension list of the blip is keyed by its "a:" name: reported and absorbed with its content.
    EXPECT_EQ(fill.FA_Blip->FA_ExtLst, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"extLst\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"useLocalDpi\""));
    // The absorbed ext carries uri, and that attribute gives no report.
    EXPECT_FALSE(loaded->Reported("Unknown Attribute \"uri\""));
}

// cstate is matched without regard to case. Both an absent value and the unknown "best" leave
// stbcNone.
TEST(Fills, BlipCompression) {
    struct Case {
        const char* Attrs;
        TST_BlipCompression Expected;
    };
    const Case cases[] = {{"", TST_BlipCompression::stbcNone},
                          {" cstate=\"HQPRINT\"", TST_BlipCompression::stbcHqprint},
                          {" cstate=\"best\"", TST_BlipCompression::stbcNone}};
    for (const Case& c : cases) {
        auto loaded = Load<dml::TCT_Blip>(std::string("<a:blip r:embed=\"rId1\"") + c.Attrs + "/>");
        EXPECT_EQ(loaded->Item().FCstate, c.Expected) << c.Attrs;
    }
}

// An alpha replace effect is not the duotone (the two names share a byte sum); an absorbed element's
// link never replaces the blip's.
TEST(Fills, TheBlipKeepsItsOwnValues) {
    auto loaded = Load<dml::TCT_Blip>("<a:blip r:embed=\"rId1\" r:link=\"rId2\"><a:alphaRepl "
                                      "a=\"50000\"/><a:foo embed=\"rId9\" link=\"rId8\"/>"
                                      "</a:blip>");
    const dml::TCT_Blip& blip = loaded->Item();
    // With stripped prefixes alphaRepl is reported and refused, and nothing reaches the duotone
    // slot either.
    EXPECT_EQ(blip.FA_Duotone, nullptr);
    EXPECT_EQ(blip.FA_AlphaRepl, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"alphaRepl\""));
    // The embed and link of the absorbed foo are dropped with it, so the blip keeps rId1 and rId2.
    EXPECT_EQ(blip.FR_Embed, std::string_view("rId1"));
    EXPECT_EQ(blip.FR_Link, std::string_view("rId2"));
}

// With prefixes kept the blip effects are read, but the prefix stays on attribute names too.
TEST(Fills, BlipEffectsWherePrefixesAreKept) {
    auto loaded =
        Load<dml::TCT_Blip>("<a:blip xmlns:r=\"r\" r:embed=\"rId1\"><a:alphaModFix amt=\"40000\"/>"
                            "<a:grayscl/><a:duotone><a:prstClr val=\"black\"/><a:srgbClr val=\"FFFFFF\"/>"
                            "</a:duotone><a:alphaMod><a:cont/></a:alphaMod></a:blip>",
                            kKept);
    const dml::TCT_Blip& blip = loaded->Item();
    EXPECT_TRUE(blip.FR_Embed.empty()); // presented as r:embed: not the blip's "embed"
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"r:embed\""));
    // The xmlns:r declaration itself gives no report.
    EXPECT_FALSE(loaded->Reported("xmlns:r"));
    EXPECT_EQ(blip.FA_AlphaModFix->FAmt, 40000);
    EXPECT_NE(blip.FA_Grayscl, nullptr);
    EXPECT_NE(blip.FA_Duotone->FA_EG_ColorChoice.FA_PrstClr, nullptr);
    EXPECT_NE(blip.FA_Duotone->FA_EG_ColorChoice.FA_SrgbClr, nullptr);
    // alphaMod reaches its cont child through Container().
    EXPECT_NE(blip.FA_AlphaMod->Container(), nullptr);
}

// tx and sy share a byte sum; each reaches its own field.
TEST(Fills, Tile) {
    // The fill mode group is read from a blipFill element with stripped prefixes. Its tile reads
    // every attribute: tx and ty are given as 0 on purpose.
    auto loaded = Load<dml::TEG_FillModeProperties>("<a:blipFill><a:tile tx=\"0\" ty=\"0\" sx=\"50000\" "
                                                    "sy=\"60000\" flip=\"xy\" algn=\"ctr\"/></a:blipFill>");
    ASSERT_NE(loaded->Item().FA_Tile, nullptr);
    const dml::TCT_TileInfoProperties& tile = *loaded->Item().FA_Tile;
    EXPECT_EQ(tile.FTx, 0);
    EXPECT_EQ(tile.FTy, 0);
    EXPECT_EQ(tile.FSx, 50000);
    EXPECT_EQ(tile.FSy, 60000);
    // flip="xy" and algn="ctr" reach their enumeration values.
    EXPECT_EQ(tile.FFlip, TST_TileFlipMode::sttfmXy);
    EXPECT_EQ(tile.FAlgn, TST_RectAlignment::straCtr);
}

TEST(Fills, GradientAndPattern) {
    // With stripped prefixes the gradient reads its own flip, while every child is reported and no
    // stop is kept.
    auto stripped = Load<dml::TCT_GradientFillProperties>(
        "<a:gradFill flip=\"x\"><a:gsLst><a:gs pos=\"0\"/></a:gsLst><a:lin ang=\"5\"/></a:gradFill>");
    EXPECT_EQ(stripped->Item().FFlip, TST_TileFlipMode::sttfmX);
    EXPECT_EQ(stripped->Item().FA_GsLst.FA_GsXpgList.Count(), 0);
    for (const char* name : {"gsLst", "gs", "lin"})
        EXPECT_TRUE(stripped->Reported(std::string("Unknown Element \"") + name + "\"")) << name;

    // With prefixes kept, gradFill, pattFill, noFill and grpFill in one spPr each fill their own
    // slot of the fill group.
    auto kept = Load<dml::TEG_FillProperties>(
        "<a:spPr><a:gradFill rotWithShape=\"0\"><a:gsLst><a:gs pos=\"0\"><a:srgbClr "
        "val=\"000000\"/></a:gs><a:gs "
        "foo=\"1\" pos=\"100000\"/></a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\"/></a:path>"
        "<a:tileRect/></a:gradFill><a:pattFill prst=\"dkHorz\"><a:fgClr><a:schemeClr val=\"tx1\"/></a:fgClr>"
        "</a:pattFill><a:noFill/><a:grpFill/></a:spPr>",
        kKept);
    const dml::TEG_FillProperties& fills = kept->Item();
    const dml::TCT_GradientFillProperties& grad = *fills.FA_GradFill;
    EXPECT_EQ(grad.FRotWithShape, 0);
    ASSERT_EQ(grad.FA_GsLst.FA_GsXpgList.Count(), 2);
    // The first stop holds its srgbClr color.
    EXPECT_NE(grad.FA_GsLst.FA_GsXpgList.GetItems(0)->FA_EG_ColorChoice.FA_SrgbClr, nullptr);
    EXPECT_EQ(grad.FA_GsLst.FA_GsXpgList.GetItems(1)->FPos, kXpgUnsetInt); // first attribute only
    EXPECT_EQ(grad.FA_EG_ShadeProperties.FA_Path->FPath, TST_PathShadeType::stpstCircle);
    EXPECT_EQ(grad.FA_EG_ShadeProperties.FA_Path->FA_FillToRect->FL, 50000);
    EXPECT_NE(grad.FA_TileRect, nullptr);
    EXPECT_EQ(fills.FA_PattFill->FPrst, TST_PresetPatternVal::stppvDkHorz);
    EXPECT_NE(fills.FA_PattFill->FA_FgClr->FA_EG_ColorChoice.FA_SchemeClr, nullptr);
    EXPECT_NE(fills.FA_NoFill, nullptr);
    EXPECT_NE(fills.FA_GrpFill, nullptr);
}

// other is reported, yet the srcRect inside it is still read into the picture fill with t = 7, and
// the blip before it is unaffected.
TEST(Fills, AnUnknownChildOfThePictureFillIsAbsorbed) {
    auto loaded = Load<dml::TCT_BlipFillProperties>(
        "<pic:blipFill><a:blip r:embed=\"rId1\"/><a:other><a:srcRect t=\"7\"/></a:other></pic:blipFill>");
    EXPECT_TRUE(loaded->Reported("Unknown Element \"other\""));
    EXPECT_EQ(loaded->Item().FA_Blip->FR_Embed, std::string_view("rId1"));
    EXPECT_EQ(loaded->Item().FA_SrcRect->FT, 7);
}

} // namespace
