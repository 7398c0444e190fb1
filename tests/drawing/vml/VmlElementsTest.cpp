// The sub-elements of VML shapes: handles, fills, strokes, text paths and image data, inside a shape and
// directly in a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/drawing/vml/VmlTestSupport.h"

namespace {

using namespace vmltest;
using namespace vml;

// ElementsOf returns a reference to the shape-elements group of the shape that ShapeOf finds. The
// reference points into ALoaded and is valid only while ALoaded lives.
const TEG_ShapeElements& ElementsOf(const Loaded& ALoaded) {
    return ShapeOf(ALoaded).FV_EG_ShapeElements;
}

TEST(VmlHandle, SwitchAndInversions) {
    struct TCase {
        const char* Attributes;
        bool Switch;
        TST_TrueFalse Invx;
        bool Reported;
    };
    // An empty switch reads as false without a report, and "T" reads as true. The value "yes" is
    // reported and leaves the default in place. For invx, "true" gives sttfTrue and "f" gives
    // sttfF, so each spelling keeps its own enumerator. The unknown "x" is reported and leaves
    // invx unset.
    const TCase cases[] = {
        {"switch=\"\"", false, TST_TrueFalse::sttfUnset, false},
        {"switch=\"T\"", true, TST_TrueFalse::sttfUnset, false},
        {"switch=\"yes\"", false, TST_TrueFalse::sttfUnset, true}, // reported; the default stays
        {"invx=\"true\"", false, TST_TrueFalse::sttfTrue, false},
        {"invx=\"f\"", false, TST_TrueFalse::sttfF, false},
        {"invx=\"x\"", false, TST_TrueFalse::sttfUnset, true},
    };
    for (const TCase& c : cases) {
        // A run follows the picture, so the paragraph must still hold two content items. This
        // shows that a reported attribute does not stop the reading of the rest of the paragraph.
        auto loaded =
            LoadPict("<v:shape><v:handles><v:h " + std::string(c.Attributes) + "/></v:handles></v:shape>",
                     "<w:r><w:t>after</w:t></w:r>");
        const TCT_H& handle = *ElementsOf(*loaded).FV_Handles->GetItems(0);
        EXPECT_EQ(handle.FSwitch, c.Switch) << c.Attributes;
        EXPECT_EQ(handle.FInvx, c.Invx) << c.Attributes;
        EXPECT_EQ(loaded->Reports.size(), c.Reported ? 1u : 0u) << c.Attributes;
        EXPECT_EQ(loaded->Para(0).FEG_PContents.Count(), 2) << c.Attributes;
    }
}

TEST(VmlFill, TypesAndTheOfficeFill) {
    struct TCase {
        const char* Type;
        TST_FillType Fill;
    };
    // An unknown type such as "other" leaves stftUnset, and the angle of 45 is read as a double in
    // every case.
    const TCase cases[] = {{"gradientRadial", TST_FillType::stftGradientRadial},
                           {"pattern", TST_FillType::stftPattern},
                           {"solid", TST_FillType::stftSolid},
                           {"other", TST_FillType::stftUnset}};
    for (const TCase& c : cases) {
        auto loaded =
            LoadPict("<v:rect><v:fill type=\"" + std::string(c.Type) + "\" angle=\"45\"/></v:rect>");
        const TCT_Fill& fill = *ElementsOf(*loaded).FV_FillXpgList->GetItems(0);
        EXPECT_EQ(fill.FType, c.Fill) << c.Type;
        EXPECT_DOUBLE_EQ(fill.FAngle, 45);
    }

    // o:fill looks at its first attribute only.
    auto loaded = LoadPict("<v:rect><v:fill><o:fill v:ext=\"view\" type=\"detectmouseclick\"/></v:fill>"
                           "<v:fill><o:fill type=\"frame\" v:ext=\"view\"/></v:fill></v:rect>");
    // The first o:fill starts with v:ext, so its type stays empty and v:ext is reported. The
    // second o:fill starts with type, so "frame" is read and its later v:ext is neither read nor
    // reported. That leaves exactly one report.
    const TCT_FillXpgList& fills = *ElementsOf(*loaded).FV_FillXpgList;
    EXPECT_TRUE(fills.GetItems(0)->FO_Fill->FType.empty());
    EXPECT_EQ(Str(fills.GetItems(1)->FO_Fill->FType), "frame");
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Attribute \"v:ext\""});
}

TEST(VmlFill, AnUnknownChildIsAbsorbedWithItsAttributes) {
    // The unknown v:other is reported and absorbed, yet its color "blue" overwrites the fill's own
    // "red". The attributes of an absorbed child therefore land on the element that absorbs it.
    auto loaded = LoadPict("<v:rect><v:fill color=\"red\"><v:other color=\"blue\"/></v:fill></v:rect>");
    EXPECT_EQ(Str(ElementsOf(*loaded).FV_FillXpgList->GetItems(0)->FColor), "blue");
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Element \"v:other\""});
}

TEST(VmlStroke, AttributesWithoutPrefixAndNumbers) {
    // The unprefixed href fills FHref, while o:href is reported as an unknown attribute. The arrow
    // and line-style values are kept as the strings written, and miterlimit is read as a number.
    auto loaded =
        LoadPict("<v:shape><v:stroke miterlimit=\"8\" href=\"h\" o:href=\"x\" startarrow=\"block\" "
                 "startarrowwidth=\"wide\" endarrow=\"open\" endarrowlength=\"long\" linestyle=\"thinThin\"/>"
                 "</v:shape>");
    const TCT_StrokeChild& stroke = *ShapeOf(*loaded).FV_EG_ShapeElements.FV_Stroke;
    EXPECT_DOUBLE_EQ(stroke.FMiterlimit, 8);
    EXPECT_EQ(Str(stroke.FHref), "h");
    EXPECT_EQ(Str(stroke.FStartarrow), "block");
    EXPECT_EQ(Str(stroke.FStartarrowwidth), "wide");
    EXPECT_EQ(Str(stroke.FEndarrow), "open");
    EXPECT_EQ(Str(stroke.FEndarrowlength), "long");
    EXPECT_EQ(Str(stroke.FLinestyle), "thinThin");
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Attribute \"o:href\""});

    // An unreadable miterlimit leaves NaN and gives one "Invalid value" report that quotes the
    // attribute together with its value.
    auto unreadable = LoadPict("<v:oval><v:stroke miterlimit=\"abc\"/></v:oval>");
    EXPECT_TRUE(std::isnan(ShapeOf(*unreadable).FV_EG_ShapeElements.FV_Stroke->FMiterlimit));
    EXPECT_EQ(unreadable->Reports, std::vector<std::string>{"Row 0: Invalid value \"miterlimit=\"abc\"\""});
}

TEST(VmlImageData, KeepsTheRelationshipAndTitleOnly) {
    // The r:id attribute fills FO_Relid and o:title fills FO_Title. The cropleft attribute is
    // dropped without a report.
    auto loaded = LoadPict("<v:shape><v:imagedata r:id=\"rId7\" o:title=\"pic\" cropleft=\"1\"/></v:shape>");
    EXPECT_EQ(Str(ShapeOf(*loaded).FV_EG_ShapeElements.FirstImageData()->FO_Relid), "rId7");
    EXPECT_EQ(Str(ShapeOf(*loaded).FV_EG_ShapeElements.FirstImageData()->FO_Title), "pic");
    EXPECT_TRUE(loaded->Reports.empty());
    // An o:relid does not fill FO_Relid and is not reported either.
    auto relid = LoadPict("<v:rect><v:imagedata o:relid=\"rId8\"/></v:rect>");
    EXPECT_TRUE(ShapeOf(*relid).FV_EG_ShapeElements.FirstImageData()->FO_Relid.empty());
    EXPECT_TRUE(relid->Reports.empty());
}

TEST(VmlTextPathAndShadow, Attributes) {
    // The textpath keeps its string, and fitshape "True" reads as sttfTrue. The shadow's on "t"
    // reads as sttfT and obscured "false" as sttfFalse, while the offset is kept as the string
    // "2pt,2pt".
    auto loaded =
        LoadPict("<v:shape><v:textpath on=\"t\" fitshape=\"True\" string=\"WordArt text\"/>"
                 "<v:shadow on=\"t\" obscured=\"false\" color=\"gray\" offset=\"2pt,2pt\"/></v:shape>");
    const TEG_ShapeElements& elements = ElementsOf(*loaded);
    EXPECT_EQ(Str(elements.FirstTextPath()->FString), "WordArt text");
    EXPECT_EQ(elements.FirstTextPath()->FFitshape, TST_TrueFalse::sttfTrue);
    const TCT_Shadow& shadow = *elements.FV_ShadowXpgList->GetItems(0);
    EXPECT_EQ(shadow.FOn, TST_TrueFalse::sttfT);
    EXPECT_EQ(shadow.FObscured, TST_TrueFalse::sttfFalse);
    EXPECT_EQ(Str(shadow.FOffset), "2pt,2pt");
}

TEST(VmlPictureChildren, StrokeAndHandlesDirectlyInAPicture) {
    // Directly in a picture, each of these elements fills a single slot of the reader itself, not
    // of a shape. The two o:left children fill one FO_Left: the colour comes from the first and
    // the weight from the second. Only the v:h element enters the handle list. The o:other and v:x
    // elements are reported in document order.
    auto loaded =
        LoadPict("<v:stroke><o:left color=\"red\"/><o:left weight=\"1pt\"/><o:column on=\"t\"/>"
                 "<o:other/></v:stroke><v:handles><v:h position=\"p\"/><v:x/></v:handles>"
                 "<v:path v=\"m\"/><v:fill color=\"c\"/><v:shadow on=\"f\"/><v:imagedata r:id=\"r\"/>"
                 "<v:textpath string=\"s\"/>");
    const vml::TVMLReader& reader = VmlOf(*loaded);
    EXPECT_EQ(Str(reader.FV_Stroke->FO_Left->FColor), "red");
    EXPECT_EQ(Str(reader.FV_Stroke->FO_Left->FWeight), "1pt");
    EXPECT_EQ(Str(reader.FV_Stroke->FO_Column->FOn), "t");
    EXPECT_EQ(reader.FV_Handles->FV_HXpgList->Count(), 1);
    EXPECT_EQ(Str(reader.FV_Path->FV), "m");
    EXPECT_EQ(Str(reader.FV_Fill->FColor), "c");
    EXPECT_EQ(reader.FV_Shadow->FOn, TST_TrueFalse::sttfF);
    EXPECT_EQ(Str(reader.FV_Imagedata->FO_Relid), "r");
    EXPECT_EQ(Str(reader.FV_Textpath->FString), "s");
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Unknown Element \"o:other\"",
                                                         "Row 0: Unknown Element \"v:x\""}));
}

} // namespace
