// The history of one document as the statistics read it: the time of every entry, oldest first, from the
// index alone, and the selected and unselected words of the entries a figure needs, each entry's parts read
// at most once. Saved entries never change, so what was read holds for as long as the entry exists.
//
// The list is read through one connection kept from call to call: its data version tells whether anyone
// wrote to the database since the list was read, whatever was written (an entry saved and another removed
// leave the count as it was).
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
    // are kept for the entries still there and dropped for the others. aManager is that of the session
    // every call of Refresh and Current is given until the next Refresh.
    void Refresh(TObjectManager& aManager, const QUuid& aDocument);
    const std::vector<TEntry>& Entries() const { return fEntries; }
    // Whether the list is that of aDocument.
    bool Holds(const QUuid& aDocument) const { return fDocument == aDocument; }
    // Whether the list is that of aDocument and no other connection (another program, or another session of
    // this one) has written to the database since it was read through aManager's session. Asking costs no
    // read of the table.
    bool Current(TObjectManager& aManager, const QUuid& aDocument) const;
    // The words of entry aIndex of the list; nothing for an entry removed since the list was read.
    TSectionTotals Totals(TObjectManager& aManager, size_t aIndex);

private:
    QUuid fDocument;
    qint64 fDataVersion = 0; // of the reading session's connection when the list was read
    std::vector<TEntry> fEntries;
    QHash<QUuid, TSectionTotals> fTotals; // by entry ID
};
