// The DrawingML picture and its shape properties, read as inside w:drawing.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

using TPicture = TLoaded<dml::TCT_DrwPicture>;

// LoadPic wraps AInner in a pic:pic element that declares the pic prefix, and loads it as a
// TCT_DrwPicture. The returned TLoaded holds the read item together with the reports made while
// reading.
std::unique_ptr<TPicture> LoadPic(const std::string& AInner) {
    return Load<dml::TCT_DrwPicture>("<pic:pic xmlns:pic=\"p\">" + AInner + "</pic:pic>");
}

// The picture of a word processor: transform read, preset geometry reported and absorbed (its prst is
// not the shape properties' attribute).
TEST(Picture, ATypicalPicture) {
    // Only the transform reaches the shape properties here. The rotation, offset and extent are
    // read into FA_Xfrm, while prstGeom and its avLst child are reported and absorbed, so the
    // geometry slot stays null.
    auto loaded =
        LoadPic("<pic:spPr bwMode=\"auto\"><a:xfrm rot=\"5400000\"><a:off x=\"0\" y=\"0\"/>"
                "<a:ext cx=\"1828800\" cy=\"1371600\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
                "</a:prstGeom></pic:spPr>");
    const dml::TCT_ShapeProperties& spPr = *loaded->Item().FSpPr;
    EXPECT_EQ(spPr.FBwMode, TST_BlackWhiteMode::stbwmAuto);
    const dml::TCT_Transform2D& xfrm = *spPr.FA_Xfrm;
    EXPECT_EQ(xfrm.FRot, 5400000);
    EXPECT_EQ(xfrm.FA_Off->FX, 0);
    EXPECT_EQ(xfrm.FA_Off->FY, 0);
    EXPECT_EQ(xfrm.FA_Ext->FCx, 1828800);
    EXPECT_EQ(xfrm.FA_Ext->FCy, 1371600);
    EXPECT_EQ(spPr.FA_EG_Geometry.FA_PrstGeom, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"prstGeom\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"avLst\""));
    // The absorbed prstGeom yields reports for its elements only; its own attributes are dropped
    // without a report.
    EXPECT_FALSE(loaded->Reported("Unknown Attribute \"prst\""));
}

TEST(Picture, Flips) {
    struct Case {
        const char* Attrs;
        bool FlipH, FlipV;
    };
    // "1", "TRUE" and "t" read as true; "0", "yes" and the empty string read as false. A flip that
    // is not given also stays false, as flipH in the second case shows.
    const Case cases[] = {{"flipH=\"1\" flipV=\"0\"", true, false},
                          {"flipV=\"1\"", false, true},
                          {"flipH=\"TRUE\" flipV=\"t\"", true, true},
                          {"flipH=\"yes\" flipV=\"\"", false, false}};
    for (const Case& c : cases) {
        auto loaded = LoadPic(std::string("<pic:spPr><a:xfrm ") + c.Attrs + "/></pic:spPr>");
        // Each case's attribute text is streamed into the failure message, so a failing case names
        // itself.
        EXPECT_EQ(loaded->Item().FSpPr->FA_Xfrm->FFlipH, c.FlipH) << c.Attrs;
        EXPECT_EQ(loaded->Item().FSpPr->FA_Xfrm->FFlipV, c.FlipV) << c.Attrs;
    }
}

TEST(Picture, NonVisualProperties) {
    // The id, name and descr of cNvPr are read, while its title is dropped without a report. The
    // picLocks child is reported and absorbed: its slot stays null and its own attributes are not
    // reported.
    auto loaded =
        LoadPic("<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"Picture 1\" descr=\"A cat\" title=\"t\"/>"
                "<pic:cNvPicPr><a:picLocks noChangeAspect=\"1\" noChangeArrowheads=\"1\"/></pic:cNvPicPr>"
                "</pic:nvPicPr>");
    const dml::TCT_PictureNonVisual& nv = *loaded->Item().FNvPicPr;
    EXPECT_EQ(nv.FCNvPr->FId, 0);
    EXPECT_EQ(ToUtf8(nv.FCNvPr->FName), "Picture 1");
    EXPECT_EQ(ToUtf8(nv.FCNvPr->FDescr), "A cat");
    EXPECT_FALSE(loaded->Reported("Unknown Attribute \"title\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"picLocks\""));
    EXPECT_FALSE(loaded->Reported("noChangeAspect"));
    EXPECT_EQ(nv.FCNvPicPr->FA_PicLocks, nullptr);
    // No attribute sets this flag in the markup, so true is the value a cNvPicPr gets when read
    // here.
    EXPECT_TRUE(nv.FCNvPicPr->FPreferRelativeResize);
}

TEST(Picture, ShapeThreeDDefaultsAndValues) {
    // An empty sp3d shows the defaults: zero for z, extrusionH and contourW, and warmMatte for the
    // material.
    auto plain = LoadPic("<pic:spPr><a:sp3d/></pic:spPr>");
    const dml::TCT_Shape3D& sp3d = *plain->Item().FSpPr->FA_Sp3d;
    EXPECT_EQ(sp3d.FZ, 0);
    EXPECT_EQ(sp3d.FExtrusionH, 0);
    EXPECT_EQ(sp3d.FContourW, 0);
    EXPECT_EQ(sp3d.FPrstMaterial, TST_PresetMaterialType::stpmtWarmMatte);

    // The upper-case "METAL" still reads as stpmtMetal. The bevelT child is reported and absorbed,
    // so FA_BevelT stays null while the attributes of its parent are kept.
    auto set = LoadPic("<pic:spPr><a:sp3d z=\"5\" prstMaterial=\"METAL\"><a:bevelT w=\"1\" h=\"2\"/></a:sp3d>"
                       "</pic:spPr>");
    EXPECT_EQ(set->Item().FSpPr->FA_Sp3d->FZ, 5);
    EXPECT_EQ(set->Item().FSpPr->FA_Sp3d->FPrstMaterial, TST_PresetMaterialType::stpmtMetal);
    EXPECT_EQ(set->Item().FSpPr->FA_Sp3d->FA_BevelT, nullptr);
    EXPECT_TRUE(set->Reported("Unknown Element \"bevelT\""));
}

// A key is confirmed by its name: a gradient stop or an adjust handle inside an absorbed element is
// no outline and no 3D shape.
TEST(Picture, NamesWithAKeysByteSumAreUnknown) {
    // The gradFill and custGeom elements are absorbed. The gs and ahXY elements inside them must
    // only be reported, and must fill neither the outline slot nor the 3D slot.
    auto loaded =
        LoadPic("<pic:spPr><a:gradFill><a:gsLst><a:gs pos=\"0\"/></a:gsLst></a:gradFill><a:custGeom>"
                "<a:ahLst><a:ahXY/></a:ahLst></a:custGeom></pic:spPr>");
    EXPECT_EQ(loaded->Item().FSpPr->FA_Ln, nullptr);
    EXPECT_EQ(loaded->Item().FSpPr->FA_Sp3d, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"gs\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"ahXY\""));
}

// The area fill and the effects of the shape properties are keyed by "a:" names: where prefixes are
// kept they are read.
TEST(Picture, WithPrefixesKeptTheFillAndEffectsAreRead) {
    // Here prefixes are kept (kKept) and the item is the shape properties themselves. Unlike in
    // the picture case, prstGeom is read with its prst and its single gd. The fill colour "FF0000"
    // becomes the integer 0xFF0000 and the glow radius is read, all without any report.
    auto loaded = Load<dml::TCT_ShapeProperties>(
        "<pic:spPr><a:prstGeom prst=\"ellipse\"><a:avLst><a:gd name=\"adj\" fmla=\"val "
        "5\"/></a:avLst></a:prstGeom>"
        "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:effectLst><a:glow rad=\"3\"/></a:effectLst>"
        "</pic:spPr>",
        kKept);
    const dml::TCT_ShapeProperties& spPr = loaded->Item();
    EXPECT_EQ(spPr.FA_EG_Geometry.FA_PrstGeom->FPrst, TST_ShapeType::ststEllipse);
    EXPECT_EQ(spPr.FA_EG_Geometry.FA_PrstGeom->FA_AvLst->FA_GdXpgList->Count(), 1);
    EXPECT_EQ(spPr.FA_EG_FillProperties.FA_SolidFill->FA_EG_ColorChoice.FA_SrgbClr->FVal, 0xFF0000);
    EXPECT_EQ(spPr.FA_EG_EffectProperties.FA_EffectLst->FA_Glow->FRad, 3);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
}

} // namespace
