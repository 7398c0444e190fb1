// The history of one document as the statistics read it: the time of every entry, oldest first, from the
// index alone, and the selected and unselected words of the entries a figure needs, each entry's parts read
// at most once. Saved entries never change, so what was read holds for as long as the entry exists.
#pragma once

#include <QHash>
#include <QUuid>
#include <cstdint>
#include <vector>

#include "Models/Model.SectionTotals.h"

class TObjectManager;

class THistoryTotals {
public:
    struct TEntry {
        QUuid ID;
        uint32_t DateTimeTS = 0; // stored time form
    };

    // Reloads the entry list of aDocument (equal times in the order they were written). Words read before
    // are kept for the entries still there and dropped for the others.
    void Refresh(TObjectManager& aManager, const QUuid& aDocument);
    const std::vector<TEntry>& Entries() const { return fEntries; }
    // Whether the list is that of aDocument.
    bool Holds(const QUuid& aDocument) const { return fDocument == aDocument; }
    // Whether the list is that of aDocument and the database still holds as many of its entries: another
    // program adds and removes entries (saved ones never change), and counting them through the index is
    // far cheaper than reading the list again.
    bool Current(TObjectManager& aManager, const QUuid& aDocument) const;
    // The words of entry aIndex of the list; nothing for an entry removed since the list was read.
    TSectionTotals Totals(TObjectManager& aManager, size_t aIndex);

private:
    QUuid fDocument;
    std::vector<TEntry> fEntries;
    QHash<QUuid, TSectionTotals> fTotals; // by entry ID
};
