#pragma once

#include <QLocale>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TModelStatistics;
class TTotalWordsChart;
class TVariableRadiusPie;

// The "Statistics" tab: total words with the document's age, the average per period, the chart of total
// words per period (line of totals or candles of changes) and the distribution of words over the parts.
class TFrameStatistics : public QWidget {
    Q_OBJECT
public:
    explicit TFrameStatistics(QWidget* parent = nullptr);

    void initialiseFrame();
    void addModel(TModelStatistics* aModel);
    void updateFrame();

    // Chart period tag (1 Year … 5 Day) and type tag (0 words, 1 differences) in use.
    int totalWordsTimeFrameTag() const { return fTotalWordsTag; }
    int totalWordsTypeTag() const { return fTotalWordsTypeTag; }

private:
    // Shows one figure after an action; when the history changed since it was read, every figure is shown
    // from a new reading instead, so that none stays from the old one.
    template <typename Show> void showAfterAction(Show aShow);
    void showFigures();
    void showWordsTotal();
    void showWordsPerTimeFrame();
    void btnWordsPerTimeFrameClick(int tag);
    void btnTotalWordsClick(int tag);
    void rbTotalWordsChange();
    void showTotalWordsChart();
    void rbWordDistributionChange();
    void showWordDistribution();
    void cbShowLegendChange();
    QPushButton* periodButton(const QString& name, const QString& text, int tag);

    TModelStatistics* fModel = nullptr; // not owned; the main window keeps it for the frame's life
    QLocale fFS;
    QLabel* fLblWordsTotal;
    QLabel* fLblWordsTotalWithin;
    QLabel* fLblWordsPerTimeFrame;
    QLabel* fLblWordsPerTimeFrameValue;
    TTotalWordsChart* fChartTotalWords;
    TVariableRadiusPie* fChartWordDistribution;
    QRadioButton* fRbWords;
    QRadioButton* fRbWordsDifferences;
    QRadioButton* fRbSelectedSections;
    QRadioButton* fRbUnselectedSections;
    QCheckBox* fCbShowLegend;
    int fWordsPerTag = 1;
    int fTotalWordsTag = 1;
    int fTotalWordsTypeTag = 0;
};
