/*
 * Checks for, downloads and installs updates, running one network request at a time.
 * checkForNewVersion fetches a control file, then its signature beside where the control file was
 * finally found, verifies it with the built-in key before parsing, and offers the update only when
 * it is newer and every named file can be replaced. startUpdate downloads the offered files one by
 * one into staging, checking size and SHA-256, and installs them together once all have arrived.
 * fReply, fExpired and the single-shot fDeadline are shared: a deadline, redirect or size limit
 * records its reason in fExpired and aborts fReply, and the finished handler reports that reason.
 */
#include "Source/Views/View.AppUpdate.h"

#include "Source/Views/View.UpdateFailure.h"
#include "Source/Views/View.UpdateInstaller.h"
#include "Source/Views/View.UpdateSignature.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

namespace {

Q_LOGGING_CATEGORY(lcUpdate, "quillstat.update")

const char* const kDefaultUpdateServer = "https://update.quillstat.org";
const char* const kDefaultSite = "http://www.quillstat.org";
const char* const kControlFilePath = "/cfiles/quillstat_update.inf";
const char* const kPreCheckPath = "/qojtfw/";

constexpr qint64 kMaxSignatureFile = 1024;
constexpr qint64 kReadBuffer = 256 * 1024; // what the network layer holds for us before it waits

// An unset or empty environment variable falls back to the built-in address.
QUrl urlFromEnvironment(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QUrl(value.isEmpty() ? QString::fromLatin1(fallback) : value);
}

// Trailing slashes of the base path are removed before path is appended: base path "/a/" with "/b"
// gives "/a/b".
QUrl withPath(QUrl base, const QString& path) {
    QString basePath = base.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    base.setPath(basePath + path);
    return base;
}

// The signature lies beside the control file, under its name with ".sig" added.
QUrl signatureUrl(QUrl control) {
    // Query and fragment are dropped: a control file at "/f.inf?x=1" gives "/f.inf.sig".
    control.setPath(control.path() + QStringLiteral(".sig"));
    control.setQuery(QString());
    control.setFragment(QString());
    return control;
}

// Milliseconds as seconds: 1500 gives "1.5" and 30000 gives "30".
QString secondsText(int ms) {
    return QString::number(ms / 1000.0);
}

} // namespace

// https is accepted for any host; plain http only for the name localhost or a loopback IP literal;
// any other scheme, an invalid URL or one without a host is refused.
bool isSecureUpdateUrl(const QUrl& aUrl) {
    if (!aUrl.isValid() || aUrl.host().isEmpty()) return false;
    const QString scheme = aUrl.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    if (aUrl.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(aUrl.host());
    return !address.isNull() && address.isLoopback();
}

// Staged files are opened with NewOnly, so a file already present under a staged name makes the
// open fail instead of being overwritten.
TAppUpdate::TAppUpdate(QObject* parent)
    : QObject(parent), fNetwork(std::make_unique<QNetworkAccessManager>()),
      fControlFile(withPath(updateServerUrl(), QString::fromLatin1(kControlFilePath))),
      fInstallDir(QCoreApplication::applicationDirPath()), fPublicKey(builtInUpdateKey()),
      fOpenStaged([](QFile& file) { return file.open(QIODevice::WriteOnly | QIODevice::NewOnly); }) {
    // The default restart launches the program again with the same arguments, minus the program
    // path, and then quits.
    fRestartAction = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
    fDeadline.setSingleShot(true);
}

TAppUpdate::~TAppUpdate() {
    // Handlers are disconnected before the abort, because abort emits finished and the handlers
    // would otherwise run on an object being destroyed.
    if (fReply) {
        disconnect(fReply, nullptr, this, nullptr);
        fReply->abort();
    }
}

QUrl TAppUpdate::updateServerUrl() {
    return urlFromEnvironment("QUILLSTAT_UPDATE_URL", kDefaultUpdateServer);
}

QUrl TAppUpdate::siteUrl() {
    return urlFromEnvironment("QUILLSTAT_SITE_URL", kDefaultSite);
}

void TAppUpdate::startDeadline(int ms, std::function<void()> expired) {
    // Only the latest expiry handler stays connected to the timer.
    fDeadline.disconnect(this);
    connect(&fDeadline, &QTimer::timeout, this, std::move(expired));
    fDeadline.start(ms);
}

void TAppUpdate::stopDeadline() {
    fDeadline.stop();
    fDeadline.disconnect(this);
}

QNetworkReply* TAppUpdate::get(const QUrl& url, bool secure) {
    QNetworkRequest request(url);
    // Update files only ever come from secure addresses, also after a redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         secure ? QNetworkRequest::UserVerifiedRedirectPolicy
                                : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(fTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quillstat/") + QLatin1String(kQuillstatVersion));
    QNetworkReply* reply = fNetwork->get(request);
    reply->setReadBufferSize(kReadBuffer);
    fReply = reply;
    // Each request starts with no reason recorded, so a reason left by an earlier request is not
    // reported for this one.
    fExpired.clear();
    if (secure) {
        // Under the user-verified policy a redirect waits for redirectAllowed; a target that
        // isSecureUpdateUrl refuses aborts the reply, with the reason in fExpired.
        connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
            if (isSecureUpdateUrl(to)) {
                emit reply->redirectAllowed();
                return;
            }
            fExpired = QStringLiteral("the server sent the request on to %1, which is not an https address")
                           .arg(to.toString());
            reply->abort();
        });
    }
    return reply;
}

void TAppUpdate::fetch(const QUrl& url, qint64 cap, const QString& what, TDone done) {
    QNetworkReply* reply = get(url, true);
    auto body = std::make_shared<QByteArray>();
    // The cap holds for the bytes that arrive, whatever the server announced.
    auto take = [this, reply, body, cap, what] {
        *body += reply->read(cap + 1 - body->size());
        if (body->size() > cap && fExpired.isEmpty()) {
            fExpired = QStringLiteral("%1 is larger than %2 bytes").arg(what).arg(cap);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, take, what, done] {
        reply->deleteLater();
        fReply.clear();
        // Drains what is left once the reply has succeeded, so the size check also sees the final
        // bytes.
        if (fExpired.isEmpty() && reply->error() == QNetworkReply::NoError) take();
        // A recorded reason takes precedence over the reply's own error, which after an abort only
        // says the request was cancelled.
        QString error = fExpired;
        if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
            error =
                requestFailureInWords(*reply, QStringLiteral("the update server"), what, fTransferTimeoutMs);
        // The final URL after redirects is passed on, so the signature is looked up beside it.
        done(*body, error, reply->url());
    });
}

void TAppUpdate::sendPreCheck() {
    // The pre-check may use plain http; redirects follow the policy that refuses a move from https
    // to http.
    QNetworkReply* reply = get(withPath(siteUrl(), QString::fromLatin1(kPreCheckPath)), false);
    startDeadline(fCheckDeadlineMs, [this] {
        fExpired = QStringLiteral("the Quillstat web site did not answer within %1 seconds")
                       .arg(secondsText(fCheckDeadlineMs));
        if (fReply) fReply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        fReply.clear();
        stopDeadline();
        // Any HTTP answer will do, an error page included; only a site that cannot be reached fails.
        const bool answered =
            fExpired.isEmpty() && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const QString error =
            answered ? QString()
                     : updateFailure("check", !fExpired.isEmpty()
                                                  ? fExpired
                                                  : requestFailureInWords(
                                                        *reply, QStringLiteral("the Quillstat web site"),
                                                        QStringLiteral("its home page"), fTransferTimeoutMs));
        if (!error.isEmpty()) qCInfo(lcUpdate) << "pre-check request failed:" << error;
        emit preCheckFinished(error);
    });
}

// fOffered is cleared first and both refusals below happen before any request, so a failed check
// leaves no update on offer.
void TAppUpdate::checkForNewVersion() {
    fOffered.reset();
    if (!isSecureUpdateUrl(fControlFile)) {
        failCheck(
            QStringLiteral("updates are only fetched over https, and %1 is not an https address; nothing "
                           "was fetched")
                .arg(fControlFile.toString()));
        return;
    }
    if (fPublicKey.size() != kUpdatePublicKeyBytes) {
        failCheck(QStringLiteral("this copy of Quillstat holds no key to verify updates with, so no update "
                                 "information is used"));
        return;
    }
    // One deadline covers both the control file and its signature.
    startDeadline(fCheckDeadlineMs, [this] {
        fExpired = QStringLiteral("it took longer than %1 seconds").arg(secondsText(fCheckDeadlineMs));
        if (fReply) fReply->abort();
    });
    fetch(fControlFile, kMaxControlFile, QStringLiteral("the update control file"),
          [this](const QByteArray& control, const QString& error, const QUrl& finalUrl) {
              if (!error.isEmpty()) {
                  failCheck(error);
                  return;
              }
              fControlFileFinal = finalUrl;
              // The control file is captured by value, so it is still available when the signature
              // arrives.
              fetch(signatureUrl(finalUrl), kMaxSignatureFile, QStringLiteral("the signature"),
                    [this, control](const QByteArray& signature, const QString& sigError, const QUrl&) {
                        onSignature(control, signature, sigError);
                    });
          });
}

void TAppUpdate::onSignature(const QByteArray& control, const QByteArray& signature, const QString& error) {
    if (!error.isEmpty()) {
        failCheck(
            QStringLiteral("the update information was ignored, as its signature could not be fetched (%1)")
                .arg(error));
        return;
    }
    // The signature is checked before parsing, so content that does not verify is never parsed.
    if (!verifyUpdateSignature(control, signature, fPublicKey)) {
        failCheck(
            QStringLiteral("the update information was ignored, as its signature does not match, so it may "
                           "not come from the makers of Quillstat"));
        return;
    }
    QString parseError;
    const auto info = parseUpdateControlFile(control, &parseError);
    if (!info) {
        failCheck(parseError);
        return;
    }
    // A version that is not newer than the running one finishes as Latest without the files being
    // checked.
    if (info->version > currentVersion()) {
        // Only plain files are ever replaced: anything else under an offered name refuses the whole update.
        for (const TUpdateFile& file : std::as_const(info->files))
            if (const QString reason = whyNotReplaceable(fInstallDir, file.name); !reason.isEmpty()) {
                failCheck(reason);
                return;
            }
        fOffered = info;
    }
    // The deadline is stopped here only after every check passes; each failure stops it inside
    // failCheck.
    stopDeadline();
    emit checkFinished(newVersionAvailable() ? TCheckResult::NewVersion : TCheckResult::Latest, QString());
}

void TAppUpdate::failCheck(const QString& reason) {
    stopDeadline();
    const QString error = updateFailure("check", reason);
    qCInfo(lcUpdate) << error;
    emit checkFinished(TCheckResult::Failed, error);
}

void TAppUpdate::startUpdate() {
    // A call with no offer, or while busy, fails at once through updateFinished.
    if (!newVersionAvailable() || busy()) {
        emit updateFinished(false,
                            updateFailure("download", QStringLiteral("there is no update to download")));
        return;
    }
    fInstaller = std::make_unique<TUpdateInstaller>(fInstallDir);
    // A rename function set on this object is handed on to the installer.
    if (fRename) fInstaller->setRename(fRename);
    QString error;
    if (!fInstaller->begin(&error)) {
        failUpdate(updateFailure("download", error));
        return;
    }
    fNextFile = 0;
    // One deadline covers the download of all files together, not each file separately.
    startDeadline(fDownloadDeadlineMs, [this] {
        fExpired = QStringLiteral("it took longer than %1 seconds").arg(secondsText(fDownloadDeadlineMs));
        if (fReply) fReply->abort();
    });
    downloadNext();
}

void TAppUpdate::downloadNext() {
    // Once past the last file, the download is complete and installation follows.
    if (fNextFile >= fOffered->files.size()) {
        finishUpdate();
        return;
    }
    const TUpdateFile& file = fOffered->files[fNextFile];
    fStaged.setFileName(fInstaller->stagedPath(file.name));
    if (!fOpenStaged(fStaged)) {
        failUpdate(updateFailure("download", writeFailureInWords(fStaged)));
        return;
    }
    // The hash and the byte count restart for each file.
    fHash.reset();
    fReceived = 0;
    // Plain names resolve beside the control file where it was finally found.
    QNetworkReply* reply = get(fControlFileFinal.resolved(QUrl(file.name)), true);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onFileData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFileDownloaded(reply); });
}

void TAppUpdate::onFileData(QNetworkReply* reply) {
    // Once a reason is recorded, later data from the aborted reply is ignored.
    if (!fExpired.isEmpty()) return;
    const TUpdateFile& file = fOffered->files[fNextFile];
    const QByteArray chunk = reply->readAll();
    fReceived += chunk.size();
    // The size is checked before the chunk is hashed or written, so no byte beyond the announced
    // size reaches the staged file.
    if (fReceived > file.size) {
        fExpired =
            QStringLiteral("more than the %1 bytes announced for %2 arrived").arg(file.size).arg(file.name);
        reply->abort();
        return;
    }
    fHash.addData(chunk);
    if (fStaged.write(chunk) != chunk.size()) {
        fExpired = writeFailureInWords(fStaged);
        reply->abort();
        return;
    }
    emit fileProgress(file.name, fReceived, file.size);
}

void TAppUpdate::onFileDownloaded(QNetworkReply* reply) {
    reply->deleteLater();
    fReply.clear();
    const TUpdateFile file = fOffered->files[fNextFile];
    // The remaining data is read only for a reply that succeeded with no reason recorded.
    if (fExpired.isEmpty() && reply->error() == QNetworkReply::NoError) onFileData(reply);
    QString error = fExpired;
    if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
        error = requestFailureInWords(*reply, QStringLiteral("the update server"),
                                      QStringLiteral("the file %1").arg(file.name), fTransferTimeoutMs);
    // The checks run in order and the first failure wins: network, flush, size, then the checksum,
    // whose lower-case hex is compared exactly with the announced text.
    if (error.isEmpty() && !fStaged.flush()) error = writeFailureInWords(fStaged);
    fStaged.close();
    if (error.isEmpty() && fReceived != file.size)
        error = QStringLiteral("%1 bytes of %2 arrived, %3 were announced")
                    .arg(fReceived)
                    .arg(file.name)
                    .arg(file.size);
    if (error.isEmpty() && fHash.result().toHex() != file.sha256)
        error =
            QStringLiteral("%1 does not match its SHA-256 checksum, so it is not the file that was signed")
                .arg(file.name);
    if (!error.isEmpty()) {
        failUpdate(updateFailure("download", error));
        return;
    }
    emit fileProgress(file.name, file.size, file.size);
    // On success the next file starts from this same handler, so files download strictly one after
    // another.
    ++fNextFile;
    downloadNext();
}

void TAppUpdate::failUpdate(const QString& message) {
    stopDeadline();
    qCInfo(lcUpdate) << message;
    fStaged.close();
    fInstaller.reset(); // the staging folder goes; nothing beside the program was changed
    emit updateFinished(false, message);
}

void TAppUpdate::finishUpdate() {
    stopDeadline();
    // Every file arrived and matched: only now is anything beside the program replaced, all or nothing.
    QStringList names;
    for (const TUpdateFile& file : std::as_const(fOffered->files))
        names << file.name;
    QString error;
    // Every offered name goes to the installer in one call, together with the new version text.
    if (!fInstaller->install(names, fOffered->version.toString(), &error)) {
        failUpdate(updateFailure("installation", error));
        return;
    }
    fInstaller.reset();
    qCInfo(lcUpdate) << "version" << fOffered->version.toString() << "installed in" << fInstallDir;
    emit updateFinished(true, QString());
    // A restart happens only when a restart handler is set and returns true.
    if (fRestartHandler && fRestartHandler() && fRestartAction) fRestartAction();
}
