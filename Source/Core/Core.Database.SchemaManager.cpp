/*
 * Brings the database's tables, columns and indexes in line with the registered entity mappings
 * and records the schema version, all inside one transaction, so that a failure leaves the
 * database as it was. Existing tables are only extended: a missing column is added and nothing is
 * dropped.
 */
#include "Core/Core.Database.SchemaManager.h"

#include <algorithm>

#include "Core/Core.Errors.h"

void TDatabaseManager::CheckDatabase() {
    fConnection.CheckDatabase();
}

void TDatabaseManager::UpdateDatabase() {
    fConnection.BeginTransaction();
    try {
        // Read again under the write lock: a newer program may have started on the database meanwhile.
        const int version = fConnection.SchemaVersion();
        // A higher stored version stops here, before any change, and the catch below ends the
        // transaction.
        if (version > kSchemaVersion) throw ENewerDatabase(QString::fromLatin1(kNewerDatabaseMessage));
        for (const TEntityMapping* mapping : RegisteredEntities()) {
            if (fConnection.TableExists(mapping->Table))
                AddMissingColumns(*mapping);
            else
                fConnection.CreateTable(*mapping);
            // Runs for every index on each update, whether the table was just created or already
            // existed.
            for (const TIndexMapping& index : mapping->Indexes)
                fConnection.CreateIndex(*mapping, index);
        }
        // The version is only ever raised; an equal version writes nothing.
        if (version < kSchemaVersion) fConnection.SetSchemaVersion(kSchemaVersion);
        fConnection.Commit();
    } catch (...) {
        // Any failure, ENewerDatabase included, undoes every change of this update before the
        // error reaches the caller.
        fConnection.Rollback();
        throw;
    }
}

void TDatabaseManager::AddMissingColumns(const TEntityMapping& aMapping) {
    const std::vector<QString> existing = fConnection.ColumnNames(aMapping.Table);
    // Names compare case-insensitively, so a table column "Name" satisfies a mapping column
    // "name"; AddColumn gets the column's index in the mapping.
    for (size_t i = 0; i < aMapping.Columns.size(); ++i) {
        const QString& name = aMapping.Columns[i].Name;
        const bool present = std::any_of(existing.begin(), existing.end(), [&](const QString& column) {
            return column.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!present) fConnection.AddColumn(aMapping, static_cast<int>(i));
    }
}
