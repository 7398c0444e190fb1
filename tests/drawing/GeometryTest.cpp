// DrawingML custom geometry, hyperlinks and 3D values: complete bindings where prefixes are kept.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// The path keeps all its commands in one list, FObjects, in document order. Each position is
// checked by dynamic_cast to its command type.
TEST(Geometry, APathKeepsItsCommandsInOrder) {
    auto loaded = Load<dml::TCT_Path2D>(
        "<a:path w=\"100\" h=\"200\" fill=\"none\" stroke=\"0\"><a:moveTo><a:pt x=\"0\" "
        "y=\"adj1\"/></a:moveTo>"
        "<a:lnTo><a:pt x=\"1\" y=\"1\"/></a:lnTo><a:cubicBezTo><a:pt x=\"1\" y=\"2\"/><a:pt x=\"3\" y=\"4\"/>"
        "<a:pt x=\"5\" y=\"6\"/></a:cubicBezTo><a:arcTo wR=\"w\" hR=\"h\" stAng=\"0\" "
        "swAng=\"cd4\"/><a:close/>"
        "</a:path>",
        kKept);
    const dml::TCT_Path2D& path = loaded->Item();
    EXPECT_EQ(path.FW, 100);
    EXPECT_EQ(path.FH, 200);
    EXPECT_EQ(path.FFill, TST_PathFillMode::stpfmNone);
    EXPECT_FALSE(path.FStroke);
    // extrusionOk is absent and reads as true.
    EXPECT_TRUE(path.FExtrusionOk);
    ASSERT_EQ(path.FObjects.Count(), 5);
    const auto* move = dynamic_cast<const dml::TCT_Path2DMoveTo*>(path.FObjects.GetItems(0));
    ASSERT_NE(move, nullptr);
    // In these checks nVal is 0 where the value is a number kept in Val1, 1 where it is a name
    // kept in Val2, and -1 where the attribute was not read.
    EXPECT_EQ(move->FA_Pt->FX.nVal, 0);
    EXPECT_EQ(move->FA_Pt->FY.nVal, 1);
    EXPECT_EQ(move->FA_Pt->FY.Val2, std::string_view("adj1"));
    EXPECT_NE(dynamic_cast<const dml::TCT_Path2DLineTo*>(path.FObjects.GetItems(1)), nullptr);
    const auto* bezier = dynamic_cast<const dml::TCT_Path2DCubicBezierTo*>(path.FObjects.GetItems(2));
    ASSERT_NE(bezier, nullptr);
    // The bezier keeps its three points in one list.
    EXPECT_EQ(bezier->FA_PtXpgList->Count(), 3);
    const auto* arc = dynamic_cast<const dml::TCT_Path2DArcTo*>(path.FObjects.GetItems(3));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->FWR.nVal, 1);
    EXPECT_EQ(arc->FStAng.nVal, 0);
    EXPECT_EQ(arc->FSwAng.Val2, std::string_view("cd4"));
    EXPECT_NE(dynamic_cast<const dml::TCT_Path2DClose*>(path.FObjects.GetItems(4)), nullptr);
}

TEST(Geometry, StrokeOffKeepsTheDefault) {
    // "off" is not taken as false: stroke keeps its default of true.
    EXPECT_TRUE(Load<dml::TCT_Path2D>("<a:path stroke=\"off\"/>", kKept)->Item().FStroke);
}

// A custom geometry with kept prefixes: guides, a polar handle and an XY handle, connection sites,
// a text rect and two paths.
TEST(Geometry, ACustomGeometry) {
    auto loaded = Load<dml::TCT_CustomGeometry2D>(
        "<a:custGeom><a:avLst/><a:gdLst><a:gd name=\"adj\" fmla=\"val 50000\"/></a:gdLst><a:ahLst><a:ahPolar "
        "gdRefR=\"adj\" minR=\"0\" maxAng=\"21599999\"><a:pos x=\"1\" y=\"2\"/></a:ahPolar><a:ahXY "
        "gdRefX=\"adj\" "
        "minX=\"0\" maxX=\"100000\"/></a:ahLst><a:cxnLst><a:cxn foo=\"1\" ang=\"0\"/><a:cxn "
        "ang=\"cd4\"><a:pos "
        "x=\"0\" y=\"0\"/></a:cxn></a:cxnLst><a:rect l=\"l\" t=\"t\" r=\"r\" b=\"b\"/><a:pathLst><a:path/>"
        "<a:path/></a:pathLst></a:custGeom>",
        kKept);
    const dml::TCT_CustomGeometry2D& geom = loaded->Item();
    EXPECT_NE(geom.FA_AvLst, nullptr);
    const dml::TCT_GeomGuide& guide = *geom.FA_GdLst->FA_GdXpgList->GetItems(0);
    EXPECT_EQ(ToUtf8(guide.FName), "adj");
    EXPECT_EQ(ToUtf8(guide.FFmla), "val 50000");
    const dml::TCT_PolarAdjustHandle& polar = *geom.FA_AhLst->FA_AhPolarXpgList->GetItems(0);
    EXPECT_EQ(ToUtf8(polar.FGdRefR), "adj");
    EXPECT_EQ(polar.FMaxAng.Val1, 21599999);
    // minAng is absent, so nVal is -1, while maxAng is a number held in Val1.
    EXPECT_EQ(polar.FMinAng.nVal, -1);
    EXPECT_EQ(polar.FA_Pos->FY.Val1, 2);
    EXPECT_EQ(geom.FA_AhLst->FA_AhXYXpgList->GetItems(0)->FMaxX.Val1, 100000);
    const dml::TCT_ConnectionSiteXpgList& sites = *geom.FA_CxnLst->FA_CxnXpgList;
    EXPECT_EQ(sites.GetItems(0)->FAng.nVal, -1); // first attribute only
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"foo\""));
    EXPECT_EQ(sites.GetItems(1)->FAng.Val2, std::string_view("cd4"));
    // The rect's sides are guide names, so b is kept as the text "b".
    EXPECT_EQ(geom.FA_Rect->FB.Val2, std::string_view("b"));
    EXPECT_EQ(geom.FA_PathLst->FA_PathXpgList->Count(), 2);
}

// A hyperlink with a sound, read with prefixes kept. Here the r:id of the hyperlink and the
// r:embed of the sound both reach their fields.
TEST(Hyperlink, ClickWithSound) {
    auto loaded = Load<dml::TCT_Hyperlink>("<a:hlinkClick xmlns:r=\"r\" r:id=\"rId5\" tooltip=\"Open\" "
                                           "highlightClick=\"T\" history=\"no\"><a:snd r:embed=\"rId7\" "
                                           "name=\"chimes.wav\" xmlns:r=\"r\"/></a:hlinkClick>",
                                           kKept);
    const dml::TCT_Hyperlink& link = loaded->Item();
    EXPECT_EQ(ToUtf8(link.FR_Id), "rId5");
    EXPECT_EQ(ToUtf8(link.FTooltip), "Open");
    // history="no" leaves history true, as grow="no" leaves the blur's grow true.
    EXPECT_TRUE(link.FHistory);
    EXPECT_TRUE(link.FHighlightClick);
    EXPECT_EQ(ToUtf8(link.FA_Snd->FR_Embed), "rId7");
    EXPECT_EQ(ToUtf8(link.FA_Snd->FName), "chimes.wav");
    // builtIn is absent from the sound and reads as false.
    EXPECT_FALSE(link.FA_Snd->FBuiltIn);
    // The hyperlink ignores what it does not know; the sound reports it.
    EXPECT_EQ(loaded->Doc.Reports.size(), 1u);
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"xmlns:r\""));
}

// 3D values. An absent rev keeps the unset marker. The bevel prst defaults to circle, "CIRCLE"
// matches without regard to case, and w and h default to 76200.
TEST(ThreeD, ValuesAndDefaults) {
    auto rot = Load<dml::TCT_SphereCoords>("<a:rot lat=\"0\" lon=\"0\"/>", kKept);
    EXPECT_EQ(rot->Item().FLat, 0);
    EXPECT_EQ(rot->Item().FRev, kXpgUnsetInt);
    struct Case {
        const char* Xml;
        TST_BevelPresetType Prst;
    };
    for (const Case& c : {Case{"<a:bevelT/>", TST_BevelPresetType::stbptCircle},
                          Case{"<a:bevelT prst=\"angle\"/>", TST_BevelPresetType::stbptAngle},
                          Case{"<a:bevelT prst=\"CIRCLE\"/>", TST_BevelPresetType::stbptCircle}}) {
        auto bevel = Load<dml::TCT_Bevel>(c.Xml, kKept);
        EXPECT_EQ(bevel->Item().FPrst, c.Prst) << c.Xml;
        EXPECT_EQ(bevel->Item().FW, 76200);
        EXPECT_EQ(bevel->Item().FH, 76200);
    }
    // The point reads z and reports the foo that follows it.
    auto point = Load<dml::TCT_Point3D>("<a:anchor x=\"1\" y=\"2\" z=\"3\" foo=\"4\"/>", kKept);
    EXPECT_EQ(point->Item().FZ, 3);
    EXPECT_TRUE(point->Reported("Unknown Attribute \"foo\""));
}

// A whole scene with kept prefixes gives no reports. fov is absent from the camera and stays
// unset.
TEST(ThreeD, SceneWithPrefixesKept) {
    auto loaded = Load<dml::TCT_Scene3D>(
        "<a:scene3d><a:camera prst=\"orthographicFront\" zoom=\"5\"><a:rot rev=\"1\"/></a:camera><a:lightRig "
        "rig=\"threePt\" dir=\"t\"/><a:backdrop><a:anchor x=\"0\" y=\"0\" z=\"0\"/><a:norm dx=\"1\"/><a:up "
        "dz=\"2\"/></a:backdrop></a:scene3d>",
        kKept);
    const dml::TCT_Scene3D& scene = loaded->Item();
    EXPECT_EQ(scene.FA_Camera->FPrst, TST_PresetCameraType::stpctOrthographicFront);
    EXPECT_EQ(scene.FA_Camera->FZoom, 5);
    EXPECT_EQ(scene.FA_Camera->FFov, kXpgUnsetInt);
    EXPECT_EQ(scene.FA_Camera->FA_Rot->FRev, 1);
    EXPECT_EQ(scene.FA_LightRig->FRig, TST_LightRigType::stlrtThreePt);
    EXPECT_EQ(scene.FA_LightRig->FDir, TST_LightRigDirection::stlrdT);
    EXPECT_EQ(scene.FA_Backdrop->FA_Norm->FDx, 1);
    EXPECT_EQ(scene.FA_Backdrop->FA_Up->FDz, 2);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
}

// The idx of fontRef is an enumeration ("minor"), while the other references hold numbers. fontRef
// reports its unknown child with the prefix.
TEST(ShapeStyle, ReferencesWithPrefixesKept) {
    auto loaded = Load<dml::TCT_ShapeStyle>(
        "<pic:style><a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"/></a:lnRef><a:fillRef idx=\"1\"/>"
        "<a:effectRef idx=\"0\"/><a:fontRef idx=\"minor\"><a:other/></a:fontRef></pic:style>",
        kKept);
    const dml::TCT_ShapeStyle& style = loaded->Item();
    EXPECT_EQ(style.FA_LnRef->FIdx, 2);
    EXPECT_NE(style.FA_LnRef->FA_EG_ColorChoice.FA_SchemeClr, nullptr);
    EXPECT_EQ(style.FA_EffectRef->FIdx, 0);
    EXPECT_EQ(style.FA_FontRef->FIdx, TST_FontCollectionIndex::stfciMinor);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"a:other\""));
}

// "1" and "t" both read as true. noMove is absent and stays false.
TEST(PictureLocks, WithPrefixesKept) {
    auto loaded =
        Load<dml::TCT_NonVisualPictureProperties>("<pic:cNvPicPr preferRelativeResize=\"0\"><a:picLocks "
                                                  "noChangeAspect=\"1\" noCrop=\"t\"/></pic:cNvPicPr>",
                                                  kKept);
    EXPECT_FALSE(loaded->Item().FPreferRelativeResize);
    EXPECT_TRUE(loaded->Item().FA_PicLocks->FNoChangeAspect);
    EXPECT_TRUE(loaded->Item().FA_PicLocks->FNoCrop);
    EXPECT_FALSE(loaded->Item().FA_PicLocks->FNoMove);
}

} // namespace
