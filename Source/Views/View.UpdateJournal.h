#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The record an install keeps in its staging folder, so that an install cut short (a crash, a power cut)
// can be completed or undone at the next start. It names the version and every file with its steps:
// "replace" (the old file is moved aside into the staging folder, then the new one is put in its place) or
// "add" (there was no old file; the new one is put in place). Its state says how far the install got as a
// whole; how far each file got is read from the disk, as every step is one rename.
//
//   Quillstat update journal
//   version 1.1.0
//   state installing
//   replace quillstat
//   add quillstat-data
struct TUpdateJournal {
    enum class TState { Installing, Undoing, Installed };
    struct TEntry {
        QString name;
        bool replaces = false;
    };

    QString version;
    TState state = TState::Installing;
    QList<TEntry> files;

    QByteArray toText() const;
    // Nothing when the text is not a journal (damaged, or naming a file that is not a plain name).
    static std::optional<TUpdateJournal> fromText(const QByteArray& aText);
};
