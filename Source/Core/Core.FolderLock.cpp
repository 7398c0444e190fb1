#include "Source/Core/Core.FolderLock.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Each round loses only to a holder that let go and removed the file in between, so a few rounds are
// plenty; the bound keeps a folder that keeps changing from holding us forever.
constexpr int kMaxRounds = 64;

} // namespace

TFolderLock::TResult TFolderLock::take(const TFolder& aFolder, const std::string& aName) {
    release();
    TFolder own = aFolder.folder(".");
    if (!own.isOpen()) return TResult::Failed;
    if (!own.lock()) return errno == EWOULDBLOCK ? TResult::Busy : TResult::Failed;
    fFolder = &aFolder;
    fName = aName;
    fOwn = std::move(own);
    const TResult file = takeFile();
    if (file != TResult::Taken) {
        const int cause = errno;
        fOwn = TFolder();
        fFolder = nullptr;
        errno = cause;
    }
    return file;
}

TFolderLock::TResult TFolderLock::takeFile() {
    for (int round = 0; round < kMaxRounds; ++round) {
        TFile file = fFolder->file(fName, O_RDWR | O_CREAT | O_NONBLOCK, 0600);
        if (!file.isOpen()) return TResult::Failed;
        const auto mine = file.status();
        if (!mine) return TResult::Failed;
        if (!S_ISREG(mine->st_mode)) {
            errno = EINVAL;
            return TResult::Failed;
        }
        if (!file.lock()) return errno == EWOULDBLOCK ? TResult::Busy : TResult::Failed;
        // The file may have been removed by a holder that let go just before we took it.
        if (const auto named = fFolder->entry(fName); named && sameFile(*mine, *named)) {
            fFile = std::move(file);
            return TResult::Taken;
        }
    }
    errno = EAGAIN;
    return TResult::Failed;
}

void TFolderLock::release() {
    if (!fOwn.isOpen()) return;
    // Removed while it is still held, so that no one takes a file that is about to go; whatever was put in
    // its place is not ours.
    const auto mine = fFile.isOpen() ? fFile.status() : std::nullopt;
    const auto named = fFolder->entry(fName);
    if (mine && named && sameFile(*mine, *named)) fFolder->remove(fName);
    fFile = TFile();
    fOwn = TFolder();
    fFolder = nullptr;
}
