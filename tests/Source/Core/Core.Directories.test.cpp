/*
 * Checks where the application and data folders land: under XDG_DATA_HOME when it is set, and
 * under HOME's .local/share when it is not. It also checks that a path that cannot become a folder
 * makes the call throw. The DataHome fixture swaps XDG_DATA_HOME for a temporary folder around
 * each test, so no test touches the user's real data folder.
 */
#include "Core/Core.Directories.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/Source/Core/QtPrinters.h"

namespace {

// Points XDG_DATA_HOME at a temporary folder for one test and restores it afterwards.
class DataHome : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = qgetenv("XDG_DATA_HOME");
        // Kept apart from fSaved because qgetenv gives an empty array both for an unset variable
        // and for one set to empty; TearDown needs the difference to put back exactly what was
        // there.
        fHadValue = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", fDir.path().toUtf8());
    }
    void TearDown() override {
        if (fHadValue)
            qputenv("XDG_DATA_HOME", fSaved);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir fDir;
    QByteArray fSaved;
    bool fHadValue = false;
};

TEST_F(DataHome, FoldersAreCreatedInsideTheXdgDataFolder) {
    const QString app = ApplicationFolder();
    const QString data = DataFolder();
    EXPECT_EQ(app, fDir.path() + QStringLiteral("/Quillstat"));
    EXPECT_EQ(data, fDir.path() + QStringLiteral("/Quillstat/Data"));
    EXPECT_TRUE(QFileInfo(data).isDir());
}

TEST_F(DataHome, WithoutXdgDataHomeTheFolderIsInHome) {
    qunsetenv("XDG_DATA_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", fDir.path().toUtf8());
    EXPECT_EQ(RoamingAppDataFolder(), fDir.path() + QStringLiteral("/.local/share"));
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    // HOME is put back by hand, since the fixture only restores XDG_DATA_HOME; a failed EXPECT
    // above does not return early, so this line always runs.
    qputenv("HOME", home);
}

TEST_F(DataHome, AFolderThatCannotBeCreatedRaises) {
    QFile blocker(fDir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // With XDG_DATA_HOME naming an existing plain file, no subfolder can be created beneath it,
    // and ApplicationFolder must throw.
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    EXPECT_ANY_THROW(ApplicationFolder());
}

} // namespace
