/*
 * A history pane: a table of stored sessions with their word counts, a per-row delete icon and a
 * delete-all button, beside a report of the selected session. addModel must come before
 * updateFrame, which fills the list from the model and selects the first row. Selecting a row
 * loads that session's sections into the report, and a session whose sections cannot be read is
 * marked damaged. Each delete asks for confirmation, deletes through the model, then relists.
 */
#include "Source/Views/View.Frame.History.h"

#include "Source/Core/Core.Errors.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.Frame.WordReport.h"
#include "Source/Views/View.HistoryList.h"
#include "Source/Views/View.KeyActivation.h"
#include "Source/Views/View.WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kColDateTime = THistoryListModel::colDateTime;
constexpr int kColWords = THistoryListModel::colWords;
constexpr int kColDelete = THistoryListModel::colDelete;
constexpr int kColID = THistoryListModel::colID;

// Draws the delete icon scaled into the cells of its column.
class TDeleteIconDelegate : public QStyledItemDelegate {
public:
    TDeleteIconDelegate(QIcon icon, QObject* parent) : QStyledItemDelegate(parent), fIcon(std::move(icon)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // Leaves a 3-pixel margin around the shorter side: a 32 by 24 cell gets an 18-pixel square
        // icon centred in it.
        const int side = std::min(option.rect.width(), option.rect.height()) - 6;
        if (side <= 0) return;
        const QRect box(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        fIcon.paint(painter, box);
    }

private:
    QIcon fIcon;
};

} // namespace

TFrameHistory::TFrameHistory(QWidget* parent)
    : QWidget(parent), fFS(defaultFormatSettings()), fEntries(new THistoryListModel(this)),
      fGridResults(new QTableView(this)), fBtnDeleteAll(new QToolButton(this)),
      fReport(new TFrameWordReport(this)) {
    setObjectName(QStringLiteral("frameHistory"));
    fGridResults->setObjectName(QStringLiteral("gridResults"));
    fBtnDeleteAll->setObjectName(QStringLiteral("btnDeleteAll"));

    fGridResults->setModel(fEntries);
    fGridResults->verticalHeader()->hide();
    fGridResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGridResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGridResults->setSelectionMode(QAbstractItemView::SingleSelection);
    // Arrow keys move within the grid; Tab goes on to the next control.
    fGridResults->setTabKeyNavigation(false);
    // The ID column stays in the model for lookups but is never shown.
    fGridResults->setColumnHidden(kColID, true);
    auto* header = fGridResults->horizontalHeader();
    header->setSectionResizeMode(kColDateTime, QHeaderView::Stretch);
    header->setSectionResizeMode(kColWords, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kColDelete, QHeaderView::Fixed);
    fGridResults->setColumnWidth(kColDelete, 32);
    fGridResults->setItemDelegateForColumn(
        kColDelete,
        new TDeleteIconDelegate(style()->standardIcon(QStyle::SP_DialogDiscardButton), fGridResults));

    fBtnDeleteAll->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    fBtnDeleteAll->setText(QStringLiteral("Delete History"));
    fBtnDeleteAll->setToolTip(QStringLiteral("Delete the whole history"));
    fBtnDeleteAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* bar = new QHBoxLayout;
    bar->addWidget(fBtnDeleteAll);
    bar->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(fGridResults, 1);
    left->addLayout(bar);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(fReport, 1);

    // Mouse and keyboard selection both end in gridResultsSelectedCell; a click acts only in the
    // delete column, and the Delete key behaves like clicking that column in the current row.
    connect(fGridResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridResultsSelectedCell(current.row()); });
    connect(fGridResults, &QTableView::clicked, this,
            [this](const QModelIndex& index) { gridResultsCellClick(index.row(), index.column()); });
    onRowKey(fGridResults, {Qt::Key_Delete}, [this](int row) { gridResultsCellClick(row, kColDelete); });
    connect(fBtnDeleteAll, &QToolButton::clicked, this, &TFrameHistory::btnDeleteAllClick);
}

// Resets to an empty report with delete-all disabled, before any model data is listed.
void TFrameHistory::initialiseFrame() {
    fFS = defaultFormatSettings();
    fBtnDeleteAll->setEnabled(false);
    fReport->showReport({});
}

void TFrameHistory::addModel(TModelMain* aModel) {
    QS_ASSERT(aModel != nullptr);
    fModel = aModel;
}

// Precondition: addModel has been called, since fModel is used directly.
void TFrameHistory::updateFrame() {
    TSectionsList entries;
    fModel->retrieveSections(entries);
    std::vector<THistoryListModel::TEntry> rows;
    rows.reserve(entries.size());
    for (const auto& entry : entries)
        rows.push_back({entry->ID(), static_cast<uint32_t>(entry->DateTimeTS()), entry->TotalWords(),
                        fModel->isDamagedEntry(entry->ID())});
    entries.clear();

    // The report stays hidden through the rebuild and is shown again only when a first row exists,
    // so an empty history leaves it hidden.
    fReport->hide();
    {
        // Signals are blocked so that resetting the rows and moving the current index do not each
        // load a report; row 0 is loaded once, explicitly, below.
        const QSignalBlocker block(fGridResults->selectionModel());
        fEntries->setEntries(std::move(rows));
    }
    fBtnDeleteAll->setEnabled(fEntries->rowCount() > 0);
    if (fEntries->rowCount() > 0) {
        {
            const QSignalBlocker block(fGridResults->selectionModel());
            fGridResults->setCurrentIndex(fEntries->index(0, kColDateTime));
        }
        gridResultsSelectedCell(0);
        fReport->show();
    }
}

void TFrameHistory::gridResultsSelectedCell(int row) {
    // Ignores the -1 row sent when the current index is cleared.
    if (row < 0 || row >= fEntries->rowCount()) return;
    TInternalSections parts;
    // A failed read marks the row damaged and the report still shows whatever parts were returned.
    if (!fModel->retrieveInternalSections(fEntries->entryID(row), parts)) fEntries->markDamaged(row);
    fReport->showReport(parts);
    fReport->setTitle(TFrameWordReport::titleFor(
        fEntries->index(row, kColDateTime).data(THistoryListModel::kTimeRole).toString()));
}

bool TFrameHistory::confirmDelete() {
    TQuestion question;
    question.instruction = QStringLiteral("Are you sure you want to delete the history?");
    question.noButton = TQuestion::TNoButton::Cancel;
    return userDialogs().ask(this, question);
}

void TFrameHistory::gridResultsCellClick(int row, int column) {
    // The confirmation comes last, so only clicks in the delete column on a valid row open the
    // dialog.
    if (column != kColDelete || row < 0 || row >= fEntries->rowCount() || !confirmDelete()) return;
    deleteHistory(fEntries->entryID(row));
}

void TFrameHistory::btnDeleteAllClick() {
    // Passes a null QUuid as the entry, the value this frame uses for deleting the whole history
    // rather than one row.
    if (confirmDelete()) deleteHistory(QUuid());
}

void TFrameHistory::deleteHistory(const QUuid& aEntry) {
    {
        // A long history takes a while to delete and to list again.
        const TWaitCursor busy;
        fModel->deleteHistory(fModel->Document()->ID(), aEntry);
        updateFrame();
    }
    // Shown after the wait cursor's scope ends, so the message box does not appear under a busy
    // cursor.
    userDialogs().information(this, QStringLiteral("History deleted"));
}
