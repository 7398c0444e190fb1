// The schema manager: creates every missing table and column of the registered entities, keeps the rest.
#pragma once

#include "Core/Core.Database.Connection.h"

class TDatabaseManager {
public:
    explicit TDatabaseManager(IDbConnection& aConnection) : fConnection(aConnection) {}
    void UpdateDatabase();

private:
    IDbConnection& fConnection;
};
