// What the load benchmarks share: the peak memory and page faults of the process, the best time of an
// action, and the best load and count times of a file through the document component.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/docx/file/DocxFile.h"
#include "component/docx/file/DocxWords.h"
#include "component/model/flow/DvkLogDocument.h"

namespace qs_bench {

using Clock = std::chrono::steady_clock;

inline long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Page faults of the process so far (minor and major): on a virtual machine each costs a trap.
inline long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

template <class F> double BestSeconds(int repeats, F&& action) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        action();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// The bytes of a file; raises when it cannot be opened.
inline std::string ReadWholeFile(const std::string& APath) {
    std::ifstream in(APath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + APath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The markup a generated novel is written in.
struct TNovelMarkup {
    std::string Head;        // everything before the first chapter
    std::string ParaStart;   // a paragraph's start tag
    std::string Italic;      // a short word in italic, written in full
    std::string ParaEnd;     // a paragraph's end tag
    std::string HeadingStart;
    std::string HeadingEnd;
    std::string Tail;        // everything after the last chapter
};

// Writes chapters of 200 long paragraphs, each with one inline element, until the file holds about
// AMegabytes (10^6 bytes): large inputs stay under the DOM's million nodes.
inline void WriteNovel(const std::string& APath, long AMegabytes, const TNovelMarkup& AMarkup) {
    std::ofstream out(APath, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + APath);
    out << AMarkup.Head;
    std::string para = AMarkup.ParaStart + "The quick brown fox jumps over the lazy dog while " + AMarkup.Italic +
                       " owners";
    for (int i = 0; i < 12; ++i)
        para += " watch the river run past the old mill, and nobody in the village says a word about it;";
    para += AMarkup.ParaEnd;
    const auto target = static_cast<std::streamoff>(AMegabytes) * 1000 * 1000;
    for (long chapter = 1; out && out.tellp() < target; ++chapter) {
        out << AMarkup.HeadingStart << "Chapter " << chapter << AMarkup.HeadingEnd;
        for (int i = 0; i < 200; ++i)
            out << para;
    }
    out << AMarkup.Tail;
    if (!out) throw std::runtime_error("cannot write " + APath);
}

// Writes ABytes to the file AName in the temporary folder; gives its path.
inline std::string WriteTemp(const std::string& AName, const std::string& ABytes) {
    const std::string path = (std::filesystem::temp_directory_path() / AName).string();
    std::ofstream(path, std::ios::binary).write(ABytes.data(), std::streamsize(ABytes.size()));
    return path;
}

struct TLoadTimes {
    double LoadSeconds = 1e30;
    double CountSeconds = 1e30;
    int64_t Words = 0;
};

// Words of made-up running text.
inline constexpr const char* kVocabulary[] = {
    "the",    "quiet", "river",  "carried", "her",    "letters", "past",  "old",     "mills", "where",
    "nobody", "had",   "spoken", "since",   "winter", "and",     "every", "morning", "light", "returned"};

// AWords words of running text, the same for the same seed.
inline std::string Words(int AWords, uint32_t& ASeed) {
    std::string text;
    for (int i = 0; i < AWords; ++i) {
        ASeed = ASeed * 1103515245u + 12345u;
        if (i > 0) text += ' ';
        text += kVocabulary[(ASeed >> 16) % std::size(kVocabulary)];
    }
    return text;
}

// The best of ARepeats loads of APath into AFile, and of the counts of its body.
inline TLoadTimes TimeLoadAndCount(TDocxFileVcl& AFile, const std::string& APath, int ARepeats) {
    TLoadTimes times;
    for (int i = 0; i < ARepeats; ++i) {
        const auto start = Clock::now();
        AFile.LoadFromFile(FromUtf8(APath));
        const auto loaded = Clock::now();
        times.Words = CountParasWords(AFile.Editor()->Paras());
        const auto counted = Clock::now();
        times.LoadSeconds =
            std::min(times.LoadSeconds, std::chrono::duration<double>(loaded - start).count());
        times.CountSeconds =
            std::min(times.CountSeconds, std::chrono::duration<double>(counted - loaded).count());
    }
    return times;
}

// What a program run in a process of its own printed, how it ended and what it used.
struct TChildRun {
    std::string Output;
    int Status = 0; // as waitpid gives it
    rusage Usage{};
};

// Runs AArgs (the program first) in a child process and reads its standard output whole; ABeforeExec runs
// in the child just before the program starts (to set its limits).
inline TChildRun RunProgram(const std::vector<std::string>& AArgs,
                            const std::function<void()>& ABeforeExec = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : AArgs)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (ABeforeExec) ABeforeExec();
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    TChildRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        run.Output.append(buffer, size_t(got));
    close(out[0]);
    wait4(pid, &run.Status, 0, &run.Usage);
    return run;
}

struct TChildLoad {
    double LoadSeconds = 0;
    long PeakKiB = 0;
    int64_t Words = 0;
};

// Runs AWork (which fills a plain record) in a process of its own and gives back that record; false when
// the process ended without giving it (it was killed, or ran out of memory).
template <class TRecord, class F> bool RunInChild(F&& AWork, TRecord& ARecord) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        TRecord record{};
        AWork(record);
        const ssize_t written = write(fds[1], &record, sizeof record);
        _exit(written == ssize_t(sizeof record) ? 0 : 1);
    }
    close(fds[1]);
    const ssize_t got = read(fds[0], &ARecord, sizeof ARecord);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == ssize_t(sizeof ARecord);
}

// The best of ARepeats loads of APath and the count of its body, and the peak memory of it all, in a
// process of its own: each document's peak starts from the same empty process.
inline TChildLoad LoadInChild(const std::string& APath, int ARepeats) {
    TChildLoad result;
    const bool done = RunInChild(
        [&](TChildLoad& ARecord) {
            try {
                TDocxFileVcl file;
                const TLoadTimes times = TimeLoadAndCount(file, APath, ARepeats);
                ARecord.LoadSeconds = times.LoadSeconds;
                ARecord.Words = times.Words;
            } catch (...) {
                ARecord.Words = -1;
            }
            ARecord.PeakKiB = PeakKiB();
        },
        result);
    if (!done || result.Words < 0) throw std::runtime_error("cannot load " + APath);
    return result;
}

} // namespace qs_bench
