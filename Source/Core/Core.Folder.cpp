/*
 * Wraps POSIX descriptor calls for files and folders: every call on an entry names it relative to
 * the folder's open descriptor, so later changes to the folder's path cannot redirect it. Before
 * each call, allowed fails with EBADF on a closed descriptor or with EIO when the optional hook
 * refuses; calls interrupted by a signal are repeated. TDescriptor owns its descriptor and closes
 * it on destruction or move-assignment, keeping errno. Each TFolder hands its hook to every file
 * or folder it opens.
 */
#include "Source/Core/Core.Folder.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

bool hookAllows(const TFileCallHook* aHook, TFileCall aCall, const std::string& aName) {
    // No hook, an empty function or a hook that agrees lets the call go ahead; a refusal sets EIO
    // so callers see an ordinary failed call.
    if (!aHook || !*aHook || (*aHook)(aCall, aName)) return true;
    errno = EIO;
    return false;
}

// Every call below retries when a signal interrupts it.
template <typename TCall> auto retried(TCall aCall) {
    // Serves int and ssize_t results alike; -1 with EINTR repeats, any other result returns with
    // errno as the call left it.
    decltype(aCall()) result;
    do
        result = aCall();
    while (result == -1 && errno == EINTR);
    return result;
}

void closeKeepingErrno(int aFd) {
    if (aFd < 0) return;
    // close may change errno; restoring it keeps the error of an earlier failed call visible after
    // the descriptor is dropped.
    const int saved = errno;
    ::close(aFd);
    errno = saved;
}

} // namespace

bool sameFile(const struct stat& aOne, const struct stat& aOther) {
    return aOne.st_dev == aOther.st_dev && aOne.st_ino == aOther.st_ino;
}

TDescriptor::TDescriptor(TDescriptor&& aOther) noexcept
    : fFd(std::exchange(aOther.fFd, -1)), fHook(aOther.fHook) {}

TDescriptor& TDescriptor::operator=(TDescriptor&& aOther) noexcept {
    // Without this check a self-move would close the descriptor it is about to keep.
    if (this != &aOther) {
        closeKeepingErrno(fFd);
        fFd = std::exchange(aOther.fFd, -1);
        fHook = aOther.fHook;
    }
    return *this;
}

TDescriptor::~TDescriptor() {
    closeKeepingErrno(fFd);
}

bool TDescriptor::allowed(TFileCall aCall, const std::string& aName) const {
    // A closed descriptor fails before the hook is asked.
    if (fFd < 0) {
        errno = EBADF;
        return false;
    }
    return hookAllows(fHook, aCall, aName);
}

std::optional<struct stat> TDescriptor::status() const {
    struct stat info {};
    if (!allowed(TFileCall::Status) || ::fstat(fFd, &info) != 0) return std::nullopt;
    return info;
}

bool TDescriptor::sync() const {
    return allowed(TFileCall::Sync) && retried([&] { return ::fsync(fFd); }) == 0;
}

int TFile::release() {
    // After this the destructor closes nothing; the caller owns the descriptor.
    return std::exchange(fFd, -1);
}

ssize_t TFile::read(char* aData, size_t aSize) const {
    if (!allowed(TFileCall::Read)) return -1;
    return retried([&] { return ::read(fFd, aData, aSize); });
}

bool TFile::writeAll(const char* aData, size_t aSize) const {
    // write may take fewer bytes than asked: 10 bytes written as 6 then 4 loop twice, asking the
    // hook before each write. A write of zero bytes counts as a failure.
    while (aSize > 0) {
        if (!allowed(TFileCall::Write)) return false;
        const ssize_t written = retried([&] { return ::write(fFd, aData, aSize); });
        if (written <= 0) return false;
        aData += written;
        aSize -= static_cast<size_t>(written);
    }
    return true;
}

bool TFile::setMode(mode_t aMode) const {
    return allowed(TFileCall::Mode) && ::fchmod(fFd, aMode) == 0;
}

bool TDescriptor::lock() const {
    // LOCK_NB makes flock return at once instead of waiting for the holder.
    return allowed(TFileCall::Lock) && retried([&] { return ::flock(fFd, LOCK_EX | LOCK_NB); }) == 0;
}

TFolder TFolder::open(const QString& aPath, const TFileCallHook* aHook) {
    // The hook is asked with an empty name before opening; a refusal returns a closed folder.
    // Unlike calls through a folder, this open follows links along the path.
    if (!hookAllows(aHook, TFileCall::Open, std::string())) return TFolder();
    const QByteArray path = QFile::encodeName(aPath);
    // A failed open leaves -1, a closed folder, with errno from open.
    return TFolder(retried([&] { return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }),
                   aHook);
}

std::optional<struct stat> TFolder::entry(const std::string& aName) const {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW describes a link itself rather than its target.
    if (!allowed(TFileCall::Status, aName) || ::fstatat(fFd, aName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info;
}

TEntryKind TFolder::kind(const std::string& aName) const {
    const auto info = entry(aName);
    return info ? kindOf(*info) : TEntryKind::Missing;
}

TFolder TFolder::folder(const std::string& aName) const {
    if (!allowed(TFileCall::Open, aName)) return TFolder();
    return TFolder(retried([&] {
                       // O_NOFOLLOW fails on a link and O_DIRECTORY on anything but a folder, so
                       // the result is then closed.
                       return ::openat(fFd, aName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                   }),
                   fHook);
}

TFile TFolder::file(const std::string& aName, int aFlags, mode_t aMode) const {
    if (!allowed(TFileCall::Open, aName)) return TFile();
    return TFile(
        retried([&] { return ::openat(fFd, aName.c_str(), aFlags | O_NOFOLLOW | O_CLOEXEC, aMode); }), fHook);
}

bool TFolder::makeFolder(const std::string& aName, mode_t aMode) const {
    return allowed(TFileCall::MakeFolder, aName) && ::mkdirat(fFd, aName.c_str(), aMode) == 0;
}

bool TFolder::rename(const std::string& aName, const TFolder& aTo, const std::string& aToName) const {
    return allowed(TFileCall::Rename, aName) && aTo.isOpen() &&
           ::renameat(fFd, aName.c_str(), aTo.fFd, aToName.c_str()) == 0;
}

bool TFolder::move(const std::string& aName, const TFolder& aTo, const std::string& aToName) const {
    return allowed(TFileCall::Rename, aName) && aTo.isOpen() &&
           ::renameat2(fFd, aName.c_str(), aTo.fFd, aToName.c_str(), RENAME_NOREPLACE) == 0;
}

bool TFolder::link(const std::string& aName, const TFolder& aTo, const std::string& aToName) const {
    // With flags 0, linkat does not follow aName when it is a link.
    return allowed(TFileCall::Link, aName) && aTo.isOpen() &&
           ::linkat(fFd, aName.c_str(), aTo.fFd, aToName.c_str(), 0) == 0;
}

bool TFolder::remove(const std::string& aName) const {
    return allowed(TFileCall::Remove, aName) && ::unlinkat(fFd, aName.c_str(), 0) == 0;
}

bool TFolder::removeFolder(const std::string& aName) const {
    // AT_REMOVEDIR removes only an empty folder.
    return allowed(TFileCall::Remove, aName) && ::unlinkat(fFd, aName.c_str(), AT_REMOVEDIR) == 0;
}

std::optional<std::vector<std::string>> TFolder::names() const {
    if (!allowed(TFileCall::List)) return std::nullopt;
    // A descriptor of its own: reading the list moves its position.
    const int listFd = retried([&] { return ::openat(fFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (listFd < 0) return std::nullopt;
    // On success the directory stream owns listFd and closedir closes it; only on failure is it
    // closed here.
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        closeKeepingErrno(listFd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on error; clearing errno before each call tells
        // them apart, and an error discards the partial list.
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (!item) break;
        const std::string name = item->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const bool whole = errno == 0;
    ::closedir(dir);
    if (!whole) return std::nullopt;
    return names;
}
