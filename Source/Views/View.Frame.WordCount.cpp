/*
 * Runs the word count tab. Picking a style in the combo box makes the model's analyser count with
 * it, stores the style on the document, and fills a grid with one row per part: a check box, a
 * name and a count. fSections holds which parts are ticked; the grid's check boxes write into it,
 * and the footer total, the report beside the grid and the Save button are all recomputed from it
 * after each change. addModel must come before showStyles, and initialiseFrame before totals
 * appear in the footer. When the configuration keeps a daily history, each count is also saved as
 * an entry.
 */
#include "Source/Views/View.Frame.WordCount.h"

#include "Source/Core/Core.Errors.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.Frame.WordReport.h"
#include "Source/Views/View.WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Placeholder at index 0 of the combo; index 0 never starts a count.
const QString kSelectAStyle = QStringLiteral("Select a style");
// Values of the select button's iconStyle property: setSelectIconStyle shows the apply icon for
// kIconAdd and the cancel icon for anything else.
const QString kIconStop = QStringLiteral("stoptoolbutton");
const QString kIconAdd = QStringLiteral("additembutton");

} // namespace

TFrameWordCount::TFrameWordCount(QWidget* parent)
    : QWidget(parent), fFS(defaultFormatSettings()), fPbStyles(new QComboBox(this)),
      fGridResults(new QTableWidget(this)), fGridFooter(new QTableWidget(this)),
      fBtnSelect(new QToolButton(this)), fBtnSaveWordCount(new QToolButton(this)),
      fReport(new TFrameWordReport(this)) {
    setObjectName(QStringLiteral("frameWordCount"));
    fPbStyles->setObjectName(QStringLiteral("pbStyles"));
    fGridResults->setObjectName(QStringLiteral("gridResults"));
    fBtnSelect->setObjectName(QStringLiteral("btnSelect"));
    fBtnSaveWordCount->setObjectName(QStringLiteral("btnSaveWordCount"));

    // Columns: 0 holds the check box, 1 the part name, which takes the spare width, and 2 the
    // formatted count.
    fGridResults->setColumnCount(3);
    fGridResults->verticalHeader()->hide();
    fGridResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // NoSelection keeps clicks from highlighting rows, so ticking goes only through the check
    // boxes.
    fGridResults->setSelectionMode(QAbstractItemView::NoSelection);
    // Arrow keys move within the grid; Tab goes on to the next control.
    fGridResults->setTabKeyNavigation(false);
    fGridResults->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    fGridResults->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fGridResults->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    buildFooter();

    fBtnSelect->setText(QStringLiteral("Select/Unselect All"));
    fBtnSelect->setToolTip(QStringLiteral("Select/Unselect All"));
    fBtnSelect->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSelectIconStyle(kIconStop);
    fBtnSaveWordCount->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    fBtnSaveWordCount->setToolTip(QStringLiteral("Save Word Count"));
    fBtnSaveWordCount->setText(QStringLiteral("Save"));
    fBtnSaveWordCount->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* bar = new QHBoxLayout;
    bar->addWidget(fBtnSelect);
    bar->addStretch(1);
    bar->addWidget(fBtnSaveWordCount);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Parts are identified by this style"), this));
    left->addWidget(fPbStyles);
    left->addWidget(fGridResults, 1);
    left->addWidget(fGridFooter);
    left->addLayout(bar);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(fReport, 1);

    // itemChanged fires for every item change, including those the frame makes itself; the handler
    // filters them out.
    connect(fPbStyles, &QComboBox::currentIndexChanged, this, &TFrameWordCount::pbStylesChange);
    connect(fGridResults, &QTableWidget::itemChanged, this, &TFrameWordCount::gridResultsCellCheckBoxClick);
    connect(fBtnSelect, &QToolButton::clicked, this, &TFrameWordCount::btnSelectClick);
    connect(fBtnSaveWordCount, &QToolButton::clicked, this, &TFrameWordCount::btnSaveWordCountClick);
}

// The footer is a one-row, three-column table under the parts grid. It is never focused or
// scrolled, and it shows the ticked total in column 2.
void TFrameWordCount::buildFooter() {
    fGridFooter->setObjectName(QStringLiteral("gridFooter"));
    fGridFooter->setColumnCount(3);
    fGridFooter->setRowCount(1);
    fGridFooter->horizontalHeader()->hide();
    fGridFooter->verticalHeader()->hide();
    fGridFooter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGridFooter->setSelectionMode(QAbstractItemView::NoSelection);
    fGridFooter->setFocusPolicy(Qt::NoFocus);
    fGridFooter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fGridFooter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fGridFooter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is exactly one row plus the frame on both sides; for example a 30 pixel row and a
    // 1 pixel frame give 32.
    fGridFooter->setFixedHeight(fGridFooter->verticalHeader()->defaultSectionSize() +
                                2 * fGridFooter->frameWidth());
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem;
        // Enabled only, so the cells can be neither selected nor edited. Column 2 is right aligned
        // like the counts above it.
        item->setFlags(Qt::ItemIsEnabled);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(QColor(0xf0, 0xf0, 0xf0));
        if (column == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fGridFooter->setItem(0, column, item);
    }
    // Its columns stand under those of the parts.
    fGridFooter->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each resize of a parts column is copied to the same footer column, which is why the footer's
    // own sections are Fixed.
    connect(fGridResults->horizontalHeader(), &QHeaderView::sectionResized, fGridFooter,
            [this](int column, int, int width) { fGridFooter->setColumnWidth(column, width); });
}

// Clears the grid and the parts for a new document. Setting fSectionsCreated lets
// gridResultsColumnCalc write the footer from now on. The combo is refilled with only the
// placeholder under a signal blocker, so pbStylesChange does not run.
void TFrameWordCount::initialiseFrame() {
    fGridResults->setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral("Part"), QStringLiteral("Word Count")});
    fGridResults->setRowCount(0);
    fFS = defaultFormatSettings();
    fSections.clear();
    fSectionsCreated = true;
    updateSaveEnabled();
    const QSignalBlocker block(fPbStyles);
    fPbStyles->clear();
    fPbStyles->addItem(kSelectAStyle);
}

void TFrameWordCount::addModel(TModelMain* aModel) {
    QS_ASSERT(aModel != nullptr);
    fModel = aModel;
}

void TFrameWordCount::showStyles() {
    // The parts on show belong to the document open before: until this one is counted, nothing of them may
    // be shown or saved as its history.
    clearResults();
    TDocument* document = fModel->Document();
    QStringList items{kSelectAStyle};
    if (TWordAnalyser* analyser = fModel->Analyser()) items << analyser->Styles();
    // stored ends at the first item whose lowercase text matches the document's style by
    // locale-aware comparison. It stays 0 when none matches or when there is no document.
    int stored = 0;
    if (document) {
        for (int i = 0; i < items.size() && stored == 0; ++i)
            if (QString::localeAwareCompare(items[i].toLower(), document->Style().toLower()) == 0) stored = i;
    }
    {
        // The combo is filled at index 0 with signals blocked, so the next line is a real change
        // whenever stored is above 0 and fires pbStylesChange. When stored is 0, nothing is
        // counted.
        const QSignalBlocker block(fPbStyles);
        fPbStyles->clear();
        fPbStyles->addItems(items);
        fPbStyles->setCurrentIndex(0);
    }
    // Picking the stored style counts at once, as if the user had picked it.
    fPbStyles->setCurrentIndex(stored);
}

void TFrameWordCount::pbStylesChange(int index) {
    // Index 0 is the placeholder and -1 means an empty combo; without a model, an analyser or a
    // document there is nothing to count.
    if (index <= 0 || !fModel || !fModel->Analyser() || !fModel->Document()) return;
    const QString style = fPbStyles->itemText(index);
    // Counting, listing and (when monitoring records every count) saving take a while for a long document.
    const TWaitCursor busy;
    // A failing count leaves here before anything is stored or shown.
    fModel->Analyser()->count(style);
    // Reached only after count returns: the style is then stored on the document, the document is
    // updated in the model, and the parts are listed.
    fModel->Document()->SetStyle(style);
    fModel->updateDocument();
    showResults();
}

// Empties the list, the grid and the footer total, then lets the report and Save follow the empty
// list. The blocker keeps the row reset from reaching the check box handler.
void TFrameWordCount::clearResults() {
    fSections.clear();
    {
        const QSignalBlocker block(fGridResults);
        fGridResults->setRowCount(0);
    }
    fGridFooter->item(0, 2)->setText(QString());
    fReport->showReport(fSections);
    updateSaveEnabled();
}

int TFrameWordCount::partRows() const {
    return static_cast<int>(fSections.size());
}

// Reads the parts the analyser just counted into fSections and builds one row of three items per
// part. The totals, the report and Save then follow the new list.
void TFrameWordCount::showResults() {
    fSections.clear();
    // fFilling makes the check box handler ignore the itemChanged signals that setItem and
    // setCheckState raise here. Updates stay off so that the grid repaints once rather than once
    // per row.
    fFilling = true;
    fGridResults->setUpdatesEnabled(false);
    fGridResults->setRowCount(0);
    fModel->retrieveSectionsFromAnalyser(fSections);
    fGridResults->setRowCount(partRows());
    for (int row = 0; row < partRows(); ++row) {
        const TInternalSection& part = fSections[static_cast<std::size_t>(row)];
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(part.Checked() ? Qt::Checked : Qt::Unchecked);
        fGridResults->setItem(row, 0, check);
        auto* name = new QTableWidgetItem(part.Name());
        name->setFlags(Qt::ItemIsEnabled);
        fGridResults->setItem(row, 1, name);
        auto* count = new QTableWidgetItem(formatWords(static_cast<double>(part.Count()), fFS));
        count->setFlags(Qt::ItemIsEnabled);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fGridResults->setItem(row, 2, count);
    }
    gridResultsColumnCalc();
    fGridResults->setUpdatesEnabled(true);
    fFilling = false;

    fReport->showReport(fSections);
    updateSaveEnabled();

    const TConfig* config = fModel->Config();
    // Each count is saved, and tideSections called after it, only when the config monitors
    // documents and keeps a history per day.
    if (config && config->MonitorDocFiles() && config->KeepHistoryPerDay() != 0) {
        fModel->saveSections(fSections);
        fModel->tideSections();
    }
}

void TFrameWordCount::gridResultsCellCheckBoxClick(QTableWidgetItem* item) {
    // Only changes in column 0 within the part rows count as user ticks; all other itemChanged
    // signals are ignored.
    if (fFilling || !item || item->column() != 0 || item->row() >= partRows()) return;
    setPartChecked(item->row(), item->checkState() == Qt::Checked);
}

// row must index fSections. Each tick updates the part first, and then the footer, the report and
// Save follow it.
void TFrameWordCount::setPartChecked(int row, bool checked) {
    fSections[static_cast<std::size_t>(row)].SetChecked(checked);
    gridResultsColumnCalc();
    fReport->showReport(fSections);
    updateSaveEnabled();
}

// Sums the counts of the ticked parts as a double, the type formatWords takes. For example, ticked
// parts of 120 and 80 words with an unticked part of 50 give 200.
double TFrameWordCount::footerTotal() const {
    double total = 0;
    for (const auto& part : fSections)
        if (part.Checked()) total += static_cast<double>(part.Count());
    return total;
}

void TFrameWordCount::gridResultsColumnCalc() {
    if (!fSectionsCreated) return;
    fGridFooter->item(0, 2)->setText(formatWords(footerTotal(), fFS));
}

void TFrameWordCount::btnSelectClick() {
    // Read once before the loop, since each setCheckState below changes fSections through the
    // handler. With any part ticked all parts become unticked, and with none ticked all become
    // ticked; for example 3 parts with one ticked end with none ticked.
    const bool check = !anyPartChecked(); // the parts hold the grid's check boxes' states
    for (int row = 0; row < partRows(); ++row) {
        QTableWidgetItem* item = fGridResults->item(row, 0);
        // Setting the state runs the check box handling, which rebuilds the report.
        item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    }
    gridResultsColumnCalc();
    // The icon style flips between the two values on each click.
    setSelectIconStyle(fBtnSelect->property("iconStyle").toString() != kIconAdd ? kIconAdd : kIconStop);
}

bool TFrameWordCount::anyPartChecked() const {
    return std::any_of(fSections.begin(), fSections.end(),
                       [](const TInternalSection& part) { return part.Checked(); });
}

void TFrameWordCount::updateSaveEnabled() {
    // A count is on show exactly when there are parts; saving needs at least one of them ticked.
    fBtnSaveWordCount->setEnabled(anyPartChecked());
}

void TFrameWordCount::btnSaveWordCountClick() {
    // Only a count with a ticked part is stored, and only a stored count is said to be saved.
    if (!fModel || !fModel->Document() || !anyPartChecked()) return;
    fModel->saveSections(fSections);
    // The message is shown after saveSections returns.
    userDialogs().information(this, QStringLiteral("Word Count saved"));
}

// The style name is kept as a property so that btnSelectClick can tell which one is on show.
void TFrameWordCount::setSelectIconStyle(const QString& iconStyle) {
    fBtnSelect->setProperty("iconStyle", iconStyle);
    fBtnSelect->setIcon(style()->standardIcon(iconStyle == kIconAdd ? QStyle::SP_DialogApplyButton
                                                                    : QStyle::SP_DialogCancelButton));
}
