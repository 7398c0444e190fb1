#include "Source/Core/Core.DiskFiles.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TEntryKind entryKind(const QString& aPath) {
    struct stat info {};
    if (::lstat(QFile::encodeName(aPath).constData(), &info) != 0) return TEntryKind::Missing;
    if (S_ISREG(info.st_mode)) return TEntryKind::File;
    if (S_ISDIR(info.st_mode)) return TEntryKind::Folder;
    if (S_ISLNK(info.st_mode)) return TEntryKind::Link;
    return TEntryKind::Other;
}

bool ownedByUser(const QString& aPath) {
    struct stat info {};
    return ::lstat(QFile::encodeName(aPath).constData(), &info) == 0 && info.st_uid == ::geteuid();
}

bool syncToDisk(const QString& aPath) {
    // O_NOFOLLOW: what is synced is the entry itself; a folder opens read-only for fsync.
    const int fd = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
