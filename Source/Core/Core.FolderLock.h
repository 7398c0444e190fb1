#pragma once

#include "Source/Core/Core.Folder.h"

#include <string>

// An exclusive lock held through a lock file in a folder, so that only one process at a time does what it
// guards. The lock is an flock on the file: it ends with the process that holds it, however that process
// ends, so a lock is never left behind by a crash. The holder removes the file when it lets go; a process
// that opened the file before it was removed notices that its file is no longer the one in the folder and
// tries again with the new one.
class TFolderLock {
public:
    enum class TResult { Taken, Busy, Failed };

    TFolderLock() = default;
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    ~TFolderLock() { release(); }

    // Takes the lock aName in aFolder (which must outlive the lock) without waiting: Busy when another
    // process holds it, Failed (errno set) when the lock file cannot be made.
    TResult take(const TFolder& aFolder, const std::string& aName);
    bool held() const { return fFile.isOpen(); }
    // Removes the lock file and lets go.
    void release();

private:
    const TFolder* fFolder = nullptr;
    std::string fName;
    TFile fFile;
};
