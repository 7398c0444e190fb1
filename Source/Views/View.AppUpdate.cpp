#include "Source/Views/View.AppUpdate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>

namespace {

Q_LOGGING_CATEGORY(lcUpdate, "quillstat.update")

const char* const kDefaultUpdateServer = "https://update.quillstat.org";
const char* const kDefaultSite = "http://www.quillstat.org";
const char* const kControlFilePath = "/cfiles/quillstat_update.inf";
const char* const kPreCheckPath = "/qojtfw/";

constexpr qint64 kMaxControlFile = 64 * 1024;
constexpr qint64 kMaxUpdateFile = 512LL * 1024 * 1024;
constexpr int kMaxFiles = 64;
constexpr int kTransferTimeoutMs = 20000;

QUrl urlFromEnvironment(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QUrl(value.isEmpty() ? QString::fromLatin1(fallback) : value);
}

QUrl withPath(QUrl base, const QString& path) {
    QString basePath = base.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    base.setPath(basePath + path);
    return base;
}

// A plain file name: no folders, no hidden or parent names, nothing a shell or file system reads specially.
bool isPlainFileName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.+-]{0,127}$"));
    return plain.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

std::optional<TUpdateFile> parseFileLine(const QStringList& fields, QString* error) {
    if (fields.size() != 4) {
        *error = QStringLiteral("a file line needs a name, a size and a SHA-256");
        return std::nullopt;
    }
    TUpdateFile file;
    file.name = fields[1];
    bool ok = false;
    file.size = fields[2].toLongLong(&ok);
    file.sha256 = fields[3].toLatin1().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!isPlainFileName(file.name))
        *error = QStringLiteral("the file name \"%1\" is not a plain file name").arg(file.name);
    else if (!ok || file.size < 0 || file.size > kMaxUpdateFile)
        *error = QStringLiteral("the size of \"%1\" is not valid").arg(file.name);
    else if (!hex.match(QString::fromLatin1(file.sha256)).hasMatch())
        *error = QStringLiteral("the SHA-256 of \"%1\" is not valid").arg(file.name);
    else
        return file;
    return std::nullopt;
}

} // namespace

std::optional<TUpdateInfo> parseUpdateControlFile(const QByteArray& text, QString* error) {
    QString reason;
    TUpdateInfo info;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && reason.isEmpty(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields[0] == QLatin1String("version") && fields.size() == 2 && info.version.isNull()) {
            info.version = QVersionNumber::fromString(fields[1]);
            if (info.version.isNull())
                reason = QStringLiteral("the version \"%1\" is not valid").arg(fields[1]);
        } else if (fields[0] == QLatin1String("file")) {
            if (info.files.size() >= kMaxFiles)
                reason = QStringLiteral("too many files");
            else if (auto file = parseFileLine(fields, &reason))
                info.files << *file;
        } else {
            reason = QStringLiteral("unexpected line \"%1\"").arg(line.left(40));
        }
        if (!reason.isEmpty()) reason = QStringLiteral("line %1: %2").arg(i + 1).arg(reason);
    }
    if (reason.isEmpty() && info.version.isNull()) reason = QStringLiteral("no version line");
    if (!reason.isEmpty()) {
        if (error) *error = QStringLiteral("The update control file is not valid (%1)").arg(reason);
        return std::nullopt;
    }
    return info;
}

TAppUpdate::TAppUpdate(QObject* parent)
    : QObject(parent), fNetwork(std::make_unique<QNetworkAccessManager>()),
      fControlFile(withPath(updateServerUrl(), QString::fromLatin1(kControlFilePath))),
      fInstallDir(QCoreApplication::applicationDirPath()) {
    fRestartAction = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
}

TAppUpdate::~TAppUpdate() {
    if (fReply) fReply->abort();
}

QUrl TAppUpdate::updateServerUrl() {
    return urlFromEnvironment("QUILLSTAT_UPDATE_URL", kDefaultUpdateServer);
}

QUrl TAppUpdate::siteUrl() {
    return urlFromEnvironment("QUILLSTAT_SITE_URL", kDefaultSite);
}

QNetworkReply* TAppUpdate::get(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillstat/1.0.0"));
    QNetworkReply* reply = fNetwork->get(request);
    fReply = reply;
    return reply;
}

void TAppUpdate::sendPreCheck() {
    QNetworkReply* reply = get(withPath(siteUrl(), QString::fromLatin1(kPreCheckPath)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        fReply.clear();
        // Any HTTP answer will do, an error page included; only a site that cannot be reached fails.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const QString error = answered ? QString() : reply->errorString();
        if (!error.isEmpty()) qCInfo(lcUpdate) << "pre-check request failed:" << error;
        emit preCheckFinished(error);
    });
}

void TAppUpdate::checkForNewVersion() {
    fOffered.reset();
    QNetworkReply* reply = get(fControlFile);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxControlFile) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onControlFile(reply); });
}

void TAppUpdate::onControlFile(QNetworkReply* reply) {
    reply->deleteLater();
    fReply.clear();
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcUpdate) << "update check failed:" << reply->errorString();
        emit checkFinished(TCheckResult::Failed, reply->errorString());
        return;
    }
    QString error;
    const auto info = parseUpdateControlFile(reply->readAll(), &error);
    if (!info) {
        qCInfo(lcUpdate) << error;
        emit checkFinished(TCheckResult::Failed, error);
        return;
    }
    if (info->version > currentVersion()) fOffered = info;
    emit checkFinished(newVersionAvailable() ? TCheckResult::NewVersion : TCheckResult::Latest, QString());
}

void TAppUpdate::startUpdate() {
    if (!newVersionAvailable() || busy()) {
        emit updateFinished(false, QStringLiteral("No update to install"));
        return;
    }
    fNextFile = 0;
    fDownloaded.clear();
    downloadNext();
}

void TAppUpdate::downloadNext() {
    if (fNextFile >= fOffered->files.size()) {
        finishUpdate();
        return;
    }
    const TUpdateFile file = fOffered->files[fNextFile];
    QNetworkReply* reply = get(fControlFile.resolved(QUrl(file.name)));
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, file](qint64 received, qint64) {
        if (received > file.size) {
            reply->abort();
            return;
        }
        emit fileProgress(file.name, received, file.size);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFileDownloaded(reply); });
}

void TAppUpdate::onFileDownloaded(QNetworkReply* reply) {
    reply->deleteLater();
    fReply.clear();
    const TUpdateFile file = fOffered->files[fNextFile];
    if (reply->error() != QNetworkReply::NoError) {
        failUpdate(QStringLiteral("Downloading %1 failed: %2").arg(file.name, reply->errorString()));
        return;
    }
    const QByteArray content = reply->readAll();
    if (content.size() != file.size) {
        failUpdate(QStringLiteral("Downloading %1 failed: %2 bytes received, %3 expected")
                       .arg(file.name)
                       .arg(content.size())
                       .arg(file.size));
        return;
    }
    if (QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() != file.sha256) {
        failUpdate(QStringLiteral("Downloading %1 failed: the SHA-256 does not match").arg(file.name));
        return;
    }
    const QString temporary = QDir(fInstallDir).filePath(QStringLiteral(".%1.download").arg(file.name));
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size() ||
        !out.flush()) {
        failUpdate(QStringLiteral("Writing %1 failed: %2").arg(temporary, out.errorString()));
        return;
    }
    out.close();
    emit fileProgress(file.name, file.size, file.size);
    fDownloaded << temporary;
    ++fNextFile;
    downloadNext();
}

void TAppUpdate::failUpdate(const QString& error) {
    qCInfo(lcUpdate) << error;
    for (const QString& path : std::as_const(fDownloaded))
        QFile::remove(path);
    fDownloaded.clear();
    emit updateFinished(false, error);
}

void TAppUpdate::finishUpdate() {
    // Every file arrived and matched: only now is anything beside the program replaced.
    const QDir dir(fInstallDir);
    for (qsizetype i = 0; i < fOffered->files.size(); ++i) {
        const QString target = dir.filePath(fOffered->files[i].name);
        const bool executable = QFileInfo(target).isExecutable();
        QFile::remove(target);
        if (!QFile::rename(fDownloaded[i], target)) {
            failUpdate(QStringLiteral("Installing %1 failed").arg(target));
            return;
        }
        if (executable)
            QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup |
                                              QFile::ExeOther);
    }
    fDownloaded.clear();
    qCInfo(lcUpdate) << "version" << fOffered->version.toString() << "installed in" << fInstallDir;
    emit updateFinished(true, QString());
    if (fRestartHandler && fRestartHandler() && fRestartAction) fRestartAction();
}
