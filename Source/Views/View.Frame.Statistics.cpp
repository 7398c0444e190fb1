/*
 * Shows four figures read from a statistics model: the total words with its caption, the average
 * words per chosen period, a chart of totals or of changes per period, and a pie of words over the
 * parts. The constructor builds the widgets and wires the period buttons, the two radio pairs and
 * the legend box. addModel must come before updateFrame or any handler that reads the model.
 * updateFrame reads the history and draws everything with both period tags back at Year. Each
 * later choice redraws its one figure through showAfterAction, which redraws all four instead when
 * the model reports a changed history.
 */
#include "Source/Views/View.Frame.Statistics.h"

#include "Source/Core/Core.Errors.h"
#include "Source/Models/Model.Statistics.h"
#include "Source/Views/View.ChartPalette.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.PieChart.h"
#include "Source/Views/View.TotalWordsChart.h"
#include "Source/Views/View.WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

namespace {

// One row of the period table: the model's time frame, the word used in captions and titles, the
// letter on the buttons, and the suffix that makes each button's object name unique.
struct TPeriod {
    TWordsPerTimeFrame frame;
    const char* name;
    const char* letter;
    const char* suffix; // of the buttons' object names
};

// Tags 1 to 5.
constexpr std::array<TPeriod, 5> kPeriods = {{
    {TWordsPerTimeFrame::wptfYear, "Year", "Y", "Year"},
    {TWordsPerTimeFrame::wptfQuarter, "Quarter", "Q", "Quarter"},
    {TWordsPerTimeFrame::wptfMonth, "Month", "M", "Month"},
    {TWordsPerTimeFrame::wptfWeek, "Week", "W", "Week"},
    {TWordsPerTimeFrame::wptfDay, "Day", "D", "Day"},
}};

// Maps a button tag to its period. The tag is clamped first, so any int gives a row: tag 3 gives
// index 2 (Month), 0 gives Year and 9 gives Day.
const TPeriod& periodOfTag(int tag) {
    return kPeriods[static_cast<std::size_t>(std::clamp(tag, 1, 5) - 1)];
}

// Builds one of the large figure labels from the parent's font, scaled by 2.2 and bolded, so a 9
// pt default becomes 19.8 pt.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 2.2);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TFrameStatistics::TFrameStatistics(QWidget* parent)
    : QWidget(parent), fFS(defaultFormatSettings()),
      fLblWordsTotal(valueLabel(QStringLiteral("lblWordsTotal"), this)),
      fLblWordsTotalWithin(new QLabel(this)), fLblWordsPerTimeFrame(new QLabel(this)),
      fLblWordsPerTimeFrameValue(valueLabel(QStringLiteral("lblWordsPerTimeFrameValue"), this)),
      fChartTotalWords(new TTotalWordsChart(this)), fChartWordDistribution(new TVariableRadiusPie(this)),
      fRbWords(new QRadioButton(QStringLiteral("Words"), this)),
      fRbWordsDifferences(new QRadioButton(QStringLiteral("Words (Differences)"), this)),
      fRbSelectedSections(new QRadioButton(QStringLiteral("Selected Sections"), this)),
      fRbUnselectedSections(new QRadioButton(QStringLiteral("Unselected Sections"), this)),
      fCbShowLegend(new QCheckBox(QStringLiteral("Show Legend"), this)) {
    setObjectName(QStringLiteral("frameStatistics"));
    fLblWordsTotalWithin->setObjectName(QStringLiteral("lblWordsTotalWithin"));
    fLblWordsPerTimeFrame->setObjectName(QStringLiteral("lblWordsPerTimeFrame"));
    fChartTotalWords->setObjectName(QStringLiteral("chartTotalWords"));
    fChartWordDistribution->setObjectName(QStringLiteral("chartWordDistribution"));
    fChartWordDistribution->setTitle(QStringLiteral("Word Distribution"));
    fChartWordDistribution->setChartLegendVisible(false);
    fRbWords->setObjectName(QStringLiteral("rbWords"));
    fRbWordsDifferences->setObjectName(QStringLiteral("rbWordsDifferences"));
    fRbSelectedSections->setObjectName(QStringLiteral("rbSelectedSections"));
    fRbUnselectedSections->setObjectName(QStringLiteral("rbUnselectedSections"));
    fCbShowLegend->setObjectName(QStringLiteral("cbShowLegend"));
    // The two radio pairs are independent choices.
    auto* typeGroup = new QButtonGroup(this);
    typeGroup->addButton(fRbWords, 0);
    typeGroup->addButton(fRbWordsDifferences, 1);
    auto* distributionGroup = new QButtonGroup(this);
    distributionGroup->addButton(fRbSelectedSections, 0);
    distributionGroup->addButton(fRbUnselectedSections, 1);
    // The initial choices are set before the toggled connections below, so they do not run the
    // handlers while no model is present.
    fRbWords->setChecked(true);
    fRbSelectedSections->setChecked(true);
    fCbShowLegend->setChecked(true);

    // content goes inside the scroll area. Grid row 0 holds the two figures and row 1 the two
    // charts, each chart with its controls under it.
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);

    auto* totalBlock = new QVBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("Total Words"), content);
    totalCaption->setProperty("class", QStringLiteral("heading"));
    totalBlock->addWidget(totalCaption);
    totalBlock->addWidget(fLblWordsTotal);
    totalBlock->addWidget(fLblWordsTotalWithin);
    totalBlock->addStretch(1);
    grid->addLayout(totalBlock, 0, 0);

    auto* perBlock = new QVBoxLayout;
    fLblWordsPerTimeFrame->setProperty("class", QStringLiteral("heading"));
    perBlock->addWidget(fLblWordsPerTimeFrame);
    perBlock->addWidget(fLblWordsPerTimeFrameValue);
    auto* perButtons = new QHBoxLayout;
    auto* totalButtons = new QHBoxLayout;
    auto* layoutTotalWordsTimeFrame = new QWidget(content);
    layoutTotalWordsTimeFrame->setObjectName(QStringLiteral("layoutTotalWordsTimeFrame"));
    layoutTotalWordsTimeFrame->setLayout(totalButtons);
    totalButtons->setContentsMargins(0, 0, 0, 0);
    // Tags 1 to 5 run from Year to Day. Each pass makes one button for the average and one for the
    // chart with the same tag, and each lambda captures its tag by value so that the click passes
    // that period.
    for (int tag = 1; tag <= 5; ++tag) {
        const TPeriod& p = periodOfTag(tag);
        QPushButton* per = periodButton(QStringLiteral("btnWordsPerTimeFrame") + QLatin1String(p.suffix),
                                        QLatin1String(p.letter), tag);
        connect(per, &QPushButton::clicked, this, [this, tag] { btnWordsPerTimeFrameClick(tag); });
        perButtons->addWidget(per);
        QPushButton* total = periodButton(QStringLiteral("btnTotalWords") + QLatin1String(p.suffix),
                                          QLatin1String(p.letter), tag);
        connect(total, &QPushButton::clicked, this, [this, tag] { btnTotalWordsClick(tag); });
        totalButtons->addWidget(total);
    }
    perButtons->addStretch(1);
    totalButtons->addStretch(1);
    perBlock->addLayout(perButtons);
    perBlock->addStretch(1);
    grid->addLayout(perBlock, 0, 1);

    auto* leftChart = new QVBoxLayout;
    leftChart->addWidget(fChartTotalWords, 1);
    leftChart->addWidget(layoutTotalWordsTimeFrame);
    auto* gridLayoutTypeTotalWords = new QWidget(content);
    gridLayoutTypeTotalWords->setObjectName(QStringLiteral("gridLayoutTypeTotalWords"));
    auto* typeRow = new QHBoxLayout(gridLayoutTypeTotalWords);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(fRbWords);
    typeRow->addWidget(fRbWordsDifferences);
    typeRow->addStretch(1);
    leftChart->addWidget(gridLayoutTypeTotalWords);
    grid->addLayout(leftChart, 1, 0);

    auto* rightChart = new QVBoxLayout;
    rightChart->addWidget(fChartWordDistribution, 1);
    auto* distributionRow = new QHBoxLayout;
    distributionRow->addWidget(fRbSelectedSections);
    distributionRow->addWidget(fRbUnselectedSections);
    distributionRow->addStretch(1);
    distributionRow->addWidget(fCbShowLegend);
    rightChart->addLayout(distributionRow);
    grid->addLayout(rightChart, 1, 1);
    // The charts take the spare height and both columns share the width equally. The 420 pixel
    // minimum heights make the scroll area scroll rather than squeeze the charts.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    fChartTotalWords->setMinimumHeight(420);
    fChartWordDistribution->setMinimumHeight(420);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollStatistics"));
    // Resizable, so content follows the viewport's size and scrolls only once the viewport is
    // smaller than content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // toggled fires for the button switched off as well as for the one switched on; reacting only
    // to on draws once per choice.
    connect(fRbWords, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbTotalWordsChange();
    });
    connect(fRbWordsDifferences, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbTotalWordsChange();
    });
    connect(fRbSelectedSections, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbWordDistributionChange();
    });
    connect(fRbUnselectedSections, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbWordDistributionChange();
    });
    connect(fCbShowLegend, &QCheckBox::toggled, this, &TFrameStatistics::cbShowLegendChange);
}

// The tag is kept as a property besides the lambda's capture; the fixed width lines up the
// one-letter buttons.
QPushButton* TFrameStatistics::periodButton(const QString& name, const QString& text, int tag) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setProperty("tag", tag);
    button->setFixedWidth(40);
    return button;
}

// Reloads the number format and hands it to both charts, so later figures are drawn with it.
void TFrameStatistics::initialiseFrame() {
    fFS = defaultFormatSettings();
    fChartTotalWords->setFormatSettings(fFS);
    fChartWordDistribution->setLabelLocale(fFS);
}

void TFrameStatistics::addModel(TModelStatistics* aModel) {
    QS_ASSERT(aModel != nullptr);
    fModel = aModel;
}

// Resets both period tags to 1 (Year) for the new reading, while the chart type choice is kept.
// The distribution radio goes back to Selected Sections with its signals blocked, since its
// handler would otherwise refresh and draw before showFigures does.
void TFrameStatistics::updateFrame() {
    fModel->readHistory();
    fWordsPerTag = 1;
    fTotalWordsTag = 1;
    {
        const QSignalBlocker quiet(fRbSelectedSections); // drawn below, from this reading
        fRbSelectedSections->setChecked(true);
    }
    showFigures();
}

// refreshHistory's result decides the path: when it is true the history was read anew and all four
// figures are drawn, otherwise only aShow's one figure is drawn.
template <typename Show> void TFrameStatistics::showAfterAction(Show aShow) {
    if (fModel->refreshHistory())
        showFigures();
    else
        aShow();
}

void TFrameStatistics::showFigures() {
    showWordsTotal();
    showWordsPerTimeFrame();
    showWordDistribution();
    showTotalWordsChart();
}

// The model fills total: Value holds the count and Name the caption shown under it.
void TFrameStatistics::showWordsTotal() {
    TStatPair total;
    fModel->retrieveWordsTotal(total);
    fLblWordsTotal->setText(formatWords(total.Value.toDouble(), fFS));
    fLblWordsTotalWithin->setText(total.Name);
}

// The caption and the value both follow fWordsPerTag; words stays 0 if the model does not set it.
void TFrameStatistics::showWordsPerTimeFrame() {
    const TPeriod& period = periodOfTag(fWordsPerTag);
    fLblWordsPerTimeFrame->setText(QStringLiteral("Words per %1").arg(QLatin1String(period.name)));
    double words = 0;
    fModel->retrieveWordsPerTimeFrame(period.frame, words);
    fLblWordsPerTimeFrameValue->setText(formatWords(words, fFS));
}

// Clamped the same way as in periodOfTag, so the stored tag stays within 1 to 5.
void TFrameStatistics::btnWordsPerTimeFrameClick(int tag) {
    fWordsPerTag = std::clamp(tag, 1, 5);
    showAfterAction([this] { showWordsPerTimeFrame(); });
}

// The stored tag is also what totalWordsTimeFrameTag reports.
void TFrameStatistics::btnTotalWordsClick(int tag) {
    fTotalWordsTag = std::clamp(tag, 1, 5);
    showAfterAction([this] { showTotalWordsChart(); });
}

// Type tag 1 means differences and 0 means words. Toggles can arrive before addModel, so without a
// model only the tag is stored and the chart waits for updateFrame.
void TFrameStatistics::rbTotalWordsChange() {
    fTotalWordsTypeTag = fRbWordsDifferences->isChecked() ? 1 : 0;
    if (fModel) showAfterAction([this] { showTotalWordsChart(); });
}

void TFrameStatistics::showTotalWordsChart() {
    const TWaitCursor busy; // a long history's series takes a while
    // Period and type come from the stored tags; the series is always the one for selected parts.
    const TPeriod& period = periodOfTag(fTotalWordsTag);
    const QString title = QStringLiteral("Total Words (%1)").arg(QLatin1String(period.name));
    const bool words = fTotalWordsTypeTag == 0;
    TStatPairs series;
    fModel->retrieveTotalWordsPerTimeFrameSeries(
        period.frame, TWordDistributionType::wdSelected,
        words ? TWordChartType::wctNumber : TWordChartType::wctDifference, series);
    // Word totals arrive as numbers and become one point each. Differences arrive as text that
    // parseCandle turns into one candle per period.
    if (words) {
        std::vector<std::pair<QString, double>> points;
        for (const auto& pair : series)
            points.emplace_back(pair.Name, pair.Value.toDouble());
        fChartTotalWords->showWords(title, points);
    } else {
        std::vector<std::pair<QString, TCandle>> candles;
        for (const auto& pair : series)
            candles.emplace_back(pair.Name, parseCandle(pair.Value.toString()));
        fChartTotalWords->showDifferences(title, candles);
    }
}

// showWordDistribution reads the radio state itself, so only the model guard is needed here.
void TFrameStatistics::rbWordDistributionChange() {
    if (fModel) showAfterAction([this] { showWordDistribution(); });
}

void TFrameStatistics::showWordDistribution() {
    TStatPairs points;
    fModel->retrieveWordDistribution(fRbUnselectedSections->isChecked() ? TWordDistributionType::wdUnselected
                                                                        : TWordDistributionType::wdSelected,
                                     points);
    // Each slice takes its value, a palette color by its position and the part's name, so part i
    // keeps color i across redraws of the same list.
    std::vector<TVariableRadiusPie::TSlice> slices;
    for (std::size_t i = 0; i < points.size(); ++i)
        slices.push_back({points[i].Value.toDouble(), chartPaletteColor(i), points[i].Name});
    fChartWordDistribution->setChartLegendVisible(false);
    fChartWordDistribution->setOutlineColor(QColor::fromRgba(0xFF000000));
    fChartWordDistribution->setLabelOffsets(10, 30);
    // The series legend comes back on every rebuild, whatever "Show Legend" says.
    fChartWordDistribution->setSeriesLegendVisible(true);
    fChartWordDistribution->setSeries(QStringLiteral("Parts"), std::move(slices));
}

// Without a series the click changes nothing on the chart.
void TFrameStatistics::cbShowLegendChange() {
    if (fChartWordDistribution->hasSeries())
        fChartWordDistribution->setSeriesLegendVisible(fCbShowLegend->isChecked());
}
