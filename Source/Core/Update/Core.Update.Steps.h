#pragma once

#include "Source/Core/Core.Folder.h"
#include "Source/Core/Update/Core.Update.Journal.h"

#include <QString>
#include <functional>
#include <optional>

// The file steps of an install and of its undo, made through descriptors of the program folder and the
// staging folder inside it, so that neither can be swapped for another between a check and its use.
//
// Installing a file that replaces another: its old copy is kept in the staging folder (a second name of
// the same file, or a copy where that is impossible), "placing" is recorded, and the new file is renamed
// over the old one in one step, so the program path always holds the old or the new file whole. Undoing
// it: "restoring" is recorded, and the old copy is renamed back over the new file. An added file is moved
// in (never over anything) and, undone, moved back out. When a step cannot be recorded, nothing after it
// is done, so the journal on disk always tells where the files are.
class TUpdateSteps {
public:
    // The folders (open; they must outlive this object), and the program folder's path for messages.
    TUpdateSteps(const TFolder& aProgram, const TFolder& aStaging, const QString& aProgramPath)
        : fProgram(aProgram), fStaging(aStaging), fProgramPath(aProgramPath) {}

    // Writes the journal beside the last one, syncs it and renames it over that one: always whole. When the
    // disk is full, the room kept for it (see keepRoom) is given up to it.
    bool record(const TUpdateJournal& aJournal) const;
    // Keeps room in the staging folder for the journal to be written once more, so that an undo can always
    // be recorded; taken before the first file moves, and again after each record that used it.
    bool keepRoom(const TUpdateJournal& aJournal) const;
    // What in the folders does not agree with the journal: for every file, that it is what its step says
    // (a file said to be placed has the new content, a replaced file has its old copy, a file not yet
    // placed is not the new one), and that every old copy belongs to a replaced file. Empty when all agree.
    QString disagreement(const TUpdateJournal& aJournal) const;
    // The journal; nothing when it is missing, not a plain file, or not a whole journal.
    std::optional<TUpdateJournal> readJournal() const;
    // Puts every file in place and records the install as complete; false, with the reason in aFailure,
    // when a staged file is not a plain file with the SHA-256 the journal gives, a file in place is not of
    // the kind the journal says, or a step fails (and why: a full disk, a folder that may not be written
    // to). aJournal follows the steps taken.
    bool complete(TUpdateJournal& aJournal, QString* aFailure) const;
    // Records the undo, then puts back every file in place, last first, and every replaced file gone from
    // the program folder whose old copy is kept; false when a file cannot be put back (then nothing is
    // changed) or a step cannot be taken or recorded (what is done so far stays recorded; errno says why).
    // aJournal follows the steps taken.
    bool undo(TUpdateJournal& aJournal) const;
    // Whether any file the journal names would have to be moved to undo it.
    bool anyMoved(const TUpdateJournal& aJournal) const;
    // Whether every file the journal names is in the program folder with its new content.
    bool allInPlace(const TUpdateJournal& aJournal) const;
    // Empties the staging folder without following a link, the journal first; false when something stays.
    // Only for an update that has ended: installed, undone, or never begun.
    bool emptyStaging() const;

    // The journal's name in the staging folder.
    static constexpr const char* kJournal = "journal";
    // The names of a file's new and old copies in the staging folder.
    static std::string stagedName(const QString& aName);
    static std::string oldName(const QString& aName);

private:
    bool completable(const TUpdateJournal::TEntry& aFile) const;
    bool forward(TUpdateJournal& aJournal, qsizetype aIndex) const;
    bool backward(TUpdateJournal& aJournal, qsizetype aIndex) const;
    bool prepareStaged(const TUpdateJournal::TEntry& aFile, const std::optional<struct stat>& aOld) const;
    // Keeps the old copy of a replaced file, whole before it takes its name: a second name of the file in
    // place, or a copy where that cannot be made.
    bool keepOld(const TUpdateJournal::TEntry& aFile, const struct stat& aOld) const;
    bool copyOld(const std::string& aName, const struct stat& aOld) const;
    bool isPlacedFile(const TUpdateJournal::TEntry& aFile) const;
    bool missingFromStaging(const std::string& aName) const;
    // Whether the file's new version is in place (as far as its recorded step goes).
    bool inPlace(const TUpdateJournal::TEntry& aFile) const;
    bool canPutBack(const TUpdateJournal::TEntry& aFile) const;
    // Whether undoing must move the file: its new version is in place, or it is gone from the program folder
    // and its old copy in the staging folder is the only one.
    bool needsPuttingBack(const TUpdateJournal::TEntry& aFile) const;
    bool isOldFile(const TUpdateJournal::TEntry& aFile) const;
    // What the folders show of a file.
    struct TFacts {
        bool missing = false; // not in the program folder
        bool staged = false;  // its new file is in the staging folder
        bool placed = false;  // the program folder holds it with its new content
        bool moved = false;   // the journal says its new version may be in place
    };
    TFacts factsOf(const TUpdateJournal::TEntry& aFile) const;
    QString disagreement(const TUpdateJournal::TEntry& aFile) const;
    QString addedDisagreement(const TUpdateJournal::TEntry& aFile, const TFacts& aFacts) const;
    QString replacedDisagreement(const TUpdateJournal::TEntry& aFile, const TFacts& aFacts) const;
    // Makes the file aName in the staging folder through aMake, which makes it whole under the draft name it
    // is given, and renames it over aName: aName names the file before or the new one, whole, never a part.
    bool makeWhole(const std::string& aName, const std::function<bool(const std::string&)>& aMake) const;
    // The same for a file written through aWrite, and synced before it is named.
    bool writeWhole(const std::string& aName, const std::function<bool(const TFile&)>& aWrite) const;
    bool writeJournal(const QByteArray& aText) const;

    const TFolder& fProgram;
    const TFolder& fStaging;
    QString fProgramPath;
};
