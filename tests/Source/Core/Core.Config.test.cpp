/*
 * Tests for TConfig's settings file, each using a fresh temporary folder. A missing file is
 * created with the defaults, and keys match without regard to case. A save writes a fixed CRLF,
 * four-space layout that loads back unchanged. A damaged file throws ESettingsError naming the
 * path and the reason, and leaves every value as it was. A path in a folder that does not exist
 * throws on both save and load.
 */
#include "Core/Core.Config.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Core/Core.Errors.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture, so no settings file carries over
// from one test to the next.
class ConfigFile : public ::testing::Test {
protected:
    QString path() const { return fDir.filePath(QStringLiteral("quillstat.cfg")); }
    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported but
    // the test itself goes on.
    void write(const QByteArray& aBytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
    }
    // Gives an empty array when the file cannot be opened, so a missing file fails the byte
    // comparison instead of throwing.
    QByteArray read() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir fDir;
};

// The exact bytes Save and a first Load must write: CRLF line ends, four-space indent and this key
// order. Any change to the writer's layout must be made here too.
const QByteArray kDefaults = "{\r\n"
                             "    \"CheckUpdatesAtStartup\": true,\r\n"
                             "    \"MonitorDocFiles\": false,\r\n"
                             "    \"KeepHistoryPerDay\": 0,\r\n"
                             "    \"MinimiseToTray\": true\r\n"
                             "}\r\n";

TEST_F(ConfigFile, MissingFileIsCreatedWithTheDefaultsByteForByte) {
    TConfig config(path());
    config.Load();
    EXPECT_EQ(read(), kDefaults);
    EXPECT_TRUE(config.CheckUpdatesAtStartup());
    EXPECT_FALSE(config.MonitorDocFiles());
    EXPECT_EQ(config.KeepHistoryPerDay(), 0u);
    EXPECT_TRUE(config.MinimiseToTray());
}

// The 9 set before Load becomes 0 because the file lacks the key. A load resets missing keys to
// their defaults rather than keeping the values already in memory.
TEST_F(ConfigFile, KeysMatchWithoutCaseAndMissingKeysKeepTheirDefaults) {
    write("{\"monitordocfiles\": true}");
    TConfig config(path());
    config.SetKeepHistoryPerDay(9); // a value set before loading is not a default
    config.Load();
    EXPECT_TRUE(config.MonitorDocFiles());
    EXPECT_TRUE(config.CheckUpdatesAtStartup());
    EXPECT_EQ(config.KeepHistoryPerDay(), 0u);
    EXPECT_TRUE(config.MinimiseToTray());
}

TEST_F(ConfigFile, SaveThenLoadKeepsEverySetting) {
    TConfig config(path());
    config.SetCheckUpdatesAtStartup(false);
    config.SetMonitorDocFiles(true);
    config.SetKeepHistoryPerDay(6);
    config.SetMinimiseToTray(false);
    config.Save();
    EXPECT_EQ(read(),
              QByteArray("{\r\n    \"CheckUpdatesAtStartup\": false,\r\n    \"MonitorDocFiles\": true,\r\n"
                         "    \"KeepHistoryPerDay\": 6,\r\n    \"MinimiseToTray\": false\r\n}\r\n"));
    TConfig loaded(path());
    loaded.Load();
    EXPECT_FALSE(loaded.CheckUpdatesAtStartup());
    EXPECT_TRUE(loaded.MonitorDocFiles());
    EXPECT_EQ(loaded.KeepHistoryPerDay(), 6u);
    EXPECT_FALSE(loaded.MinimiseToTray());
}

// Each case gives bytes that must be refused and a text the error must contain besides the file's
// path.
TEST_F(ConfigFile, DamagedFilesFailWithTheReasonAndChangeNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"MonitorDocFiles\": tru", ""},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"wrong type", "{\"MonitorDocFiles\": \"yes\"}", "MonitorDocFiles"},
        {"negative count", "{\"KeepHistoryPerDay\": -1}", "KeepHistoryPerDay"},
        {"fractional count", "{\"KeepHistoryPerDay\": 1.5}", "KeepHistoryPerDay"},
    };
    for (const auto& c : cases) {
        write(c.bytes);
        TConfig config(path());
        // A value set before the failing Load must still be 4 afterwards, which shows a refused
        // file applies nothing, not even keys that parsed.
        config.SetKeepHistoryPerDay(4);
        try {
            config.Load();
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ESettingsError& error) {
            EXPECT_TRUE(error.Text().contains(path())) << c.name;
            EXPECT_TRUE(error.Text().contains(QLatin1String(c.reason))) << c.name << ": " << error.what();
        }
        EXPECT_EQ(config.KeepHistoryPerDay(), 4u) << c.name;
    }
}

// The folder does not exist, so writing fails. Load also throws, because a missing file is created
// on load, as the first test shows.
TEST_F(ConfigFile, UnwritableFileFailsWithASettingsError) {
    TConfig config(fDir.filePath(QStringLiteral("missing-folder/quillstat.cfg")));
    EXPECT_THROW(config.Save(), ESettingsError);
    EXPECT_THROW(config.Load(), ESettingsError);
}

} // namespace
