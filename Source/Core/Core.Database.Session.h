// The session over one connection.
#pragma once

#include <memory>

#include "Core/Core.Database.Connection.h"
#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Database.SchemaManager.h"
#include "Core/Core.Database.Session.Types.h"

class TDatabaseSession : public IDatabaseSession {
public:
    // Requires a connection (assertion). aEvents (the connection module) may be null.
    TDatabaseSession(std::unique_ptr<IDbConnection> aConnection, IEntityEvents* aEvents);
    ~TDatabaseSession() override;

    TDatabaseManager& databaseManager() override { return *fDatabaseManager; }
    TObjectManager& objectManager() override { return *fObjectManager; }

private:
    // Declared first so that it is closed last.
    std::unique_ptr<IDbConnection> fConnection;
    std::unique_ptr<TDatabaseManager> fDatabaseManager;
    std::unique_ptr<TObjectManager> fObjectManager;
};
