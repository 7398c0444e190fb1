// The schema manager: checks the database and creates every missing table, column and index of the
// registered entities, keeping the rest.
#pragma once

#include "Core/Core.Database.Connection.h"

class TDatabaseManager {
public:
    explicit TDatabaseManager(IDbConnection& aConnection) : fConnection(aConnection) {}

    // Raises EDatabaseError, naming the file and the engine's finding, when the database is damaged or
    // cannot be written.
    void CheckDatabase();
    // One transaction: two programs starting on a fresh data folder at the same time both succeed, one after
    // the other, and the second finds everything in place. Keeps kSchemaVersion in the database; raises
    // ENewerDatabase, changing nothing, when the database holds a higher number.
    void UpdateDatabase();

private:
    void AddMissingColumns(const TEntityMapping& aMapping);

    IDbConnection& fConnection;
};
