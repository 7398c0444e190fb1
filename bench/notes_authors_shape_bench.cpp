// Load time of two shapes that once grew faster than the document, each beside a control of the same size
// without the shape: notes without their own mark followed by notes with it (control: every note with its
// mark), and tracked insertions each by an author of its own (control: every insertion by one author). After
// each load every footnote's text is read once too. A shape whose ratio to its control grows with the size
// has gone back to growing faster than the document. Each load runs in a process of its own.
//
// usage: notes_authors_shape_bench [repeats]      (default: 3 repeats)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchLoad.h"
#include "component/model/flow/DvkFootnotes.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

using namespace qs_bench;

constexpr int kWords = 6; // per note or insertion

std::string Run(const std::string& AText) {
    return "<w:r><w:t xml:space=\"preserve\">" + AText + "</w:t></w:r>";
}

// AUnmarked footnotes without their own mark, then AMarked with it, each referred to by a paragraph of the
// body.
std::string NotesDocument(int AUnmarked, int AMarked) {
    qs_test::DocxParts parts;
    std::string notes;
    uint32_t seed = 7;
    for (int i = 1; i <= AUnmarked + AMarked; ++i) {
        const std::string id = std::to_string(i);
        const std::string mark = i > AUnmarked ? "<w:r><w:footnoteRef/></w:r>" : "";
        notes += "<w:footnote w:id=\"" + id + "\"><w:p>" + mark + Run(Words(kWords, seed)) + "</w:p></w:footnote>";
        parts.body += "<w:p>" + Run(Words(kWords, seed)) + "<w:r><w:footnoteReference w:id=\"" + id +
                      "\"/></w:r></w:p>";
    }
    parts.extraDocRels = "<Relationship Id=\"rIdN\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/relationships/footnotes\" Target=\"footnotes.xml\"/>";
    parts.members.emplace_back("word/footnotes.xml",
                               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:footnotes ") +
                                   qs_test::kWNs + ">" + notes + "</w:footnotes>");
    return parts.Bytes();
}

// AInsertions paragraphs, each an insertion by an author of its own (AOwnAuthors) or all by one author;
// the names are of one length either way.
std::string AuthorsDocument(int AInsertions, bool AOwnAuthors) {
    qs_test::DocxParts parts;
    uint32_t seed = 5;
    for (int i = 0; i < AInsertions; ++i) {
        char author[32];
        std::snprintf(author, sizeof author, "Author %06d", AOwnAuthors ? i : 0);
        parts.body += "<w:p><w:ins w:id=\"" + std::to_string(i + 1) + "\" w:author=\"" + author +
                      "\" w:date=\"2024-01-01T00:00:00Z\">" + Run(Words(kWords, seed)) + "</w:ins></w:p>";
    }
    return parts.Bytes();
}

struct TRow {
    std::string Shape, Size;
    std::string ShapeBytes, ControlBytes;
};

struct TFigures {
    double LoadSeconds = 0;
    double TextSeconds = 0; // reading every footnote's text once
    long PeakKiB = 0;
    int64_t TextChars = -1;
};

// The best of ARepeats loads of the document, and of the readings of every footnote's text after it, in a
// process of its own.
TFigures Measure(const std::string& AName, const std::string& ABytes, int ARepeats) {
    const std::string path = WriteTemp(AName, ABytes);
    TFigures figures;
    const bool done = RunInChild(
        [&](TFigures& ARecord) {
            try {
                TDocxFileVcl file;
                ARecord.LoadSeconds = TimeLoadAndCount(file, path, ARepeats).LoadSeconds;
                const TDvkFootnotesList& notes = *file.Editor()->FootnotesList();
                ARecord.TextSeconds = BestSeconds(ARepeats, [&] {
                    ARecord.TextChars = 0;
                    for (int32_t i = 0; i < notes.Count(); ++i)
                        ARecord.TextChars += int64_t(notes.GetItems(i)->GetPlainText().size());
                });
            } catch (...) {
                ARecord.TextChars = -1;
            }
            ARecord.PeakKiB = PeakKiB();
        },
        figures);
    std::filesystem::remove(path);
    if (!done || figures.TextChars < 0) throw std::runtime_error("cannot load " + AName);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
        std::vector<TRow> rows;
        for (const auto& [unmarked, marked] : {std::pair{0, 8000}, {2000, 2000}, {4000, 4000}})
            rows.push_back({"notes without / with their mark",
                            std::to_string(unmarked) + " / " + std::to_string(marked),
                            NotesDocument(unmarked, marked), NotesDocument(0, unmarked + marked)});
        for (const int authors : {5000, 10000, 20000})
            rows.push_back({"insertions by authors of their own", std::to_string(authors),
                            AuthorsDocument(authors, true), AuthorsDocument(authors, false)});
        std::printf("%-36s %13s %9s %10s %10s %8s %10s %10s %8s %10s %10s\n", "shape", "size", "file KB",
                    "shape s", "control s", "x time", "texts s", "ctrl s", "x time", "shape MiB", "ctrl MiB");
        std::string last;
        for (const TRow& row : rows) {
            const TFigures shape = Measure("qs_shape_bench.docx", row.ShapeBytes, repeats);
            const TFigures control = Measure("qs_shape_bench_control.docx", row.ControlBytes, repeats);
            char texts[40] = "         -          -        -";
            if (control.TextChars > 0)
                std::snprintf(texts, sizeof texts, "%10.4f %10.4f %8.2f", shape.TextSeconds, control.TextSeconds,
                              shape.TextSeconds / std::max(control.TextSeconds, 1e-9));
            std::printf("%-36s %13s %9.0f %10.3f %10.3f %8.2f %s %10.1f %10.1f\n",
                        row.Shape == last ? "" : row.Shape.c_str(), row.Size.c_str(),
                        double(row.ShapeBytes.size()) / 1000.0, shape.LoadSeconds, control.LoadSeconds,
                        shape.LoadSeconds / control.LoadSeconds, texts, double(shape.PeakKiB) / 1024.0,
                        double(control.PeakKiB) / 1024.0);
            std::fflush(stdout);
            last = row.Shape;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
