// Growth of the HTML and RTF readers on the shapes a hostile or odd file takes: each shape at three sizes,
// each load in a process of its own (capped at 4 GiB and 120 s), with its time, peak memory and the
// ratio of time to the size before it. A doubling that costs about twice is linear; four times is not.
// The time is the load's alone (a refused load's until it is refused), not the count's.
// A load that is refused prints its message instead of the words.
//
// usage: reader_growth_bench [shape ...]      (default: every shape; names as printed)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

void Repeat(std::ofstream& AOut, const std::string& APiece, long ACount) {
    std::string block;
    for (int i = 0; i < 4096; ++i)
        block += APiece;
    for (; ACount >= 4096; ACount -= 4096)
        AOut << block;
    for (; ACount > 0; --ACount)
        AOut << APiece;
}

// Repeats APiece until about AMegabytes (10^6 bytes) are written.
void Fill(std::ofstream& AOut, const std::string& APiece, long AMegabytes) {
    Repeat(AOut, APiece, AMegabytes * 1000 * 1000 / long(APiece.size()));
}

const std::vector<TShape>& Shapes() {
    static const std::vector<TShape> shapes = {
        {"html-rowspan",
         ".html",
         "rows",
         {128, 256, 512},
         [](std::ofstream& out, long n) {
             out << "<html><body><table>";
             for (long r = 0; r < n; ++r) {
                 out << "<tr>";
                 Repeat(out, "<td rowspan=65534>x</td>", n);
                 out << "</tr>";
             }
             out << "</table><p>after</p></body></html>";
         }},
        {"html-style-attributes",
         ".html",
         "MB",
         {25, 50, 100},
         [](std::ofstream& out, long mb) {
             // Attributes just under the limit, one per paragraph.
             std::string style;
             while (style.size() + 10 < (1u << 20))
                 style += "color:red;";
             out << "<html><body>";
             Fill(out, "<p style=\"" + style + "\">word</p>", mb);
             out << "</body></html>";
         }},
        {"html-style-one-attribute",
         ".html",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) {
             out << "<html><body><p style=\"";
             Fill(out, "color:red;", mb);
             out << "\">word</p></body></html>";
         }},
        {"html-plain-text",
         ".html",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) {
             out << "<html><body><p>";
             Fill(out, "plain words of a long page ", mb);
             out << "</p></body></html>";
         }},
        {"html-text-only",
         ".html",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) { Fill(out, "plain words of a long page\n", mb); }},
        {"html-stray-end-tags",
         ".html",
         "MB",
         {25, 50, 100},
         [](std::ofstream& out, long mb) {
             // Deep open elements in a cell; every end tag names an element outside the cell.
             out << "<html><body><span><table><tr><td>";
             Repeat(out, "<b>", 990);
             Fill(out, "</span>", mb);
             out << "</td></tr></table></body></html>";
         }},
        {"html-closing-end-tags",
         ".html",
         "MB",
         {2, 4, 8},
         [](std::ofstream& out, long mb) {
             out << "<html><body>";
             Fill(out, "<div><span><i>x</span></div>", mb);
             out << "</body></html>";
         }},
        {"html-long-tag-name",
         ".html",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) {
             out << "<html><body><p><";
             Fill(out, "abcdefghij", mb);
             out << ">word</body></html>";
         }},
        {"rtf-colour-table",
         ".rtf",
         "MB",
         {25, 50, 100},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1{\\colortbl";
             Fill(out, ";", mb);
             out << "}text}";
         }},
        {"rtf-font-table",
         ".rtf",
         "MB",
         {10, 20, 40},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1{\\fonttbl";
             for (long i = 0, bytes = 0; bytes < mb * 1000 * 1000; ++i) {
                 const std::string font = "{\\f" + std::to_string(i) + " F;}";
                 out << font;
                 bytes += long(font.size());
             }
             out << "}text}";
         }},
        {"rtf-font-name",
         ".rtf",
         "MB",
         {25, 50, 100},
         [](std::ofstream& out, long mb) {
             // One long font name, used by many runs.
             out << "{\\rtf1{\\fonttbl{\\f1 ";
             Fill(out, "N", mb / 2);
             out << ";}}";
             Fill(out, "\\f1 x\\f0 y", mb / 2);
             out << "}";
         }},
        {"rtf-style-sheet",
         ".rtf",
         "MB",
         {10, 20, 40},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1{\\stylesheet";
             for (long i = 0, bytes = 0; bytes < mb * 1000 * 1000; ++i) {
                 const std::string style =
                     "{\\s" + std::to_string(i % 100000) + " S" + std::to_string(i) + ";}";
                 out << style;
                 bytes += long(style.size());
             }
             out << "}text}";
         }},
        {"rtf-destination-text",
         ".rtf",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1{\\*\\bkmkstart ";
             Fill(out, "name", mb);
             out << "}text}";
         }},
        {"rtf-list-table",
         ".rtf",
         "MB",
         {25, 50, 100},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1{\\*\\listtable";
             Fill(out,
                  "{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}\\listid1}",
                  mb);
             out << "}{\\*\\listoverridetable";
             Fill(out, "{\\listoverride\\listid1\\listoverridecount0\\ls1}", mb / 2);
             out << "}{\\*\\revtbl";
             Fill(out, "{Author;}", mb / 2);
             out << "}text}";
         }},
        {"rtf-row-definition",
         ".rtf",
         "MB",
         {4, 8, 16},
         [](std::ofstream& out, long mb) {
             // A long row definition, then nested tables opened and closed again and again.
             out << "{\\rtf1\\trowd";
             Fill(out, "\\cellx1", mb / 2);
             out << "\\intbl x";
             Fill(out, "\\itap2 y\\nestcell\\itap1 z\\cell", mb / 2);
             out << "\\row}";
         }},
        {"rtf-plain-text",
         ".rtf",
         "MB",
         {50, 100, 200},
         [](std::ofstream& out, long mb) {
             out << "{\\rtf1 ";
             Fill(out, "plain words of a long page ", mb);
             out << "}";
         }},
    };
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
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        const rlimit memory{4ul << 30, 4ul << 30};
        setrlimit(RLIMIT_AS, &memory);
        alarm(120);
        TResult result;
        const auto start = Clock::now();
        try {
            TDocxFileVcl file;
            file.LoadFromFile(FromUtf8(APath));
            result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
            result.Words = CountParasWords(file.Editor()->Paras());
        } catch (const std::exception& e) {
            result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::snprintf(result.Error, sizeof result.Error, "%s", e.what());
        }
        result.PeakKiB = PeakKiB();
        const ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == ssize_t(sizeof result) ? 0 : 1);
    }
    close(fds[1]);
    const auto start = Clock::now();
    TResult result;
    const ssize_t got = read(fds[0], &result, sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != ssize_t(sizeof result)) {
        result = TResult();
        result.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::snprintf(result.Error, sizeof result.Error, "%s",
                      WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "killed after 120 s"
                                                                         : "killed (out of memory?)");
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
