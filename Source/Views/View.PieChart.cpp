/*
 * Draws the variable-radius pie by hand and keeps its list legend in step with the slices.
 * setSeries and clearSeries replace the slices and refill the legend, and the setters store a
 * value and schedule a repaint. paintEvent draws the title, then asks sliceGeometry for each
 * slice's angles and radius inside the area from layout, then draws the labels that visibleLabels
 * keeps. layout and placeLegend start from the same inset rectangle, so the pie's area loses the
 * legend's width only while legendShown holds.
 */
#include "Source/Views/View.PieChart.h"

#include "Source/Views/View.Formats.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A slice of value 0 still gets 45% of the largest radius; the radius grows linearly to 100% for
// the largest value.
constexpr double kMinRadiusShare = 0.45; // the smallest slice keeps this share of the full radius
constexpr int kTitleHeight = 28;
constexpr int kLegendWidth = 150;
constexpr double kLabelGap = 2;
// Pixels of arc length at the rim, compared with the radius times the span in radians.
constexpr double kMinOutlinedArc = 10; // a slice narrower than this at its rim gets no side lines

// A 10 by 10 pixel square of the colour, used as a legend row's icon.
QIcon colourIcon(const QColor& colour) {
    QPixmap swatch(10, 10);
    swatch.fill(colour);
    return QIcon(swatch);
}

} // namespace

// The legend is a child widget placed by hand, not by a layout; it starts hidden until placeLegend
// finds legendShown true.
TVariableRadiusPie::TVariableRadiusPie(QWidget* parent)
    : QWidget(parent), fFS(defaultFormatSettings()), fLegend(new QWidget(this)),
      fLegendTitle(new QLabel(fLegend)), fLegendList(new QListWidget(fLegend)) {
    setMinimumSize(260, 260);
    fLegend->setObjectName(QStringLiteral("pieLegend"));
    fLegendList->setObjectName(QStringLiteral("listPieLegend"));
    fLegendList->setFrameShape(QFrame::NoFrame);
    fLegendList->setSelectionMode(QAbstractItemView::NoSelection);
    fLegendList->setFocusPolicy(Qt::NoFocus);
    fLegendList->setUniformItemSizes(true);
    fLegendList->setTextElideMode(Qt::ElideNone);
    auto* column = new QVBoxLayout(fLegend);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(fLegendTitle);
    column->addWidget(fLegendList, 1);
    fLegend->hide();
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
    placeLegend();
    update();
}

void TVariableRadiusPie::setSeries(const QString& seriesLegendText, std::vector<TSlice> slices) {
    fSeriesLegend = seriesLegendText;
    fSlices = std::move(slices);
    fHasSeries = true;
    fillLegend();
    update();
}

void TVariableRadiusPie::clearSeries() {
    fSeriesLegend.clear();
    fSlices.clear();
    fHasSeries = false;
    fillLegend();
    update();
}

void TVariableRadiusPie::fillLegend() {
    fLegendTitle->setText(fSeriesLegend);
    fLegendList->clear();
    // Slices of the same RGBA value share one QIcon, so each colour is painted only once.
    QHash<QRgb, QIcon> icons; // the palette repeats: one swatch per colour
    for (const TSlice& slice : fSlices) {
        auto icon = icons.find(slice.color.rgba());
        if (icon == icons.end()) icon = icons.insert(slice.color.rgba(), colourIcon(slice.color));
        fLegendList->addItem(new QListWidgetItem(*icon, slice.legendText));
    }
    // Placed again after the refill because its visibility depends on whether there are any
    // slices.
    placeLegend();
}

bool TVariableRadiusPie::legendShown() const {
    return fHasSeries && fSeriesLegendVisible && !fSlices.empty();
}

void TVariableRadiusPie::placeLegend() {
    // The same inset as layout uses: 8 px at the sides and bottom, and 4 px plus the title band at
    // the top. The legend takes the right 150 px of it.
    const QRectF area = QRectF(rect()).adjusted(8, 4 + kTitleHeight, -8, -8);
    fLegend->setGeometry(
        QRectF(area.right() - kLegendWidth, area.top(), kLegendWidth, area.height()).toRect());
    fLegend->setVisible(legendShown());
}

// The legend is not in a layout, so it has to be moved here to follow the widget's size.
void TVariableRadiusPie::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLegend();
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

// Negative values count as zero. For example, with values 10, 30 and 60 the total is 100 and the
// largest is 60, so slice 1 starts at 36°, spans 108° and gets radius maxRadius × (0.45 + 0.55 ×
// 30/60) = 0.725 × maxRadius. Each call sums all the slices before it.
TVariableRadiusPie::TGeometry TVariableRadiusPie::sliceGeometry(std::size_t index, double maxRadius) const {
    double total = 0;
    double largest = 0;
    for (const auto& s : fSlices) {
        const double v = std::max(0.0, s.value);
        total += v;
        largest = std::max(largest, v);
    }
    TGeometry g;
    // A zero total returns a zero geometry, which also avoids dividing by zero. Whenever the total
    // is positive, largest is positive too.
    if (total <= 0) return g;
    for (std::size_t i = 0; i < index; ++i)
        g.startAngle += 360.0 * std::max(0.0, fSlices[i].value) / total;
    const double v = std::max(0.0, fSlices.at(index).value);
    g.spanAngle = 360.0 * v / total;
    g.radius = maxRadius * (kMinRadiusShare + (1.0 - kMinRadiusShare) * v / largest);
    return g;
}

TVariableRadiusPie::TLayout TVariableRadiusPie::layout() const {
    TLayout out;
    out.area = QRectF(rect()).adjusted(8, 4 + kTitleHeight, -8, -8);
    // The legend's width plus an 8 px gap is taken off the right.
    if (legendShown()) out.area.setRight(out.area.right() - kLegendWidth - 8);
    out.centre = out.area.center();
    // Room around the pie for the labels outside the slices.
    const double labelRoom =
        fLabelOffsetX + QFontMetricsF(font()).horizontalAdvance(QStringLiteral("000,000")) + 8;
    // The room kept for labels is the horizontal offset plus the width of a grouped six-digit
    // number plus 8. For example, a 400 by 400 area with 60 px of room gives a radius of 140. The
    // radius never falls below 10.
    out.maxRadius = std::max(10.0, std::min(out.area.width(), out.area.height()) / 2 - labelRoom);
    return out;
}

std::vector<TChartLabel> TVariableRadiusPie::visibleLabels() const {
    if (!fHasSeries || fSlices.empty()) return {};
    const TLayout l = layout();
    const QFontMetricsF fm(font());
    std::vector<std::size_t> order(fSlices.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The largest slices are labelled first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fSlices[a].value > fSlices[b].value; });
    std::vector<TChartLabel> candidates;
    for (std::size_t i : order) {
        const TGeometry g = sliceGeometry(i, l.maxRadius);
        // A slice holds a label when its rim is at least a line of text wide.
        if (g.radius * g.spanAngle * M_PI / 180.0 < fm.height()) continue;
        const double mid = (g.startAngle + g.spanAngle / 2) * M_PI / 180.0;
        // Labels sit just outside their slice, pushed out by the label offsets.
        const double r = g.radius + fLabelOffsetX;
        // Widget y grows downward while the angles run counter-clockwise, hence the sine is
        // subtracted.
        const QPointF anchor(l.centre.x() + r * std::cos(mid), l.centre.y() - r * std::sin(mid));
        const QString text = labelText(i);
        const QSizeF size(fm.horizontalAdvance(text) + 8, fm.height() + 4);
        QRectF box(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2, size.width(),
                   size.height());
        // The box is pushed outward by half its width along the cosine, so at 3 o'clock its left
        // edge sits on the anchor. Vertically it moves by half of (fLabelOffsetY − height) against
        // the sine: with offset 30 and height 20 at 12 o'clock, that is 5 px up.
        box.translate(std::cos(mid) * size.width() / 2, -std::sin(mid) * (fLabelOffsetY - size.height()) / 2);
        candidates.push_back({i, box, text});
    }
    // Only candidates that fit below the title band, with a 2 px gap between them, are kept.
    return fittingLabels(candidates, QRectF(rect()).adjusted(0, kTitleHeight, 0, 0), kLabelGap);
}

void TVariableRadiusPie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background is white whatever the palette says.
    p.fillRect(rect(), Qt::white);

    const QRectF top = QRectF(rect()).adjusted(8, 4, -8, -8);
    QFont titleFont = font();
    // The title uses 1.3 times the widget font in bold, centred in the top band. The font is
    // restored afterwards so that the labels use the widget's own font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(top.left(), top.top(), top.width(), kTitleHeight), Qt::AlignCenter, fTitle);
    p.setFont(font());
    if (!fHasSeries || fSlices.empty()) return;

    const TLayout l = layout();
    const QPen outline(fOutline, 1);
    for (std::size_t i = 0; i < fSlices.size(); ++i) {
        const TGeometry g = sliceGeometry(i, l.maxRadius);
        // Slices with no span (a value of 0 or less) are skipped entirely.
        if (g.spanAngle <= 0) continue;
        const QRectF circle(l.centre.x() - g.radius, l.centre.y() - g.radius, 2 * g.radius, 2 * g.radius);
        // The path runs from the centre along the arc and closes back to the centre, which forms
        // the wedge.
        QPainterPath path(l.centre);
        path.arcTo(circle, g.startAngle, g.spanAngle);
        path.closeSubpath();
        p.setBrush(fSlices[i].color);
        // Side lines of many thin slices would meet in a black blur at the centre: those keep their rim.
        const bool wide = g.radius * g.spanAngle * M_PI / 180.0 >= kMinOutlinedArc;
        p.setPen(wide ? outline : QPen(Qt::NoPen));
        p.drawPath(path);
        // A narrow slice is filled with no pen, then only its rim arc is stroked.
        if (!wide) {
            QPainterPath rim;
            rim.arcMoveTo(circle, g.startAngle);
            rim.arcTo(circle, g.startAngle, g.spanAngle);
            p.strokePath(rim, outline);
        }
    }
    // Labels are drawn after every slice so that they sit on top, in a translucent white box with
    // alpha 220.
    for (const TChartLabel& label : visibleLabels()) {
        p.setBrush(QColor(255, 255, 255, 220));
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
        p.drawRoundedRect(label.box, 3, 3);
        p.setPen(Qt::black);
        p.drawText(label.box, Qt::AlignCenter, label.text);
    }
}
