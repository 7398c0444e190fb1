#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The update control file, a small text format of our own:
//
//   # comment lines and blank lines are ignored
//   version 1.2.0
//   file quillstat 1843200 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// "version" occurs once; each "file" line names a plain file name (no folders), its size in bytes and
// the SHA-256 of its content in hexadecimal. Files are fetched from the control file's own folder.
struct TUpdateFile {
    QString name;
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

struct TUpdateInfo {
    QVersionNumber version;
    QList<TUpdateFile> files;
};

// Parses a control file; nothing, with the reason in *error, when it is not one.
std::optional<TUpdateInfo> parseUpdateControlFile(const QByteArray& text, QString* error);

// The application-update component: fetches the control file, tells whether a newer version than the
// running one is offered, downloads the offered files with progress, verifies their size and SHA-256,
// and installs them beside the program for the next start. Everything runs asynchronously on the
// thread that owns the component; results arrive as signals.
class TAppUpdate : public QObject {
    Q_OBJECT
public:
    enum class TCheckResult { Failed, Latest, NewVersion };
    Q_ENUM(TCheckResult)

    explicit TAppUpdate(QObject* parent = nullptr);
    ~TAppUpdate() override;

    // The running version.
    static QVersionNumber currentVersion() { return {1, 0, 0}; }
    // The update server and the web site; QUILLSTAT_UPDATE_URL and QUILLSTAT_SITE_URL override them.
    static QUrl updateServerUrl();
    static QUrl siteUrl();
    // The control file: "/cfiles/quillstat_update.inf" on the update server.
    QUrl controlFileUrl() const { return fControlFile; }
    void setControlFileUrl(const QUrl& url) { fControlFile = url; }

    // Where accepted files are installed (the program's folder unless set).
    QString installDir() const { return fInstallDir; }
    void setInstallDir(const QString& dir) { fInstallDir = dir; }

    // Asked after an update was installed; the program restarts exactly when it returns true.
    void setRestartHandler(std::function<bool()> handler) { fRestartHandler = std::move(handler); }
    const std::function<bool()>& restartHandler() const { return fRestartHandler; }
    // What restarting means (starting the program again and quitting this one unless replaced).
    void setRestartAction(std::function<void()> action) { fRestartAction = std::move(action); }

    // The plain request sent to the web site before each check; its answer is not read.
    void sendPreCheck();
    // Fetches the control file; ends with checkFinished.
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
    QNetworkReply* get(const QUrl& url);
    void onControlFile(QNetworkReply* reply);
    void downloadNext();
    void onFileDownloaded(QNetworkReply* reply);
    void failUpdate(const QString& error);
    void finishUpdate();

    std::unique_ptr<QNetworkAccessManager> fNetwork;
    QPointer<QNetworkReply> fReply; // the request in flight, owned by the network manager
    QUrl fControlFile;
    QString fInstallDir;
    std::optional<TUpdateInfo> fOffered;
    qsizetype fNextFile = 0;
    QList<QString> fDownloaded; // temporary files waiting to be installed
    std::function<bool()> fRestartHandler;
    std::function<void()> fRestartAction;
};
