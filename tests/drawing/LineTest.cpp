// The DrawingML outline as read inside w:drawing (its fill read, dashes, joins and line ends reported
// and absorbed) and where prefixes are kept.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// Loads a fragment with the line properties as the root, with prefixes stripped unless told
// otherwise.
std::unique_ptr<TLoaded<dml::TCT_LineProperties>> LoadLine(const std::string& AXml,
                                                           TPrefixes APrefixes = kStripped) {
    return Load<dml::TCT_LineProperties>(AXml, APrefixes);
}

TEST(Line, WidthCompoundAndSolidFill) {
    // cap="SQ" reaches stlcSq in any case. The srgbClr val is read as hex into FVal.
    auto loaded = LoadLine("<a:ln w=\"12700\" cmpd=\"dbl\" cap=\"SQ\" algn=\"in\"><a:solidFill><a:srgbClr "
                           "val=\"FF0000\"/></a:solidFill></a:ln>");
    const dml::TCT_LineProperties& line = loaded->Item();
    EXPECT_EQ(line.FW, 12700);
    EXPECT_EQ(line.FCmpd, TST_CompoundLine::stclDbl);
    EXPECT_EQ(line.FCap, TST_LineCap::stlcSq);
    EXPECT_EQ(line.FAlgn, TST_PenAlignment::stpaIn);
    // The solid fill is read here with stripped prefixes and gives no reports.
    EXPECT_EQ(line.FA_EG_LineFillProperties.FA_SolidFill->FA_EG_ColorChoice.FA_SrgbClr->FVal, 0xFF0000);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
}

TEST(Line, Widths) {
    struct Case {
        const char* Xml;
        int32_t W;
    };
    // A width that is absent or not a number reads as 0. A dash or line end child leaves the width
    // as given.
    const Case cases[] = {
        {"<a:ln/>", 0},
        {"<a:ln w=\"abc\"/>", 0},
        {"<a:ln w=\"9525\"><a:prstDash val=\"dash\"/></a:ln>", 9525},
        {"<a:ln w=\"25400\"><a:tailEnd type=\"triangle\" w=\"med\" len=\"med\"/></a:ln>", 25400},
        {"<a:ln w=\"25400\"><a:headEnd type=\"triangle\" w=\"med\" len=\"med\"/></a:ln>", 25400}};
    for (const Case& c : cases)
        EXPECT_EQ(LoadLine(c.Xml)->Item().FW, c.W) << c.Xml;
}

// Inside w:drawing a dash, a join or a line end is reported and absorbed by the line: the line end is
// never taken for the bevel join.
TEST(Line, DashesJoinsAndEndsAreAbsorbed) {
    auto loaded =
        LoadLine("<a:ln w=\"25400\" cap=\"square\"><a:prstDash val=\"dash\"/><a:round/><a:headEnd "
                 "type=\"triangle\"/><a:tailEnd/><a:custDash><a:ds d=\"1\" sp=\"2\"/></a:custDash></a:ln>");
    const dml::TCT_LineProperties& line = loaded->Item();
    EXPECT_EQ(line.FA_EG_LineDashProperties.FA_PrstDash, nullptr);
    EXPECT_EQ(line.FA_EG_LineDashProperties.FA_CustDash, nullptr);
    EXPECT_EQ(line.FA_EG_LineJoinProperties.FA_Round, nullptr);
    EXPECT_EQ(line.FA_EG_LineJoinProperties.FA_Bevel, nullptr);
    EXPECT_EQ(line.FA_HeadEnd, nullptr);
    EXPECT_EQ(line.FA_TailEnd, nullptr);
    for (const char* name : {"prstDash", "round", "headEnd", "tailEnd", "custDash", "ds"})
        EXPECT_TRUE(loaded->Reported(std::string("Unknown Element \"") + name + "\"")) << name;
    // The absorbed children carry attributes, and none of them is reported.
    EXPECT_FALSE(loaded->Reported("Unknown Attribute"));
    // cap="square" is no line cap: reported, unset, and the load goes on.
    EXPECT_EQ(line.FCap, TST_LineCap::stlcUnset);
    EXPECT_TRUE(loaded->Reported("Invalid value \"cap=\"square\"\""));
}

TEST(Line, NoFillAndSolidFillBothStay) {
    auto loaded =
        LoadLine("<a:ln><a:noFill/><a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill></a:ln>");
    EXPECT_NE(loaded->Item().FA_EG_LineFillProperties.FA_NoFill, nullptr);
    EXPECT_NE(loaded->Item().FA_EG_LineFillProperties.FA_SolidFill, nullptr);
}

TEST(Line, WithPrefixesKept) {
    // With prefixes kept, dashes, joins, line ends and extLst are all read.
    auto loaded =
        LoadLine("<a:ln><a:prstDash foo=\"1\" val=\"dot\"/><a:custDash><a:ds d=\"400000\" sp=\"300000\"/>"
                 "<a:ds d=\"100000\" sp=\"300000\"/></a:custDash><a:miter lim=\"800000\"/><a:headEnd "
                 "type=\"arrow\" w=\"lg\" len=\"sm\"/><a:tailEnd/><a:extLst/></a:ln>",
                 kKept);
    const dml::TCT_LineProperties& line = loaded->Item();
    // foo comes first on prstDash and is reported, and val after it is not read, so the dash stays
    // stpldvUnset.
    EXPECT_EQ(line.FA_EG_LineDashProperties.FA_PrstDash->FVal, TST_PresetLineDashVal::stpldvUnset);
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"foo\""));
    const dml::TCT_DashStopXpgList& stops = *line.FA_EG_LineDashProperties.FA_CustDash->FA_DsXpgList;
    ASSERT_EQ(stops.Count(), 2);
    // The dash stops stay in document order.
    EXPECT_EQ(stops.GetItems(0)->FD, 400000);
    EXPECT_EQ(stops.GetItems(1)->FD, 100000);
    EXPECT_EQ(line.FA_EG_LineJoinProperties.FA_Miter->FLim, 800000);
    EXPECT_EQ(line.FA_HeadEnd->FType, TST_LineEndType::stletArrow);
    EXPECT_EQ(line.FA_HeadEnd->FW, TST_LineEndWidth::stlewLg);
    EXPECT_EQ(line.FA_HeadEnd->FLen, TST_LineEndLength::stlelSm);
    EXPECT_NE(line.FA_TailEnd, nullptr);
    EXPECT_NE(line.FA_ExtLst, nullptr);
}

} // namespace
