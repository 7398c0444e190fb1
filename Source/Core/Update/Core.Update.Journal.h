#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The record an install keeps in its staging folder, so that an install cut short (a crash, a power cut)
// can be completed or undone at the next start. It names the version installed, the version it replaces,
// how far the install got as a whole, and every file with the SHA-256 its new content must have and the
// step it is at. A step is recorded before it is taken, so the journal is never behind the files; which
// side of a recorded step a file is on shows on the disk, as each step is one rename. The journal states
// how many files it lists and ends with an end line: a journal cut short is not a journal.
//
//   Quillstat update journal
//   version 1.1.0
//   from 1.0.0
//   state installing
//   files 2
//   replace placed 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 quillstat
//   add placing 60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752 quillstat-help
//   end
//
// "replace": the file in place is first kept as its old copy in the staging folder, then the new file is
// renamed over it. "add": there was no file; the new one is renamed into place.
struct TUpdateJournal {
    enum class TState { Installing, Undoing, Installed };
    // Pending: the file in place is untouched (its old copy may already be kept). Placing: the new file is
    // being renamed into place. Placed: it is in place. Restoring: the old file (or, for an added file,
    // nothing) is being put back.
    enum class TStep { Pending, Placing, Placed, Restoring };
    struct TEntry {
        QString name;
        bool replaces = false;
        QByteArray sha256; // lower-case hexadecimal
        TStep step = TStep::Pending;
    };

    QString version;
    QString from;
    TState state = TState::Installing;
    QList<TEntry> files;

    QByteArray toText() const;
    // Nothing when the text is not a whole journal: damaged, cut short, naming a file that is not a plain
    // name or naming one twice, or with steps that no install takes (a file being restored while the
    // install goes on, a file not in place in an install recorded as complete, two steps at once).
    static std::optional<TUpdateJournal> fromText(const QByteArray& aText);
};
