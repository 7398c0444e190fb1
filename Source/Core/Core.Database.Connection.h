// One database connection as the session layer sees it. The engine's module implements it; all SQL text
// lives in that implementation.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "Core/Core.Database.Mapping.h"

// The number of the table layout this program writes, kept in the database. A database of a higher number
// was written by a newer version and is refused unchanged; 0 is a database of version 1.0, which kept no
// number (the same layout), and is brought up to this number.
inline constexpr int kSchemaVersion = 1;
inline constexpr const char* kNewerDatabaseMessage =
    "This history was written by a newer version of Quillstat; it was not changed.";

enum class TDbCompare { dcEqual, dcGreaterOrEqual, dcLessOrEqual };

struct TDbCondition {
    QString Column;
    TDbCompare Compare;
    QVariant Value;
};

struct TDbOrder {
    QString Column;
    bool Ascending;
};

// Values in the mapping's column order, typed as TEntity::Value gives them.
using TDbRow = std::vector<QVariant>;

// Column indexes of the mapping; empty means every column.
using TDbColumns = std::vector<int>;

// A column and the value it gets.
struct TDbAssignment {
    int Column;
    QVariant Value;
};

class IDbConnection {
public:
    virtual ~IDbConnection() = default;

    virtual bool TableExists(const QString& aTable) = 0;
    virtual std::vector<QString> ColumnNames(const QString& aTable) = 0;
    virtual void CreateTable(const TEntityMapping& aMapping) = 0;
    virtual void AddColumn(const TEntityMapping& aMapping, int aColumn) = 0;
    // Creates the index unless one of that name exists.
    virtual void CreateIndex(const TEntityMapping& aMapping, const TIndexMapping& aIndex) = 0;
    // Raises EDatabaseError, naming the file and the engine's finding, when the database is damaged or
    // cannot be written.
    virtual void CheckDatabase() = 0;
    // The layout number kept in the database (0 when none was kept).
    virtual int SchemaVersion() = 0;
    virtual void SetSchemaVersion(int aVersion) = 0;

    // Writes between Begin and Commit are one transaction; Rollback undoes them.
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual void Insert(const TEntityMapping& aMapping, const TDbRow& aRow) = 0;
    // Writes every column of the row whose ID is aRow[0]. Raises when no row has that ID.
    virtual void Update(const TEntityMapping& aMapping, const TDbRow& aRow) = 0;
    virtual void Delete(const TEntityMapping& aMapping, const QVariant& aID) = 0;
    // Every matching row, in one statement; returns how many.
    virtual qint64 DeleteWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) = 0;
    // Copies every matching row into a new row of the same table, in one statement: the key gets a new GUID,
    // the assigned columns their values, every other column the value of the row copied. The copies are
    // written in aOrder (ties in the order the rows were written), so they keep that order among
    // themselves. Returns how many.
    virtual qint64 CopyWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere,
                             const std::vector<TDbAssignment>& aSet,
                             const std::optional<TDbOrder>& aOrder) = 0;
    // Rows that tie on the order come in the order they were written, last written first when the order is
    // descending (the last written of equal times is the latest). aLimit < 0: no limit. Each row holds
    // the values of aColumns, in that order.
    virtual std::vector<TDbRow> Select(const TEntityMapping& aMapping, const TDbColumns& aColumns,
                                       const std::vector<TDbCondition>& aWhere,
                                       const std::optional<TDbOrder>& aOrder, int aLimit) = 0;
    virtual qint64 Count(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) = 0;
    // A number that differs from the one this connection gave last time exactly when another connection (of
    // this program or of another one) committed a change to the database in between.
    virtual qint64 DataVersion() = 0;
};
