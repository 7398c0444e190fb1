// Byte streams of the document component: an abstract reader, an in-memory stream and a read-only file.
// Readers take a stream, package parts come back as memory streams that the caller owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TXpgStream {
public:
    virtual ~TXpgStream() = default;
    // Copies up to ACount bytes from the current position; returns how many were copied (0 at the end).
    virtual size_t Read(void* ABuffer, size_t ACount) = 0;
    virtual uint64_t Size() const = 0;
    virtual uint64_t Position() const = 0;
    // Positions past the end are clamped to the end.
    virtual void Seek(uint64_t APosition) = 0;
};

// Owns its bytes. Data() stays valid until the stream is changed or destroyed.
class TXpgMemoryStream : public TXpgStream {
public:
    TXpgMemoryStream() = default;
    explicit TXpgMemoryStream(std::string ABytes) : fData(std::move(ABytes)) {}

    size_t Read(void* ABuffer, size_t ACount) override;
    uint64_t Size() const override { return fData.size(); }
    uint64_t Position() const override { return fPosition; }
    void Seek(uint64_t APosition) override;

    std::string_view Bytes() const { return fData; }
    const char* Data() const { return fData.data(); }
    // Hands the bytes over and leaves the stream empty.
    std::string TakeBytes();
    void SetBytes(std::string ABytes);

private:
    std::string fData;
    size_t fPosition = 0;
};

// Read-only file; opening a missing or unreadable file, a folder or anything but a regular file raises an
// Exception naming the file.
class TXpgFileStream : public TXpgStream {
public:
    explicit TXpgFileStream(const std::string& AFilename);
    ~TXpgFileStream() override;
    TXpgFileStream(const TXpgFileStream&) = delete;
    TXpgFileStream& operator=(const TXpgFileStream&) = delete;

    size_t Read(void* ABuffer, size_t ACount) override;
    uint64_t Size() const override { return fSize; }
    uint64_t Position() const override;
    void Seek(uint64_t APosition) override;

private:
    std::FILE* fFile = nullptr;
    uint64_t fSize = 0;
};

// Reads everything from the current position to the end. ALimit bounds the result; more raises.
std::string XpgReadAll(TXpgStream& AStream, uint64_t ALimit = UINT64_MAX);
