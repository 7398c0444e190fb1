/*
 * Classifies a path, or a status already read, as a file, folder, link, other entry or missing.
 */
#include "Source/Core/Core.DiskFiles.h"

#include <QFile>

TEntryKind entryKind(const QString& aPath) {
    struct stat info {};
    // lstat reports a symbolic link itself; any failure, not only absence, counts as Missing.
    if (::lstat(QFile::encodeName(aPath).constData(), &info) != 0) return TEntryKind::Missing;
    return kindOf(info);
}

TEntryKind kindOf(const struct stat& aEntry) {
    if (S_ISREG(aEntry.st_mode)) return TEntryKind::File;
    if (S_ISDIR(aEntry.st_mode)) return TEntryKind::Folder;
    if (S_ISLNK(aEntry.st_mode)) return TEntryKind::Link;
    return TEntryKind::Other;
}
