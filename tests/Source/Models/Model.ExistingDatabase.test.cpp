// A history database written by version 1.0 of the program (tests/fixtures/history) opens, gets what the
// schema now adds, and shows exactly what version 1.0 showed: the text beside it was dumped by 1.0.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

TEST(ExistingDatabase, AVersion10DatabaseShowsTheSameHistoryStatisticsAndReports) {
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Quillstat/Data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    {
        QFile copy(database);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(ReadFixture(QStringLiteral("quillstat-1.0.db")));
    }
    const QStringList rowsBefore =
        QueryFirstColumn(database, "SELECT ID || TotalWords || hex(Sections) FROM Sections");
    ASSERT_EQ(rowsBefore.size(), 20);

    const bool hadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    {
        TModelMain model;
        model.initialiseDatabase();
        const QString expected = QString::fromUtf8(ReadFixture(QStringLiteral("quillstat-1.0.txt")));
        const QString shown = DumpHistory(model);
        EXPECT_EQ(shown.split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));
    }
    if (hadHome)
        qputenv("XDG_DATA_HOME", savedHome);
    else
        qunsetenv("XDG_DATA_HOME");

    EXPECT_EQ(QueryFirstColumn(database, "SELECT ID || TotalWords || hex(Sections) FROM Sections"),
              rowsBefore);
}

} // namespace
