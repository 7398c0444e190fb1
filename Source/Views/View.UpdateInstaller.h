#pragma once

#include "Source/Views/View.UpdateJournal.h"

#include <QString>
#include <QStringList>
#include <functional>

// Why the file aName in aInstallDir cannot be replaced by an update (it is a folder, a link or another
// kind of non-file), or empty when it is a plain file or absent.
QString whyNotReplaceable(const QString& aInstallDir, const QString& aName);

// Puts an update's files beside the program so that the program folder holds either wholly the old version
// or wholly the new one, also when the install is cut short. Every file is first written, checked and synced
// to disk in a staging folder inside the install folder (so that moving it into place is a rename on the
// same file system). A journal naming every file and its steps is synced before the first rename; then,
// file by file, the old file is moved aside and the new one renamed into its place. When a step fails, every
// file already moved is put back. The old files are removed only once the journal records the install as
// complete. An install cut short is completed, or undone, by recover() at the next start.
class TUpdateInstaller {
public:
    using TRename = std::function<bool(const QString& aFrom, const QString& aTo)>;

    explicit TUpdateInstaller(const QString& aInstallDir);
    ~TUpdateInstaller();
    TUpdateInstaller(const TUpdateInstaller&) = delete;
    TUpdateInstaller& operator=(const TUpdateInstaller&) = delete;

    // An empty staging folder. An install left unfinished in it is completed or undone first; a staging
    // folder that is not a real folder of the user's is refused, and nothing in it or behind it is touched.
    // False with the reason when it cannot be made.
    bool begin(QString* aError);
    // Where the new file aName is written before it is installed.
    QString stagedPath(const QString& aName) const;
    // Installs the staged files as version aVersion; on failure everything is as it was and aError says why.
    bool install(const QStringList& aNames, const QString& aVersion, QString* aError);
    // Completes or undoes an install that was cut short; what was done, for the user, or empty when there
    // was nothing to do.
    QString recover();

    // The operation behind every step (a rename that replaces aTo atomically unless replaced, for tests).
    void setRename(TRename aRename) { fRename = std::move(aRename); }
    static bool renameEntry(const QString& aFrom, const QString& aTo);

private:
    enum class TStep { Pending, MovedAside, Placed, Unknown };

    QString targetPath(const QString& aName) const;
    QString asidePath(const QString& aName) const;
    QString journalPath() const;
    QString stagingRefusal() const;
    bool writeJournal(const TUpdateJournal& aJournal);
    bool syncStaged(const QStringList& aNames);
    bool syncFolders() const;
    TStep stepOf(const TUpdateJournal::TEntry& aFile) const;
    bool forward(const TUpdateJournal::TEntry& aFile);
    bool backward(const TUpdateJournal::TEntry& aFile);
    bool complete(TUpdateJournal aJournal);
    bool undo(TUpdateJournal aJournal);
    void removeStaging();

    QString fInstallDir;
    QString fStaging;
    TRename fRename;
    bool fRemoveStaging = false; // the staging folder is ours to remove when the installer ends
};
