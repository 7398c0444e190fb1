// Typed properties of OpenDocument style elements, and lengths in points.
#include <gtest/gtest.h>

#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/readers/odt/DvkXmlProps.h"

namespace {

// Each unit turns into points at 72 to the inch: 0.5 cm is 0.5 / 2.54 * 72 ≈ 14.17, and 5 mm is
// the same length. A pica is 12 points, 16 px at 96 to the inch is 12 points, and a bare number
// counts as points. Percentages, em, a malformed number, empty text and a negative length all give
// 0.
TEST(OdtLength, UnitsToPoints) {
    struct TCase {
        const char16_t* text;
        double points;
    };
    const TCase cases[] = {
        {u"12pt", 12.0},
        {u"0.5cm", 14.173228346456693},
        {u"5mm", 14.173228346456693},
        {u"1in", 72.0},
        {u"2pc", 24.0},
        {u"16px", 12.0},
        {u"12", 12.0},
        {u".5pt", 0.5},
        {u"120%", 0.0},
        {u"1em", 0.0},
        {u"abc", 0.0},
        {u"", 0.0},
        {u"1.2.3cm", 0.0},
        {u"-2pt", 0.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_NEAR(OdtLengthToPoints(c.text), c.points, 1e-9);
    }
}

// Each property is registered by name with a kind. Assign fills only registered names from the
// attributes, and each getter answers only for a property of its own kind, or of a kind that
// builds on it.
TEST(DvkXmlProps, AssignReadsExactNamesAndGettersCheckTheKind) {
    TDvkXmlProps props;
    props.Add<TDvkXmlPropString>(u"style:name");
    props.Add<TDvkXmlPropFloat>(u"x:float");
    props.Add<TDvkXmlPropSize>(u"fo:font-size");
    props.Add<TDvkXmlPropInteger>(u"x:int");
    props.Add<TDvkXmlPropColor>(u"fo:color");
    props.Add<TDvkXmlPropInteger>(u"bad:int");
    props.Add<TDvkXmlPropColor>(u"bad:color");
    props.Add<TDvkXmlPropFloat>(u"bad:float");
    TXpgDOMAttributes attributes;
    attributes.Add(u"style:name", u"T1");
    attributes.Add(u"x:float", u"2.5");
    attributes.Add(u"fo:font-size", u"1cm");
    attributes.Add(u"x:int", u"42");
    attributes.Add(u"FO:COLOR", u"#00FF00"); // names compare exactly
    attributes.Add(u"bad:int", u"1x");
    attributes.Add(u"bad:color", u"#zz");
    attributes.Add(u"bad:float", u"1e999");
    props.Assign(attributes);

    EXPECT_EQ(props.GetString(u"style:name"), u"T1");
    EXPECT_DOUBLE_EQ(props.GetFloat(u"x:float"), 2.5);
    // 1 cm becomes 72 / 2.54 ≈ 28.3465 points when the size is read.
    EXPECT_NEAR(props.GetSize(u"fo:font-size"), 28.346456692913385, 1e-9);
    EXPECT_NEAR(props.GetFloat(u"fo:font-size"), 28.346456692913385, 1e-9); // a size is a float
    EXPECT_EQ(props.GetInteger(u"x:int"), 42);
    // The colour stays 0 here because the attribute was given as FO:COLOR, which never matched the
    // registered name.
    EXPECT_EQ(props.GetColor(u"fo:color"), 0);
    // Another kind, or a name never registered, gives "" or 0.
    EXPECT_EQ(props.GetString(u"x:int"), u"");
    EXPECT_EQ(props.GetSize(u"x:float"), 0.0);
    EXPECT_EQ(props.GetColor(u"x:int"), 0);
    EXPECT_EQ(props.GetInteger(u"unknown"), 0);
    // Unreadable values give 0.
    EXPECT_EQ(props.GetInteger(u"bad:int"), 0);
    EXPECT_EQ(props.GetColor(u"bad:color"), 0);
    EXPECT_EQ(props.GetFloat(u"bad:float"), 0.0);

    // A second Assign with the lower-case name shows that the earlier 0 came from the name, not
    // the value: #00FF00 now reads as 0x00FF00.
    attributes.Add(u"fo:color", u"#00FF00");
    props.Assign(attributes);
    EXPECT_EQ(props.GetColor(u"fo:color"), 0x00FF00);
    EXPECT_EQ(props.GetInteger(u"fo:color"), 0x00FF00); // a colour is an integer
}

} // namespace
