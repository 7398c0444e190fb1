// A history database written by version 1.0 of the program (tests/fixtures/history) opens, gets what the
// schema now adds, and shows what version 1.0 showed (the text beside it was dumped by 1.0), except that of
// two entries with the same time the one written last now comes first, as the newest, and that a week is
// keyed by the year its Thursday falls in (1 January 2021 is in "2020 - 53").
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

#include "Core/Core.Errors.h"
#include "DataModules/DM.Connection.SQLite.h"
#include "HistoryDump.h"
#include "Models/Model.Main.h"
#include "SqlQuery.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

QByteArray ReadFixture(const QString& aName) {
    QFile file(QStringLiteral(QS_FIXTURES_DIR "/history/") + aName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aName.toStdString();
    return file.readAll();
}

// A data folder under a temporary home (XDG_DATA_HOME) holding a copy of the version 1.0 database.
class TFixtureHome {
public:
    TFixtureHome()
        : fHadHome(qEnvironmentVariableIsSet("XDG_DATA_HOME")), fSavedHome(qgetenv("XDG_DATA_HOME")) {
        const QString folder = QDir(fHome.path()).filePath(QStringLiteral("Quillstat/Data"));
        EXPECT_TRUE(QDir().mkpath(folder));
        fDatabase = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
        QFile copy(fDatabase);
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(ReadFixture(QStringLiteral("quillstat-1.0.db")));
        qputenv("XDG_DATA_HOME", fHome.path().toUtf8());
    }
    ~TFixtureHome() {
        if (fHadHome)
            qputenv("XDG_DATA_HOME", fSavedHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TFixtureHome(const TFixtureHome&) = delete;
    TFixtureHome& operator=(const TFixtureHome&) = delete;

    const QString& database() const { return fDatabase; }

private:
    QTemporaryDir fHome;
    QString fDatabase;
    bool fHadHome;
    QByteArray fSavedHome;
};

QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aPath.toStdString();
    return file.readAll();
}

TEST(ExistingDatabase, AVersion10DatabaseShowsTheSameHistoryStatisticsAndReports) {
    const TFixtureHome home;
    const QString& database = home.database();
    const QStringList rowsBefore =
        QueryFirstColumn(database, "SELECT ID || TotalWords || hex(Sections) FROM Sections");
    ASSERT_EQ(rowsBefore.size(), 20);
    EXPECT_EQ(QueryFirstColumn(database, "PRAGMA user_version"), QStringList{"0"});
    {
        TModelMain model;
        model.initialiseDatabase();
        const QString expected = QString::fromUtf8(ReadFixture(QStringLiteral("quillstat-1.0.txt")));
        const QString shown = DumpHistory(model);
        EXPECT_EQ(shown.split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));
    }
    EXPECT_EQ(QueryFirstColumn(database, "SELECT ID || TotalWords || hex(Sections) FROM Sections"),
              rowsBefore);
    // Brought up to this version's number.
    EXPECT_EQ(QueryFirstColumn(database, "PRAGMA user_version"),
              QStringList{QString::number(kSchemaVersion)});
}

// What a newer version might have done: a higher number and a column renamed. aPendingLog: in write-ahead-log
// mode, the changes still in the log (as a program killed before its last checkpoint leaves them), the file
// itself holding the old number; otherwise written in the file itself.
void MakeNewer(const QString& aDatabase, bool aPendingLog) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(aDatabase.toUtf8().constData(), &db), SQLITE_OK);
    const char* mode = aPendingLog ? "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                   : "PRAGMA journal_mode = DELETE;";
    ASSERT_EQ(sqlite3_exec(db, mode, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const QByteArray sql = QStringLiteral("ALTER TABLE Sections RENAME COLUMN TotalWords TO Words; "
                                          "PRAGMA user_version = %1;")
                               .arg(kSchemaVersion + 1)
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (aPendingLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// The SHA-256 of every file in the folder, by name, but for the write-ahead log's index: shared memory that
// every reader writes its marks in, and makes anew when it is missing.
std::map<QString, QByteArray> FileHashes(const QString& aFolder) {
    std::map<QString, QByteArray> hashes;
    for (const QString& name : QDir(aFolder).entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String("-shm"))) continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(ReadFile(QDir(aFolder).filePath(name)));
        hashes[name] = hash.result().toHex();
    }
    return hashes;
}

TEST(ExistingDatabase, ADatabaseOfANewerVersionIsRefusedAndLeftAsItIs) {
    const struct {
        const char* name;
        bool pendingLog;
        bool logIndex; // the log's shared-memory index is left beside it
    } cases[] = {
        {"written in the file", false, false},
        {"a pending log with its index", true, true},
        {"a pending log without its index", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFixtureHome home;
        const QString folder = QFileInfo(home.database()).absolutePath();
        MakeNewer(home.database(), c.pendingLog);
        const QString log = home.database() + QStringLiteral("-wal");
        const QString index = home.database() + QStringLiteral("-shm");
        if (!c.logIndex) QFile::remove(index);
        if (c.pendingLog) {
            ASSERT_GT(QFileInfo(log).size(), 0);
            // The file's own header still holds the old number (big-endian at offset 60).
            EXPECT_EQ(ReadFile(home.database()).mid(60, 4), QByteArray(4, '\0'));
        }
        const std::map<QString, QByteArray> before = FileHashes(folder);

        TModelMain model;
        try {
            model.initialiseDatabase();
            ADD_FAILURE() << "the database was opened";
        } catch (const ENewerDatabase& error) {
            EXPECT_EQ(error.Text(),
                      QStringLiteral("This history was written by a newer version of Quillstat; "
                                     "it was not changed."));
        }
        EXPECT_EQ(dmConnection(), nullptr);
        // The file and its log keep their bytes, and nothing is added.
        EXPECT_EQ(FileHashes(folder), before);
    }
}

} // namespace
