#include "Source/Views/View.ChartPalette.h"
#include "Source/Views/View.PieChart.h"
#include "Source/Views/View.TotalWordsChart.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartPalette, TenColoursThenRepeats) {
    EXPECT_EQ(chartPaletteColor(0).rgba(), 0xFFFF0A54u);
    EXPECT_EQ(chartPaletteColor(7).rgba(), 0xF9D0CAF9u);
    EXPECT_EQ(chartPaletteColor(9).rgba(), 0xFA00E4E0u);
    EXPECT_EQ(chartPaletteColor(10), chartPaletteColor(0)); // the eleventh part takes the first colour again
}

TEST(CandleText, ReadsFourNumbersAndToleratesMissingOnes) {
    const TCandle full = parseCandle(QStringLiteral("150,150,180,180"));
    EXPECT_EQ(full.open, 150);
    EXPECT_EQ(full.high, 150);
    EXPECT_EQ(full.low, 180);
    EXPECT_EQ(full.close, 180);
    const TCandle partial = parseCandle(QStringLiteral("7"));
    EXPECT_EQ(partial.open, 7);
    EXPECT_EQ(partial.close, 0);
}

TEST(PointLabel, WordsShowTheValueCandlesTheirChangeOrTheirTotal) {
    struct Row {
        bool words;
        double y;
        TCandle candle;
        double expected;
    };
    const Row rows[] = {
        {true, 1234, {}, 1234},                // "Words": the point's value
        {false, 0, {0, 150, 150, 150}, 150},   // first period: rises from 0 to its total
        {false, 0, {150, 150, 120, 120}, -30}, // a falling period shows its change
        {false, 0, {180, 180, 180, 180}, 180}, // an unchanged period shows its total
    };
    for (const Row& r : rows)
        EXPECT_EQ(pointLabelValue(r.words, r.y, r.candle), r.expected);
}

TEST(TotalWordsChart, LineHasZeroBasedRangeWithHeadroomAndLocalisedLabels) {
    TTotalWordsChart chart;
    chart.setFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
    chart.showWords(QStringLiteral("Total Words (Month)"), {{"2023/1", 150}, {"2023/2", 12000}});
    EXPECT_EQ(chart.kind(), TTotalWordsChart::TKind::Line);
    EXPECT_EQ(chart.title(), QStringLiteral("Total Words (Month)"));
    EXPECT_EQ(chart.categories(), (QStringList{"2023/1", "2023/2"}));
    EXPECT_EQ(chart.pointLabels(), (QStringList{"150", "12,000"}));
    EXPECT_EQ(chart.yMinimum(), 0);
    EXPECT_DOUBLE_EQ(chart.yMaximum(), 14400);
}

TEST(TotalWordsChart, CandlesAreLabelledWithTheirChange) {
    TTotalWordsChart chart;
    chart.setFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
    chart.showDifferences(
        QStringLiteral("Total Words (Year)"),
        {{"2023", parseCandle("0,1500,1500,1500")}, {"2024", parseCandle("1500,1500,2000,2000")}});
    EXPECT_EQ(chart.kind(), TTotalWordsChart::TKind::Candles);
    EXPECT_EQ(chart.pointLabels(), (QStringList{"1,500", "500"}));
    EXPECT_DOUBLE_EQ(chart.yMaximum(), 2400);
}

TEST(TotalWordsChart, EmptySeriesLeavesAnEmptyChart) {
    TTotalWordsChart chart;
    chart.showWords(QStringLiteral("Total Words (Year)"), {{"2023", 10}});
    chart.showWords(QStringLiteral("Total Words (Year)"), {});
    EXPECT_EQ(chart.kind(), TTotalWordsChart::TKind::Empty);
    EXPECT_TRUE(chart.pointLabels().isEmpty());
}

TEST(VariableRadiusPie, SliceAnglesAndRadiiGrowWithTheirValues) {
    TVariableRadiusPie pie;
    pie.setSeries(QStringLiteral("Parts"), {{100, Qt::red, "A"}, {300, Qt::blue, "B"}, {0, Qt::green, "C"}});
    const auto a = pie.sliceGeometry(0, 100);
    const auto b = pie.sliceGeometry(1, 100);
    const auto c = pie.sliceGeometry(2, 100);
    EXPECT_DOUBLE_EQ(a.spanAngle, 90);
    EXPECT_DOUBLE_EQ(b.startAngle, 90);
    EXPECT_DOUBLE_EQ(b.spanAngle, 270);
    EXPECT_DOUBLE_EQ(b.radius, 100); // the largest slice reaches the full radius
    EXPECT_LT(a.radius, b.radius);
    EXPECT_EQ(c.spanAngle, 0);
}

TEST(VariableRadiusPie, AllZeroValuesDrawNoSlices) {
    TVariableRadiusPie pie;
    pie.setSeries(QStringLiteral("Parts"), {{0, Qt::red, "A"}});
    EXPECT_EQ(pie.sliceGeometry(0, 100).spanAngle, 0);
    pie.resize(300, 300);
    EXPECT_FALSE(pie.grab().isNull()); // paints without dividing by zero
}

TEST(VariableRadiusPie, LabelsUseThousandsSeparators) {
    TVariableRadiusPie pie;
    pie.setLabelLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    pie.setSeries(QStringLiteral("Parts"), {{12345.4, Qt::red, "A"}});
    EXPECT_EQ(pie.labelText(0), QStringLiteral("12,345"));
}

} // namespace
