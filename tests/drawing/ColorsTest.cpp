// DrawingML colours: the colour choice, the six models, transforms kept as text, and the relative
// rectangle.
#include <cmath>

#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// Wraps the given colour markup in an a:solidFill element and loads it as the solid fill class, so
// each test reaches the colour choice through Item().
std::unique_ptr<TLoaded<dml::TCT_SolidColorFillProperties>> LoadFill(const std::string& AInner) {
    return Load<dml::TCT_SolidColorFillProperties>("<a:solidFill>" + AInner + "</a:solidFill>");
}

TEST(Colors, ARgbColourWithTransforms) {
    // Five transform elements are given, but only three of them carry a val attribute.
    auto loaded = LoadFill("<a:srgbClr val=\"4472C4\"><a:lumMod val=\"75000\"/><a:lumOff val=\"25000\"/>"
                           "<a:alpha val=\"50%\"/><a:gray/><a:comp/></a:srgbClr>");
    const dml::TCT_SRgbColor& color = *loaded->Item().FA_EG_ColorChoice.FA_SrgbClr;
    EXPECT_EQ(color.FVal, 0x4472C4);
    const dml::TEG_ColorTransform& transforms = color.FA_EG_ColorTransform;
    ASSERT_EQ(transforms.Count(), 3); // gray and comp carry no attribute
    EXPECT_EQ(transforms.GetItems(0).Name, "lumMod");
    // Transforms are kept as name and text pairs in document order, so item 1 is lumOff with its
    // raw text "25000".
    EXPECT_EQ(transforms.GetItems(1).Value, std::string_view("25000"));
    // GetAsDouble parses the stored text of the named entry. "75000" gives 75000.0, "50%" gives
    // 0.0 rather than 50, and an absent name gives NaN.
    EXPECT_EQ(transforms.GetAsDouble("lumMod"), 75000.0);
    EXPECT_EQ(transforms.GetAsDouble("alpha"), 0.0);
    EXPECT_TRUE(std::isnan(transforms.GetAsDouble("tint")));
    // For an absent name GetAsInteger gives 0, unlike GetAsDouble's NaN.
    EXPECT_EQ(transforms.GetAsInteger("tint"), 0);
    EXPECT_TRUE(loaded->Doc.Reports.empty());
}

TEST(Colors, RepeatedTransformsAndSetters) {
    auto loaded =
        LoadFill("<a:schemeClr val=\"accent1\"><a:tint val=\"1\"/><a:tint val=\"2\"/><a:hueOf val=\"3\"/>"
                 "</a:schemeClr>");
    dml::TCT_SchemeColor& color = *loaded->Item().FA_EG_ColorChoice.FA_SchemeClr;
    EXPECT_EQ(color.FVal, TST_SchemeColorVal::stscvAccent1);
    dml::TEG_ColorTransform& transforms = color.FA_EG_ColorTransform;
    // Both tint entries are kept, while hueOf is not a known transform and is reported instead.
    EXPECT_EQ(transforms.Count(), 2);
    // With a name repeated, the lookup by name reads the first entry, whose text is "1".
    EXPECT_EQ(transforms.GetAsInteger("tint"), 1);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"hueOf\""));
    // Setting tint rewrites only the first tint entry, so item 1 still reads "2".
    transforms.SetAsInteger("tint", 7);
    // shade was absent, yet afterwards it reads back, and its 2.5 comes out of GetAsInteger as 2.
    transforms.SetAsDouble("shade", 2.5);
    EXPECT_EQ(transforms.GetAsInteger("tint"), 7);
    EXPECT_EQ(transforms.GetItems(1).Value, std::string_view("2"));
    EXPECT_EQ(transforms.GetAsInteger("shade"), 2);
}

TEST(Colors, ModelAttributes) {
    struct Case {
        const char* Xml;
        int32_t Val;
        bool Reported;
    };
    // A non-hex val gives 0 without a report. With a namespace declaration ahead of val, val stays
    // at kXpgUnsetHex and an unknown attribute is reported. An unknown attribute after val is
    // neither reported nor harmful to val.
    const Case cases[] = {{"<a:srgbClr val=\"zz\"/>", 0, false},
                          {"<a:srgbClr xmlns:a=\"x\" val=\"FF0000\"/>", kXpgUnsetHex, true},
                          {"<a:srgbClr val=\"00FF00\" other=\"1\"/>", 0x00FF00, false}};
    for (const Case& c : cases) {
        auto loaded = LoadFill(c.Xml);
        EXPECT_EQ(loaded->Item().FA_EG_ColorChoice.FA_SrgbClr->FVal, c.Val) << c.Xml;
        EXPECT_EQ(loaded->Reported("Unknown Attribute"), c.Reported) << c.Xml;
    }
    // Four colour models in one fill each land in their own slot of the choice.
    auto scrgb =
        LoadFill("<a:scrgbClr r=\"1\" g=\"2\" b=\"x\" q=\"4\"/><a:hslClr hue=\"5\" sat=\"6\" lum=\"7\"/>"
                 "<a:sysClr val=\"windowText\" lastClr=\"000000\"/><a:prstClr val=\"dkBlue\"/>");
    const dml::TEG_ColorChoice& choice = scrgb->Item().FA_EG_ColorChoice;
    EXPECT_EQ(choice.FA_ScrgbClr->FG, 2);
    // A non-numeric b reads as 0, and the extra q is reported.
    EXPECT_EQ(choice.FA_ScrgbClr->FB, 0);
    EXPECT_TRUE(scrgb->Reported("Unknown Attribute \"q\""));
    EXPECT_EQ(choice.FA_HslClr->FLum, 7);
    EXPECT_EQ(choice.FA_SysClr->FVal, TST_SystemColorVal::stscvWindowText);
    // lastClr is read as hex, so "000000" gives 0.
    EXPECT_EQ(choice.FA_SysClr->FLastClr, 0);
    EXPECT_EQ(choice.FA_PrstClr->FVal, TST_PresetColorVal::stpcvDkBlue);
}

// The choice is not enforced: two different colours fill two slots; an element that is no colour is
// reported and absorbed by the holder.
TEST(Colors, TwoColoursAndAStranger) {
    // The second srgbClr, inside noColor, is read into the same slot as the first, so its value 2
    // replaces 1.
    auto loaded = LoadFill("<a:srgbClr val=\"000001\"/><a:schemeClr val=\"tx1\"/><a:noColor><a:srgbClr "
                           "val=\"000002\"/></a:noColor>");
    const dml::TEG_ColorChoice& choice = loaded->Item().FA_EG_ColorChoice;
    ASSERT_NE(choice.FA_SchemeClr, nullptr);
    EXPECT_EQ(choice.FA_SrgbClr->FVal, 2); // the absorbed element's colour is read into the same object
    EXPECT_TRUE(loaded->Reported("Unknown Element \"noColor\""));
}

TEST(Colors, RelativeRectangle) {
    auto loaded = Load<dml::TCT_RelativeRect>(
        "<a:srcRect l=\"10000\" r=\"5000\" x=\"1\"><a:child l=\"9\"/></a:srcRect>");
    // The absent edges compare as 0.
    EXPECT_TRUE(loaded->Item().Equal(10000, 5000, 0, 0));
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"x\""));
    // No report names the unknown child element.
    EXPECT_FALSE(loaded->Reported("child"));
}

TEST(Colors, ColourHolderWithPrefixesKept) {
    // With prefixes kept, the holder still finds prstClr, and "red" maps to stpcvRed.
    auto loaded = Load<dml::TCT_Color>("<a:fgClr><a:prstClr val=\"red\"/></a:fgClr>", kKept);
    EXPECT_EQ(loaded->Item().FA_EG_ColorChoice.FA_PrstClr->FVal, TST_PresetColorVal::stpcvRed);
}

} // namespace
