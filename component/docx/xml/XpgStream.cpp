#include "component/docx/xml/XpgStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "component/common/Exceptions.h"
#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgLargePages.h"

char* TXpgBuffer::EmptyData() {
    static char empty[1] = {0};
    return empty;
}

void TXpgBufferRelease::operator()(char* AData) const noexcept {
    if (Mapped == 0) {
        delete[] AData;
        return;
    }
    XpgUnmapLarge(AData, Mapped);
}

TXpgBuffer TXpgBuffer::Uninitialized(size_t ASize) {
    TXpgBuffer buffer;
    size_t mapped = 0;
    char* data = ASize + 1 >= kXpgLargePage ? XpgMapLarge(ASize + 1, mapped) : nullptr;
    if (!data) {
        mapped = 0;
        data = new char[ASize + 1]; // default-initialised: no zero-fill of what is written next
    }
    buffer.fData = std::unique_ptr<char[], TXpgBufferRelease>(data, TXpgBufferRelease{mapped});
    buffer.fData[ASize] = 0;
    buffer.fSize = ASize;
    return buffer;
}

TXpgBuffer TXpgBuffer::Copy(std::string_view ABytes) {
    TXpgBuffer buffer = Uninitialized(ABytes.size());
    if (!ABytes.empty()) std::memcpy(buffer.Data(), ABytes.data(), ABytes.size());
    return buffer;
}

void TXpgBuffer::Shrink(size_t ASize) {
    if (ASize >= fSize) return;
    fSize = ASize;
    fData[ASize] = 0;
}

size_t TXpgMemoryStream::Read(void* ABuffer, size_t ACount) {
    const size_t n = std::min(ACount, fData.Size() - fPosition);
    if (n > 0) std::memcpy(ABuffer, fData.Data() + fPosition, n);
    fPosition += n;
    return n;
}

void TXpgMemoryStream::Seek(uint64_t APosition) {
    fPosition = static_cast<size_t>(std::min<uint64_t>(APosition, fData.Size()));
}

TXpgBuffer TXpgMemoryStream::TakeBuffer() {
    TXpgBuffer out = std::move(fData);
    fData = TXpgBuffer();
    fPosition = 0;
    return out;
}

void TXpgMemoryStream::SetBytes(std::string_view ABytes) {
    fData = TXpgBuffer::Copy(ABytes);
    fPosition = 0;
}

TXpgFileStream::TXpgFileStream(const std::string& AFilename) {
    fFile = std::fopen(AFilename.c_str(), "rb");
    if (!fFile) throw Exception("Can not open file " + AFilename + ": " + std::strerror(errno));
    // A folder opens for reading on POSIX systems but has no bytes and an arbitrary size; a device or a
    // pipe has no size either. Only a regular file is a document.
    struct stat info {};
    if (::fstat(::fileno(fFile), &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        std::fclose(fFile);
        fFile = nullptr;
        throw Exception("Can not open file " + AFilename +
                        (folder ? ": it is a folder" : ": it is not a regular file"));
    }
    fSize = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

TXpgFileStream::~TXpgFileStream() {
    if (fFile) std::fclose(fFile);
}

size_t TXpgFileStream::Read(void* ABuffer, size_t ACount) {
    return std::fread(ABuffer, 1, ACount, fFile);
}

uint64_t TXpgFileStream::Position() const {
    const long pos = std::ftell(fFile);
    return pos > 0 ? static_cast<uint64_t>(pos) : 0;
}

int TXpgFileStream::DuplicateDescriptor() const {
    const int descriptor = ::dup(::fileno(fFile));
    if (descriptor < 0) throw Exception(std::string("Can not read the file: ") + std::strerror(errno));
    return descriptor;
}

void TXpgFileStream::Seek(uint64_t APosition) {
    std::fseek(fFile, static_cast<long>(std::min(APosition, fSize)), SEEK_SET);
}

namespace {

[[noreturn]] void RaiseTooLarge(uint64_t ALimit) {
    TLoadBudget::RaiseExceeded(ALimit);
}

// Appends the rest of a stream that had more than it announced, chunk by chunk.
void AppendRest(TXpgStream& AStream, std::string& AOut, uint64_t ALimit) {
    char chunk[65536];
    for (;;) {
        const size_t n = AStream.Read(chunk, sizeof chunk);
        if (n == 0) return;
        if (AOut.size() + n > ALimit) RaiseTooLarge(ALimit);
        AOut.append(chunk, n);
    }
}

} // namespace

// The announced size decides a refusal before anything is read: a stream that says it holds more than
// the limit is not read at all. Otherwise it is only a hint and the reads decide: a stream that keeps
// its word is read straight into one buffer of that size; one that has more is finished chunk by chunk.
TXpgBuffer XpgReadBuffer(TXpgStream& AStream, uint64_t ALimit) {
    if (auto* memory = dynamic_cast<TXpgMemoryStream*>(&AStream)) {
        const std::string_view rest = memory->Bytes().substr(static_cast<size_t>(memory->Position()));
        if (rest.size() > ALimit) RaiseTooLarge(ALimit);
        memory->Seek(memory->Size());
        return TXpgBuffer::Copy(rest);
    }
    const uint64_t size = AStream.Size();
    const uint64_t position = AStream.Position();
    const uint64_t announced = size > position ? size - position : 0;
    if (announced > ALimit) RaiseTooLarge(ALimit);
    TXpgBuffer buffer = TXpgBuffer::Uninitialized(static_cast<size_t>(announced));
    size_t filled = 0;
    while (filled < buffer.Size()) {
        const size_t n = AStream.Read(buffer.Data() + filled, buffer.Size() - filled);
        if (n == 0) break;
        filled += n;
    }
    buffer.Shrink(filled);
    char next;
    if (AStream.Read(&next, 1) == 0) return buffer;
    std::string all(buffer.View());
    if (all.size() + 1 > ALimit) RaiseTooLarge(ALimit);
    all.push_back(next);
    AppendRest(AStream, all, ALimit);
    return TXpgBuffer::Copy(all);
}

std::string XpgReadAll(TXpgStream& AStream, uint64_t ALimit) {
    return std::string(XpgReadBuffer(AStream, ALimit).View());
}
