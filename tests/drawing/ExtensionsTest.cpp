// DrawingML extension lists: kept foreign content where prefixes are kept, nothing inside w:drawing.
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// With prefixes kept, an ext keeps foreign children as generic elements: the qualified name, the
// attributes as name and value pairs, and the text content.
TEST(Extensions, AForeignElementIsKept) {
    auto loaded = Load<dml::TCT_OfficeArtExtensionList>(
        "<a:extLst><a:ext uri=\"{28A0092B}\"><a14:useLocalDpi val=\"0\"/><x:count>12<x:inner a=\"1\"/>"
        "</x:count></a:ext></a:extLst>",
        kKept);
    const dml::TCT_OfficeArtExtension& ext = *loaded->Item().FA_EG_OfficeArtExtensionList.FA_Ext;
    EXPECT_EQ(ToUtf8(ext.FUri), "{28A0092B}");
    ASSERT_EQ(ext.FAnyElements.Count(), 2);
    const dml::TXPGAnyElement& first = *ext.FAnyElements.GetItems(0);
    EXPECT_EQ(ToUtf8(first.FElementName), "a14:useLocalDpi");
    // A self-closing element keeps empty content.
    EXPECT_TRUE(first.FContent.empty());
    ASSERT_EQ(first.FAttributes.size(), 1u);
    EXPECT_EQ(first.FAttributes[0].first, std::string_view("val"));
    EXPECT_EQ(first.FAttributes[0].second, std::string_view("0"));
    const dml::TXPGAnyElement& second = *ext.FAnyElements.GetItems(1);
    // x:count keeps its text "12".
    EXPECT_EQ(ToUtf8(second.FContent), "12");
    EXPECT_TRUE(second.FAttributes.empty()); // its own children are not kept
}

// Both ext elements are read into the one object: "two" overwrites the uri and each foreign child
// is added, giving a count of 2.
TEST(Extensions, TwoExtensionsShareTheSlot) {
    auto loaded = Load<dml::TCT_OfficeArtExtensionList>(
        "<a:extLst><a:ext uri=\"one\"><b:x/></a:ext><a:ext uri=\"two\"><b:y/></a:ext><a:other/></a:extLst>",
        kKept);
    const dml::TCT_OfficeArtExtension& ext = *loaded->Item().FA_EG_OfficeArtExtensionList.FA_Ext;
    EXPECT_EQ(ToUtf8(ext.FUri), "two");
    EXPECT_EQ(ext.FAnyElements.Count(), 2);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"a:other\""));
}

// Inside a drawing the extLst object is made but stays empty. ext and its foreign child are
// reported by unprefixed names.
TEST(Extensions, InsideADrawingNothingIsKept) {
    auto loaded = Load<dml::TCT_ShapeProperties>(
        "<pic:spPr><a:extLst><a:ext uri=\"{1}\"><a14:hiddenFill/></a:ext></a:extLst></pic:spPr>");
    const dml::TCT_OfficeArtExtensionList& list = *loaded->Item().FA_ExtLst;
    EXPECT_EQ(list.FA_EG_OfficeArtExtensionList.FA_Ext, nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"ext\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"hiddenFill\""));
}

} // namespace
