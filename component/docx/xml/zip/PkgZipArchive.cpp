#include "component/docx/xml/zip/PkgZipArchive.h"

#include <string>

#include "component/common/Exceptions.h"

void TPkgZipArchiveIntfStd::LoadFromStream(TXpgStream& AStream) {
    const uint64_t limit = fZip.Limits().MaxArchiveSize;
    const uint64_t size = AStream.Size() > AStream.Position() ? AStream.Size() - AStream.Position() : 0;
    if (size > limit) throw Exception("The package is larger than " + std::to_string(limit >> 20) + " MiB");
    if (auto* file = dynamic_cast<TXpgFileStream*>(&AStream)) {
        fZip.Open(zip::FileZipSource(file->DuplicateDescriptor(), AStream.Position(), size));
        return;
    }
    fZip.Open(XpgReadBuffer(AStream, limit));
}

int TPkgZipArchiveIntfStd::Find(const UString& AFilename) const {
    return fZip.Find(AFilename);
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
    return std::make_unique<TXpgMemoryStream>(fZip.Extract(IndexOrRaise(AFilename)));
}

void TPkgZipArchiveIntfStd::ReadInto(const UString& AFilename, const std::function<char*(size_t)>& AAllocate) {
    fZip.ExtractInto(IndexOrRaise(AFilename), AAllocate);
}
