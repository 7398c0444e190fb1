// The zip archive interface the package layer holds, and its one implementation over our zip reader.
#pragma once

#include <functional>
#include <memory>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/ZipArchive.h"

class TPkgZipArchiveIntf {
public:
    virtual ~TPkgZipArchiveIntf() = default;
    virtual int Count() const = 0;
    // Opens the archive held in AStream (from its current position to the end). A file is read where
    // and when its members are asked for, through a descriptor of its own (the stream may go); any
    // other stream is read into memory.
    virtual void LoadFromStream(TXpgStream& AStream) = 0;
    // Index of the first member of that name without regard to ASCII case; -1 when none.
    virtual int Find(const UString& AFilename) const = 0;
    // A new stream of the member's uncompressed bytes; raises "Can not find file %s in ZIP".
    virtual std::unique_ptr<TXpgStream> OpenStream(const UString& AFilename) = 0;
    // A new memory stream holding the whole member, at position 0; same message when missing.
    virtual std::unique_ptr<TXpgMemoryStream> ReadStream(const UString& AFilename) = 0;
    // The whole member, inflated straight into the memory AAllocate gives for its size; same message
    // when missing.
    virtual void ReadInto(const UString& AFilename, const std::function<char*(size_t ASize)>& AAllocate) = 0;
    virtual void Close() = 0;
    // The budget of the load that reads the members (not owned; it outlives the reads): each member read
    // spends its declared size from it and is named as the part being read, before it is inflated. Nil
    // spends nothing.
    void SetBudget(TLoadBudget* ABudget) { fBudget = ABudget; }

protected:
    // Names AMember as the part being read and spends ASize for it, when a budget is set.
    void SpendOn(const UString& AMember, uint64_t ASize);

private:
    TLoadBudget* fBudget = nullptr;
};

// Reading side only: the program never writes an archive.
class TPkgZipArchiveIntfStd : public TPkgZipArchiveIntf {
public:
    TPkgZipArchiveIntfStd() = default;
    explicit TPkgZipArchiveIntfStd(zip::ZipLimits ALimits) : fZip(ALimits) {}

    int Count() const override { return static_cast<int>(fZip.Count()); }
    void LoadFromStream(TXpgStream& AStream) override;
    int Find(const UString& AFilename) const override;
    std::unique_ptr<TXpgStream> OpenStream(const UString& AFilename) override;
    std::unique_ptr<TXpgMemoryStream> ReadStream(const UString& AFilename) override;
    void ReadInto(const UString& AFilename, const std::function<char*(size_t ASize)>& AAllocate) override;
    void Close() override { fZip.Close(); }

    const zip::ZipArchive& Zip() const { return fZip; }

private:
    size_t IndexOrRaise(const UString& AFilename) const;

    zip::ZipArchive fZip;
};
