/*
 * Tests the self-update path end to end against a local HTTP server. This covers parsing the
 * control file and verifying its signature, refusing addresses that are neither https nor this
 * machine, running the check, and downloading, verifying and installing the listed files into a
 * temporary install folder. The AppUpdateTest fixture points both update environment variables at
 * the server. It gives a TAppUpdate the temporary folder, the test keys' public key and a restart
 * action that only counts. Its check() and install() helpers connect to the finished signals,
 * start the step and pump events until a result arrives. Most failure tests pin the exact
 * user-facing message and require the install folder to be unchanged.
 */
#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.AppUpdate.h"
#include "Source/Core/Update/Core.Update.Failure.h"
#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/Core/Update/Core.Update.Signature.h"
#include "UpdateServer.h"
#include "UpdateTestSupport.h"
#include "tests/Source/Core/WaitUntil.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The bytes served as the new program in most tests; it is 18 bytes long, and that size and its
// SHA-256 go into the control files built below.
const QByteArray kPayload = "new program bytes\n";

QByteArray sha256(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Builds a control file from a comment line, a version line and one file line giving name, byte
// size and lower-case hex SHA-256. With the defaults the file line names quillstat with size 18
// and the digest of kPayload. Any text can be given as version, which lets the version tests feed
// malformed versions through the control-file reader.
QByteArray controlFile(const QString& version, const QByteArray& name = "quillstat",
                       const QByteArray& payload = kPayload) {
    return "# Quillstat\nversion " + version.toUtf8() + "\nfile " + name + " " +
           QByteArray::number(payload.size()) + " " + sha256(payload) + "\n";
}

struct TParseCase {
    const char* name;
    QByteArray text;
    bool valid;
};

class ControlFileTest : public testing::TestWithParam<TParseCase> {};

TEST_P(ControlFileTest, AcceptsOnlyWellFormedFiles) {
    QString error;
    const auto info = parseUpdateControlFile(GetParam().text, &error);
    EXPECT_EQ(info.has_value(), GetParam().valid) << error.toStdString();
    // A valid file must come with no error text and an invalid one with some, so the error string
    // and the result must agree.
    EXPECT_EQ(error.isEmpty(), GetParam().valid);
}

// A file line must name one plain file, with no parent step, no leading dot and no folder part. A
// second line naming QUILLSTAT clashes with quillstat, so names are compared without case. A hash
// shorter than 64 hex digits, a negative size or any line that is not a comment, version or file
// line makes the whole file invalid. A version line with no files is still valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlFileTest,
    testing::Values(TParseCase{"nominal", controlFile("1.2.0"), true},
                    TParseCase{"nominal_version_without_files", "version 2.0.0\n", true},
                    TParseCase{"robustness_no_version", "file a 1 " + sha256("x") + "\n", false},
                    TParseCase{"robustness_bad_version", "version banana\n", false},
                    TParseCase{"robustness_parent_folder_name", controlFile("1.2.0", "../quillstat"), false},
                    TParseCase{"robustness_hidden_name", controlFile("1.2.0", ".bashrc"), false},
                    TParseCase{"robustness_folder_in_name", controlFile("1.2.0", "bin/quillstat"), false},
                    TParseCase{"robustness_short_hash", "version 1.2.0\nfile a 1 abc\n", false},
                    TParseCase{"robustness_negative_size", "version 1.2.0\nfile a -1 " + sha256("x") + "\n",
                               false},
                    TParseCase{"robustness_unknown_line", "version 1.2.0\nrun rm -rf /\n", false},
                    TParseCase{"robustness_same_name_twice",
                               controlFile("1.2.0") + "file QUILLSTAT 1 " + sha256("x") + "\n", false}),
    [](const testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.name); });

TEST(ControlFile, ReadsVersionSizesAndHashes) {
    const auto info = parseUpdateControlFile(controlFile("1.0.1"), nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, QVersionNumber(1, 0, 1));
    ASSERT_EQ(info->files.size(), 1);
    EXPECT_EQ(info->files[0].name, QStringLiteral("quillstat"));
    EXPECT_EQ(info->files[0].size, kPayload.size());
    EXPECT_EQ(info->files[0].sha256, sha256(kPayload));
}

// keys and stranger are separate TUpdateKeys, and stranger's signature must not verify against
// keys' public key. Appending one space to the control text, cutting the signature to 63 bytes, or
// giving an empty key each makes verification fail.
TEST(UpdateSignature, OnlyTheKeyHoldersSignatureOfTheExactBytesVerifies) {
    const TUpdateKeys keys;
    const TUpdateKeys stranger;
    const QByteArray control = controlFile(nextVersion());
    const QByteArray good = keys.sign(control);
    EXPECT_TRUE(verifyUpdateSignature(control, good, keys.publicKey()));
    EXPECT_FALSE(verifyUpdateSignature(control, stranger.sign(control), keys.publicKey()));
    EXPECT_FALSE(verifyUpdateSignature(control + " ", good, keys.publicKey()));
    EXPECT_FALSE(verifyUpdateSignature(control, good.left(63), keys.publicKey()));
    EXPECT_FALSE(verifyUpdateSignature(control, good, QByteArray()));
    EXPECT_FALSE(verifyUpdateSignature(control, QByteArray(64, '\0'), QByteArray(32, '\0')));
}

TEST(UpdateAddress, OnlyHttpsOrThisMachineIsSecure) {
    for (const char* secure : {"https://update.quillstat.org/cfiles/x", "http://127.0.0.1:8080/x",
                               "http://[::1]/x", "http://localhost/x", "HTTPS://Example.org/"})
        EXPECT_TRUE(isSecureUpdateUrl(QUrl(QString::fromLatin1(secure)))) << secure;
    for (const char* plain : {"http://update.quillstat.org/x", "http://192.0.2.1/x", "ftp://127.0.0.1/x",
                              "file:///tmp/x", "", "https:///nohost"})
        EXPECT_FALSE(isSecureUpdateUrl(QUrl(QString::fromLatin1(plain)))) << plain;
}

// The maintainers' script and the program agree on keys, control files and signatures.
TEST(UpdateSigningScript, SignsWhatTheProgramAccepts) {
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "bash or openssl missing";
    // QS_FIXTURES_DIR must be a string literal, since it is joined to the relative path by
    // adjacent-literal concatenation inside QStringLiteral.
    const QString script = QStringLiteral(QS_FIXTURES_DIR "/../../scripts/update-signing.sh");
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // Runs the script with bash in the temporary folder and returns its standard output. A timeout
    // or non-zero exit is reported with the script's error output, but as EXPECT, so the test goes
    // on to later steps.
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(bash, QStringList{script} + arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    QFile payload(folder.filePath(QStringLiteral("quillstat")));
    ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
    payload.write(kPayload);
    payload.close();

    const QByteArray keygen = run({QStringLiteral("keygen"), QStringLiteral("release.pem")});
    // The public key is taken as the hex after the last space of keygen's output, trimmed of the
    // line end. Its decoded length must equal kUpdatePublicKeyBytes, and pubkey must print the
    // same key again.
    const QByteArray publicKey = QByteArray::fromHex(keygen.mid(keygen.lastIndexOf(' ') + 1).trimmed());
    ASSERT_EQ(publicKey.size(), kUpdatePublicKeyBytes) << keygen.toStdString();
    EXPECT_EQ(QByteArray::fromHex(run({QStringLiteral("pubkey"), QStringLiteral("release.pem")}).trimmed()),
              publicKey);
    const QByteArray control =
        run({QStringLiteral("control"), QStringLiteral("1.4.0"), QStringLiteral("quillstat")});
    QFile inf(folder.filePath(QStringLiteral("quillstat_update.inf")));
    ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
    inf.write(control);
    inf.close();
    // sign writes the signature next to the control file with .sig appended; that file is then
    // checked with the program's own verifier and parser, so script and program must agree byte
    // for byte.
    run({QStringLiteral("sign"), QStringLiteral("release.pem"), QStringLiteral("quillstat_update.inf")});
    QFile sig(folder.filePath(QStringLiteral("quillstat_update.inf.sig")));
    ASSERT_TRUE(sig.open(QIODevice::ReadOnly));

    EXPECT_TRUE(verifyUpdateSignature(control, sig.readAll(), publicKey));
    const auto info = parseUpdateControlFile(control, nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, QVersionNumber(1, 4, 0));
    ASSERT_EQ(info->files.size(), 1);
    EXPECT_EQ(info->files[0].sha256, sha256(kPayload));
}

class AppUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        qputenv("QUILLSTAT_UPDATE_URL", server.baseUrl().toUtf8());
        qputenv("QUILLSTAT_SITE_URL", server.baseUrl().toUtf8());
        update = std::make_unique<TAppUpdate>();
        update->setInstallDir(installDir.path());
        update->setPublicKey(keys.publicKey());
        // The restart action only counts calls, so a test can tell whether an install went as far
        // as restarting.
        update->setRestartAction([this] { ++restarts; });
    }
    void TearDown() override {
        qunsetenv("QUILLSTAT_UPDATE_URL");
        qunsetenv("QUILLSTAT_SITE_URL");
    }

    // Per the requests recorded in NewerVersionIsOfferedSameVersionIsNot, the control text is
    // served at kControlPath and its signature at the same path plus .sig.
    void publish(const QByteArray& control) { publishSigned(server, kControlPath, control, keys); }

    // A check of the control file alone (without the request to the web site before it).
    TAppUpdate::TCheckResult check() {
        std::optional<TAppUpdate::TCheckResult> result;
        // lastCheck is a QPointer, so it turns null once the check object is deleted; the deadline
        // test waits for exactly that.
        lastCheck = update->newCheck();
        QObject::connect(lastCheck, &TUpdateCheck::finished, update.get(),
                         [&](TAppUpdate::TCheckResult r, const QString& e) {
                             result = r;
                             checkError = e;
                         });
        lastCheck->checkForNewVersion();
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // If the wait gives up, the failed expectation is recorded and the missing result counts
        // as Failed.
        return result.value_or(TAppUpdate::TCheckResult::Failed);
    }

    std::optional<bool> install() {
        std::optional<bool> installed;
        // Single-shot, so that repeated calls in one test do not leave earlier lambdas connected
        // that refer to the locals of calls that have already returned.
        QObject::connect(
            update.get(), &TAppUpdate::updateFinished, update.get(),
            [&](bool ok, const QString& e) {
                installed = ok;
                updateError = e;
            },
            Qt::SingleShotConnection);
        update->startUpdate();
        EXPECT_TRUE(waitUntil([&] { return installed.has_value(); }));
        return installed;
    }

    QString installed(const char* name) const {
        return QDir(installDir.path()).filePath(QLatin1String(name));
    }
    void writeInstalled(const char* name, const QByteArray& bytes) const {
        QFile file(installed(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readInstalled(const char* name) const {
        QFile file(installed(name));
        // A file that cannot be opened reads as <missing>, so a test can compare absence like any
        // other content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // What the install folder holds, hidden files (a left-over staging folder) included.
    QStringList installFolder() const {
        return QDir(installDir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    const QString kControlPath = QStringLiteral("/cfiles/quillstat_update.inf");
    TLocalHttpServer server;
    TUpdateKeys keys;
    QTemporaryDir installDir;
    std::unique_ptr<TAppUpdate> update;
    QPointer<TUpdateCheck> lastCheck;
    int restarts = 0;
    QString checkError;
    QString updateError;
};

TEST_F(AppUpdateTest, ControlFileAddressFollowsTheOverride) {
    // The override from SetUp is the base; the fixed /cfiles path and file name are appended to
    // it.
    EXPECT_EQ(update->controlFileUrl().toString(), server.baseUrl() + "/cfiles/quillstat_update.inf");
}

TEST_F(AppUpdateTest, NewerVersionIsOfferedSameVersionIsNot) {
    // nextVersion() yields a newer version and runningVersionText() the running one. The recorded
    // requests show the signature is fetched right after the control file, and nothing else is.
    publish(controlFile(nextVersion()));
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_TRUE(update->newVersionAvailable());
    EXPECT_EQ(server.requests, (QStringList{kControlPath, kControlPath + ".sig"}));
    publish(controlFile(runningVersionText()));
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Latest);
    EXPECT_FALSE(update->newVersionAvailable());
}

TEST_F(AppUpdateTest, NewerVersionWithoutFilesIsNotOffered) {
    // 3.0.0 is newer but lists no files, so there is nothing to install and the result is Latest,
    // not NewVersion.
    publish("version 3.0.0\n");
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Latest);
}

TEST_F(AppUpdateTest, MissingOrDamagedControlFileFails) {
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed); // 404
    publish("garbage");
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_TRUE(checkError.contains("not valid")) << checkError.toStdString();
}

TEST_F(AppUpdateTest, ControlFileWithoutAValidSignatureIsIgnored) {
    const TUpdateKeys stranger;
    const QByteArray control = controlFile("9.0.0");
    struct TCase {
        const char* name;
        QByteArray signature; // empty: none is served
        const char* says;
    };
    // Each row serves a good control file with a bad or missing signature. Every row must end in
    // Failed with newVersionAvailable false, and the message names the cause after a fixed
    // lead-in. The 5000-byte row is refused by its size before any comparison.
    const TCase cases[] = {
        {"none", {}, "could not be fetched"},
        {"another key's", stranger.sign(control), "does not match"},
        {"of other bytes", keys.sign(controlFile("1.0.0")), "does not match"},
        {"cut short", keys.sign(control).left(40), "does not match"},
        {"too long to be one", QByteArray(5000, 'x'), "larger than"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both routes are set again in each pass, replacing the previous row's .sig response.
        server.route(kControlPath, {200, control, {}});
        server.route(kControlPath + ".sig", c.signature.isEmpty()
                                                ? TLocalHttpServer::TResponse{404, "no", {}}
                                                : TLocalHttpServer::TResponse{200, c.signature, {}});
        EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
        EXPECT_FALSE(update->newVersionAvailable());
        EXPECT_TRUE(checkError.startsWith("The update check failed: the update information was ignored"))
            << checkError.toStdString();
        EXPECT_TRUE(checkError.contains(QLatin1String(c.says))) << checkError.toStdString();
    }
}

TEST_F(AppUpdateTest, WithoutABuiltInKeyNothingIsFetched) {
    publish(controlFile("9.0.0"));
    // An empty public key stops the check before any request, so the server records none.
    update->setPublicKey(QByteArray());
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_TRUE(checkError.contains("no key")) << checkError.toStdString();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(AppUpdateTest, PlainHttpAddressesAreRefusedAlsoAfterARedirect) {
    update->setControlFileUrl(QUrl("http://192.0.2.1/cfiles/quillstat_update.inf"));
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_TRUE(checkError.contains("https")) << checkError.toStdString();

    update->setControlFileUrl(QUrl(server.baseUrl() + kControlPath));
    // The control-file request is now redirected to a plain http address; the redirect is not
    // followed, so only the first path reaches the server.
    server.route(kControlPath, {302, {}, "http://192.0.2.1/cfiles/quillstat_update.inf"});
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_TRUE(checkError.contains("not an https address")) << checkError.toStdString();
    EXPECT_EQ(server.requests, QStringList{kControlPath});
}

TEST_F(AppUpdateTest, AfterARedirectTheSignatureAndFilesComeFromTheNewAddress) {
    // After a redirect, the signature and the program file are fetched beside the redirected
    // location, not the address first asked for; the request list pins this order.
    server.route(kControlPath, {302, {}, (server.baseUrl() + "/mirror/v2/quillstat_update.inf").toUtf8()});
    publishSigned(server, "/mirror/v2/quillstat_update.inf", controlFile(nextVersion()), keys);
    server.route("/mirror/v2/quillstat", {200, kPayload, {}});
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true)) << updateError.toStdString();
    EXPECT_EQ(readInstalled("quillstat"), kPayload);
    EXPECT_EQ(server.requests, (QStringList{kControlPath, "/mirror/v2/quillstat_update.inf",
                                            "/mirror/v2/quillstat_update.inf.sig", "/mirror/v2/quillstat"}));
}

TEST_F(AppUpdateTest, TheControlFileCapHoldsForTheBytesReceived) {
    // About 100 KiB of padding after a valid version line exceeds the stated 65536-byte cap, so
    // the check stops as soon as the cap is passed.
    const QByteArray big = "version 9.0.0\n" + QByteArray(100 * 1024, '#');
    publish(big);
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_TRUE(checkError.contains("larger than 65536 bytes")) << checkError.toStdString();
    EXPECT_EQ(server.requests, QStringList{kControlPath}); // its signature is not even asked for
}

TEST_F(AppUpdateTest, ACheckEndsAtItsDeadlineWhateverTheServerKeepsSending) {
    const QByteArray control = controlFile(nextVersion());
    // The route's fourth field slows the body. The 400 ms deadline must end the check well before
    // the body could finish, and the message shows 400 ms as 0.4 seconds.
    server.route(kControlPath, {200, control, {}, 100}); // one byte every 100 ms: about 10 seconds
    server.route(kControlPath + ".sig", {200, keys.sign(control), {}});
    update->setCheckDeadline(400);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(checkError.contains("took longer than 0.4 seconds")) << checkError.toStdString();
    EXPECT_TRUE(waitUntil([&] { return lastCheck.isNull(); })); // gone, and its request with it
}

TEST_F(AppUpdateTest, ADownloadEndsAtItsDeadlineAndChangesNothing) {
    // The same slow route, this time for the program file. The install fails at its deadline, the
    // old file stays, and quillstat is the only entry left, so no staging folder remains.
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}, 100});
    writeInstalled("quillstat", "old");
    update->setDownloadDeadline(400);
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(install(), std::optional<bool>(false));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(updateError.contains("took longer than 0.4 seconds")) << updateError.toStdString();
    EXPECT_EQ(readInstalled("quillstat"), QByteArray("old"));
    EXPECT_EQ(installFolder(), QStringList{"quillstat"});
}

TEST_F(AppUpdateTest, PreCheckFollowsRedirectsAndUnreachableSiteReportsAnError) {
    server.route("/qojtfw/", {302, {}, (server.baseUrl() + "/welcome").toUtf8()});
    server.route("/welcome", {200, "hello", {}});
    publish(controlFile(runningVersionText()));
    std::optional<TAppUpdate::TCheckResult> result;
    QString error;
    // run() performs the whole check, starting with a request to the site address. The first pass
    // follows the site's redirect, then asks for the control file and signature; the request list
    // shows that order.
    const auto run = [&] {
        result.reset();
        TUpdateCheck* check = update->newCheck();
        QObject::connect(check, &TUpdateCheck::finished, update.get(),
                         [&](TAppUpdate::TCheckResult r, const QString& e) {
                             result = r;
                             error = e;
                         });
        check->run();
        return waitUntil([&] { return result.has_value(); });
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(result, TAppUpdate::TCheckResult::Latest);
    EXPECT_EQ(server.requests, (QStringList{"/qojtfw/", "/welcome", kControlPath, kControlPath + ".sig"}));

    // With the site address unreachable the check fails at that first request, so the update
    // server records nothing.
    qputenv("QUILLSTAT_SITE_URL", unreachableUrl().toUtf8());
    server.requests.clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(result, TAppUpdate::TCheckResult::Failed);
    EXPECT_EQ(error,
              QStringLiteral("The update check failed: there is no connection to the Quillstat web site."));
    EXPECT_TRUE(server.requests.isEmpty()); // the check ends at the request that failed
}

TEST_F(AppUpdateTest, AcceptedUpdateIsDownloadedVerifiedInstalledAndRestartIsAsked) {
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    qint64 lastReceived = -1;
    qint64 lastTotal = -1;
    QObject::connect(update.get(), &TAppUpdate::fileProgress, update.get(),
                     [&](const QString&, qint64 r, qint64 t) {
                         lastReceived = r;
                         lastTotal = t;
                     });
    int asked = 0;
    // The handler is asked once and returns true, and only then does the restart action run, once.
    update->setRestartHandler([&] {
        ++asked;
        return true;
    });
    writeInstalled("quillstat", "old");
    // Marking the old file executable lets the test check that the replacement keeps the execute
    // permission.
    ASSERT_TRUE(QFile::setPermissions(installed("quillstat"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true)) << updateError.toStdString();
    EXPECT_EQ(readInstalled("quillstat"), kPayload);
    EXPECT_TRUE(QFileInfo(installed("quillstat")).isExecutable()); // still a program
    EXPECT_EQ(installFolder(), QStringList{"quillstat"});          // no staging folder, no old file left
    // The last progress report has both received and total equal to the payload size, 18.
    EXPECT_EQ(lastReceived, kPayload.size());
    EXPECT_EQ(lastTotal, kPayload.size());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(restarts, 1);
}

// An update started after one that was cut short completes or undoes that one first, and says so.
TEST_F(AppUpdateTest, AnUpdateCutShortBeforeIsCompletedFirstAndTheUserIsTold) {
    const TInstallFolder folder;
    cutWhileUndoing(folder);
    update->setInstallDir(folder.program());
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    QStringList told;
    // The recovery message must be emitted exactly once, with the text undoneMessage() gives,
    // while the new install still succeeds.
    QObject::connect(update.get(), &TAppUpdate::earlierUpdateRecovered, update.get(),
                     [&](const QString& aMessage) { told << aMessage; });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true)) << updateError.toStdString();
    EXPECT_EQ(told, QStringList{undoneMessage()});
}

// A message of the update ends with one mark, whatever its reason ends with.
TEST(UpdateFailure, EndsWithExactlyOneMark) {
    // A reason ending in ? or . keeps its mark, and one with neither gets a period; the step name
    // goes into the fixed lead-in.
    const std::pair<QString, QString> cases[] = {
        {"the update server cannot be found; is this computer connected to the internet?",
         "The update check failed: the update server cannot be found; is this computer connected to the "
         "internet?"},
        {"there is no connection to the update server",
         "The update check failed: there is no connection to the update server."},
        {"the version you had before is in place.",
         "The update check failed: the version you had before is in place."},
    };
    for (const auto& [reason, says] : cases)
        EXPECT_EQ(updateFailure("check", reason), says);
}

TEST_F(AppUpdateTest, RestartDeclinedKeepsRunning) {
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    // A handler returning false still counts as a successful install, but the restart action never
    // runs.
    update->setRestartHandler([] { return false; });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true));
    EXPECT_EQ(restarts, 0);
}

// Two files, "quillstat" and "quillstat-data"; the second is the one that goes wrong.
QByteArray twoFiles(const QByteArray& second) {
    // The second line carries the size and hash of second, so serving different bytes under that
    // name must fail the hash check.
    return controlFile(nextVersion()) + "file quillstat-data " + QByteArray::number(second.size()) + " " +
           sha256(second) + "\n";
}

TEST_F(AppUpdateTest, FileThatDoesNotMatchItsHashLeavesEveryFileAsItWas) {
    // The control file holds the hash of "new data", but "bad data" is served. The install fails
    // with a SHA-256 message, quillstat stays old, no staging folder is left and no restart
    // happens.
    publish(twoFiles("new data"));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    server.route("/cfiles/quillstat-data", {200, "bad data", {}});
    writeInstalled("quillstat", "old");
    update->setRestartHandler([] { return true; });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(false));
    EXPECT_TRUE(updateError.contains("SHA-256")) << updateError.toStdString();
    EXPECT_EQ(readInstalled("quillstat"), QByteArray("old"));
    EXPECT_EQ(installFolder(), QStringList{"quillstat"});
    EXPECT_EQ(restarts, 0);
}

TEST_F(AppUpdateTest, AFileThatFailsMidInstallPutsBackEveryFileAlreadyReplaced) {
    struct TCase {
        const char* name;
        bool secondExisted;
    };
    for (const TCase& c : {TCase{"replacing both", true}, TCase{"adding the second", false}}) {
        SCOPED_TRACE(c.name);
        publish(twoFiles("new data"));
        server.route("/cfiles/quillstat", {200, kPayload, {}});
        server.route("/cfiles/quillstat-data", {200, "new data", {}});
        // Clears the previous pass's file so the adding case starts without quillstat-data.
        QFile::remove(installed("quillstat-data"));
        writeInstalled("quillstat", "old program");
        if (c.secondExisted) writeInstalled("quillstat-data", "old data");
        // The first file is in place when putting the second one in place fails.
        update->setFileCallHook([](TFileCall call, const std::string& name) {
            return call != TFileCall::Rename || name != "quillstat-data.new";
        });
        ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
        EXPECT_EQ(install(), std::optional<bool>(false));
        EXPECT_EQ(updateError,
                  QStringLiteral("The update installation failed: %1 could not be put in place, as the disk "
                                 "reported an error; the version you had before is in place.")
                      .arg(installed("quillstat-data")));
        EXPECT_EQ(readInstalled("quillstat"), QByteArray("old program"));
        // When quillstat-data did not exist before, it must be absent afterwards, not left as the
        // new file.
        EXPECT_EQ(readInstalled("quillstat-data"),
                  c.secondExisted ? QByteArray("old data") : QByteArray("<missing>"));
        QStringList expected{"quillstat"};
        if (c.secondExisted) expected << "quillstat-data";
        EXPECT_EQ(installFolder(), expected);
        EXPECT_EQ(restarts, 0);
    }
}

struct TVersionCase {
    const char* text;
    std::optional<QVersionNumber> version; // nothing: refused
};

TEST(ReleaseVersion, OnlyThreeDecimalNumbersAreAVersion) {
    // Only three plain decimal parts are accepted, each with no leading zero and no greater than
    // 999999999. A prefix, suffix, fourth part, empty part, other separator or non-ASCII digit
    // means refusal.
    const TVersionCase cases[] = {
        {"1.2.0", QVersionNumber(1, 2, 0)},
        {"0.0.0", QVersionNumber(0, 0, 0)},
        {"10.20.300", QVersionNumber(10, 20, 300)},
        {"999999999.0.1", QVersionNumber(999999999, 0, 1)},
        {"2garbage", std::nullopt},
        {"2", std::nullopt},
        {"1.0", std::nullopt},
        {"1.0.0.0", std::nullopt},
        {"1.0.1-rc1", std::nullopt},
        {"1.0.1rc1", std::nullopt},
        {"1.0.1+build5", std::nullopt},
        {"v1.0.1", std::nullopt},
        {"01.0.0", std::nullopt},
        {"1..0", std::nullopt},
        {"1.0.", std::nullopt},
        {"-1.0.0", std::nullopt},
        {"1.0.x", std::nullopt},
        {"1,0,1", std::nullopt},
        {"1000000000.0.0", std::nullopt}, // beyond what a version number holds
        {"\xd9\xa1.0.0", std::nullopt},   // a digit other than 0-9
        {"", std::nullopt},
    };
    for (const TVersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseReleaseVersion(QString::fromUtf8(c.text)), c.version);
        // The control file reads its version line the same way.
        QString error;
        // Each row also goes through controlFile, so the control-file reader must accept and
        // refuse the same versions.
        const auto info = parseUpdateControlFile(controlFile(c.text), &error);
        EXPECT_EQ(info.has_value(), c.version.has_value()) << error.toStdString();
        // The empty row is left out of the message check.
        if (!c.version && *c.text) {
            EXPECT_TRUE(error.contains("is not three numbers")) << error.toStdString();
        }
    }
}

// A version, a file name and a checksum are each the whole string: nothing may follow them, not even the
// final newline a "$" would let through.
TEST(ReleaseVersion, NothingMayFollowTheWholeString) {
    const char* const trailers[] = {"\n", "\r\n", "\r", " ", "\t", "\n\n", "\xe2\x80\xa8"};
    for (const char* trailer : trailers) {
        // Traced as hex because most trailers are whitespace that would not show in the failure
        // output.
        SCOPED_TRACE(QByteArray(trailer).toHex().toStdString());
        EXPECT_EQ(parseReleaseVersion(QStringLiteral("1.0.1") + QString::fromUtf8(trailer)), std::nullopt);
        EXPECT_FALSE(isPlainUpdateFileName(QStringLiteral("quillstat") + QString::fromUtf8(trailer)));
        EXPECT_FALSE(isSha256Hex(QString::fromLatin1(sha256("x")) + QString::fromUtf8(trailer)));
    }
    EXPECT_TRUE(parseReleaseVersion(QStringLiteral("1.0.1")));
    EXPECT_TRUE(isPlainUpdateFileName(QStringLiteral("quillstat")));
    EXPECT_TRUE(isSha256Hex(QString::fromLatin1(sha256("x"))));
}

// The project version is generated into one header; the version updates compare with is read from it.
TEST(RunningVersion, TheComparedVersionIsTheProjectVersion) {
    const QString version = QLatin1String(kQuillstatVersion);
    ASSERT_TRUE(parseReleaseVersion(version)) << kQuillstatVersion;
    EXPECT_EQ(runningVersion(), *parseReleaseVersion(version));
}

// A pre-release, loose or four-part version makes the whole control file invalid, so the check
// fails rather than reporting Latest.
TEST_F(AppUpdateTest, APreReleaseOrLooseVersionIsNeverOffered) {
    for (const char* version : {"1.0.1-rc1", "2garbage", "1.0.0.1"}) {
        SCOPED_TRACE(version);
        publish(controlFile(version));
        EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
        EXPECT_FALSE(update->newVersionAvailable());
        EXPECT_TRUE(checkError.startsWith("The update check failed: the update control file is not valid"))
            << checkError.toStdString();
    }
}

// What the update check says when the update server cannot be used, each through a real request.
TEST_F(AppUpdateTest, ACheckThatFailsSaysWhyInWords) {
    struct TCase {
        const char* name;
        std::function<void()> arrange;
        QString says;
    };
    const TCase cases[] = {
        {"no control file", [] {},
         "The update check failed: the update server does not have the update control file."},
        {"nothing listens", [&] { update->setControlFileUrl(QUrl(unreachableUrl() + kControlPath)); },
         "The update check failed: there is no connection to the update server."},
        {"the server goes quiet",
         [&] {
             // A 300 ms transfer timeout against a 5000 ms delay in the route makes the server
             // fall silent; the message shows 300 ms as 0.3 seconds.
             update->setTransferTimeout(300);
             server.route(kControlPath, {200, controlFile(nextVersion()), {}, 5000});
         },
         "The update check failed: the update server did not answer within 0.3 seconds."},
        {"a server error",
         [&] {
             server.route(kControlPath, {500, "oops", {}});
         },
         "The update check failed: the update server answered the request for the update control file with "
         "error 500."},
        {"no signature",
         [&] {
             server.route(kControlPath, {200, controlFile(nextVersion()), {}});
         },
         "The update check failed: the update information was ignored, as its signature could not be fetched "
         "(the update server does not have the signature)."},
    };
    // Every row starts from the same baseline: the server address, a 20-second transfer timeout
    // and a 404 for the control file. arrange then changes only what the row needs, and the next
    // pass's baseline overrides it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        update->setControlFileUrl(QUrl(server.baseUrl() + kControlPath));
        update->setTransferTimeout(20000);
        server.route(kControlPath, {404, "no", {}});
        c.arrange();
        EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
        EXPECT_EQ(checkError, c.says);
    }
}

// Each pass runs the check first, so arrange affects only the download. The old quillstat must
// survive and no staging folder may remain.
TEST_F(AppUpdateTest, ADownloadThatFailsSaysWhyInWordsAndChangesNothing) {
    struct TCase {
        const char* name;
        std::function<void()> arrange; // after the check
        QString says;
    };
    const TCase cases[] = {
        {"the server goes quiet",
         [&] {
             update->setTransferTimeout(300);
             server.route("/cfiles/quillstat", {200, kPayload, {}, 5000});
         },
         "The update download failed: the update server did not answer within 0.3 seconds."},
        {"the file is missing",
         [&] {
             server.route("/cfiles/quillstat", {404, "no", {}});
         },
         "The update download failed: the update server does not have the file quillstat."},
        {"the disk is full",
         [&] {
             // Every write to /dev/full fails as on a full disk.
             update->setOpenStaged([](QFile& file) {
                 file.setFileName(QStringLiteral("/dev/full"));
                 return file.open(QIODevice::WriteOnly);
             });
         },
         "The update download failed: the disk is full."},
        {"the server is gone", [&] { server.close(); }, // last: it stays gone
         "The update download failed: there is no connection to the update server."},
    };
    writeInstalled("quillstat", "old");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        publish(controlFile(nextVersion()));
        server.route("/cfiles/quillstat", {200, kPayload, {}});
        update->setTransferTimeout(20000);
        update->setOpenStaged({}); // the staging folder's own
        ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
        c.arrange();
        EXPECT_EQ(install(), std::optional<bool>(false));
        EXPECT_EQ(updateError, c.says);
        EXPECT_EQ(readInstalled("quillstat"), QByteArray("old"));
        EXPECT_EQ(installFolder(), QStringList{"quillstat"});
    }
}

// Only a plain file (or nothing) is ever replaced; the check refuses anything else before a byte is fetched.
TEST_F(AppUpdateTest, ANameThatIsNotAPlainFileInTheProgramFolderIsRefused) {
    const QDir dir(installDir.path());
    QTemporaryDir elsewhere;
    const QString keep = QDir(elsewhere.path()).filePath("keep");
    QFile(keep).open(QIODevice::WriteOnly);
    struct TCase {
        const char* name;
        std::function<bool()> make; // makes "quillstat" in the program folder
        const char* is;
    };
    const TCase cases[] = {
        {"a folder",
         [&] { return dir.mkdir("quillstat") && QFile::copy(keep, dir.filePath("quillstat/keep")); },
         "a folder, not a file"},
        {"a link to a folder", [&] { return QFile::link(elsewhere.path(), dir.filePath("quillstat")); },
         "a link, not a file"},
        {"a link to a file", [&] { return QFile::link(keep, dir.filePath("quillstat")); },
         "a link, not a file"},
        {"a named pipe",
         [&] { return ::mkfifo(QFile::encodeName(dir.filePath("quillstat")).constData(), 0600) == 0; },
         "not a plain file"},
    };
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        server.requests.clear();
        // The check must fail before the program file is requested. The file the links point to
        // must still exist, and the folder must hold only the entry just made.
        EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
        EXPECT_EQ(checkError,
                  QStringLiteral("The update check failed: \"quillstat\" in the program folder is %1, "
                                 "so the update cannot replace it.")
                      .arg(QLatin1String(c.is)));
        EXPECT_FALSE(server.requests.contains("/cfiles/quillstat"));
        EXPECT_TRUE(QFileInfo::exists(keep));
        EXPECT_EQ(installFolder(), QStringList{"quillstat"});
        // A plain remove deletes a link or the pipe; only the folder case needs removeRecursively.
        ASSERT_TRUE(QFile::remove(dir.filePath("quillstat")) ||
                    QDir(dir.filePath("quillstat")).removeRecursively());
    }
    EXPECT_TRUE(QFileInfo::exists(keep));

    // The program folder may change between the check and the install: the install looks again.
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    // A folder is put in place after a successful check; the install inspects the name again,
    // refuses it, and leaves the folder's contents alone.
    ASSERT_TRUE(cases[0].make());
    EXPECT_EQ(install(), std::optional<bool>(false));
    EXPECT_EQ(updateError,
              QStringLiteral("The update installation failed: \"quillstat\" in the program folder is "
                             "a folder, not a file, so the update cannot replace it."));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("quillstat/keep")));
    EXPECT_EQ(installFolder(), QStringList{"quillstat"});
}

// The staging folder is used only when it is a real folder of the user's; nothing is deleted through it.
TEST_F(AppUpdateTest, AStagingFolderThatIsALinkOrAFileIsRefusedAndNothingIsDeleted) {
    const QDir dir(installDir.path());
    const QString staging = dir.filePath(".quillstat-update");
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath("precious");
    QFile(victim).open(QIODevice::WriteOnly);
    struct TCase {
        const char* name;
        std::function<bool()> make;
        const char* because;
    };
    const TCase cases[] = {
        {"a link to a folder", [&] { return QFile::link(elsewhere.path(), staging); },
         "it is a link, not a real folder"},
        {"a dangling link", [&] { return QFile::link(dir.filePath("nowhere"), staging); },
         "it is a link, not a real folder"},
        {"a file", [&] { return QFile::copy(victim, staging); }, "it is not a folder"},
    };
    publish(controlFile(nextVersion()));
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    writeInstalled("quillstat", "old");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row leaves .quillstat-update as a link or a plain file. The install must refuse it
        // with the row's reason and leave the victim, the staging entry and the old program
        // untouched.
        ASSERT_TRUE(c.make());
        ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
        EXPECT_EQ(install(), std::optional<bool>(false));
        EXPECT_EQ(updateError,
                  QStringLiteral("The update download failed: the update folder %1 cannot be used, "
                                 "as %2; nothing in it or behind it was changed.")
                      .arg(staging, QLatin1String(c.because)));
        EXPECT_TRUE(QFileInfo::exists(victim));
        EXPECT_TRUE(QFileInfo(staging).isSymLink() || QFileInfo(staging).isFile());
        EXPECT_EQ(readInstalled("quillstat"), QByteArray("old"));
        // At start the same folder is left alone, and the user is told.
        EXPECT_TRUE(TUpdateInstaller(installDir.path()).recover().contains("cannot be used"));
        EXPECT_TRUE(QFileInfo::exists(victim));
        // Removing the staging entry deletes only the link or file itself, not what it points to,
        // so the next row starts clean.
        ASSERT_TRUE(QFile::remove(staging));
    }
}

} // namespace
