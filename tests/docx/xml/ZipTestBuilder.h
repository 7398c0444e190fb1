// Builds small zip archives in memory for the tests: stored or deflated members, optional data
// descriptors (sizes only after the data and in the directory), ZIP64 records and damaged CRCs.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ziptest {

// One archive entry. By default its data is deflated and its sizes sit in the local header.
struct Member {
    std::string name;
    std::string data;
    int method = 8;              // 0 stored, 8 deflated
    bool dataDescriptor = false; // local header carries zero sizes and CRC
    bool utf8Name = false;       // general-purpose flag bit 11
    uint32_t crcXor = 0;         // non-zero: the directory's CRC is damaged
};

// Writes the low 16 bits little-endian, as every zip field is stored.
inline void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
inline void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}

inline std::string Deflate(const std::string& data, int level = 6) {
    z_stream zs{};
    // A negative window size makes raw deflate, with no zlib header or trailer, which is how zip
    // members store deflate data.
    deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound plus slack is large enough for a single deflate call with Z_FINISH to write the
    // whole stream, which is then cut to total_out.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline uint32_t Crc(const std::string& data) {
    // The CRC-32 of the uncompressed data, starting from zlib's initial value.
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                                       static_cast<uInt>(data.size())));
}

// zip64: the end records carry 0xFFFF / 0xFFFFFFFF and the real values sit in the ZIP64 records,
// and every directory entry keeps its sizes and offset in a ZIP64 extra field.
inline std::string Build(const std::vector<Member>& members, bool zip64 = false) {
    // out collects local headers and data; dir collects the central directory entries, which go
    // after all members.
    std::string out, dir;
    for (const Member& m : members) {
        const std::string payload = m.method == 8 ? Deflate(m.data) : m.data;
        const uint32_t crc = Crc(m.data);
        // The local header offset, recorded before the header is written, is what the directory
        // entry points at.
        const uint64_t offset = out.size();
        const uint16_t flags =
            static_cast<uint16_t>((m.dataDescriptor ? 0x0008 : 0) | (m.utf8Name ? 0x0800 : 0));
        // Local file header: signature, version needed 20, flags, method, then zero time and date
        // (Put32 0).
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, flags);
        Put16(out, static_cast<uint32_t>(m.method));
        Put32(out, 0);
        // With a data descriptor, CRC and both sizes are zero here and follow the data instead.
        Put32(out, m.dataDescriptor ? 0 : crc);
        Put32(out, m.dataDescriptor ? 0 : static_cast<uint32_t>(payload.size()));
        Put32(out, m.dataDescriptor ? 0 : static_cast<uint32_t>(m.data.size()));
        Put16(out, static_cast<uint32_t>(m.name.size()));
        Put16(out, 0);
        out += m.name;
        out += payload;
        if (m.dataDescriptor) {
            // The data descriptor carries its signature, then CRC, compressed and uncompressed
            // sizes, each 32 bits.
            Put32(out, 0x08074b50);
            Put32(out, crc);
            Put32(out, static_cast<uint32_t>(payload.size()));
            Put32(out, static_cast<uint32_t>(m.data.size()));
        }
        std::string extra;
        if (zip64) {
            // ZIP64 extra field, tag 1, 24 bytes: uncompressed size, compressed size and local
            // header offset.
            Put16(extra, 1);
            Put16(extra, 24);
            Put64(extra, m.data.size());
            Put64(extra, payload.size());
            Put64(extra, offset);
        }
        // Central directory entry, version made by 45 and needed 20. Its CRC alone takes the
        // damage from crcXor.
        Put32(dir, 0x02014b50);
        Put16(dir, 45);
        Put16(dir, 20);
        Put16(dir, flags);
        Put16(dir, static_cast<uint32_t>(m.method));
        Put32(dir, 0);
        Put32(dir, crc ^ m.crcXor);
        Put32(dir, zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(payload.size()));
        Put32(dir, zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(m.data.size()));
        Put16(dir, static_cast<uint32_t>(m.name.size()));
        Put16(dir, static_cast<uint32_t>(extra.size()));
        // Comment length, starting disk, internal attributes and the 4-byte external attributes
        // are all zero.
        Put16(dir, 0);
        Put16(dir, 0);
        Put16(dir, 0);
        Put32(dir, 0);
        Put32(dir, zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(offset));
        dir += m.name;
        dir += extra;
    }
    const uint64_t dirOffset = out.size();
    out += dir;
    if (zip64) {
        const uint64_t rec = out.size();
        // The ZIP64 end record's size of 44 counts the bytes after that size field. A locator
        // follows, giving the record's offset and one disk.
        Put32(out, 0x06064b50);
        Put64(out, 44);
        Put16(out, 45);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, members.size());
        Put64(out, members.size());
        Put64(out, dir.size());
        Put64(out, dirOffset);
        Put32(out, 0x07064b50);
        Put32(out, 0);
        Put64(out, rec);
        Put32(out, 1);
    }
    // End of central directory record. With a zero comment length it is exactly 22 bytes, the last
    // of the archive, which the tests rely on when they count back 22 bytes.
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, zip64 ? 0xFFFF : static_cast<uint32_t>(members.size()));
    Put16(out, zip64 ? 0xFFFF : static_cast<uint32_t>(members.size()));
    Put32(out, zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(dir.size()));
    Put32(out, zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(dirOffset));
    Put16(out, 0);
    return out;
}

} // namespace ziptest
