#include "Source/Views/View.UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcInstall, "quillstat.update")

const char* const kStagingFolder = ".quillstat-update";

} // namespace

TUpdateInstaller::TUpdateInstaller(const QString& aInstallDir)
    : fInstallDir(aInstallDir), fStaging(QDir(aInstallDir).filePath(QLatin1String(kStagingFolder))),
      fRename([](const QString& from, const QString& to) { return QFile::rename(from, to); }) {}

TUpdateInstaller::~TUpdateInstaller() {
    // An old file that could not be put back stays where it is, for the user to recover.
    if (!fKeepStaging) QDir(fStaging).removeRecursively();
}

bool TUpdateInstaller::begin(QString* aError) {
    QDir staging(fStaging);
    if ((staging.exists() && !staging.removeRecursively()) || !QDir().mkpath(fStaging)) {
        *aError = QStringLiteral("The folder %1 cannot be prepared for the update").arg(fStaging);
        return false;
    }
    return true;
}

QString TUpdateInstaller::stagedPath(const QString& aName) const {
    return QDir(fStaging).filePath(aName + QStringLiteral(".new"));
}

QString TUpdateInstaller::targetPath(const QString& aName) const {
    return QDir(fInstallDir).filePath(aName);
}

QString TUpdateInstaller::asidePath(const QString& aName) const {
    return QDir(fStaging).filePath(aName + QStringLiteral(".old"));
}

bool TUpdateInstaller::install(const QStringList& aNames, QString* aError) {
    QStringList installed;  // targets that now hold a new file
    QStringList movedAside; // targets whose old file waits in the staging folder
    for (const QString& name : aNames) {
        const QString target = targetPath(name);
        const QString staged = stagedPath(name);
        const QFileInfo old(target);
        if (old.exists()) {
            // A program file stays executable in its new version.
            if (old.isExecutable())
                QFile::setPermissions(staged, QFile::permissions(staged) | QFile::ExeOwner | QFile::ExeGroup |
                                                  QFile::ExeOther);
            if (!fRename(target, asidePath(name))) {
                *aError =
                    QStringLiteral("Installing %1 failed: the old file cannot be moved aside").arg(target);
                restore(installed, movedAside);
                return false;
            }
            movedAside << name;
        }
        if (!fRename(staged, target)) {
            *aError = QStringLiteral("Installing %1 failed: the new file cannot be put in place").arg(target);
            restore(installed, movedAside);
            return false;
        }
        installed << name;
    }
    return true;
}

void TUpdateInstaller::restore(const QStringList& aInstalled, const QStringList& aMovedAside) {
    for (const QString& name : aInstalled)
        QFile::remove(targetPath(name));
    for (const QString& name : aMovedAside)
        if (!QFile::rename(asidePath(name), targetPath(name))) {
            fKeepStaging = true;
            qCWarning(lcInstall) << "restoring" << targetPath(name) << "failed; the old file is at"
                                 << asidePath(name);
        }
}
