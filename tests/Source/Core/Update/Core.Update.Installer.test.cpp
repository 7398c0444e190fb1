#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/Core/Update/Core.Update.Journal.h"
#include "UpdateTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Whether a recovery of the folder as it is has something to tell: exactly when a journal records an install
// or an undo under way.
bool somethingToSay(const TInstallFolder& aFolder) {
    const auto journal = TUpdateJournal::fromText(readFile(QDir(aFolder.staging()).filePath("journal")));
    return journal && journal->state != TUpdateJournal::TState::Installed;
}

// Every file of the update is its old or its new version, whole (an added file may be missing), and the
// program path is never empty.
void expectWholeFiles(const TInstallFolder& aFolder) {
    const TFolderShot shot = folderShot(aFolder.program());
    const TFolderShot before = oldVersionShot();
    const TFolderShot after = newVersionShot();
    for (const QString& name : kUpdateNames) {
        const bool old = before.contains(name) ? shot.value(name) == before[name] : !shot.contains(name);
        EXPECT_TRUE(old || shot.value(name) == after[name])
            << name.toStdString() << ": " << shot.value(name).toStdString();
    }
    EXPECT_TRUE(shot.contains("quillstat"));
}

// After a recovery: one whole version and nothing else, and a message exactly when there was something to
// say, saying what was done.
void expectOneVersion(const TInstallFolder& aFolder, bool aToSay, const QString& aSaid) {
    const TFolderShot shot = folderShot(aFolder.program());
    const bool isNew = shot == newVersionShot();
    if (!isNew) {
        EXPECT_EQ(shot, oldVersionShot());
    }
    EXPECT_EQ(aSaid, !aToSay ? QString() : isNew ? completedMessage() : undoneMessage());
}

struct TKillCase {
    const char* name;
    std::function<void(const TInstallFolder&)> arrange; // the state the operation starts from
    bool recovery;                                      // the operation: a recovery, or an install
    TCallPlan plan;                                     // what fails in it
};

// Killed before each file call in turn, an install, its undo and a recovery leave a whole program in place;
// the next start recovers one whole version, with no file lost, and says what it did.
TEST(UpdateInstallKilled, BeforeEveryFileCallTheNextStartFindsOneWholeVersion) {
    const TUmask umask;
    const TKillCase cases[] = {
        {"install", {}, false, {}},
        {"install, keeping old copies as copies", {}, false, {{}, callOn(TFileCall::Link, "*"), {}, {}}},
        {"undo, as putting quillstat-data in place fails", {}, false, {{}, kPlacingData, {}, {}}},
        {"recovery that completes", cutWhilePlacingData, true, {}},
        {"recovery that undoes", cutWhileUndoing, true, {}},
    };
    for (const TKillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](const TInstallFolder& aFolder, const TCallPlan& aPlan, int* aCount) {
            return c.recovery ? recoverUpdate(aFolder.program(), aPlan, aCount)
                              : installUpdate(aFolder.program(), aPlan, aCount);
        };
        int calls = 0;
        {
            const TInstallFolder folder;
            if (c.arrange) c.arrange(folder);
            run(folder, c.plan, &calls);
        }
        ASSERT_GT(calls, 10);
        for (int killAt = 1; killAt <= calls; ++killAt) {
            SCOPED_TRACE("killed before call " + std::to_string(killAt));
            const TInstallFolder folder;
            if (c.arrange) c.arrange(folder);
            TCallPlan plan = c.plan;
            plan.kill.number = killAt;
            int counted = 0;
            ASSERT_EQ(inChild([&] { return run(folder, plan, &counted); }), kKilled);
            expectWholeFiles(folder);
            const bool toSay = somethingToSay(folder);
            const QString said = TUpdateInstaller(folder.program()).recover();
            expectOneVersion(folder, toSay, said);
            if (HasFailure()) return;
        }
    }
}

// Two or three starts at once (a double click) after an install cut short at each call in turn: one of them
// completes or undoes it and says so; the others change nothing and say nothing.
TEST(UpdateInstallKilled, TwoAndThreeStartsAtOnceRecoverOneWholeVersion) {
    const TUmask umask;
    int calls = 0;
    {
        const TInstallFolder folder;
        installUpdate(folder.program(), {}, &calls);
    }
    for (int killAt = 1; killAt <= calls; ++killAt)
        for (int starts : {2, 3}) {
            SCOPED_TRACE("cut short before call " + std::to_string(killAt) + ", " + std::to_string(starts) +
                         " starts");
            const TInstallFolder folder;
            cutInstall(folder, TCallMark{killAt, {}, {}});
            const bool toSay = somethingToSay(folder);
            QStringList said = recoverAtOnce(folder.program(), starts);
            ASSERT_EQ(said.size(), starts);
            said.removeAll(QString());
            EXPECT_LE(said.size(), 1) << said.join(" | ").toStdString();
            expectOneVersion(folder, toSay, said.value(0));
            if (HasFailure()) return;
        }
}

TEST(UpdateInstallKilled, AStartDuringADownloadLeavesTheDownloadAlone) {
    const TUmask umask;
    const TInstallFolder folder;
    TUpdateInstaller downloading(folder.program());
    QString error;
    ASSERT_TRUE(downloading.begin(&error)) << error.toStdString();
    QFile half;
    ASSERT_EQ(downloading.openStaged("quillstat", half), QString());
    half.write("\x7f"
               "ELF new");
    half.flush();
    const TFolderShot staged = folderShot(folder.staging());

    EXPECT_EQ(recoverAtOnce(folder.program(), 2), QStringList({QString(), QString()}));
    EXPECT_EQ(folderShot(folder.staging()), staged);

    half.write(" program");
    half.close();
    for (const char* name : {"quillstat-data", "quillstat-help"}) {
        QFile staged;
        ASSERT_EQ(downloading.openStaged(name, staged), QString());
        staged.write(QByteArray("new ") + (QByteArray(name) == "quillstat-data" ? "data" : "help"));
    }
    ASSERT_TRUE(downloading.install(updateFiles(), nextVersion(), &error)) << error.toStdString();
    EXPECT_EQ(folderShot(folder.program()), newVersionShot()); // the lock goes with the install's end
}

// One installer at a time: while one holds the lock, a second update is refused and says why.
TEST(UpdateInstallKilled, ASecondUpdateIsRefusedWhileTheFirstRuns) {
    const TInstallFolder folder;
    TUpdateInstaller first(folder.program());
    QString error;
    ASSERT_TRUE(first.begin(&error)) << error.toStdString();
    TUpdateInstaller second(folder.program());
    EXPECT_FALSE(second.begin(&error));
    EXPECT_EQ(error,
              QStringLiteral("another copy of Quillstat is updating the program or completing an update "
                             "that was cut short; try again when it has finished"));
    EXPECT_EQ(second.recover(), QString());
    EXPECT_TRUE(QFileInfo(folder.staging()).isDir());
}

// The staging folder swapped, between any two file calls, for a link to a folder elsewhere or for another
// folder moved in under its name: the operation goes on in the folder it opened, or stops; whatever stands
// under the name is never used, and nothing elsewhere changes.
TEST(UpdateInstallSwapped, NothingOutsideTheProgramAndStagingFoldersChanges) {
    const TUmask umask;
    struct TCase {
        const char* name;
        bool link; // a link to a folder elsewhere, or a folder of another name moved in
        bool recovery;
    };
    const TCase cases[] = {
        {"install, staging folder swapped for a link", true, false},
        {"install, staging folder swapped for another folder", false, false},
        {"recovery, staging folder swapped for a link", true, true},
        {"recovery, staging folder swapped for another folder", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto arrange = [&](const TInstallFolder& aFolder) {
            // Both hold what an attacker would plant: a journal, an old copy and a new file of their own.
            for (const char* place : {"elsewhere", "decoy"}) {
                const QString dir = QDir(aFolder.root()).filePath(place);
                QDir().mkdir(dir);
                writeFile(QDir(dir).filePath("journal"), "Quillstat update journal\nplanted\n");
                writeFile(QDir(dir).filePath("quillstat.old"), "planted old");
                writeFile(QDir(dir).filePath("quillstat.new"), "planted new");
            }
            if (c.recovery) cutWhilePlacingData(aFolder);
        };
        const auto run = [&](const TInstallFolder& aFolder, const TCallPlan& aPlan, int* aCount) {
            return c.recovery ? recoverUpdate(aFolder.program(), aPlan, aCount)
                              : installUpdate(aFolder.program(), aPlan, aCount);
        };
        int calls = 0;
        {
            const TInstallFolder folder;
            arrange(folder);
            run(folder, {}, &calls);
        }
        for (int swapAt = 1; swapAt <= calls; ++swapAt) {
            SCOPED_TRACE("swapped before call " + std::to_string(swapAt));
            const TInstallFolder folder;
            arrange(folder);
            const QString elsewhere = QDir(folder.root()).filePath("elsewhere");
            const QString decoy = QDir(folder.root()).filePath("decoy");
            const TFolderShot planted = folderShot(elsewhere);
            TCallPlan plan;
            plan.act.number = swapAt;
            plan.action = [&] {
                const QByteArray staging = QFile::encodeName(folder.staging());
                ::rename(staging.constData(),
                         QFile::encodeName(QDir(folder.root()).filePath("moved")).constData());
                if (c.link)
                    ::symlink(QFile::encodeName(elsewhere).constData(), staging.constData());
                else
                    ::rename(QFile::encodeName(decoy).constData(), staging.constData());
            };
            int counted = 0;
            EXPECT_NE(inChild([&] { return run(folder, plan, &counted); }), -1);
            EXPECT_EQ(folderShot(elsewhere), planted);
            if (!c.link) {
                EXPECT_EQ(folderShot(folder.staging()), planted); // the decoy, now under the name
            }
            expectWholeFiles(folder);
            TFolderShot program = folderShot(folder.program());
            program.remove(TUpdateInstaller::kStagingFolder);
            if (!c.recovery) {
                EXPECT_TRUE(program == oldVersionShot() || program == newVersionShot());
            }
            EXPECT_FALSE(program.contains(TUpdateInstaller::kLockFile));
            if (HasFailure()) return;
        }
    }
}

// A replaced file keeps its mode; an added file is executable exactly when it is a program; an undo puts
// every mode back.
TEST(UpdateInstallModes, ReplacedFilesKeepTheirModesAndAddedProgramsRun) {
    const TUmask umask;
    struct TFileCase {
        const char* name;
        QByteArray old; // empty: added
        int oldMode;
        QByteArray next;
        int newMode;
    };
    const TFileCase files[] = {
        {"quillstat",
         "\x7f"
         "ELF old",
         0700,
         "\x7f"
         "ELF new",
         0700},
        {"quillstat-tool", "#!/bin/sh\nold", 0750, "#!/bin/sh\nnew", 0750},
        {"quillstat-data", "old data", 0640, "new data", 0640},
        {"quillstat-helper", {}, 0, "#!/bin/sh\nhelper", 0755},
        {"quillstat-help", {}, 0, "help text", 0644},
    };
    struct TCase {
        const char* name;
        bool undone;
        bool copies; // old copies made by copying, as where a second name cannot be made
    };
    for (const TCase& c : {TCase{"install", false, false}, TCase{"install keeping copies", false, true},
                           TCase{"undo", true, false}, TCase{"undo from copies", true, true}}) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir dir(installTestRoot());
        TFolderShot expected;
        QList<TUpdateFile> update;
        for (const TFileCase& file : files) {
            if (!file.old.isEmpty()) writeFile(QDir(dir.path()).filePath(file.name), file.old, file.oldMode);
            const bool present = c.undone ? !file.old.isEmpty() : true;
            if (present)
                expected[file.name] = QByteArray::number(c.undone ? file.oldMode : file.newMode, 8) + ':' +
                                      (c.undone ? file.old : file.next);
            update << TUpdateFile{file.name, file.next.size(),
                                  QCryptographicHash::hash(file.next, QCryptographicHash::Sha256).toHex()};
        }
        // The undo: the last file turns out not to be the one that was signed.
        if (c.undone) update.last().sha256 = QByteArray(64, '0');
        {
            TUpdateInstaller installer(dir.path());
            int calls = 0;
            installer.setFileCallHook(
                hookFor({{}, c.copies ? callOn(TFileCall::Link, "*") : TCallMark{}, {}, {}}, &calls));
            QString error;
            ASSERT_TRUE(installer.begin(&error)) << error.toStdString();
            for (const TFileCase& file : files) {
                QFile staged;
                ASSERT_EQ(installer.openStaged(file.name, staged), QString());
                staged.write(file.next);
            }
            EXPECT_EQ(installer.install(update, nextVersion(), &error), !c.undone) << error.toStdString();
        }
        EXPECT_EQ(folderShot(dir.path()), expected);
    }
}

} // namespace
