// What another copy of the program does to the history behind this one's back, through a connection of
// its own.
#pragma once

#include <QString>
#include <QUuid>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Core/Core.Utilities.h"
#include "Models/Model.Sections.h"

// In one transaction: saves an entry of aDocument at aTime with aParts, and removes the entry aRemoved, so
// that the document keeps its number of entries.
inline void SaveOneAndRemoveOneAsAnotherProgram(const QString& aDatabase, const QUuid& aDocument,
                                                uint32_t aTime, const TInternalSections& aParts,
                                                const QUuid& aRemoved) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(aDatabase.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO Sections (ID, FileID, DateTimeTS, Sections, TotalWords) "
                                 "VALUES (?, ?, ?, ?, ?)",
                                 -1, &insert, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    const QByteArray id = GuidToString(QUuid::createUuid()).toUtf8();
    const QByteArray document = GuidToString(aDocument).toUtf8();
    const QByteArray stored = SectionsToStored(aParts);
    int64_t total = 0;
    for (const TInternalSection& part : aParts)
        total += static_cast<int64_t>(part.Count());
    sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, document.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, aTime);
    sqlite3_bind_blob(insert, 4, stored.constData(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 5, total);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(insert);
    const QByteArray remove =
        QStringLiteral("DELETE FROM Sections WHERE ID = '%1'").arg(GuidToString(aRemoved)).toUtf8();
    EXPECT_EQ(sqlite3_exec(db, remove.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_changes(db), 1);
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
