// Writes a large .rtf for the memory and time benchmarks of the RTF reader: the header of a source file
// (font, colour and style tables) once, then the source's body again and again until the output has the
// size asked for, then the closing brace. The output is written as it is made, so the generator itself
// stays small whatever the size.
//
//   rtf_generate MEGABYTES OUT.rtf [SOURCE.rtf]   (default source: the corpus manuscript)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Where the body starts: the first \pard in the document's own group, or the group of its own that holds
// it (as converters write each paragraph).
size_t BodyStart(std::string_view ABytes) {
    int depth = 0;
    size_t groupStart = 0; // of the innermost group opened inside the document's own
    for (size_t i = 0; i < ABytes.size(); ++i) {
        const char c = ABytes[i];
        if (c == '\\') {
            if (ABytes.substr(i, 5) == "\\pard" && (depth == 1 || depth == 2))
                return depth == 1 ? i : groupStart;
            ++i; // an escaped brace or backslash is no group mark
        } else if (c == '{') {
            if (++depth == 2) groupStart = i;
        } else if (c == '}') {
            --depth;
        }
    }
    throw std::runtime_error("the source has no body paragraph outside the header groups");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: rtf_generate MEGABYTES OUT.rtf [SOURCE.rtf]\n", stderr);
        return 2;
    }
    const long long wanted = std::atoll(argv[1]) * 1000000LL;
    const std::string source =
        argc > 3 ? argv[3] : std::string(QS_CORPUS_DIR) + "/rtf/manuscript-1m-office.rtf";
    try {
        std::ifstream in(source, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + source);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        const size_t start = BodyStart(bytes);
        const size_t end = bytes.find_last_of('}');
        if (end == std::string::npos || end < start) throw std::runtime_error("the source does not end");
        const std::string_view header(bytes.data(), start);
        const std::string_view body(bytes.data() + start, end - start);

        std::ofstream out(argv[2], std::ios::binary);
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        out << header;
        long long written = static_cast<long long>(header.size());
        int copies = 0;
        while (written < wanted || copies == 0) {
            out << body << "\n";
            written += static_cast<long long>(body.size()) + 1;
            ++copies;
        }
        out << "}";
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::printf("%s: %lld bytes, %d copies of the body of %s\n", argv[2], written + 1, copies,
                    source.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
