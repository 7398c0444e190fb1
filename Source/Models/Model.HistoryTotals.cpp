/*
 * Caches one document's entry list and its entries' word totals. Refresh reads the keys in time
 * order and prunes the cache. Current compares the session's data version with the one taken at
 * refresh. Totals reads an entry's stored parts on first request and caches them by ID. Totals
 * indexes the list Refresh built, so Refresh must run first.
 */
#include "Models/Model.HistoryTotals.h"

#include "Core/Core.Database.ObjectManager.h"

namespace {

const QString kID = QStringLiteral("ID");
const QString kFileID = QStringLiteral("FileID");
const QString kDateTimeTS = QStringLiteral("DateTimeTS");
const QString kSections = QStringLiteral("Sections");

// Only IDs in order are compared; any difference, even a reorder, makes Refresh prune the cache.
bool SameEntries(const std::vector<THistoryTotals::TEntry>& aLeft,
                 const std::vector<THistoryTotals::TEntry>& aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (size_t i = 0; i < aLeft.size(); ++i)
        if (aLeft[i].ID != aRight[i].ID) return false;
    return true;
}

} // namespace

void THistoryTotals::Refresh(TObjectManager& aManager, const QUuid& aDocument) {
    // Taken before the list: a write in between is seen at the next look.
    const qint64 version = aManager.DataVersion();
    std::vector<TEntry> entries;
    const TSectionsList rows = aManager.Find<TSections>()
                                   .Columns({kDateTimeTS})
                                   .Add(Linq::Eq(kFileID, aDocument))
                                   .OrderBy(kDateTimeTS, true)
                                   .List();
    entries.reserve(rows.size());
    for (const auto& row : rows)
        entries.push_back({row->ID(), static_cast<uint32_t>(row->DateTimeTS())});
    // A new document drops every total. Otherwise only totals of listed IDs stay: with A, B and C
    // cached and the list now B, C, D, B and C are kept.
    if (aDocument != fDocument) {
        fTotals.clear();
    } else if (!SameEntries(entries, fEntries)) {
        QHash<QUuid, TSectionTotals> kept;
        for (const TEntry& entry : entries)
            if (const auto known = fTotals.constFind(entry.ID); known != fTotals.cend())
                kept.insert(entry.ID, *known);
        fTotals.swap(kept);
    }
    fDocument = aDocument;
    fDataVersion = version;
    fEntries = std::move(entries);
}

bool THistoryTotals::Current(TObjectManager& aManager, const QUuid& aDocument) const {
    return Holds(aDocument) && aManager.DataVersion() == fDataVersion;
}

TSectionTotals THistoryTotals::Totals(TObjectManager& aManager, size_t aIndex) {
    const QUuid& id = fEntries.at(aIndex).ID;
    if (const auto known = fTotals.constFind(id); known != fTotals.cend()) return *known;
    const TSectionsList rows = aManager.Find<TSections>().Columns({kSections}).Add(Linq::Eq(kID, id)).List();
    TSectionTotals totals;
    if (!rows.empty() && !rows.front()->Sections().isNull())
        totals = SectionTotalsFromStored(rows.front()->Sections());
    // A missing row or null parts is cached as empty totals, so a removed entry is not read again.
    fTotals.insert(id, totals);
    return totals;
}
