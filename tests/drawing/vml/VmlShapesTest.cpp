// VML shapes, shape templates and groups: their attributes, their children, the kinds, and what a
// container keeps of several shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/drawing/vml/VmlTestSupport.h"

namespace {

using namespace vmltest;
using namespace vml;

// Each of the nine element names is loaded as a bare, self-closing element, e.g. "v:oval" becomes
// "<v:oval/>". The picture's last shape must then report the matching kind, echo the name as its
// tag, be available and cause no reports.
TEST(VmlShape, KindsByElement) {
    struct TCase {
        const char* Element;
        TXpgStdShapeType Kind;
    };
    const TCase cases[] = {
        {"v:shape", TXpgStdShapeType::xsstShape},      {"v:rect", TXpgStdShapeType::xsstRect},
        {"v:oval", TXpgStdShapeType::xsstOval},        {"v:line", TXpgStdShapeType::xsstLine},
        {"v:image", TXpgStdShapeType::xsstImage},      {"v:roundrect", TXpgStdShapeType::xsstRoundRect},
        {"v:arc", TXpgStdShapeType::xsstArc},          {"v:curve", TXpgStdShapeType::xsstCurve},
        {"v:polyline", TXpgStdShapeType::xsstPolyline}};
    for (const TCase& c : cases) {
        auto loaded = LoadPict("<" + std::string(c.Element) + "/>");
        const TCT_ShapeStd& shape = ShapeOf(*loaded);
        EXPECT_EQ(shape.StdShapeType(), c.Kind) << c.Element;
        EXPECT_EQ(shape.TagName(), c.Element);
        EXPECT_TRUE(shape.Available()) << c.Element;
        EXPECT_TRUE(loaded->Reports.empty()) << c.Element;
    }
}

// One v:shape carries every attribute under test. The static_cast to TCT_Shape relies on v:shape
// loading as the plain shape kind, as shown above.
TEST(VmlShape, AttributesAreMatchedWithTheirPrefixes) {
    auto loaded =
        LoadPict("<v:shape id=\"Box 1\" type=\"#_x0000_t202\" style=\"width:10pt\" path=\"m,l\" "
                 "adj=\"5400\" fillcolor=\"red\" strokecolor=\"#00ff00\" strokeweight=\"2pt\" "
                 "href=\"http://a\" title=\"T\" alt=\"A\" coordsize=\"21600,21600\" print=\"False\" "
                 "o:spid=\"_x0000_s1\" o:regroupid=\"7\" o:hr=\"t\" o:hrstd=\"t\" o:hralign=\"center\" "
                 "o:hrpct=\"500\" o:gfxdata=\"12\" equationxml=\"e\" spid=\"x\" w:hr=\"t\"/>");
    const auto& shape = static_cast<const TCT_Shape&>(ShapeOf(*loaded));
    EXPECT_EQ(Str(shape.FId), "Box 1");
    EXPECT_EQ(Str(shape.FType), "#_x0000_t202");
    EXPECT_EQ(Str(shape.FStyle), "width:10pt");
    EXPECT_EQ(Str(shape.FPath), "m,l");
    EXPECT_EQ(Str(shape.FAdj), "5400");
    EXPECT_EQ(Str(shape.FFillColor), "red");
    EXPECT_EQ(Str(shape.FStrokeColor), "#00ff00");
    EXPECT_EQ(Str(shape.FStrokeWeight), "2pt");
    EXPECT_EQ(Str(shape.FHref), "http://a");
    EXPECT_EQ(Str(shape.FTitle), "T");
    EXPECT_EQ(Str(shape.FAlt), "A");
    EXPECT_EQ(Str(shape.FCoordsize), "21600,21600");
    // print="False" reads as sttfFalse, so this enumeration accepts a capitalised spelling.
    EXPECT_EQ(shape.FPrint, TST_TrueFalse::sttfFalse);
    EXPECT_EQ(Str(shape.FO_Spid), "_x0000_s1");
    // o:regroupid and o:gfxdata are read as integers (7 and 12), and o:hrpct as a floating value
    // (500).
    EXPECT_EQ(shape.FO_Regroupid, 7);
    EXPECT_EQ(Str(shape.FO_Hr), "t");
    EXPECT_EQ(Str(shape.FO_Hrstd), "t");
    EXPECT_EQ(Str(shape.FO_Hralign), "center");
    EXPECT_DOUBLE_EQ(shape.FO_Hrpct, 500);
    EXPECT_EQ(shape.FO_Gfxdata, 12);
    EXPECT_EQ(Str(shape.FEquationxml), "e");
    // There is no stroked attribute, so the field keeps its default of true.
    EXPECT_TRUE(shape.FStroked);
    // An Office attribute without its prefix, or with another prefix, is not the Office attribute.
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Unknown Attribute \"spid\"",
                                                         "Row 0: Unknown Attribute \"w:hr\""}));
}

// A bare v:rect shows the unset markers: empty text, sttfUnset, kXpgUnsetInt for integers, NaN for
// floating values, stroked true and no wrap. NaN is checked with isnan because it never compares
// equal to itself.
TEST(VmlShape, UnsetFieldsKeepTheirMarkers) {
    auto loaded = LoadPict("<v:rect/>");
    const TCT_ShapeStd& shape = ShapeOf(*loaded);
    EXPECT_TRUE(shape.FId.empty());
    EXPECT_EQ(shape.FPrint, TST_TrueFalse::sttfUnset);
    EXPECT_EQ(shape.FO_Regroupid, kXpgUnsetInt);
    EXPECT_TRUE(std::isnan(shape.FO_Hrpct));
    EXPECT_TRUE(shape.FStroked);
    EXPECT_EQ(shape.Fw10Wrap, TST_w10Wrap::stw10wNone);
}

// An unreadable Boolean is reported and takes the default; it never ends the load.
TEST(VmlShape, StrokedReadsSixSpellingsAndKeepsItsDefaultOtherwise) {
    struct TCase {
        const char* Attribute;
        bool Stroked;
        const char* Report;
    };
    // The cases are three false spellings, "t", no attribute at all, and two values that cannot be
    // read. A report quotes the whole attribute as written, e.g. Row 0: Invalid value
    // "stroked="on"".
    const TCase cases[] = {{"stroked=\"f\"", false, nullptr},
                           {"stroked=\"FALSE\"", false, nullptr},
                           {"stroked=\"0\"", false, nullptr},
                           {"stroked=\"t\"", true, nullptr},
                           {"", true, nullptr},
                           {"stroked=\"on\"", true, "stroked=\"on\""},
                           {"stroked=\"\"", true, "stroked=\"\""}};
    for (const TCase& c : cases) {
        // A second run follows the picture, so a load that stopped at the bad value would show one
        // paragraph item instead of two.
        auto loaded =
            LoadPict("<v:roundrect " + std::string(c.Attribute) + "/>", "<w:r><w:t>after</w:t></w:r>");
        EXPECT_EQ(ShapeOf(*loaded).FStroked, c.Stroked) << c.Attribute;
        // When the case has no report text, the expected list is empty.
        const std::vector<std::string> reports =
            c.Report ? std::vector<std::string>{"Row 0: Invalid value \"" + std::string(c.Report) + "\""}
                     : std::vector<std::string>{};
        EXPECT_EQ(loaded->Reports, reports) << c.Attribute;
        EXPECT_EQ(loaded->Para(0).FEG_PContents.Count(), 2) << "reading goes on after " << c.Attribute;
    }
}

// The unknown child's stroked attribute is read as the shape's own. "maybe" therefore replaces the
// earlier "f", and since it cannot be read, the result is the default true rather than the earlier
// false.
TEST(VmlShape, AnUnreadableStrokedTakesTheDefaultEvenAfterAReadableOne) {
    auto loaded = LoadPict("<v:shape stroked=\"f\"><v:unknown stroked=\"maybe\"/></v:shape>");
    EXPECT_TRUE(ShapeOf(*loaded).FStroked);
    EXPECT_TRUE(loaded->Reported("Invalid value \"stroked=\"maybe\"\""));
}

// A value outside the enumeration leaves the field unset and makes a report, without stopping the
// load.
TEST(VmlShape, EnumerationsOutsideTheirListAreReported) {
    auto loaded = LoadPict("<v:rect print=\"x\"/>");
    EXPECT_EQ(ShapeOf(*loaded).FPrint, TST_TrueFalse::sttfUnset);
    EXPECT_TRUE(loaded->Reported("Invalid value \"print=\"x\"\""));
}

// The wrap type is trimmed (" tight " reads as tight) and matched case-sensitively ("Square" gives
// none). A later w10:wrap without a type keeps the earlier square. A v:rect nested inside w10:wrap
// is not read at all.
TEST(VmlShape, WrapIsReadFromW10WrapAndItsAttributesGoNowhereElse) {
    struct TCase {
        const char* Children;
        TST_w10Wrap Wrap;
    };
    const TCase cases[] = {
        {"<w10:wrap type=\"square\"/>", TST_w10Wrap::stw10wSquare},
        {"<w10:wrap type=\" tight \"/>", TST_w10Wrap::stw10wTight},
        {"<w10:wrap type=\"through\"/>", TST_w10Wrap::stw10wTrough},
        {"<w10:wrap type=\"topAndBottom\"/>", TST_w10Wrap::stw10wTopAndBottom},
        {"<w10:wrap type=\"none\"/>", TST_w10Wrap::stw10wNone},
        {"<w10:wrap type=\"Square\"/>", TST_w10Wrap::stw10wNone},
        {"<w10:wrap type=\"square\"/><w10:wrap anchorx=\"page\"/>", TST_w10Wrap::stw10wSquare},
        {"<w10:wrap type=\"square\"><v:rect/></w10:wrap>", TST_w10Wrap::stw10wSquare},
    };
    for (const TCase& c : cases) {
        auto loaded = LoadPict("<v:shape type=\"#t\">" + std::string(c.Children) + "</v:shape>");
        const vml::TVMLReader& reader = VmlOf(*loaded);
        // This is an ASSERT because if the nested v:rect had become the last shape, the checks
        // that follow would test the wrong shape.
        ASSERT_EQ(reader.ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstShape)
            << "nothing inside w10:wrap is read: " << c.Children;
        EXPECT_EQ(reader.ShapeStd()->Fw10Wrap, c.Wrap) << c.Children;
        // The shape's type stays "#t": the type attribute of w10:wrap is not read as the shape's,
        // unlike the attributes of an unknown child.
        EXPECT_EQ(Str(reader.ShapeStd()->FType), "#t") << c.Children;
        EXPECT_TRUE(loaded->Reports.empty()) << c.Children;
    }
}

// The unknown child's type="#b" overwrites the shape's "#a". A v:fill nested inside the unknown
// child still lands in the shape's fill list, and only the unknown element itself is reported.
TEST(VmlShape, AnUnknownChildIsAbsorbedAndItsAttributesReadAsTheShapes) {
    auto loaded = LoadPict("<v:shape type=\"#a\"><v:unknown type=\"#b\"><v:fill color=\"red\"/></v:unknown>"
                           "</v:shape>");
    const TCT_ShapeStd& shape = ShapeOf(*loaded);
    EXPECT_EQ(Str(shape.FType), "#b");
    ASSERT_NE(shape.FV_EG_ShapeElements.FV_FillXpgList, nullptr); // known children inside are still read
    EXPECT_EQ(shape.FV_EG_ShapeElements.FV_FillXpgList->Count(), 1);
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Element \"v:unknown\""});
}

TEST(VmlShape, ElementGroupKeepsOneOrAListByKind) {
    auto loaded =
        LoadPict("<v:shape>"
                 "<v:stroke dashstyle=\"dash\" endcap=\"round\"/><v:stroke dashstyle=\"longDash\"/>"
                 "<v:fill color=\"red\"/><v:fill color=\"blue\"/>"
                 "<v:path textboxrect=\"0,0,1,1\"/><v:shadow on=\"t\"/>"
                 "<v:textpath string=\"first\"/><v:textpath string=\"second\"/>"
                 "<v:imagedata r:id=\"rId7\"/><v:imagedata r:id=\"rId8\"/>"
                 "<o:skew on=\"t\"/><o:extrusion on=\"t\"/><o:callout on=\"t\"/><o:lock text=\"t\"/>"
                 "<o:clippath v=\"m\"/><o:signatureline id=\"s\"/><o:ink i=\"3\"/>"
                 "</v:shape>");
    const auto& shape = static_cast<const TCT_Shape&>(ShapeOf(*loaded));
    const TEG_ShapeElements& group = shape.FV_EG_ShapeElements;
    // A second v:stroke overwrites what it carries and keeps the rest.
    EXPECT_EQ(Str(group.FV_Stroke->FDashstyle), "longDash");
    EXPECT_EQ(Str(group.FV_Stroke->FEndcap), "round");
    // Two v:fill elements give a list of two entries, whereas the two v:stroke elements were
    // merged into a single object.
    EXPECT_EQ(group.FV_FillXpgList->Count(), 2);
    EXPECT_EQ(Str(group.FV_Path->FTextboxrect), "0,0,1,1");
    EXPECT_EQ(group.FV_ShadowXpgList->Count(), 1);
    // FirstTextPath and FirstImageData return the first of two entries: "first", and rId7 from
    // r:id, kept in FO_Relid.
    EXPECT_EQ(Str(group.FirstTextPath()->FString), "first");
    EXPECT_EQ(Str(group.FirstImageData()->FO_Relid), "rId7");
    EXPECT_EQ(group.FO_SkewXpgList->Count(), 1);
    EXPECT_EQ(group.FO_ExtrusionXpgList->Count(), 1);
    EXPECT_EQ(group.FO_CalloutXpgList->Count(), 1);
    EXPECT_EQ(Str(group.FO_LockXpgList->GetItems(0)->FText), "t");
    EXPECT_EQ(Str(group.FO_ClippathXpgList->GetItems(0)->FV), "m");
    EXPECT_EQ(group.FO_SignaturelineXpgList->Count(), 1);
    // o:ink is kept on the shape itself, not in the element group, and its i="3" is read as an
    // integer.
    EXPECT_EQ(shape.FO_Ink->FI, 3);
    EXPECT_TRUE(loaded->Reports.empty());
}

// The v:f placed directly under v:shapetype is dropped. Every v:f inside v:formulas is kept,
// across both blocks and in document order. A v:h counts whether it sits inside v:handles or not.
TEST(VmlShape, FormulasAndHandles) {
    auto loaded = LoadPict("<v:shapetype><v:f eqn=\"dropped\"/>"
                           "<v:formulas><v:f eqn=\" sum @0 1 0 \"/><v:f/></v:formulas>"
                           "<v:formulas><v:f eqn=\"prod @1 2 1\"/></v:formulas>"
                           "<v:handles><v:h position=\"#0,topLeft\" invx=\"true\"/></v:handles>"
                           "<v:h position=\"#1,bottomRight\"/></v:shapetype>");
    const TEG_ShapeElements& group = VmlOf(*loaded).Shapetype()->FV_EG_ShapeElements;
    ASSERT_NE(group.FFormulas, nullptr);
    std::vector<std::string> formulas;
    for (const TXpgText& formula : group.FFormulas->FItems)
        formulas.push_back(Str(formula));
    // The first formula loses its surrounding spaces, a v:f with no eqn adds an empty entry, and
    // the second v:formulas block appends instead of replacing.
    EXPECT_EQ(formulas, (std::vector<std::string>{"sum @0 1 0", "", "prod @1 2 1"}));
    ASSERT_EQ(group.FV_Handles->Count(), 2); // a v:h without v:handles counts too
    EXPECT_EQ(Str(group.FV_Handles->GetItems(0)->FPosition), "#0,topLeft");
    // invx="true" reads as sttfTrue.
    EXPECT_EQ(group.FV_Handles->GetItems(0)->FInvx, TST_TrueFalse::sttfTrue);
    EXPECT_EQ(Str(group.FV_Handles->GetItems(1)->FPosition), "#1,bottomRight");
    EXPECT_TRUE(loaded->Reports.empty());
}

TEST(VmlShape, LineEndPointsInPoints) {
    struct TCase {
        const char* From;
        const char* To;
        double X1, Y1, X2, Y2;
    };
    // Each coordinate goes through the points conversion, and a missing part reads as 0. "10pt"
    // gives (10, 0), and "1in,2cm" gives (72, 56.69…). "12700,25400" has no unit, so each value is
    // divided by 12700, giving (1, 2). "-1pt" is unreadable because a sign is not part of the
    // number, and "x" is unreadable too, so both give 0. ",5pt" gives (0, 5).
    const TCase cases[] = {{"10pt", "1in,2cm", 10, 0, 72, 2 * 72 / 2.54},
                           {"12700,25400", "-1pt,x", 1, 2, 0, 0},
                           {"", ",5pt", 0, 0, 0, 5}};
    for (const TCase& c : cases) {
        auto loaded = LoadPict("<v:line from=\"" + std::string(c.From) + "\" to=\"" + c.To +
                               "\" strokecolor=\"blue\"/>");
        const auto& line = static_cast<const TCT_Line&>(ShapeOf(*loaded));
        // The tolerance absorbs rounding in the cm conversion.
        EXPECT_NEAR(line.FX1, c.X1, 1e-9) << c.From;
        EXPECT_NEAR(line.FY1, c.Y1, 1e-9) << c.From;
        EXPECT_NEAR(line.FX2, c.X2, 1e-9) << c.To;
        EXPECT_NEAR(line.FY2, c.Y2, 1e-9) << c.To;
        EXPECT_EQ(Str(line.FStrokeColor), "blue");
    }
}

// arcsize keeps its text unchanged, including the trailing "f".
TEST(VmlShape, KindsWithAttributesOfTheirOwn) {
    auto loaded = LoadPict("<v:roundrect arcsize=\"10923f\"/>");
    EXPECT_EQ(Str(static_cast<const TCT_RoundRect&>(ShapeOf(*loaded)).FArcsize), "10923f");

    // An arc, a curve and a polyline read only their own attributes.
    loaded = LoadPict("<v:arc startAngle=\"90\" endAngle=\"x\" id=\"a\"/>");
    // startAngle "90" reads as 90. endAngle "x" gives NaN plus a report. id is not an arc
    // attribute, so it is reported and FId stays empty. Reports follow attribute order.
    const auto& arc = static_cast<const TCT_Arc&>(ShapeOf(*loaded));
    EXPECT_DOUBLE_EQ(arc.FStartAngle, 90);
    EXPECT_TRUE(std::isnan(arc.FEndAngle));
    EXPECT_TRUE(arc.FId.empty());
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Invalid value \"endAngle=\"x\"\"",
                                                         "Row 0: Unknown Attribute \"id\""}));

    // The curve keeps its points as text; style is reported as unknown and stays empty.
    loaded = LoadPict("<v:curve from=\"0,0\" control1=\"1,1\" control2=\"2,2\" to=\"3,3\" style=\"s\"/>");
    const auto& curve = static_cast<const TCT_Curve&>(ShapeOf(*loaded));
    EXPECT_EQ(Str(curve.FControl2), "2,2");
    EXPECT_EQ(Str(curve.FTo), "3,3");
    EXPECT_TRUE(curve.FStyle.empty());
    EXPECT_TRUE(loaded->Reported("Unknown Attribute \"style\""));

    // The polyline keeps points as text. o:ink still creates its object, but i="x" leaves
    // kXpgUnsetInt and makes a report. The v:fill creates no fill list and adds no report.
    loaded = LoadPict("<v:polyline points=\"0,0 10,10\"><o:ink i=\"x\"/><v:fill/></v:polyline>");
    const auto& polyline = static_cast<const TCT_PolyLine&>(ShapeOf(*loaded));
    EXPECT_EQ(Str(polyline.FPoints), "0,0 10,10");
    EXPECT_EQ(polyline.FO_Ink->FI, kXpgUnsetInt);
    EXPECT_EQ(polyline.FV_EG_ShapeElements.FV_FillXpgList, nullptr); // taken silently by the polyline
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Invalid value \"i=\"x\"\""});
}

// Every kind of shape hands its v:textbox to its holder: the picture for a shape standing in it, the
// group for a shape inside one (the shape then keeps the box). w10:wrap stays unknown to an arc.
TEST(VmlShape, EveryKindHandsItsTextBoxToItsHolder) {
    // The box holds a single paragraph, so the kept box must show exactly one block.
    const std::string box = "<v:textbox><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p></w:txbxContent>"
                            "</v:textbox>";
    for (const char* kind : {"v:shape", "v:rect", "v:oval", "v:line", "v:image", "v:roundrect", "v:arc",
                             "v:curve", "v:polyline"}) {
        // SCOPED_TRACE tags every failure in this iteration with the kind.
        SCOPED_TRACE(kind);
        const std::string shape = "<" + std::string(kind) + ">" + box + "</" + kind + ">";
        // Standing alone, the shape passes its box to the picture and remains the last shape.
        auto loaded = LoadPict(shape);
        ASSERT_NE(PictOf(*loaded).TextBox(), nullptr);
        EXPECT_EQ(PictOf(*loaded).TextBox()->FBlockContents.Count(), 1);
        EXPECT_EQ(ShapeOf(*loaded).TagName(), kind);
        EXPECT_TRUE(loaded->Reports.empty());

        // A v:rect follows the box-holding shape, so that shape is not the group's last shape. It
        // must still be listed once in TextBoxShapes, while the picture gets no box.
        auto grouped = LoadPict("<v:group>" + shape + "<v:rect/></v:group>");
        const TCT_Group& group = *VmlOf(*grouped).FV_Group;
        ASSERT_EQ(group.TextBoxShapes().size(), 1u);
        // dynamic_cast returns null if the kept object is missing or of some other type, and the
        // ASSERT that follows catches either case.
        const auto* kept = dynamic_cast<const TCT_TextBox*>(group.TextBoxShapes()[0].Item->FTextBox.get());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->FBlockContents.Count(), 1);
        EXPECT_EQ(PictOf(*grouped).TextBox(), nullptr);
    }
    // An arc does not know w10:wrap, while v:shape reads it, as shown in the wrap test.
    auto wrapped = LoadPict("<v:arc><w10:wrap type=\"square\"/></v:arc>");
    EXPECT_TRUE(wrapped->Reported("Unknown Element \"w10:wrap\""));
}

// Inside a template, v:textbox and w10:wrap are both reported as unknown, and no box reaches the
// picture.
TEST(VmlShape, ATextBoxInATemplateIsAnUnknownElement) {
    auto loaded = LoadPict("<v:shapetype><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"
                           "<w10:wrap type=\"square\"/></v:shapetype>");
    EXPECT_EQ(PictOf(*loaded).TextBox(), nullptr);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"v:textbox\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"w10:wrap\""));
}

// Unlike stroked, filled reports nothing for an unreadable value. "on", the empty string and "f"
// all read as false, while t, TRUE and 1 read as true.
TEST(VmlShapetype, AttributesAndLenientFilled) {
    struct TCase {
        const char* Filled;
        bool Value;
    };
    const TCase cases[] = {{"t", true},   {"TRUE", true}, {"1", true},
                           {"on", false}, {"", false},    {"f", false}};
    for (const TCase& c : cases) {
        auto loaded =
            LoadPict("<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" path=\"m,l\" adj=\"1\" "
                     "o:master=\"m\" filled=\"" +
                     std::string(c.Filled) + "\"/>");
        const TCT_Shapetype& type = *VmlOf(*loaded).Shapetype();
        EXPECT_EQ(type.FFilled, c.Value) << c.Filled;
        EXPECT_EQ(Str(type.FId), "_x0000_t202");
        EXPECT_EQ(Str(type.FPath), "m,l");
        EXPECT_EQ(Str(type.FAdj), "1");
        EXPECT_EQ(Str(type.FCoordsize), "21600,21600");
        EXPECT_EQ(Str(type.FO_Master), "m");
        EXPECT_TRUE(loaded->Reports.empty()) << c.Filled;
    }
}

// A group keeps its last shape and every template, in document order; a second group inside it is read
// into the first.
TEST(VmlGroup, KeepsItsLastShapeAndEveryTemplateAndReusesItsGroup) {
    // editas and coordsize are group attributes, while id and style are reported as unknown. The
    // rect is replaced by the oval as last shape. Both nested v:group elements are read into one
    // inner group, so its v:image replaces the v:line. A v:textbox placed directly in the group
    // adds no text-box shape, and the v:fill joins the group's own element group.
    auto loaded = LoadPict("<v:group id=\"g\" style=\"s\" editas=\"radial\" coordsize=\"10,10\">"
                           "<v:rect/><v:oval/><v:group><v:line/></v:group><v:group><v:image/></v:group>"
                           "<v:shapetype id=\"t1\"/><v:shapetype adj=\"2\"/><v:textbox/><v:fill/></v:group>");
    const TCT_Group& group = *VmlOf(*loaded).FV_Group;
    EXPECT_EQ(group.FEditas, TST_EditAs::steaRadial);
    EXPECT_EQ(Str(group.FCoordsize), "10,10");
    EXPECT_EQ(group.ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstOval);
    EXPECT_EQ(group.FV_Group->ShapeStd()->StdShapeType(), TXpgStdShapeType::xsstImage);
    EXPECT_TRUE(group.TextBoxShapes().empty());
    ASSERT_NE(group.FV_ShapetypeXpgList, nullptr);
    ASSERT_EQ(group.FV_ShapetypeXpgList->Count(), 2);
    EXPECT_EQ(Str(group.FV_ShapetypeXpgList->GetItems(0)->FId), "t1");
    // The two templates are kept separately, not merged: the first has only id, the second only
    // adj.
    EXPECT_TRUE(group.FV_ShapetypeXpgList->GetItems(0)->FAdj.empty());
    EXPECT_TRUE(group.FV_ShapetypeXpgList->GetItems(1)->FId.empty());
    EXPECT_EQ(Str(group.FV_ShapetypeXpgList->GetItems(1)->FAdj), "2");
    EXPECT_EQ(group.FV_EG_ShapeElements.FV_FillXpgList->Count(), 1);
    EXPECT_EQ(VmlOf(*loaded).ShapeStd(), nullptr); // the group's shapes are its own
    EXPECT_EQ(loaded->Reports, (std::vector<std::string>{"Row 0: Unknown Attribute \"id\"",
                                                         "Row 0: Unknown Attribute \"style\""}));
}

// Each shape of a group keeps its own text box, made by the picture; the group keeps, besides its last
// shape, every shape that holds a box, in document order, in groups inside it too.
TEST(VmlGroup, ShapesInAGroupKeepTheirTextBoxes) {
    const std::string box = "<v:textbox><w:txbxContent><w:p><w:r><w:t>in group</w:t></w:r></w:p>"
                            "</w:txbxContent></v:textbox>";
    // Shapes a and c hold boxes, b and d do not, and e holds a box inside a nested group.
    auto loaded = LoadPict("<v:group><v:roundrect id=\"a\">" + box + "</v:roundrect><v:rect id=\"b\"/>"
                           "<v:shape id=\"c\">" + box + "</v:shape><v:oval id=\"d\"/>"
                           "<v:group><v:rect id=\"e\">" + box + "</v:rect></v:group></v:group>");
    EXPECT_EQ(PictOf(*loaded).TextBox(), nullptr);
    const TCT_Group& group = *VmlOf(*loaded).FV_Group;
    // The outer list holds two entries, a then c. e belongs to the inner group, and b and d have
    // no box.
    ASSERT_EQ(group.TextBoxShapes().size(), 2u);
    EXPECT_EQ(Str(group.TextBoxShapes()[0].Item->FId), "a");
    EXPECT_EQ(Str(group.TextBoxShapes()[1].Item->FId), "c");
    const auto* first = dynamic_cast<const TCT_TextBox*>(group.TextBoxShapes()[0].Item->FTextBox.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FBlockContents.Count(), 1);
    // The outer group's last shape, d, has no box. The inner group's last shape, e, keeps its own
    // box.
    EXPECT_EQ(Str(group.ShapeStd()->FId), "d");
    EXPECT_EQ(group.ShapeStd()->FTextBox.get(), nullptr);
    EXPECT_NE(group.FV_Group->ShapeStd()->FTextBox.get(), nullptr);
    EXPECT_TRUE(loaded->Reports.empty());
}

} // namespace
