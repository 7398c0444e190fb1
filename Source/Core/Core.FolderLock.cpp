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
    for (int round = 0; round < kMaxRounds; ++round) {
        TFile file = aFolder.file(aName, O_RDWR | O_CREAT, 0600);
        if (!file.isOpen()) return TResult::Failed;
        if (!file.lock()) return errno == EWOULDBLOCK ? TResult::Busy : TResult::Failed;
        // The file may have been removed by the holder that let go just before we took it.
        const auto mine = file.status();
        if (!mine) return TResult::Failed;
        if (const auto named = aFolder.entry(aName); named && sameFile(*mine, *named)) {
            fFolder = &aFolder;
            fName = aName;
            fFile = std::move(file);
            return TResult::Taken;
        }
    }
    errno = EAGAIN;
    return TResult::Failed;
}

void TFolderLock::release() {
    if (!fFile.isOpen()) return;
    // Removed while it is still held, so that no one takes a file that is about to go.
    fFolder->remove(fName);
    fFile = TFile();
    fFolder = nullptr;
}
