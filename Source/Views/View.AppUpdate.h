#pragma once

#include "Source/Core/Core.Version.h"
#include "Source/Views/View.UpdateControlFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class TUpdateInstaller;

// Whether updates may be fetched from aUrl: https, or plain http on this machine (a loopback address,
// for tests).
bool isSecureUpdateUrl(const QUrl& aUrl);

// The application-update component: fetches the control file and its signature, offers a newer version
// than the running one only when the signature verifies against the program's public key, downloads the
// offered files with progress into a staging folder, checks their size and SHA-256, and installs them beside
// the program for the next start (all or nothing). Everything runs asynchronously on the thread that owns
// the component; results arrive as signals. A check, and a download, each end at an overall deadline.
class TAppUpdate : public QObject {
    Q_OBJECT
public:
    enum class TCheckResult { Failed, Latest, NewVersion };
    Q_ENUM(TCheckResult)

    explicit TAppUpdate(QObject* parent = nullptr);
    ~TAppUpdate() override;

    // The running version.
    static QVersionNumber currentVersion() {
        return {kQuillstatVersionMajor, kQuillstatVersionMinor, kQuillstatVersionPatch};
    }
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
    // and of a download (all files together), in milliseconds.
    void setCheckDeadline(int aMs) { fCheckDeadlineMs = aMs; }
    void setDownloadDeadline(int aMs) { fDownloadDeadlineMs = aMs; }
    // How long a request may go without a byte before it is given up, in milliseconds.
    void setTransferTimeout(int aMs) { fTransferTimeoutMs = aMs; }
    // The operation that moves files into place while installing (a plain rename unless replaced, for
    // tests).
    void setRename(std::function<bool(const QString&, const QString&)> aRename) {
        fRename = std::move(aRename);
    }

    // How a staged file is opened for writing, its name already set (as a new file unless replaced, for
    // tests).
    void setOpenStaged(std::function<bool(QFile&)> aOpen) { fOpenStaged = std::move(aOpen); }

    // Asked after an update was installed; the program restarts exactly when it returns true.
    void setRestartHandler(std::function<bool()> handler) { fRestartHandler = std::move(handler); }
    const std::function<bool()>& restartHandler() const { return fRestartHandler; }
    // What restarting means (starting the program again and quitting this one unless replaced).
    void setRestartAction(std::function<void()> action) { fRestartAction = std::move(action); }

    // The plain request sent to the web site before each check; its answer is not read.
    void sendPreCheck();
    // Fetches the control file and its signature; ends with checkFinished. A control file that is unsigned
    // or whose signature does not verify is ignored, and so is one naming a file that is not a plain file in
    // the install folder: the result is Failed with the reason.
    void checkForNewVersion();
    // Whether the last check found a newer version with files to download, and those files.
    bool newVersionAvailable() const { return fOffered.has_value() && !fOffered->files.isEmpty(); }
    std::optional<TUpdateInfo> offered() const { return fOffered; }
    // Downloads, verifies and installs the offered files; ends with updateFinished.
    void startUpdate();

    bool busy() const { return !fReply.isNull(); }

signals:
    void preCheckFinished(const QString& error); // empty when the site answered
    void checkFinished(TAppUpdate::TCheckResult result, const QString& error);
    void fileProgress(const QString& name, qint64 received, qint64 total);
    void updateFinished(bool installed, const QString& error);

private:
    // The body, the reason when the request failed, and the address the answer came from after redirects.
    using TDone = std::function<void(const QByteArray& body, const QString& error, const QUrl& finalUrl)>;

    QNetworkReply* get(const QUrl& url, bool secure);
    // A GET of at most cap bytes from a secure address.
    void fetch(const QUrl& url, qint64 cap, const QString& what, TDone done);
    void startDeadline(int ms, std::function<void()> expired);
    void stopDeadline();
    void onControlFile(const QByteArray& body);
    void onSignature(const QByteArray& control, const QByteArray& signature, const QString& error);
    // Ends the check as Failed: "The update check failed: <reason>."
    void failCheck(const QString& reason);
    void downloadNext();
    void onFileData(QNetworkReply* reply);
    void onFileDownloaded(QNetworkReply* reply);
    void failUpdate(const QString& message);
    void finishUpdate();

    std::unique_ptr<QNetworkAccessManager> fNetwork;
    QPointer<QNetworkReply> fReply; // the request in flight, owned by the network manager
    QUrl fControlFile;
    QUrl fControlFileFinal; // where the control file came from after redirects: files are fetched beside it
    QString fInstallDir;
    QByteArray fPublicKey;
    int fCheckDeadlineMs = 60000;
    int fDownloadDeadlineMs = 30 * 60000;
    int fTransferTimeoutMs = 20000;
    QTimer fDeadline;
    QString fExpired; // why the request in flight was stopped (deadline or an address refused)
    std::optional<TUpdateInfo> fOffered;
    qsizetype fNextFile = 0;
    std::unique_ptr<TUpdateInstaller> fInstaller;
    QFile fStaged; // the file being downloaded
    QCryptographicHash fHash{QCryptographicHash::Sha256};
    qint64 fReceived = 0;
    std::function<bool(const QString&, const QString&)> fRename;
    std::function<bool(QFile&)> fOpenStaged;
    std::function<bool()> fRestartHandler;
    std::function<void()> fRestartAction;
};
