/*
 * Tests the update checker against a local HTTP server whose routes each test sets: parsing of the
 * text control file, then the check, download, hash verification, install and restart steps.
 * controlFile builds a well-formed control file from a version, a file name and a payload, so each
 * parse case can spoil just one part of it. The AppUpdateTest fixture points both address
 * variables at the server, installs into a temporary folder and replaces the real restart with a
 * counter. check() and install() start an asynchronous step, then run the event loop through
 * waitUntil until the finishing signal fills a local optional.
 */
#include "Source/Views/View.AppUpdate.h"
#include "ViewTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Served as the new program file by default; controlFile puts its size and hash into the file
// line, so serving these exact bytes passes verification.
const QByteArray kPayload = "new program bytes\n";

// Lowercase hex text, the form the control file carries, so a SHA-256 hash is 64 characters.
QByteArray sha256(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// For example, controlFile("1.2.0") gives a comment line, "version 1.2.0" and a file line of the
// default name, the payload size 18 and the payload's hash.
QByteArray controlFile(const char* version, const QByteArray& name = "quillstat",
                       const QByteArray& payload = kPayload) {
    return "# Quillstat\nversion " + QByteArray(version) + "\nfile " + name + " " +
           QByteArray::number(payload.size()) + " " + sha256(payload) + "\n";
}

struct TParseCase {
    const char* name;
    QByteArray text;
    bool valid;
};

class ControlFileTest : public testing::TestWithParam<TParseCase> {};

// Both checks are needed: a valid case must return a result with an empty error, and an invalid
// one must return nothing and also give a message, so a silent rejection fails too.
TEST_P(ControlFileTest, AcceptsOnlyWellFormedFiles) {
    QString error;
    const auto info = parseUpdateControlFile(GetParam().text, &error);
    EXPECT_EQ(info.has_value(), GetParam().valid) << error.toStdString();
    EXPECT_EQ(error.isEmpty(), GetParam().valid);
}

// The rejected cases are a missing version line, a version that is not numbers, a name that climbs
// out of, hides in or names a folder below the install folder, a hash shorter than 64 hex digits,
// a negative size and a line of unknown kind. The last argument names each generated test after
// its case.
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
                    TParseCase{"robustness_unknown_line", "version 1.2.0\nrun rm -rf /\n", false}),
    [](const testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.name); });

// The error pointer is nullptr here, and the parse must still succeed and fill version, name, size
// and hash.
TEST(ControlFile, ReadsVersionSizesAndHashes) {
    const auto info = parseUpdateControlFile(controlFile("1.0.1"), nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, QVersionNumber(1, 0, 1));
    ASSERT_EQ(info->files.size(), 1);
    EXPECT_EQ(info->files[0].name, QStringLiteral("quillstat"));
    EXPECT_EQ(info->files[0].size, kPayload.size());
    EXPECT_EQ(info->files[0].sha256, sha256(kPayload));
}

class AppUpdateTest : public testing::Test {
protected:
    void SetUp() override {
        // The pre-check test later changes the site address on this same object, so that address
        // is read when it is used, not only when the object is built.
        qputenv("QUILLSTAT_UPDATE_URL", server.baseUrl().toUtf8());
        qputenv("QUILLSTAT_SITE_URL", server.baseUrl().toUtf8());
        update = std::make_unique<TAppUpdate>();
        update->setInstallDir(installDir.path());
        update->setRestartAction([this] { ++restarts; });
    }
    void TearDown() override {
        // Unset so that later tests in the same process do not inherit this server's address.
        qunsetenv("QUILLSTAT_UPDATE_URL");
        qunsetenv("QUILLSTAT_SITE_URL");
    }

    TAppUpdate::TCheckResult check() {
        std::optional<TAppUpdate::TCheckResult> result;
        // Single-shot, so a second check() in the same test does not leave an earlier handler
        // writing into an optional that no longer exists.
        QObject::connect(
            update.get(), &TAppUpdate::checkFinished, update.get(),
            [&](TAppUpdate::TCheckResult r, const QString&) { result = r; }, Qt::SingleShotConnection);
        update->checkForNewVersion();
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // Failed is returned if the wait times out, and the EXPECT above has already recorded that
        // failure.
        return result.value_or(TAppUpdate::TCheckResult::Failed);
    }

    std::optional<bool> install() {
        // Stays empty if updateFinished never arrives, so a comparison with
        // std::optional<bool>(true) fails instead of passing by default.
        std::optional<bool> installed;
        QObject::connect(
            update.get(), &TAppUpdate::updateFinished, update.get(),
            [&](bool ok, const QString&) { installed = ok; }, Qt::SingleShotConnection);
        update->startUpdate();
        EXPECT_TRUE(waitUntil([&] { return installed.has_value(); }));
        return installed;
    }

    TLocalHttpServer server;
    QTemporaryDir installDir;
    std::unique_ptr<TAppUpdate> update;
    int restarts = 0;
};

TEST_F(AppUpdateTest, ControlFileAddressFollowsTheOverride) {
    EXPECT_EQ(update->controlFileUrl().toString(), server.baseUrl() + "/cfiles/quillstat_update.inf");
}

TEST_F(AppUpdateTest, NewerVersionIsOfferedSameVersionIsNot) {
    server.route("/cfiles/quillstat_update.inf", {200, controlFile("1.0.1"), {}});
    // The same object is checked twice; the second, not newer, answer must also clear
    // newVersionAvailable.
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_TRUE(update->newVersionAvailable());
    server.route("/cfiles/quillstat_update.inf", {200, controlFile("1.0.0"), {}});
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Latest);
    EXPECT_FALSE(update->newVersionAvailable());
}

TEST_F(AppUpdateTest, NewerVersionWithoutFilesIsNotOffered) {
    // A newer version with no file lines leaves nothing to install, so it is reported as Latest.
    server.route("/cfiles/quillstat_update.inf", {200, "version 3.0.0\n", {}});
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Latest);
}

TEST_F(AppUpdateTest, MissingOrDamagedControlFileFails) {
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed); // 404
    // A failed request and an unreadable body both give Failed, never Latest.
    server.route("/cfiles/quillstat_update.inf", {200, "garbage", {}});
    EXPECT_EQ(check(), TAppUpdate::TCheckResult::Failed);
}

TEST_F(AppUpdateTest, PreCheckFollowsRedirectsAndUnreachableSiteReportsAnError) {
    // The first path answers with a 302; seeing both paths requested in order shows the redirect
    // was followed, and an empty error means success.
    server.route("/qojtfw/", {302, {}, (server.baseUrl() + "/welcome").toUtf8()});
    server.route("/welcome", {200, "hello", {}});
    std::optional<QString> error;
    QObject::connect(update.get(), &TAppUpdate::preCheckFinished, update.get(),
                     [&](const QString& e) { error = e; });
    update->sendPreCheck();
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
    EXPECT_TRUE(error->isEmpty());
    EXPECT_EQ(server.requests, (QStringList{"/qojtfw/", "/welcome"}));

    error.reset();
    qputenv("QUILLSTAT_SITE_URL", unreachableUrl().toUtf8());
    update->sendPreCheck();
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(error->isEmpty());
}

TEST_F(AppUpdateTest, AcceptedUpdateIsDownloadedVerifiedInstalledAndRestartIsAsked) {
    server.route("/cfiles/quillstat_update.inf", {200, controlFile("1.1.0"), {}});
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    // The handler keeps only the last reported pair; after the whole file both must equal the
    // payload size, 18.
    qint64 lastReceived = -1;
    qint64 lastTotal = -1;
    QObject::connect(update.get(), &TAppUpdate::fileProgress, update.get(),
                     [&](const QString&, qint64 r, qint64 t) {
                         lastReceived = r;
                         lastTotal = t;
                     });
    int asked = 0;
    // Returning true accepts the restart; asked and restarts both at 1 show that the handler was
    // consulted once and the restart action then ran once.
    update->setRestartHandler([&] {
        ++asked;
        return true;
    });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true));
    QFile installed(QDir(installDir.path()).filePath("quillstat"));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), kPayload);
    EXPECT_EQ(lastReceived, kPayload.size());
    EXPECT_EQ(lastTotal, kPayload.size());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(restarts, 1);
}

TEST_F(AppUpdateTest, RestartDeclinedKeepsRunning) {
    server.route("/cfiles/quillstat_update.inf", {200, controlFile("1.1.0"), {}});
    server.route("/cfiles/quillstat", {200, kPayload, {}});
    // Declining still leaves the install reported as successful; only the restart action is
    // skipped.
    update->setRestartHandler([] { return false; });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(true));
    EXPECT_EQ(restarts, 0);
}

TEST_F(AppUpdateTest, FileThatDoesNotMatchItsHashIsNotInstalled) {
    server.route("/cfiles/quillstat_update.inf", {200, controlFile("1.1.0"), {}});
    // These bytes do not match the hash in the control file, so install must report false, the old
    // file must still read "old", no other file, hidden ones included, may be left in the install
    // folder, and no restart may happen.
    server.route("/cfiles/quillstat", {200, QByteArray("tampered bytes!!!\n"), {}});
    QFile existing(QDir(installDir.path()).filePath("quillstat"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    update->setRestartHandler([] { return true; });
    ASSERT_EQ(check(), TAppUpdate::TCheckResult::NewVersion);
    EXPECT_EQ(install(), std::optional<bool>(false));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(installDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"quillstat"});
    EXPECT_EQ(restarts, 0);
}

} // namespace
