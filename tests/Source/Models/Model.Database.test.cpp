// The history database as several programs and unlucky users meet it: programs racing on a fresh data folder
// or on one new file (real separate processes), damaged files and storage that cannot be written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

#include "Core/Core.Errors.h"
#include "DataModules/DM.Connection.SQLite.h"
#include "DatabaseHelper.h"
#include "Models/Model.Main.h"
#include "SqlQuery.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

// Each race is run this many times, each round with its own home and go file.
constexpr int kRounds = 3;
// The number of helper processes started together in each round.
constexpr int kPrograms = 6;

// A data home (XDG_DATA_HOME) in a temporary folder that every user may enter.
class DatabaseFaults : public ::testing::Test {
protected:
    void SetUp() override {
        chmod(fHome.path().toLocal8Bit().constData(), 0755);
        // The tests and startHere change XDG_DATA_HOME; TearDown restores the old value or unsets
        // it.
        fSavedHome = qgetenv("XDG_DATA_HOME");
        fHadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    }
    void TearDown() override {
        if (fHadHome)
            qputenv("XDG_DATA_HOME", fSavedHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // A data home of its own for round aRound.
    QString home(int aRound) const {
        return QDir(fHome.path()).filePath(QStringLiteral("home%1").arg(aRound));
    }
    static QString dataFolder(const QString& aHome) {
        return QDir(aHome).filePath(QStringLiteral("Quillstat/Data"));
    }
    static QString database(const QString& aHome) {
        return QDir(dataFolder(aHome)).filePath(QLatin1String(kDatabaseFileName));
    }
    QString goFile(int aRound) const {
        return QDir(fHome.path()).filePath(QStringLiteral("go%1").arg(aRound));
    }

    // Starts the database once in this process; raises as the start-up does.
    static void startHere(const QString& aHome) {
        qputenv("XDG_DATA_HOME", aHome.toLocal8Bit());
        // The model lives only for this scope, so the database is started and then closed again.
        TModelMain model;
        model.initialiseDatabase();
    }

    static void overwrite(const QString& aPath, qint64 aOffset, const QByteArray& aBytes) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(aOffset));
        // Failed assertions return only from this helper; the test itself goes on.
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }

    QTemporaryDir fHome;
    QByteArray fSavedHome;
    bool fHadHome = false;
};

TEST_F(DatabaseFaults, ProgramsStartingTogetherOnAFreshDataFolderAllStart) {
    for (int round = 0; round < kRounds; ++round) {
        THelperRun run(goFile(round),
                       std::vector<QStringList>(kPrograms, {"start", home(round), goFile(round)}));
        run.Release();
        for (size_t i = 0; i < run.Count(); ++i) {
            EXPECT_EQ(run.ExitCode(i), 0) << run.Output(i).toStdString();
            EXPECT_EQ(run.Output(i), QStringLiteral("ok"));
        }
        // SQLite's internal objects are filtered out, so exactly the three tables and one index
        // must be present however the race went.
        EXPECT_EQ(
            QueryFirstColumn(database(home(round)),
                             "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"),
            (QStringList{"Document", "IX_Sections_FileID_DateTimeTS", "Sections", "Settings"}));
    }
}

TEST_F(DatabaseFaults, ProgramsOpeningOneNewFileTogetherMakeOneRow) {
    // The database is created here first, so the helpers race only on adding the same new file.
    startHere(home(0));
    for (int round = 0; round < kRounds; ++round) {
        const QString file = QDir(fHome.path()).filePath(QStringLiteral("chapter%1.txt").arg(round));
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Three words here");
        text.close();
        THelperRun run(goFile(round),
                       std::vector<QStringList>(kPrograms, {"open", home(0), goFile(round), file}));
        run.Release();
        std::set<QString> ids;
        for (size_t i = 0; i < run.Count(); ++i) {
            EXPECT_EQ(run.ExitCode(i), 0) << run.Output(i).toStdString();
            ids.insert(run.Output(i));
        }
        // Every helper printed the same "ok <ID>", so the set holds one entry.
        EXPECT_EQ(ids.size(), 1u) << "each program must see the same row";
        const QStringList rows =
            QueryFirstColumn(database(home(0)), "SELECT ID FROM Document ORDER BY rowid");
        // Each round's new file adds exactly one row, whatever the number of helpers.
        EXPECT_EQ(rows.size(), round + 1);
        EXPECT_EQ(QStringLiteral("ok ") + rows.back(), *ids.begin());
    }
}

TEST_F(DatabaseFaults, ADamagedDatabaseIsNamedWithTheEnginesFinding) {
    const struct {
        const char* name;
        qint64 offset; // where the damage starts; -1: a page in the middle of the file
        const char* finding;
    } cases[] = {
        {"damaged header", 0, "is damaged: file is not a database"},
        {"damaged page in the middle", -1, "is damaged: "},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString at = home(round++);
        startHere(at);
        {
            // A history long enough to spread over many pages.
            qputenv("XDG_DATA_HOME", at.toLocal8Bit());
            TModelMain model;
            model.initialiseDatabase();
            const QString file = QDir(at).filePath(QStringLiteral("book.txt"));
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("words");
            text.close();
            model.loadDocumentFromFile(file);
            TInternalSections parts;
            // 200 sections saved 20 times make the file span many pages.
            for (int i = 0; i < 200; ++i)
                parts.emplace_back(true, i, QStringLiteral("Chapter %1").arg(i));
            for (int i = 0; i < 20; ++i)
                model.saveSections(parts);
        }
        const qint64 size = QFileInfo(database(at)).size();
        // The damage is put at a page boundary near the middle. For example, a file of 409600
        // bytes has 100 pages, giving (100 / 2) * 4096 = 204800.
        const qint64 offset = c.offset >= 0 ? c.offset : (size / 4096 / 2) * 4096;
        // One 4096-byte block is filled with 0xff bytes.
        overwrite(database(at), offset, QByteArray(4096, '\xff'));
        try {
            startHere(at);
            // Reaching this line means start-up did not raise.
            ADD_FAILURE() << c.name << ": the damage went unnoticed";
        } catch (const EDatabaseError& error) {
            // The message must name the database by its native path.
            EXPECT_TRUE(error.Text().contains(QDir::toNativeSeparators(database(at)))) << error.what();
            EXPECT_TRUE(error.Text().contains(QLatin1String(c.finding))) << c.name << ": " << error.what();
        }
    }
}

TEST_F(DatabaseFaults, StorageThatCannotBeWrittenIsSaidAtStartUp) {
    const struct {
        const char* name;
        bool folder;         // the data folder is read-only (else the database file)
        const char* message; // after the database's path
    } cases[] = {
        {"read-only database file", false, "\" cannot be written: the file is read-only"},
        {"read-only data folder", true, "\" cannot be written: the folder \""},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString at = home(round);
        startHere(at);
        // Every folder down to the data folder is opened to all users, so the unprivileged helper
        // can reach the database.
        for (const QString& folder : {at, QDir(at).filePath(QStringLiteral("Quillstat")), dataFolder(at)})
            chmod(folder.toLocal8Bit().constData(), 0755);
        // Each case leaves exactly one obstacle: either the folder (0555) or the file (0444) is
        // read-only, and the other is open to all.
        chmod(dataFolder(at).toLocal8Bit().constData(), c.folder ? 0555 : 0777);
        chmod(database(at).toLocal8Bit().constData(), c.folder ? 0666 : 0444);

        // As a user whom the modes bind (root is not).
        THelperRun run(goFile(round), {{"start", at, goFile(round), "--unprivileged"}});
        run.Release();
        // This is done before the possible skip below, so the folder is writable again in every
        // case.
        chmod(dataFolder(at).toLocal8Bit().constData(), 0755);
        ++round;
        // Exit 77 means the helper could not become nobody. The skip ends the whole test,
        // including any cases after this one.
        if (run.ExitCode(0) == kHelperCannotDropPrivileges)
            GTEST_SKIP() << "cannot run as an unprivileged user";
        // Exit code 1 means start-up raised, and the helper printed the message.
        EXPECT_EQ(run.ExitCode(0), 1) << c.name;
        EXPECT_TRUE(run.Output(0).contains(QStringLiteral("The database \"") +
                                           QDir::toNativeSeparators(database(at)) + QLatin1String(c.message)))
            << c.name << ": " << run.Output(0).toStdString();
    }
}

} // namespace
