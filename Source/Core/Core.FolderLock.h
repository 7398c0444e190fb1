#pragma once

#include "Source/Core/Core.Folder.h"

#include <string>

// An exclusive lock on a folder, so that only one process at a time does what it guards. The lock is an
// flock on a descriptor of the folder itself, which nothing done to the folder's entries can take away;
// it ends with the process that holds it, however that process ends, so a lock is never left behind by a
// crash. The holder also locks a lock file in the folder, which copies of earlier versions lock alone,
// and removes that file when it lets go, as long as the name still names its file.
class TFolderLock {
public:
    enum class TResult { Taken, Busy, Failed };

    TFolderLock() = default;
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock() { release(); }

    // Takes the lock of aFolder (which must outlive the lock), with the lock file aName, without waiting:
    // Busy when another process holds it, Failed (errno set) when the folder cannot be locked or the lock
    // file cannot be made, opened or locked (EINVAL when it is not a plain file).
    TResult take(const TFolder& aFolder, const std::string& aName);
    bool held() const { return fOwn.isOpen(); }
    // Removes the lock file, when it is still the one this lock made or opened, and lets go.
    void release();

private:
    TResult takeFile();

    const TFolder* fFolder = nullptr;
    std::string fName;
    TFolder fOwn; // a descriptor of the folder of its own: closing it ends the lock
    TFile fFile;
};
