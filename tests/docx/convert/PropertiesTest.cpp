// Run, paragraph and border properties as the model stores them.
#include <cctype>

#include <gtest/gtest.h>

#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkShade.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkRevisionData.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// The character properties of the first run of a one-paragraph document.
TDvkCHPX* RunProps(const TLoaded& ALoaded) {
    // Paragraph 0 and item 0 are read without any bounds check, so callers must load a body that
    // starts with a run.
    return Para(ALoaded.Doc, 0).GetItems(0)->CHPX();
}

// The run's text is always "x"; only the w:rPr contents vary between tests.
std::unique_ptr<TLoaded> LoadRun(const std::string& ARPr) {
    return LoadBody(P("<w:r><w:rPr>" + ARPr + "</w:rPr><w:t>x</w:t></w:r>"));
}

std::unique_ptr<TLoaded> LoadPara(const std::string& APPr) {
    return LoadBody(P("<w:pPr>" + APPr + "</w:pPr>" + R("x")));
}

TEST(RunProperties, FontsSizesAndFlags) {
    auto loaded =
        LoadRun("<w:rFonts w:ascii=\"Arial\" w:eastAsia=\"SimSun\"/><w:sz w:val=\"25\"/><w:b w:val=\"0\"/>"
                "<w:i/><w:caps w:val=\"true\"/><w:u w:val=\"double\" w:color=\"FF0000\"/>"
                "<w:vertAlign w:val=\"superscript\"/><w:color w:val=\"123456\"/>"
                "<w:highlight w:val=\"yellow\"/>");
    TDvkCHPX* chpx = RunProps(*loaded);
    ASSERT_NE(chpx, nullptr);
    // FontName is expected to follow the eastAsia font, not ascii.
    EXPECT_EQ(chpx->FontName(), u"SimSun");
    EXPECT_EQ(chpx->Ascii(), u"Arial");
    EXPECT_EQ(chpx->EastAsia(), u"SimSun");
    // w:sz is in half-points, so 25 gives 12.5 points.
    EXPECT_DOUBLE_EQ(chpx->Size(), 12.5);
    EXPECT_TRUE(chpx->Assigned(TDvkChpId::dvxciBold)); // present and off, not absent
    EXPECT_FALSE(chpx->Bold());
    EXPECT_TRUE(chpx->Italic());
    EXPECT_TRUE(chpx->AllCaps());
    EXPECT_EQ(chpx->Underline(), TDvkChpUnderline::dvxcuDouble);
    EXPECT_EQ(chpx->UnderlineColor(), 0xFF0000u);
    EXPECT_EQ(chpx->SubSuperscript(), TDvkChpSubSuperscript::dvxcssSuperscript);
    EXPECT_EQ(chpx->Color(), 0x123456u);
    EXPECT_EQ(chpx->HighlightColor(), TDvkHighlighColor::ahcYellow);
}

// w:sz counts eighths of a point, so 8 gives 1 point. 400 would be 50 points but is expected as
// 25, that is, capped at 200 eighths. 0 gives 0.0625.
TEST(RunProperties, BorderWidthIsClampedThenInPoints) {
    struct TCase {
        const char* sz;
        double width;
    };
    for (const TCase& c : {TCase{"0", 0.0625}, TCase{"400", 25.0}, TCase{"8", 1.0}}) {
        auto loaded = LoadRun(std::string("<w:bdr w:val=\"single\" w:sz=\"") + c.sz +
                              "\" w:space=\"2\" w:color=\"auto\"/>");
        TDvkDocPropBorder* border = RunProps(*loaded)->Border();
        ASSERT_NE(border, nullptr) << c.sz;
        EXPECT_EQ(border->Style(), TST_Border::stbSingle);
        EXPECT_DOUBLE_EQ(border->Width(), c.width) << c.sz;
        // The colour "auto" is stored as 0xFF000000.
        EXPECT_EQ(border->Color(), 0xFF000000u);
        EXPECT_DOUBLE_EQ(border->Space(), 2.0);
    }
}

// The current properties are bold. The w:rPrChange keeps the former italic-only properties as a
// revision of type artFormatCHPX, with its id and author.
TEST(RunProperties, FormattingChangeKeepsTheFormerProperties) {
    auto loaded =
        LoadRun("<w:b/><w:rPrChange w:id=\"7\" w:author=\"Ann\"><w:rPr><w:i/></w:rPr></w:rPrChange>");
    TDvkCHPX* chpx = RunProps(*loaded);
    ASSERT_NE(chpx, nullptr);
    ASSERT_NE(chpx->Revision(), nullptr);
    EXPECT_EQ(chpx->Revision()->RevType(), TDvkRevisionType::artFormatCHPX);
    EXPECT_EQ(chpx->Revision()->Id(), 7);
    EXPECT_EQ(chpx->Revision()->Author(), u"Ann");
    ASSERT_NE(chpx->Revision()->CHPX(), nullptr);
    EXPECT_TRUE(chpx->Revision()->CHPX()->Italic());
}

TEST(ParagraphProperties, IndentsSpacingAndAlignment) {
    auto loaded =
        LoadPara("<w:ind w:left=\"720\" w:hanging=\"360\"/><w:spacing w:before=\"1200\" w:after=\"240\" "
                 "w:line=\"360\" w:lineRule=\"exact\"/><w:jc w:val=\"both\"/><w:keepNext/>"
                 "<w:outlineLvl w:val=\"2\"/><w:contextualSpacing w:val=\"0\"/>");
    TDvkPAPX* papx = Para(loaded->Doc, 0).PAPX();
    ASSERT_NE(papx, nullptr);
    // Twips over 20 give points: 720 gives 36, hanging 360 gives 18, and after 240 gives 12.
    EXPECT_DOUBLE_EQ(papx->IndentLeft(), 36.0);
    EXPECT_DOUBLE_EQ(papx->IndentHanging(), 18.0);
    EXPECT_FALSE(papx->Has(TDvkPapId::dvxpiSpaceBefore)); // 60 points and more read as not given
    EXPECT_DOUBLE_EQ(papx->SpaceAfter(), 12.0);
    EXPECT_DOUBLE_EQ(papx->LineSpacing(), 1.5);
    EXPECT_EQ(papx->LineSpacingType(), TDvkPAPLineSpacingType::aplstExactly);
    EXPECT_EQ(papx->Alignment(), TDvkPapTextAlign::dvxptaJustify);
    EXPECT_TRUE(papx->KeepNext());
    EXPECT_EQ(papx->OutlineLevel(), 2);
    EXPECT_TRUE(papx->ContextualSpacing()); // presence counts
}

// With "clear", only w:fill matters and becomes the paragraph colour, with no shade object.
// "solid" makes a shade of pattern 2, and its "auto" fill is stored as 0xFF000000.
TEST(ParagraphProperties, ClearShadingIsAColourOtherPatternsAShade) {
    auto clear = LoadPara("<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/>");
    EXPECT_EQ(Para(clear->Doc, 0).PAPX()->Color(), 0xFFFF00u);
    EXPECT_EQ(Para(clear->Doc, 0).PAPX()->Shade(), nullptr);
    auto solid = LoadPara("<w:shd w:val=\"solid\" w:color=\"00FF00\" w:fill=\"auto\"/>");
    TDvkPAPXShade* shade = Para(solid->Doc, 0).PAPX()->Shade();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->Pattern(), 2);
    EXPECT_EQ(shade->Color().Color, 0x00FF00u);
    EXPECT_EQ(shade->Fill().Color, 0xFF000000u);
}

TEST(ParagraphProperties, TabStops) {
    auto loaded =
        LoadPara("<w:tabs><w:tab w:val=\"bar\" w:pos=\"1440\"/><w:tab w:val=\"right\" w:leader=\"dot\" "
                 "w:pos=\"2880\"/><w:tab w:val=\"clear\" w:pos=\"100\"/></w:tabs>");
    TDvkTabStops* stops = Para(loaded->Doc, 0).PAPX()->TabStops();
    ASSERT_NE(stops, nullptr);
    // The clear tab is dropped, leaving the bar and right tabs. The bar tab is stored as
    // left-aligned at 1440 twips, which is 72 points.
    ASSERT_EQ(stops->Count(), 2);
    EXPECT_DOUBLE_EQ(stops->GetItems(0)->Position(), 72.0);
    EXPECT_EQ(stops->GetItems(0)->Alignment(), TDvkTabStopAlignment::atsaLeft);
    EXPECT_EQ(stops->GetItems(1)->Alignment(), TDvkTabStopAlignment::atsaRight);
    EXPECT_EQ(stops->GetItems(1)->Leader(), TDvkTabStopLeader::atslDot);
}

TEST(ParagraphProperties, BordersAndMarkProperties) {
    auto loaded = LoadPara("<w:pBdr><w:top w:val=\"double\" w:sz=\"16\" w:color=\"0000FF\"/><w:between "
                           "w:val=\"single\"/></w:pBdr><w:rPr><w:b/></w:rPr>");
    TDvkPAPX* papx = Para(loaded->Doc, 0).PAPX();
    // AddBorderTop is used here to read the top border the loader made. sz 16 eighths gives 2
    // points.
    TDvkDocPropBorder* top = papx->AddBorderTop();
    EXPECT_EQ(top->Style(), TST_Border::stbDouble);
    EXPECT_DOUBLE_EQ(top->Width(), 2.0);
    EXPECT_EQ(top->Color(), 0x0000FFu);
    // The w:rPr inside w:pPr becomes the paragraph's own CHPX.
    ASSERT_NE(papx->CHPX(), nullptr);
    EXPECT_TRUE(papx->CHPX()->Bold());
}

TEST(ParagraphProperties, SplitRunPiecesTakeTheFormattingOfTheTextBefore) {
    auto loaded = LoadBody(P("<w:r><w:rPr><w:b/></w:rPr><w:t>Hello</w:t><w:tab/><w:t>World</w:t></w:r>"));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    // The run splits into Hello, the tab and World. The tab piece carries no CHPX, while World
    // still takes the run's bold.
    ASSERT_EQ(para.Count(), 3);
    EXPECT_EQ(para.GetItems(1)->Type_(), TDvkCharRunType::acrtTab);
    EXPECT_EQ(para.GetItems(1)->CHPX(), nullptr);
    ASSERT_NE(para.GetItems(2)->CHPX(), nullptr);
    EXPECT_TRUE(para.GetItems(2)->CHPX()->Bold());
}

// A piece split off a w:r is formatted by its own w:r, also when that w:r does not begin with text.
struct TSplitFormatCase {
    const char* name;
    std::string body;
    const char16_t* text; // the run to look at
    bool bold;
    bool italic;
};

// In the symbol case, the w:sym element becomes a piece whose text is the character that w:char
// gives.
const std::vector<TSplitFormatCase>& SplitFormatCases() {
    const std::string boldX = "<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t></w:r>";
    static const std::vector<TSplitFormatCase> cases = {
        {"text after a tab in a bold run after plain text",
         P(R("x") + "<w:r><w:rPr><w:b/></w:rPr><w:tab/><w:t>y</w:t></w:r>"), u"y", true, false},
        {"text after a rendered page break in an italic run after bold text",
         P(boldX + "<w:r><w:rPr><w:i/></w:rPr><w:lastRenderedPageBreak/><w:t>y</w:t></w:r>"), u"y", false,
         true},
        {"text after a rendered page break in an unformatted run after bold text",
         P(boldX + "<w:r><w:lastRenderedPageBreak/><w:t>y</w:t></w:r>"), u"y", false, false},
        {"symbol after a tab in a bold run",
         P(R("x") + "<w:r><w:rPr><w:b/></w:rPr><w:tab/><w:sym w:font=\"Symbol\" w:char=\"0041\"/></w:r>"),
         u"A", true, false},
        {"text after text and a tab keeps the run's formatting",
         P(R("x") + "<w:r><w:rPr><w:i/></w:rPr><w:t>y</w:t><w:tab/><w:t>z</w:t></w:r>"), u"z", false, true},
    };
    return cases;
}

class SplitRunFormat : public ::testing::TestWithParam<TSplitFormatCase> {};

TEST_P(SplitRunFormat, PieceTakesItsOwnRunsFormatting) {
    const TSplitFormatCase& c = GetParam();
    auto loaded = LoadBody(c.body);
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    const TDvkCharRun* found = nullptr;
    // If several pieces share the text, the last one found is checked.
    for (int32_t i = 0; i < para.Count(); ++i)
        if (para.GetItems(i)->RawText() == c.text) found = para.GetItems(i);
    ASSERT_NE(found, nullptr);
    const TDvkCHPX* chpx = found->CHPX();
    // A piece with no CHPX counts as neither bold nor italic.
    EXPECT_EQ(chpx && chpx->Bold(), c.bold);
    EXPECT_EQ(chpx && chpx->Italic(), c.italic);
}

// Characters that gtest does not allow in parameter names are replaced by '_', the same way
// CaseName does in the pretty-printed tests.
INSTANTIATE_TEST_SUITE_P(Cases, SplitRunFormat, ::testing::ValuesIn(SplitFormatCases()),
                         [](const ::testing::TestParamInfo<TSplitFormatCase>& AInfo) {
                             std::string name;
                             for (const char* p = AInfo.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// w:trHeight is the row's height; a row without one keeps none.
TEST(TableProperties, RowHeight) {
    auto loaded =
        LoadBody("<w:tbl><w:tr><w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr><w:tc>" +
                 P(R("a")) + "</w:tc></w:tr><w:tr><w:tc>" + P(R("b")) + "</w:tc></w:tr></w:tbl>");
    // The table is the first body item, reached by casting the paragraph list's first entry.
    const TDvkTable& table = *static_cast<const TDvkTable*>(loaded->Doc.Paras().GetItems(0));
    // w:val 400 twips gives 20 points. With the exact rule, AHeight stays 0.
    EXPECT_DOUBLE_EQ(table.GetRows(0)->Height(), 20.0);
    EXPECT_DOUBLE_EQ(table.GetRows(0)->AHeight(), 0.0);
    EXPECT_DOUBLE_EQ(table.GetRows(1)->Height(), 0.0);
}

} // namespace
