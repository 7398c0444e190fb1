#include "Source/Views/View.Frame.History.h"

#include "Source/Core/Core.Errors.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.Frame.WordReport.h"
#include "Source/Views/View.KeyActivation.h"
#include "Source/Views/View.WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kColDateTime = 0;
constexpr int kColWords = 1;
constexpr int kColDelete = 2;
constexpr int kColID = 3;

// The entry's time as shown in the report's title, and whether its row is marked as damaged.
constexpr int kTimeRole = Qt::UserRole;
constexpr int kDamagedRole = Qt::UserRole + 1;

// Draws the delete icon scaled into the cells of its column.
class TDeleteIconDelegate : public QStyledItemDelegate {
public:
    TDeleteIconDelegate(QIcon icon, QObject* parent) : QStyledItemDelegate(parent), fIcon(std::move(icon)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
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
    : QWidget(parent), fFS(defaultFormatSettings()), fGridResults(new QTableWidget(this)),
      fBtnDeleteAll(new QToolButton(this)), fReport(new TFrameWordReport(this)) {
    setObjectName(QStringLiteral("frameHistory"));
    fGridResults->setObjectName(QStringLiteral("gridResults"));
    fBtnDeleteAll->setObjectName(QStringLiteral("btnDeleteAll"));

    fGridResults->setColumnCount(4);
    fGridResults->verticalHeader()->hide();
    fGridResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGridResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGridResults->setSelectionMode(QAbstractItemView::SingleSelection);
    // Arrow keys move within the grid; Tab goes on to the next control.
    fGridResults->setTabKeyNavigation(false);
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

    connect(fGridResults, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow) gridResultsSelectedCell(row);
            });
    connect(fGridResults, &QTableWidget::cellClicked, this, &TFrameHistory::gridResultsCellClick);
    onRowKey(fGridResults, {Qt::Key_Delete}, [this](int row) { gridResultsCellClick(row, kColDelete); });
    connect(fBtnDeleteAll, &QToolButton::clicked, this, &TFrameHistory::btnDeleteAllClick);
}

void TFrameHistory::initialiseFrame() {
    fGridResults->setHorizontalHeaderLabels(
        {QStringLiteral("Date/Time "), QStringLiteral("Word Count"), QStringLiteral(" "), QString()});
    fFS = defaultFormatSettings();
    fBtnDeleteAll->setEnabled(false);
    fReport->showReport({});
}

void TFrameHistory::addModel(TModelMain* aModel) {
    QS_ASSERT(aModel != nullptr);
    fModel = aModel;
}

void TFrameHistory::updateFrame() {
    TSectionsList entries;
    fModel->retrieveSections(entries);

    fReport->hide();
    {
        const QSignalBlocker block(fGridResults);
        fGridResults->setRowCount(0);
        fGridResults->setRowCount(static_cast<int>(entries.size()));
        for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
            const TSections& entry = *entries[static_cast<std::size_t>(row)];
            const auto stored = static_cast<uint32_t>(entry.DateTimeTS());
            auto* time = new QTableWidgetItem(FormatStoredTime(stored));
            time->setData(kTimeRole, time->text());
            fGridResults->setItem(row, kColDateTime, time);
            auto* words = new QTableWidgetItem(QString::number(entry.TotalWords()));
            words->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fGridResults->setItem(row, kColWords, words);
            auto* icon = new QTableWidgetItem;
            icon->setToolTip(QStringLiteral("Delete this entry"));
            fGridResults->setItem(row, kColDelete, icon);
            fGridResults->setItem(row, kColID, new QTableWidgetItem(GuidToString(entry.ID())));
            if (fModel->isDamagedEntry(entry.ID())) markDamaged(row);
        }
    }
    fBtnDeleteAll->setEnabled(!entries.empty());
    if (!entries.empty()) {
        {
            const QSignalBlocker block(fGridResults);
            fGridResults->setCurrentCell(0, kColDateTime);
        }
        gridResultsSelectedCell(0);
        fReport->show();
    }
}

void TFrameHistory::gridResultsSelectedCell(int row) {
    if (row < 0 || row >= fGridResults->rowCount()) return;
    const QUuid id(fGridResults->item(row, kColID)->text());
    TInternalSections parts;
    if (!fModel->retrieveInternalSections(id, parts)) markDamaged(row);
    fReport->showReport(parts);
    fReport->setTitle(
        TFrameWordReport::titleFor(fGridResults->item(row, kColDateTime)->data(kTimeRole).toString()));
}

void TFrameHistory::markDamaged(int row) {
    QTableWidgetItem* time = fGridResults->item(row, kColDateTime);
    if (time->data(kDamagedRole).toBool()) return;
    const QSignalBlocker block(fGridResults);
    time->setData(kDamagedRole, true);
    time->setText(time->data(kTimeRole).toString() + QStringLiteral(" (damaged)"));
    for (int column : {kColDateTime, kColWords}) {
        QTableWidgetItem* item = fGridResults->item(row, column);
        item->setForeground(QColor(0xb0, 0x00, 0x20));
        item->setToolTip(
            QStringLiteral("This entry cannot be read; it is left out of the counts and statistics"));
    }
}

bool TFrameHistory::confirmDelete() {
    TQuestion question;
    question.instruction = QStringLiteral("Are you sure you want to delete the history?");
    question.noButton = TQuestion::TNoButton::Cancel;
    return userDialogs().ask(this, question);
}

void TFrameHistory::gridResultsCellClick(int row, int column) {
    if (column != kColDelete || row < 0 || row >= fGridResults->rowCount() || !confirmDelete()) return;
    deleteHistory(QUuid(fGridResults->item(row, kColID)->text()));
}

void TFrameHistory::btnDeleteAllClick() {
    if (confirmDelete()) deleteHistory(QUuid());
}

void TFrameHistory::deleteHistory(const QUuid& aEntry) {
    {
        // A long history takes a while to delete and to list again.
        const TWaitCursor busy;
        fModel->deleteHistory(fModel->Document()->ID(), aEntry);
        updateFrame();
    }
    userDialogs().information(this, QStringLiteral("History deleted"));
}
