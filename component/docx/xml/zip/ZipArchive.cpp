#include "component/docx/xml/zip/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include <unistd.h>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/zip/CompoundFile.h"
#include "component/docx/xml/zip/LittleEndian.h"

namespace zip {

namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint32_t kZip64End = 0x06064b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46, kLocalSize = 30;

[[noreturn]] void Fail(const std::string& AMessage) {
    throw Exception(AMessage);
}

// A member's failure, named by the member; the name is spelled out only when something fails, as
// every part of a package goes through here.
[[noreturn]] void FailMember(const ZipEntry& AEntry, const std::string& AWhat) {
    Fail(ToUtf8(AEntry.Name) + ": " + AWhat);
}

std::string Where(uint64_t AOffset) {
    return " at offset " + std::to_string(AOffset);
}

std::string Bytes(uint64_t ACount) {
    return std::to_string(ACount) + (ACount == 1 ? " byte" : " bytes");
}

std::string MiB(uint64_t ABytes) {
    return std::to_string(ABytes >> 20) + " MiB";
}

// Values of the ZIP64 extra field replace the directory's 0xFFFFFFFF markers, in this order.
void ApplyZip64Extra(std::string_view AExtra, ZipEntry& AEntry, bool ABigUsize, bool ABigCsize,
                     bool ABigOffset) {
    size_t i = 0;
    while (i + 4 <= AExtra.size()) {
        const uint16_t id = Le16(AExtra.data() + i);
        const uint16_t len = Le16(AExtra.data() + i + 2);
        const size_t body = i + 4;
        if (body + len > AExtra.size()) return;
        if (id == 0x0001) {
            size_t k = body;
            auto take = [&](uint64_t& AValue, bool AWanted) {
                if (!AWanted) return;
                if (k + 8 > body + len) FailMember(AEntry, "damaged ZIP64 extra field");
                AValue = Le64(AExtra.data() + k);
                k += 8;
            };
            take(AEntry.UncompressedSize, ABigUsize);
            take(AEntry.CompressedSize, ABigCsize);
            take(AEntry.LocalHeaderOffset, ABigOffset);
            return;
        }
        i = body + len;
    }
}

class MemorySource final : public ZipSource {
public:
    explicit MemorySource(TXpgBuffer ABytes) : fBytes(std::move(ABytes)) {}
    uint64_t Size() const override { return fBytes.Size(); }
    std::string_view Read(uint64_t AOffset, size_t ACount) override {
        return std::string_view(fBytes.Data() + AOffset, ACount);
    }
    void ReadInto(uint64_t AOffset, char* ADest, size_t ACount) override {
        if (ACount > 0) std::memcpy(ADest, fBytes.Data() + AOffset, ACount);
    }

private:
    TXpgBuffer fBytes;
};

// Small reads (the directory, local headers, small members: most parts of a package) are served from
// one window read ahead, since members are mostly read in the order they lie; a large read goes
// straight from the file to its destination. Each system call is costly next to a small member.
class FileSource final : public ZipSource {
public:
    FileSource(int ADescriptor, uint64_t AStart, uint64_t ASize)
        : fDescriptor(ADescriptor), fStart(AStart), fSize(ASize) {}
    ~FileSource() override { ::close(fDescriptor); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    uint64_t Size() const override { return fSize; }
    std::string_view Read(uint64_t AOffset, size_t ACount) override {
        if (ACount > kWindow) {
            fScratch.resize(ACount);
            ReadAtLeast(AOffset, fScratch.data(), ACount, ACount);
            return fScratch;
        }
        if (AOffset < fWindowStart || AOffset + ACount > fWindowStart + fWindowSize)
            FillWindow(AOffset, ACount);
        return std::string_view(fWindow.get() + (AOffset - fWindowStart), ACount);
    }
    void ReadInto(uint64_t AOffset, char* ADest, size_t ACount) override {
        if (ACount > kWindow / 2) {
            ReadAtLeast(AOffset, ADest, ACount, ACount);
            return;
        }
        const std::string_view bytes = Read(AOffset, ACount);
        if (ACount > 0) std::memcpy(ADest, bytes.data(), ACount);
    }

private:
    static constexpr size_t kWindow = 256 * 1024;

    // The window from AOffset on, as far as the file goes; at least ACount bytes or an error.
    void FillWindow(uint64_t AOffset, size_t ACount) {
        if (!fWindow) fWindow = std::make_unique<char[]>(kWindow);
        fWindowSize = 0; // a read that fails has overwritten part of it: nothing is served from it
        const size_t want = size_t(std::min<uint64_t>(kWindow, fSize - AOffset));
        fWindowSize = ReadAtLeast(AOffset, fWindow.get(), ACount, want);
        fWindowStart = AOffset;
    }

    // Up to AWant bytes at AOffset into ADest, at least ANeed of them (else an error: the file shrank).
    size_t ReadAtLeast(uint64_t AOffset, char* ADest, size_t ANeed, size_t AWant) {
        size_t done = 0;
        while (done < AWant) {
            const ssize_t n =
                ::pread(fDescriptor, ADest + done, AWant - done, off_t(fStart + AOffset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        if (done < ANeed) Fail("The package file can not be read any more" + Where(AOffset + done));
        return done;
    }

    int fDescriptor;
    uint64_t fStart;
    uint64_t fSize;
    std::string fScratch;
    std::unique_ptr<char[]> fWindow;
    uint64_t fWindowStart = 0;
    size_t fWindowSize = 0;
};

struct InflateStream {
    z_stream zs{};
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&zs);
    }
};

} // namespace

uint32_t Crc32(std::string_view ABytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const char* p = ABytes.data();
    size_t left = ABytes.size();
    while (left > 0) {
        const uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(p), n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc);
}

std::unique_ptr<ZipSource> FileZipSource(int ADescriptor, uint64_t AStart, uint64_t ASize) {
    return std::make_unique<FileSource>(ADescriptor, AStart, ASize);
}

void ZipArchive::Open(TXpgBuffer AArchive) {
    Open(std::make_unique<MemorySource>(std::move(AArchive)));
}

void ZipArchive::Open(std::unique_ptr<ZipSource> AArchive) {
    Close();
    fArchive = std::move(AArchive);
    try {
        ReadDirectory();
    } catch (...) {
        Close();
        throw;
    }
}

void ZipArchive::Close() {
    fArchive.reset();
    fEntries.clear();
    fIndex.clear();
    fTotalExtracted = 0;
}

void ZipArchive::ReadDirectory() {
    const uint64_t size = fArchive->Size();
    if (HasCompoundFileSignature(*fArchive)) Fail(std::string(CompoundFileRefusal(*fArchive)));
    if (size < kEndSize) Fail("Not a zip archive: the end of central directory record is missing");
    // The record sits at the end, followed by a comment of at most 65535 bytes: that tail is all that
    // is searched. Positions below stay positions in the archive.
    const uint64_t lowest = size - kEndSize > 65535 ? size - kEndSize - 65535 : 0;
    const std::string tail(fArchive->Read(lowest, size_t(size - lowest)));
    const auto at = [&](uint64_t APos) { return tail.data() + (APos - lowest); };
    uint64_t eocd = UINT64_MAX;
    for (uint64_t pos = size - kEndSize + 1; pos-- > lowest;) {
        if (Le32(at(pos)) == kEndOfDirectory && pos + kEndSize + Le16(at(pos + 20)) <= size) {
            eocd = pos;
            break;
        }
    }
    if (eocd == UINT64_MAX) Fail("Not a zip archive: the end of central directory record is missing");
    uint64_t count = Le16(at(eocd + 10));
    uint64_t dirSize = Le32(at(eocd + 12));
    uint64_t dirOffset = Le32(at(eocd + 16));
    if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF) {
        const std::string locator = eocd >= kLocatorSize
                                        ? std::string(fArchive->Read(eocd - kLocatorSize, kLocatorSize))
                                        : std::string();
        if (!locator.empty() && Le32(locator.data()) == kZip64Locator) {
            const uint64_t rec = Le64(locator.data() + 8);
            if (rec > size || size - rec < kZip64EndSize)
                Fail("Damaged zip archive: ZIP64 end of central directory record" + Where(rec) +
                     " is invalid");
            const std::string_view record = fArchive->Read(rec, kZip64EndSize);
            if (Le32(record.data()) != kZip64End)
                Fail("Damaged zip archive: ZIP64 end of central directory record" + Where(rec) +
                     " is invalid");
            count = Le64(record.data() + 32);
            dirSize = Le64(record.data() + 40);
            dirOffset = Le64(record.data() + 48);
        }
    }
    if (count > fLimits.MaxEntries)
        Fail("Damaged zip archive: more than " + std::to_string(fLimits.MaxEntries) + " members");
    if (dirOffset > size || dirSize > size - dirOffset)
        Fail("Damaged zip archive: the central directory" + Where(dirOffset) + " exceeds the archive");
    fEntries.reserve(static_cast<size_t>(std::min<uint64_t>(count, dirSize / kEntrySize)));
    // The directory is read once, in one piece.
    const char* directory = fArchive->Read(dirOffset, size_t(dirSize)).data();
    uint64_t p = dirOffset;
    const uint64_t end = dirOffset + dirSize;
    for (uint64_t n = 0; n < count; ++n) {
        if (end - p < kEntrySize || Le32(directory + (p - dirOffset)) != kDirectoryEntry)
            Fail("Damaged zip archive: central directory entry " + std::to_string(n) + Where(p) +
                 " is invalid");
        const char* h = directory + (p - dirOffset);
        const uint64_t nameLen = Le16(h + 28), extraLen = Le16(h + 30), commentLen = Le16(h + 32);
        if (end - p - kEntrySize < nameLen + extraLen + commentLen)
            Fail("Damaged zip archive: central directory entry " + std::to_string(n) + Where(p) +
                 " exceeds the directory");
        ZipEntry e;
        e.Flags = Le16(h + 8);
        e.Method = Le16(h + 10);
        e.Crc32 = Le32(h + 16);
        e.CompressedSize = Le32(h + 20);
        e.UncompressedSize = Le32(h + 24);
        e.LocalHeaderOffset = Le32(h + 42);
        e.RawName.assign(h + kEntrySize, nameLen);
        e.Name = (e.Flags & 0x0800) ? FromUtf8(e.RawName) : XpgCodePageToString(437, e.RawName);
        ApplyZip64Extra(std::string_view(h + kEntrySize + nameLen, extraLen), e,
                        e.UncompressedSize == 0xFFFFFFFF, e.CompressedSize == 0xFFFFFFFF,
                        e.LocalHeaderOffset == 0xFFFFFFFF);
        fIndex.emplace(AsciiLowerCase(e.Name), fEntries.size());
        fEntries.push_back(std::move(e));
        p += kEntrySize + nameLen + extraLen + commentLen;
    }
    CheckMembersApart();
}

// Every member's local header and data end before the next member starts. Entries that share bytes
// make a small package inflate to many times its size (one member named by a thousand entries), and
// no writer makes them.
void ZipArchive::CheckMembersApart() const {
    std::vector<size_t> order(fEntries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) {
        return fEntries[A].LocalHeaderOffset < fEntries[B].LocalHeaderOffset;
    });
    for (size_t i = 1; i < order.size(); ++i) {
        const ZipEntry& before = fEntries[order[i - 1]];
        const ZipEntry& next = fEntries[order[i]];
        const uint64_t gap = next.LocalHeaderOffset - before.LocalHeaderOffset;
        if (gap < kLocalSize || gap - kLocalSize < before.CompressedSize)
            Fail("Damaged zip archive: the members " + ToUtf8(before.Name) + " and " + ToUtf8(next.Name) +
                 " overlap" + Where(next.LocalHeaderOffset));
    }
}

int ZipArchive::Find(UStringView AName) const {
    const auto it = fIndex.find(AsciiLowerCase(AName));
    return it == fIndex.end() ? -1 : static_cast<int>(it->second);
}

uint64_t ZipArchive::DataStart(const ZipEntry& AEntry) const {
    const uint64_t size = fArchive->Size();
    const uint64_t lh = AEntry.LocalHeaderOffset;
    if (lh > size || size - lh < kLocalSize)
        FailMember(AEntry, "local header" + Where(lh) + " exceeds the archive");
    const char* h = fArchive->Read(lh, kLocalSize).data();
    if (Le32(h) != kLocalHeader) FailMember(AEntry, "no local header" + Where(lh));
    const uint64_t start = lh + kLocalSize + Le16(h + 26) + Le16(h + 28);
    if (start > size || AEntry.CompressedSize > size - start)
        FailMember(AEntry, "compressed size exceeds the archive" + Where(start));
    return start;
}

// The declared size decides how much is ever inflated, so it is judged before anything is.
void ZipArchive::CheckDeclaredSize(const ZipEntry& AEntry) const {
    const uint64_t size = AEntry.UncompressedSize;
    if (size > fLimits.MaxMemberSize)
        FailMember(AEntry, "the declared size of " + Bytes(size) + " is over the limit of " +
                               MiB(fLimits.MaxMemberSize) + " for one member");
    // DataStart has bounded the compressed size by the archive's, so the product cannot overflow.
    if (AEntry.Method != 0 && size > AEntry.CompressedSize * fLimits.MaxRatio)
        FailMember(AEntry, "the declared size of " + Bytes(size) + " is more than " +
                               std::to_string(fLimits.MaxRatio) + " times the compressed size of " +
                               Bytes(AEntry.CompressedSize));
    const uint64_t totalLeft =
        fLimits.MaxTotalSize > fTotalExtracted ? fLimits.MaxTotalSize - fTotalExtracted : 0;
    if (size > totalLeft)
        FailMember(AEntry, "the package inflates to more than " + MiB(fLimits.MaxTotalSize));
}

TXpgBuffer ZipArchive::Extract(size_t AIndex) {
    TXpgBuffer out;
    ExtractInto(AIndex, [&](size_t ASize) {
        out = TXpgBuffer::Uninitialized(ASize);
        return out.Data();
    });
    return out;
}

void ZipArchive::ExtractInto(size_t AIndex, const std::function<char*(size_t)>& AAllocate) {
    const ZipEntry& e = fEntries.at(AIndex);
    if (e.Flags & 0x0001) Fail(std::string(kPasswordProtectedMessage));
    if (e.Method != 0 && e.Method != 8)
        FailMember(e, "unsupported compression method " + std::to_string(e.Method));
    const uint64_t start = DataStart(e);
    CheckDeclaredSize(e);
    const size_t size = static_cast<size_t>(e.UncompressedSize);
    char* out = AAllocate(size);
    uint32_t crc = Crc32({});
    if (e.Method == 0) {
        if (e.CompressedSize != e.UncompressedSize) FailMember(e, "stored member sizes differ");
        fArchive->ReadInto(start, out, size);
        crc = Crc32(std::string_view(out, size));
    } else if (!(e.CompressedSize == 0 && size == 0)) {
        // Some writers store an empty member as "deflated" with no data at all.
        crc = Inflate(e, start, out);
    }
    if (crc != e.Crc32) FailMember(e, "CRC-32 mismatch, the member is damaged");
    fTotalExtracted += size;
}

// Inflates into AOut, which has room for exactly the declared size; one spare byte after it serves to
// notice data that goes on past that size. The compressed data is read from the archive piece by
// piece. Returns the CRC-32 of the output, taken piece by piece while each piece is still in the cache.
uint32_t ZipArchive::Inflate(const ZipEntry& AEntry, uint64_t AStart, char* AOut) const {
    InflateStream s;
    if (inflateInit2(&s.zs, -MAX_WBITS) != Z_OK) FailMember(AEntry, "can not start inflating");
    s.open = true;
    const uint64_t declared = AEntry.UncompressedSize;
    constexpr uint64_t kPiece = 128 * 1024;
    constexpr uint64_t kInPiece = 1024 * 1024;
    char spare = 0; // anything written here is too much
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t produced = 0;
    uint64_t inAt = AStart;
    uint64_t inLeft = AEntry.CompressedSize;
    for (;;) {
        if (s.zs.avail_in == 0 && inLeft > 0) {
            const size_t n = static_cast<size_t>(std::min(inLeft, kInPiece));
            const std::string_view in = fArchive->Read(inAt, n);
            s.zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
            s.zs.avail_in = static_cast<uInt>(n);
            inAt += n;
            inLeft -= n;
        }
        const bool full = produced == declared;
        const uint64_t chunk = full ? 1 : std::min<uint64_t>(declared - produced, kPiece);
        Bytef* const piece = reinterpret_cast<Bytef*>(full ? &spare : AOut + produced);
        s.zs.next_out = piece;
        s.zs.avail_out = static_cast<uInt>(chunk);
        const int ret = inflate(&s.zs, Z_NO_FLUSH);
        const uint64_t made = chunk - s.zs.avail_out;
        if (full && made > 0)
            FailMember(AEntry, "the data inflates to more than the declared size of " + Bytes(declared));
        produced += made;
        crc = crc32(crc, piece, static_cast<uInt>(made));
        if (ret == Z_STREAM_END) break;
        if (ret == Z_BUF_ERROR && s.zs.avail_in == 0 && inLeft == 0)
            FailMember(AEntry, "deflate data is truncated");
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            FailMember(AEntry,
                       std::string("damaged deflate data (") + (s.zs.msg ? s.zs.msg : "zlib error") + ")");
    }
    if (produced != declared)
        FailMember(AEntry, "inflated to " + std::to_string(produced) + " bytes, the directory says " +
                               std::to_string(declared));
    return static_cast<uint32_t>(crc);
}

} // namespace zip
