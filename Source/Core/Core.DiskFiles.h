#pragma once

#include <QString>

// What a path names, seen without following a symbolic link.
enum class TEntryKind { Missing, File, Folder, Link, Other };
TEntryKind entryKind(const QString& aPath);
// Whether the entry itself (not what a link points to) belongs to the user running the program.
bool ownedByUser(const QString& aPath);
// Forces a file's content, or a folder's list of names, onto the disk; false when the system refuses.
bool syncToDisk(const QString& aPath);
