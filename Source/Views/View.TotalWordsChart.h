#pragma once

#include <QChartView>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <utility>

#include "Source/Views/View.ChartLabels.h"
#include <vector>

// One period's change: open, high, low and close words.
struct TCandle {
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
};

// Reads a candle from its text form "open,high,low,close"; a missing or unreadable number reads as 0.
TCandle parseCandle(const QString& text);

// The label of a point: its value in the "Words" chart; in the differences chart the candle's change,
// or its open value when the period did not change (an unchanged period shows its total).
double pointLabelValue(bool words, double y, const TCandle& candle);

// The chart of total words per period, as a category line chart or as candles of the change from
// period to period. The period names under the X axis and the point labels are drawn by the view
// itself: only as many as fit, each one whole (a long history shows every few periods' name and the
// labels of the points that have room), with the locale's thousands separators and a filled box. The
// Y axis has its ticks on round numbers.
class TTotalWordsChart : public QChartView {
    Q_OBJECT
public:
    enum class TKind { Empty, Line, Candles };

    explicit TTotalWordsChart(QWidget* parent = nullptr);

    void setFormatSettings(const QLocale& fs) { fFS = fs; }
    void showWords(const QString& title, const std::vector<std::pair<QString, double>>& points);
    void showDifferences(const QString& title, const std::vector<std::pair<QString, TCandle>>& candles);

    TKind kind() const { return fKind; }
    QString title() const;
    QStringList categories() const;
    QStringList pointLabels() const;
    double yMaximum() const;
    double yMinimum() const;
    // The values at the Y axis ticks.
    std::vector<double> yTicks() const;
    // What the view draws at its current size, in its drawing coordinates: the period names under the
    // X axis and the point labels (index: the period's).
    std::vector<TChartLabel> xAxisLabels() const;
    std::vector<TChartLabel> visiblePointLabels() const;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    struct TLabel {
        QPointF at; // chart value coordinates of the point the label belongs to
        QString text;
    };
    void resetChart(const QString& title);
    void addAxes(QAbstractSeries* series, double largest);
    void fitMarkers();
    QFont labelFont() const;
    QRectF plotRect() const;
    QPointF pointAt(const QPointF& value) const;

    QLocale fFS;
    TKind fKind = TKind::Empty;
    QStringList fCategories;
    std::vector<TLabel> fLabels;
    QAbstractSeries* fSeries = nullptr; // owned by the chart
};
