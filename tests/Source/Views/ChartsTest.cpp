/*
 * Tests the chart views: the colour palette, reading of candle text, the value shown on a point,
 * and the layout rules of TTotalWordsChart and TVariableRadiusPie. days() and chapters() build
 * series of any size, layOut() sizes a widget and renders it so that label placement actually
 * runs, and expectReadableLabels checks the placed labels against a rectangle. The layout tests
 * run each case over growing series, from a few periods or parts that all fit up to hundreds or
 * thousands that cannot, and read what the views placed through accessors such as xAxisLabels,
 * visiblePointLabels and visibleLabels.
 */
#include "Source/Views/View.ChartPalette.h"
#include "Source/Views/View.PieChart.h"
#include "Source/Views/View.TotalWordsChart.h"
#include "ViewTestSupport.h"

#include <QDate>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Period names as the model makes them, one per day from 1 January 2021.
std::vector<std::pair<QString, double>> days(int count) {
    // Names are year/month/day without leading zeros. The value mostly rises but drops once a
    // week: day 0 is 1000, day 6 is 6100, day 7 is 4850, so candle series built from it hold
    // falling periods as well as rising ones.
    std::vector<std::pair<QString, double>> points;
    const QDate first(2021, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QDate d = first.addDays(i);
        points.emplace_back(QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()),
                            1000.0 + 550.0 * i + 300 * (i % 7));
    }
    return points;
}

// A chart laid out at the given size, as on screen.
void layOut(QWidget& widget, int width, int height) {
    // Rendering to an off-screen pixmap forces layout and painting, so label positions are
    // computed; the pixmap itself is thrown away.
    widget.resize(width, height);
    (void)widget.grab();
}

TEST(ChartPalette, TenColoursThenRepeats) {
    EXPECT_EQ(chartPaletteColor(0).rgba(), 0xFFFF0A54u);
    EXPECT_EQ(chartPaletteColor(7).rgba(), 0xF9D0CAF9u);
    EXPECT_EQ(chartPaletteColor(9).rgba(), 0xFA00E4E0u);
    // Indexes wrap every ten colours.
    EXPECT_EQ(chartPaletteColor(10), chartPaletteColor(0)); // the eleventh part takes the first colour again
}

TEST(CandleText, ReadsFourNumbersAndToleratesMissingOnes) {
    // The four numbers fill open, high, low and close in that order, with no check that high is at
    // least low; a single number fills open and leaves the rest at 0.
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
    // A candle's label is close minus open, as in 120 − 150 = −30, except that an unchanged candle
    // shows its total; the first period, rising from 0 to 150, shows 150 either way.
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
    // The maximum is the largest value plus 20% headroom, 12000 × 1.2 = 14400, and labels follow
    // the US grouping, as in "12,000".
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
    // The empty series must replace the first one entirely, leaving no old labels behind.
    chart.showWords(QStringLiteral("Total Words (Year)"), {});
    EXPECT_EQ(chart.kind(), TTotalWordsChart::TKind::Empty);
    EXPECT_TRUE(chart.pointLabels().isEmpty());
}

TEST(TotalWordsChart, PeriodNamesAreThinnedToWhatFitsAndNeverCutShort) {
    struct Row {
        const char* name;
        int periods;
        int width;
        bool all; // every period keeps its name
    };
    // From three periods, where every name fits, up to 1826 days, where most must be dropped; the
    // narrow 25-month row differs from the wide one only in width.
    const Row rows[] = {
        {"three years", 3, 600, true},
        {"25 months on a wide chart", 25, 900, true},
        {"25 months on a narrow chart", 25, 360, false},
        {"five years of days", 1826, 900, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TTotalWordsChart chart;
        chart.showWords(QStringLiteral("Total Words (Day)"), days(r.periods));
        layOut(chart, r.width, 480);
        const std::vector<TChartLabel> labels = chart.xAxisLabels();
        ASSERT_FALSE(labels.empty());
        expectReadableLabels(labels, QRectF(chart.rect()));
        for (const TChartLabel& label : labels) // whole names
            EXPECT_EQ(label.text, chart.categories()[static_cast<qsizetype>(label.index)]);
        EXPECT_EQ(labels.back().index, static_cast<std::size_t>(r.periods - 1)); // the newest is named
        if (r.all) {
            EXPECT_EQ(labels.size(), static_cast<std::size_t>(r.periods));
        } else {
            EXPECT_GE(labels.size(), 5u);
            // The step between the first two kept names; every later step must equal it.
            const std::size_t stride = labels[1].index - labels[0].index; // evenly spread
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_EQ(labels[i].index - labels[i - 1].index, stride);
        }
        // No text the chart component draws is cut short either ("..." or a lone ellipsis).
        for (QGraphicsItem* item : chart.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                EXPECT_FALSE(text->toPlainText().contains(QChar(0x2026)))
                    << text->toPlainText().toStdString();
                EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("...")))
                    << text->toPlainText().toStdString();
            }
    }
}

TEST(TotalWordsChart, PointLabelsOnlyWhereTheyFitAndAllOfThemWhenFew) {
    struct Row {
        const char* name;
        int periods;
        bool candles;
        bool all;
    };
    // With three periods every point keeps its label, with 25 or more only some do, and the first
    // label in the list is always the newest period's.
    const Row rows[] = {
        {"three years", 3, false, true},
        {"three years of changes", 3, true, true},
        {"25 months", 25, false, false},
        {"25 months of changes", 25, true, false},
        {"five years of days", 1826, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TTotalWordsChart chart;
        const auto points = days(r.periods);
        if (r.candles) {
            std::vector<std::pair<QString, TCandle>> candles;
            double before = 0;
            for (const auto& [name, value] : points) {
                // Each candle opens at the previous close, 0 for the first; day 6 (6100) to day 7
                // (4850) gives open 6100, high 6100, low 4850, close 4850.
                candles.emplace_back(
                    name, TCandle{before, std::max(before, value), std::min(before, value), value});
                before = value;
            }
            chart.showDifferences(QStringLiteral("Total Words (Month)"), candles);
        } else {
            chart.showWords(QStringLiteral("Total Words (Month)"), points);
        }
        layOut(chart, 600, 480);
        const std::vector<TChartLabel> labels = chart.visiblePointLabels();
        ASSERT_FALSE(labels.empty());
        // Inside the plot: off the Y axis and its numbers.
        QRectF plot = chart.chart()->mapRectToScene(chart.chart()->plotArea());
        expectReadableLabels(labels, plot);
        if (r.all)
            EXPECT_EQ(labels.size(), static_cast<std::size_t>(r.periods));
        else
            EXPECT_LT(labels.size(), static_cast<std::size_t>(r.periods));
        EXPECT_EQ(labels.front().index, static_cast<std::size_t>(r.periods - 1)); // the newest is labelled
    }
}

TEST(TotalWordsChart, YTicksFallOnRoundNumbers) {
    // For every size, ticks start at 0, number from 2 to 9, and keep one round step, while the
    // range top stays exactly 1.2 times the largest value (for 177274, 212728.8), so the top tick
    // need not meet it.
    for (double largest : {1.0, 7.0, 150.0, 12000.0, 177274.0, 1000000.0, 3.5e6}) {
        SCOPED_TRACE(largest);
        TTotalWordsChart chart;
        chart.showWords(QStringLiteral("Total Words (Year)"), {{"2023", largest / 2}, {"2024", largest}});
        const std::vector<double> ticks = chart.yTicks();
        ASSERT_GE(ticks.size(), 2u);
        ASSERT_LE(ticks.size(), 9u);
        EXPECT_EQ(ticks.front(), 0);
        const double step = ticks[1] - ticks[0];
        EXPECT_TRUE(isRoundStep(step)) << step;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(ticks[i] - ticks[i - 1], step);
        EXPECT_DOUBLE_EQ(chart.yMaximum(), largest * 1.2); // the range keeps its headroom
    }
}

// Parts as a long manuscript has them: similar chapters, a long one, and a few short notes.
std::vector<TVariableRadiusPie::TSlice> chapters(int count) {
    // Index 3 is the long part at 40000, every ninth part (indexes 8, 17, …) a 40-word note, and
    // the rest lie from 2500 to 2870; names count from "Chapter 1".
    std::vector<TVariableRadiusPie::TSlice> slices;
    for (int i = 0; i < count; ++i)
        slices.push_back({i == 3       ? 40000.0
                          : i % 9 == 8 ? 40.0
                                       : 2500.0 + 37 * (i % 11),
                          chartPaletteColor(i), QStringLiteral("Chapter %1").arg(i + 1)});
    return slices;
}

TEST(VariableRadiusPie, LabelsOnlySlicesThatHoldOneAndNeverOverlap) {
    // Three parts are all labelled and hold no note; larger sets must drop some labels. The
    // largest slice, index 3, is labelled first, and no 40-word slice may carry a label.
    for (int parts : {3, 11, 60, 300}) {
        SCOPED_TRACE(parts);
        TVariableRadiusPie pie;
        pie.setSeries(QStringLiteral("Parts"), chapters(parts));
        layOut(pie, 560, 480);
        const std::vector<TChartLabel> labels = pie.visibleLabels();
        ASSERT_FALSE(labels.empty());
        expectReadableLabels(labels, QRectF(pie.rect()));
        if (parts <= 3)
            EXPECT_EQ(labels.size(), static_cast<std::size_t>(parts));
        else
            EXPECT_LT(labels.size(), static_cast<std::size_t>(parts));
        const auto& slices = pie.slices();
        const auto largest = std::max_element(slices.begin(), slices.end(),
                                              [](const auto& a, const auto& b) { return a.value < b.value; });
        EXPECT_EQ(labels.front().index, static_cast<std::size_t>(largest - slices.begin())); // labelled first
        for (const TChartLabel& label : labels) {
            EXPECT_GT(slices[label.index].value, 40) << "a sliver got a label: " << label.text.toStdString();
            EXPECT_EQ(label.text, pie.labelText(label.index));
        }
    }
}

TEST(VariableRadiusPie, LegendScrollsToItsLastPart) {
    // Both sizes hold more parts than the legend has rows, so the list must lie inside the widget
    // and scroll, and scrolling to the last part must bring it fully into view. Each icon's centre
    // pixel must match its slice's palette colour.
    for (int parts : {60, 300}) {
        SCOPED_TRACE(parts);
        TVariableRadiusPie pie;
        pie.setSeries(QStringLiteral("Parts"), chapters(parts));
        layOut(pie, 560, 480);
        auto* list = pie.findChild<QListWidget*>(QStringLiteral("listPieLegend"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisibleTo(&pie));
        ASSERT_EQ(list->count(), parts);
        EXPECT_TRUE(
            QRect(QPoint(0, 0), pie.size()).contains(QRect(list->mapTo(&pie, QPoint(0, 0)), list->size())));
        EXPECT_TRUE(list->verticalScrollBar()->isVisibleTo(list)); // more parts than rows: it scrolls
        QListWidgetItem* last = list->item(parts - 1);
        EXPECT_EQ(last->text(), QStringLiteral("Chapter %1").arg(parts));
        EXPECT_EQ(last->icon().pixmap(10, 10).toImage().pixelColor(5, 5).rgb(),
                  chartPaletteColor(parts - 1).rgb());
        list->scrollToItem(last);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(last)));
        pie.setSeriesLegendVisible(false);
        EXPECT_FALSE(list->isVisibleTo(&pie));
    }
}

TEST(VariableRadiusPie, SliceAnglesAndRadiiGrowWithTheirValues) {
    TVariableRadiusPie pie;
    pie.setSeries(QStringLiteral("Parts"), {{100, Qt::red, "A"}, {300, Qt::blue, "B"}, {0, Qt::green, "C"}});
    // Angles share 360 degrees by value: A's 100 of 400 spans 90 degrees, and B starts there and
    // spans 270; B, the largest, reaches the whole given radius of 100, and C, at zero, spans
    // nothing.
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
    // A zero total gives every slice a zero span, and painting must still finish.
    EXPECT_EQ(pie.sliceGeometry(0, 100).spanAngle, 0);
    pie.resize(300, 300);
    EXPECT_FALSE(pie.grab().isNull()); // paints without dividing by zero
}

TEST(VariableRadiusPie, LabelsUseThousandsSeparators) {
    TVariableRadiusPie pie;
    pie.setLabelLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    pie.setSeries(QStringLiteral("Parts"), {{12345.4, Qt::red, "A"}});
    // 12345.4 is rounded to a whole number and grouped by the label locale.
    EXPECT_EQ(pie.labelText(0), QStringLiteral("12,345"));
}

} // namespace
