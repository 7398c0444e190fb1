// The object manager of a session: find by ID, criteria queries, save (insert), update, remove, flush.
//
// Writes are collected and reach the database at Flush, in one transaction: a failure rolls all of them back,
// and other connections are blocked only for that short moment. Writes never flushed are dropped when the
// session ends. Entities handed out belong to the caller; with OwnsObjects on, Save can also adopt one, which
// then lives as long as the session.
#pragma once

#include <QString>
#include <QUuid>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "Core/Core.Database.Connection.h"
#include "Core/Core.Database.Entities.h"
#include "Core/Core.Errors.h"

// Stamps written before an insert or an update (the connection module implements them).
class IEntityEvents {
public:
    virtual ~IEntityEvents() = default;
    virtual void EventsInserting(TEntity& aEntity) = 0;
    virtual void EventsUpdating(TEntity& aEntity) = 0;
};

// Conditions of a criteria query, on property names.
namespace Linq {
TDbCondition Eq(const QString& aProperty, const QVariant& aValue);
TDbCondition Ge(const QString& aProperty, const QVariant& aValue);
TDbCondition Le(const QString& aProperty, const QVariant& aValue);
} // namespace Linq

class TObjectManager;

// A criteria query over one entity class: Add conditions, OrderBy, Take, then List or UniqueResult.
template <class T> class TCriteria {
public:
    explicit TCriteria(TObjectManager& aManager) : fManager(aManager) {}
    TCriteria& Add(const TDbCondition& aCondition) {
        fWhere.push_back(aCondition);
        return *this;
    }
    TCriteria& OrderBy(const QString& aProperty, bool aAscending = true) {
        fOrder = TDbOrder{aProperty, aAscending};
        return *this;
    }
    TCriteria& Take(int aCount) {
        fLimit = aCount;
        return *this;
    }
    std::vector<std::unique_ptr<T>> List();
    // None when nothing matches; raises EDatabaseError when more than one row matches.
    std::unique_ptr<T> UniqueResult();

private:
    TObjectManager& fManager;
    std::vector<TDbCondition> fWhere;
    std::optional<TDbOrder> fOrder;
    int fLimit = -1;
};

class TObjectManager {
public:
    // aEvents may be null (no stamps).
    TObjectManager(IDbConnection& aConnection, IEntityEvents* aEvents);
    ~TObjectManager();
    TObjectManager(const TObjectManager&) = delete;
    TObjectManager& operator=(const TObjectManager&) = delete;

    bool OwnsObjects() const { return fOwnsObjects; }
    void SetOwnsObjects(bool aValue) { fOwnsObjects = aValue; }

    template <class T> std::unique_ptr<T> Find(const QUuid& aID) {
        return Downcast<T>(FindEntity(T::ClassMapping(), aID));
    }
    template <class T> TCriteria<T> Find() { return TCriteria<T>(*this); }

    // Insert: an empty ID gets a new GUID, the inserting stamps are written into the entity at once, and the
    // row is written at the next Flush. Texts longer than their column raise EDatabaseError here.
    void Save(TEntity& aEntity);
    // The same, and the session keeps the entity until it ends. Requires OwnsObjects.
    TEntity* Save(std::unique_ptr<TEntity> aEntity);
    // Every column of the entity's row, written at the next Flush; the updating stamps are written at once.
    void Update(TEntity& aEntity);
    // Deletes the entity's row at the next Flush.
    void Remove(const TEntity& aEntity);
    // Writes all collected changes in one transaction, in the order they were made.
    void Flush();
    bool HasPendingChanges() const { return !fPending.empty(); }

    // Used by TCriteria.
    std::vector<std::unique_ptr<TEntity>> Select(const TEntityMapping& aMapping,
                                                 const std::vector<TDbCondition>& aWhere,
                                                 const std::optional<TDbOrder>& aOrder, int aLimit);

    template <class T> static std::unique_ptr<T> Downcast(std::unique_ptr<TEntity> aEntity) {
        return std::unique_ptr<T>(static_cast<T*>(aEntity.release()));
    }

private:
    enum class TChange { chInsert, chUpdate, chDelete };
    struct TPending {
        TChange Change;
        const TEntityMapping* Mapping;
        TDbRow Row; // the whole row for insert and update, the ID alone for delete
    };

    std::unique_ptr<TEntity> FindEntity(const TEntityMapping& aMapping, const QUuid& aID);
    TDbRow RowOf(const TEntity& aEntity) const;

    IDbConnection& fConnection;
    IEntityEvents* fEvents; // the connection module; outlives every session
    bool fOwnsObjects = true;
    std::vector<TPending> fPending;
    std::vector<std::unique_ptr<TEntity>> fAdopted;
};

template <class T> std::vector<std::unique_ptr<T>> TCriteria<T>::List() {
    std::vector<std::unique_ptr<T>> result;
    for (auto& entity : fManager.Select(T::ClassMapping(), fWhere, fOrder, fLimit))
        result.push_back(TObjectManager::Downcast<T>(std::move(entity)));
    return result;
}

template <class T> std::unique_ptr<T> TCriteria<T>::UniqueResult() {
    auto rows = fManager.Select(T::ClassMapping(), fWhere, fOrder, 2);
    if (rows.empty()) return nullptr;
    if (rows.size() > 1)
        throw EDatabaseError(QStringLiteral("More than one row of table \"%1\" matches a unique query")
                                 .arg(T::ClassMapping().Table));
    return TObjectManager::Downcast<T>(std::move(rows.front()));
}
