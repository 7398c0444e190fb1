// The connection module: hands out connections to the history database and stamps inserts and updates.
#pragma once

#include <QString>
#include <QUuid>
#include <memory>

#include "Core/Core.Database.Connection.h"
#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Database.Session.Types.h"

class TdmConnectionBase : public IEntityEvents {
public:
    // Profile GUID empty, user name empty, UseConnectionPool on.
    TdmConnectionBase();
    ~TdmConnectionBase() override;
    TdmConnectionBase(const TdmConnectionBase&) = delete;
    TdmConnectionBase& operator=(const TdmConnectionBase&) = delete;

    const QUuid& ProfileID() const { return fProfileID; }
    void SetProfileID(const QUuid& aValue) { fProfileID = aValue; }
    const QString& Username() const { return fUsername; }
    void SetUsername(const QString& aValue) { fUsername = aValue; }
    // Kept for the start-up sequence; no operation draws from a pool.
    bool UseConnectionPool() const { return fUseConnectionPool; }
    void SetUseConnectionPool(bool aValue) { fUseConnectionPool = aValue; }

    virtual bool Connected() const { return true; }
    virtual void connect() {}

    // A new connection on every call. Thread-safe: the transfer worker opens its own.
    virtual std::unique_ptr<IDbConnection> GetConnection() = 0;

    // A session over a new connection, stamping through this module.
    IDatabaseSessionRef OpenSession();

    // Checks that the database can be written and is not damaged, then creates every missing table, column
    // and index of the registered entities; keeps existing ones. Raises EDatabaseError naming the database.
    void initialiseConnection();

    // CreateUser (with a user name), CreateTS (current stored time), ProfileID (when set), found by name.
    void EventsInserting(TEntity& aEntity) override;
    // ModifyUser (with a user name), ModifyTS (current stored time).
    void EventsUpdating(TEntity& aEntity) override;

protected:
    // Raises when the storage of the database cannot be written; nothing to check in the base.
    virtual void checkStorage() {}

private:
    QUuid fProfileID;
    bool fUseConnectionPool = true;
    QString fUsername;
};

// The application's one connection module (none until the database start-up).
TdmConnectionBase* dmConnection();
// Replaces (and frees) the global module.
void SetDmConnection(std::unique_ptr<TdmConnectionBase> aModule);
