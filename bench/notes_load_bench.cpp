// Load time and peak memory of documents with many footnotes next to documents holding the same text in
// the body: for each size, one document whose paragraphs each refer to a footnote of their own, and one
// whose body holds those paragraphs followed by the notes' text as paragraphs. The documents are made in
// the temporary folder; each load runs in a process of its own, so each peak is that load's alone.
//
// usage: notes_load_bench [repeats] [notes...]      (default: 3 repeats; 10000 40000 100000 notes)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchLoad.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

using namespace qs_bench;

constexpr int kBodyWords = 12; // per body paragraph
constexpr int kNoteWords = 12; // per note

std::string Run(const std::string& AText) {
    return "<w:r><w:t xml:space=\"preserve\">" + AText + "</w:t></w:r>";
}

// ANotes paragraphs with a footnote each, or (AInBody) the same paragraphs followed by the notes' text.
std::string MakeDocument(int ANotes, bool AInBody) {
    qs_test::DocxParts parts;
    std::string notes;
    std::string noteParas;
    uint32_t seed = 11;
    for (int i = 1; i <= ANotes; ++i) {
        const std::string id = std::to_string(i);
        const std::string noteText = Run(Words(kNoteWords, seed));
        parts.body += "<w:p>" + Run(Words(kBodyWords, seed));
        if (AInBody) {
            noteParas += "<w:p>" + noteText + "</w:p>";
        } else {
            parts.body +=
                "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteReference w:id=\"" +
                id + "\"/></w:r>";
            notes +=
                "<w:footnote w:id=\"" + id +
                "\"><w:p><w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>" +
                noteText + "</w:p></w:footnote>";
        }
        parts.body += "</w:p>";
    }
    parts.body += noteParas;
    if (!AInBody) {
        parts.extraDocRels =
            "<Relationship Id=\"rIdN\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/footnotes\" Target=\"footnotes.xml\"/>";
        parts.members.emplace_back(
            "word/footnotes.xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:footnotes ") + qs_test::kWNs +
                "><w:footnote w:type=\"separator\" "
                "w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
                "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/>"
                "</w:r></w:p></w:footnote>" +
                notes + "</w:footnotes>");
    }
    return parts.Bytes();
}

// In the child: the best load time of the file, and its body words.
int LoadChild(const std::string& APath, int ARepeats) {
    TDocxFileVcl file;
    const TLoadTimes times = TimeLoadAndCount(file, APath, ARepeats);
    std::printf("%.6f %lld\n", times.LoadSeconds, static_cast<long long>(times.Words));
    return 0;
}

struct TFigures {
    double Seconds = 0;
    long long Words = 0;
    double PeakMiB = 0;
};

// Loads the file in a fresh process of this program; its peak memory comes from the kernel.
TFigures MeasureInChild(const std::string& AProgram, const std::string& APath, int ARepeats) {
    const TChildRun run = RunProgram({AProgram, "--load", APath, std::to_string(ARepeats)});
    TFigures figures;
    if (!WIFEXITED(run.Status) || WEXITSTATUS(run.Status) != 0 ||
        std::sscanf(run.Output.c_str(), "%lf %lld", &figures.Seconds, &figures.Words) != 2)
        throw std::runtime_error("the load of " + APath + " failed");
    figures.PeakMiB = run.Usage.ru_maxrss / 1024.0;
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--load") return LoadChild(argv[2], std::atoi(argv[3]));
        const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
        std::vector<int> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
        if (sizes.empty()) sizes = {10000, 40000, 100000};
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        std::printf("%8s  %26s  %26s  %s\n", "notes", "footnotes: load, peak", "same text in body", "ratio");
        for (const int notes : sizes) {
            TFigures figures[2];
            for (const bool inBody : {false, true}) {
                const std::string path = (folder / ("qs_notes_bench_" + std::to_string(notes) +
                                                    (inBody ? "_body" : "_notes") + ".docx"))
                                             .string();
                qs_test::WriteFile(path, MakeDocument(notes, inBody));
                figures[inBody] = MeasureInChild(program, path, repeats);
                std::filesystem::remove(path);
            }
            std::printf(
                "%8d  %9.3f s %9.1f MiB  %9.3f s %9.1f MiB  time %.1fx, memory %.1fx (%lld body words)\n",
                notes, figures[0].Seconds, figures[0].PeakMiB, figures[1].Seconds, figures[1].PeakMiB,
                figures[0].Seconds / figures[1].Seconds, figures[0].PeakMiB / figures[1].PeakMiB,
                figures[0].Words);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
