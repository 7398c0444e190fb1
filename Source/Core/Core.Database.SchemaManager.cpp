#include "Core/Core.Database.SchemaManager.h"

#include <algorithm>

void TDatabaseManager::UpdateDatabase() {
    for (const TEntityMapping* mapping : RegisteredEntities()) {
        if (!fConnection.TableExists(mapping->Table)) {
            fConnection.CreateTable(*mapping);
            continue;
        }
        const std::vector<QString> existing = fConnection.ColumnNames(mapping->Table);
        for (size_t i = 0; i < mapping->Columns.size(); ++i) {
            const QString& name = mapping->Columns[i].Name;
            const bool present = std::any_of(existing.begin(), existing.end(), [&](const QString& column) {
                return column.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!present) fConnection.AddColumn(*mapping, static_cast<int>(i));
        }
    }
}
