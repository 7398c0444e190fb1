/*
 * Checks the table that TFrameWordReport::showReport builds from a list of parts. reportRows
 * flattens columns 1 and 2 of each grid row into one string and appends each cell's kRuleMarkRole
 * value in brackets, so a single expected list pins texts, order, grouping and marks together;
 * column 0 is never read. Parameterised cases cover mixed, all-selected, zero-word and empty
 * lists, and two plain tests check fonts, alignment and the title HTML.
 */
#include "Source/Views/View.Frame.WordReport.h"

#include <QDateTime>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// One report row as text: column 1 and column 2 joined by " | ", marks as [1] or [2] after the cell.
QStringList reportRows(const TFrameWordReport& frame) {
    QStringList rows;
    const QTableWidget* grid = frame.gridReport();
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 2; ++c) {
            // A missing cell reads as empty text with no mark, and a mark of 0 is left out, so
            // only nonzero marks appear.
            const QTableWidgetItem* item = grid->item(r, c);
            QString text = item ? item->text() : QString();
            const int mark = item ? item->data(TFrameWordReport::kRuleMarkRole).toInt() : 0;
            if (mark) text += QStringLiteral("[%1]").arg(mark);
            cells << text;
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// name becomes the test name; parts are written as {ticked, words, name}, as the expected rows
// show; rows is the whole expected output of reportRows.
struct TReportCase {
    const char* name;
    TInternalSections parts;
    QStringList rows;
};

class WordReportTest : public testing::TestWithParam<TReportCase> {};

TEST_P(WordReportTest, RowsGroupsTotalsAndRules) {
    TFrameWordReport frame;
    frame.showReport(GetParam().parts);
    EXPECT_EQ(reportRows(frame), GetParam().rows);
}

// Nominal case: selected 1,200 + 30 = 1,230, unselected 2,000, grand total 3,230, with group
// separators from the US English locale set in main. Each group opens with a blank row and a
// marked heading, its last part row is marked, and the grand total figure carries mark 2. Zero
// words drop the grand total block; an empty list gives no rows.
INSTANTIATE_TEST_SUITE_P(
    Reports, WordReportTest,
    testing::Values(
        TReportCase{"nominal_selected_and_unselected",
                    {{true, 1200, "Introduction"}, {false, 2000, "Chapter"}, {true, 30, "Conclusion"}},
                    {" | ", "Parts (Selected)[1] | Words [1]", "Introduction | 1,200",
                     "Conclusion[1] | 30[1]", "Total (Selected) | 1,230", " | ",
                     "Parts (Unselected)[1] | Words [1]", "Chapter[1] | 2,000[1]",
                     "Total (Unselected) | 2,000", " | ", "Grant Total[1] | [1]", "Words  | 3,230[2]"}},
        TReportCase{"all_selected_has_no_unselected_group",
                    {{true, 5, "A"}},
                    {" | ", "Parts (Selected)[1] | Words [1]", "A[1] | 5[1]", "Total (Selected) | 5", " | ",
                     "Grant Total[1] | [1]", "Words  | 5[2]"}},
        TReportCase{"no_words_has_no_grand_total",
                    {{true, 0, "Empty"}, {false, 0, "Also empty"}},
                    {" | ", "Parts (Selected)[1] | Words [1]", "Empty[1] | 0[1]", "Total (Selected) | 0",
                     " | ", "Parts (Unselected)[1] | Words [1]", "Also empty[1] | 0[1]",
                     "Total (Unselected) | 0"}},
        TReportCase{"empty_list_is_empty", {}, {}}),
    [](const testing::TestParamInfo<TReportCase>& info) { return std::string(info.param.name); });

// Row 0 is blank, 1 the group heading, 2 the part, 3 the group total.
TEST(WordReportFrame, GroupHeadingsAreBoldItalicAndTotalsBold) {
    TFrameWordReport frame;
    frame.showReport({{true, 7, "Only"}});
    const QTableWidget* grid = frame.gridReport();
    EXPECT_TRUE(grid->item(1, 1)->font().bold());
    EXPECT_TRUE(grid->item(1, 1)->font().italic());
    EXPECT_FALSE(grid->item(2, 1)->font().bold());
    EXPECT_TRUE(grid->item(3, 2)->font().bold());
    EXPECT_FALSE(grid->item(3, 2)->font().italic());
    EXPECT_TRUE(grid->item(2, 2)->textAlignment() & Qt::AlignRight);
}

// showReport stamps the current time, so only the date is compared; titleFor takes the time text
// and gives exact HTML.
TEST(WordReportFrame, TitleCarriesTheTimeOfTheReport) {
    TFrameWordReport frame;
    frame.showReport({});
    const QString title = frame.title();
    EXPECT_TRUE(title.startsWith(QStringLiteral("<FONT size=\"20\"><B>Word Count Report</B></FONT>")));
    EXPECT_TRUE(
        title.contains(QStringLiteral("<I>as of ") + QDateTime::currentDateTime().toString("yyyy-MM-dd")));
    EXPECT_EQ(
        TFrameWordReport::titleFor(QStringLiteral("2023-01-02 03:04")),
        QStringLiteral("<FONT size=\"20\"><B>Word Count Report</B></FONT> <P align=\"left\"></P><FONT "
                       "color=\"#808080\"  size=\"16\" size=\"18\"><I>as of 2023-01-02 03:04</I></FONT>"));
}

} // namespace
