#include "Source/Core/Update/Core.Update.Installer.h"

#include "Source/Core/Core.Utilities.h"
#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.Failure.h"
#include "Source/Core/Update/Core.Update.Steps.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcInstall, "quillstat.update")

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What an entry that ought to be a plain file is instead ("a link, not a file"); empty for a plain file or
// none.
QString notAFileInWords(TEntryKind aKind) {
    switch (aKind) {
    case TEntryKind::Missing:
    case TEntryKind::File:
        break;
    case TEntryKind::Folder:
        return QStringLiteral("a folder, not a file");
    case TEntryKind::Link:
        return QStringLiteral("a link, not a file");
    case TEntryKind::Other:
        return QStringLiteral("not a plain file");
    }
    return QString();
}

QString whyNotReplaceable(TEntryKind aKind, const QString& aName) {
    const QString what = notAFileInWords(aKind);
    if (what.isEmpty()) return QString();
    return QStringLiteral("\"%1\" in the program folder is %2, so the update cannot replace it")
        .arg(aName, what);
}

} // namespace

QString whyNotReplaceable(const QString& aInstallDir, const QString& aName) {
    return whyNotReplaceable(entryKind(QDir(aInstallDir).filePath(aName)), aName);
}

TUpdateInstaller::TUpdateInstaller(const QString& aInstallDir)
    : fInstallDir(aInstallDir), fStagingPath(QDir(aInstallDir).filePath(QLatin1String(kStagingFolder))),
      fRunningVersion(QLatin1String(kQuillstatVersion)) {}

TUpdateInstaller::~TUpdateInstaller() {
    // Files that could not be put back stay where they are, for the next start or the user to recover.
    if (fRemoveStaging) removeStaging();
}

bool TUpdateInstaller::openProgram() {
    if (!fProgram.isOpen()) fProgram = TFolder::open(fInstallDir, &fHook);
    return fProgram.isOpen();
}

QString TUpdateInstaller::lockFailure(TFolderLock::TResult aResult) const {
    switch (aResult) {
    case TFolderLock::TResult::Taken:
        return QString();
    case TFolderLock::TResult::Busy:
        return QStringLiteral("another copy of Quillstat is updating the program or completing an update "
                              "that was cut short; try again when it has finished");
    case TFolderLock::TResult::Failed:
        break;
    }
    const QString reason = systemReason(); // of the call that failed, before anything else is looked at
    const QString lockPath = QDir(fInstallDir).filePath(QLatin1String(kLockFile));
    const TEntryKind kind = fProgram.kind(kLockFile);
    if (kind == TEntryKind::Missing)
        return QStringLiteral("the lock file %1 cannot be made (%2)").arg(lockPath, reason);
    const QString what = kind == TEntryKind::File ? QStringLiteral("cannot be opened (%1)").arg(reason)
                                                  : QStringLiteral("is ") + notAFileInWords(kind);
    return QStringLiteral("the lock file %1 %2; remove it, and Quillstat makes a new one")
        .arg(lockPath, what);
}

QString TUpdateInstaller::openStaging() {
    fStaging = fProgram.folder(kStagingFolder);
    const auto info = fStaging.isOpen() ? fStaging.status() : std::nullopt;
    const QString openFailure = info ? QString() : systemReason(); // the reason of the call that failed
    if (info && info->st_uid == ::geteuid()) return QString();
    fStaging = TFolder();
    QString what;
    switch (fProgram.kind(kStagingFolder)) {
    case TEntryKind::Folder:
        what = info ? QStringLiteral("it belongs to another user")
                    : QStringLiteral("it cannot be opened (%1)").arg(openFailure);
        break;
    case TEntryKind::Link:
        what = QStringLiteral("it is a link, not a real folder");
        break;
    case TEntryKind::Missing:
    case TEntryKind::File:
    case TEntryKind::Other:
        what = QStringLiteral("it is not a folder");
        break;
    }
    return QStringLiteral(
               "the update folder %1 cannot be used, as %2; nothing in it or behind it was changed")
        .arg(fStagingPath, what);
}

void TUpdateInstaller::removeStaging() {
    fRemoveStaging = false;
    if (!fStaging.isOpen()) return;
    const TUpdateSteps steps(fProgram, fStaging, fInstallDir);
    // The folder's name goes only when it still names this very folder: whatever was put in its place (a
    // link, another folder) is not ours.
    const auto mine = fStaging.status();
    const auto named = fProgram.entry(kStagingFolder);
    if (!steps.emptyStaging() || !mine || !named || !sameFile(*mine, *named) ||
        !fProgram.removeFolder(kStagingFolder) || !fProgram.sync())
        qCWarning(lcInstall) << "the update folder" << fStagingPath << "could not be removed";
    fStaging = TFolder();
}

bool TUpdateInstaller::begin(QString* aError) {
    if (!openProgram()) {
        *aError =
            QStringLiteral("the program folder %1 cannot be opened (%2)").arg(fInstallDir, systemReason());
        return false;
    }
    if (const QString busy = lockFailure(fLock.take(fProgram, kLockFile)); !busy.isEmpty()) {
        *aError = busy;
        return false;
    }
    if (fProgram.kind(kStagingFolder) != TEntryKind::Missing) {
        if (const QString refusal = openStaging(); !refusal.isEmpty()) {
            *aError = refusal;
            return false;
        }
        fEarlier = recoverLocked();
        if (!fEarlier.isEmpty()) qCInfo(lcInstall) << fEarlier;
        if (fProgram.kind(kStagingFolder) != TEntryKind::Missing) {
            // It holds files of an earlier install that may be the only copies of the version before.
            *aError = QStringLiteral("an earlier update that was cut short left files in %1 that may be the "
                                     "only copies of the version before, so the folder was left as it is")
                          .arg(fStagingPath);
            return false;
        }
    }
    if (!fProgram.makeFolder(kStagingFolder, 0700) || !fProgram.sync()) {
        *aError =
            QStringLiteral("the update folder %1 cannot be made (%2)").arg(fStagingPath, systemReason());
        return false;
    }
    if (const QString refusal = openStaging(); !refusal.isEmpty()) {
        *aError = refusal;
        return false;
    }
    // A folder that is not empty is not the one just made: something else was put in its place.
    const auto names = fStaging.names();
    if (!names || !names->empty()) {
        fStaging = TFolder();
        *aError = QStringLiteral("the update folder %1 cannot be used, as it was replaced while it was being "
                                 "made; nothing in it or behind it was changed")
                      .arg(fStagingPath);
        return false;
    }
    fRemoveStaging = true;
    return true;
}

QString TUpdateInstaller::openStaged(const QString& aName, QFile& aFile) {
    const QString path = QDir(fStagingPath).filePath(QString::fromStdString(TUpdateSteps::stagedName(aName)));
    aFile.setFileName(path);
    if (!isPlainUpdateFileName(aName)) return QStringLiteral("\"%1\" is not a plain file name").arg(aName);
    TFile file = fStaging.file(TUpdateSteps::stagedName(aName), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (!file.isOpen()) {
        if (errno == ENOSPC || errno == EDQUOT) return QStringLiteral("the disk is full");
        return QStringLiteral("%1 cannot be written (%2)").arg(path, systemReason());
    }
    if (!aFile.open(file.release(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return QStringLiteral("%1 cannot be written (%2)").arg(path, aFile.errorString());
    return QString();
}

bool TUpdateInstaller::install(const QList<TUpdateFile>& aFiles, const QString& aVersion, QString* aError) {
    if (!fStaging.isOpen()) {
        *aError = QStringLiteral("the update folder %1 is not ready").arg(fStagingPath);
        return false;
    }
    TUpdateJournal journal{aVersion, fRunningVersion, TUpdateJournal::TState::Installing, {}};
    for (const TUpdateFile& file : aFiles) {
        // Checked again: the program folder may have changed since the control file was read.
        const TEntryKind kind = fProgram.kind(file.name.toStdString());
        if (const QString reason = whyNotReplaceable(kind, file.name); !reason.isEmpty()) {
            *aError = reason;
            return false;
        }
        journal.files << TUpdateJournal::TEntry{file.name, kind == TEntryKind::File, file.sha256,
                                                TUpdateJournal::TStep::Pending};
    }
    const TUpdateSteps steps(fProgram, fStaging, fInstallDir);
    // The room to record an undo is taken before the first file moves, so that a disk that fills up on the
    // way can always be undone.
    errno = 0;
    if (!steps.keepRoom(journal) || !steps.record(journal)) {
        *aError = QStringLiteral("the update cannot be recorded in %1%2; nothing was changed")
                      .arg(fStagingPath, causeInWords(errno));
        removeStaging();
        fLock.release();
        return false;
    }
    QString failure;
    const bool installed = steps.complete(journal, &failure);
    if (installed) {
        removeStaging();
    } else {
        *aError = failure + undoneOrKept(steps, journal);
    }
    // The update has ended.
    fLock.release();
    return installed;
}

QString TUpdateInstaller::undoneOrKept(const TUpdateSteps& aSteps, TUpdateJournal& aJournal) {
    const bool moved = aSteps.anyMoved(aJournal);
    errno = 0;
    if (aSteps.undo(aJournal)) {
        removeStaging();
        return moved ? QStringLiteral("; the version you had before is in place")
                     : QStringLiteral("; nothing was changed");
    }
    const QString cause = causeInWords(errno);
    fRemoveStaging = false;
    if (aSteps.anyMoved(aJournal))
        return QStringLiteral(
                   "; it could not be undone%1, and the files it moved are kept in %2 for the next "
                   "start to put back")
            .arg(cause, fStagingPath);
    return QStringLiteral("; nothing was moved, and its files are left in %1").arg(fStagingPath);
}

QString TUpdateInstaller::recover() {
    if (fLock.held()) return recoverLocked();
    // Nothing was left behind unless the staging folder or a lock file is there; then the lock is needed
    // before anything is looked at. A lock file that is not a plain file is only in the way of the next
    // update, which says so.
    if (!openProgram() || (fProgram.kind(kStagingFolder) == TEntryKind::Missing &&
                           fProgram.kind(kLockFile) != TEntryKind::File))
        return QString();
    const TFolderLock::TResult taken = fLock.take(fProgram, kLockFile);
    switch (taken) {
    case TFolderLock::TResult::Taken:
        break;
    case TFolderLock::TResult::Busy:
        qCInfo(lcInstall) << "another copy of Quillstat holds the update lock; it completes or undoes any "
                             "update that was cut short";
        return QString();
    case TFolderLock::TResult::Failed:
        // With no update folder there is nothing to check, and nothing to say at every start.
        if (const QString failure = lockFailure(taken); fProgram.kind(kStagingFolder) != TEntryKind::Missing)
            return AsSentence(QStringLiteral("An earlier update cannot be checked: %1").arg(failure));
        return QString();
    }
    const QString said = recoverLocked();
    fLock.release();
    return said;
}

QString TUpdateInstaller::recoverLocked() {
    if (fProgram.kind(kStagingFolder) == TEntryKind::Missing) return QString();
    if (const QString refusal = openStaging(); !refusal.isEmpty())
        return AsSentence(QStringLiteral("An earlier update cannot be checked: %1").arg(refusal));
    const TUpdateSteps steps(fProgram, fStaging, fInstallDir);
    std::optional<TUpdateJournal> journal = steps.readJournal();
    if (!journal && fStaging.kind(TUpdateSteps::kJournal) == TEntryKind::Missing) {
        // Nothing was moved before the journal was written: the folder holds only downloads.
        removeStaging();
        return QString();
    }
    const QString journalPath = QDir(fStagingPath).filePath(QLatin1String(TUpdateSteps::kJournal));
    if (!journal)
        return QStringLiteral(
                   "An update was cut short, and its journal %1 cannot be read; the folder was left "
                   "as it is, as it may hold files of the version you had before.")
            .arg(journalPath);
    if (journal->state == TUpdateJournal::TState::Installed) {
        if (steps.allInPlace(*journal)) {
            removeStaging();
            return QString();
        }
        return left(*journal, QStringLiteral("not every file it names is in the program folder as it was put "
                                             "there"));
    }
    // Nothing is moved on the word of a journal the folders do not bear out.
    if (const QString disagreement = steps.disagreement(*journal); !disagreement.isEmpty())
        return left(*journal, disagreement);
    QString failure;
    if (journal->state == TUpdateJournal::TState::Installing) {
        if (steps.complete(*journal, &failure)) {
            removeStaging();
            return completedMessage(*journal);
        }
        qCInfo(lcInstall) << "an update that was cut short cannot be completed:" << failure;
    }
    errno = 0;
    if (!steps.undo(*journal)) {
        const QString cause = causeInWords(errno);
        return QStringLiteral("An update to version %1 was cut short and could neither be completed nor "
                              "undone%2; %3")
            .arg(journal->version, cause,
                 steps.anyMoved(*journal)
                     ? QStringLiteral("the files it moved are kept in %1.").arg(fStagingPath)
                     : QStringLiteral("no file was moved, and its files are left in %1.").arg(fStagingPath));
    }
    removeStaging();
    return undoneMessage(*journal);
}

QString TUpdateInstaller::left(const TUpdateJournal& aJournal, const QString& aWhy) const {
    return QStringLiteral(
               "An update to version %1 was cut short, and its journal %2 does not match the program "
               "folder: %3; the folder was left as it is, as it may hold files of the version you "
               "had before.")
        .arg(aJournal.version, QDir(fStagingPath).filePath(QLatin1String(TUpdateSteps::kJournal)), aWhy);
}

// The messages speak to the program that shows them: when the program that recovered is not the version
// now installed, its own file was replaced or put back, and it says so.
QString TUpdateInstaller::completedMessage(const TUpdateJournal& aJournal) const {
    const QString done = QStringLiteral("An update to version %1 was cut short; it has now been completed.")
                             .arg(aJournal.version);
    if (aJournal.version == fRunningVersion) return done;
    return done + QStringLiteral(" Restart Quillstat to use the new version.");
}

QString TUpdateInstaller::undoneMessage(const TUpdateJournal& aJournal) const {
    if (aJournal.from == fRunningVersion)
        return QStringLiteral("An update to version %1 was cut short; it was undone, and the version you had "
                              "before is in place.")
            .arg(aJournal.version);
    return QStringLiteral("An update to version %1 was cut short; it was undone, and version %2, the one you "
                          "had before, is in place. Restart Quillstat to use it.")
        .arg(aJournal.version, aJournal.from);
}
