// One database connection as the session layer sees it. The engine's module implements it; all SQL text
// lives in that implementation.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "Core/Core.Database.Mapping.h"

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

class IDbConnection {
public:
    virtual ~IDbConnection() = default;

    virtual bool TableExists(const QString& aTable) = 0;
    virtual std::vector<QString> ColumnNames(const QString& aTable) = 0;
    virtual void CreateTable(const TEntityMapping& aMapping) = 0;
    virtual void AddColumn(const TEntityMapping& aMapping, int aColumn) = 0;

    // Writes between Begin and Commit are one transaction; Rollback undoes them.
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual void Insert(const TEntityMapping& aMapping, const TDbRow& aRow) = 0;
    // Writes every column of the row whose ID is aRow[0]. Raises when no row has that ID.
    virtual void Update(const TEntityMapping& aMapping, const TDbRow& aRow) = 0;
    virtual void Delete(const TEntityMapping& aMapping, const QVariant& aID) = 0;
    // aLimit < 0: no limit.
    virtual std::vector<TDbRow> Select(const TEntityMapping& aMapping,
                                       const std::vector<TDbCondition>& aWhere,
                                       const std::optional<TDbOrder>& aOrder, int aLimit) = 0;
};
