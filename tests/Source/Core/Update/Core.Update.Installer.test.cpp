#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/Core/Update/Core.Update.Journal.h"
#include "UpdateTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    EXPECT_EQ(aSaid, !aToSay ? QString()
                     : isNew ? completedMessage()
                             : undoneMessage())
        << aSaid.toStdString();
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
        {"nothing to undo, as putting quillstat in place fails", {}, false, {{}, kPlacingProgram, {}, {}}},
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

// What the folders hold, and how many names each file has: a start acts on nothing else, so two kills that
// leave the same are one case.
QByteArray leftState(const TInstallFolder& aFolder) {
    QByteArray state;
    for (const QString& dir : {aFolder.program(), aFolder.staging()}) {
        const TFolderShot shot = folderShot(dir);
        for (auto it = shot.cbegin(); it != shot.cend(); ++it) {
            struct stat info {};
            ::lstat(QFile::encodeName(QDir(dir).filePath(it.key())).constData(), &info);
            state += it.key().toUtf8() + ' ' + QByteArray::number(info.st_nlink) + ' ' + it.value() + '\n';
        }
    }
    return state;
}

// An install killed before each file call in turn, then any number of recoveries, each killed before any of
// its own calls, then a start that runs to its end: every start leaves whole files, and the last one leaves
// one whole version and says what it did. As a start acts on nothing but what the folders hold (see
// leftState), the cases are the states the kills can leave: those an install leaves, then those a recovery
// killed before each of its calls leaves from any of them, until no kill leaves a new one. Old copies are
// second names of the files in place, copies (a file system without hard links), or second names that a copy
// of the program folder made between any two starts turns into copies. Every kill ends the operation in the
// test's own process (see TCallPlan::endAt), as thousands of starts, each in a child, would take minutes.
TEST(UpdateInstallKilled, AnInstallAndAnyNumberOfRecoveriesKilledAtEachCallEndInOneWholeVersion) {
    const TUmask umask;
    const TQuietUpdateLog quiet;
    struct TCase {
        const char* name;
        TCallMark fail;
        bool copiedBetweenStarts;
    };
    const TCase cases[] = {
        {"old copies kept as second names", {}, false},
        {"old copies kept as copies", callOn(TFileCall::Link, "*"), false},
        {"the program folder copied between starts", {}, true},
        {"undone, as putting quillstat-data in place fails, the folder copied between starts", kPlacingData,
         true},
    };
    // Far more than the kills can leave; reached, the starts would keep making new states.
    constexpr size_t kMaxStates = 2000;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TInstallFolder fresh;
        const TInstallFolder work;
        const auto startFrom = [&](const TInstallFolder& aFolder) {
            QDir(work.program()).removeRecursively();
            copyFolder(aFolder.program(), work.program(), true);
        };
        struct TState {
            std::unique_ptr<TInstallFolder> folder;
            std::string how;
        };
        std::vector<TState> states;
        QSet<QByteArray> seen;
        const auto keep = [&](const std::string& aHow) {
            if (c.copiedBetweenStarts) splitSecondNames(work.program());
            if (const QByteArray state = leftState(work); !seen.contains(state)) {
                seen.insert(state);
                auto kept = std::make_unique<TInstallFolder>();
                QDir(kept->program()).removeRecursively();
                copyFolder(work.program(), kept->program(), true);
                states.push_back({std::move(kept), aHow});
            }
        };
        int installCalls = 0;
        startFrom(fresh);
        installUpdate(work.program(), {{}, c.fail, {}, {}}, &installCalls);
        ASSERT_GT(installCalls, 10);
        for (int installKill = 1; installKill <= installCalls; ++installKill) {
            startFrom(fresh);
            TCallPlan killed{{}, c.fail, {}, {}};
            killed.endAt = installKill;
            int counted = 0;
            installUpdate(work.program(), killed, &counted);
            keep("install killed before call " + std::to_string(installKill));
        }
        for (size_t i = 0; i < states.size(); ++i) {
            ASSERT_LT(states.size(), kMaxStates);
            // Copied out: keeping a new state moves the list.
            const TInstallFolder& from = *states[i].folder;
            const std::string how = states[i].how;
            SCOPED_TRACE(how);
            startFrom(from);
            const bool toSay = somethingToSay(work);
            int counted = 0;
            QString said;
            recoverUpdate(work.program(), {{}, c.fail, {}, {}}, &counted, &said);
            expectOneVersion(work, toSay, said);
            if (HasFailure()) return;
            const int recoveryCalls = counted;
            for (int recoveryKill = 1; recoveryKill <= recoveryCalls; ++recoveryKill) {
                startFrom(from);
                TCallPlan killed{{}, c.fail, {}, {}};
                killed.endAt = recoveryKill;
                counted = 0;
                recoverUpdate(work.program(), killed, &counted);
                expectWholeFiles(work);
                if (HasFailure()) return;
                keep(how + ", a recovery before call " + std::to_string(recoveryKill));
            }
        }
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

// What is wrong with the program folder after an update ended and the next start recovered: empty when it
// holds one whole version, and what was said is true of it.
QString wrongAfter(const TInstallFolder& aFolder, int aCode, const QString& aError) {
    TFolderShot shot = folderShot(aFolder.program());
    shot.remove(TUpdateInstaller::kLockFile);
    const bool kept = aError.contains(QStringLiteral("kept in"));
    if (kept) shot.remove(TUpdateInstaller::kStagingFolder);
    if (aCode == 0) return shot == newVersionShot() ? QString() : QStringLiteral("installed, but not whole");
    if (!aError.contains(QStringLiteral("the disk is full")))
        return QStringLiteral("failed without saying the disk is full: ") + aError;
    if (shot == oldVersionShot())
        return kept && !aError.contains(QStringLiteral("nothing was moved"))
                   ? QStringLiteral("says files were moved, though none were: ") + aError
                   : QString();
    return QStringLiteral("failed, and the folder is mixed: ") + aError;
}

// The disk fills before each file call of an install in turn: the install completes or is undone, says
// that the disk is full, and never that files were moved when none were; an install cut short at each call
// is completed or undone by a start while the disk is full, and says which.
TEST(UpdateInstallDiskFull, BeforeEveryFileCallTheInstallAndTheNextStartEndWhole) {
    const TUmask umask;
    int calls = 0;
    {
        const TInstallFolder folder;
        installUpdate(folder.program(), {}, &calls);
    }
    ASSERT_GT(calls, 10);
    const auto problems = onSmallDisk(1024 * 1024, [&](const QString& aDisk) {
        QString wrong;
        const QString folders = QDir(aDisk).filePath(QStringLiteral("install-XXXXXX"));
        const QString filler = QDir(aDisk).filePath(QStringLiteral("filler"));
        for (int at = 1; at <= calls; ++at) {
            const QString step = QStringLiteral("full before call %1: ").arg(at);
            {
                const TInstallFolder folder(folders);
                TCallPlan plan;
                plan.act.number = at;
                plan.action = [&] { fillDisk(aDisk); };
                int counted = 0;
                QString error;
                const int code = installUpdate(folder.program(), plan, &counted, &error);
                QString said;
                if (const QString what = wrongAfter(folder, code, error); !what.isEmpty())
                    wrong += step + what + QLatin1Char('\n');
                else if (!(said = TUpdateInstaller(folder.program()).recover()).isEmpty() &&
                         said != undoneMessage() && said != completedMessage())
                    wrong += step + QStringLiteral("the next start said: ") + said + QLatin1Char('\n');
                QFile::remove(filler);
            }
            {
                const TInstallFolder folder(folders);
                int counted = 0;
                inChild([&] {
                    return installUpdate(folder.program(), {TCallMark{at, {}, {}}, {}, {}, {}}, &counted);
                });
                fillDisk(aDisk);
                const QString said = TUpdateInstaller(folder.program()).recover();
                const TFolderShot shot = folderShot(folder.program());
                const bool whole = shot == oldVersionShot() || shot == newVersionShot();
                const bool true_ = said.isEmpty() ||
                                   said == (shot == newVersionShot() ? completedMessage() : undoneMessage());
                if (!whole || !true_)
                    wrong += QStringLiteral("cut before call %1, then started on a full disk: ").arg(at) +
                             said + QLatin1Char('\n');
                QFile::remove(filler);
            }
        }
        return wrong;
    });
    if (!problems) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_TRUE(problems->isEmpty()) << problems->toStdString();
}

// The lock file deleted, or replaced by a plain file, before each file call of an install in turn, while a
// second start runs: the lock holds, so the second start leaves the install alone and says nothing, the
// install ends whole, and only its own lock file is removed.
TEST(UpdateInstallLock, DeletingOrReplacingTheLockFileLetsNoSecondStartIn) {
    const TUmask umask;
    int calls = 0;
    {
        const TInstallFolder folder;
        installUpdate(folder.program(), {}, &calls);
    }
    ASSERT_GT(calls, 10);
    for (const bool replace : {false, true})
        for (int actAt = 1; actAt <= calls; ++actAt) {
            SCOPED_TRACE(std::string(replace ? "replaced" : "deleted") + " before call " +
                         std::to_string(actAt));
            const TInstallFolder folder;
            const QString lock = folder.path(TUpdateInstaller::kLockFile);
            const QString second = QDir(folder.root()).filePath("second start said");
            TCallPlan plan;
            plan.act.number = actAt;
            plan.action = [&] {
                QFile::remove(lock);
                if (replace) writeFile(lock, "planted", 0600);
                inChild([&] {
                    writeFile(second, TUpdateInstaller(folder.program()).recover().toUtf8());
                    return 0;
                });
            };
            int counted = 0;
            EXPECT_EQ(inChild([&] { return installUpdate(folder.program(), plan, &counted); }), 0);
            EXPECT_EQ(readFile(second), QByteArray());
            TFolderShot shot = folderShot(folder.program());
            if (replace && shot.contains(TUpdateInstaller::kLockFile)) {
                EXPECT_EQ(shot.take(TUpdateInstaller::kLockFile),
                          "600:planted"); // not the install's to remove
            }
            EXPECT_EQ(shot, newVersionShot());
            if (HasFailure()) return;
        }
}

// A lock file that is not a plain file the program can open stops an update, and the message says what is
// wrong with it; a start with nothing to recover says nothing about it.
TEST(UpdateInstallLock, ALockFileThatCannotBeUsedIsNamedForWhatItIs) {
    struct TCase {
        const char* name;
        std::function<void(const QString&)> make;
        QString what;
        TEntryKind kind;
    };
    const std::vector<TCase> cases = {
        {"a link", [](const QString& aPath) { QFile::link(QStringLiteral("/nowhere"), aPath); },
         QStringLiteral("is a link, not a file"), TEntryKind::Link},
        {"a folder", [](const QString& aPath) { QDir().mkdir(aPath); },
         QStringLiteral("is a folder, not a file"), TEntryKind::Folder},
        {"a pipe", [](const QString& aPath) { ::mkfifo(QFile::encodeName(aPath).constData(), 0600); },
         QStringLiteral("is not a plain file"), TEntryKind::Other},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TInstallFolder folder;
        const QString lock = folder.path(TUpdateInstaller::kLockFile);
        c.make(lock);
        const QString failure =
            QStringLiteral("the lock file %1 %2; remove it, and Quillstat makes a new one").arg(lock, c.what);
        EXPECT_EQ(TUpdateInstaller(folder.program()).recover(), QString());
        TUpdateInstaller installer(folder.program());
        QString error;
        EXPECT_FALSE(installer.begin(&error));
        EXPECT_EQ(error, failure);
        // Left by an update cut short, the update folder cannot be checked while the lock cannot be taken.
        QDir().mkdir(folder.staging());
        EXPECT_EQ(TUpdateInstaller(folder.program()).recover(),
                  QStringLiteral("An earlier update cannot be checked: %1.").arg(failure));
        EXPECT_EQ(entryKind(lock), c.kind); // left as it was
    }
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
