/*
 * Builds a session's two managers over one owned connection and frees both before that connection
 * closes.
 */
#include "Core/Core.Database.Session.h"

#include "Core/Core.Errors.h"

TDatabaseSession::TDatabaseSession(std::unique_ptr<IDbConnection> aConnection, IEntityEvents* aEvents)
    : fConnection(std::move(aConnection)) {
    QS_ASSERT(fConnection);
    fDatabaseManager = std::make_unique<TDatabaseManager>(*fConnection);
    fObjectManager = std::make_unique<TObjectManager>(*fConnection, aEvents);
}

TDatabaseSession::~TDatabaseSession() {
    // Object manager first, then schema manager; both hold references to the connection, which
    // member destruction closes afterwards.
    fObjectManager.reset();
    fDatabaseManager.reset();
}
