// Load-and-count time of a large .docx next to the time zlib alone needs to inflate its document part,
// the page faults of the first load (the one a writer waits for: the heap is fresh) and the peak memory of
// the process.
//
// usage: docx_load_bench [file.docx] [repeats]
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "bench/BenchLoad.h"

namespace {

using namespace qs_bench;

// Reads four bytes at offset at as a little-endian value, so bytes 50 4B 05 06 give 0x06054b50; it
// throws rather than read past the end of the string.
uint32_t Get32(const std::string& s, size_t at) {
    if (at + 4 > s.size()) throw std::runtime_error("zip: read past the end");
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t Get16(const std::string& s, size_t at) {
    if (at + 2 > s.size()) throw std::runtime_error("zip: read past the end");
    return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8);
}

// One ZIP member as found in the central directory: dataOffset is where its bytes start in the
// whole archive string, and method 0 means the bytes are stored uncompressed.
struct TMember {
    size_t dataOffset = 0;
    size_t compressed = 0;
    size_t uncompressed = 0;
    int method = 0;
};

// The member through the central directory (enough for the benchmark input; no ZIP64).
TMember FindMember(const std::string& zip, const std::string& name) {
    // The end-of-central-directory record is at least 22 bytes long, so the scan starts 22 bytes
    // before the end and steps back one byte at a time until its signature matches; a trailing
    // archive comment only moves it further back, and input shorter than 22 bytes fails at once.
    size_t eocd = zip.size() < 22 ? std::string::npos : zip.size() - 22;
    while (eocd != std::string::npos && Get32(zip, eocd) != 0x06054b50)
        eocd = eocd == 0 ? std::string::npos : eocd - 1;
    if (eocd == std::string::npos) throw std::runtime_error("zip: no end of central directory");
    // Offset 16 of that record holds where the central directory starts, and offset 10 holds its
    // entry count.
    size_t at = Get32(zip, eocd + 16);
    const int count = Get16(zip, eocd + 10);
    for (int i = 0; i < count; ++i) {
        // Each central entry is 46 fixed bytes followed by a name, an extra field and a comment,
        // so these three lengths give the step to the next entry.
        const size_t nameLen = Get16(zip, at + 28);
        const size_t extraLen = Get16(zip, at + 30);
        const size_t commentLen = Get16(zip, at + 32);
        // Only a name that matches in full and in its exact bytes is accepted.
        if (zip.compare(at + 46, nameLen, name) == 0) {
            TMember m;
            m.method = Get16(zip, at + 10);
            m.compressed = Get32(zip, at + 20);
            m.uncompressed = Get32(zip, at + 24);
            const size_t local = Get32(zip, at + 42);
            // The local header keeps its own name and extra lengths, at 26 and 28, and these may
            // differ from the central entry's, so the data start is read there: a local header at
            // 0 with a 17-byte name and no extra field puts the data at 47.
            m.dataOffset = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
            return m;
        }
        at += 46 + nameLen + extraLen + commentLen;
    }
    throw std::runtime_error("zip: member not found: " + name);
}

std::string Inflate(const std::string& zip, const TMember& m) {
    // The buffer is sized from the directory's uncompressed size, so the whole member must inflate
    // in one call.
    std::string out(m.uncompressed, '\0');
    if (m.method == 0) return zip.substr(m.dataOffset, m.compressed);
    z_stream z{};
    // -MAX_WBITS selects raw deflate without a zlib header, which is how ZIP members are stored.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("zlib init");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + m.dataOffset));
    z.avail_in = uInt(m.compressed);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    // The stream is released before rc is checked, so it is freed on both paths.
    inflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib inflate");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1] : std::string(QS_CORPUS_DIR) + "/docx/generated/manuscript-1m-pandoc.docx";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        const std::string zip = ReadWholeFile(path);
        const TMember member = FindMember(zip, "word/document.xml");
        size_t inflated = 0;
        // Only the document part is inflated here, which gives the lower bound that the load times
        // are compared against.
        const double inflateSeconds = BestSeconds(repeats, [&] { inflated = Inflate(zip, member).size(); });

        const long rssBefore = PeakKiB();
        TDocxFileVcl file;
        // The fault count covers only the first load, made on a file object that has just been
        // created.
        const long faultsBefore = PageFaults();
        const TLoadTimes first = TimeLoadAndCount(file, path, 1);
        const long firstFaults = PageFaults() - faultsBefore;
        const TLoadTimes times = TimeLoadAndCount(file, path, repeats);
        const double loadSeconds = times.LoadSeconds;
        const double countSeconds = times.CountSeconds;
        const int64_t words = times.Words;
        const long peak = PeakKiB();

        std::printf("file                 %s (%zu bytes)\n", path.c_str(), zip.size());
        std::printf("document part        %zu bytes uncompressed\n", inflated);
        std::printf("zlib inflate alone   %8.1f ms\n", inflateSeconds * 1e3);
        std::printf("first load           %8.1f ms  (%.1fx the inflate time; %ld page faults)\n",
                    first.LoadSeconds * 1e3, first.LoadSeconds / inflateSeconds, firstFaults);
        std::printf("load (best of %d)     %8.1f ms  (%.1fx the inflate time)\n", repeats, loadSeconds * 1e3,
                    loadSeconds / inflateSeconds);
        std::printf("count                %8.1f ms  (%lld words, %d body items)\n", countSeconds * 1e3,
                    static_cast<long long>(words), file.Editor()->Paras().Count());
        std::printf("load + count         %8.1f ms  (reference 1200 ms: %.1fx faster)\n",
                    (loadSeconds + countSeconds) * 1e3, 1.2 / (loadSeconds + countSeconds));
        std::printf("peak memory          %8.1f MiB (%.1f MiB before loading; %.1fx the document part)\n",
                    peak / 1024.0, rssBefore / 1024.0, (peak * 1024.0) / double(inflated));
    } catch (const std::exception& e) {
        // ZIP and zlib failures arrive here as runtime_error, and the program exits with 1.
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
