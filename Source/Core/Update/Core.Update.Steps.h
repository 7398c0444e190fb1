#pragma once

#include "Source/Core/Core.Folder.h"
#include "Source/Core/Update/Core.Update.Journal.h"

#include <QString>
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

    // Writes the journal beside the last one, syncs it and renames it over that one: always whole.
    bool record(const TUpdateJournal& aJournal) const;
    // The journal; nothing when it is missing, not a plain file, or not a whole journal.
    std::optional<TUpdateJournal> readJournal() const;
    // Puts every file in place and records the install as complete; false, with the reason in aFailure,
    // when a staged file is not a plain file with the SHA-256 the journal gives, a file in place is not of
    // the kind the journal says, or a step fails. aJournal follows the steps taken.
    bool complete(TUpdateJournal& aJournal, QString* aFailure) const;
    // Records the undo, then puts back every file in place, last first; false when a file cannot be put
    // back (then nothing is changed) or a step cannot be taken or recorded (what is done so far stays
    // recorded). aJournal follows the steps taken.
    bool undo(TUpdateJournal& aJournal) const;
    // Whether every file the journal names is a plain file in the program folder.
    bool allInPlace(const TUpdateJournal& aJournal) const;
    // Empties the staging folder without following a link, the journal last; false when something stays.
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
    bool keepOld(const std::string& aName, const struct stat& aOld) const;
    bool copyOld(const std::string& aName, const struct stat& aOld) const;
    bool isPlacedFile(const TUpdateJournal::TEntry& aFile) const;
    bool missingFromStaging(const std::string& aName) const;
    // Whether the file's new version is in place (as far as its recorded step goes).
    bool inPlace(const TUpdateJournal::TEntry& aFile) const;
    bool canPutBack(const TUpdateJournal::TEntry& aFile) const;

    const TFolder& fProgram;
    const TFolder& fStaging;
    QString fProgramPath;
};
