#include "Source/Views/View.UpdateInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const char* const kHelper = "UpdateInstallerHelper.DISABLED_InstallsUntilTheStepItExitsAt";
constexpr int kCutShort = 42; // the helper's exit code when it stops in the middle of the install

// The update replaces "quillstat" and "quillstat-data" and adds "quillstat-help".
const QStringList kNames{"quillstat", "quillstat-data", "quillstat-help"};
using TFolder = QMap<QString, QByteArray>; // name -> content
const TFolder kOld{{"quillstat", "old program"}, {"quillstat-data", "old data"}};
const TFolder kNew{
    {"quillstat", "new program"}, {"quillstat-data", "new data"}, {"quillstat-help", "new help"}};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Every entry of the folder, hidden ones included, with its content (folders as "<folder>").
TFolder contents(const QString& dir) {
    TFolder folder;
    const QDir d(dir);
    for (const QString& name :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(d.filePath(name));
        folder[name] = QFileInfo(file).isDir()          ? QByteArray("<folder>")
                       : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                        : QByteArray("<unreadable>");
    }
    return folder;
}

void writeOldVersion(const QString& dir) {
    for (auto it = kOld.cbegin(); it != kOld.cend(); ++it)
        writeFile(QDir(dir).filePath(it.key()), it.value());
    QFile::setPermissions(QDir(dir).filePath("quillstat"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString staging(const QString& dir) {
    return QDir(dir).filePath(".quillstat-update");
}

// Run in a child process by the tests below: installs the new version into QS_INSTALL_DIR through a rename
// hook that counts every step; at step QS_INSTALL_EXIT_AT the process ends at once, as in a power cut, and at
// step QS_INSTALL_FAIL_AT the step fails.
TEST(UpdateInstallerHelper, DISABLED_InstallsUntilTheStepItExitsAt) {
    const QString dir = qEnvironmentVariable("QS_INSTALL_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "run by the interrupted-install tests";
    const int exitAt = qEnvironmentVariableIntValue("QS_INSTALL_EXIT_AT");
    const int failAt = qEnvironmentVariableIntValue("QS_INSTALL_FAIL_AT");
    TUpdateInstaller installer(dir);
    int step = 0;
    installer.setRename([&](const QString& from, const QString& to) {
        ++step;
        if (step == exitAt) std::_Exit(kCutShort);
        return step != failAt && TUpdateInstaller::renameEntry(from, to);
    });
    QString error;
    ASSERT_TRUE(installer.begin(&error)) << error.toStdString();
    for (const QString& name : kNames)
        writeFile(installer.stagedPath(name), kNew[name]);
    EXPECT_EQ(installer.install(kNames, QStringLiteral("1.1.0"), &error), failAt == 0) << error.toStdString();
}

// Runs the helper on aDir; its exit code.
int installInChild(const QString& aDir, int aExitAt, int aFailAt = 0) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QS_INSTALL_DIR", aDir);
    env.insert("QS_INSTALL_EXIT_AT", QString::number(aExitAt));
    env.insert("QS_INSTALL_FAIL_AT", QString::number(aFailAt));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + QLatin1String(kHelper)});
    if (!child.waitForFinished(60000)) return -1;
    const QByteArray output = child.readAll();
    if (child.exitCode() != kCutShort) {
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// The steps of the whole install, each one rename: the journal is put in place (1); "quillstat" is moved
// aside (2) and the new one put in its place (3); the same for "quillstat-data" (4, 5); "quillstat-help" is
// put in place (6); the journal records the install as complete (7).
constexpr int kInstallSteps = 7;

TEST(InterruptedInstall, AfterARestartTheProgramFolderHoldsOneWholeVersion) {
    for (int exitAt = 1; exitAt <= kInstallSteps + 1; ++exitAt) {
        SCOPED_TRACE("cut short at step " + std::to_string(exitAt));
        QTemporaryDir dir;
        writeOldVersion(dir.path());
        ASSERT_EQ(installInChild(dir.path(), exitAt), exitAt <= kInstallSteps ? kCutShort : 0);
        // An old file is removed only once the journal records the install as complete.
        if (exitAt > 2 && exitAt <= kInstallSteps) {
            EXPECT_EQ(contents(staging(dir.path())).value("quillstat.old"), kOld["quillstat"]);
        }

        const QString said = TUpdateInstaller(dir.path()).recover(); // what the next start does
        // Before the journal is in place nothing has moved; from then on the install is completed.
        EXPECT_EQ(contents(dir.path()), exitAt == 1 ? kOld : kNew);
        EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("quillstat")).isExecutable());
        EXPECT_EQ(said, exitAt > 1 && exitAt <= kInstallSteps
                            ? QStringLiteral("An update to version 1.1.0 was cut short; it has now been "
                                             "completed. Restart Quillstat to use the new version.")
                            : QString());
        EXPECT_EQ(TUpdateInstaller(dir.path()).recover(), QString()); // once is enough
    }
}

// Putting "quillstat-data" in place (step 5) fails, so the install is undone: the journal records the undo
// (6), the old "quillstat-data" goes back (7), the new "quillstat" leaves (8) and the old one returns (9).
TEST(InterruptedInstall, AnUndoCutShortIsCarriedOnAtTheNextStart) {
    constexpr int kFailAt = 5;
    constexpr int kLastStep = 9;
    for (int exitAt = kFailAt + 1; exitAt <= kLastStep + 1; ++exitAt) {
        SCOPED_TRACE("cut short at step " + std::to_string(exitAt));
        QTemporaryDir dir;
        writeOldVersion(dir.path());
        ASSERT_EQ(installInChild(dir.path(), exitAt, kFailAt), exitAt <= kLastStep ? kCutShort : 0);
        const QString said = TUpdateInstaller(dir.path()).recover();
        // Cut short before the undo was recorded, the install itself can still be completed.
        EXPECT_EQ(contents(dir.path()), exitAt == kFailAt + 1 ? kNew : kOld);
        if (exitAt == kFailAt + 1) {
            EXPECT_TRUE(said.contains("it has now been completed")) << said.toStdString();
        } else if (exitAt <= kLastStep) {
            EXPECT_EQ(said, QStringLiteral("An update to version 1.1.0 was cut short; it was undone, and the "
                                           "version you had before is in place."));
        } else {
            EXPECT_EQ(said, QString());
        }
    }
}

TEST(InterruptedInstall, TheNextUpdateCompletesAnInterruptedOneInsteadOfEmptyingTheFolder) {
    QTemporaryDir dir;
    writeOldVersion(dir.path());
    ASSERT_EQ(installInChild(dir.path(), 3), kCutShort); // "quillstat" exists only as the old file aside
    TUpdateInstaller next(dir.path());
    QString error;
    ASSERT_TRUE(next.begin(&error)) << error.toStdString();
    TFolder expected = kNew;
    expected[".quillstat-update"] = "<folder>"; // the next update's own, empty
    EXPECT_EQ(contents(dir.path()), expected);
    EXPECT_TRUE(contents(staging(dir.path())).isEmpty());
}

TEST(InterruptedInstall, WhatCannotBeReadIsLeftAsItIs) {
    struct TCase {
        const char* name;
        QByteArray journal; // empty: none
        bool kept;
        const char* says;
    };
    const TCase cases[] = {
        {"downloads only, no journal", {}, false, ""},
        {"a damaged journal", "Quillstat update journal\nversion 1.1.0\nstate half", true, "cannot be read"},
        {"a journal naming a path",
         "Quillstat update journal\nversion 1.1.0\nstate installing\nreplace ../quillstat\n", true,
         "cannot be read"},
        {"a journal with a loose version", "Quillstat update journal\nversion 1.1\nstate installing\n", true,
         "cannot be read"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeOldVersion(dir.path());
        ASSERT_TRUE(QDir().mkdir(staging(dir.path())));
        writeFile(QDir(staging(dir.path())).filePath("quillstat.new"), "new program");
        // A link inside the folder is removed as a link: what it leads to stays.
        QTemporaryDir elsewhere;
        writeFile(QDir(elsewhere.path()).filePath("precious"), "keep");
        ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(staging(dir.path())).filePath("quillstat-data.new")));
        if (!c.journal.isEmpty()) writeFile(QDir(staging(dir.path())).filePath("journal"), c.journal);
        const TFolder stagedBefore = contents(staging(dir.path()));

        const QString said = TUpdateInstaller(dir.path()).recover();
        EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
        EXPECT_EQ(said.isEmpty(), !c.kept);
        TFolder expected = kOld;
        if (c.kept) expected[".quillstat-update"] = "<folder>";
        EXPECT_EQ(contents(dir.path()), expected);
        if (c.kept) {
            EXPECT_EQ(contents(staging(dir.path())), stagedBefore);
        }
        EXPECT_EQ(contents(elsewhere.path()), (TFolder{{"precious", "keep"}}));
    }
}

} // namespace
