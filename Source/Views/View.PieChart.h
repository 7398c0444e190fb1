#pragma once

#include <QColor>
#include <QLocale>
#include <QString>
#include <QWidget>
#include <vector>

#include "Source/Views/View.ChartLabels.h"

class QLabel;
class QListWidget;

// A pie whose slices differ in angle and in radius: each slice's angle and radius grow with its value,
// so a large part stands out from the others. Drawn by hand; one series of slices. Only slices wide
// enough to hold a label get one; the series legend is a list beside the pie that scrolls, so every part
// can be found however many there are.
class TVariableRadiusPie : public QWidget {
    Q_OBJECT
public:
    struct TSlice {
        double value = 0;
        QColor color;
        QString legendText;
    };

    explicit TVariableRadiusPie(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return fTitle; }

    // Chart legend (below the title) and the series legend (one entry per slice).
    void setChartLegendVisible(bool visible);
    bool chartLegendVisible() const { return fChartLegendVisible; }
    void setSeriesLegendVisible(bool visible);
    bool seriesLegendVisible() const { return fSeriesLegendVisible; }

    // Replaces the series: its legend text, slices, outline and label settings.
    void setSeries(const QString& seriesLegendText, std::vector<TSlice> slices);
    void clearSeries();
    bool hasSeries() const { return fHasSeries; }
    QString seriesLegendText() const { return fSeriesLegend; }
    const std::vector<TSlice>& slices() const { return fSlices; }

    void setOutlineColor(const QColor& color);
    void setLabelOffsets(int x, int y);
    void setLabelLocale(const QLocale& fs);
    // The label of slice i: its value as a whole number with thousands separators.
    QString labelText(std::size_t index) const;

    // Start and span angle (degrees, counter-clockwise from 3 o'clock) and radius of slice i for a
    // pie of the given largest radius; a slice of the largest value gets the full radius.
    struct TGeometry {
        double startAngle = 0;
        double spanAngle = 0;
        double radius = 0;
    };
    TGeometry sliceGeometry(std::size_t index, double maxRadius) const;

    // The slice labels drawn at the current size (index: the slice's), in widget coordinates.
    std::vector<TChartLabel> visibleLabels() const;
    // The series legend: one row per slice, in slice order.
    QListWidget* legendList() const { return fLegendList; }

    QSize sizeHint() const override { return {420, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TLayout {
        QRectF area; // for the pie and its labels
        QPointF centre;
        double maxRadius = 0;
    };
    TLayout layout() const;
    bool legendShown() const;
    void placeLegend();
    void fillLegend();

    QString fTitle;
    QString fSeriesLegend;
    std::vector<TSlice> fSlices;
    bool fHasSeries = false;
    bool fChartLegendVisible = false;
    bool fSeriesLegendVisible = true;
    QColor fOutline = Qt::black;
    int fLabelOffsetX = 10;
    int fLabelOffsetY = 30;
    QLocale fFS;
    QWidget* fLegend;         // owned by this widget through Qt's parent
    QLabel* fLegendTitle;     // in fLegend
    QListWidget* fLegendList; // in fLegend
};
