#pragma once

#include "Source/Core/Core.Folder.h"
#include "Source/Core/Core.FolderLock.h"
#include "Source/Core/Update/Core.Update.ControlFile.h"
#include "Source/Core/Update/Core.Update.Journal.h"

#include <QList>
#include <QString>

class QFile;
class TUpdateSteps;

// Why the file aName in aInstallDir cannot be replaced by an update (it is a folder, a link or another
// kind of non-file), or empty when it is a plain file or absent.
QString whyNotReplaceable(const QString& aInstallDir, const QString& aName);

// Puts an update's files beside the program so that the program folder holds either wholly the old version
// or wholly the new one, also when the install is cut short at any instant, and so that the program path
// always holds a whole program. Every file is first written, checked and synced to disk in a staging
// folder inside the install folder (so that moving it into place is a rename on the same file system);
// a journal in that folder records every step before it is taken (see TUpdateSteps). An install cut short
// is completed, or undone, by recover() at the next start.
//
// One installer at a time: an exclusive lock beside the program is taken before anything is recovered and
// held from the first write of an update to its end. Only its holder makes, uses or removes the staging
// folder; a start that cannot take the lock leaves everything to the holder.
class TUpdateInstaller {
public:
    explicit TUpdateInstaller(const QString& aInstallDir);
    ~TUpdateInstaller();
    TUpdateInstaller(const TUpdateInstaller&) = delete;
    TUpdateInstaller& operator=(const TUpdateInstaller&) = delete;

    // Takes the lock and makes an empty staging folder. An install left unfinished is completed or undone
    // first; a staging folder that is not a real folder of the user's is refused, and nothing in it or
    // behind it is touched. False with the reason when it cannot be made.
    bool begin(QString* aError);
    // Opens the new file aName, in the staging folder, for writing; the reason when it cannot be made.
    QString openStaged(const QString& aName, QFile& aFile);
    // Installs the staged files as version aVersion; on failure everything is as it was, or kept for the
    // next start when it cannot be put back, and aError says which and why.
    bool install(const QList<TUpdateFile>& aFiles, const QString& aVersion, QString* aError);
    // Completes or undoes an install that was cut short; what was done, for the user, or empty when there
    // was nothing to do or another process holds the lock.
    QString recover();
    // What begin did with an install that was cut short before this one, as recover says it; empty when
    // there was none.
    const QString& earlierUpdate() const { return fEarlier; }

    // Called before every file call, for tests (see TFileCallHook).
    void setFileCallHook(TFileCallHook aHook) { fHook = std::move(aHook); }
    // The version of the running program, which the message after a recovery speaks to (the program's own
    // unless set, for tests).
    void setRunningVersion(const QString& aVersion) { fRunningVersion = aVersion; }

    // The staging folder and the lock file, beside the program.
    static constexpr const char* kStagingFolder = ".quillstat-update";
    static constexpr const char* kLockFile = ".quillstat-update.lock";

private:
    bool openProgram();
    QString lockFailure(TFolderLock::TResult aResult) const;
    QString openStaging();
    QString recoverLocked();
    QString undoneOrKept(const TUpdateSteps& aSteps, TUpdateJournal& aJournal);
    QString left(const TUpdateJournal& aJournal, const QString& aWhy) const;
    QString completedMessage(const TUpdateJournal& aJournal) const;
    QString undoneMessage(const TUpdateJournal& aJournal) const;
    void removeStaging();

    QString fInstallDir;
    QString fStagingPath;
    QString fRunningVersion;
    QString fEarlier;
    TFileCallHook fHook; // before the folders, which refer to it
    TFolder fProgram;
    TFolder fStaging;
    TFolderLock fLock;           // after the program folder, which it refers to
    bool fRemoveStaging = false; // the staging folder is ours to remove when the installer ends
};
