/*
 * Tests the Statistics tab of the main window: the totals and average labels, the totals chart and
 * the word-distribution pie. Each test starts the window, opens a sample document or installs the
 * sample with its history, shows the tab and finds the controls by object name. Clicks on the
 * period buttons and the type and distribution radio buttons drive the frame. The tests check
 * captions, chart kinds, categories, the frame's tags, and that the chart's labels are whole and
 * do not overlap. One test lets another program change the database while the tab is shown, then
 * compares every figure on the page with a fresh TModelStatistics reading.
 */
#include "MainWindowFixture.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/DataModules/DM.Connection.SQLite.h"
#include "Source/Models/Model.Main.h"
#include "Source/Models/Model.Statistics.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.Frame.Statistics.h"
#include "Source/Views/View.PieChart.h"
#include "Source/Views/View.TotalWordsChart.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "tests/Source/Models/OtherProgram.h"

namespace {

using StatisticsFrameTest = MainWindowFixture;

// A missing child records a failure that names it and still returns the null pointer.
template <typename T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void showStatistics(TFormMain& w) {
    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiStatistics")));
}

// Period names and point labels that can be read: whole, inside the chart, none on another.
void expectReadableChart(TTotalWordsChart& chart) {
    const std::vector<TChartLabel> names = chart.xAxisLabels();
    const std::vector<TChartLabel> points = chart.visiblePointLabels();
    ASSERT_FALSE(names.empty());
    ASSERT_FALSE(points.empty());
    expectReadableLabels(names, QRectF(chart.rect()));
    expectReadableLabels(points, chart.chart()->mapRectToScene(chart.chart()->plotArea()));
    for (const TChartLabel& name : names)
        EXPECT_EQ(name.text, chart.categories()[static_cast<qsizetype>(name.index)]);
    EXPECT_EQ(names.back().index, static_cast<std::size_t>(chart.categories().size() - 1));
}

// The totals chart of a type ("rbWords" or "rbWordsDifferences") and period button, laid out and drawn.
void showChart(QWidget* frame, const char* type, const char* period) {
    // Clicking the type radio button before the period button leaves the chart in that type at
    // that period.
    QTest::mouseClick(child<QRadioButton>(frame, type), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(frame, period), Qt::LeftButton);
    // Lets the chart finish its new layout before the label positions are read. repaint then draws
    // at once, so the timing in the five-year test includes the drawing.
    QCoreApplication::processEvents(); // the chart lays itself out anew
    frame->window()->repaint();
}

TEST_F(StatisticsFrameTest, DocumentWithoutHistoryShowsZerosAndEmptyCharts) {
    TFormMain& w = startWindow();
    // A new document with no saved counts: every total is zero, the average defaults to the year,
    // and the totals chart is of the Empty kind.
    openThroughDialog(writeSample("a.docx"));
    showStatistics(w);
    QWidget* frame = w.frameStatistics();
    EXPECT_EQ(child<QLabel>(frame, "lblWordsTotal")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(frame, "lblWordsTotalWithin")->text(), QStringLiteral("within 0 days"));
    EXPECT_EQ(child<QLabel>(frame, "lblWordsPerTimeFrame")->text(), QStringLiteral("Words per Year"));
    EXPECT_EQ(child<QLabel>(frame, "lblWordsPerTimeFrameValue")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<TTotalWordsChart>(frame, "chartTotalWords")->kind(), TTotalWordsChart::TKind::Empty);
    EXPECT_TRUE(child<TVariableRadiusPie>(frame, "chartWordDistribution")->slices().empty());
}

TEST_F(StatisticsFrameTest, SampleHistoryFillsTotalsAveragesAndBothCharts) {
    TFormMain& w = startWindow();
    // Accepts the question the sample install asks.
    dialogs.answers = {true};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnInstallSample")), Qt::LeftButton);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    showStatistics(w);
    QWidget* frame = w.frameStatistics();

    EXPECT_NE(child<QLabel>(frame, "lblWordsTotal")->text(), QStringLiteral("0"));
    // 25 months of history in a document whose row is new: the history gives its age.
    EXPECT_EQ(child<QLabel>(frame, "lblWordsTotalWithin")->text(), QStringLiteral("within 2 years"));

    // Averages per period: the caption follows the button.
    struct Period {
        const char* button;
        const char* caption;
    };
    for (const Period& p : {Period{"btnWordsPerTimeFrameQuarter", "Words per Quarter"},
                            Period{"btnWordsPerTimeFrameMonth", "Words per Month"},
                            Period{"btnWordsPerTimeFrameWeek", "Words per Week"},
                            Period{"btnWordsPerTimeFrameDay", "Words per Day"},
                            Period{"btnWordsPerTimeFrameYear", "Words per Year"}}) {
        QTest::mouseClick(child<QPushButton>(frame, p.button), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(frame, "lblWordsPerTimeFrame")->text(), QString::fromLatin1(p.caption));
        EXPECT_FALSE(child<QLabel>(frame, "lblWordsPerTimeFrameValue")->text().isEmpty());
    }

    auto* chart = child<TTotalWordsChart>(frame, "chartTotalWords");
    EXPECT_EQ(chart->title(), QStringLiteral("Total Words (Year)"));
    EXPECT_EQ(chart->kind(), TTotalWordsChart::TKind::Line);
    const int years = static_cast<int>(chart->categories().size());
    EXPECT_GE(years, 3); // 25 months always touch three calendar years
    // The totals chart starts its y axis at zero.
    EXPECT_EQ(chart->yMinimum(), 0);

    QTest::mouseClick(child<QPushButton>(frame, "btnTotalWordsMonth"), Qt::LeftButton);
    EXPECT_EQ(chart->title(), QStringLiteral("Total Words (Month)"));
    EXPECT_GE(chart->categories().size(), 20);
    // The month button sets the frame's period tag to 3, the tag the frame keeps for the chart's
    // period.
    EXPECT_EQ(w.frameStatistics()->totalWordsTimeFrameTag(), 3);

    QTest::mouseClick(child<QRadioButton>(frame, "rbWordsDifferences"), Qt::LeftButton);
    EXPECT_EQ(chart->kind(), TTotalWordsChart::TKind::Candles);
    // Differences switch the chart to candles and set the type tag to 1, while the title keeps the
    // period.
    EXPECT_EQ(w.frameStatistics()->totalWordsTypeTag(), 1);
    EXPECT_EQ(chart->title(), QStringLiteral("Total Words (Month)"));

    auto* pie = child<TVariableRadiusPie>(frame, "chartWordDistribution");
    // The sample has three parts; the first slice is its introduction.
    ASSERT_EQ(pie->slices().size(), 3u);
    EXPECT_EQ(pie->slices()[0].legendText, QStringLiteral("Introduction"));
    EXPECT_EQ(pie->slices()[2].color.rgba(), 0xFFFF8A5Cu);
    EXPECT_EQ(pie->seriesLegendText(), QStringLiteral("Parts"));

    child<QCheckBox>(frame, "cbShowLegend")->setChecked(false);
    EXPECT_FALSE(pie->seriesLegendVisible());
    QTest::mouseClick(child<QRadioButton>(frame, "rbUnselectedSections"), Qt::LeftButton);
    // Switching to unselected parts rebuilds the pie with no slices and makes the series legend
    // visible again, even though the legend box was just cleared.
    EXPECT_TRUE(pie->slices().empty());      // every sample part is selected
    EXPECT_TRUE(pie->seriesLegendVisible()); // a rebuild shows the series legend again
}

TEST_F(StatisticsFrameTest, SampleMonthChartIsReadable) {
    TFormMain& w = startWindow();
    dialogs.answers = {true};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnInstallSample")), Qt::LeftButton);
    showStatistics(w);
    QWidget* frame = w.frameStatistics();
    auto* chart = child<TTotalWordsChart>(frame, "chartTotalWords");
    for (const char* type : {"rbWords", "rbWordsDifferences"}) {
        SCOPED_TRACE(type);
        showChart(frame, type, "btnTotalWordsMonth");
        // The sample's 25 months give at least 25 categories.
        ASSERT_GE(chart->categories().size(), 25);
        expectReadableChart(*chart);
        const std::vector<double> ticks = chart->yTicks();
        ASSERT_GE(ticks.size(), 2u);
        // The gap between the first two y ticks must be a round step as isRoundStep judges it.
        EXPECT_TRUE(isRoundStep(ticks[1] - ticks[0])) << ticks[1] - ticks[0];
    }
}

// Every figure of the page: the totals, the average, the word distribution and the chart's periods.
struct Figures {
    QString total;
    QString within;
    QString perPeriod;
    std::vector<double> parts;
    QStringList periods;

    // The defaulted comparison compares every field in order, so EXPECT_EQ on two Figures fails on
    // any single figure.
    bool operator==(const Figures&) const = default;
};

// Lets GoogleTest print Figures on a failure: the fields are joined by " | ", and the parts and
// periods by commas.
void PrintTo(const Figures& f, std::ostream* out) {
    QStringList parts;
    for (double words : f.parts)
        parts << QString::number(words);
    *out << QStringList{f.total, f.within, f.perPeriod, parts.join(','), f.periods.join(',')}
                .join(QStringLiteral(" | "))
                .toStdString();
}

// Reads the page as it stands: label texts, pie slice values and the chart's categories.
Figures shownFigures(QWidget* frame) {
    Figures f;
    f.total = child<QLabel>(frame, "lblWordsTotal")->text();
    f.within = child<QLabel>(frame, "lblWordsTotalWithin")->text();
    f.perPeriod = child<QLabel>(frame, "lblWordsPerTimeFrameValue")->text();
    for (const TVariableRadiusPie::TSlice& slice : child<TVariableRadiusPie>(frame, "chartWordDistribution")->slices())
        f.parts.push_back(slice.value);
    f.periods = child<TTotalWordsChart>(frame, "chartTotalWords")->categories();
    return f;
}

// The same figures from a reading of the history of its own.
Figures figuresOfANewReading(TModelMain* model, TWordsPerTimeFrame per, TWordDistributionType parts) {
    // A fresh statistics object on the same model reads the history anew. Its numbers are
    // formatted with the same default format settings, so they compare equal to the label texts.
    TModelStatistics statistics(model);
    const QLocale fs = defaultFormatSettings();
    Figures f;
    TStatPair total;
    statistics.retrieveWordsTotal(total);
    f.total = formatWords(total.Value.toDouble(), fs);
    f.within = total.Name;
    double words = 0;
    statistics.retrieveWordsPerTimeFrame(per, words);
    f.perPeriod = formatWords(words, fs);
    TStatPairs pairs;
    statistics.retrieveWordDistribution(parts, pairs);
    for (const TStatPair& pair : pairs)
        f.parts.push_back(pair.Value.toDouble());
    // The periods come from the yearly series because the totals chart stays at the year in every
    // case of the test that uses this.
    statistics.retrieveTotalWordsPerTimeFrameSeries(TWordsPerTimeFrame::wptfYear, TWordDistributionType::wdSelected,
                                                    TWordChartType::wctNumber, pairs);
    for (const TStatPair& pair : pairs)
        f.periods << pair.Name;
    return f;
}

// Another copy of the program saves one entry and removes the oldest while the tab is shown (the document
// keeps its number of entries); each control of the page then shows the new history in every figure, none
// left from the old reading.
TEST_F(StatisticsFrameTest, AClickShowsWhatAnotherProgramChangedInEveryFigure) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("shared.docx"));
    // Chapter 1 is selected and counted; the unselected Notes always hold 7 words.
    auto parts = [](uint64_t words) {
        return TInternalSections{{true, words, QStringLiteral("Chapter 1")}, {false, 7, QStringLiteral("Notes")}};
    };
    // Three entries on 1 June of 2021, 2022 and 2023, with 100, 200 and 300 words in Chapter 1.
    saveHistory(
        3, [](int i) { return QDateTime(QDate(2021 + i, 6, 1), QTime(12, 0)); },
        [&](int i) { return parts(uint64_t(100 * (i + 1))); });
    showStatistics(w);
    QWidget* frame = w.frameStatistics();
    ASSERT_EQ(child<TTotalWordsChart>(frame, "chartTotalWords")->categories(),
              (QStringList{"2021", "2022", "2023"}));

    const struct {
        const char* control;
        QDate saved;
        TWordsPerTimeFrame per; // the average and distribution shown after the click
        TWordDistributionType distribution;
        QStringList periods;
    } cases[] = {
        {"btnTotalWordsYear", QDate(2024, 6, 1), TWordsPerTimeFrame::wptfYear, TWordDistributionType::wdSelected,
         {"2022", "2023", "2024"}},
        {"btnWordsPerTimeFrameMonth", QDate(2025, 6, 1), TWordsPerTimeFrame::wptfMonth,
         TWordDistributionType::wdSelected, {"2023", "2024", "2025"}},
        {"rbUnselectedSections", QDate(2026, 1, 5), TWordsPerTimeFrame::wptfMonth,
         TWordDistributionType::wdUnselected, {"2024", "2025", "2026"}},
        {"rbWordsDifferences", QDate(2026, 2, 5), TWordsPerTimeFrame::wptfMonth,
         TWordDistributionType::wdUnselected, {"2025", "2026"}},
    };
    // Each case saves Chapter 1 at this count, 900 first and then 100 more per case, so a stale
    // reading would show an older total.
    uint64_t words = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // entries.back() is the oldest entry, the one the other program removes. The count stays
        // at three.
        TSectionsList entries; // newest first
        w.model()->retrieveSections(entries);
        ASSERT_EQ(entries.size(), 3u);
        // The periods shift with each save and removal. The 2024 save drops 2021, leaving 2022,
        // 2023 and 2024. By the last case, the entries from June 2025, January 2026 and February
        // 2026 leave only the two years 2025 and 2026.
        SaveOneAndRemoveOneAsAnotherProgram(static_cast<TdmConnectionSQLite*>(dmConnection())->DatabasePath(),
                                            w.model()->Document()->ID(),
                                            DateTimeToUnix(QDateTime(c.saved, QTime(12, 0))), parts(words),
                                            entries.back()->ID());
        QTest::mouseClick(child<QAbstractButton>(frame, c.control), Qt::LeftButton);
        const Figures shown = shownFigures(frame);
        EXPECT_EQ(shown.periods, c.periods);
        // The total counts Chapter 1 and the Notes together: 907 words after the first save, 1007
        // after the second.
        EXPECT_EQ(shown.total, formatWords(double(words + 7), defaultFormatSettings()));
        EXPECT_EQ(shown, figuresOfANewReading(w.model(), c.per, c.distribution));
        words += 100;
    }
}

TEST_F(StatisticsFrameTest, FiveYearsOfDaysDrawWithinTheBound) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("five-years.docx"));
    constexpr int kDays = 1826;
    const QDateTime first = QDateTime::currentDateTime().addDays(-kDays);
    // One entry a day for 1826 days; Chapter 1 grows by 500 words a day from 100, next to 40 words
    // of Notes.
    saveHistory(
        kDays, [&](int i) { return first.addDays(i); },
        [](int i) {
            return TInternalSections{{true, uint64_t(100 + 500 * i), QStringLiteral("Chapter 1")},
                                     {false, 40, QStringLiteral("Notes")}};
        });
    showStatistics(w);
    QWidget* frame = w.frameStatistics();
    auto* chart = child<TTotalWordsChart>(frame, "chartTotalWords");
    for (const char* type : {"rbWords", "rbWordsDifferences"}) {
        SCOPED_TRACE(type);
        QElapsedTimer clock;
        clock.start();
        showChart(frame, type, "btnTotalWordsDay"); // as the user sees it
        // Under 0.5 s in a release build (the history benchmark measures it); the bound leaves room for
        // the sanitizer build.
        EXPECT_LT(clock.elapsed(), 2500);
        // The day chart has one category per saved day.
        ASSERT_EQ(chart->categories().size(), kDays);
        expectReadableChart(*chart);
    }
}

} // namespace
