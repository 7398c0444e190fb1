// Times the XML scanner over the main document part of a large .docx next to zlib's inflation of
// the same member. Usage: xml_scan_bench [file.docx] (default: the 1-million-word corpus manuscript).
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgReadXML.h"
#include "component/docx/xml/zip/ZipArchive.h"

// Counts heap allocations, to show the scan makes none per element.
static size_t gAllocations = 0;
// Every allocation through the global operator new adds to gAllocations, including those made by
// the scanner and the zip code. A zero-byte request asks malloc for one byte so that a usable
// pointer still comes back, and a failed malloc throws as operator new must.
void* operator new(size_t ASize) {
    ++gAllocations;
    if (void* p = std::malloc(ASize ? ASize : 1)) return p;
    throw std::bad_alloc();
}
// Both forms of delete release with free to match the malloc above; the sized form ignores the
// size.
void operator delete(void* APointer) noexcept {
    std::free(APointer);
}
void operator delete(void* APointer, size_t) noexcept {
    std::free(APointer);
}

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds, so the best of several rounds can be kept with std::min.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What a binding does per element: look at the name, the attributes and the text of w:t.
class Walker : public TXpgReadXML {
public:
    size_t elements = 0, attributes = 0, textBytes = 0;

protected:
    // Runs at each start tag. It reads the name hash, every attribute's value bytes and hash, and
    // the text of w:t. The low bit of each attribute hash goes into the sum, so the hash read
    // shows in the result.
    void BeginTag() override {
        ++elements;
        const uint32_t key = QNameHashA();
        TXpgXMLAttributeList& a = AttrList();
        for (int i = 0; i < a.Count(); ++i)
            attributes += a.ValueBytes(i).size() + (a.GetHashA(i) & 1);
        if (key == XpgHashA("w:t")) textBytes += TextBytes().size();
    }
};

// Reads in 64 KiB chunks. A file that cannot be opened gives an empty string, which main reports
// as not found, so an empty file is skipped the same way.
std::string ReadFile(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    std::string data;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    std::fclose(f);
    return data;
}

// zlib alone: raw inflate of the member's compressed bytes into a buffer of the known size.
double InflateOnlyMs(const std::string& archive, const zip::ZipEntry& e) {
    const char* lh = archive.data() + e.LocalHeaderOffset;
    // The member's data follows the 30-byte fixed local header, the file name and the extra field.
    // Their lengths are the little-endian 16-bit fields at offsets 26 and 28 of that header, read
    // from the local header itself.
    const size_t start = e.LocalHeaderOffset + 30 +
                         (static_cast<uint8_t>(lh[26]) | static_cast<uint8_t>(lh[27]) << 8) +
                         (static_cast<uint8_t>(lh[28]) | static_cast<uint8_t>(lh[29]) << 8);
    // The buffer is sized to the entry's uncompressed size, so a single Z_FINISH call can inflate
    // the whole member. The clock starts after this allocation and covers only zlib's setup,
    // inflation and teardown.
    std::string out(e.UncompressedSize, '\0');
    const auto t0 = Clock::now();
    z_stream zs{};
    // A negative window size makes zlib read raw deflate data with no zlib header.
    inflateInit2(&zs, -MAX_WBITS);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.data() + start));
    zs.avail_in = static_cast<uInt>(e.CompressedSize);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return Ms(Clock::now() - t0);
}

} // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1] : std::string(QS_CORPUS_DIR) + "/docx/generated/manuscript-1m-pandoc.docx";
    std::string archive = ReadFile(path.c_str());
    if (archive.empty()) {
        std::printf("xml_scan_bench: %s not found, skipped\n", path.c_str());
        return 0;
    }
    try {
        // Open takes the archive's bytes by move, so a copy is kept first: InflateOnlyMs reads the
        // compressed member straight from those bytes.
        const std::string copy = archive;
        zip::ZipArchive zip;
        zip.Open(std::move(archive));
        const int index = zip.Find(u"word/document.xml");
        if (index < 0) {
            std::printf("xml_scan_bench: no word/document.xml in %s\n", path.c_str());
            return 1;
        }
        const zip::ZipEntry& entry = zip.Entry(static_cast<size_t>(index));
        const int rounds = 5;
        double bestInflate = 1e9, bestExtract = 1e9, bestScan = 1e9;
        std::string xml;
        // Each of the five rounds times the bare inflate and the archive's own extraction, keeping
        // the best of each. The text of the last extraction is what the scan rounds read.
        for (int r = 0; r < rounds; ++r) {
            bestInflate = std::min(bestInflate, InflateOnlyMs(copy, entry));
            const auto t0 = Clock::now();
            xml = std::string(zip.Extract(static_cast<size_t>(index)).View());
            bestExtract = std::min(bestExtract, Ms(Clock::now() - t0));
        }
        Walker w;
        size_t allocations = 0;
        for (int r = 0; r < rounds; ++r) {
            // The counters are reset each round because BeginTag keeps adding to them across
            // loads. allocations ends up holding the count of the last round only.
            w.elements = w.attributes = w.textBytes = 0;
            const size_t before = gAllocations;
            const auto t0 = Clock::now();
            w.LoadFromBytes(xml);
            bestScan = std::min(bestScan, Ms(Clock::now() - t0));
            allocations = gAllocations - before;
        }
        // Sizes and rates are in MiB (1024 × 1024 bytes). A scan/inflate ratio above 1 means the
        // scan took longer than zlib's inflate.
        const double mb = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
        std::printf("file             %s\n", path.c_str());
        std::printf("document part    %.2f MB (%zu bytes), %zu elements, %zu bytes of w:t text\n", mb,
                    xml.size(), w.elements, w.textBytes);
        std::printf("zlib inflate     %8.2f ms  (%7.1f MB/s)\n", bestInflate, mb / (bestInflate / 1000.0));
        std::printf("zip extract      %8.2f ms  (inflate + CRC-32 + checks)\n", bestExtract);
        std::printf("scan             %8.2f ms  (%7.1f MB/s)  scan/inflate = %.2f\n", bestScan,
                    mb / (bestScan / 1000.0), bestScan / bestInflate);
        std::printf("heap allocations during one scan: %zu (for %zu elements)\n", allocations, w.elements);
    } catch (const Exception& e) {
        std::printf("xml_scan_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
