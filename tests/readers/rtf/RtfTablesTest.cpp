// Tables from row and cell keywords, nested tables and their limits.
#include <gtest/gtest.h>

#include "component/model/core/DvkTAP.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;

namespace {

// Indexes rows and cells without bounds checks, so each test asserts the row and cell counts
// before reading a cell.
std::string CellText(const TDvkTable& ATable, int32_t ARow, int32_t ACol) {
    return ToUtf8(VisibleParasText(ATable.GetRows(ARow)->GetCells(ACol)->Paras()));
}

// How deep tables nest below a paragraph list.
int NestingDepth(const TDvkLogParas& AParas) {
    // Starting at zero means a list with no tables reports depth 0, which the negative-level case
    // expects.
    int deepest = 0;
    for (int32_t i = 0; i < AParas.Count(); ++i) {
        // Only table items can hold further paragraph lists, so plain paragraphs add no depth.
        if (!AParas.GetItems(i)->IsTable()) continue;
        const auto& table = *static_cast<const TDvkTable*>(AParas.GetItems(i));
        // Each cell adds one level for its own table plus whatever nests inside it: a table whose
        // cell holds another table gives 1 + (1 + 0) = 2.
        for (int32_t r = 0; r < table.Count(); ++r)
            for (int32_t c = 0; c < table.GetRows(r)->Count(); ++c)
                deepest = std::max(deepest, 1 + NestingDepth(table.GetRows(r)->GetCells(c)->Paras()));
    }
    return deepest;
}

TEST(RtfTables, OneRowOfTwoCellsThenAParagraph) {
    auto loaded =
        LoadRtf("{\\rtf1 \\trowd\\cellx1440\\cellx2880 \\intbl A\\cell B\\cell\\row\\pard After\\par}");
    ASSERT_EQ(loaded->Doc.Paras().Count(), 2);
    const TDvkTable& table = TableAt(loaded->Doc, 0);
    ASSERT_EQ(table.Count(), 1);
    ASSERT_EQ(table.GetRows(0)->Count(), 2);
    EXPECT_EQ(CellText(table, 0, 0), "A");
    EXPECT_EQ(CellText(table, 0, 1), "B");
    // A cell's width is the distance between consecutive \cellx right edges: 1440 twips each,
    // divided by 20, gives 72 points.
    EXPECT_DOUBLE_EQ(table.GetRows(0)->GetCells(0)->GetWidth(), 72.0);
    EXPECT_DOUBLE_EQ(table.GetRows(0)->GetCells(1)->GetWidth(), 72.0);
    EXPECT_EQ(SeenText(Para(loaded->Doc, 1)), "After");
    // One word in each cell, "A" and "B", gives 2; the paragraph after the table is not counted.
    EXPECT_EQ(CountItemWords(table), 2);
}

TEST(RtfTables, RowDefinitionGivesShadingBordersAndHeight) {
    auto loaded = LoadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\trowd\\trrh400\\clcbpat1"
                          "\\clbrdrb\\brdrs\\brdrw15\\cellx1000\\clshdrawnil\\cellx2000"
                          "\\intbl a\\cell b\\cell\\row}");
    const TDvkTableRow& row = *TableAt(loaded->Doc, 0).GetRows(0);
    // \clcbpat1 picks entry 1 of the color table (red 255, green 0, blue 0), which reads back as
    // 0xFF0000.
    EXPECT_EQ(row.GetCells(0)->FillColor(), 0xFF0000u);
    ASSERT_NE(row.GetCells(0)->Props()->Borders().Bottom(), nullptr);
    // \brdrw15 is in twips: 15 / 20 = 0.75 points.
    EXPECT_DOUBLE_EQ(row.GetCells(0)->Props()->Borders().Bottom()->Width(), 0.75);
    // \trrh400 twips / 20 = 20 points of row height.
    EXPECT_DOUBLE_EQ(row.AHeight(), 20.0);
}

TEST(RtfTables, RowsInGroupsFormOneTable) {
    auto loaded = LoadRtf("{\\rtf1 {\\pard Before\\par}"
                          "{\\trowd\\cellx4320\\cellx8640\\intbl{{\\pard\\intbl alpha\\par}\\cell}"
                          "{{\\pard\\intbl beta\\par}\\cell}\\intbl\\row}"
                          "{\\trowd\\cellx4320\\cellx8640\\intbl{{\\pard\\intbl one two\\par}\\cell}"
                          "{{\\pard\\intbl three\\par}\\cell}\\intbl\\row}"
                          "{\\pard After\\par}}");
    // Expects three items, "Before", the table and "After", so rows written in separate groups
    // join into one table at index 1.
    ASSERT_EQ(loaded->Doc.Paras().Count(), 3);
    const TDvkTable& table = TableAt(loaded->Doc, 1);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(CellText(table, 1, 0), "one two");
    // The words are alpha, beta, one, two and three, which makes 5.
    EXPECT_EQ(CountItemWords(table), 5);
}

TEST(RtfTables, NestedTableInACellCountsItsCells) {
    auto loaded = LoadRtf("{\\rtf1 \\trowd\\cellx3000\\cellx6000"
                          "\\pard\\intbl\\itap2 inner one\\nestcell inner two\\nestcell"
                          "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
                          "\\pard\\intbl\\itap1 outer text\\cell second\\cell\\row\\pard end\\par}");
    // The nested table sits inside the first outer cell, so the top level holds only the outer
    // table and "end".
    ASSERT_EQ(loaded->Doc.Paras().Count(), 2);
    const TDvkTable& outer = TableAt(loaded->Doc, 0);
    ASSERT_EQ(outer.Count(), 1);
    ASSERT_EQ(outer.GetRows(0)->Count(), 2);
    const TDvkLogParas& first = outer.GetRows(0)->GetCells(0)->Paras();
    ASSERT_GE(first.Count(), 2);
    ASSERT_TRUE(first.GetItems(0)->IsTable());
    const TDvkTable& inner = *first.GetTables(0);
    ASSERT_EQ(inner.GetRows(0)->Count(), 2);
    EXPECT_EQ(CellText(inner, 0, 1), "inner two");
    // The inner cells come from \cellx1000 in the nested table properties: 1000 twips / 20 = 50
    // points.
    EXPECT_DOUBLE_EQ(inner.GetRows(0)->GetCells(0)->GetWidth(), 50.0);
    // The count is "inner one inner two" (4), plus "outer text" (2), plus "second" (1), which
    // makes 7. So the nested table's words count within the outer table.
    EXPECT_EQ(CountItemWords(outer), 7);
    EXPECT_EQ(SeenText(Para(loaded->Doc, 1)), "end");
}

TEST(RtfTables, NestingLevelIsClamped) {
    struct TCase {
        const char* name;
        std::string body;
        int depth;
    };
    // Raises \itap one step at a time from 2 to 100, each step followed by text, to climb past
    // kMaxTableDepth.
    std::string stairs = "\\intbl";
    for (int level = 2; level <= 100; ++level)
        stairs += "\\itap" + std::to_string(level) + " x";
    const TCase cases[] = {
        {"far deeper than open", "\\intbl\\itap2000000000 x\\cell", 2},
        {"one level at a time stops at the limit", stairs, TDvkReadRTF::kMaxTableDepth},
        {"itap0 leaves the table", "\\intbl a\\cell\\itap0 b", 1},
        {"negative", "\\intbl\\itap-3 x", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadRtf("{\\rtf1 " + c.body + "}");
        EXPECT_EQ(NestingDepth(loaded->Doc.Paras()), c.depth);
    }
}

TEST(RtfTables, TableCellMarginsAndVerticalAlignment) {
    // Even without \trowd, \intbl text ending in \cell\row becomes a table. \trpaddl200 twips / 20
    // gives the 10-point left margin.
    auto loaded = LoadRtf("{\\rtf1 \\intbl a\\trpaddl200\\clvertalb b\\cell\\row}");
    const TDvkTable& table = TableAt(loaded->Doc, 0);
    ASSERT_NE(table.TAPX(), nullptr);
    EXPECT_DOUBLE_EQ(table.TAPX()->CellMargLeft(), 10.0);
    EXPECT_EQ(table.GetRows(0)->GetCells(0)->AlignVert(), TDvkTableCellAlignVert::atcavBottom);
}

} // namespace

// The analyser counts each body item from its runs, without building its text: the words must be those
// of the item's visible text, whatever the runs, revisions and tables inside it.
TEST(RtfTables, ItemsCountFromTheirRunsTheWordsOfTheirText) {
    // Each case is wrapped in a full document, and every top-level item is checked on its own.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"a word split over runs", "Hel{\\b lo} wor{\\i ld}\\par"},
        {"tabs and line breaks", "one\\tab two\\line three{\\b\\tab}four\\par"},
        {"deleted text inside a word", "kept{\\deleted gone} word\\par"},
        {"a field shows its result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 12}} pages\\par"},
        {"empty cells and a nested table",
         "\\trowd\\cellx3000\\cellx6000\\cellx9000\\intbl a{\\b b}\\cell\\cell"
         "\\pard\\intbl\\itap2 x\\nestcell y z\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000"
         "\\nestrow}{\\nonesttables\\par}\\itap1 c\\cell\\row\\pard after\\par"},
    };
    for (const auto& c : cases) {
        auto loaded = LoadRtf("{\\rtf1 " + c.body + "}");
        const TDvkLogParas& paras = loaded->Doc.Paras();
        ASSERT_GT(paras.Count(), 0) << c.name;
        for (int32_t i = 0; i < paras.Count(); ++i) {
            const TDvkLogParaItem& item = *paras.GetItems(i);
            // For example, "Hel{\b lo} wor{\i ld}" must count two words from the runs, matching
            // the two words of the joined visible text.
            EXPECT_EQ(CountItemWords(item), CountWords(VisibleItemText(item))) << c.name << ", item " << i;
        }
    }
}
