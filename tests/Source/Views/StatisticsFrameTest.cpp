#include "MainWindowFixture.h"
#include "Source/Views/View.Frame.Statistics.h"
#include "Source/Views/View.PieChart.h"
#include "Source/Views/View.TotalWordsChart.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using StatisticsFrameTest = MainWindowFixture;

template <typename T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void showStatistics(TFormMain& w) {
    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiStatistics")));
}

TEST_F(StatisticsFrameTest, DocumentWithoutHistoryShowsZerosAndEmptyCharts) {
    TFormMain& w = startWindow();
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
    EXPECT_EQ(chart->yMinimum(), 0);

    QTest::mouseClick(child<QPushButton>(frame, "btnTotalWordsMonth"), Qt::LeftButton);
    EXPECT_EQ(chart->title(), QStringLiteral("Total Words (Month)"));
    EXPECT_GE(chart->categories().size(), 20);
    EXPECT_EQ(w.frameStatistics()->totalWordsTimeFrameTag(), 3);

    QTest::mouseClick(child<QRadioButton>(frame, "rbWordsDifferences"), Qt::LeftButton);
    EXPECT_EQ(chart->kind(), TTotalWordsChart::TKind::Candles);
    EXPECT_EQ(w.frameStatistics()->totalWordsTypeTag(), 1);
    EXPECT_EQ(chart->title(), QStringLiteral("Total Words (Month)"));

    auto* pie = child<TVariableRadiusPie>(frame, "chartWordDistribution");
    ASSERT_EQ(pie->slices().size(), 3u);
    EXPECT_EQ(pie->slices()[0].legendText, QStringLiteral("Introduction"));
    EXPECT_EQ(pie->slices()[2].color.rgba(), 0xFFFF8A5Cu);
    EXPECT_EQ(pie->seriesLegendText(), QStringLiteral("Parts"));

    child<QCheckBox>(frame, "cbShowLegend")->setChecked(false);
    EXPECT_FALSE(pie->seriesLegendVisible());
    QTest::mouseClick(child<QRadioButton>(frame, "rbUnselectedSections"), Qt::LeftButton);
    EXPECT_TRUE(pie->slices().empty());      // every sample part is selected
    EXPECT_TRUE(pie->seriesLegendVisible()); // a rebuild shows the series legend again
}

} // namespace
