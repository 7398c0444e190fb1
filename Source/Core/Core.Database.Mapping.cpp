/*
 * Finds a column's position by exact, case-sensitive name, searching linearly.
 */
#include "Core/Core.Database.Mapping.h"

int TEntityMapping::IndexOf(const QString& aName) const {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name == aName) return static_cast<int>(i);
    return -1;
}
