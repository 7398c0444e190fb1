#pragma once

#include <QString>
#include <sys/stat.h>

// What a path names, seen without following a symbolic link.
enum class TEntryKind { Missing, File, Folder, Link, Other };
TEntryKind entryKind(const QString& aPath);
// What an entry is, from its status.
TEntryKind kindOf(const struct stat& aEntry);
