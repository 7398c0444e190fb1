// A unit of database work over one connection: the schema manager and the object manager.
#pragma once

#include <memory>

class TDatabaseManager;
class TObjectManager;

class IDatabaseSession {
public:
    virtual ~IDatabaseSession() = default;
    virtual TDatabaseManager& databaseManager() = 0;
    virtual TObjectManager& objectManager() = 0;
};

// Reference-counted: releasing the last reference frees both managers and closes the connection.
using IDatabaseSessionRef = std::shared_ptr<IDatabaseSession>;
