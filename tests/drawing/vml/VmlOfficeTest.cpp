// The Office extension elements of VML shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/drawing/vml/VmlTestSupport.h"

namespace {

using namespace vmltest;
using namespace vml;

// ElementsOf returns the shape-elements group of the loaded shape, as a reference into ALoaded.
const TEG_ShapeElements& ElementsOf(const Loaded& ALoaded) {
    return ShapeOf(ALoaded).FV_EG_ShapeElements;
}

TEST(VmlOffice, LockReportsTheVmlExtensionAttribute) {
    // Leading the attributes, v:ext is reported, yet the aspectratio and rotation attributes after
    // it are still kept as the strings "t" and "f".
    auto loaded = LoadPict("<v:shape><o:lock v:ext=\"edit\" aspectratio=\"t\" rotation=\"f\"/></v:shape>");
    const vml::TCT_Lock& lock = *ElementsOf(*loaded).FO_LockXpgList->GetItems(0);
    EXPECT_EQ(Str(lock.FAspectratio), "t");
    EXPECT_EQ(Str(lock.FRotation), "f");
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Attribute \"v:ext\""});
}

TEST(VmlOffice, ExtrusionDefaultsAndValues) {
    // An extrusion with only on set shows the defaults: parallel type, render "Solid", plane "XY"
    // and colormode unset. The second extrusion is its own list item with every value read. Its
    // unreadable shininess "x" becomes NaN and is the only report.
    auto loaded =
        LoadPict("<v:shape><o:extrusion on=\"t\"/>"
                 "<o:extrusion type=\"perspective\" render=\"wireFrame\" plane=\"ZX\" skewangle=\"-45\" "
                 "foredepth=\"2pt\" colormode=\"custom\" shininess=\"x\"/></v:shape>");
    const TCT_ExtrusionXpgList& list = *ElementsOf(*loaded).FO_ExtrusionXpgList;
    const TCT_Extrusion& plain = *list.GetItems(0);
    EXPECT_EQ(plain.FType, TST_ExtrusionType::stetParallel);
    EXPECT_EQ(Str(plain.FRender), "Solid");
    EXPECT_EQ(Str(plain.FPlane), "XY");
    EXPECT_EQ(plain.FColormode, TST_ColorMode::stcmUnset);
    const TCT_Extrusion& set = *list.GetItems(1);
    EXPECT_EQ(set.FType, TST_ExtrusionType::stetPerspective);
    EXPECT_EQ(Str(set.FRender), "wireFrame");
    EXPECT_EQ(Str(set.FPlane), "ZX");
    EXPECT_DOUBLE_EQ(set.FSkewangle, -45); // skewangle and foredepth share a byte sum: both are read
    EXPECT_EQ(Str(set.FForedepth), "2pt");
    EXPECT_EQ(set.FColormode, TST_ColorMode::stcmCustom);
    EXPECT_TRUE(std::isnan(set.FShininess));
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Invalid value \"shininess=\"x\"\""});
}

TEST(VmlOffice, CalloutInkClipPathSkewSignatureLine) {
    // An empty callout still gives lengthspecified "F". The first clippath starts with
    // o:connecttype, which is reported, and its v is not read. The second clippath starts with v,
    // so "m1" is kept. The skew matrix and the signature line's suggested signer are kept as
    // strings.
    auto loaded =
        LoadPict("<v:shape><o:callout on=\"t\"/><o:ink i=\"12\" annotation=\"t\"/>"
                 "<o:clippath o:connecttype=\"x\" v=\"m0\"/><o:clippath v=\"m1\" w=\"2\"/>"
                 "<o:skew id=\"k\" matrix=\"1\"/><o:signatureline suggestedsigner=\"Ann\"/></v:shape>");
    // FO_Ink belongs to TCT_Shape rather than to the shared elements group. The cast depends on
    // the loaded shape being a v:shape, as it is in this markup.
    const auto& shape = static_cast<const TCT_Shape&>(ShapeOf(*loaded));
    const TEG_ShapeElements& elements = shape.FV_EG_ShapeElements;
    EXPECT_EQ(Str(elements.FO_CalloutXpgList->GetItems(0)->FLengthspecified), "F");
    EXPECT_EQ(shape.FO_Ink->FI, 12);
    EXPECT_EQ(Str(shape.FO_Ink->FAnnotation), "t");
    EXPECT_TRUE(elements.FO_ClippathXpgList->GetItems(0)->FV.empty()); // its first attribute is not "v"
    EXPECT_EQ(Str(elements.FO_ClippathXpgList->GetItems(1)->FV), "m1");
    EXPECT_EQ(Str(elements.FO_SkewXpgList->GetItems(0)->FMatrix), "1");
    EXPECT_EQ(Str(elements.FO_SignaturelineXpgList->GetItems(0)->FSuggestedsigner), "Ann");
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Attribute \"o:connecttype\""});
}

} // namespace
