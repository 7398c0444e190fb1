/*
 * Implements the package's archive interface over zip::ZipArchive. LoadFromStream chooses a
 * file-backed source or an in-memory copy. Each member read goes through ReadInto, which charges
 * the load budget with the member's declared size, under its name, before any byte is inflated.
 */
#include "component/docx/xml/zip/PkgZipArchive.h"

#include <string>

#include "component/common/Exceptions.h"

void TPkgZipArchiveIntfStd::LoadFromStream(TXpgStream& AStream) {
    const uint64_t limit = fZip.Limits().MaxArchiveSize;
    // This is the number of bytes from the current position to the end, or zero when the position
    // lies past it; the message gives the limit in whole MiB (limit >> 20).
    const uint64_t size = AStream.Size() > AStream.Position() ? AStream.Size() - AStream.Position() : 0;
    if (size > limit) throw Exception("The package is larger than " + std::to_string(limit >> 20) + " MiB");
    if (auto* file = dynamic_cast<TXpgFileStream*>(&AStream)) {
        // The file source owns the duplicated descriptor and closes it, so the stream may go while
        // members are still being read.
        fZip.Open(zip::FileZipSource(file->DuplicateDescriptor(), AStream.Position(), size));
        return;
    }
    fZip.Open(XpgReadBuffer(AStream, limit));
}

int TPkgZipArchiveIntfStd::Find(const UString& AFilename) const {
    return fZip.Find(AFilename);
}

void TPkgZipArchiveIntf::SpendOn(const UString& AMember, uint64_t ASize) {
    if (!fBudget) return;
    fBudget->SetPart(AMember);
    fBudget->Spend(ASize);
}

size_t TPkgZipArchiveIntfStd::IndexOrRaise(const UString& AFilename) const {
    const int index = fZip.Find(AFilename);
    if (index < 0) throw Exception(u"Can not find file " + AFilename + u" in ZIP");
    return static_cast<size_t>(index);
}

std::unique_ptr<TXpgStream> TPkgZipArchiveIntfStd::OpenStream(const UString& AFilename) {
    return ReadStream(AFilename);
}

std::unique_ptr<TXpgMemoryStream> TPkgZipArchiveIntfStd::ReadStream(const UString& AFilename) {
    TXpgBuffer bytes;
    // The buffer is allocated inside the callback, which ExtractInto calls only after it has
    // checked the declared size.
    ReadInto(AFilename, [&](size_t ASize) {
        bytes = TXpgBuffer::Uninitialized(ASize);
        return bytes.Data();
    });
    return std::make_unique<TXpgMemoryStream>(std::move(bytes));
}

// The size is spent once the zip reader has judged it, before anything is inflated.
void TPkgZipArchiveIntfStd::ReadInto(const UString& AFilename, const std::function<char*(size_t)>& AAllocate) {
    const size_t index = IndexOrRaise(AFilename);
    fZip.ExtractInto(index, [&](size_t ASize) {
        SpendOn(fZip.Entry(index).Name, ASize);
        return AAllocate(ASize);
    });
}
