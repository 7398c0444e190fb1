/*
 * Resolves the per-user data folder from the environment, then creates the application folder and
 * the data folder below it on every call.
 */
#include "Core/Core.Directories.h"

#include <QDir>
#include <QtGlobal>

#include "Core/Core.Errors.h"

namespace {

QString EnsureFolder(const QString& aPath) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(aPath)) throw EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(aPath));
    return aPath;
}

QString Child(const QString& aParent, const QString& aName) {
    // An empty parent yields the bare name, a path relative to the working folder.
    return aParent.isEmpty() ? aName : aParent + QLatin1Char('/') + aName;
}

} // namespace

QString RoamingAppDataFolder() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored; HOME=/home/u then gives /home/u/.local/share.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}

QString ApplicationFolder() {
    return EnsureFolder(Child(RoamingAppDataFolder(), QStringLiteral("Quillstat")));
}

QString DataFolder() {
    return EnsureFolder(Child(ApplicationFolder(), QStringLiteral("Data")));
}
