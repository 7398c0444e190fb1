#pragma once

#include "Source/Core/Core.Folder.h"
#include "Source/Core/Update/Core.Update.Check.h"
#include "Source/Core/Update/Core.Update.ControlFile.h"
#include "Source/Core/Update/Core.Update.Requests.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class TUpdateInstaller;

// The application-update component: checks (see TUpdateCheck) offer a newer version than the running one
// only when the control file's signature verifies against the program's public key; the component then
// downloads the offered files with progress into a staging folder, checks their size and SHA-256, and
// installs them beside the program for the next start (all or nothing). Everything runs asynchronously on
// the thread that owns the component; results arrive as signals. Each check, and a download, ends at its
// own overall deadline.
class TAppUpdate : public QObject {
    Q_OBJECT
public:
    using TCheckResult = TUpdateCheck::TResult;

    explicit TAppUpdate(QObject* parent = nullptr);
    ~TAppUpdate() override;

    // The update server and the web site; QUILLSTAT_UPDATE_URL and QUILLSTAT_SITE_URL override them.
    static QUrl updateServerUrl();
    static QUrl siteUrl();
    // The control file: "/cfiles/quillstat_update.inf" on the update server.
    QUrl controlFileUrl() const { return fControlFile; }
    void setControlFileUrl(const QUrl& url) { fControlFile = url; }

    // Where accepted files are installed (the program's folder unless set).
    QString installDir() const { return fInstallDir; }
    void setInstallDir(const QString& dir) { fInstallDir = dir; }

    // The Ed25519 public key (32 raw bytes) the control file's signature must verify against; the one built
    // into the program unless set.
    void setPublicKey(const QByteArray& aKey) { fPublicKey = aKey; }
    // The overall deadlines of a check (the pre-check request and the control file with its signature each)
    // and of a download (all files together), in milliseconds; they hold for checks made from then on.
    void setCheckDeadline(int aMs) { fCheckDeadlineMs = aMs; }
    void setDownloadDeadline(int aMs) { fDownloadDeadlineMs = aMs; }
    // How long a request may go without a byte before it is given up, in milliseconds.
    void setTransferTimeout(int aMs);
    // Called before every file call while installing, for tests (see TFileCallHook).
    void setFileCallHook(TFileCallHook aHook) { fFileCallHook = std::move(aHook); }

    // How a staged file is opened for writing (in the staging folder unless replaced, for tests).
    void setOpenStaged(std::function<bool(QFile&)> aOpen) { fOpenStaged = std::move(aOpen); }

    // Asked after an update was installed; the program restarts exactly when it returns true.
    void setRestartHandler(std::function<bool()> handler) { fRestartHandler = std::move(handler); }
    const std::function<bool()>& restartHandler() const { return fRestartHandler; }
    // What restarting means (starting the program again and quitting this one unless replaced).
    void setRestartAction(std::function<void()> action) { fRestartAction = std::move(action); }

    // A new check with the settings above, owned by the component; connect to its finished signal, then
    // run it. The newer version it finds is the one startUpdate downloads.
    TUpdateCheck* newCheck();
    // Whether the last check that ended found a newer version with files to download, and those files.
    bool newVersionAvailable() const { return fOffered.has_value() && !fOffered->files.isEmpty(); }
    std::optional<TUpdateInfo> offered() const { return fOffered; }
    // Downloads, verifies and installs the offered files; ends with updateFinished.
    void startUpdate();

    // Whether a download is under way.
    bool busy() const { return fDownload.busy() || fInstaller != nullptr; }

signals:
    void fileProgress(const QString& name, qint64 received, qint64 total);
    void updateFinished(bool installed, const QString& error);
    // An update that was cut short before was completed or undone (or could not be) before this one began;
    // what was done, for the user.
    void earlierUpdateRecovered(const QString& message);

private:
    void downloadNext();
    void onFileData(QNetworkReply* reply);
    void onFileDownloaded(QNetworkReply* reply);
    void failUpdate(const QString& message);
    void finishUpdate();

    std::unique_ptr<QNetworkAccessManager> fNetwork;
    TUpdateRequests fDownload;
    QUrl fControlFile;
    QString fInstallDir;
    QByteArray fPublicKey;
    int fCheckDeadlineMs = 60000;
    int fDownloadDeadlineMs = 30 * 60000;
    int fTransferTimeoutMs = 20000;
    std::optional<TUpdateInfo> fOffered;
    TUpdateInfo fDownloading; // the offer being downloaded: a check that ends meanwhile does not change it
    qsizetype fNextFile = 0;
    std::unique_ptr<TUpdateInstaller> fInstaller;
    QFile fStaged; // the file being downloaded
    QCryptographicHash fHash{QCryptographicHash::Sha256};
    qint64 fReceived = 0;
    TFileCallHook fFileCallHook;
    std::function<bool(QFile&)> fOpenStaged;
    std::function<bool()> fRestartHandler;
    std::function<void()> fRestartAction;
};
