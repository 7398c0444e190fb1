// Reads a database file behind the program's back, to check what it stored.
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Runs one query on the file and returns the first column of each row.
inline QStringList QueryFirstColumn(const QString& aDatabase, const char* aSql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(aDatabase.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, aSql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}
