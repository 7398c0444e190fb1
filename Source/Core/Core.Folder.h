#pragma once

#include "Source/Core/Core.DiskFiles.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// File calls made through folder descriptors: once a folder is open, every call names an entry of that very
// folder, whatever its path has become since (moved, or swapped for a link). Entries are never followed
// through a link. A failed call returns false (or nothing) with errno set.

// The kind of each call, for the hook below.
enum class TFileCall { Open, MakeFolder, Status, Rename, Link, Remove, Sync, Lock, Read, Write, Mode, List };

// Called before every call of a TFolder or TFile that carries it, with the kind of call and the entry's
// name (empty for the open folder or file itself). When it returns false, the call is not made and fails
// with EIO. Tests use it to stop or fail an operation at a chosen call.
using TFileCallHook = std::function<bool(TFileCall aCall, const std::string& aName)>;

// An open descriptor and the hook its calls go through; closes the descriptor when it ends.
class TDescriptor {
public:
    TDescriptor(TDescriptor&& aOther) noexcept;
    TDescriptor& operator=(TDescriptor&& aOther) noexcept;
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor();

    bool isOpen() const { return fFd >= 0; }
    std::optional<struct stat> status() const;
    // Forces the file's content, or the folder's list of names, onto the disk.
    bool sync() const;
    // Takes an exclusive lock without waiting; false with errno EWOULDBLOCK when another holds it. The lock
    // belongs to this open descriptor and ends when it closes.
    bool lock() const;

protected:
    TDescriptor() = default;
    // aHook (may be null) must outlive the descriptor.
    TDescriptor(int aFd, const TFileCallHook* aHook) : fFd(aFd), fHook(aHook) {}
    // Whether the call aCall on the entry aName may be made (the descriptor is open and the hook agrees).
    bool allowed(TFileCall aCall, const std::string& aName = std::string()) const;

    int fFd = -1;
    const TFileCallHook* fHook = nullptr;
};

// An open file.
class TFile : public TDescriptor {
public:
    TFile() = default;
    TFile(int aFd, const TFileCallHook* aHook) : TDescriptor(aFd, aHook) {}

    // Gives the descriptor away (to a QFile that closes it).
    int release();
    // One read of at most aSize bytes: the count read, 0 at the end, -1 on failure.
    ssize_t read(char* aData, size_t aSize) const;
    bool writeAll(const char* aData, size_t aSize) const;
    bool setMode(mode_t aMode) const;
};

// An open folder.
class TFolder : public TDescriptor {
public:
    TFolder() = default;

    // Opens the folder at aPath; links along the path are followed, as a program folder may be reached
    // through one. aHook (may be null) must outlive the folder and what is opened through it.
    static TFolder open(const QString& aPath, const TFileCallHook* aHook);

    // What the entry aName is, seen without following a link; nothing when it is missing.
    std::optional<struct stat> entry(const std::string& aName) const;
    TEntryKind kind(const std::string& aName) const;
    // The folder aName inside this one; not open when it is a link or not a folder.
    TFolder folder(const std::string& aName) const;
    // The file aName opened with aFlags (O_NOFOLLOW and O_CLOEXEC are added); aMode when it is created.
    TFile file(const std::string& aName, int aFlags, mode_t aMode = 0) const;
    bool makeFolder(const std::string& aName, mode_t aMode) const;
    // Renames aName here to aToName in aTo, replacing what is there in one step.
    bool rename(const std::string& aName, const TFolder& aTo, const std::string& aToName) const;
    // The same, but fails (EEXIST) when aToName exists: nothing is ever replaced.
    bool move(const std::string& aName, const TFolder& aTo, const std::string& aToName) const;
    // Makes aToName in aTo a second name of the file aName here.
    bool link(const std::string& aName, const TFolder& aTo, const std::string& aToName) const;
    bool remove(const std::string& aName) const;
    bool removeFolder(const std::string& aName) const;
    // The names of its entries; nothing when they cannot be listed.
    std::optional<std::vector<std::string>> names() const;

private:
    TFolder(int aFd, const TFileCallHook* aHook) : TDescriptor(aFd, aHook) {}
};

// Whether two entries are one and the same file.
bool sameFile(const struct stat& aOne, const struct stat& aOther);
