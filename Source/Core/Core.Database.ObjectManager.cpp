#include "Core/Core.Database.ObjectManager.h"

namespace Linq {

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

std::unique_ptr<TEntity> NewEntity(const TEntityMapping& aMapping) {
    if (&aMapping == &TDocument::ClassMapping()) return std::make_unique<TDocument>();
    if (&aMapping == &TSections::ClassMapping()) return std::make_unique<TSections>();
    if (&aMapping == &TSettings::ClassMapping()) return std::make_unique<TSettings>();
    throw EAssertionFailed(QStringLiteral("Table \"%1\" is not registered").arg(aMapping.Table));
}

// Refuses a text longer than its column: the table would keep it cut or not at all.
void ValidateTexts(const TEntityMapping& aMapping, const TDbRow& aRow) {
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
    auto rows = Select(aMapping, {Linq::Eq(QStringLiteral("ID"), aID)}, std::nullopt, 1);
    return rows.empty() ? nullptr : std::move(rows.front());
}

std::vector<std::unique_ptr<TEntity>> TObjectManager::Select(const TEntityMapping& aMapping,
                                                             const std::vector<TDbCondition>& aWhere,
                                                             const std::optional<TDbOrder>& aOrder,
                                                             int aLimit) {
    for (const TDbCondition& condition : aWhere)
        if (aMapping.IndexOf(condition.Column) < 0)
            throw EAssertionFailed(
                QStringLiteral("Table \"%1\" has no property \"%2\"").arg(aMapping.Table, condition.Column));
    if (aOrder && aMapping.IndexOf(aOrder->Column) < 0)
        throw EAssertionFailed(
            QStringLiteral("Table \"%1\" has no property \"%2\"").arg(aMapping.Table, aOrder->Column));
    std::vector<std::unique_ptr<TEntity>> result;
    for (const TDbRow& row : fConnection.Select(aMapping, aWhere, aOrder, aLimit)) {
        auto entity = NewEntity(aMapping);
        for (size_t i = 0; i < row.size(); ++i)
            entity->SetValue(static_cast<int>(i), row[i]);
        result.push_back(std::move(entity));
    }
    return result;
}

void TObjectManager::Save(TEntity& aEntity) {
    // Texts first, so that a refused entity keeps its ID and stamps as they were.
    ValidateTexts(aEntity.Mapping(), RowOf(aEntity));
    if (aEntity.ID().isNull()) aEntity.SetID(QUuid::createUuid());
    if (fEvents) fEvents->EventsInserting(aEntity);
    TDbRow row = RowOf(aEntity);
    ValidateRequired(aEntity.Mapping(), row);
    fPending.push_back({TChange::chInsert, &aEntity.Mapping(), std::move(row)});
}

TEntity* TObjectManager::Save(std::unique_ptr<TEntity> aEntity) {
    QS_ASSERT(fOwnsObjects && aEntity);
    Save(*aEntity);
    fAdopted.push_back(std::move(aEntity));
    return fAdopted.back().get();
}

void TObjectManager::Update(TEntity& aEntity) {
    QS_ASSERT(!aEntity.ID().isNull());
    ValidateTexts(aEntity.Mapping(), RowOf(aEntity));
    if (fEvents) fEvents->EventsUpdating(aEntity);
    TDbRow row = RowOf(aEntity);
    ValidateRequired(aEntity.Mapping(), row);
    fPending.push_back({TChange::chUpdate, &aEntity.Mapping(), std::move(row)});
}

void TObjectManager::Remove(const TEntity& aEntity) {
    QS_ASSERT(!aEntity.ID().isNull());
    fPending.push_back({TChange::chDelete, &aEntity.Mapping(), TDbRow{aEntity.ID()}});
}

void TObjectManager::Flush() {
    if (fPending.empty()) return;
    std::vector<TPending> pending;
    pending.swap(fPending);
    fConnection.BeginTransaction();
    try {
        for (const TPending& change : pending) {
            switch (change.Change) {
            case TChange::chInsert:
                fConnection.Insert(*change.Mapping, change.Row);
                break;
            case TChange::chUpdate:
                fConnection.Update(*change.Mapping, change.Row);
                break;
            case TChange::chDelete:
                fConnection.Delete(*change.Mapping, change.Row.front());
                break;
            }
        }
        fConnection.Commit();
    } catch (...) {
        fConnection.Rollback();
        throw;
    }
}
