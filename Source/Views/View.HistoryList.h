#pragma once

#include <QAbstractTableModel>
#include <QUuid>
#include <cstdint>
#include <vector>

// The rows of the "History" tab's list, one per saved entry in the order given (newest first). A row's
// texts are made when the view asks for them, so a history of any length is listed at once and only the
// rows on screen cost anything.
class THistoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colDateTime = 0, colWords = 1, colDelete = 2, colID = 3 };
    // The entry's time as the report's title shows it (without the damage mark).
    static constexpr int kTimeRole = Qt::UserRole;

    struct TEntry {
        QUuid ID;
        uint32_t DateTimeTS = 0; // stored time form
        int32_t TotalWords = 0;
        bool Damaged = false;
    };

    explicit THistoryListModel(QObject* parent = nullptr);

    void setEntries(std::vector<TEntry> aEntries);
    const QUuid& entryID(int row) const { return fEntries[static_cast<std::size_t>(row)].ID; }
    // Marks the row of an entry whose parts cannot be read.
    void markDamaged(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant display(const TEntry& aEntry, int aColumn) const;
    QVariant toolTip(const TEntry& aEntry, int aColumn) const;

    std::vector<TEntry> fEntries;
};
