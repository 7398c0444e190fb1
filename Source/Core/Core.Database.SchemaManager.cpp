#include "Core/Core.Database.SchemaManager.h"

#include <algorithm>

void TDatabaseManager::CheckDatabase() {
    fConnection.CheckDatabase();
}

void TDatabaseManager::UpdateDatabase() {
    fConnection.BeginTransaction();
    try {
        for (const TEntityMapping* mapping : RegisteredEntities()) {
            if (fConnection.TableExists(mapping->Table))
                AddMissingColumns(*mapping);
            else
                fConnection.CreateTable(*mapping);
            for (const TIndexMapping& index : mapping->Indexes)
                fConnection.CreateIndex(*mapping, index);
        }
        fConnection.Commit();
    } catch (...) {
        fConnection.Rollback();
        throw;
    }
}

void TDatabaseManager::AddMissingColumns(const TEntityMapping& aMapping) {
    const std::vector<QString> existing = fConnection.ColumnNames(aMapping.Table);
    for (size_t i = 0; i < aMapping.Columns.size(); ++i) {
        const QString& name = aMapping.Columns[i].Name;
        const bool present = std::any_of(existing.begin(), existing.end(), [&](const QString& column) {
            return column.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!present) fConnection.AddColumn(aMapping, static_cast<int>(i));
    }
}
