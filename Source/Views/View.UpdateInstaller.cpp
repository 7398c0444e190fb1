/*
 * Installs an update's staged files into the program folder one rename at a time. A journal guides
 * the work, so an install cut short leaves a state that the next start can finish or reverse.
 * begin() checks and creates the staging folder, recovering any earlier install first. Callers
 * then write files at stagedPath(), and install() syncs them, writes the journal as Installing,
 * moves each file forward and records Installed. stepOf() reads from the disk where each file
 * stands, and forward(), backward() and complete() act on that; recover() picks completion, undo
 * or plain removal from the journal's state.
 */
#include "Source/Views/View.UpdateInstaller.h"

#include "Source/Core/Core.DiskFiles.h"
#include "Source/Core/Core.Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(lcInstall, "quillstat.update")

const char* const kStagingFolder = ".quillstat-update";
const char* const kJournal = "journal";
const char* const kJournalDraft = "journal.tmp"; // staged and old files all end in ".new" or ".old"
// Only this many bytes of the journal are read back, so a longer journal is parsed from a cut
// text.
constexpr qint64 kMaxJournal = 64 * 1024;

// True for any kind of entry, a folder or a link as much as a file.
bool present(const QString& aPath) {
    return entryKind(aPath) != TEntryKind::Missing;
}

} // namespace

// A missing entry and a plain file both pass, since install() treats a missing target as an added
// file and a present one as a replaced file.
QString whyNotReplaceable(const QString& aInstallDir, const QString& aName) {
    QString what;
    switch (entryKind(QDir(aInstallDir).filePath(aName))) {
    case TEntryKind::Missing:
    case TEntryKind::File:
        return QString();
    case TEntryKind::Folder:
        what = QStringLiteral("a folder, not a file");
        break;
    case TEntryKind::Link:
        what = QStringLiteral("a link, not a file");
        break;
    case TEntryKind::Other:
        what = QStringLiteral("not a plain file");
        break;
    }
    return QStringLiteral("\"%1\" in the program folder is %2, so the update cannot replace it")
        .arg(aName, what);
}

// fRename starts as renameEntry; setRename can swap it, and every step of forward() and backward()
// goes through it.
TUpdateInstaller::TUpdateInstaller(const QString& aInstallDir)
    : fInstallDir(aInstallDir), fStaging(QDir(aInstallDir).filePath(QLatin1String(kStagingFolder))),
      fRename(&TUpdateInstaller::renameEntry) {}

TUpdateInstaller::~TUpdateInstaller() {
    // An old file that could not be put back stays where it is, for the next start or the user to recover.
    if (fRemoveStaging) removeStaging();
}

bool TUpdateInstaller::renameEntry(const QString& aFrom, const QString& aTo) {
    // Success only when std::rename returns zero; QFile::encodeName turns each path into the file
    // system's byte encoding first.
    return std::rename(QFile::encodeName(aFrom).constData(), QFile::encodeName(aTo).constData()) == 0;
}

QString TUpdateInstaller::targetPath(const QString& aName) const {
    return QDir(fInstallDir).filePath(aName);
}

QString TUpdateInstaller::stagedPath(const QString& aName) const {
    // Staged and aside copies share one folder, kept apart by suffix: "quillstat" is staged as
    // "quillstat.new" and moved aside as "quillstat.old".
    return QDir(fStaging).filePath(aName + QStringLiteral(".new"));
}

QString TUpdateInstaller::asidePath(const QString& aName) const {
    return QDir(fStaging).filePath(aName + QStringLiteral(".old"));
}

QString TUpdateInstaller::journalPath() const {
    return QDir(fStaging).filePath(QLatin1String(kJournal));
}

// Empty means the staging path may be used: it is absent, or it is a real folder that ownedByUser
// accepts.
QString TUpdateInstaller::stagingRefusal() const {
    QString what;
    switch (entryKind(fStaging)) {
    case TEntryKind::Missing:
        return QString();
    case TEntryKind::Folder:
        if (ownedByUser(fStaging)) return QString();
        what = QStringLiteral("it belongs to another user");
        break;
    case TEntryKind::Link:
        what = QStringLiteral("it is a link, not a real folder");
        break;
    case TEntryKind::File:
    case TEntryKind::Other:
        what = QStringLiteral("it is not a folder");
        break;
    }
    return QStringLiteral(
               "the update folder %1 cannot be used, as %2; nothing in it or behind it was changed")
        .arg(fStaging, what);
}

void TUpdateInstaller::removeStaging() {
    // Checked again here: whatever the folder has become, nothing is deleted through a link.
    if (present(fStaging) && stagingRefusal().isEmpty()) QDir(fStaging).removeRecursively();
}

// The refusal is checked before recover(), so recovery never reads or renames through a folder
// that is refused.
bool TUpdateInstaller::begin(QString* aError) {
    if (const QString refusal = stagingRefusal(); !refusal.isEmpty()) {
        *aError = refusal;
        return false;
    }
    // Recovery normally removes the staging folder; if it is still present afterwards, recovery
    // had to keep it.
    const QString earlier = recover();
    if (!earlier.isEmpty()) qCInfo(lcInstall) << earlier;
    if (present(fStaging)) {
        // It holds files of an earlier install that may be the only copies of the version before.
        *aError = QStringLiteral("an earlier update that was cut short left files in %1 that may be the only "
                                 "copies of the version before, so the folder was left as it is")
                      .arg(fStaging);
        return false;
    }
    // Checked again after mkdir, so the folder just made is confirmed a real folder of the user's
    // before anything is written into it.
    if (!QDir().mkdir(fStaging) || !stagingRefusal().isEmpty()) {
        *aError = QStringLiteral("the update folder %1 cannot be made").arg(fStaging);
        return false;
    }
    // From here the destructor removes the staging folder, unless undo() fails and clears this
    // again.
    fRemoveStaging = true;
    return true;
}

bool TUpdateInstaller::writeJournal(const TUpdateJournal& aJournal) {
    // Written beside, synced, then renamed over the last one: the journal is always whole.
    const QString draft = QDir(fStaging).filePath(QLatin1String(kJournalDraft));
    const QByteArray text = aJournal.toText();
    // A draft left by an earlier failed write is removed first, because NewOnly refuses to open an
    // existing file.
    QFile::remove(draft);
    QFile file(draft);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(text) != text.size() ||
        !file.flush())
        return false;
    file.close();
    // The draft's data is synced before the rename, and the staging folder after it, so the rename
    // itself also reaches the disk.
    return syncToDisk(draft) && fRename(draft, journalPath()) && syncToDisk(fStaging);
}

bool TUpdateInstaller::syncStaged(const QStringList& aNames) {
    // Stops at the first staged file that cannot be synced; the folder is synced last so the
    // entries for the files are durable too.
    for (const QString& name : aNames)
        if (!syncToDisk(stagedPath(name))) return false;
    return syncToDisk(fStaging);
}

bool TUpdateInstaller::syncFolders() const {
    return syncToDisk(fInstallDir) && syncToDisk(fStaging);
}

// Every step is one rename, so where each file stands shows on the disk.
TUpdateInstaller::TStep TUpdateInstaller::stepOf(const TUpdateJournal::TEntry& aFile) const {
    const bool target = present(targetPath(aFile.name));
    const bool staged = present(stagedPath(aFile.name));
    const bool aside = present(asidePath(aFile.name));
    // An added file has two places. Staged present with target missing is Pending, target present
    // with staged missing is Placed, and both or neither is Unknown.
    if (!aFile.replaces) return staged == target ? TStep::Unknown : staged ? TStep::Pending : TStep::Placed;
    // A replaced file passes through Pending (target and staged present), MovedAside (aside and
    // staged) and Placed (target and aside); each stage is one rename from the one before, and any
    // other mix is Unknown.
    if (target && !aside && staged) return TStep::Pending;
    if (!target && aside && staged) return TStep::MovedAside;
    if (target && aside && !staged) return TStep::Placed;
    return TStep::Unknown;
}

bool TUpdateInstaller::forward(const TUpdateJournal::TEntry& aFile) {
    const QString target = targetPath(aFile.name);
    switch (stepOf(aFile)) {
    case TStep::Pending:
        // The old file is moved aside before the new one is renamed in, so a stop between the two
        // leaves MovedAside, which a later forward() carries on from.
        if (aFile.replaces && !fRename(target, asidePath(aFile.name))) return false;
        return fRename(stagedPath(aFile.name), target);
    case TStep::MovedAside:
        return fRename(stagedPath(aFile.name), target);
    case TStep::Placed:
        return true;
    case TStep::Unknown:
        // A file whose entries match no known step is left alone.
        return false;
    }
    return false;
}

bool TUpdateInstaller::backward(const TUpdateJournal::TEntry& aFile) {
    const QString target = targetPath(aFile.name);
    const QString staged = stagedPath(aFile.name);
    if (!aFile.replaces) // only a new file that left the staging folder is ours to take back
        return !present(target) || present(staged) || fRename(target, staged);
    const QString aside = asidePath(aFile.name);
    if (!present(aside)) return present(target); // the old file never left its place
    // The new file at the target goes back to its staged name before the old one returns; if that
    // name is already taken, this fails and nothing moves.
    if (present(target) && (present(staged) || !fRename(target, staged))) return false;
    return fRename(aside, target);
}

bool TUpdateInstaller::complete(TUpdateJournal aJournal) {
    // Every file is checked before any rename, so a disk that does not match the journal stops
    // completion with nothing moved, and recover() then undoes it.
    for (const TUpdateJournal::TEntry& file : std::as_const(aJournal.files))
        if (stepOf(file) == TStep::Unknown) return false;
    for (const TUpdateJournal::TEntry& file : std::as_const(aJournal.files))
        if (!forward(file)) return false;
    aJournal.state = TUpdateJournal::TState::Installed;
    // Only once this is recorded may the old files go.
    return syncFolders() && writeJournal(aJournal);
}

bool TUpdateInstaller::undo(TUpdateJournal aJournal) {
    // Recorded first, so that an undo cut short is carried on as an undo.
    aJournal.state = TUpdateJournal::TState::Undoing;
    // The result is not checked; the files are put back even when the journal cannot be rewritten.
    writeJournal(aJournal);
    bool whole = true;
    // Files go back in reverse order, and backward() is called before the && so a failure does not
    // skip the files after it.
    for (auto file = aJournal.files.crbegin(); file != aJournal.files.crend(); ++file)
        whole = backward(*file) && whole;
    whole = syncFolders() && whole;
    // If the undo is not whole, the staging folder is kept, as it may hold the only copies of the
    // old files.
    fRemoveStaging = whole;
    if (!whole) qCWarning(lcInstall) << "an update could not be undone; its files are kept in" << fStaging;
    return whole;
}

bool TUpdateInstaller::install(const QStringList& aNames, const QString& aVersion, QString* aError) {
    TUpdateJournal journal{aVersion, TUpdateJournal::TState::Installing, {}};
    for (const QString& name : aNames) {
        // Checked again: the program folder may have changed since the control file was read.
        if (const QString reason = whyNotReplaceable(fInstallDir, name); !reason.isEmpty()) {
            *aError = reason;
            return false;
        }
        const QFileInfo old(targetPath(name));
        // Whether the file replaces one or adds one is fixed here, from what is at the target now.
        const bool replaces = present(old.filePath());
        // A program file stays executable in its new version.
        if (replaces && old.isExecutable()) {
            const QString staged = stagedPath(name);
            QFile::setPermissions(staged, QFile::permissions(staged) | QFile::ExeOwner | QFile::ExeGroup |
                                              QFile::ExeOther);
        }
        journal.files << TUpdateJournal::TEntry{name, replaces};
    }
    // The staged files and the journal reach the disk before the first rename, so once anything
    // has moved, recover() finds a journal naming it.
    if (!syncStaged(aNames) || !writeJournal(journal)) {
        *aError = QStringLiteral("the new files cannot be written to the disk in %1").arg(fStaging);
        return false;
    }
    QString failure;
    for (const TUpdateJournal::TEntry& file : std::as_const(journal.files))
        if (!forward(file)) {
            failure = QStringLiteral("%1 could not be put in place").arg(targetPath(file.name));
            break;
        }
    // Set before the failure check but written only on success; after a failure undo() records
    // Undoing instead.
    journal.state = TUpdateJournal::TState::Installed;
    if (failure.isEmpty() && (!syncFolders() || !writeJournal(journal)))
        failure = QStringLiteral("the program folder %1 cannot be written to the disk").arg(fInstallDir);
    if (failure.isEmpty()) return true;
    *aError = failure + (undo(journal) ? QStringLiteral("; the version you had before is in place")
                                       : QStringLiteral("; the files it moved are kept in %1").arg(fStaging));
    return false;
}

QString TUpdateInstaller::recover() {
    // No staging folder means there is nothing to recover.
    if (!present(fStaging)) return QString();
    if (const QString refusal = stagingRefusal(); !refusal.isEmpty())
        return QStringLiteral("An earlier update cannot be checked: %1.").arg(refusal);
    const QString path = journalPath();
    if (!present(path)) {
        // Nothing was moved before the journal was written: the folder holds only downloads.
        removeStaging();
        return QString();
    }
    QFile file(path);
    std::optional<TUpdateJournal> journal;
    // Only a plain file is opened, so a link or folder named like the journal counts as
    // unreadable.
    if (entryKind(path) == TEntryKind::File && file.open(QIODevice::ReadOnly))
        journal = TUpdateJournal::fromText(file.read(kMaxJournal));
    if (!journal)
        return QStringLiteral("An update was cut short, and its journal in %1 cannot be read; the folder was "
                              "left as it is, as it may hold files of the version you had before.")
            .arg(fStaging);
    const QString version = journal->version;
    switch (journal->state) {
    // Every file was placed; only the old copies remain in the staging folder, and they may go.
    case TUpdateJournal::TState::Installed:
        removeStaging();
        return QString();
    case TUpdateJournal::TState::Installing:
        if (complete(*journal)) {
            removeStaging();
            // When the recorded version differs from the running program's kQuillstatVersion, the
            // message asks the user to restart.
            return version == QLatin1String(kQuillstatVersion)
                       ? QStringLiteral("An update to version %1 was cut short; it has now been completed.")
                             .arg(version)
                       : QStringLiteral("An update to version %1 was cut short; it has now been completed. "
                                        "Restart Quillstat to use the new version.")
                             .arg(version);
        }
        // Completion failed; control falls through to the undo below.
        break;
    case TUpdateJournal::TState::Undoing:
        break;
    }
    // Reached for Undoing, or after a failed completion.
    if (!undo(*journal))
        return QStringLiteral("An update to version %1 was cut short and could neither be completed nor "
                              "undone; the files it moved are kept in %2.")
            .arg(version, fStaging);
    removeStaging();
    return QStringLiteral("An update to version %1 was cut short; it was undone, and the version you had "
                          "before is in place.")
        .arg(version);
}
