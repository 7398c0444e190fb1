#include "component/docx/xml/XpgStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "component/common/Exceptions.h"

size_t TXpgMemoryStream::Read(void* ABuffer, size_t ACount) {
    const size_t n = std::min(ACount, fData.size() - fPosition);
    if (n > 0) std::memcpy(ABuffer, fData.data() + fPosition, n);
    fPosition += n;
    return n;
}

void TXpgMemoryStream::Seek(uint64_t APosition) {
    fPosition = static_cast<size_t>(std::min<uint64_t>(APosition, fData.size()));
}

std::string TXpgMemoryStream::TakeBytes() {
    std::string out = std::move(fData);
    fData.clear();
    fPosition = 0;
    return out;
}

void TXpgMemoryStream::SetBytes(std::string ABytes) {
    fData = std::move(ABytes);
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

void TXpgFileStream::Seek(uint64_t APosition) {
    std::fseek(fFile, static_cast<long>(std::min(APosition, fSize)), SEEK_SET);
}

std::string XpgReadAll(TXpgStream& AStream, uint64_t ALimit) {
    if (auto* memory = dynamic_cast<TXpgMemoryStream*>(&AStream)) {
        const std::string_view rest = memory->Bytes().substr(static_cast<size_t>(memory->Position()));
        if (rest.size() > ALimit)
            throw Exception("Stream is larger than " + std::to_string(ALimit) + " bytes");
        memory->Seek(memory->Size());
        return std::string(rest);
    }
    std::string out;
    const uint64_t size = AStream.Size();
    const uint64_t position = AStream.Position();
    // The announced size is only a hint: the reads decide.
    if (size > position) out.reserve(static_cast<size_t>(std::min<uint64_t>(size - position, ALimit)));
    char chunk[65536];
    for (;;) {
        const size_t n = AStream.Read(chunk, sizeof chunk);
        if (n == 0) break;
        if (out.size() + n > ALimit)
            throw Exception("Stream is larger than " + std::to_string(ALimit) + " bytes");
        out.append(chunk, n);
    }
    return out;
}
