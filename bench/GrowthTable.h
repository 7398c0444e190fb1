// What the growth benchmarks share: writing hostile inputs piece by piece (plain files and .docx
// packages deflated as they are written), and the table that loads each shape at each size in a fresh
// process of its own under a time and a memory cap and prints its time, peak memory and page faults with
// the ratios to the size before.
//
// A program that includes this gives its shapes to GrowthMain, which reads the options
//   [--only TEXT] [--scale F] [--time S] [--memory MiB] [--keep DIR]
//     --only    shapes whose name holds TEXT (repeatable)
//     --scale   every size times F
//     --time    seconds a size may take (default 30)
//     --memory  MiB of address space a size may take (default 4096)
//     --keep    writes the inputs into DIR and leaves them there (default: a temporary folder, emptied)
// and, in each child, --run FILE STYLE: loads FILE, counts it by STYLE and prints "ok SECONDS PARTS
// WORDS" or "refused SECONDS MESSAGE".
#pragma once

#include <QString>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Model.Analyser.h"
#include "bench/BenchLoad.h"
#include "component/common/Exceptions.h"
#include "component/common/LoadBudget.h"

namespace qs_growth {

// ---- writing the inputs ----

using TEmit = std::function<void(std::string_view)>;
using TWriter = std::function<void(const TEmit&)>;

class TOutFile {
public:
    explicit TOutFile(const std::string& APath) : FFile(std::fopen(APath.c_str(), "wb")) {
        if (!FFile) throw std::runtime_error("cannot write " + APath);
    }
    ~TOutFile() {
        if (FFile) std::fclose(FFile);
    }
    TOutFile(const TOutFile&) = delete;
    TOutFile& operator=(const TOutFile&) = delete;

    void Write(std::string_view ABytes) {
        if (std::fwrite(ABytes.data(), 1, ABytes.size(), FFile) != ABytes.size())
            throw std::runtime_error("cannot write the input");
    }
    uint64_t Position() const { return uint64_t(std::ftell(FFile)); }
    void Seek(uint64_t APosition) { std::fseek(FFile, long(APosition), SEEK_SET); }
    void SeekEnd() { std::fseek(FFile, 0, SEEK_END); }

private:
    FILE* FFile;
};

// A plain file written piece by piece.
inline void WritePlain(const std::string& APath, const TWriter& AWrite) {
    TOutFile out(APath);
    AWrite([&](std::string_view ABytes) { out.Write(ABytes); });
}

inline void Put16(std::string& AOut, uint32_t AValue) {
    AOut += char(AValue & 0xFF);
    AOut += char((AValue >> 8) & 0xFF);
}

inline void Put32(std::string& AOut, uint32_t AValue) {
    Put16(AOut, AValue & 0xFFFF);
    Put16(AOut, AValue >> 16);
}

// A zip archive written to a file as its members come, each deflated as it is written; one member's data
// may be named by several directory entries.
class TZipFile {
public:
    explicit TZipFile(const std::string& APath) : FOut(APath) {}

    void Add(const std::vector<std::string>& ANames, const TWriter& AWrite) {
        const uint64_t offset = FOut.Position();
        std::string header;
        LocalHeader(header, ANames.front(), 0, 0, 0);
        FOut.Write(header);
        z_stream z{};
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib");
        uint32_t crc = 0;
        uint64_t size = 0, compressed = 0;
        std::string out(1 << 16, '\0');
        const auto pump = [&](std::string_view AIn, int AFlush) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AIn.data()));
            z.avail_in = uInt(AIn.size());
            int done = Z_OK;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                done = deflate(&z, AFlush);
                const size_t got = out.size() - z.avail_out;
                FOut.Write(std::string_view(out.data(), got));
                compressed += got;
            } while (z.avail_out == 0 || (AFlush == Z_FINISH && done != Z_STREAM_END));
        };
        AWrite([&](std::string_view ABytes) {
            crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(ABytes.data()), uInt(ABytes.size())));
            size += ABytes.size();
            pump(ABytes, Z_NO_FLUSH);
        });
        pump({}, Z_FINISH);
        deflateEnd(&z);
        header.clear();
        LocalHeader(header, ANames.front(), crc, uint32_t(compressed), uint32_t(size));
        FOut.Seek(offset);
        FOut.Write(header);
        FOut.SeekEnd();
        for (const std::string& name : ANames)
            FEntries.push_back({name, crc, uint32_t(compressed), uint32_t(size), uint32_t(offset)});
    }
    void Add(const std::string& AName, const std::string& AData) {
        Add({AName}, [&](const TEmit& AEmit) { AEmit(AData); });
    }

    void Finish() {
        const uint64_t start = FOut.Position();
        std::string central;
        for (const TEntry& e : FEntries) {
            Put32(central, 0x02014b50);
            Put16(central, 20);
            Put16(central, 20);
            Put16(central, 0);
            Put16(central, 8);
            Put32(central, 0);
            Put32(central, e.Crc);
            Put32(central, e.Compressed);
            Put32(central, e.Size);
            Put16(central, uint32_t(e.Name.size()));
            Put16(central, 0);
            Put16(central, 0);
            Put16(central, 0);
            Put16(central, 0);
            Put32(central, 0);
            Put32(central, e.Offset);
            central += e.Name;
        }
        Put32(central, 0x06054b50);
        Put32(central, 0);
        Put16(central, uint32_t(FEntries.size()));
        Put16(central, uint32_t(FEntries.size()));
        Put32(central, uint32_t(central.size() - 12));
        Put32(central, uint32_t(start));
        Put16(central, 0);
        FOut.Write(central);
    }

private:
    struct TEntry {
        std::string Name;
        uint32_t Crc, Compressed, Size, Offset;
    };
    static void LocalHeader(std::string& AOut, const std::string& AName, uint32_t ACrc, uint32_t ACompressed,
                            uint32_t ASize) {
        Put32(AOut, 0x04034b50);
        Put16(AOut, 20);
        Put16(AOut, 0);
        Put16(AOut, 8);
        Put32(AOut, 0);
        Put32(AOut, ACrc);
        Put32(AOut, ACompressed);
        Put32(AOut, ASize);
        Put16(AOut, uint32_t(AName.size()));
        Put16(AOut, 0);
        AOut += AName;
    }

    TOutFile FOut;
    std::vector<TEntry> FEntries;
};

// ACount units made by AUnit(i), emitted in pieces.
inline void EmitNumbered(const TEmit& AEmit, long ACount, const std::function<std::string(long)>& AUnit) {
    std::string chunk;
    for (long i = 0; i < ACount; ++i) {
        chunk += AUnit(i);
        if (chunk.size() > (1u << 16)) {
            AEmit(chunk);
            chunk.clear();
        }
    }
    AEmit(chunk);
}

inline const std::string kWNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
inline const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline const std::string kHeadingStyles =
    "<w:styles " + kWNs +
    "><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:basedOn w:val=\"Normal\"/></w:style></w:styles>";

// What a .docx holds besides its main document.
struct TDocx {
    TWriter Body;              // the content of w:body
    std::string Relationships; // more relationships of the main document
    TWriter Overrides;         // more entries of "[Content_Types].xml"
    std::vector<std::pair<std::vector<std::string>, TWriter>> Parts; // more members: names, content
    std::string Namespaces;    // more declarations on the main document's root
};

inline void WriteDocx(const std::string& APath, const TDocx& ADocx) {
    TZipFile zip(APath);
    zip.Add({"[Content_Types].xml"}, [&](const TEmit& AEmit) {
        AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Default Extension=\"png\" ContentType=\"image/png\"/>"
              "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
        if (ADocx.Overrides) ADocx.Overrides(AEmit);
        AEmit("</Types>");
    });
    zip.Add("_rels/.rels", "<?xml version=\"1.0\"?><Relationships "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"" +
                               kRelNs + "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    zip.Add("word/_rels/document.xml.rels",
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rIdS\" Type=\"" +
                kRelNs + "styles\" Target=\"styles.xml\"/>" + ADocx.Relationships + "</Relationships>");
    zip.Add("word/styles.xml", kHeadingStyles);
    zip.Add({"word/document.xml"}, [&](const TEmit& AEmit) {
        AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + kWNs + ADocx.Namespaces + "><w:body>");
        ADocx.Body(AEmit);
        AEmit("</w:body></w:document>");
    });
    for (const auto& [names, write] : ADocx.Parts)
        zip.Add(names, write);
    zip.Finish();
}

// ---- the shapes ----

struct TShape {
    std::string Name;
    std::string Extension; // of the input file
    std::string Unit;      // of the sizes
    std::vector<double> Sizes;
    std::function<void(const std::string& APath, long ASize)> Make;
};


inline const std::string kStyle = "Heading1";

// What the process takes besides a load: its code, libraries and the analyser, in MiB.
constexpr double kProcessMiB = 64;

// ---- one size in a process of its own ----

struct TResult {
    std::string Outcome; // what the child said, or why it was stopped
    double Seconds = 0;  // the child's load and count, or the wall time when it was stopped
    double PeakMiB = 0;
    long Faults = 0;
    bool Capped = false; // stopped by a cap
};

struct TCaps {
    int Seconds = 30;
    long MiB = 4096;
};

inline TResult RunChild(const std::string& AFile, const std::string& AStyle, const TCaps& ACaps) {
    const auto start = std::chrono::steady_clock::now();
    const qs_bench::TChildRun run = qs_bench::RunProgram({"/proc/self/exe", "--run", AFile, AStyle}, [&] {
        const rlimit memory{rlim_t(ACaps.MiB) << 20, rlim_t(ACaps.MiB) << 20};
        setrlimit(RLIMIT_AS, &memory);
        alarm(unsigned(ACaps.Seconds)); // kept across exec: the default action ends the process
    });
    const int status = run.Status;
    TResult result;
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.PeakMiB = double(run.Usage.ru_maxrss) / 1024.0;
    result.Faults = run.Usage.ru_minflt + run.Usage.ru_majflt;
    std::string said = run.Output;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    if (WIFSIGNALED(status)) {
        result.Capped = true;
        result.Outcome = WTERMSIG(status) == SIGALRM
                             ? "stopped by the time cap of " + std::to_string(ACaps.Seconds) + " s"
                             : "killed by signal " + std::to_string(WTERMSIG(status));
        return result;
    }
    double seconds = 0;
    char kind[16] = {};
    int used = 0;
    if (std::sscanf(said.c_str(), "%15s %lf %n", kind, &seconds, &used) >= 2) {
        result.Seconds = seconds;
        result.Outcome = std::string(kind) + ": " + said.substr(size_t(used));
        result.Capped = std::string(kind) == "memory";
        if (result.Capped)
            result.Outcome = "stopped by the memory cap of " + std::to_string(ACaps.MiB) + " MiB";
    } else {
        result.Outcome = "no answer (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        result.Capped = true;
    }
    return result;
}

// The child: one load and count by the application's analyser.
inline int RunOne(const std::string& AFile, const std::string& AStyle) {
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    try {
        TWordAnalyser analyser(QString::fromStdString(AFile));
        analyser.process();
        analyser.count(QString::fromStdString(AStyle));
        int64_t words = 0;
        for (const TWordResult& part : analyser.Results())
            words += part.Words;
        std::printf("ok %.3f %zu parts, %lld words\n", seconds(), analyser.Results().size(),
                    static_cast<long long>(words));
    } catch (const std::bad_alloc&) {
        std::printf("memory %.3f\n", seconds());
    } catch (const Exception& error) {
        std::printf("refused %.3f %s\n", seconds(), error.what());
    } catch (const std::exception& error) {
        std::printf("refused %.3f %s\n", seconds(), error.what());
    }
    return 0;
}

// ---- the table ----

inline std::string SizeText(double ASize, const std::string& AUnit) {
    char text[64];
    if (AUnit == "KiB" && ASize >= 1024)
        std::snprintf(text, sizeof text, "%g MiB", ASize / 1024);
    else
        std::snprintf(text, sizeof text, "%g %s", ASize, AUnit.c_str());
    return text;
}

struct TArgs {
    std::vector<std::string> Only;
    double Scale = 1;
    TCaps Caps;
    std::string Keep;
};

inline bool Selected(const TShape& AShape, const TArgs& AArgs) {
    if (AArgs.Only.empty()) return true;
    for (const std::string& text : AArgs.Only)
        if (AShape.Name.find(text) != std::string::npos) return true;
    return false;
}

inline int RunAll(const TArgs& AArgs, const std::vector<TShape>& AShapes, const std::string& AName) {
    namespace fs = std::filesystem;
    std::string folder = AArgs.Keep;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / (AName + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
    }
    fs::create_directories(folder);
    std::printf("caps: %d s and %ld MiB of address space a size; sizes times %g\n\n", AArgs.Caps.Seconds,
                AArgs.Caps.MiB, AArgs.Scale);
    std::printf("%-42s %12s %10s %9s %10s %7s %7s  %s\n", "shape", "size", "file KB", "time s", "peak MiB",
                "x time", "x peak", "outcome");
    std::fflush(stdout);
    for (size_t number = 0; number < AShapes.size(); ++number) {
        const TShape& shape = AShapes[number];
        if (!Selected(shape, AArgs)) continue;
        const TResult* previous = nullptr;
        TResult last;
        bool stopped = false;
        for (size_t i = 0; i < shape.Sizes.size(); ++i) {
            const long size = std::max(1L, std::lround(shape.Sizes[i] * AArgs.Scale));
            const std::string name = shape.Name.substr(0, shape.Name.find(':'));
            const std::string file = folder + "/" + name + "-" + std::to_string(number) + "-" +
                                     std::to_string(size) + "." + shape.Extension;
            const std::string label = i == 0 ? shape.Name : "";
            if (stopped) {
                std::printf("%-42s %12s %10s %9s %10s %7s %7s  %s\n", label.c_str(),
                            SizeText(double(size), shape.Unit).c_str(), "", "", "", "", "",
                            "not run: a smaller size was stopped by a cap");
                continue;
            }
            shape.Make(file, size);
            const double fileKB = double(fs::file_size(file)) / 1000.0;
            const TResult result = RunChild(file, kStyle, AArgs.Caps);
            if (AArgs.Keep.empty()) fs::remove(file);
            char timeRatio[16] = "", peakRatio[16] = "";
            if (previous && previous->Seconds > 0 && !result.Capped) {
                std::snprintf(timeRatio, sizeof timeRatio, "%.2f", result.Seconds / previous->Seconds);
                std::snprintf(peakRatio, sizeof peakRatio, "%.2f", result.PeakMiB / previous->PeakMiB);
            }
            // A peak past the memory budget of a load (and the process around it) is named.
            const bool overBudget = result.PeakMiB > double(TLoadBudget::kMaxLoadBytes >> 20) + kProcessMiB;
            std::printf("%-42s %12s %10.0f %9.3f %10.1f %7s %7s  %s (%ld page faults)%s\n", label.c_str(),
                        SizeText(double(size), shape.Unit).c_str(), fileKB, result.Seconds, result.PeakMiB,
                        timeRatio, peakRatio, result.Outcome.c_str(), result.Faults,
                        overBudget ? "; peak over the budget" : "");
            std::fflush(stdout);
            last = result;
            previous = &last;
            stopped = result.Capped;
        }
    }
    if (AArgs.Keep.empty()) fs::remove_all(folder);
    return 0;
}

// Runs the table of AShapes (or, with --run, one child's load); AName is the program's, for its usage.
inline int GrowthMain(int argc, char** argv, const std::vector<TShape>& AShapes, const char* AName) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--run") return RunOne(args[1], args[2]);
    TArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--only" && hasValue)
            parsed.Only.push_back(args[++i]);
        else if (args[i] == "--scale" && hasValue)
            parsed.Scale = std::atof(args[++i].c_str());
        else if (args[i] == "--time" && hasValue)
            parsed.Caps.Seconds = std::max(1, std::atoi(args[++i].c_str()));
        else if (args[i] == "--memory" && hasValue)
            parsed.Caps.MiB = std::max(64L, std::atol(args[++i].c_str()));
        else if (args[i] == "--keep" && hasValue)
            parsed.Keep = args[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--only TEXT] [--scale F] [--time S] [--memory MiB] [--keep DIR]\n"
                         "       %s --run FILE STYLE\n",
                         AName, AName);
            return 2;
        }
    }
    if (parsed.Scale <= 0) parsed.Scale = 1;
    try {
        return RunAll(parsed, AShapes, AName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", AName, error.what());
        return 1;
    }
}

} // namespace qs_growth
