/*
 * Drives an update from check to install. newCheck hands each check its settings and records the
 * offer of each check that finishes. startUpdate copies that offer and walks its files one at a
 * time through downloadNext, onFileData and onFileDownloaded, and finishUpdate then installs them.
 * Those steps share fNextFile, fStaged, fHash and fReceived, resetting them for each file.
 * fInstaller is set from startUpdate until failUpdate or finishUpdate resets it, which keeps
 * busy() true meanwhile.
 */
#include "Source/Core/Update/Core.Update.AppUpdate.h"

#include "Source/Core/Update/Core.Update.Failure.h"
#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/Core/Update/Core.Update.Signature.h"

#include <QCoreApplication>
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

QUrl urlFromEnvironment(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QUrl(value.isEmpty() ? QString::fromLatin1(fallback) : value);
}

// Trailing slashes of the base path are dropped first, so a base path "/a/" joined with "/x" gives
// "/a/x", not "/a//x".
QUrl withPath(QUrl base, const QString& path) {
    QString basePath = base.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    base.setPath(basePath + path);
    return base;
}

} // namespace

TAppUpdate::TAppUpdate(QObject* parent)
    : QObject(parent), fNetwork(std::make_unique<QNetworkAccessManager>()),
      fDownload(*fNetwork, fTransferTimeoutMs),
      fControlFile(withPath(updateServerUrl(), QString::fromLatin1(kControlFilePath))),
      fInstallDir(QCoreApplication::applicationDirPath()), fPublicKey(builtInUpdateKey()) {
    // The default restart starts the same program with the same arguments, minus the program name
    // that arguments() puts first, and then quits this one.
    fRestartAction = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
}

TAppUpdate::~TAppUpdate() {
    // Checks still running go before the network they use.
    qDeleteAll(findChildren<TUpdateCheck*>(Qt::FindDirectChildrenOnly));
}

QUrl TAppUpdate::updateServerUrl() {
    return urlFromEnvironment("QUILLSTAT_UPDATE_URL", kDefaultUpdateServer);
}

QUrl TAppUpdate::siteUrl() {
    return urlFromEnvironment("QUILLSTAT_SITE_URL", kDefaultSite);
}

void TAppUpdate::setTransferTimeout(int aMs) {
    // Both are set: checks made later receive the stored value, while the downloader uses it at
    // once.
    fTransferTimeoutMs = aMs;
    fDownload.setTransferTimeout(aMs);
}

TUpdateCheck* TAppUpdate::newCheck() {
    // The settings are copied into the check when it is made, so setters called afterwards do not
    // change it; with this as parent, the check goes with the component.
    auto* check = new TUpdateCheck(*fNetwork,
                                   {withPath(siteUrl(), QString::fromLatin1(kPreCheckPath)), fControlFile,
                                    fInstallDir, fPublicKey, fCheckDeadlineMs, fTransferTimeoutMs},
                                   this);
    // Connected first, so that whoever waits for the check finds the offer in place.
    connect(check, &TUpdateCheck::finished, this, [this, check] { fOffered = check->offered(); });
    return check;
}

void TAppUpdate::startUpdate() {
    // A second request is refused with a signal instead of failUpdate, which would reset the
    // installer of the download under way.
    if (busy()) {
        emit updateFinished(
            false, updateFailure("download", QStringLiteral("an update is already being downloaded")));
        return;
    }
    if (!newVersionAvailable()) {
        emit updateFinished(false,
                            updateFailure("download", QStringLiteral("there is no update to download")));
        return;
    }
    fInstaller = std::make_unique<TUpdateInstaller>(fInstallDir);
    fInstaller->setFileCallHook(fFileCallHook);
    QString error;
    const bool begun = fInstaller->begin(&error);
    if (!fInstaller->earlierUpdate().isEmpty()) emit earlierUpdateRecovered(fInstaller->earlierUpdate());
    if (!begun) {
        failUpdate(updateFailure("download", error));
        return;
    }
    fDownloading = *fOffered;
    fNextFile = 0;
    // One deadline covers all files together; both failUpdate and finishUpdate stop it.
    fDownload.startDeadline(
        fDownloadDeadlineMs,
        QStringLiteral("it took longer than %1 seconds").arg(secondsText(fDownloadDeadlineMs)));
    downloadNext();
}

void TAppUpdate::downloadNext() {
    // Reached once the last file has been accepted, because onFileDownloaded advances fNextFile
    // and calls back here.
    if (fNextFile >= fDownloading.files.size()) {
        finishUpdate();
        return;
    }
    const TUpdateFile& file = fDownloading.files[fNextFile];
    if (fOpenStaged) {
        if (!fOpenStaged(fStaged)) {
            failUpdate(updateFailure("download", writeFailureInWords(fStaged)));
            return;
        }
    } else if (const QString why = fInstaller->openStaged(file.name, fStaged); !why.isEmpty()) {
        failUpdate(updateFailure("download", why));
        return;
    }
    // Hash and byte count start afresh for each file, since onFileDownloaded compares them with
    // that file's announced values.
    fHash.reset();
    fReceived = 0;
    // Plain names resolve beside the control file where it was finally found.
    QNetworkReply* reply = fDownload.get(fDownloading.source.resolved(QUrl(file.name)), true);
    connect(reply, &QNetworkReply::readyRead, &fDownload, [this, reply] { onFileData(reply); });
    connect(reply, &QNetworkReply::finished, &fDownload, [this, reply] { onFileDownloaded(reply); });
}

void TAppUpdate::onFileData(QNetworkReply* reply) {
    // Once the download has been stopped, further data is dropped without being written.
    if (!fDownload.stopped().isEmpty()) return;
    const TUpdateFile& file = fDownloading.files[fNextFile];
    const QByteArray chunk = reply->readAll();
    fReceived += chunk.size();
    // Checked before hashing and writing, so no byte beyond the announced size reaches the staged
    // file: with 100 bytes announced, chunks of 60 and 60 stop at 120 before the second chunk is
    // written.
    if (fReceived > file.size) {
        fDownload.stop(
            QStringLiteral("more than the %1 bytes announced for %2 arrived").arg(file.size).arg(file.name));
        return;
    }
    fHash.addData(chunk);
    if (fStaged.write(chunk) != chunk.size()) {
        fDownload.stop(writeFailureInWords(fStaged));
        return;
    }
    emit fileProgress(file.name, fReceived, file.size);
}

void TAppUpdate::onFileDownloaded(QNetworkReply* reply) {
    reply->deleteLater();
    fDownload.done();
    const TUpdateFile file = fDownloading.files[fNextFile];
    // Data left unread since the last readyRead is taken here, but only when nothing has gone
    // wrong.
    if (fDownload.stopped().isEmpty() && reply->error() == QNetworkReply::NoError) onFileData(reply);
    // Causes are tried in order and the first one wins: a stop reason, a network error, a failed
    // flush, a wrong size, then a wrong checksum.
    QString error = fDownload.stopped();
    if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
        error = requestFailureInWords(*reply, QStringLiteral("the update server"),
                                      QStringLiteral("the file %1").arg(file.name), fTransferTimeoutMs);
    if (error.isEmpty() && !fStaged.flush()) error = writeFailureInWords(fStaged);
    fStaged.close();
    if (error.isEmpty() && fReceived != file.size)
        error = QStringLiteral("%1 bytes of %2 arrived, %3 were announced")
                    .arg(fReceived)
                    .arg(file.name)
                    .arg(file.size);
    // toHex yields lower-case digits, so the announced checksum matches only when it is written in
    // lower case.
    if (error.isEmpty() && fHash.result().toHex() != file.sha256)
        error =
            QStringLiteral("%1 does not match its SHA-256 checksum, so it is not the file that was signed")
                .arg(file.name);
    if (!error.isEmpty()) {
        failUpdate(updateFailure("download", error));
        return;
    }
    emit fileProgress(file.name, file.size, file.size);
    ++fNextFile;
    downloadNext();
}

void TAppUpdate::failUpdate(const QString& message) {
    fDownload.stopDeadline();
    qCInfo(lcUpdate) << message;
    fStaged.close();
    // The staging folder goes with the installer, unless it keeps files an install could not put back.
    fInstaller.reset();
    emit updateFinished(false, message);
}

void TAppUpdate::finishUpdate() {
    fDownload.stopDeadline();
    // Every file arrived and matched: only now is anything beside the program replaced, all or nothing.
    QString error;
    if (!fInstaller->install(fDownloading.files, fDownloading.version.toString(), &error)) {
        failUpdate(updateFailure("installation", error));
        return;
    }
    fInstaller.reset();
    qCInfo(lcUpdate) << "version" << fDownloading.version.toString() << "installed in" << fInstallDir;
    emit updateFinished(true, QString());
    // The restart handler is asked only after success has been signalled, and the action runs only
    // when the handler returns true.
    if (fRestartHandler && fRestartHandler() && fRestartAction) fRestartAction();
}
