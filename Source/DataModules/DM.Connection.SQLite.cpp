/*
 * Implements the SQLite connection module and the connection it hands out. The module places the
 * database file in a folder it creates and checks that the folder can be written; each
 * TSQLiteConnection opens the file, refuses one whose layout number is newer than this program's,
 * switches it to write-ahead logging with full syncing, and builds SQL for the mapped entities
 * from their column mappings. TStatement wraps a prepared statement, keeps it cached on its
 * connection by SQL text, and turns every failing return code into an EDatabaseError through Fail,
 * which words the failure for the user through FailureText. The first column of a mapping is
 * always the key, and row values follow the mapping's column order.
 */
#include "DataModules/DM.Connection.SQLite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

#include "Core/Core.Errors.h"
#include "Core/Core.Utilities.h"

namespace {

// Fifteen seconds, used as the engine's busy timeout, as the limit of the write-ahead-log switch
// in UseWriteAheadLog, and in the busy message (15000 / 1000 = 15 seconds).
constexpr int kBusyTimeoutMs = 15000;

// Doubles every embedded quote so any name stays a single identifier: a"b becomes "a""b".
QString Quoted(const QString& aIdentifier) {
    QString escaped = aIdentifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A text column carries its size in the declared type, for example Size 40 gives VARCHAR(40);
// SQLite does not enforce a declared length, which is why ColumnDefinition adds a CHECK.
QString TypeName(const TColumnMapping& aColumn) {
    switch (aColumn.Type) {
    case TColumnType::ctGuid:
        return QStringLiteral("CHAR(38)");
    case TColumnType::ctText:
        return QStringLiteral("VARCHAR(%1)").arg(aColumn.Size);
    case TColumnType::ctInt64:
        return QStringLiteral("BIGINT");
    case TColumnType::ctInt32:
        return QStringLiteral("INTEGER");
    case TColumnType::ctBlob:
        return QStringLiteral("BLOB");
    }
    return QString();
}

// What a required column added to a table that already has rows holds in those rows.
QString EmptyValue(const TColumnMapping& aColumn) {
    switch (aColumn.Type) {
    case TColumnType::ctGuid:
        return QStringLiteral("'{00000000-0000-0000-0000-000000000000}'");
    case TColumnType::ctText:
        return QStringLiteral("''");
    case TColumnType::ctInt64:
    case TColumnType::ctInt32:
        return QStringLiteral("0");
    case TColumnType::ctBlob:
        return QStringLiteral("X''");
    }
    return QString();
}

// Builds one column's definition: the key only for the first column (the caller passes i == 0),
// and a DEFAULT only for a required column added to an existing table, since SQLite refuses ADD
// COLUMN with NOT NULL and no non-null default. A required text column Name of size 50 added later
// gives "Name" VARCHAR(50) NOT NULL DEFAULT '' CHECK (length("Name") <= 50).
QString ColumnDefinition(const TColumnMapping& aColumn, bool aPrimaryKey, bool aForExistingTable) {
    QString definition = Quoted(aColumn.Name) + QLatin1Char(' ') + TypeName(aColumn);
    if (aColumn.Required) definition += QStringLiteral(" NOT NULL");
    if (aPrimaryKey)
        definition += QStringLiteral(" PRIMARY KEY");
    else if (aColumn.Required && aForExistingTable)
        definition += QStringLiteral(" DEFAULT ") + EmptyValue(aColumn);
    if (aColumn.Type == TColumnType::ctText)
        definition += QStringLiteral(" CHECK (length(%1) <= %2)").arg(Quoted(aColumn.Name)).arg(aColumn.Size);
    return definition;
}

// Names in mapping order; Insert binds row values and CopyWhere lists its values against this same
// order.
QString ColumnList(const TEntityMapping& aMapping) {
    QStringList names;
    for (const TColumnMapping& column : aMapping.Columns)
        names << Quoted(column.Name);
    return names.join(QStringLiteral(", "));
}

// The SQL function qs_new_guid(): a new key in the form every key is stored in.
void NewGuid(sqlite3_context* aContext, int, sqlite3_value**) {
    // The length passed is in bytes, two per UTF-16 unit, and SQLITE_TRANSIENT makes SQLite copy
    // the text before guid goes out of scope.
    const QString guid = GuidToString(QUuid::createUuid());
    sqlite3_result_text16(aContext, guid.utf16(), static_cast<int>(guid.size() * 2), SQLITE_TRANSIENT);
}

Q_LOGGING_CATEGORY(lcDatabase, "quillstat.database")

const char* CompareOperator(TDbCompare aCompare) {
    // A value outside the enumeration falls back to equality.
    switch (aCompare) {
    case TDbCompare::dcEqual:
        return " = ";
    case TDbCompare::dcGreaterOrEqual:
        return " >= ";
    case TDbCompare::dcLessOrEqual:
        return " <= ";
    }
    return " = ";
}

// Each condition becomes one placeholder, all joined with AND and bound in the same order by
// BindWhere; an empty list gives no WHERE, so the statement covers every row.
QString WhereClause(const std::vector<TDbCondition>& aWhere) {
    QStringList conditions;
    for (const TDbCondition& condition : aWhere)
        conditions << Quoted(condition.Column) + QLatin1String(CompareOperator(condition.Compare)) +
                          QLatin1Char('?');
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Ties are broken by the order the rows were written in (the row number, which every version gave in that
// order), in the direction asked: of two entries saved within one second, the one written last is the
// latest, whatever plan the engine picks.
QString OrderClause(const std::optional<TDbOrder>& aOrder) {
    if (!aOrder) return QString();
    const QString direction = aOrder->Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // Both keys take the same direction: Column Date and Ascending false give ORDER BY "Date"
    // DESC, rowid DESC.
    return QStringLiteral(" ORDER BY %1 %2, rowid %2").arg(Quoted(aOrder->Column), direction);
}

// The layout number of an existing database, read through a connection that cannot write: a connection
// opened for writing would, on closing, copy a pending write-ahead log into the file, and a newer version's
// file is to stay as it is. None when the file cannot be read that way (the connection for writing then
// says why, or reads the number itself).
std::optional<int> ReadOnlySchemaVersion(const QString& aDatabasePath) {
    // sqlite3_close runs even when opening failed, because the open can leave a handle that must
    // be freed; closing a null handle does nothing.
    sqlite3* db = nullptr;
    std::optional<int> version;
    if (sqlite3_open_v2(aDatabasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(db, kBusyTimeoutMs) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Finalizing runs even when preparing failed; a null statement is accepted and ignored.
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            version = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return version;
}

// What a failed statement means, in words (the user sees no statement).
QString FailureText(const QString& aPath, int aCode, const QString& aReason) {
    // The low byte is the primary code, so an extended code such as SQLITE_BUSY_SNAPSHOT falls
    // into the SQLITE_BUSY case and is then told apart by its full value.
    switch (aCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("The database \"%1\" is damaged: %2").arg(aPath, aReason);
    case SQLITE_FULL:
        return QStringLiteral("The history \"%1\" cannot be saved: the disk is full").arg(aPath);
    // Both codes mean the lock was not had within the busy timeout, so the message gives the wait,
    // 15 seconds.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // A write that began from a reading another program has changed since is refused at once.
        if (aCode == SQLITE_BUSY_SNAPSHOT)
            return QStringLiteral("Another program changed the history \"%1\" at the same moment")
                .arg(aPath);
        return QStringLiteral("Another program is using the history \"%1\": it was still in use after "
                              "waiting %2 seconds")
            .arg(aPath)
            .arg(kBusyTimeoutMs / 1000);
    case SQLITE_READONLY:
        return QStringLiteral("The history \"%1\" cannot be written: it is read-only").arg(aPath);
    case SQLITE_IOERR:
        return QStringLiteral("The history \"%1\" cannot be read or written: the disk reported an error (%2)")
            .arg(aPath, aReason);
    case SQLITE_NOMEM:
        return QStringLiteral("There is not enough memory to read or write the history \"%1\"").arg(aPath);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("The history \"%1\" cannot be opened: %2").arg(aPath, aReason);
    default:
        return QStringLiteral("The history \"%1\" cannot be read or written: %2").arg(aPath, aReason);
    }
}

} // namespace

// A prepared statement; every SQLite return code is checked and reported with the statement's text. The
// connection keeps it prepared for the next use of the same text (a history figure asks for thousands of
// entries one by one).
class TSQLiteConnection::TStatement {
public:
    // take removes the cached statement from the connection, so two live TStatements with the same
    // text never share one handle: the second prepares its own. Fail always throws, so a failed
    // prepare leaves no object and the destructor does not run.
    TStatement(TSQLiteConnection& aOwner, const QString& aSql) : fOwner(aOwner), fSql(aSql) {
        fStmt = aOwner.fPrepared.take(aSql);
        if (fStmt) return;
        const QByteArray utf8 = aSql.toUtf8();
        const int rc =
            sqlite3_prepare_v2(aOwner.fDb, utf8.constData(), static_cast<int>(utf8.size()), &fStmt, nullptr);
        if (rc != SQLITE_OK) aOwner.Fail(fSql, rc);
    }
    // Reset and cleared bindings leave the statement ready for the next user. When a nested
    // statement of the same text has already returned its handle to the cache, this one is
    // finalized instead, so the cache holds one handle per text.
    ~TStatement() {
        sqlite3_reset(fStmt);
        sqlite3_clear_bindings(fStmt);
        if (fOwner.fPrepared.contains(fSql))
            sqlite3_finalize(fStmt);
        else
            fOwner.fPrepared.insert(fSql, fStmt);
    }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // An invalid QVariant binds NULL; a QUuid is stored as text in GuidToString form, the same
    // form qs_new_guid gives; an empty byte array binds a zero-length blob rather than NULL. Every
    // other type goes through toLongLong, so for example true is stored as 1.
    void Bind(int aIndex, const QVariant& aValue) {
        int rc = SQLITE_OK;
        const int type = aValue.typeId();
        if (!aValue.isValid()) {
            rc = sqlite3_bind_null(fStmt, aIndex);
        } else if (type == QMetaType::QUuid) {
            BindText(aIndex, GuidToString(aValue.toUuid()));
            return;
        } else if (type == QMetaType::QString) {
            BindText(aIndex, aValue.toString());
            return;
        } else if (type == QMetaType::QByteArray) {
            const QByteArray bytes = aValue.toByteArray();
            rc = bytes.isEmpty() ? sqlite3_bind_zeroblob(fStmt, aIndex, 0)
                                 : sqlite3_bind_blob(fStmt, aIndex, bytes.constData(),
                                                     static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(fStmt, aIndex, aValue.toLongLong());
        }
        Check(rc);
    }

    // The values of the conditions, from parameter aFirst on.
    void BindWhere(const std::vector<TDbCondition>& aWhere, int aFirst = 1) {
        for (size_t i = 0; i < aWhere.size(); ++i)
            Bind(aFirst + static_cast<int>(i), aWhere[i].Value);
    }

    // True while a row is available.
    bool Step() {
        const int rc = sqlite3_step(fStmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fOwner.Fail(fSql, rc);
    }

    // SQL NULL reads as an invalid QVariant for every column type, and both integer kinds read as
    // qint64. A zero-length blob gives a null data pointer, so it is read as an empty but non-null
    // QByteArray, the counterpart of Bind writing an empty array as a zero-length blob.
    QVariant Column(int aIndex, TColumnType aType) const {
        if (sqlite3_column_type(fStmt, aIndex) == SQLITE_NULL) return QVariant();
        switch (aType) {
        case TColumnType::ctGuid:
            return QVariant(QUuid::fromString(Text(aIndex)));
        case TColumnType::ctText:
            return QVariant(Text(aIndex));
        case TColumnType::ctInt64:
        case TColumnType::ctInt32:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(fStmt, aIndex)));
        case TColumnType::ctBlob: {
            const void* data = sqlite3_column_blob(fStmt, aIndex);
            const int size = sqlite3_column_bytes(fStmt, aIndex);
            return QVariant(data ? QByteArray(static_cast<const char*>(data), size) : QByteArray(""));
        }
        }
        return QVariant();
    }

    // The UTF-16 text is fetched before its size, as SQLite requires for the size to match that
    // form; the byte count is halved into characters.
    QString Text(int aIndex) const {
        const void* text = sqlite3_column_text16(fStmt, aIndex);
        const int bytes = sqlite3_column_bytes16(fStmt, aIndex);
        return text ? QString(static_cast<const QChar*>(text), bytes / 2) : QString();
    }

private:
    // A null QString is stored as empty text, not NULL, so NOT NULL text columns accept it.
    void BindText(int aIndex, const QString& aText) {
        const QString text = aText.isNull() ? QStringLiteral("") : aText;
        Check(sqlite3_bind_text16(fStmt, aIndex, text.utf16(), static_cast<int>(text.size() * 2),
                                  SQLITE_TRANSIENT));
    }
    void Check(int aCode) {
        if (aCode != SQLITE_OK) fOwner.Fail(fSql, aCode);
    }

    TSQLiteConnection& fOwner;
    QString fSql;
    sqlite3_stmt* fStmt = nullptr;
};

// The database file sits in aFolder under kDatabaseFileName; the folder is created when missing,
// and an EFileError is raised when that fails.
TdmConnectionSQLite::TdmConnectionSQLite(const QString& aFolder)
    : fDatabasePath(JoinPath(aFolder, QString::fromLatin1(kDatabaseFileName))) {
    if (!QDir().mkpath(aFolder))
        throw EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(aFolder));
}

// Each call opens a new connection, which runs the whole opening sequence of the TSQLiteConnection
// constructor.
std::unique_ptr<IDbConnection> TdmConnectionSQLite::GetConnection() {
    return std::make_unique<TSQLiteConnection>(fDatabasePath);
}

void TdmConnectionSQLite::checkStorage() {
    // The engine keeps its write-ahead log beside the database, so a folder it cannot write in fails every
    // save (and most reads): say so before anything else.
    const QString folder = QFileInfo(fDatabasePath).absolutePath();
    // The probe file is created in the database's folder and deleted again when probe goes out of
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write-test-XXXXXX")));
    if (!probe.open())
        throw EDatabaseError(QStringLiteral("The database \"%1\" cannot be written: the folder \"%2\" is "
                                            "read-only (%3)")
                                 .arg(QDir::toNativeSeparators(fDatabasePath),
                                      QDir::toNativeSeparators(folder), probe.errorString()));
}

// An existing file's layout number is read first through a read-only connection, so a newer file
// is refused before any connection that could write has touched it.
TSQLiteConnection::TSQLiteConnection(const QString& aDatabasePath) : fPath(aDatabasePath) {
    if (QFileInfo::exists(aDatabasePath)) {
        const std::optional<int> version = ReadOnlySchemaVersion(aDatabasePath);
        if (version && *version > kSchemaVersion)
            throw ENewerDatabase(QString::fromLatin1(kNewerDatabaseMessage));
    }
    // Opened without SQLite's own mutex, so one connection must not be used from two threads at a
    // time; the file is created when missing.
    const int rc = sqlite3_open_v2(aDatabasePath.toUtf8().constData(), &fDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A handle can exist even when the open failed; its message is then the more precise one,
        // and the handle is closed before the error is raised.
        const QString reason =
            fDb ? QString::fromUtf8(sqlite3_errmsg(fDb)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(fDb);
        fDb = nullptr;
        throw EDatabaseError(
            QStringLiteral("Cannot open the database \"%1\": %2").arg(aDatabasePath, reason));
    }
    // Any failure from here on, ENewerDatabase included, closes the handle in the catch below
    // before the error goes on.
    try {
        // Until the file is known to be of this version, closing must not copy a pending log into it.
        if (sqlite3_db_config(fDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("no checkpoint on close"), sqlite3_errcode(fDb));
        // Opened for reading only although writing was asked: the file or its file system refuses writes.
        if (sqlite3_db_readonly(fDb, "main") == 1)
            throw EDatabaseError(
                QStringLiteral("The database \"%1\" cannot be written: the file is read-only")
                    .arg(QDir::toNativeSeparators(aDatabasePath)));
        if (sqlite3_busy_timeout(fDb, kBusyTimeoutMs) != SQLITE_OK)
            Fail(QStringLiteral("busy timeout"), sqlite3_errcode(fDb));
        if (sqlite3_create_function_v2(fDb, "qs_new_guid", 0, SQLITE_UTF8, nullptr, NewGuid, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            Fail(QStringLiteral("qs_new_guid"), sqlite3_errcode(fDb));
        // Read again, before the switch to the write-ahead log, which rewrites the file's header: the file
        // may have been made meanwhile, or could not be read without writing (a rollback journal left
        // behind).
        if (SchemaVersion() > kSchemaVersion)
            throw ENewerDatabase(QString::fromLatin1(kNewerDatabaseMessage));
        // Only once the layout number is known not to be newer is checkpointing on close restored,
        // so from now on closing folds the log back into the file.
        if (sqlite3_db_config(fDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("checkpoint on close"), sqlite3_errcode(fDb));
        UseWriteAheadLog();
        Execute(QStringLiteral("PRAGMA synchronous = FULL"));
        // Freed pages are not overwritten with zeros: deleting a long history would otherwise rewrite every
        // page it held.
        Execute(QStringLiteral("PRAGMA secure_delete = FAST"));
    } catch (...) {
        Close();
        throw;
    }
}

TSQLiteConnection::~TSQLiteConnection() {
    Close();
}

// Cached statements are finalized before the close, because sqlite3_close leaves the handle open
// while statements remain. fDb is set to null, so the destructor's later call closes nothing
// twice.
void TSQLiteConnection::Close() {
    for (sqlite3_stmt* statement : std::as_const(fPrepared))
        sqlite3_finalize(statement);
    fPrepared.clear();
    sqlite3_close(fDb);
    fDb = nullptr;
}

// Always throws: the log gets the statement's text and the engine's reason, the user a worded
// message for the file.
void TSQLiteConnection::Fail(const QString& aStatement, int aCode) const {
    const QString reason =
        fDb ? QString::fromUtf8(sqlite3_errmsg(fDb)) : QString::fromUtf8(sqlite3_errstr(aCode));
    // The statement helps whoever reads the log; the user is told what happened.
    qCWarning(lcDatabase) << "statement failed on" << fPath << ":" << aStatement << "(" << reason << ")";
    // The extended code tells more, when it is that of this failure.
    const int extended = fDb ? sqlite3_extended_errcode(fDb) : aCode;
    // The handle's extended code is used only when its primary code matches aCode: a busy failure
    // whose extended code is SQLITE_BUSY_SNAPSHOT keeps that code, so FailureText can name the
    // snapshot case, while a code left over from another call is ignored.
    const int code = (extended & 0xff) == (aCode & 0xff) ? extended : aCode;
    throw EDatabaseError(FailureText(QDir::toNativeSeparators(fPath), code, reason));
}

// A sound database gives exactly one row, "ok"; otherwise up to five findings, the limit given to
// quick_check, are joined with "; " into the error.
void TSQLiteConnection::CheckDatabase() {
    // quick_check reads every page once but skips the costly index-content comparison.
    TStatement check(*this, QStringLiteral("PRAGMA quick_check(5)"));
    QStringList findings;
    while (check.Step())
        findings << check.Text(0);
    if (findings == QStringList{QStringLiteral("ok")}) return;
    throw EDatabaseError(QStringLiteral("The database \"%1\" is damaged: %2")
                             .arg(QDir::toNativeSeparators(fPath), findings.join(QStringLiteral("; "))));
}

int TSQLiteConnection::SchemaVersion() {
    TStatement statement(*this, QStringLiteral("PRAGMA user_version"));
    return statement.Step() ? statement.Column(0, TColumnType::ctInt32).toInt() : 0;
}

void TSQLiteConnection::SetSchemaVersion(int aVersion) {
    Execute(QStringLiteral("PRAGMA user_version = %1").arg(aVersion));
}

// Retries every 5 ms while the file is busy or locked, until 15 seconds have passed; any other
// error, or a lock still held after the wait, goes to Fail, which ends the loop by throwing.
void TSQLiteConnection::UseWriteAheadLog() {
    // Switching a fresh file to the log needs the file to itself, and the engine does not wait for that: a
    // program starting at the same moment is waited for here, as long as for any other lock.
    const char* const sql = "PRAGMA journal_mode = WAL";
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int rc = sqlite3_exec(fDb, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || waited.elapsed() >= kBusyTimeoutMs)
            Fail(QString::fromLatin1(sql), rc);
        QThread::msleep(5);
    }
}

void TSQLiteConnection::Execute(const QString& aSql) {
    TStatement statement(*this, aSql);
    while (statement.Step()) {
    }
}

// The table name is bound as a value, so no quoting is needed.
bool TSQLiteConnection::TableExists(const QString& aTable) {
    TStatement statement(*this,
                         QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    statement.Bind(1, aTable);
    return statement.Step();
}

std::vector<QString> TSQLiteConnection::ColumnNames(const QString& aTable) {
    TStatement statement(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    statement.Bind(1, aTable);
    std::vector<QString> names;
    while (statement.Step())
        names.push_back(statement.Text(0));
    return names;
}

// The first column becomes the key; there is no IF NOT EXISTS, so an existing table makes this
// fail through Fail.
void TSQLiteConnection::CreateTable(const TEntityMapping& aMapping) {
    QStringList definitions;
    for (size_t i = 0; i < aMapping.Columns.size(); ++i)
        definitions << ColumnDefinition(aMapping.Columns[i], i == 0, false);
    Execute(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(Quoted(aMapping.Table), definitions.join(QStringLiteral(", "))));
}

// aColumn indexes the mapping's columns; the definition is built for an existing table, so a
// required column gets the DEFAULT its rows need.
void TSQLiteConnection::AddColumn(const TEntityMapping& aMapping, int aColumn) {
    Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(Quoted(aMapping.Table), ColumnDefinition(aMapping.Columns[aColumn], false, true)));
}

// IF NOT EXISTS makes a repeated call leave an existing index as it is.
void TSQLiteConnection::CreateIndex(const TEntityMapping& aMapping, const TIndexMapping& aIndex) {
    QStringList columns;
    for (const QString& column : aIndex.Columns)
        columns << Quoted(column);
    Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(Quoted(aIndex.Name), Quoted(aMapping.Table), columns.join(QStringLiteral(", "))));
}

void TSQLiteConnection::BeginTransaction() {
    // Takes the write lock at once, so two writers wait for each other instead of failing on an upgrade.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void TSQLiteConnection::Commit() {
    Execute(QStringLiteral("COMMIT"));
}

// get_autocommit returns zero only inside an open transaction, so a rollback is tried only then,
// and its own result is ignored.
void TSQLiteConnection::Rollback() {
    // Called while another error is on its way; a failed rollback must not replace it.
    if (!sqlite3_get_autocommit(fDb)) sqlite3_exec(fDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Values are bound by position, so aRow must follow the mapping's column order.
void TSQLiteConnection::Insert(const TEntityMapping& aMapping, const TDbRow& aRow) {
    QStringList marks;
    for (size_t i = 0; i < aMapping.Columns.size(); ++i)
        marks << QStringLiteral("?");
    TStatement statement(
        *this, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(Quoted(aMapping.Table), ColumnList(aMapping), marks.join(QStringLiteral(", "))));
    for (size_t i = 0; i < aRow.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), aRow[i]);
    statement.Step();
}

// Every column but the key is set, and the key goes last: with four columns the text is SET c1 =
// ?, c2 = ?, c3 = ? WHERE c0 = ?, aRow[1] to aRow[3] bind parameters 1 to 3, and aRow[0] binds
// parameter 4.
void TSQLiteConnection::Update(const TEntityMapping& aMapping, const TDbRow& aRow) {
    QStringList assignments;
    for (size_t i = 1; i < aMapping.Columns.size(); ++i)
        assignments << Quoted(aMapping.Columns[i].Name) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(Quoted(aMapping.Table), assignments.join(QStringLiteral(", ")),
                                 Quoted(aMapping.Columns[0].Name));
    TStatement statement(*this, sql);
    for (size_t i = 1; i < aRow.size(); ++i)
        statement.Bind(static_cast<int>(i), aRow[i]);
    statement.Bind(static_cast<int>(aRow.size()), aRow[0]);
    statement.Step();
    // Anything but one changed row means the key no longer names a row; the error names the table
    // and the key.
    if (sqlite3_changes(fDb) != 1) {
        qCWarning(lcDatabase) << "no row changed on" << fPath << ":" << sql;
        throw EDatabaseError(QStringLiteral("The history \"%1\" no longer holds the %2 %3 to be changed: another "
                                            "program may have removed it")
                                 .arg(QDir::toNativeSeparators(fPath), aMapping.Table,
                                      GuidToString(aRow[0].toUuid())));
    }
}

// Deletes by key; a key with no row deletes nothing and raises no error.
void TSQLiteConnection::Delete(const TEntityMapping& aMapping, const QVariant& aID) {
    TStatement statement(*this, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(Quoted(aMapping.Table), Quoted(aMapping.Columns[0].Name)));
    statement.Bind(1, aID);
    statement.Step();
}

// Returns the number of rows deleted; an empty condition list deletes every row of the table.
qint64 TSQLiteConnection::DeleteWhere(const TEntityMapping& aMapping,
                                      const std::vector<TDbCondition>& aWhere) {
    TStatement statement(*this,
                         QStringLiteral("DELETE FROM %1").arg(Quoted(aMapping.Table)) + WhereClause(aWhere));
    statement.BindWhere(aWhere);
    statement.Step();
    return sqlite3_changes64(fDb);
}

// Copies each matching row into the same table under a new key made by qs_new_guid: a column named
// in aSet takes the bound value, every other column its source row's value. The assigned
// placeholders come before the WHERE placeholders in the text, so they bind first. With columns
// Id, A, B, C and an assignment to column 2 the values are qs_new_guid(), "A", ?, "C"; the one
// assigned value binds parameter 1, the conditions from 2 on.
qint64 TSQLiteConnection::CopyWhere(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere,
                                    const std::vector<TDbAssignment>& aSet,
                                    const std::optional<TDbOrder>& aOrder) {
    QStringList values{QStringLiteral("qs_new_guid()")};
    std::vector<QVariant> bound;
    for (size_t i = 1; i < aMapping.Columns.size(); ++i) {
        const auto set = std::find_if(aSet.begin(), aSet.end(), [&](const TDbAssignment& a) {
            return a.Column == static_cast<int>(i);
        });
        if (set == aSet.end()) {
            values << Quoted(aMapping.Columns[i].Name);
        } else {
            values << QStringLiteral("?");
            bound.push_back(set->Value);
        }
    }
    // With an order, the selected rows are inserted in that order, so the copies receive their row
    // numbers in it too.
    TStatement statement(
        *this, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1")
                       .arg(Quoted(aMapping.Table), ColumnList(aMapping), values.join(QStringLiteral(", "))) +
                   WhereClause(aWhere) + OrderClause(aOrder));
    for (size_t i = 0; i < bound.size(); ++i)
        statement.Bind(static_cast<int>(i + 1), bound[i]);
    statement.BindWhere(aWhere, static_cast<int>(bound.size()) + 1);
    statement.Step();
    return sqlite3_changes64(fDb);
}

// Counts the rows matching every condition; an empty list counts the whole table.
qint64 TSQLiteConnection::Count(const TEntityMapping& aMapping, const std::vector<TDbCondition>& aWhere) {
    TStatement statement(*this, QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(aMapping.Table)) +
                                    WhereClause(aWhere));
    statement.BindWhere(aWhere);
    statement.Step();
    return statement.Column(0, TColumnType::ctInt64).toLongLong();
}

qint64 TSQLiteConnection::DataVersion() {
    TStatement statement(*this, QStringLiteral("PRAGMA data_version"));
    statement.Step();
    return statement.Column(0, TColumnType::ctInt64).toLongLong();
}

// An empty aColumns selects every column in mapping order. Each row holds the asked columns in the
// order asked, each read with its mapping type: aColumns {0, 3} gives row[0] from column 0 and
// row[1] from column 3. A negative aLimit adds no LIMIT.
std::vector<TDbRow> TSQLiteConnection::Select(const TEntityMapping& aMapping, const TDbColumns& aColumns,
                                              const std::vector<TDbCondition>& aWhere,
                                              const std::optional<TDbOrder>& aOrder, int aLimit) {
    TDbColumns columns = aColumns;
    if (columns.empty())
        for (size_t i = 0; i < aMapping.Columns.size(); ++i)
            columns.push_back(static_cast<int>(i));
    QStringList names;
    for (int column : columns)
        names << Quoted(aMapping.Columns[static_cast<size_t>(column)].Name);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), Quoted(aMapping.Table)) +
        WhereClause(aWhere);
    sql += OrderClause(aOrder);
    if (aLimit >= 0) sql += QStringLiteral(" LIMIT %1").arg(aLimit);
    TStatement statement(*this, sql);
    statement.BindWhere(aWhere);
    std::vector<TDbRow> rows;
    while (statement.Step()) {
        TDbRow row;
        row.reserve(columns.size());
        for (size_t i = 0; i < columns.size(); ++i)
            row.push_back(statement.Column(static_cast<int>(i),
                                           aMapping.Columns[static_cast<size_t>(columns[i])].Type));
        rows.push_back(std::move(row));
    }
    return rows;
}
