/*
 * Lists saved history entries as a flat table model over a vector that setEntries replaces
 * wholesale. Views pull each cell's text, tooltip, alignment and colour from data() only when they
 * draw it. markDamaged flags one entry in place and refreshes just its text columns, which then
 * show the damage mark, tooltip and warning colour.
 */
#include "Source/Views/View.HistoryList.h"

#include "Source/Core/Core.Utilities.h"

#include <QColor>

namespace {

// Four columns, colDateTime through colID; colID shows the entry's ID as text and its header is an
// empty string.
constexpr int kColumns = 4;
// Dark red, used as the foreground of a damaged entry's date/time and word-count cells.
const QColor kDamagedText(0xb0, 0x00, 0x20);

} // namespace

THistoryListModel::THistoryListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Taken by value and moved in; begin/endResetModel make every attached view drop its cached rows,
// so a new list of any length appears in one step.
void THistoryListModel::setEntries(std::vector<TEntry> aEntries) {
    beginResetModel();
    fEntries = std::move(aEntries);
    endResetModel();
}

// The row must be an existing one, since it indexes the vector directly. Marking twice returns
// early, so no second dataChanged is sent; the signal covers columns 0 to 1 only, the cells whose
// text, colour and tooltip depend on the flag.
void THistoryListModel::markDamaged(int row) {
    TEntry& entry = fEntries[static_cast<std::size_t>(row)];
    if (entry.Damaged) return;
    entry.Damaged = true;
    emit dataChanged(index(row, colDateTime), index(row, colWords));
}

// A flat table: a valid parent means a child level, which has no rows or columns.
int THistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fEntries.size());
}

int THistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant THistoryListModel::data(const QModelIndex& index, int role) const {
    // An index past the end, such as one kept from before a reset, yields an empty value.
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const TEntry& entry = fEntries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(entry, index.column());
    case Qt::ToolTipRole:
        return toolTip(entry, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == colWords ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ForegroundRole:
        // The column test relies on colDateTime being 0 and colWords 1, so only the first two
        // columns turn red.
        return entry.Damaged && index.column() <= colWords ? QVariant(kDamagedText) : QVariant();
    case kTimeRole:
        // The plain time, without the " (damaged)" suffix that the display text may carry.
        return FormatStoredTime(entry.DateTimeTS);
    default:
        return QVariant();
    }
}

// colDelete falls to the default case and has no text.
QVariant THistoryListModel::display(const TEntry& aEntry, int aColumn) const {
    switch (aColumn) {
    case colDateTime:
        return FormatStoredTime(aEntry.DateTimeTS) +
               (aEntry.Damaged ? QStringLiteral(" (damaged)") : QString());
    case colWords:
        return QString::number(aEntry.TotalWords);
    case colID:
        return GuidToString(aEntry.ID);
    default:
        return QVariant();
    }
}

QVariant THistoryListModel::toolTip(const TEntry& aEntry, int aColumn) const {
    // The delete tooltip is given whether or not the entry is damaged.
    if (aColumn == colDelete) return QStringLiteral("Delete this entry");
    if (aEntry.Damaged && aColumn <= colWords)
        return QStringLiteral("This entry cannot be read; it is left out of the counts and statistics");
    return QVariant();
}

QVariant THistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal display texts are given; vertical headers and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case colDateTime:
        return QStringLiteral("Date/Time ");
    case colWords:
        return QStringLiteral("Word Count");
    case colDelete:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}
