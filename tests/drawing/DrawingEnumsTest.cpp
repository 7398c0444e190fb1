// The drawing enumeration tables: names by full name and per type, letter case, counts of the
// schema's value lists, and values a type lacks, which are reported and never end a load.
#include <set>
#include <string>

#include "component/common/AsciiCase.h"
#include "component/drawing/DrawingEnums.h"
#include "tests/drawing/DrawingTestSupport.h"

namespace {

using namespace drawingtest;

// Pairs a full drawing enum name with the ordinal XpgDrawingStrToEnum should give, where -1 means
// the name is not found.
struct NameCase {
    const char* Name;
    int Ordinal;
};

TEST(DrawingEnums, FullNamesAreFoundWithoutRegardToCase) {
    // Letter case is ignored, and a value starting with a digit (3dDkShadow) is found. The
    // long-form stpcvDarkBlue, the bare prefix stbwm and stjCenter, which belongs to the document
    // tables rather than the drawing ones, all give -1.
    const NameCase cases[] = {{"stbwmLtGray", 3},    {"STBWMLTGRAY", 3},
                              {"stpmtwarmmatte", 7}, {"stscvAccent1", 4},
                              {"stscvMenuBar", 29},  {"stscv3dDkShadow", 21},
                              {"stpcvAliceBlue", 0}, {"stpcvYellowGreen", 139},
                              {"ststLine", 0},       {"stpctPerspectiveRelaxedModerately", 61},
                              {"stbcHqprint", 3},    {"strfhColumn", 2},
                              {"stavCenter", 3},     {"stpcvDarkBlue", -1},
                              {"stbwm", -1},         {"stjCenter", -1}};
    for (const NameCase& c : cases)
        EXPECT_EQ(XpgDrawingStrToEnum(c.Name), c.Ordinal) << c.Name;
}

TEST(DrawingEnums, TablesHoldTheSchemasValueLists) {
    struct Count {
        // Holds a reference to the table object that XpgEnumTableOf returns.
        const TXpgEnumTable& Table;
        size_t Values;
    };
    const Count counts[] = {
        {XpgEnumTableOf<TST_SchemeColorVal>(), 17},     {XpgEnumTableOf<TST_PresetColorVal>(), 140},
        {XpgEnumTableOf<TST_SystemColorVal>(), 30},     {XpgEnumTableOf<TST_PresetPatternVal>(), 54},
        {XpgEnumTableOf<TST_ShapeType>(), 187},         {XpgEnumTableOf<TST_PresetCameraType>(), 62},
        {XpgEnumTableOf<TST_LightRigType>(), 27},       {XpgEnumTableOf<TST_PresetShadowVal>(), 20},
        {XpgEnumTableOf<TST_PresetMaterialType>(), 15}, {XpgEnumTableOf<TST_RelFromH>(), 8}};
    // Each table's spelling count must equal the length of the schema's list, and TypeName labels
    // a mismatch.
    for (const Count& c : counts)
        EXPECT_EQ(c.Table.Names.size(), c.Values) << c.Table.TypeName;
}

TEST(DrawingEnums, NoTypeHoldsANameTwice) {
    // Only names within one table are compared, lowercased and without the prefix; no check is
    // made across tables.
    for (const TXpgEnumTable* table : XpgDrawingEnumTables()) {
        std::set<std::string> names;
        for (std::string_view name : table->Names)
            EXPECT_TRUE(names.insert(AsciiLowerCase(name)).second) << table->TypeName << " " << name;
    }
}

// bwMode, read through the shape properties: a value the type lacks is reported and left unset.
TEST(DrawingEnums, AValueATypeLacksIsReportedAndLeftUnset) {
    struct Case {
        const char* Value;
        TST_BlackWhiteMode Expected;
    };
    // "LTGRAY" is read in spite of its case. An empty value and "darkGray", which the type lacks,
    // both leave stbwmUnset.
    const Case cases[] = {{"LTGRAY", TST_BlackWhiteMode::stbwmLtGray},
                          {"auto", TST_BlackWhiteMode::stbwmAuto},
                          {"", TST_BlackWhiteMode::stbwmUnset},
                          {"darkGray", TST_BlackWhiteMode::stbwmUnset}};
    for (const Case& c : cases) {
        auto loaded = Load<dml::TCT_ShapeProperties>(std::string("<pic:spPr bwMode=\"") + c.Value + "\"/>");
        EXPECT_EQ(loaded->Item().FBwMode, c.Expected) << c.Value;
        // A report is expected exactly when the value ends up unset, so the two valid spellings
        // must load silently.
        EXPECT_EQ(loaded->Reported("Invalid value \"bwMode="), c.Expected == TST_BlackWhiteMode::stbwmUnset)
            << c.Value;
    }
}

// A long-form preset colour in a picture's outline: reported, unset, and the rest of the drawing read.
TEST(DrawingEnums, ALongFormPresetColourNeverEndsTheLoad) {
    // The long-form darkBlue is placed deep inside a line's solid fill within the picture's shape
    // properties.
    auto loaded =
        LoadDrawing(InlinePicture("<pic:spPr><a:ln w=\"12700\"><a:solidFill><a:prstClr val=\"darkBlue\"/>"
                                  "</a:solidFill></a:ln></pic:spPr>"));
    const dml::TCT_LineProperties& line = *loaded->Item().FInline->FPict->FSpPr->FA_Ln;
    EXPECT_EQ(line.FW, 12700);
    const dml::TCT_PresetColor& color =
        *line.FA_EG_LineFillProperties.FA_SolidFill->FA_EG_ColorChoice.FA_PrstClr;
    // The bad value is left unset while the line width beside it is still read.
    EXPECT_EQ(color.FVal, TST_PresetColorVal::stpcvUnset);
    EXPECT_TRUE(loaded->Reported("Invalid value \"val=\"darkBlue\"\""));
    // The extent, a sibling of the picture, exists, so reading carried on past the invalid value.
    EXPECT_NE(loaded->Item().FInline->FExtent, nullptr);
}

TEST(DrawingEnums, AdjustableValues) {
    struct Case {
        const char* Text;
        int32_t Kind, Number;
        const char* Guide;
    };
    // A number gives kind 0 with Val1 set, a guide name gives kind 1 with Val2 set, and an empty
    // text gives kind -1. Each case must write back to its own text.
    const Case cases[] = {{"-5400000", 0, -5400000, ""}, {"adj1", 1, 0, "adj1"}, {"", -1, 0, ""}};
    for (const Case& c : cases) {
        dml::TST_AdjAngle value;
        dml::XpgStrToAdjAngle(TXpgText(std::string_view(c.Text)), value);
        EXPECT_EQ(value.nVal, c.Kind) << c.Text;
        EXPECT_EQ(value.Val1, c.Number) << c.Text;
        EXPECT_EQ(value.Val2, std::string_view(c.Guide)) << c.Text;
        EXPECT_EQ(ToUtf8(dml::XpgAdjAngleToStr(value)), c.Text);
    }
    // An empty text leaves a record as it was.
    dml::TST_AdjCoordinate kept;
    // After "12" sets kind 0 and Val1 12, the empty text that follows changes neither field. So
    // the kind -1 seen above for "" is the state of a record that was never set.
    dml::XpgStrToAdjCoordinate(TXpgText(std::string_view("12")), kept);
    dml::XpgStrToAdjCoordinate(TXpgText(), kept);
    EXPECT_EQ(kept.nVal, 0);
    EXPECT_EQ(kept.Val1, 12);
}

} // namespace
