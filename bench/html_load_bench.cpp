// Load-and-count time of a large .html file and the peak memory of the process, which loads nothing
// else: the figure is what the reader costs for that many bytes.
//
// usage: html_load_bench file.html [repeats]      (default 1 repeat, so the peak is one load's)
//        html_load_bench --make file.html MB      writes a novel-like page of about MB megabytes
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/BenchLoad.h"
#include "tests/fixtures/PartWords.h"

namespace {

using namespace qs_bench;

// Chapters of paragraphs, as exported books have them.
void MakePage(const std::string& APath, long AMegabytes) {
    WriteNovel(APath, AMegabytes,
               {"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Novel</title>"
                "<style>p { margin: 0 } .x { font-style: italic }</style></head>\n<body>\n",
                "<p>", "<i>caf\xC3\xA9</i>", "</p>", "<h1>", "</h1>\n", "</body></html>\n"});
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: html_load_bench file.html [repeats] | --make file.html MB\n");
        return 2;
    }
    const std::string path = argv[1];
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    try {
        if (argc > 3 && std::string(argv[1]) == "--make") {
            MakePage(argv[2], std::atol(argv[3]));
            return 0;
        }
        const long rssBefore = PeakKiB();
        TDocxFileVcl file;
        const TLoadTimes times = TimeLoadAndCount(file, path, repeats);
        const long peak = PeakKiB();
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const auto bytes = static_cast<double>(in.tellg());
        std::printf("file                 %s (%.0f bytes)\n", path.c_str(), bytes);
        std::printf("load (best of %d)     %8.1f ms  (%.1f MB/s)\n", repeats, times.LoadSeconds * 1e3,
                    bytes / times.LoadSeconds / 1e6);
        std::printf("count                %8.1f ms  (%lld words, %d body items, %d parts by Heading1)\n",
                    times.CountSeconds * 1e3, static_cast<long long>(times.Words),
                    file.Editor()->Paras().Count(),
                    qs_test::CountPartWords(file.Editor()->Paras(), u"Heading1").Headings);
        std::printf("peak memory          %8.1f MiB (%.1f MiB before loading; %.2fx the file)\n",
                    peak / 1024.0, rssBefore / 1024.0, (peak * 1024.0) / bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
