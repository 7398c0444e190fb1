// Load-and-count time of a large .rtf next to the time a plain pass over its bytes takes, the number of
// parts by heading style, and the peak memory of the process.
//
// usage: rtf_load_bench [file.rtf] [repeats] [heading style id]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/BenchLoad.h"
#include "tests/fixtures/PartWords.h"

namespace {

using namespace qs_bench;

// A pass that touches every byte the way any reader must: braces and backslashes counted.
size_t ScanBytes(const std::string& ABytes) {
    size_t marks = 0;
    for (char c : ABytes)
        marks += (c == '{' || c == '}' || c == '\\') ? 1 : 0;
    return marks;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1] : std::string(QS_CORPUS_DIR) + "/rtf/manuscript-1m-office.rtf";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const UString styleId = argc > 3 ? FromUtf8(argv[3]) : UString(u"Heading1");
    try {
        // The bytes go before the load, so the peak is the reader's own.
        size_t marks = 0;
        size_t size = 0;
        double scanSeconds = 0;
        {
            const std::string bytes = ReadWholeFile(path);
            size = bytes.size();
            scanSeconds = BestSeconds(repeats, [&] { marks = ScanBytes(bytes); });
        }

        const long rssBefore = PeakKiB();
        TDocxFileVcl file;
        const TLoadTimes times = TimeLoadAndCount(file, path, repeats);
        const double loadSeconds = times.LoadSeconds;
        const double countSeconds = times.CountSeconds;
        const int64_t words = times.Words;
        const long peak = PeakKiB();

        std::printf("file                 %s (%zu bytes, %zu braces and backslashes)\n", path.c_str(), size,
                    marks);
        std::printf("byte scan alone      %8.1f ms\n", scanSeconds * 1e3);
        std::printf("load (best of %d)     %8.1f ms  (%.1f MB/s)\n", repeats, loadSeconds * 1e3,
                    size / loadSeconds / 1e6);
        std::printf("count                %8.1f ms  (%lld words, %d body items, %d parts by %s)\n",
                    countSeconds * 1e3, static_cast<long long>(words), file.Editor()->Paras().Count(),
                    qs_test::CountPartWords(file.Editor()->Paras(), styleId).Headings,
                    ToUtf8(styleId).c_str());
        std::printf("load + count         %8.1f ms\n", (loadSeconds + countSeconds) * 1e3);
        std::printf("peak memory          %8.1f MiB (%.1f MiB before loading; %.1fx the file)\n",
                    peak / 1024.0, rssBefore / 1024.0, (peak * 1024.0) / double(size));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
