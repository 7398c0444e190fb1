#include "component/docx/xml/zip/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgConvert.h"

namespace zip {

namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint32_t kZip64End = 0x06064b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46, kLocalSize = 30;

uint16_t Le16(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
uint32_t Le32(const char* p) {
    return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16;
}
uint64_t Le64(const char* p) {
    return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

[[noreturn]] void Fail(const std::string& AMessage) {
    throw Exception(AMessage);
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
                if (k + 8 > body + len) Fail(ToUtf8(AEntry.Name) + ": damaged ZIP64 extra field");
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

void ZipArchive::Open(TXpgBuffer AArchive) {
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
    fArchive = TXpgBuffer();
    fEntries.clear();
    fIndex.clear();
    fTotalExtracted = 0;
}

void ZipArchive::ReadDirectory() {
    const char* base = fArchive.Data();
    const uint64_t size = fArchive.Size();
    if (size < kEndSize) Fail("Not a zip archive: the end of central directory record is missing");
    // The record sits at the end, followed by a comment of at most 65535 bytes.
    uint64_t eocd = UINT64_MAX;
    const uint64_t lowest = size - kEndSize > 65535 ? size - kEndSize - 65535 : 0;
    for (uint64_t pos = size - kEndSize + 1; pos-- > lowest;) {
        if (Le32(base + pos) == kEndOfDirectory && pos + kEndSize + Le16(base + pos + 20) <= size) {
            eocd = pos;
            break;
        }
    }
    if (eocd == UINT64_MAX) Fail("Not a zip archive: the end of central directory record is missing");
    uint64_t count = Le16(base + eocd + 10);
    uint64_t dirSize = Le32(base + eocd + 12);
    uint64_t dirOffset = Le32(base + eocd + 16);
    if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF) {
        if (eocd >= kLocatorSize && Le32(base + eocd - kLocatorSize) == kZip64Locator) {
            const uint64_t rec = Le64(base + eocd - kLocatorSize + 8);
            if (rec > size || size - rec < kZip64EndSize || Le32(base + rec) != kZip64End)
                Fail("Damaged zip archive: ZIP64 end of central directory record" + Where(rec) +
                     " is invalid");
            count = Le64(base + rec + 32);
            dirSize = Le64(base + rec + 40);
            dirOffset = Le64(base + rec + 48);
        }
    }
    if (count > fLimits.MaxEntries)
        Fail("Damaged zip archive: more than " + std::to_string(fLimits.MaxEntries) + " members");
    if (dirOffset > size || dirSize > size - dirOffset)
        Fail("Damaged zip archive: the central directory" + Where(dirOffset) + " exceeds the archive");
    fEntries.reserve(static_cast<size_t>(std::min<uint64_t>(count, dirSize / kEntrySize)));
    uint64_t p = dirOffset;
    const uint64_t end = dirOffset + dirSize;
    for (uint64_t n = 0; n < count; ++n) {
        if (end - p < kEntrySize || Le32(base + p) != kDirectoryEntry)
            Fail("Damaged zip archive: central directory entry " + std::to_string(n) + Where(p) +
                 " is invalid");
        const char* h = base + p;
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
}

int ZipArchive::Find(UStringView AName) const {
    const auto it = fIndex.find(AsciiLowerCase(AName));
    return it == fIndex.end() ? -1 : static_cast<int>(it->second);
}

uint64_t ZipArchive::DataStart(const ZipEntry& AEntry) const {
    const uint64_t size = fArchive.Size();
    const uint64_t lh = AEntry.LocalHeaderOffset;
    const std::string name = ToUtf8(AEntry.Name);
    if (lh > size || size - lh < kLocalSize)
        Fail(name + ": local header" + Where(lh) + " exceeds the archive");
    const char* h = fArchive.Data() + lh;
    if (Le32(h) != kLocalHeader) Fail(name + ": no local header" + Where(lh));
    const uint64_t start = lh + kLocalSize + Le16(h + 26) + Le16(h + 28);
    if (start > size || AEntry.CompressedSize > size - start)
        Fail(name + ": compressed size exceeds the archive" + Where(start));
    return start;
}

// The declared size decides how much is ever inflated, so it is judged before anything is.
void ZipArchive::CheckDeclaredSize(const ZipEntry& AEntry) const {
    const std::string name = ToUtf8(AEntry.Name);
    const uint64_t size = AEntry.UncompressedSize;
    if (size > fLimits.MaxMemberSize)
        Fail(name + ": the declared size of " + Bytes(size) + " is over the limit of " +
             MiB(fLimits.MaxMemberSize) + " for one member");
    // DataStart has bounded the compressed size by the archive's, so the product cannot overflow.
    if (AEntry.Method != 0 && size > AEntry.CompressedSize * fLimits.MaxRatio)
        Fail(name + ": the declared size of " + Bytes(size) + " is more than " +
             std::to_string(fLimits.MaxRatio) + " times the compressed size of " +
             Bytes(AEntry.CompressedSize));
    const uint64_t totalLeft =
        fLimits.MaxTotalSize > fTotalExtracted ? fLimits.MaxTotalSize - fTotalExtracted : 0;
    if (size > totalLeft) Fail(name + ": the package inflates to more than " + MiB(fLimits.MaxTotalSize));
}

TXpgBuffer ZipArchive::Extract(size_t AIndex) {
    const ZipEntry& e = fEntries.at(AIndex);
    const std::string name = ToUtf8(e.Name);
    if (e.Flags & 0x0001) Fail(name + ": encrypted members are not supported");
    if (e.Method != 0 && e.Method != 8)
        Fail(name + ": unsupported compression method " + std::to_string(e.Method));
    const uint64_t start = DataStart(e);
    CheckDeclaredSize(e);
    const std::string_view data(fArchive.Data() + start, static_cast<size_t>(e.CompressedSize));
    TXpgBuffer out = TXpgBuffer::Uninitialized(static_cast<size_t>(e.UncompressedSize));
    uint32_t crc = Crc32({});
    if (e.Method == 0) {
        if (e.CompressedSize != e.UncompressedSize) Fail(name + ": stored member sizes differ");
        if (!data.empty()) std::memcpy(out.Data(), data.data(), data.size());
        crc = Crc32(out.View());
    } else if (!(data.empty() && e.UncompressedSize == 0)) {
        // Some writers store an empty member as "deflated" with no data at all.
        crc = Inflate(e, data, out);
    }
    if (crc != e.Crc32) Fail(name + ": CRC-32 mismatch, the member is damaged");
    fTotalExtracted += out.Size();
    return out;
}

// Inflates into AOut, which has room for exactly the declared size; the sentinel byte after it serves
// to notice data that goes on past that size. Returns the CRC-32 of the output, taken piece by piece
// while each piece is still in the cache.
uint32_t ZipArchive::Inflate(const ZipEntry& AEntry, std::string_view AData, TXpgBuffer& AOut) const {
    const std::string name = ToUtf8(AEntry.Name);
    InflateStream s;
    if (inflateInit2(&s.zs, -MAX_WBITS) != Z_OK) Fail(name + ": can not start inflating");
    s.open = true;
    const uint64_t declared = AOut.Size();
    const uint64_t room = declared + 1; // the sentinel byte: anything written there is too much
    constexpr uint64_t kPiece = 128 * 1024;
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t produced = 0;
    const char* in = AData.data();
    uint64_t inLeft = AData.size();
    for (;;) {
        if (s.zs.avail_in == 0 && inLeft > 0) {
            const uInt n = static_cast<uInt>(std::min<uint64_t>(inLeft, 1u << 30));
            s.zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
            s.zs.avail_in = n;
            in += n;
            inLeft -= n;
        }
        const uint64_t chunk = std::min<uint64_t>(room - produced, kPiece);
        Bytef* const piece = reinterpret_cast<Bytef*>(AOut.Data() + produced);
        s.zs.next_out = piece;
        s.zs.avail_out = static_cast<uInt>(chunk);
        const int ret = inflate(&s.zs, Z_NO_FLUSH);
        const uint64_t made = chunk - s.zs.avail_out;
        produced += made;
        if (produced > declared) {
            AOut.Data()[declared] = 0;
            Fail(name + ": the data inflates to more than the declared size of " + Bytes(declared));
        }
        crc = crc32(crc, piece, static_cast<uInt>(made));
        if (ret == Z_STREAM_END) break;
        if (ret == Z_BUF_ERROR && s.zs.avail_in == 0 && inLeft == 0)
            Fail(name + ": deflate data is truncated");
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            Fail(name + ": damaged deflate data (" + (s.zs.msg ? s.zs.msg : "zlib error") + ")");
    }
    if (produced != declared)
        Fail(name + ": inflated to " + std::to_string(produced) + " bytes, the directory says " +
             std::to_string(declared));
    return static_cast<uint32_t>(crc);
}

} // namespace zip
