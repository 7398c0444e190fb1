// A history database written by version 1.0 of the program (tests/fixtures/history) opens, gets what the
// schema now adds, and shows what version 1.0 showed (the text beside it was dumped by 1.0), except that of
// two entries with the same time the one written last now comes first, as the newest, and that a week is
// keyed by the year its Thursday falls in (1 January 2021 is in "2020 - 53").
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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

TEST(ExistingDatabase, ADatabaseOfANewerVersionIsRefusedAndLeftAsItIs) {
    const TFixtureHome home;
    // What a newer version might have done: a higher number and a column renamed. Written in the file
    // itself, without a log beside it.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(home.database().toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = QStringLiteral("ALTER TABLE Sections RENAME COLUMN TotalWords TO Words; "
                                              "PRAGMA user_version = %1; PRAGMA journal_mode = DELETE;")
                                   .arg(kSchemaVersion + 1)
                                   .toUtf8();
        ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    const QByteArray before = ReadFile(home.database());
    const QStringList filesBefore = QFileInfo(home.database()).dir().entryList(QDir::Files);

    TModelMain model;
    try {
        model.initialiseDatabase();
        ADD_FAILURE() << "the database was opened";
    } catch (const ENewerDatabase& error) {
        EXPECT_EQ(
            error.Text(),
            QStringLiteral("This history was written by a newer version of Quillstat; it was not changed."));
    }
    EXPECT_EQ(dmConnection(), nullptr);
    EXPECT_TRUE(ReadFile(home.database()) == before) << "the database file was changed";
    EXPECT_EQ(QFileInfo(home.database()).dir().entryList(QDir::Files), filesBefore);
}

} // namespace
