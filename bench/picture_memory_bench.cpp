// Load time and peak memory of a short text with large pictures next to the same text alone: 8,000
// words and 64 MiB of picture parts (16 pictures of 4 MiB, shown inline). The pictures should add at
// most one pass over their bytes to the time and one copy of their size to the peak.
//
// usage: picture_memory_bench [pictures] [MiB per picture] [words] [repeats]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchLoad.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

using namespace qs_bench;

constexpr const char* kVocabulary[] = {"the", "quiet", "river", "carried", "her", "letters", "past", "old",
                                       "mills", "where", "nobody", "had", "spoken", "since"};

// A PNG header followed by noise up to ABytes: the picture store reads only the header.
std::string Picture(size_t ABytes, uint32_t ASeed) {
    std::string png = qs_test::TinyPng(640 + ASeed, 480);
    png.reserve(ABytes);
    while (png.size() < ABytes) {
        ASeed = ASeed * 1103515245u + 12345u;
        png += char(ASeed >> 16);
    }
    return png;
}

std::string Document(int AWords, int APictures, size_t APictureBytes) {
    qs_test::DocxParts parts;
    uint32_t seed = 7;
    const int paragraphs = 80;
    for (int p = 0; p < paragraphs; ++p) {
        std::string text;
        for (int i = 0; i < AWords / paragraphs; ++i) {
            seed = seed * 1103515245u + 12345u;
            if (i > 0) text += ' ';
            text += kVocabulary[(seed >> 16) % std::size(kVocabulary)];
        }
        parts.body += "<w:p><w:r><w:t>" + text + "</w:t></w:r>";
        if (p < APictures)
            parts.body += qs_test::InlinePictureRun("rIdImg" + std::to_string(p), p + 1);
        parts.body += "</w:p>";
    }
    for (int i = 0; i < APictures; ++i)
        qs_test::AddImagePart(parts, "rIdImg" + std::to_string(i), "image" + std::to_string(i) + ".png",
                              Picture(APictureBytes, uint32_t(i)));
    return parts.Bytes();
}

} // namespace

int main(int argc, char** argv) {
    const int pictures = argc > 1 ? std::clamp(std::atoi(argv[1]), 0, 80) : 16;
    const int mib = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    const int words = argc > 3 ? std::max(80, std::atoi(argv[3])) : 8000;
    const int repeats = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    try {
        struct TDocument {
            const char* Name;
            int Pictures;
        };
        const TDocument documents[] = {{"text alone", 0}, {"with pictures", pictures}};
        std::printf("%d words; %d pictures of %d MiB in a stored package; best of %d loads, peak memory of a "
                    "process of its own\n",
                    words, pictures, mib, repeats);
        TChildLoad loads[2];
        for (int i = 0; i < 2; ++i) {
            size_t size = 0;
            const std::string path = [&] {
                // The bytes go before the load, so that the loading process does not inherit them.
                const std::string bytes = Document(words, documents[i].Pictures, size_t(mib) << 20);
                size = bytes.size();
                return WriteTemp("qs_picture_memory_bench.docx", bytes);
            }();
            loads[i] = LoadInChild(path, repeats);
            std::filesystem::remove(path);
            std::printf("  %-14s %10zu bytes %9.2f ms %8.1f MB peak  %lld words\n", documents[i].Name, size,
                        loads[i].LoadSeconds * 1e3, loads[i].PeakKiB / 1024.0,
                        static_cast<long long>(loads[i].Words));
        }
        std::printf("pictures add %.2f ms and %.1f MB (their size: %d MiB)\n",
                    (loads[1].LoadSeconds - loads[0].LoadSeconds) * 1e3,
                    (loads[1].PeakKiB - loads[0].PeakKiB) / 1024.0, pictures * mib);
        if (loads[0].Words != loads[1].Words) {
            std::fprintf(stderr, "error: the pictures changed the word count\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
