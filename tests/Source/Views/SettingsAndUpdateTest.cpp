/*
 * Tests the settings dialog, the update check and the About window through the main-window
 * fixture. Each test starts the window and opens TFormSettings on the window's appUpdate and
 * config, or lets the main window's timer run the start-up check. It then drives the dialog by
 * clicks or keys. Results are read from three places: the fixture's recorded dialogs (messages,
 * errors, questions and who asked them), the fake server's list of requested paths, and the config
 * file on disk. Update tests first publish a control file, signed by the fixture's keys, by other
 * keys or not at all, and some point the site or update URL at an address that fails.
 */
#include "MainWindowFixture.h"
#include "Source/Core/Core.Config.h"
#include "Source/Core/Update/Core.Update.AppUpdate.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.About.h"
#include "Source/Views/View.Settings.h"
#include "tests/Source/Core/Update/UpdateTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// The bytes the fake server hands out as the new program; controlFile takes its size and hash from
// them, so a download of exactly these bytes is the one that matches.
const QByteArray kPayload = "the next version\n";

// Builds the control text as a version line and a file line giving the file name, the payload's
// size and its SHA-256 in hex; for kPayload the size is 17, sixteen characters plus the newline.
QByteArray controlFile(const QString& version) {
    return "version " + version.toUtf8() + "\nfile quillstat " + QByteArray::number(kPayload.size()) + " " +
           QCryptographicHash::hash(kPayload, QCryptographicHash::Sha256).toHex() + "\n";
}

// Adds to the main-window fixture the settings dialog, the config path and the two ways of running
// an update check; every helper needs startWindow to have run first.
class SettingsTest : public MainWindowFixture {
protected:
    // The settings file the dialog writes on Save; the save and cancel tests compare its bytes.
    QString configPath() const { return QDir(profile.applicationFolder()).filePath("quillstat.cfg"); }

    // The dialog is parented to the main window but owned by the returned pointer, and it is shown
    // rather than run modally, so a test can click it without entering a nested event loop.
    // setConfig comes before show so the controls start from the window's config.
    std::unique_ptr<TFormSettings> openSettings() {
        auto dialog = std::make_unique<TFormSettings>(window->appUpdate(), window.get());
        dialog->setConfig(window->config());
        dialog->show();
        return dialog;
    }

    // Runs the manual check and waits until the dialog has restored its button.
    void runManualCheck(TFormSettings& dialog) {
        bool done = false;
        // Connected before the click, because the signal arrives while waitUntil spins the event
        // loop; the dialog as context object ties the connection to the dialog's life.
        QObject::connect(&dialog, &TFormSettings::updateCheckDone, &dialog, [&] { done = true; });
        QTest::mouseClick(dialog.btnCheckUpdate(), Qt::LeftButton);
        // While the check runs, the button is disabled and the progress bar shows; once it ends,
        // the button is enabled again, the bar is hidden and it stands at 100.
        EXPECT_FALSE(dialog.btnCheckUpdate()->isEnabled());
        EXPECT_TRUE(dialog.pbDownload()->isVisible());
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_TRUE(dialog.btnCheckUpdate()->isEnabled());
        EXPECT_FALSE(dialog.pbDownload()->isVisible());
        EXPECT_EQ(dialog.pbDownload()->value(), 100);
    }

    // Runs the start-up check now instead of 2 seconds after start.
    bool runStartupCheck() {
        bool done = false;
        QObject::connect(window.get(), &TFormMain::startupUpdateCheckDone, window.get(),
                         [&] { done = true; });
        // The timer normally fires 2000 ms after start, single-shot; an interval of zero and a
        // restart make it fire on the next pass of the event loop.
        window->tmrAppUpdate()->setInterval(0);
        window->tmrAppUpdate()->start();
        return waitUntil([&] { return done; });
    }
};

TEST_F(SettingsTest, ShowsTheSettingsAndTheDataFolder) {
    startWindow();
    // Set before the dialog opens, so the field has to show the config's value and not a default.
    window->config()->SetKeepHistoryPerDay(4);
    auto dialog = openSettings();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
    EXPECT_TRUE(dialog->cbCheckUpdatesAtStartUp()->isChecked());
    EXPECT_FALSE(dialog->cbMonitorDocFiles()->isChecked());
    EXPECT_FALSE(dialog->layoutMonitorFiles()->isEnabled());
    EXPECT_EQ(dialog->efHistoryDays()->text(), QStringLiteral("4"));
    // Only the spin buttons can change the history field.
    EXPECT_TRUE(dialog->efHistoryDays()->isReadOnly());
    EXPECT_TRUE(dialog->cbMinimiseToTray()->isHidden());
    EXPECT_FALSE(dialog->pbDownload()->isVisible());
    EXPECT_EQ(dialog->lblDataFolder()->text(), QDir(profile.applicationFolder()).filePath("Data"));
    // A real mouse click on the box, not setChecked, so the dialog's own toggle handling must
    // enable the monitoring controls.
    QTest::mouseClick(dialog->cbMonitorDocFiles(), Qt::LeftButton, {},
                      QPoint(6, dialog->cbMonitorDocFiles()->height() / 2));
    EXPECT_TRUE(dialog->layoutMonitorFiles()->isEnabled());
}

// One Down click shows 0, and six Up clicks then show 6, each click moving the value by one. The
// file written on Save is JSON with CRLF line ends and the four keys in this order; MinimiseToTray
// is written as true even though its box is hidden.
TEST_F(SettingsTest, SpinButtonsStayAtZeroOrAboveAndSaveWritesTheFile) {
    startWindow();
    auto dialog = openSettings();
    dialog->cbMonitorDocFiles()->setChecked(true);
    auto* down = dialog->findChild<QToolButton*>(QStringLiteral("SpinEditButton1Down"));
    auto* up = dialog->findChild<QToolButton*>(QStringLiteral("SpinEditButton1Up"));
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(dialog->efHistoryDays()->text(), QStringLiteral("0"));
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(dialog->efHistoryDays()->text(), QStringLiteral("6"));
    dialog->cbCheckUpdatesAtStartUp()->setChecked(false);
    QTest::mouseClick(dialog->btnSave(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(
        QString::fromLatin1(readFile(configPath())),
        QStringLiteral("{\r\n    \"CheckUpdatesAtStartup\": false,\r\n    \"MonitorDocFiles\": true,\r\n"
                       "    \"KeepHistoryPerDay\": 6,\r\n    \"MinimiseToTray\": true\r\n}\r\n"));
}

TEST_F(SettingsTest, CancelLeavesTheFileUnchanged) {
    startWindow();
    // Read before the dialog opens, so any write made by opening, editing or cancelling would show
    // as a difference.
    const QByteArray before = readFile(configPath());
    auto dialog = openSettings();
    dialog->cbMonitorDocFiles()->setChecked(true);
    QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("SpinEditButton1Up")), Qt::LeftButton);
    QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(readFile(configPath()), before);
    // The config in memory is left as it was, not only the file.
    EXPECT_FALSE(window->config()->MonitorDocFiles());
}

TEST_F(SettingsTest, EnterSavesAndEscapeCancelsWithoutCheckingForUpdates) {
    struct TCase {
        const char* name;
        Qt::Key key;
        QDialog::DialogCode result;
        bool saved;
    };
    // Escape first: the saved file is the next start's settings.
    for (const TCase& c : {TCase{"Escape cancels", Qt::Key_Escape, QDialog::Rejected, false},
                           TCase{"Enter saves", Qt::Key_Return, QDialog::Accepted, true}}) {
        // startWindow runs again for each case, so each case reads the file the case before it
        // left behind. If Enter ran first, the Escape case would begin with the start-up check
        // already off.
        SCOPED_TRACE(c.name);
        startWindow();
        const QByteArray before = readFile(configPath());
        auto dialog = openSettings();
        // Key presses reach the dialog's default and escape handling only when it is the active
        // window.
        QApplication::setActiveWindow(dialog.get());
        dialog->cbCheckUpdatesAtStartUp()->setFocus();
        // Space turns the start-up check from on to off, so a save writes false. Enter on the
        // focused box then presses the default Save, and Escape rejects.
        QTest::keyClick(dialog->cbCheckUpdatesAtStartUp(), Qt::Key_Space);
        QTest::keyClick(dialog->cbCheckUpdatesAtStartUp(), c.key);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->checkingUpdate());
        EXPECT_EQ(readFile(configPath()) != before, c.saved);
        EXPECT_EQ(window->config()->CheckUpdatesAtStartup(), !c.saved);
    }
    // A short wait, so that a check started by either key would have reached the fake server
    // before the request list is read.
    QTest::qWait(50);
    EXPECT_TRUE(server->requests.isEmpty());
}

// The Settings button opens the dialog modally, so the click returns only once the dialog closes.
// The zero-delay single shot runs inside that modal loop, finds the dialog as the active modal
// widget, ticks monitoring and saves. The model's monitoring must then follow the saved config.
TEST_F(SettingsTest, SavingFromTheMainWindowReappliesMonitoring) {
    TFormMain& w = startWindow();
    ASSERT_FALSE(w.model()->MonitorEnabled());
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFormSettings*>(QApplication::activeModalWidget());
        // An ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        dialog->cbMonitorDocFiles()->setChecked(true);
        QTest::mouseClick(dialog->btnSave(), Qt::LeftButton);
    });
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("btnSettings")), Qt::LeftButton);
    EXPECT_TRUE(w.model()->MonitorEnabled());
    EXPECT_TRUE(w.config()->MonitorDocFiles());
}

TEST_F(SettingsTest, ManualCheckWithoutANewerVersionSaysSo) {
    // The control file names the running version, so there is nothing newer to offer. The three
    // requests come in order: the site's pre-check path, the control file, then its signature.
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile(runningVersionText()), updateKeys);
    startWindow();
    auto dialog = openSettings();
    runManualCheck(*dialog);
    EXPECT_EQ(dialogs.messages, QStringList{"You are running the latest version"});
    EXPECT_EQ(server->requests,
              (QStringList{"/qojtfw/", "/cfiles/quillstat_update.inf", "/cfiles/quillstat_update.inf.sig"}));
}

TEST_F(SettingsTest, ManualCheckIgnoresUpdateInformationWithoutAValidSignatureAndSaysSo) {
    // A fresh key pair that is not the fixture's updateKeys, so its signatures must fail to
    // verify.
    const TUpdateKeys stranger;
    struct TCase {
        const char* name;
        std::function<void()> publish;
        const char* says;
    };
    const TCase cases[] = {
        {"no signature",
         [&] {
             // Only the control file is routed, so fetching its .sig fails, and the error says the
             // information could not be fetched.
             server->route("/cfiles/quillstat_update.inf", {200, controlFile("9.0.0"), {}});
         },
         "could not be fetched"},
        {"signed by another key",
         [&] { publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile("9.0.0"), stranger); },
         "does not match"},
    };
    // The window starts once for both cases; errors are cleared per case so that each case sees
    // exactly its own one error.
    startWindow();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        c.publish();
        auto dialog = openSettings();
        runManualCheck(*dialog);
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(
            dialogs.errors[0].startsWith("The update check failed: the update information was ignored"))
            << dialogs.errors[0].toStdString();
        EXPECT_TRUE(dialogs.errors[0].contains(QLatin1String(c.says))) << dialogs.errors[0].toStdString();
        // The control file names 9.0.0, so any question here would mean the ignored information
        // had still been used.
        EXPECT_TRUE(dialogs.questions.empty()); // no new version is offered
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(SettingsTest, ManualCheckRefusesAPlainHttpUpdateServer) {
    // An update URL on plain http must be refused before any download, with an error that names
    // https.
    qputenv("QUILLSTAT_UPDATE_URL", "http://192.0.2.10");
    startWindow();
    auto dialog = openSettings();
    runManualCheck(*dialog);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("https")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(SettingsTest, ManualCheckAgainstAnUnreachableSiteShowsTheErrorAfterRestoring) {
    // Only the site URL fails; the update server stays the fixture's, so its empty request list
    // proves the check stopped at the site pre-check.
    qputenv("QUILLSTAT_SITE_URL", unreachableUrl().toUtf8());
    startWindow();
    auto dialog = openSettings();
    runManualCheck(*dialog);
    EXPECT_EQ(dialogs.errors,
              QStringList{"The update check failed: there is no connection to the Quillstat web site."});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(server->requests.isEmpty()); // the check ends at the failed pre-check
}

TEST_F(SettingsTest, ManualCheckInstallsAnAcceptedNewVersionAndAsksToRestart) {
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile(nextVersion()), updateKeys);
    // The payload is served under the file name the control file gives.
    server->route("/cfiles/quillstat", {200, kPayload, {}});
    startWindow();
    QTemporaryDir installDir;
    // Installs into a temporary folder and swaps the restart for a counter, so the test neither
    // touches the real program nor restarts.
    window->appUpdate()->setInstallDir(installDir.path());
    int restarts = 0;
    window->appUpdate()->setRestartAction([&] { ++restarts; });
    // Answers are used in the order the questions come: Yes to installing, No to restarting, so
    // the counter stays at zero.
    dialogs.answers = {true, false}; // install: Yes; restart: No
    auto dialog = openSettings();
    runManualCheck(*dialog);
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[0].content,
              QStringLiteral("A new version has been found.<br>Would you like to download and install it?"));
    EXPECT_EQ(dialogs.questions[1].content,
              QStringLiteral("Update complete. Would you like to restart the application?"));
    EXPECT_EQ(readFile(QDir(installDir.path()).filePath("quillstat")), kPayload);
    EXPECT_EQ(restarts, 0);
    // The dialog asks both questions; once it is gone, the restart question is the main window's again.
    EXPECT_EQ(dialogs.askedBy, (std::vector<QWidget*>{dialog.get(), dialog.get()}));
    // Once the dialog is destroyed, calling the stored restart handler must ask from the main
    // window, so the handler cannot still point at the deleted dialog as its parent.
    dialog.reset();
    ASSERT_TRUE(window->appUpdate()->restartHandler());
    window->appUpdate()->restartHandler()();
    EXPECT_EQ(dialogs.askedBy.back(), window.get());
}

TEST_F(SettingsTest, ManualCheckSaysWhyTheDownloadFailed) {
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile(nextVersion()), updateKeys);
    server->route("/cfiles/quillstat", {200, kPayload, {}});
    startWindow();
    QTemporaryDir installDir;
    window->appUpdate()->setInstallDir(installDir.path());
    // Every write to /dev/full fails as on a full disk.
    window->appUpdate()->setOpenStaged([](QFile& file) {
        file.setFileName(QStringLiteral("/dev/full"));
        return file.open(QIODevice::WriteOnly);
    });
    dialogs.answers = {true};
    auto dialog = openSettings();
    runManualCheck(*dialog);
    // A failed download leaves the install folder empty, with no partial or hidden file.
    EXPECT_EQ(dialogs.errors, QStringList{"The update download failed: the disk is full."});
    EXPECT_EQ(QDir(installDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// A check the user asks for while the start-up check still waits has its own request and deadline: its
// failure comes after its own wait, and states that wait.
TEST_F(SettingsTest, AManualCheckWhileTheStartupCheckWaitsHasItsOwnRequestAndDeadline) {
    // The update server goes quiet after its headers.
    server->route("/cfiles/quillstat_update.inf", {200, controlFile(nextVersion()), {}, 5000});
    // The start-up check gets a 1000 ms deadline. The test waits until its control-file request
    // has reached the server, then 500 ms more, so the start-up check is halfway through its wait
    // when the manual one begins.
    startWindow();
    window->appUpdate()->setTransferTimeout(1000);
    bool startupDone = false;
    QObject::connect(window.get(), &TFormMain::startupUpdateCheckDone, window.get(),
                     [&] { startupDone = true; });
    window->tmrAppUpdate()->setInterval(0);
    window->tmrAppUpdate()->start();
    ASSERT_TRUE(waitUntil([&] { return server->requests.contains("/cfiles/quillstat_update.inf"); }));
    QTest::qWait(500);

    // The manual check gets 2000 ms. Ending after at least 1900 ms shows it kept its own deadline
    // and did not end with the start-up check about 500 ms in.
    window->appUpdate()->setTransferTimeout(2000);
    auto dialog = openSettings();
    QElapsedTimer waited;
    waited.start();
    runManualCheck(*dialog);
    EXPECT_GE(waited.elapsed(), 1900); // a coarse timer may fire a little early
    EXPECT_TRUE(startupDone);          // on its own, and quietly
    // Only the manual check's error is shown, and it states its own 2 seconds; the start-up check
    // has ended by then without a message.
    EXPECT_EQ(dialogs.errors,
              QStringList{"The update check failed: the update server did not answer within 2 seconds."});
}

TEST_F(SettingsTest, StartupCheckOffersANewerVersion) {
    // Nothing in dialogs.answers accepts the offer, so only the control file and its signature are
    // fetched.
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile(nextVersion()), updateKeys);
    startWindow();
    ASSERT_TRUE(runStartupCheck());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].content,
              QStringLiteral("A new version has been found.<br>Would you like to download and install it?"));
    EXPECT_EQ(server->requests, (QStringList{"/qojtfw/", "/cfiles/quillstat_update.inf",
                                             "/cfiles/quillstat_update.inf.sig"})); // declined: no download
}

TEST_F(SettingsTest, StartupCheckIgnoresABadlySignedControlFileSilently) {
    const TUpdateKeys stranger;
    // The start-up check does fetch the signature but, unlike the manual check, reports nothing
    // when it fails to verify.
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile("9.0.0"), stranger);
    startWindow();
    ASSERT_TRUE(runStartupCheck());
    EXPECT_TRUE(server->requests.contains("/cfiles/quillstat_update.inf.sig"));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SettingsTest, StartupCheckIsQuietWhenTheServerCannotBeReached) {
    // Both URLs fail, so neither the pre-check nor the update check gets an answer; the start-up
    // check must still end and stay silent.
    qputenv("QUILLSTAT_SITE_URL", unreachableUrl().toUtf8());
    qputenv("QUILLSTAT_UPDATE_URL", unreachableUrl().toUtf8());
    startWindow();
    ASSERT_TRUE(runStartupCheck());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SettingsTest, StartupCheckSendsNothingWhenTurnedOff) {
    // The config is written before the window starts, so the window reads the start-up check as
    // off.
    QDir().mkpath(profile.applicationFolder());
    TConfig config(configPath());
    config.SetCheckUpdatesAtStartup(false);
    config.Save();
    publishSigned(*server, "/cfiles/quillstat_update.inf", controlFile("9.0.0"), updateKeys);
    TFormMain& w = startWindow();
    // The timer is still scheduled for 2000 ms, once. Firing it must emit startupUpdateCheckDone
    // without any request, and the 50 ms wait gives a late request time to show.
    EXPECT_EQ(w.tmrAppUpdate()->interval(), 2000);
    EXPECT_TRUE(w.tmrAppUpdate()->isSingleShot());
    ASSERT_TRUE(runStartupCheck());
    QTest::qWait(50);
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(AboutWindow, ShowsTheVersion) {
    // Needs no fixture; the label shows "v. " and the running version, which is also the
    // application's version.
    TFormAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("v. ") + runningVersionText());
    EXPECT_EQ(QCoreApplication::applicationVersion(), runningVersionText());
}

} // namespace
