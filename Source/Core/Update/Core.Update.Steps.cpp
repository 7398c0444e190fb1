#include "Source/Core/Update/Core.Update.Steps.h"

#include "Source/Core/Update/Core.Update.Failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <vector>

namespace {

const char* const kJournalRoom = "journal.room";
constexpr qint64 kMaxJournal = 64 * 1024;
constexpr size_t kChunk = 64 * 1024;
// Deeper than anything an install makes; a deeper tree is left as it is.
constexpr int kMaxDepth = 16;
// Reading never waits: a pipe planted under a file's name reads as empty instead of blocking.
constexpr int kReading = O_RDONLY | O_NONBLOCK;

using TEntry = TUpdateJournal::TEntry;
using TStep = TUpdateJournal::TStep;

bool isPlainFile(const std::optional<struct stat>& aEntry) {
    return aEntry && S_ISREG(aEntry->st_mode);
}

// Reads aFile to its end, handing each piece to aTake; false when a read fails or aTake refuses.
template <typename TTake> bool readPieces(const TFile& aFile, TTake aTake) {
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t got = aFile.read(buffer.data(), buffer.size());
        if (got < 0) return false;
        if (got == 0) return true;
        if (!aTake(buffer.data(), static_cast<size_t>(got))) return false;
    }
}

// The SHA-256 of the file in hexadecimal, and its first bytes in *aStart.
std::optional<QByteArray> sha256Of(const TFile& aFile, QByteArray* aStart) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const bool read = readPieces(aFile, [&](const char* aData, size_t aSize) {
        if (aStart->isEmpty())
            *aStart = QByteArray(aData, static_cast<qsizetype>(std::min<size_t>(aSize, 4)));
        hash.addData(QByteArrayView(aData, static_cast<qsizetype>(aSize)));
        return true;
    });
    if (!read) return std::nullopt;
    return hash.result().toHex();
}

// The name a file is made whole under before it is renamed to aName: no staged file or old copy ends so, as
// theirs end in ".new" or ".old", so the journal checks pass over it and the staging folder goes with it.
std::string draftName(const std::string& aName) {
    return aName + ".tmp";
}

// A program starts as an ELF file or a script does.
bool isProgramStart(const QByteArray& aStart) {
    return aStart.startsWith("\177ELF") || aStart.startsWith("#!");
}

// The mode of a file the update adds: as it was made (the user's umask applied), executable wherever it
// is readable when it is a program.
mode_t addedFileMode(mode_t aMade, bool aProgram) {
    const mode_t base = aMade & 0666;
    return aProgram ? base | ((base & 0444) >> 2) : base;
}

// Removes everything in aFolder, never through a link; false when something stays.
bool removeContents(const TFolder& aFolder, int aDepth) {
    const auto names = aFolder.names();
    if (!names) return false;
    bool all = true;
    for (const std::string& name : *names) {
        const auto info = aFolder.entry(name);
        if (!info) continue;
        if (!S_ISDIR(info->st_mode)) {
            all = aFolder.remove(name) && all;
            continue;
        }
        const TFolder inner = aDepth < kMaxDepth ? aFolder.folder(name) : TFolder();
        const auto innerInfo = inner.isOpen() ? inner.status() : std::nullopt;
        all = innerInfo && sameFile(*innerInfo, *info) && removeContents(inner, aDepth + 1) &&
              aFolder.removeFolder(name) && all;
    }
    return all;
}

} // namespace

std::string TUpdateSteps::stagedName(const QString& aName) {
    return (aName + QStringLiteral(".new")).toStdString();
}

std::string TUpdateSteps::oldName(const QString& aName) {
    return (aName + QStringLiteral(".old")).toStdString();
}

bool TUpdateSteps::makeWhole(const std::string& aName,
                             const std::function<bool(const std::string&)>& aMake) const {
    const std::string draft = draftName(aName);
    if (!fStaging.remove(draft) && errno != ENOENT) return false;
    if (aMake(draft) && fStaging.rename(draft, fStaging, aName) && fStaging.sync()) return true;
    // A draft cut short is no use, and on a full disk it holds room the next attempt needs.
    const int cause = errno;
    fStaging.remove(draft);
    errno = cause;
    return false;
}

bool TUpdateSteps::writeWhole(const std::string& aName,
                              const std::function<bool(const TFile&)>& aWrite) const {
    return makeWhole(aName, [&](const std::string& aDraft) {
        const TFile file = fStaging.file(aDraft, O_WRONLY | O_CREAT | O_EXCL, 0600);
        return file.isOpen() && aWrite(file) && file.sync();
    });
}

bool TUpdateSteps::writeJournal(const QByteArray& aText) const {
    return writeWhole(kJournal, [&](const TFile& aFile) {
        return aFile.writeAll(aText.constData(), static_cast<size_t>(aText.size()));
    });
}

bool TUpdateSteps::record(const TUpdateJournal& aJournal) const {
    const QByteArray text = aJournal.toText();
    if (writeJournal(text)) return true;
    if (errno != ENOSPC && errno != EDQUOT) return false;
    const int full = errno;
    if (!fStaging.remove(kJournalRoom)) {
        errno = full;
        return false;
    }
    if (!writeJournal(text)) return false;
    // Taken again where the last journal's room allows; the next record finds out whether it did.
    keepRoom(aJournal);
    return true;
}

bool TUpdateSteps::keepRoom(const TUpdateJournal& aJournal) const {
    // As long as the longest journal these files can have, in whole blocks.
    TUpdateJournal longest = aJournal;
    longest.state = TUpdateJournal::TState::Installing;
    for (TEntry& file : longest.files)
        file.step = TStep::Restoring;
    constexpr qsizetype kBlock = 4096;
    const qsizetype size = (longest.toText().size() / kBlock + 1) * kBlock;
    if (const auto kept = fStaging.entry(kJournalRoom); kept && kept->st_size >= size) return true;
    // A smaller room stays until the larger one takes its name.
    const QByteArray fill(size, '\0');
    return writeWhole(kJournalRoom, [&](const TFile& aFile) {
        return aFile.writeAll(fill.constData(), static_cast<size_t>(fill.size()));
    });
}

std::optional<TUpdateJournal> TUpdateSteps::readJournal() const {
    const TFile file = fStaging.file(kJournal, kReading);
    const auto info = file.isOpen() ? file.status() : std::nullopt;
    if (!isPlainFile(info) || info->st_size > kMaxJournal) return std::nullopt;
    QByteArray text;
    const bool read = readPieces(file, [&](const char* aData, size_t aSize) {
        text.append(aData, static_cast<qsizetype>(aSize));
        return text.size() <= kMaxJournal;
    });
    if (!read) return std::nullopt;
    return TUpdateJournal::fromText(text);
}

bool TUpdateSteps::isPlacedFile(const TEntry& aFile) const {
    // Only the file this update put there: a plain file with the new content.
    const TFile file = fProgram.file(aFile.name.toStdString(), kReading);
    const auto info = file.isOpen() ? file.status() : std::nullopt;
    QByteArray start;
    return isPlainFile(info) && sha256Of(file, &start) == aFile.sha256;
}

bool TUpdateSteps::missingFromStaging(const std::string& aName) const {
    return !fStaging.entry(aName) && errno == ENOENT;
}

bool TUpdateSteps::inPlace(const TEntry& aFile) const {
    // Each step is one rename, so which side of a recorded step a file is on shows in the staging folder:
    // placing moves the staged file out of it; putting back moves the old copy out of it, or the added file
    // back into it.
    switch (aFile.step) {
    case TStep::Pending:
        return false;
    case TStep::Placing:
        return missingFromStaging(stagedName(aFile.name));
    case TStep::Placed:
        return true;
    case TStep::Restoring:
        return aFile.replaces ? !missingFromStaging(oldName(aFile.name))
                              : missingFromStaging(stagedName(aFile.name));
    }
    return false;
}

bool TUpdateSteps::isOldFile(const TEntry& aFile) const {
    // The old copy is a second name of the file, or a copy of its content.
    const TFile file = fProgram.file(aFile.name.toStdString(), kReading);
    const TFile old = fStaging.file(oldName(aFile.name), kReading);
    const auto info = file.isOpen() ? file.status() : std::nullopt;
    const auto oldInfo = old.isOpen() ? old.status() : std::nullopt;
    if (!isPlainFile(info) || !isPlainFile(oldInfo)) return false;
    if (sameFile(*info, *oldInfo)) return true;
    QByteArray start;
    QByteArray oldStart;
    const auto hash = sha256Of(file, &start);
    return hash && hash == sha256Of(old, &oldStart);
}

TUpdateSteps::TFacts TUpdateSteps::factsOf(const TEntry& aFile) const {
    TFacts facts;
    facts.missing = fProgram.kind(aFile.name.toStdString()) == TEntryKind::Missing;
    facts.staged = fStaging.kind(stagedName(aFile.name)) != TEntryKind::Missing;
    facts.placed = !facts.missing && isPlacedFile(aFile);
    facts.moved = aFile.step != TStep::Pending;
    return facts;
}

QString TUpdateSteps::disagreement(const TEntry& aFile) const {
    const TFacts facts = factsOf(aFile);
    if (aFile.step == TStep::Placed && facts.staged)
        return QStringLiteral(
            "its new file is still in the update folder, though the journal says it was put "
            "in place");
    return aFile.replaces ? replacedDisagreement(aFile, facts) : addedDisagreement(aFile, facts);
}

QString TUpdateSteps::addedDisagreement(const TEntry& aFile, const TFacts& aFacts) const {
    if (fStaging.kind(oldName(aFile.name)) != TEntryKind::Missing)
        return QStringLiteral("an old copy of it is kept, though the journal says the update adds it");
    if (!aFacts.staged && !aFacts.missing && !aFacts.placed && aFacts.moved)
        return QStringLiteral("it is not the new version the journal says was put in place");
    if (!aFacts.staged && aFacts.placed && !aFacts.moved)
        return QStringLiteral("it is the new version, though the journal says it was not put in place");
    return QString();
}

QString TUpdateSteps::replacedDisagreement(const TEntry& aFile, const TFacts& aFacts) const {
    if (!isPlainFile(fStaging.entry(oldName(aFile.name)))) {
        if (aFile.step == TStep::Placing || aFile.step == TStep::Placed)
            return QStringLiteral("no old copy of it is kept, though the journal says it was replaced");
        if (aFacts.missing) return QStringLiteral("it is missing, and no old copy of it is kept");
        return QString();
    }
    // Only a file whose step is not yet recorded may differ from its old copy (the file in place was changed
    // since it was kept): that step keeps it again.
    if (aFacts.moved && !aFacts.missing && !aFacts.placed && !isOldFile(aFile))
        return QStringLiteral("it is neither the new version nor the one it replaced");
    if (!aFacts.staged && aFacts.placed && !aFacts.moved && !isOldFile(aFile))
        return QStringLiteral("it is the new version, though the journal says it was not put in place");
    return QString();
}

QString TUpdateSteps::disagreement(const TUpdateJournal& aJournal) const {
    for (const TEntry& file : aJournal.files)
        if (const QString why = disagreement(file); !why.isEmpty())
            return QStringLiteral("%1 does not agree with it (%2)")
                .arg(QDir(fProgramPath).filePath(file.name), why);
    // An old copy of a file the journal does not say it replaces would go with the staging folder.
    const auto names = fStaging.names();
    if (!names) return QStringLiteral("the update folder cannot be read");
    for (const std::string& name : *names) {
        const QString entry = QString::fromStdString(name);
        if (!entry.endsWith(QStringLiteral(".old"))) continue;
        const QString of = entry.chopped(4);
        if (std::none_of(aJournal.files.cbegin(), aJournal.files.cend(),
                         [&](const TEntry& aFile) { return aFile.replaces && aFile.name == of; }))
            return QStringLiteral("the update folder keeps %1, an old copy of a file it does not name as "
                                  "replaced")
                .arg(entry);
    }
    return QString();
}

bool TUpdateSteps::needsPuttingBack(const TEntry& aFile) const {
    if (inPlace(aFile))
        return aFile.replaces || fProgram.kind(aFile.name.toStdString()) != TEntryKind::Missing;
    return aFile.replaces && fProgram.kind(aFile.name.toStdString()) == TEntryKind::Missing &&
           isPlainFile(fStaging.entry(oldName(aFile.name)));
}

bool TUpdateSteps::canPutBack(const TEntry& aFile) const {
    // The old copy must be a plain file to go back, and only the file this update added is taken away.
    return aFile.replaces ? isPlainFile(fStaging.entry(oldName(aFile.name))) : isPlacedFile(aFile);
}

bool TUpdateSteps::completable(const TEntry& aFile) const {
    // A staged file that has left the staging folder must be found in place, with its content.
    if (inPlace(aFile)) return isPlacedFile(aFile);
    const TEntryKind staged = fStaging.kind(stagedName(aFile.name));
    const TEntryKind target = fProgram.kind(aFile.name.toStdString());
    return staged == TEntryKind::File && target == (aFile.replaces ? TEntryKind::File : TEntryKind::Missing);
}

bool TUpdateSteps::prepareStaged(const TEntry& aFile, const std::optional<struct stat>& aOld) const {
    const TFile staged = fStaging.file(stagedName(aFile.name), kReading);
    const auto info = staged.isOpen() ? staged.status() : std::nullopt;
    if (!isPlainFile(info)) return false;
    QByteArray start;
    if (sha256Of(staged, &start) != aFile.sha256) return false;
    // A replaced file keeps the mode of the file it replaces.
    const mode_t mode = aOld ? aOld->st_mode & 0777 : addedFileMode(info->st_mode, isProgramStart(start));
    return staged.setMode(mode) && staged.sync();
}

bool TUpdateSteps::copyOld(const std::string& aName, const struct stat& aOld) const {
    const TFile from = fProgram.file(aName, kReading);
    const auto info = from.isOpen() ? from.status() : std::nullopt;
    if (!info || !sameFile(*info, aOld)) return false;
    return writeWhole(oldName(QString::fromStdString(aName)), [&](const TFile& aTo) {
        return readPieces(from,
                          [&](const char* aData, size_t aSize) { return aTo.writeAll(aData, aSize); }) &&
               aTo.setMode(aOld.st_mode & 0777);
    });
}

bool TUpdateSteps::keepOld(const TEntry& aFile, const struct stat& aOld) const {
    // An old copy that holds what is in place stays as it is (a copy of the program folder holds it as a
    // copy, not a second name): made again, a start cut short in between would find none.
    if (isOldFile(aFile)) return true;
    // Anything else under its name (a copy of another file) is replaced in one step by a whole one.
    const std::string name = aFile.name.toStdString();
    const auto link = [&](const std::string& aDraft) { return fProgram.link(name, fStaging, aDraft); };
    return makeWhole(oldName(aFile.name), link) || copyOld(name, aOld);
}

bool TUpdateSteps::forward(TUpdateJournal& aJournal, qsizetype aIndex) const {
    TEntry& file = aJournal.files[aIndex];
    if (inPlace(file)) {
        file.step = TStep::Placed;
        return true;
    }
    const std::string name = file.name.toStdString();
    const std::string staged = stagedName(file.name);
    const auto old = fProgram.entry(name);
    if (file.replaces ? !isPlainFile(old) : old.has_value()) return false;
    if (!prepareStaged(file, old) || (file.replaces && !keepOld(file, *old))) return false;
    file.step = TStep::Placing;
    if (!record(aJournal)) return false;
    if (!(file.replaces ? fStaging.rename(staged, fProgram, name) : fStaging.move(staged, fProgram, name)))
        return false;
    file.step = TStep::Placed;
    return fProgram.sync();
}

bool TUpdateSteps::complete(TUpdateJournal& aJournal, QString* aFailure) const {
    const auto failed = [&](const TEntry& aFile) {
        *aFailure =
            QStringLiteral("%1 could not be put in place").arg(QDir(fProgramPath).filePath(aFile.name)) +
            causeInWords(errno);
        return false;
    };
    // Every file is looked at before the first moves, so that an update that cannot be whole moves nothing.
    errno = 0;
    for (const TEntry& file : std::as_const(aJournal.files))
        if (!completable(file)) return failed(file);
    for (qsizetype i = 0; i < aJournal.files.size(); ++i) {
        errno = 0; // a check that fails sets none; a call that fails says why
        if (!forward(aJournal, i)) return failed(aJournal.files[i]);
    }
    aJournal.state = TUpdateJournal::TState::Installed;
    errno = 0;
    if (fProgram.sync() && record(aJournal)) return true;
    *aFailure = QStringLiteral("the program folder %1 cannot be written to the disk").arg(fProgramPath) +
                causeInWords(errno);
    return false;
}

bool TUpdateSteps::backward(TUpdateJournal& aJournal, qsizetype aIndex) const {
    TEntry& file = aJournal.files[aIndex];
    if (!needsPuttingBack(file)) {
        file.step = TStep::Pending;
        return true;
    }
    if (!canPutBack(file)) return false;
    const std::string name = file.name.toStdString();
    file.step = TStep::Restoring;
    if (!record(aJournal)) return false;
    if (!(file.replaces ? fStaging.rename(oldName(file.name), fProgram, name)
                        : fProgram.rename(name, fStaging, stagedName(file.name))))
        return false;
    file.step = TStep::Pending;
    return fProgram.sync();
}

bool TUpdateSteps::anyMoved(const TUpdateJournal& aJournal) const {
    return std::any_of(aJournal.files.cbegin(), aJournal.files.cend(),
                       [&](const TEntry& aFile) { return needsPuttingBack(aFile); });
}

bool TUpdateSteps::undo(TUpdateJournal& aJournal) const {
    // Every file is looked at first: an undo that cannot be whole changes nothing, the journal included.
    for (const TEntry& file : std::as_const(aJournal.files))
        if (needsPuttingBack(file) && !canPutBack(file)) return false;
    // With nothing to put back there is no step to record.
    if (!anyMoved(aJournal)) return true;
    // Recorded before the first step, so that an undo cut short is carried on as an undo.
    aJournal.state = TUpdateJournal::TState::Undoing;
    if (!record(aJournal)) return false;
    for (qsizetype i = aJournal.files.size() - 1; i >= 0; --i)
        if (!backward(aJournal, i)) return false;
    return fProgram.sync();
}

bool TUpdateSteps::allInPlace(const TUpdateJournal& aJournal) const {
    return std::all_of(aJournal.files.cbegin(), aJournal.files.cend(),
                       [&](const TEntry& aFile) { return isPlacedFile(aFile); });
}

bool TUpdateSteps::emptyStaging() const {
    // The journal goes first: the update has ended, and a journal left by a removal cut short would speak
    // of old copies and staged files that are gone, and hold every later start back. Without it, what is
    // left is taken for downloads and removed.
    return (fStaging.remove(kJournal) || errno == ENOENT) && fStaging.sync() && removeContents(fStaging, 0);
}
