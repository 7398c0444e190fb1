// Prints what the word analyser makes of a document, for benchmarks and checks.
//
//   quillstat-probe FILE                    the style IDs, one a line, in sheet order
//   quillstat-probe FILE STYLE              "<count>\t<name>" per part, then "total\t<sum>"
//   quillstat-probe --repeat N FILE STYLE   the same once, then on stderr the time of the first of N
//                                           load-and-count runs (the cold one a writer waits for), the
//                                           median and minimum of the others, and the peak resident memory
//   quillstat-probe --subdocs FILE          "<kind>\t<words>" for footnotes, endnotes, comments, headers,
//                                           footers and textboxes: the words of all sub-documents of that
//                                           kind (of comments, their texts), which the body count leaves out
// A failure prints "<code>: <message>" on stderr and exits with 1.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "Models/Model.Analyser.h"
#include "Models/Model.Main.h"
#include "component/common/Exceptions.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

struct TProbeArgs {
    int Repeat = 0; // 0: no timing
    QString File;
    QString Style;
    bool Count = false;
    bool SubDocs = false;
};

void Usage() {
    std::fputs("usage: quillstat-probe [--repeat N] FILE [STYLE]\n"
               "       quillstat-probe --subdocs FILE\n",
               stderr);
}

bool ParseArgs(int argc, char** argv, TProbeArgs& aArgs) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    if (i < args.size() && args[i] == "--subdocs") {
        if (args.size() != 2) return false;
        aArgs.SubDocs = true;
        aArgs.File = QString::fromLocal8Bit(args[1].c_str());
        return !aArgs.File.isEmpty();
    }
    if (i < args.size() && args[i] == "--repeat") {
        if (i + 1 >= args.size()) return false;
        try {
            aArgs.Repeat = std::stoi(args[i + 1]);
        } catch (const std::exception&) {
            return false;
        }
        if (aArgs.Repeat < 1) return false;
        i += 2;
    }
    const size_t rest = args.size() - i;
    if (rest < 1 || rest > 2 || (aArgs.Repeat > 0 && rest != 2)) return false;
    aArgs.File = QString::fromLocal8Bit(args[i].c_str());
    aArgs.Count = rest == 2;
    if (aArgs.Count) aArgs.Style = QString::fromLocal8Bit(args[i + 1].c_str());
    return !aArgs.File.isEmpty();
}

// Backslash, TAB, CR and LF of a part name as two-character escapes, so each part stays on one line.
std::string EscapedName(const QString& aName) {
    std::string out;
    for (const char c : aName.toStdString()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One complete load (and count, when asked) by the application's analyser.
std::unique_ptr<TWordAnalyser> Run(const TProbeArgs& aArgs) {
    auto analyser = std::make_unique<TWordAnalyser>(aArgs.File);
    analyser->process();
    if (aArgs.Count) analyser->count(aArgs.Style);
    return analyser;
}

void Print(const TWordAnalyser& aAnalyser, const TProbeArgs& aArgs) {
    if (!aArgs.Count) {
        for (const QString& style : aAnalyser.Styles())
            std::printf("%s\n", style.toStdString().c_str());
        return;
    }
    uint64_t total = 0;
    for (const TWordResult& result : aAnalyser.Results()) {
        const auto words = static_cast<uint32_t>(result.Words);
        total += words;
        std::printf("%u\t%s\n", words, EscapedName(result.Name).c_str());
    }
    std::printf("total\t%llu\n", static_cast<unsigned long long>(total));
}

// The first run is reported on its own: it pays for the fresh heap and page faults that later runs
// in the same process no longer see.
void ReportTimes(const std::vector<double>& aTimes) {
    std::fprintf(stderr, "runs: %zu\nfirst: %.3f ms\n", aTimes.size(), aTimes.front());
    std::vector<double> rest(aTimes.begin() + 1, aTimes.end());
    std::sort(rest.begin(), rest.end());
    const size_t n = rest.size();
    if (n > 0) {
        const double median = n % 2 ? rest[n / 2] : (rest[n / 2 - 1] + rest[n / 2]) / 2;
        std::fprintf(stderr, "median of the others: %.3f ms\nminimum of the others: %.3f ms\n", median,
                     rest.front());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

int64_t WordsOf(const TDvkLogDocEditor* aDoc) {
    return aDoc ? CountParasWords(aDoc->Paras()) : 0;
}

int64_t WordsOf(const TDvkHeadersFooters& aSet) {
    return WordsOf(aSet.Default_()) + WordsOf(aSet.First()) + WordsOf(aSet.Even());
}

// The words of every kind of sub-document, as the document component loads them.
void PrintSubDocs(const QString& aFile) {
    TDocxFileVcl file;
    file.LoadFromFile(aFile.toStdU16String());
    const TDvkLogDocEditor& doc = *file.Editor();
    int64_t comments = 0;
    for (int i = 0; i < doc.Comments()->Count(); ++i)
        comments += CountWords(doc.Comments()->GetItems(i)->Text());
    int64_t textBoxes = 0;
    for (int32_t i = 0; i < doc.TextBoxes()->Count(); ++i)
        textBoxes += WordsOf(doc.TextBoxes()->GetItems(i));
    const std::pair<const char*, int64_t> lines[] = {{"footnotes", WordsOf(doc.Footnotes())},
                                                     {"endnotes", WordsOf(doc.Endnotes())},
                                                     {"comments", comments},
                                                     {"headers", WordsOf(*doc.Headers())},
                                                     {"footers", WordsOf(*doc.Footers())},
                                                     {"textboxes", textBoxes}};
    for (const auto& [kind, words] : lines)
        std::printf("%s\t%lld\n", kind, static_cast<long long>(words));
}

int Fail(const QString& aReason) {
    std::fprintf(stderr, "%d: %s\n", kErrorMalformatted, MalformattedMessage(aReason).toStdString().c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    TProbeArgs args;
    if (!ParseArgs(argc, argv, args)) {
        Usage();
        return 2;
    }
    try {
        if (args.SubDocs) {
            PrintSubDocs(args.File);
            return 0;
        }
        std::vector<double> times;
        for (int i = 0; i < std::max(args.Repeat, 1); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto analyser = Run(args);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (i == 0) Print(*analyser, args);
        }
        std::fflush(stdout);
        if (args.Repeat > 0) ReportTimes(times);
    } catch (const Exception& error) {
        return Fail(QString::fromStdU16String(error.Message()));
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    } catch (...) {
        return Fail(QStringLiteral("Unknown error"));
    }
    return 0;
}
