// The embedded engine: one SQLite database file in the data folder.
//
// Every connection runs in WAL mode with full synchronous writes and a busy timeout, so the transfer worker
// and the UI thread can write at the same time and a crash loses no committed entry.
#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "DataModules/DM.Connection.Base.h"

struct sqlite3;
struct sqlite3_stmt;

// Name of the database file inside the module's folder.
inline constexpr const char* kDatabaseFileName = "quillstat.db";

class TdmConnectionSQLite : public TdmConnectionBase {
public:
    // The database lives in aFolder (the data folder, created when missing).
    explicit TdmConnectionSQLite(const QString& aFolder);
    std::unique_ptr<IDbConnection> GetConnection() override;
    const QString& DatabasePath() const { return fDatabasePath; }

protected:
    // Raises EDatabaseError naming the database when its folder cannot be written.
    void checkStorage() override;

private:
    QString fDatabasePath;
};

// One open SQLite connection; the only holder of a sqlite3 handle and of SQL text.
class TSQLiteConnection : public IDbConnection {
public:
    // Opens (creating) the file; raises EDatabaseError naming the file and SQLite's reason, also when the
    // file can only be read, and ENewerDatabase, before anything is written, when a newer version of the
    // program wrote it.
    explicit TSQLiteConnection(const QString& aDatabasePath);
    ~TSQLiteConnection() override;
    TSQLiteConnection(const TSQLiteConnection&) = delete;
    TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;

    bool TableExists(const QString& aTable) override;
    std::vector<QString> ColumnNames(const QString& aTable) override;
    void CreateTable(const TEntityMapping& aMapping) override;
    void AddColumn(const TEntityMapping& aMapping, int aColumn) override;
    void CreateIndex(const TEntityMapping& aMapping, const TIndexMapping& aIndex) override;
    // A quick integrity check of every page.
    void CheckDatabase() override;
    int SchemaVersion() override;
    void SetSchemaVersion(int aVersion) override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    void Insert(const TEntityMapping& aMapping, const TDbRow& aRow) override;
    void Update(const TEntityMapping& aMapping, const TDbRow& aRow) override;
    void Delete(const TEntityMapping& aMapping, const QVariant& aID) override;
    qint64 DeleteWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) override;
    qint64 CopyWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere,
                     const std::vector<TDbAssignment>& aSet, const std::optional<TDbOrder>& aOrder) override;
    std::vector<TDbRow> Select(const TEntityMapping& aMapping, const TDbColumns& aColumns,
                               const std::vector<TDbCondition>& aWhere, const std::optional<TDbOrder>& aOrder,
                               int aLimit) override;
    qint64 Count(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) override;
    qint64 DataVersion() override;

private:
    class TStatement;
    void Execute(const QString& aSql);
    void UseWriteAheadLog();
    // Finalizes the prepared statements and closes the handle.
    void Close();
    [[noreturn]] void Fail(const QString& aStatement, int aCode) const;

    sqlite3* fDb = nullptr;
    QString fPath;
    QHash<QString, sqlite3_stmt*> fPrepared; // by SQL text; statements in use are taken out
};
