/*
 * Shows word totals per period as a Qt Charts line, with one coloured marker per point, or as
 * candlesticks of each period's change. showWords and showDifferences both begin with resetChart,
 * then fill the series together with fCategories (period names) and fLabels (value-space anchor
 * plus formatted text) so that index i is period i everywhere, and end with addAxes, which sets
 * the axis ranges and reserves a bottom margin. Period names and point labels are not chart items:
 * drawForeground maps the stored value coordinates to scene positions on every paint and keeps
 * only the boxes that fit. fitMarkers runs again on every plot-area change, so marker size follows
 * the slot width.
 */
#include "Source/Views/View.TotalWordsChart.h"

#include "Source/Views/View.ChartPalette.h"
#include "Source/Views/View.Formats.h"

#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QChart>
#include <QHash>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const QColor kLabelFill = QColor::fromRgba(0xFA00E4E0);
const QColor kRising = QColor::fromRgba(0xFF00AC99);
const QColor kFalling = QColor::fromRgba(0xFFFF0A54);
constexpr double kHeadroom = 1.2; // 20 % above the largest value
// Passed to roundTickStep together with the axis top when the Y tick interval is chosen.
constexpr int kMaxYIntervals = 8;
constexpr double kLabelGap = 4; // between two labels
constexpr double kAxisGap = 6;  // between the X axis and the period names
constexpr double kMarkerSize = 9;
// fitMarkers clamps the floored slot width between this and kMarkerSize: a 5.7 px slot gives 5, a
// 1.2 px slot gives 3 and a 20 px slot gives 9.
constexpr double kMinMarkerSize = 3;

} // namespace

// Fields are taken by position and parts past the fourth are ignored; trimming allows spaces after
// the commas, so "10, 12" gives open 10, high 12, low 0, close 0.
TCandle parseCandle(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    auto at = [&](int i) { return i < parts.size() ? parts[i].trimmed().toDouble() : 0.0; };
    return {at(0), at(1), at(2), at(3)};
}

// For candles y is ignored, and for words the candle is ignored: open 500, close 620 gives 120;
// open 620, close 500 gives -120; open and close both 500 give 500.
double pointLabelValue(bool words, double y, const TCandle& candle) {
    if (words) return y;
    return candle.close != candle.open ? candle.close - candle.open : candle.open;
}

// The chart is handed to the view at construction; plotAreaChanged drives fitMarkers so marker
// size follows every resize.
TTotalWordsChart::TTotalWordsChart(QWidget* parent)
    : QChartView(new QChart, parent), fFS(defaultFormatSettings()) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 360);
    chart()->legend()->hide();
    chart()->setTitle(QStringLiteral("Total Words"));
    connect(chart(), &QChart::plotAreaChanged, this, &TTotalWordsChart::fitMarkers);
}

QString TTotalWordsChart::title() const {
    return chart()->title();
}

QStringList TTotalWordsChart::categories() const {
    return fCategories;
}

QStringList TTotalWordsChart::pointLabels() const {
    QStringList out;
    for (const auto& l : fLabels)
        out << l.text;
    return out;
}

double TTotalWordsChart::yMaximum() const {
    const auto axes = chart()->axes(Qt::Vertical);
    // The cast holds because addAxes only ever adds a QValueAxis on the vertical side; before
    // anything is shown there is no axis and 0 is returned.
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->max();
}

double TTotalWordsChart::yMinimum() const {
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->min();
}

// Qt's removeAllSeries deletes the series, which is why fSeries is cleared here; removeAxis gives
// ownership back to the caller, hence the delete. The bottom margin of 0 is replaced by addAxes
// once the period names are known.
void TTotalWordsChart::resetChart(const QString& title) {
    QChart* c = chart();
    c->setTitle(title);
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setMargins(QMargins(30, 10, 30, 0));
    c->setLocalizeNumbers(true);
    c->setLocale(fFS);
    fSeries = nullptr;
    fLabels.clear();
    fCategories.clear();
    fKind = TKind::Empty;
}

void TTotalWordsChart::addAxes(QAbstractSeries* series, double largest) {
    // A plain value axis over the period indexes: the view draws the period names itself, only as many
    // as fit (a category axis makes a text item for every period and cuts each one to its slot).
    auto* x = new QValueAxis;
    // Each period index sits in the middle of a slot one unit wide: 5 periods give -0.5 to 4.5.
    // With no periods the max keeps the range at -0.5 to 0.5 rather than empty.
    x->setRange(-0.5, static_cast<double>(std::max<qsizetype>(fCategories.size(), 1)) - 0.5);
    x->setLabelsVisible(false);
    x->setGridLineVisible(false);
    x->setTickCount(2);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Zero-based, with headroom above the largest value for the labels; ticks on round numbers.
    const double top = largest > 0 ? largest * kHeadroom : 1.0;
    y->setRange(0, top);
    y->setTickType(QValueAxis::TicksDynamic);
    // Anchoring at 0 with dynamic ticks puts every tick on a multiple of the interval counted from
    // zero.
    y->setTickAnchor(0);
    y->setTickInterval(roundTickStep(top, kMaxYIntervals));
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // Room under the plot for the longest period name, standing upright.
    const QFontMetricsF fm(labelFont());
    double longest = 0;
    for (const QString& name : std::as_const(fCategories))
        longest = std::max(longest, fm.horizontalAdvance(name));
    chart()->setMargins(QMargins(30, 10, 30, static_cast<int>(std::ceil(longest + kAxisGap))));
}

// Before any axis exists the widget's own font is used.
QFont TTotalWordsChart::labelFont() const {
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? font() : axes.first()->labelsFont();
}

// plotArea is in chart item coordinates; the scene coordinates returned here are the ones
// drawForeground's painter uses.
QRectF TTotalWordsChart::plotRect() const {
    return chart()->mapRectToScene(chart()->plotArea());
}

// Maps through fSeries's attached axes, so fSeries must be non-null; every caller checks that
// first.
QPointF TTotalWordsChart::pointAt(const QPointF& value) const {
    return chart()->mapToScene(chart()->mapToPosition(value, fSeries));
}

// With dynamic ticks the walk runs from the anchor by the interval up to max, skipping values
// under min: anchor 0, interval 200, max 1200 gives 0, 200, ..., 1200; the interval test stops the
// loop when the interval is not positive. Otherwise tickCount values are spread evenly, the max(1,
// ...) keeping the divisor non-zero for a single tick.
std::vector<double> TTotalWordsChart::yTicks() const {
    const auto axes = chart()->axes(Qt::Vertical);
    if (axes.isEmpty()) return {};
    const auto* y = static_cast<const QValueAxis*>(axes.first());
    std::vector<double> ticks;
    if (y->tickType() == QValueAxis::TicksDynamic) {
        for (double v = y->tickAnchor(); v <= y->max() && y->tickInterval() > 0; v += y->tickInterval())
            if (v >= y->min()) ticks.push_back(v);
    } else {
        for (int i = 0; i < y->tickCount(); ++i)
            ticks.push_back(y->min() + (y->max() - y->min()) * i / std::max(1, y->tickCount() - 1));
    }
    return ticks;
}

std::vector<TChartLabel> TTotalWordsChart::xAxisLabels() const {
    if (!fSeries || fCategories.isEmpty()) return {};
    const QRectF plot = plotRect();
    const QFontMetricsF fm(labelFont());
    const auto count = static_cast<std::size_t>(fCategories.size());
    // A rotated name takes fm.height() across the axis, so that and the width per period are what
    // labelStride receives.
    const std::size_t stride =
        labelStride(count, plot.width() / static_cast<double>(count), fm.height(), kLabelGap);
    std::vector<TChartLabel> labels;
    // Counted back from the newest period, which always has its name.
    for (std::size_t back = 0; back < count; back += stride) {
        // Counting back from the end keeps the newest index: 10 periods at stride 3 give 9, 6, 3,
        // 0, which the reverse below turns oldest-first.
        const std::size_t i = count - 1 - back;
        const QString& name = fCategories[static_cast<qsizetype>(i)];
        const double x = pointAt(QPointF(static_cast<double>(i), 0)).x();
        labels.push_back(
            {i,
             QRectF(x - fm.height() / 2, plot.bottom() + kAxisGap, fm.height(), fm.horizontalAdvance(name)),
             name});
    }
    std::reverse(labels.begin(), labels.end());
    return labels;
}

std::vector<TChartLabel> TTotalWordsChart::visiblePointLabels() const {
    if (!fSeries || fLabels.empty()) return {};
    const QFontMetricsF fm(font());
    const QRectF plot = plotRect();
    // The box is the text width plus 8 by the text height plus 2, its bottom 8 px above the point.
    // The inner max keeps clamp's upper bound at or above its lower bound when a label is wider
    // than the plot.
    auto candidate = [&](std::size_t i) {
        const QPointF at = pointAt(fLabels[i].at);
        const QSizeF size(fm.horizontalAdvance(fLabels[i].text) + 8, fm.height() + 2);
        // Above its point, moved sideways to stay inside the plot (the first and last points sit at
        // its edges).
        const double left = std::clamp(at.x() - size.width() / 2, plot.left(),
                                       std::max(plot.left(), plot.right() - size.width()));
        return TChartLabel{i, QRectF(left, at.y() - size.height() - 8, size.width(), size.height()),
                           fLabels[i].text};
    };
    // The newest period first, then from the oldest on.
    std::vector<TChartLabel> candidates{candidate(fLabels.size() - 1)};
    // Stops one short of the end, since the last label is already the first candidate; fLabels is
    // non-empty here, so size() - 1 above is valid.
    for (std::size_t i = 0; i + 1 < fLabels.size(); ++i)
        candidates.push_back(candidate(i));
    return fittingLabels(candidates, plot, kLabelGap);
}

// The candle series is not a QLineSeries, so the cast fails and nothing happens for it. A 600 px
// plot with 100 periods gives a 6 px slot and 6 px markers; the size is set only when it changes,
// because this runs on every plot-area signal.
void TTotalWordsChart::fitMarkers() {
    auto* line = qobject_cast<QLineSeries*>(fSeries);
    if (!line || fCategories.isEmpty()) return;
    // Markers shrink on a dense line, so that they do not merge into one band.
    const double slot = plotRect().width() / static_cast<double>(fCategories.size());
    const double size = std::clamp(std::floor(slot), kMinMarkerSize, kMarkerSize);
    if (line->markerSize() != size) line->setMarkerSize(size);
}

// Each period's x is its index, which the X axis range and the label arrays rely on.
void TTotalWordsChart::showWords(const QString& title,
                                 const std::vector<std::pair<QString, double>>& points) {
    resetChart(title);
    auto* series = new QLineSeries;
    series->setPointsVisible(true);
    series->setMarkerSize(kMarkerSize);
    double largest = 0;
    QList<QPointF> values;
    values.reserve(static_cast<qsizetype>(points.size()));
    // Every point's colour in one step: one at a time redraws the whole series each time.
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = static_cast<double>(i);
        values.append(QPointF(x, points[i].second));
        fCategories << points[i].first;
        largest = std::max(largest, points[i].second);
        fLabels.push_back(
            {QPointF(x, points[i].second), formatWords(pointLabelValue(true, points[i].second, {}), fFS)});
        colours[static_cast<int>(i)][QXYSeries::PointConfiguration::Color] = chartPaletteColor(i);
    }
    series->replace(values);
    chart()->addSeries(series);
    series->setPointsConfiguration(colours);
    // fitMarkers below reads fSeries, so it must be set first.
    fSeries = series;
    addAxes(series, largest);
    fitMarkers();
    // Empty input still gets a series and axes; only the kind tells callers there is nothing to
    // show.
    fKind = points.empty() ? TKind::Empty : TKind::Line;
    viewport()->update();
}

// Labels are anchored at each candle's high so they stand above the wick; the x of every set is
// its index, to line up with the X value axis.
void TTotalWordsChart::showDifferences(const QString& title,
                                       const std::vector<std::pair<QString, TCandle>>& candles) {
    resetChart(title);
    auto* series = new QCandlestickSeries;
    series->setIncreasingColor(kRising);
    series->setDecreasingColor(kFalling);
    series->setBodyOutlineVisible(true);
    double largest = 0;
    QList<QCandlestickSet*> sets; // added in one step: one at a time lays the series out each time
    sets.reserve(static_cast<qsizetype>(candles.size()));
    for (std::size_t i = 0; i < candles.size(); ++i) {
        const TCandle& c = candles[i].second;
        auto* set = new QCandlestickSet(c.open, c.high, c.low, c.close, static_cast<double>(i));
        // Rising and falling candles are outlined in their own fill colour.
        const QColor fill = c.close >= c.open ? kRising : kFalling;
        set->setBrush(fill);
        set->setPen(QPen(fill));
        sets.append(set);
        fCategories << candles[i].first;
        // Open and close are included as well as high, so the axis top also covers candles whose
        // high lies below them.
        largest = std::max({largest, c.high, c.open, c.close});
        fLabels.push_back(
            {QPointF(static_cast<double>(i), c.high), formatWords(pointLabelValue(false, 0, c), fFS)});
    }
    series->append(sets);
    chart()->addSeries(series);
    fSeries = series;
    addAxes(series, largest);
    fKind = candles.empty() ? TKind::Empty : TKind::Candles;
    viewport()->update();
}

// The vertical axis read below exists whenever fSeries is set, since both show methods call
// addAxes.
void TTotalWordsChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!fSeries) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(labelFont());
    painter->setPen(chart()->axes(Qt::Vertical).first()->labelsColor());
    // Period names stand upright, ending at the axis.
    for (const TChartLabel& label : xAxisLabels()) {
        painter->save();
        // Turned a quarter to the left about the box centre, the drawing rect swaps width and
        // height; text then reads upwards and AlignRight puts its end at the top, next to the
        // axis.
        painter->translate(label.box.center());
        painter->rotate(-90);
        painter->drawText(
            QRectF(-label.box.height() / 2, -label.box.width() / 2, label.box.height(), label.box.width()),
            Qt::AlignRight | Qt::AlignVCenter, label.text);
        painter->restore();
    }
    // Point labels use the widget font, the same one visiblePointLabels measured them with.
    painter->setFont(font());
    for (const TChartLabel& label : visiblePointLabels()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kLabelFill);
        painter->drawRect(label.box);
        painter->setPen(Qt::black);
        painter->drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter->restore();
}
