// How an entity class maps to its table: columns in declaration order, the GUID key first.
#pragma once

#include <QString>
#include <vector>

enum class TColumnType {
    ctGuid, // registry form text, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    ctText, // at most Size characters; longer texts are refused, never cut
    ctInt64,
    ctInt32,
    ctBlob,
};

struct TColumnMapping {
    QString Name;
    TColumnType Type;
    int Size;      // text columns only, else 0
    bool Required; // NOT NULL
};

// An index the schema keeps on a table, over the named columns in that order.
struct TIndexMapping {
    QString Name;
    std::vector<QString> Columns;
};

struct TEntityMapping {
    QString Table;
    std::vector<TColumnMapping> Columns; // Columns[0] is the primary key "ID"
    std::vector<TIndexMapping> Indexes;

    // Index of a column by its name (exact), -1 when there is none.
    int IndexOf(const QString& aName) const;
};

// The mappings of the registered entity classes (Document, Sections, Settings), in registration order.
const std::vector<const TEntityMapping*>& RegisteredEntities();
