#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Puts an update's files beside the program so that it is either wholly the old version or wholly the new
// one. Every file is first written and checked in a staging folder inside the install folder (so that
// moving it into place is a rename on the same file system); then, file by file, the old file is moved
// aside and the new one renamed into its place. When any step fails, every file already replaced is put
// back. The staging folder, with the old files, is removed when the installer ends.
class TUpdateInstaller {
public:
    using TRename = std::function<bool(const QString& aFrom, const QString& aTo)>;

    explicit TUpdateInstaller(const QString& aInstallDir);
    ~TUpdateInstaller();
    TUpdateInstaller(const TUpdateInstaller&) = delete;
    TUpdateInstaller& operator=(const TUpdateInstaller&) = delete;

    // An empty staging folder (a left-over one is removed first). False with the reason when it cannot be
    // made.
    bool begin(QString* aError);
    // Where the new file aName is written before it is installed.
    QString stagedPath(const QString& aName) const;
    // Installs the staged files; on failure everything is as it was and aError says why.
    bool install(const QStringList& aNames, QString* aError);

    // The operation that moves a file (a plain rename unless replaced, for tests).
    void setRename(TRename aRename) { fRename = std::move(aRename); }

private:
    QString targetPath(const QString& aName) const;
    QString asidePath(const QString& aName) const;
    void restore(const QStringList& aInstalled, const QStringList& aMovedAside);

    QString fInstallDir;
    QString fStaging;
    TRename fRename;
    bool fKeepStaging = false;
};
