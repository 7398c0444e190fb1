// The object manager of a session: find by ID, criteria queries, save (insert), update, remove, flush.
//
// Writes are collected and reach the database at Flush, in one transaction: a failure rolls all of them back,
// and other connections are blocked only for that short moment. Writes never flushed are dropped when the
// session ends. Entities handed out belong to the caller; with OwnsObjects on, Save can also adopt one, which
// then lives as long as the session. A TTransaction widens the transaction to reads that its writes depend
// on.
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

// A property (by name) and the value it gets.
struct TPropertyValue {
    QString Property;
    QVariant Value;
};

// Conditions of a criteria query, on property names.
namespace Linq {
TDbCondition Eq(const QString& aProperty, const QVariant& aValue);
TDbCondition Ge(const QString& aProperty, const QVariant& aValue);
TDbCondition Le(const QString& aProperty, const QVariant& aValue);
} // namespace Linq

class TObjectManager;
class TTransaction;

// A criteria query over one entity class: Add conditions, OrderBy, Take, then List, UniqueResult or Count.
// Rows that tie on the order come in the order they were written (reversed for a descending order).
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
    // Loads only these properties (the key always); the others keep the values of a new entity. Such an
    // entity is for reading: it is never handed to Update.
    TCriteria& Columns(const std::vector<QString>& aProperties) {
        fProperties = aProperties;
        return *this;
    }
    std::vector<std::unique_ptr<T>> List();
    // None when nothing matches; raises EDatabaseError when more than one row matches.
    std::unique_ptr<T> UniqueResult();
    qint64 Count();

private:
    TObjectManager& fManager;
    std::vector<TDbCondition> fWhere;
    std::optional<TDbOrder> fOrder;
    int fLimit = -1;
    std::vector<QString> fProperties;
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
    // Deletes every row of T that matches, in one statement, at the next Flush.
    template <class T> void RemoveWhere(const std::vector<TDbCondition>& aWhere) {
        RemoveWhere(T::ClassMapping(), aWhere);
    }
    // Copies every row of T that matches into a new row, in one statement, at the next Flush: a new ID, the
    // inserting stamps, the given property values, everything else as in the row copied. The copies are
    // written in aOrder (ties in the order the rows were written).
    template <class T>
    void CopyWhere(const std::vector<TDbCondition>& aWhere, const std::vector<TPropertyValue>& aSet,
                   const std::optional<TDbOrder>& aOrder = std::nullopt) {
        CopyWhere(T::ClassMapping(), aWhere, aSet, aOrder);
    }
    // Writes all collected changes in one transaction, in the order they were made; inside a TTransaction,
    // in that transaction.
    void Flush();
    bool HasPendingChanges() const { return !fPending.empty(); }

    // Used by TCriteria.
    std::vector<std::unique_ptr<TEntity>> Select(const TEntityMapping& aMapping,
                                                 const std::vector<QString>& aProperties,
                                                 const std::vector<TDbCondition>& aWhere,
                                                 const std::optional<TDbOrder>& aOrder, int aLimit);
    qint64 Count(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere);
    // Changes exactly when another connection committed a change since this session's last look.
    qint64 DataVersion() { return fConnection.DataVersion(); }

    template <class T> static std::unique_ptr<T> Downcast(std::unique_ptr<TEntity> aEntity) {
        return std::unique_ptr<T>(static_cast<T*>(aEntity.release()));
    }

private:
    friend class TTransaction; // opens and ends the transaction that Flush then writes into

    enum class TChange { chInsert, chUpdate, chDelete, chDeleteWhere, chCopyWhere };
    struct TPending {
        TChange Change;
        const TEntityMapping* Mapping;
        TDbRow Row;                      // the whole row for insert and update, the ID alone for delete
        std::vector<TDbCondition> Where; // the rows a delete or copy where acts on
        std::vector<TDbAssignment> Set;  // the values a copy gets
        std::optional<TDbOrder> Order;   // the order the copies are written in
    };

    std::unique_ptr<TEntity> FindEntity(const TEntityMapping& aMapping, const QUuid& aID);
    TDbRow RowOf(const TEntity& aEntity) const;
    void RemoveWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere);
    void CopyWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere,
                   const std::vector<TPropertyValue>& aSet, const std::optional<TDbOrder>& aOrder);
    void Write(const TPending& aChange);

    IDbConnection& fConnection;
    IEntityEvents* fEvents; // the connection module; outlives every session
    bool fOwnsObjects = true;
    bool fInTransaction = false;
    std::vector<TPending> fPending;
    std::vector<std::unique_ptr<TEntity>> fAdopted;
};

template <class T> std::vector<std::unique_ptr<T>> TCriteria<T>::List() {
    std::vector<std::unique_ptr<T>> result;
    for (auto& entity : fManager.Select(T::ClassMapping(), fProperties, fWhere, fOrder, fLimit))
        result.push_back(TObjectManager::Downcast<T>(std::move(entity)));
    return result;
}

template <class T> qint64 TCriteria<T>::Count() {
    return fManager.Count(T::ClassMapping(), fWhere);
}

template <class T> std::unique_ptr<T> TCriteria<T>::UniqueResult() {
    auto rows = fManager.Select(T::ClassMapping(), fProperties, fWhere, fOrder, 2);
    if (rows.empty()) return nullptr;
    if (rows.size() > 1)
        throw EDatabaseError(QStringLiteral("More than one row of table \"%1\" matches a unique query")
                                 .arg(T::ClassMapping().Table));
    return TObjectManager::Downcast<T>(std::move(rows.front()));
}

// One write transaction over a session's connection, taken at once: from here to Commit no other writer can
// change what is read in between, so a find-then-insert cannot race another process. Flushes inside write
// into it. Ending without Commit rolls everything back.
class TTransaction {
public:
    explicit TTransaction(TObjectManager& aManager);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // Flushes what is pending and commits.
    void Commit();

private:
    TObjectManager& fManager;
    bool fOpen = false;
};
