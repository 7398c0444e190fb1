#include "Source/Views/View.PieChart.h"

#include "Source/Views/View.Formats.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kMinRadiusShare = 0.45; // the smallest slice keeps this share of the full radius
constexpr int kTitleHeight = 28;
constexpr int kLegendWidth = 150;
constexpr int kLegendRow = 18;

} // namespace

TVariableRadiusPie::TVariableRadiusPie(QWidget* parent) : QWidget(parent), fFS(defaultFormatSettings()) {
    setMinimumSize(260, 260);
}

void TVariableRadiusPie::setTitle(const QString& title) {
    fTitle = title;
    update();
}

void TVariableRadiusPie::setChartLegendVisible(bool visible) {
    fChartLegendVisible = visible;
    update();
}

void TVariableRadiusPie::setSeriesLegendVisible(bool visible) {
    fSeriesLegendVisible = visible;
    update();
}

void TVariableRadiusPie::setSeries(const QString& seriesLegendText, std::vector<TSlice> slices) {
    fSeriesLegend = seriesLegendText;
    fSlices = std::move(slices);
    fHasSeries = true;
    update();
}

void TVariableRadiusPie::clearSeries() {
    fSeriesLegend.clear();
    fSlices.clear();
    fHasSeries = false;
    update();
}

void TVariableRadiusPie::setOutlineColor(const QColor& color) {
    fOutline = color;
    update();
}

void TVariableRadiusPie::setLabelOffsets(int x, int y) {
    fLabelOffsetX = x;
    fLabelOffsetY = y;
    update();
}

void TVariableRadiusPie::setLabelLocale(const QLocale& fs) {
    fFS = fs;
    update();
}

QString TVariableRadiusPie::labelText(std::size_t index) const {
    return formatWords(fSlices.at(index).value, fFS);
}

TVariableRadiusPie::TGeometry TVariableRadiusPie::sliceGeometry(std::size_t index, double maxRadius) const {
    double total = 0;
    double largest = 0;
    for (const auto& s : fSlices) {
        const double v = std::max(0.0, s.value);
        total += v;
        largest = std::max(largest, v);
    }
    TGeometry g;
    if (total <= 0) return g;
    for (std::size_t i = 0; i < index; ++i)
        g.startAngle += 360.0 * std::max(0.0, fSlices[i].value) / total;
    const double v = std::max(0.0, fSlices.at(index).value);
    g.spanAngle = 360.0 * v / total;
    g.radius = maxRadius * (kMinRadiusShare + (1.0 - kMinRadiusShare) * v / largest);
    return g;
}

QRectF TVariableRadiusPie::legendRect(const QRectF& area) const {
    const double height = kLegendRow * (static_cast<double>(fSlices.size()) + 1);
    return {area.right() - kLegendWidth, area.top() + std::max(0.0, (area.height() - height) / 2),
            kLegendWidth, height};
}

void TVariableRadiusPie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);

    QRectF area = QRectF(rect()).adjusted(8, 4, -8, -8);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), kTitleHeight), Qt::AlignCenter, fTitle);
    area.setTop(area.top() + kTitleHeight);
    p.setFont(font());

    const bool legend = fHasSeries && fSeriesLegendVisible && !fSlices.empty();
    if (legend) {
        const QRectF box = legendRect(area);
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left(), box.top(), box.width(), kLegendRow), Qt::AlignLeft | Qt::AlignVCenter,
                   fSeriesLegend);
        for (std::size_t i = 0; i < fSlices.size(); ++i) {
            const double y = box.top() + kLegendRow * (static_cast<double>(i) + 1);
            p.fillRect(QRectF(box.left() + 4, y + 4, 10, 10), fSlices[i].color);
            p.drawText(QRectF(box.left() + 20, y, box.width() - 20, kLegendRow),
                       Qt::AlignLeft | Qt::AlignVCenter, fSlices[i].legendText);
        }
        area.setRight(area.right() - kLegendWidth - 8);
    }
    if (!fHasSeries || fSlices.empty()) return;

    const QPointF centre = area.center();
    // Room around the pie for the labels outside the slices.
    const double labelRoom =
        fLabelOffsetX + QFontMetricsF(font()).horizontalAdvance(QStringLiteral("000,000")) + 8;
    const double maxRadius = std::max(10.0, std::min(area.width(), area.height()) / 2 - labelRoom);
    p.setPen(QPen(fOutline, 1));
    for (std::size_t i = 0; i < fSlices.size(); ++i) {
        const TGeometry g = sliceGeometry(i, maxRadius);
        if (g.spanAngle <= 0) continue;
        QPainterPath path(centre);
        path.arcTo(QRectF(centre.x() - g.radius, centre.y() - g.radius, 2 * g.radius, 2 * g.radius),
                   g.startAngle, g.spanAngle);
        path.closeSubpath();
        p.setBrush(fSlices[i].color);
        p.drawPath(path);
    }
    p.setPen(Qt::black);
    const QFontMetricsF fm(font());
    for (std::size_t i = 0; i < fSlices.size(); ++i) {
        const TGeometry g = sliceGeometry(i, maxRadius);
        if (g.spanAngle <= 0) continue;
        const double mid = (g.startAngle + g.spanAngle / 2) * M_PI / 180.0;
        // Labels sit just outside their slice, pushed out by the label offsets.
        const double r = g.radius + fLabelOffsetX;
        const QPointF anchor(centre.x() + r * std::cos(mid), centre.y() - r * std::sin(mid));
        const QString text = labelText(i);
        const QSizeF size(fm.horizontalAdvance(text) + 8, fm.height() + 4);
        QRectF box(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2, size.width(),
                   size.height());
        box.translate(std::cos(mid) * size.width() / 2, -std::sin(mid) * (fLabelOffsetY - size.height()) / 2);
        p.setBrush(QColor(255, 255, 255, 220));
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
}
