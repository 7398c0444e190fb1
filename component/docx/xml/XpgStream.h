// Byte streams of the document component: an abstract reader, an in-memory stream and a read-only file.
// Readers take a stream, package parts come back as memory streams that the caller owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Bytes read or inflated for scanning, in one allocation that is not zero-filled, with one zero byte
// after the data (the scanner's sentinel). Moving a buffer never moves its bytes, so views into it
// stay valid for as long as some owner holds it. Large buffers are mapped in huge pages where the
// system offers them: a fresh process pays one page fault per 2 MiB instead of one per 4 KiB.
// How a buffer's memory goes back: to the heap, or unmapped.
struct TXpgBufferRelease {
    size_t Mapped = 0; // bytes mapped, 0 for memory from the heap
    void operator()(char* AData) const noexcept;
};

class TXpgBuffer {
public:
    TXpgBuffer() = default;
    // ASize bytes whose contents are undefined until the caller writes them.
    static TXpgBuffer Uninitialized(size_t ASize);
    static TXpgBuffer Copy(std::string_view ABytes);

    char* Data() { return fData ? fData.get() : EmptyData(); }
    const char* Data() const { return fData ? fData.get() : EmptyData(); }
    size_t Size() const { return fSize; }
    bool Empty() const { return fSize == 0; }
    std::string_view View() const { return {Data(), fSize}; }
    // Makes the data shorter (never longer); the zero byte follows the new end.
    void Shrink(size_t ASize);

private:
    // The zero byte of every buffer that holds nothing.
    static char* EmptyData();

    std::unique_ptr<char[], TXpgBufferRelease> fData;
    size_t fSize = 0;
};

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
    explicit TXpgMemoryStream(std::string_view ABytes) : fData(TXpgBuffer::Copy(ABytes)) {}
    explicit TXpgMemoryStream(TXpgBuffer ABytes) : fData(std::move(ABytes)) {}

    size_t Read(void* ABuffer, size_t ACount) override;
    uint64_t Size() const override { return fData.Size(); }
    uint64_t Position() const override { return fPosition; }
    void Seek(uint64_t APosition) override;

    std::string_view Bytes() const { return fData.View(); }
    const char* Data() const { return fData.Data(); }
    // Hands the bytes over without copying them and leaves the stream empty.
    TXpgBuffer TakeBuffer();
    void SetBytes(std::string_view ABytes);

private:
    TXpgBuffer fData;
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
    // A new descriptor of the open file, for reading at offsets after this stream has gone; the caller
    // closes it. Raises when there is none to be had.
    int DuplicateDescriptor() const;

private:
    std::FILE* fFile = nullptr;
    uint64_t fSize = 0;
};

// Reads everything from the current position to the end. ALimit bounds the result; more raises
// TLoadLimitExceeded, before anything is read when the stream's size says so.
std::string XpgReadAll(TXpgStream& AStream, uint64_t ALimit = UINT64_MAX);
// The same into a buffer: one allocation of the announced size when the stream keeps its word.
TXpgBuffer XpgReadBuffer(TXpgStream& AStream, uint64_t ALimit = UINT64_MAX);
