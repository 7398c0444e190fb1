// Load time of a picture-heavy document next to the same document without its pictures: 1,000 inline
// pictures (as a word processor writes them) in a 100,000-word text. All packages hold the same
// picture parts and relationships, so only the drawings' markup and conversion differ. A third
// document keeps the drawings' bytes as comments of the same length: what remains between it and the
// document with pictures is the cost of binding and converting the drawings, apart from their size. A
// fourth holds the text alone, without the picture parts and their relationships.
//
// usage: drawing_load_bench [repeats] [pictures] [words]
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

std::string TextRun(const std::string& AText) {
    return "<w:r><w:rPr><w:lang w:val=\"en-GB\"/></w:rPr><w:t xml:space=\"preserve\">" + AText +
           "</w:t></w:r>";
}

enum TPictures { kPictures, kNone, kCommentsOfTheirSize, kTextAlone };

// The document: paragraphs of equal length, a heading every tenth, one picture in the middle of each of
// the first APictures paragraphs (or a comment as long as its markup, or nothing).
std::string MakeDocument(int APictures, int AWords, TPictures AKind) {
    qs_test::DocxParts parts;
    parts.styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/></w:style>";
    const int paragraphs = std::max(APictures, 1);
    const int perParagraph = AWords / paragraphs;
    uint32_t seed = 7;
    for (int p = 0; p < paragraphs; ++p) {
        if (p % 10 == 0)
            parts.body += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" +
                          TextRun("Chapter " + std::to_string(p / 10)) + "</w:p>";
        parts.body += "<w:p>" + TextRun(Words(perParagraph / 2, seed) + " ");
        if (p < APictures && (AKind == kPictures || AKind == kCommentsOfTheirSize)) {
            const std::string picture =
                qs_test::InlinePictureRun("rIdImg" + std::to_string(p), p + 1, 1828800 + p, 1371600, 0);
            parts.body +=
                AKind == kPictures ? picture : "<!--" + std::string(picture.size() - 7, 'x') + "-->";
        }
        parts.body += TextRun(Words(perParagraph - perParagraph / 2, seed)) + "</w:p>";
    }
    for (int i = 0; i < APictures && AKind != kTextAlone; ++i)
        qs_test::AddImagePart(parts, "rIdImg" + std::to_string(i), "image" + std::to_string(i) + ".png",
                              qs_test::TinyPng(uint32_t(100 + i), 80));
    return parts.Bytes();
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int pictures = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000;
    const int words = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100000;
    try {
        struct TDocument {
            const char* Name;
            TPictures Kind;
            size_t Bytes = 0;
            std::string Path;
            TLoadTimes Times;
        };
        TDocument documents[] = {{"with pictures", kPictures, 0, {}, {}},
                                 {"without pictures", kNone, 0, {}, {}},
                                 {"comments instead", kCommentsOfTheirSize, 0, {}, {}},
                                 {"text alone", kTextAlone, 0, {}, {}}};
        for (TDocument& d : documents) {
            const std::string bytes = MakeDocument(pictures, words, d.Kind);
            d.Bytes = bytes.size();
            d.Path = WriteTemp("qs_drawing_bench_" + std::to_string(int(d.Kind)) + ".docx", bytes);
        }
        TDocxFileVcl file;
        // Taken in turns, so that none gains from the others' warm caches.
        for (int i = 0; i < repeats; ++i)
            for (TDocument& d : documents) {
                const TLoadTimes once = TimeLoadAndCount(file, d.Path, 1);
                d.Times.LoadSeconds = std::min(d.Times.LoadSeconds, once.LoadSeconds);
                d.Times.Words = once.Words;
            }
        std::printf("document: %d words, %d inline pictures, stored packages, best of %d loads\n", words,
                    pictures, repeats);
        for (const TDocument& d : documents) {
            std::filesystem::remove(d.Path);
            std::printf("  %-18s %9zu bytes %8.2f ms  %lld words\n", d.Name, d.Bytes,
                        d.Times.LoadSeconds * 1e3, static_cast<long long>(d.Times.Words));
        }
        const double with = documents[0].Times.LoadSeconds;
        std::printf("with / without pictures   %6.3fx (goal: at most 1.2x)\n",
                    with / documents[1].Times.LoadSeconds);
        std::printf("with / comments instead   %6.3fx (the drawings' bytes aside)\n",
                    with / documents[2].Times.LoadSeconds);
        std::printf("with / text alone         %6.3fx (goal: at most 1.5x)\n",
                    with / documents[3].Times.LoadSeconds);
        std::printf("per picture               %6.2f us more than its bytes as a comment\n",
                    (with - documents[2].Times.LoadSeconds) * 1e6 / std::max(pictures, 1));
        for (const TDocument& d : documents)
            if (d.Times.Words != documents[0].Times.Words) {
                std::fprintf(stderr, "error: the pictures changed the word count\n");
                return 1;
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
