/*
 * Queues entity changes and writes them to an IDbConnection inside a transaction. Save, Update,
 * Remove, RemoveWhere and CopyWhere check their input at once and append a TPending to fPending,
 * with entities turned into rows in mapping order. Nothing reaches the connection until Flush,
 * which writes the queue in its own transaction or, while a TTransaction is open, in that one.
 * Select and FindEntity read straight from the connection and build fresh entities. TTransaction
 * sets fInTransaction; if it is destroyed before Commit, it drops the queue and rolls back.
 */
#include "Core/Core.Database.ObjectManager.h"

namespace Linq {

// The property name is checked against a mapping only when a manager method uses the condition.
TDbCondition Eq(const QString& aProperty, const QVariant& aValue) {
    return {aProperty, TDbCompare::dcEqual, aValue};
}

TDbCondition Ge(const QString& aProperty, const QVariant& aValue) {
    return {aProperty, TDbCompare::dcGreaterOrEqual, aValue};
}

TDbCondition Le(const QString& aProperty, const QVariant& aValue) {
    return {aProperty, TDbCompare::dcLessOrEqual, aValue};
}

} // namespace Linq

namespace {

// The class is chosen by the mapping's address, so only the static mappings from ClassMapping are
// accepted. A copy with the same table name throws.
std::unique_ptr<TEntity> NewEntity(const TEntityMapping& aMapping) {
    if (&aMapping == &TDocument::ClassMapping()) return std::make_unique<TDocument>();
    if (&aMapping == &TSections::ClassMapping()) return std::make_unique<TSections>();
    if (&aMapping == &TSettings::ClassMapping()) return std::make_unique<TSettings>();
    throw EAssertionFailed(QStringLiteral("Table \"%1\" is not registered").arg(aMapping.Table));
}

// Refuses a text longer than its column: the table would keep it cut or not at all.
void ValidateTexts(const TEntityMapping& aMapping, const TDbRow& aRow) {
    // NULL entries are skipped. Length counts QString UTF-16 units, so a 126-unit Document
    // Description is refused and a 125-unit one passes.
    for (size_t i = 0; i < aMapping.Columns.size(); ++i) {
        const TColumnMapping& column = aMapping.Columns[i];
        if (column.Type != TColumnType::ctText || !aRow[i].isValid()) continue;
        const qsizetype length = aRow[i].toString().size();
        if (length > column.Size)
            throw EDatabaseError(
                QStringLiteral("The text of \"%1.%2\" is %3 characters long; the column holds at most %4")
                    .arg(aMapping.Table, column.Name)
                    .arg(length)
                    .arg(column.Size));
    }
}

int ColumnOf(const TEntityMapping& aMapping, const QString& aProperty) {
    const int column = aMapping.IndexOf(aProperty);
    if (column < 0)
        throw EAssertionFailed(
            QStringLiteral("Table \"%1\" has no property \"%2\"").arg(aMapping.Table, aProperty));
    return column;
}

void CheckConditions(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) {
    for (const TDbCondition& condition : aWhere)
        ColumnOf(aMapping, condition.Column);
}

// Only an invalid QVariant counts as missing; an empty text or a null QUuid still counts as a
// value.
void ValidateRequired(const TEntityMapping& aMapping, const TDbRow& aRow) {
    for (size_t i = 0; i < aMapping.Columns.size(); ++i)
        if (aMapping.Columns[i].Required && !aRow[i].isValid())
            throw EDatabaseError(
                QStringLiteral("\"%1.%2\" needs a value").arg(aMapping.Table, aMapping.Columns[i].Name));
}

} // namespace

TObjectManager::TObjectManager(IDbConnection& aConnection, IEntityEvents* aEvents)
    : fConnection(aConnection), fEvents(aEvents) {}

TObjectManager::~TObjectManager() = default;

TDbRow TObjectManager::RowOf(const TEntity& aEntity) const {
    const TEntityMapping& mapping = aEntity.Mapping();
    TDbRow row;
    row.reserve(mapping.Columns.size());
    for (size_t i = 0; i < mapping.Columns.size(); ++i)
        row.push_back(aEntity.Value(static_cast<int>(i)));
    return row;
}

std::unique_ptr<TEntity> TObjectManager::FindEntity(const TEntityMapping& aMapping, const QUuid& aID) {
    // The limit of 1 suffices because the ID is the key.
    auto rows = Select(aMapping, {}, {Linq::Eq(QStringLiteral("ID"), aID)}, std::nullopt, 1);
    return rows.empty() ? nullptr : std::move(rows.front());
}

std::vector<std::unique_ptr<TEntity>> TObjectManager::Select(const TEntityMapping& aMapping,
                                                             const std::vector<QString>& aProperties,
                                                             const std::vector<TDbCondition>& aWhere,
                                                             const std::optional<TDbOrder>& aOrder,
                                                             int aLimit) {
    // Names are checked before any query, so a wrong property throws EAssertionFailed and nothing
    // reaches the connection.
    CheckConditions(aMapping, aWhere);
    if (aOrder) ColumnOf(aMapping, aOrder->Column);
    TDbColumns columns;
    // With properties given, the key comes first and a requested "ID" is not added twice. Example:
    // {"TotalWords"} on Sections gives columns {0,4}, row[1] goes to column 4, and other fields
    // keep their defaults.
    if (!aProperties.empty()) {
        columns.push_back(0);
        for (const QString& property : aProperties)
            if (const int column = ColumnOf(aMapping, property); column != 0) columns.push_back(column);
    }
    std::vector<std::unique_ptr<TEntity>> result;
    for (const TDbRow& row : fConnection.Select(aMapping, columns, aWhere, aOrder, aLimit)) {
        auto entity = NewEntity(aMapping);
        for (size_t i = 0; i < row.size(); ++i)
            entity->SetValue(columns.empty() ? static_cast<int>(i) : columns[i], row[i]);
        result.push_back(std::move(entity));
    }
    return result;
}

qint64 TObjectManager::Count(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) {
    CheckConditions(aMapping, aWhere);
    return fConnection.Count(aMapping, aWhere);
}

// Texts are checked on the entity as it is, then a missing ID is created, the events stamp the
// entity, and the row is taken again. The queue holds a snapshot, so changes made to the entity
// before Flush are not written.
void TObjectManager::Save(TEntity& aEntity) {
    // Texts first, so that a refused entity keeps its ID and stamps as they were.
    ValidateTexts(aEntity.Mapping(), RowOf(aEntity));
    if (aEntity.ID().isNull()) aEntity.SetID(QUuid::createUuid());
    if (fEvents) fEvents->EventsInserting(aEntity);
    TDbRow row = RowOf(aEntity);
    ValidateRequired(aEntity.Mapping(), row);
    fPending.push_back({TChange::chInsert, &aEntity.Mapping(), std::move(row), {}, {}, {}});
}

TEntity* TObjectManager::Save(std::unique_ptr<TEntity> aEntity) {
    // Only a manager that owns objects adopts them. The returned pointer lives as long as fAdopted
    // keeps the entity.
    QS_ASSERT(fOwnsObjects && aEntity);
    Save(*aEntity);
    fAdopted.push_back(std::move(aEntity));
    return fAdopted.back().get();
}

void TObjectManager::Update(TEntity& aEntity) {
    // Updating needs the key, because the connection finds the row by aRow[0].
    QS_ASSERT(!aEntity.ID().isNull());
    ValidateTexts(aEntity.Mapping(), RowOf(aEntity));
    if (fEvents) fEvents->EventsUpdating(aEntity);
    TDbRow row = RowOf(aEntity);
    ValidateRequired(aEntity.Mapping(), row);
    fPending.push_back({TChange::chUpdate, &aEntity.Mapping(), std::move(row), {}, {}, {}});
}

void TObjectManager::Remove(const TEntity& aEntity) {
    QS_ASSERT(!aEntity.ID().isNull());
    // The queued row holds only the ID, which Write passes to Delete.
    fPending.push_back({TChange::chDelete, &aEntity.Mapping(), TDbRow{aEntity.ID()}, {}, {}, {}});
}

void TObjectManager::RemoveWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) {
    CheckConditions(aMapping, aWhere);
    fPending.push_back({TChange::chDeleteWhere, &aMapping, {}, aWhere, {}, {}});
}

void TObjectManager::CopyWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere,
                               const std::vector<TPropertyValue>& aSet,
                               const std::optional<TDbOrder>& aOrder) {
    CheckConditions(aMapping, aWhere);
    if (aOrder) ColumnOf(aMapping, aOrder->Column);
    // The inserting stamps are those a new entity gets; the given values come on top.
    auto stamped = NewEntity(aMapping);
    // Comparing a fresh entity's row before and after EventsInserting finds the columns the events
    // set. For example, if they set CreateTS on a Sections entity, column 5 goes from NULL to a
    // value and becomes an assignment. The loop skips column 0, because each copy gets a new GUID.
    const TDbRow plain = RowOf(*stamped);
    if (fEvents) fEvents->EventsInserting(*stamped);
    const TDbRow row = RowOf(*stamped);
    std::vector<TDbAssignment> set;
    for (size_t i = 1; i < row.size(); ++i)
        if (row[i] != plain[i]) set.push_back({static_cast<int>(i), row[i]});
    for (const TPropertyValue& value : aSet) {
        const int column = ColumnOf(aMapping, value.Property);
        // The key cannot be assigned, because the connection generates it for each copy.
        QS_ASSERT(column != 0);
        set.push_back({column, value.Value});
    }
    fPending.push_back({TChange::chCopyWhere, &aMapping, {}, aWhere, std::move(set), aOrder});
}

void TObjectManager::Write(const TPending& aChange) {
    switch (aChange.Change) {
    case TChange::chInsert:
        fConnection.Insert(*aChange.Mapping, aChange.Row);
        return;
    case TChange::chUpdate:
        fConnection.Update(*aChange.Mapping, aChange.Row);
        return;
    case TChange::chDelete:
        fConnection.Delete(*aChange.Mapping, aChange.Row.front());
        return;
    case TChange::chDeleteWhere:
        fConnection.DeleteWhere(*aChange.Mapping, aChange.Where);
        return;
    case TChange::chCopyWhere:
        fConnection.CopyWhere(*aChange.Mapping, aChange.Where, aChange.Set, aChange.Order);
        return;
    }
}

void TObjectManager::Flush() {
    // Swapping empties the queue before writing, so changes are dropped, not retried, when a write
    // throws.
    if (fPending.empty()) return;
    std::vector<TPending> pending;
    pending.swap(fPending);
    // Inside a TTransaction, no transaction is opened or rolled back here. An exception passes to
    // the caller, and the TTransaction destructor rolls back.
    if (fInTransaction) {
        for (const TPending& change : pending)
            Write(change);
        return;
    }
    fConnection.BeginTransaction();
    try {
        for (const TPending& change : pending)
            Write(change);
        fConnection.Commit();
    } catch (...) {
        // The rethrow keeps the original error after the partial writes are undone.
        fConnection.Rollback();
        throw;
    }
}

TTransaction::TTransaction(TObjectManager& aManager) : fManager(aManager) {
    // Transactions do not nest; a second one on the same manager fails the assertion.
    QS_ASSERT(!aManager.fInTransaction);
    fManager.fConnection.BeginTransaction();
    fManager.fInTransaction = true;
    fOpen = true;
}

TTransaction::~TTransaction() {
    if (!fOpen) return;
    // Rollback discards both the changes already written inside the transaction and those still
    // queued.
    fManager.fInTransaction = false;
    fManager.fPending.clear();
    fManager.fConnection.Rollback();
}

void TTransaction::Commit() {
    QS_ASSERT(fOpen);
    // Flush runs while fInTransaction is still true, so it writes into this transaction. If Flush
    // throws, fOpen stays true and the destructor rolls back.
    fManager.Flush();
    fManager.fConnection.Commit();
    fManager.fInTransaction = false;
    fOpen = false;
}
