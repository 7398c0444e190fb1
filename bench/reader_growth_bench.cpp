// Growth of the HTML and RTF readers on the shapes a hostile or odd file takes: each shape at three sizes,
// each load in a process of its own (capped at 4 GiB and 120 s), with its time, peak memory and the
// ratio of time to the size before it. A doubling that costs about twice is linear; four times is not.
// The time is the load's alone (a refused load's until it is refused), not the count's.
// A load that is refused prints its message instead of the words.
//
// usage: reader_growth_bench [shape ...]      (default: every shape; names as printed)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchLoad.h"

namespace {

using namespace qs_bench;

// Writes the shape at size AUnits (its own unit) into the file.
using TMaker = std::function<void(std::ofstream&, long AUnits)>;

struct TShape {
    const char* Name;
    const char* Extension;
    const char* Unit;
    long Sizes[3];
    TMaker Make;
};

std::string Times(const std::string& APiece, int ACount) {
    std::string text;
    for (int i = 0; i < ACount; ++i)
        text += APiece;
    return text;
}

void Repeat(std::ofstream& AOut, const std::string& APiece, long ACount) {
    const std::string block = Times(APiece, 4096);
    for (; ACount >= 4096; ACount -= 4096)
        AOut << block;
    for (; ACount > 0; --ACount)
        AOut << APiece;
}

// Repeats APiece until about AMegabytes (10^6 bytes) are written.
void Fill(std::ofstream& AOut, const std::string& APiece, long AMegabytes) {
    Repeat(AOut, APiece, AMegabytes * 1000 * 1000 / long(APiece.size()));
}

// A shape of many megabytes: AHead, then APiece again and again, then ATail.
TMaker Filled(std::string AHead, std::string APiece, std::string ATail) {
    return [=](std::ofstream& AOut, long AMegabytes) {
        AOut << AHead;
        Fill(AOut, APiece, AMegabytes);
        AOut << ATail;
    };
}

// A shape of many numbered entries (APiece with "#" standing for the number) until AMegabytes are written.
TMaker Numbered(std::string AHead, std::string APiece, std::string ATail) {
    return [=](std::ofstream& AOut, long AMegabytes) {
        AOut << AHead;
        const size_t mark = APiece.find('#');
        for (long i = 0, bytes = 0; bytes < AMegabytes * 1000 * 1000; ++i) {
            const std::string entry = APiece.substr(0, mark) + std::to_string(i) + APiece.substr(mark + 1);
            AOut << entry;
            bytes += long(entry.size());
        }
        AOut << ATail;
    };
}

// A style attribute just under the limit.
std::string LongStyle() {
    return Times("color:red;", (1 << 20) / 10 - 1);
}

const std::vector<TShape>& Shapes() {
    // clang-format off
    static const std::vector<TShape> shapes = {
        {"html-rowspan", ".html", "rows", {128, 256, 512}, [](std::ofstream& out, long n) {
             // Every cell spans the rows below it.
             out << "<html><body><table>";
             for (long r = 0; r < n; ++r) {
                 out << "<tr>";
                 Repeat(out, "<td rowspan=65534>x</td>", n);
                 out << "</tr>";
             }
             out << "</table><p>after</p></body></html>";
         }},
        {"html-style-attributes", ".html", "MB", {25, 50, 100},
         Filled("<html><body>", "<p style=\"" + LongStyle() + "\">word</p>", "</body></html>")},
        {"html-style-one-attribute", ".html", "MB", {50, 100, 200},
         Filled("<html><body><p style=\"", "color:red;", "\">word</p></body></html>")},
        {"html-plain-text", ".html", "MB", {50, 100, 200},
         Filled("<html><body><p>", "plain words of a long page ", "</p></body></html>")},
        {"html-text-only", ".html", "MB", {50, 100, 200}, Filled("", "plain words of a long page\n", "")},
        // Deep open elements in a cell; every end tag names an element outside the cell.
        {"html-stray-end-tags", ".html", "MB", {25, 50, 100},
         Filled("<html><body><span><table><tr><td>" + Times("<b>", 990), "</span>", "</td></tr></table>")},
        {"html-closing-end-tags", ".html", "MB", {2, 4, 8},
         Filled("<html><body>", "<div><span><i>x</span></div>", "</body></html>")},
        {"html-long-tag-name", ".html", "MB", {50, 100, 200},
         Filled("<html><body><p><", "abcdefghij", ">word</body></html>")},
        {"rtf-colour-table", ".rtf", "MB", {25, 50, 100}, Filled("{\\rtf1{\\colortbl", ";", "}text}")},
        {"rtf-font-table", ".rtf", "MB", {10, 20, 40}, Numbered("{\\rtf1{\\fonttbl", "{\\f# F;}", "}text}")},
        // One long font name, then runs in that font.
        {"rtf-font-name", ".rtf", "MB", {25, 50, 100}, [](std::ofstream& out, long mb) {
             Filled("{\\rtf1{\\fonttbl{\\f1 ", "N", ";}}")(out, mb / 2);
             Filled("", "\\f1 x\\f0 y", "}")(out, mb / 2);
         }},
        {"rtf-style-sheet", ".rtf", "MB", {10, 20, 40},
         Numbered("{\\rtf1{\\stylesheet", "{\\s1 Style #;}", "}text}")},
        {"rtf-destination-text", ".rtf", "MB", {50, 100, 200}, Filled("{\\rtf1{\\*\\bkmkstart ", "name", "}text}")},
        {"rtf-list-table", ".rtf", "MB", {25, 50, 100},
         Filled("{\\rtf1{\\*\\listtable",
                "{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}\\listid1}"
                "{\\listoverride\\listid1\\listoverridecount0\\ls1}{Author;}", "}text}")},
        // A long row definition, then nested tables opened and closed again and again.
        {"rtf-row-definition", ".rtf", "MB", {4, 8, 16}, [](std::ofstream& out, long mb) {
             Filled("{\\rtf1\\trowd", "\\cellx1", "\\intbl x")(out, mb / 2);
             Filled("", "\\itap2 y\\nestcell\\itap1 z\\cell", "\\row}")(out, mb / 2);
         }},
        {"rtf-plain-text", ".rtf", "MB", {50, 100, 200}, Filled("{\\rtf1 ", "plain words of a long page ", "}")},
    };
    // clang-format on
    return shapes;
}

struct TResult {
    double Seconds = 0;
    long PeakKiB = 0;
    long long Words = 0;
    char Error[200] = {};
};

// One load of APath in a child process capped in memory and time.
TResult LoadCapped(const std::string& APath) {
    const auto start = Clock::now();
    TResult result;
    const bool done = RunInChild(
        [&](TResult& ARecord) {
            const rlimit memory{4ul << 30, 4ul << 30};
            setrlimit(RLIMIT_AS, &memory);
            alarm(120);
            try {
                TDocxFileVcl file;
                file.LoadFromFile(FromUtf8(APath));
                ARecord.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
                ARecord.Words = CountParasWords(file.Editor()->Paras());
            } catch (const std::exception& e) {
                ARecord.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
                std::snprintf(ARecord.Error, sizeof ARecord.Error, "%s", e.what());
            }
            ARecord.PeakKiB = PeakKiB();
        },
        result);
    if (!done) {
        result = TResult();
        result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::snprintf(result.Error, sizeof result.Error, "%s", "killed (out of memory, or after 120 s)");
    }
    return result;
}

void RunShape(const TShape& AShape) {
    std::printf("%s\n", AShape.Name);
    double previous = 0;
    for (long size : AShape.Sizes) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  (std::string("growth-") + AShape.Name + AShape.Extension))
                                     .string();
        {
            std::ofstream out(path, std::ios::binary);
            AShape.Make(out, size);
        }
        const auto fileBytes = std::filesystem::file_size(path);
        const TResult result = LoadCapped(path);
        std::filesystem::remove(path);
        std::printf("  %6ld %-5s %8.1f MB file %9.0f ms %8.1f MiB peak", size, AShape.Unit, fileBytes / 1e6,
                    result.Seconds * 1e3, result.PeakKiB / 1024.0);
        if (previous > 0) std::printf("  x%.2f", result.Seconds / previous);
        if (result.Error[0])
            std::printf("  refused: %s\n", result.Error);
        else
            std::printf("  %lld words\n", result.Words);
        std::fflush(stdout);
        previous = result.Seconds;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        for (const TShape& shape : Shapes()) {
            bool wanted = argc < 2;
            for (int i = 1; i < argc; ++i)
                wanted = wanted || std::strcmp(argv[i], shape.Name) == 0;
            if (wanted) RunShape(shape);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
