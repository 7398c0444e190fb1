#include "Source/Views/View.TotalWordsChart.h"

#include "Source/Views/View.ChartPalette.h"
#include "Source/Views/View.Formats.h"

#include <QBarCategoryAxis>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const QColor kLabelFill = QColor::fromRgba(0xFA00E4E0);
const QColor kRising = QColor::fromRgba(0xFF00AC99);
const QColor kFalling = QColor::fromRgba(0xFFFF0A54);
constexpr double kHeadroom = 1.2; // 20 % above the largest value

} // namespace

TCandle parseCandle(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    auto at = [&](int i) { return i < parts.size() ? parts[i].trimmed().toDouble() : 0.0; };
    return {at(0), at(1), at(2), at(3)};
}

double pointLabelValue(bool words, double y, const TCandle& candle) {
    if (words) return y;
    return candle.close != candle.open ? candle.close - candle.open : candle.open;
}

TTotalWordsChart::TTotalWordsChart(QWidget* parent)
    : QChartView(new QChart, parent), fFS(defaultFormatSettings()) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 360);
    chart()->legend()->hide();
    chart()->setTitle(QStringLiteral("Total Words"));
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
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->max();
}

double TTotalWordsChart::yMinimum() const {
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->min();
}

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

void TTotalWordsChart::addAxes(QAbstractSeries* series, const QStringList& categories, double largest) {
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsAngle(-90);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Zero-based, with headroom above the largest value for the labels.
    const double top = largest > 0 ? largest * kHeadroom : 1.0;
    y->setRange(0, top);
    // Few ticks on a small range, so that whole-number labels do not repeat.
    y->setTickCount(static_cast<int>(std::clamp(std::floor(top) + 1, 2.0, 6.0)));
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void TTotalWordsChart::showWords(const QString& title,
                                 const std::vector<std::pair<QString, double>>& points) {
    resetChart(title);
    auto* series = new QLineSeries;
    series->setPointsVisible(true);
    series->setMarkerSize(9);
    double largest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = static_cast<double>(i);
        series->append(x, points[i].second);
        fCategories << points[i].first;
        largest = std::max(largest, points[i].second);
        fLabels.push_back(
            {QPointF(x, points[i].second), formatWords(pointLabelValue(true, points[i].second, {}), fFS)});
    }
    chart()->addSeries(series);
    for (std::size_t i = 0; i < points.size(); ++i)
        series->setPointConfiguration(static_cast<int>(i), QXYSeries::PointConfiguration::Color,
                                      chartPaletteColor(i));
    addAxes(series, fCategories, largest);
    fSeries = series;
    fKind = points.empty() ? TKind::Empty : TKind::Line;
    viewport()->update();
}

void TTotalWordsChart::showDifferences(const QString& title,
                                       const std::vector<std::pair<QString, TCandle>>& candles) {
    resetChart(title);
    auto* series = new QCandlestickSeries;
    series->setIncreasingColor(kRising);
    series->setDecreasingColor(kFalling);
    series->setBodyOutlineVisible(true);
    double largest = 0;
    for (std::size_t i = 0; i < candles.size(); ++i) {
        const TCandle& c = candles[i].second;
        auto* set = new QCandlestickSet(c.open, c.high, c.low, c.close, static_cast<double>(i));
        // Rising and falling candles are outlined in their own fill colour.
        const QColor fill = c.close >= c.open ? kRising : kFalling;
        set->setBrush(fill);
        set->setPen(QPen(fill));
        series->append(set);
        fCategories << candles[i].first;
        largest = std::max({largest, c.high, c.open, c.close});
        fLabels.push_back(
            {QPointF(static_cast<double>(i), c.high), formatWords(pointLabelValue(false, 0, c), fFS)});
    }
    chart()->addSeries(series);
    addAxes(series, fCategories, largest);
    fSeries = series;
    fKind = candles.empty() ? TKind::Empty : TKind::Candles;
    viewport()->update();
}

void TTotalWordsChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!fSeries || fLabels.empty()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(font());
    for (const auto& label : fLabels) {
        const QPointF at = chart()->mapToScene(chart()->mapToPosition(label.at, fSeries));
        const QSizeF size(fm.horizontalAdvance(label.text) + 8, fm.height() + 2);
        const QRectF box(at.x() - size.width() / 2, at.y() - size.height() - 8, size.width(), size.height());
        painter->setPen(Qt::NoPen);
        painter->setBrush(kLabelFill);
        painter->drawRect(box);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignCenter, label.text);
    }
    painter->restore();
}
