// Growth of the cost of a load with what a document holds: each hostile shape is made at two or three
// sizes, each size doubling the one before, and loaded and counted by the word analyser in a fresh
// process of its own, under a time and a memory cap, so that a shape that grows with the square of its
// elements (or never ends) cannot hang the benchmark. For every size the table gives the time of the
// load and count, the peak memory and the page faults of that process, and the ratios to the size
// before: a doubling should cost about twice, not four times. A size the caps stop ends its shape.
//
//   growth_bench [--only TEXT] [--scale F] [--time S] [--memory MiB] [--keep DIR]
//     --only    shapes whose name holds TEXT (repeatable)
//     --scale   every size times F (default 1: the sizes of the hostile files found; 0.1 for a quick look)
//     --time    seconds a size may take (default 30)
//     --memory  MiB of address space a size may take (default 4096)
//     --keep    writes the inputs into DIR and leaves them there (default: a temporary folder, emptied)
//   growth_bench --run FILE STYLE    (what each child process does) loads FILE, counts it by STYLE and
//                                    prints "ok SECONDS PARTS WORDS" or "refused SECONDS MESSAGE"
//
// The shapes:
//   docx: document part of empty paragraphs     62.5 to 250 MiB inflated, of a few hundred KB
//   docx: nine headers of empty paragraphs      one member named by nine entries, each referenced
//   docx: 1,000 pictures of one member          one member named by 1,000 entries and relationships
//   docx: runs in one paragraph                 25,000 to 100,000 runs
//   docx/odt/rtf/html: distinct headings        25,000 to 100,000 parts counted
//   docx: content-type overrides                25,000 to 100,000 overrides
//   docx: open complex fields                   50,000 to 200,000 fields that never end
//   docx: instruction pieces of one field       25,000 to 100,000 pieces
//   docx: numbering definitions                 25,000 to 100,000 lists and list paragraphs
// The HTML and RTF readers' own hostile shapes (row spans, long attributes, tables) are
// reader_growth_bench's.
#include <QString>
#include <fcntl.h>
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

namespace {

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
void WritePlain(const std::string& APath, const TWriter& AWrite) {
    TOutFile out(APath);
    AWrite([&](std::string_view ABytes) { out.Write(ABytes); });
}

void Put16(std::string& AOut, uint32_t AValue) {
    AOut += char(AValue & 0xFF);
    AOut += char((AValue >> 8) & 0xFF);
}

void Put32(std::string& AOut, uint32_t AValue) {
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
void EmitNumbered(const TEmit& AEmit, long ACount, const std::function<std::string(long)>& AUnit) {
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

const std::string kWNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

const std::string kHeadingStyles =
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
};

void WriteDocx(const std::string& APath, const TDocx& ADocx) {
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
        AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + kWNs + "><w:body>");
        ADocx.Body(AEmit);
        AEmit("</w:body></w:document>");
    });
    for (const auto& [names, write] : ADocx.Parts)
        zip.Add(names, write);
    zip.Finish();
}

// Empty paragraphs of about AKiB kibibytes, now and then one with a changing id (so the part is a few
// hundred KB deflated, within the zip reader's limit on the inflation ratio).
void EmitEmptyParagraphs(const TEmit& AEmit, uint64_t AKiB) {
    uint32_t seed = 12345;
    std::string chunk;
    for (uint64_t written = 0; written < (AKiB << 10); written += chunk.size()) {
        chunk.clear();
        for (int i = 0; i < 1000; ++i) {
            if (i % 50 == 0) {
                seed = seed * 1103515245u + 12345u;
                char id[40];
                std::snprintf(id, sizeof id, "<w:p w:rsidR=\"%08X\"/>", seed);
                chunk += id;
            } else {
                chunk += "<w:p/>";
            }
        }
        AEmit(chunk);
    }
}

std::vector<std::string> Names(const std::string& APrefix, int ACount, const std::string& ASuffix) {
    std::vector<std::string> names;
    for (int i = 1; i <= ACount; ++i)
        names.push_back(APrefix + std::to_string(i) + ASuffix);
    return names;
}

std::string Para(const std::string& AText, const std::string& AStyle = "") {
    const std::string pPr = AStyle.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + AStyle + "\"/></w:pPr>";
    return "<w:p>" + pPr + "<w:r><w:t>" + AText + "</w:t></w:r></w:p>";
}

std::string PngOf(uint64_t ABytes) {
    std::string png(
        "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00", 29);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((crc >> shift) & 0xFF);
    png.resize(size_t(ABytes), '\0');
    return png;
}

// ---- the shapes ----

struct TShape {
    std::string Name;
    std::string Extension; // of the input file
    std::string Unit;      // of the sizes
    std::vector<double> Sizes;
    std::function<void(const std::string& APath, long ASize)> Make;
};

// A .docx of one paragraph holding the run AUnit as many times as the size says.
std::function<void(const std::string&, long)> OneParagraphOf(std::string AUnit) {
    return [AUnit](const std::string& APath, long ASize) {
        TDocx docx;
        docx.Body = [&](const TEmit& AEmit) {
            AEmit("<w:p>");
            EmitNumbered(AEmit, ASize, [&](long) { return AUnit; });
            AEmit("</w:p>");
        };
        WriteDocx(APath, docx);
    };
}

// Every shape is counted by the style of its headings.
const std::string kStyle = "Heading1";

std::vector<TShape> Shapes() {
    std::vector<TShape> shapes;
    shapes.push_back({"docx: document part of empty paragraphs",
                      "docx",
                      "KiB",
                      {64000, 128000, 256000},
                      [](const std::string& APath, long ASize) {
                          TDocx docx;
                          docx.Body = [&](const TEmit& AEmit) {
                              EmitEmptyParagraphs(AEmit, uint64_t(ASize));
                          };
                          WriteDocx(APath, docx);
                      }});
    shapes.push_back(
        {"docx: nine headers of empty paragraphs",
         "docx",
         "KiB",
         {64000, 128000, 256000},
         [](const std::string& APath, long ASize) {
             TDocx docx;
             docx.Body = [](const TEmit& AEmit) {
                 for (int i = 1; i <= 8; ++i)
                     AEmit("<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH" +
                           std::to_string(i) + "\"/></w:sectPr></w:pPr><w:r><w:t>section</w:t></w:r></w:p>");
                 AEmit("<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH9\"/></w:sectPr>");
             };
             for (int i = 1; i <= 9; ++i)
                 docx.Relationships += "<Relationship Id=\"rIdH" + std::to_string(i) + "\" Type=\"" + kRelNs +
                                       "header\" Target=\"header" + std::to_string(i) + ".xml\"/>";
             docx.Parts.push_back({Names("word/header", 9, ".xml"), [ASize](const TEmit& AEmit) {
                                       AEmit("<w:hdr " + kWNs + ">");
                                       EmitEmptyParagraphs(AEmit, uint64_t(ASize));
                                       AEmit("</w:hdr>");
                                   }});
             WriteDocx(APath, docx);
         }});
    shapes.push_back(
        {"docx: 1,000 pictures of one member",
         "docx",
         "KiB",
         {1024, 2048, 4096},
         [](const std::string& APath, long ASize) {
             TDocx docx;
             docx.Body = [](const TEmit& AEmit) { AEmit(Para("pictures")); };
             for (int i = 1; i <= 1000; ++i)
                 docx.Relationships += "<Relationship Id=\"rIdP" + std::to_string(i) + "\" Type=\"" + kRelNs +
                                       "image\" Target=\"media/image" + std::to_string(i) + ".png\"/>";
             docx.Parts.push_back({Names("word/media/image", 1000, ".png"),
                                   [ASize](const TEmit& AEmit) { AEmit(PngOf(uint64_t(ASize) << 10)); }});
             WriteDocx(APath, docx);
         }});
    shapes.push_back({"docx: runs in one paragraph",
                      "docx",
                      "runs",
                      {25000, 50000, 100000},
                      OneParagraphOf("<w:r><w:t>a</w:t></w:r>")});
    const auto heading = [](long i) { return "Part " + std::to_string(i); };
    shapes.push_back({"docx: distinct headings",
                      "docx",
                      "headings",
                      {25000, 50000, 100000},
                      [heading](const std::string& APath, long ASize) {
                          TDocx docx;
                          docx.Body = [&](const TEmit& AEmit) {
                              EmitNumbered(AEmit, ASize, [&](long i) {
                                  return Para(heading(i), "Heading1") + Para("two words");
                              });
                          };
                          WriteDocx(APath, docx);
                      }});
    shapes.push_back({"odt: distinct headings",
                      "odt",
                      "headings",
                      {25000, 50000, 100000},
                      [heading](const std::string& APath, long ASize) {
                          TZipFile zip(APath);
                          zip.Add("mimetype", "application/vnd.oasis.opendocument.text");
                          zip.Add({"content.xml"}, [&](const TEmit& AEmit) {
                              AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                                    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:"
                                    "body><office:text>");
                              EmitNumbered(AEmit, ASize, [&](long i) {
                                  return "<text:h text:outline-level=\"1\">" + heading(i) +
                                         "</text:h><text:p>two words</text:p>";
                              });
                              AEmit("</office:text></office:body></office:document-content>");
                          });
                          zip.Finish();
                      }});
    // A plain-text format: AHead, then each heading with its paragraph, then ATail.
    const auto plainHeadings = [heading](std::string AHead, std::string AHeading, std::string AParagraph,
                                         std::string ATail) {
        return [=](const std::string& APath, long ASize) {
            WritePlain(APath, [&](const TEmit& AEmit) {
                AEmit(AHead);
                EmitNumbered(AEmit, ASize, [&](long i) { return AHeading + heading(i) + AParagraph; });
                AEmit(ATail);
            });
        };
    };
    shapes.push_back({"rtf: distinct headings",
                      "rtf",
                      "headings",
                      {25000, 50000, 100000},
                      plainHeadings("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n",
                                    "\\pard\\outlinelevel0 ", "\\par\n\\pard two words\\par\n", "}")});
    shapes.push_back({"html: distinct headings",
                      "html",
                      "headings",
                      {25000, 50000, 100000},
                      plainHeadings("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n",
                                    "<h1>", "</h1><p>two words</p>\n", "</body></html>")});
    shapes.push_back({"docx: content-type overrides",
                      "docx",
                      "overrides",
                      {25000, 50000, 100000},
                      [](const std::string& APath, long ASize) {
                          TDocx docx;
                          docx.Body = [](const TEmit& AEmit) { AEmit(Para("typed")); };
                          docx.Overrides = [ASize](const TEmit& AEmit) {
                              EmitNumbered(AEmit, ASize, [](long i) {
                                  return "<Override PartName=\"/word/part" + std::to_string(i) +
                                         ".xml\" ContentType=\"application/xml\"/>";
                              });
                          };
                          WriteDocx(APath, docx);
                      }});
    shapes.push_back({"docx: open complex fields",
                      "docx",
                      "fields",
                      {50000, 100000, 200000},
                      OneParagraphOf("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>")});
    shapes.push_back(
        {"docx: instruction pieces of one field",
         "docx",
         "pieces",
         {25000, 50000, 100000},
         [](const std::string& APath, long ASize) {
             TDocx docx;
             docx.Body = [ASize](const TEmit& AEmit) {
                 AEmit("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>");
                 EmitNumbered(AEmit, ASize, [](long) { return "<w:r><w:instrText> x</w:instrText></w:r>"; });
                 AEmit("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>result</w:t></w:r>"
                       "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
             };
             WriteDocx(APath, docx);
         }});
    shapes.push_back(
        {"docx: numbering definitions",
         "docx",
         "lists",
         {25000, 50000, 100000},
         [](const std::string& APath, long ASize) {
             TDocx docx;
             docx.Relationships =
                 "<Relationship Id=\"rIdN\" Type=\"" + kRelNs + "numbering\" Target=\"numbering.xml\"/>";
             docx.Parts.push_back({{"word/numbering.xml"}, [ASize](const TEmit& AEmit) {
                                       AEmit("<w:numbering " + kWNs + ">");
                                       EmitNumbered(AEmit, ASize, [](long i) {
                                           return "<w:abstractNum w:abstractNumId=\"" + std::to_string(i) +
                                                  "\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
                                                  "w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
                                                  "</w:abstractNum>";
                                       });
                                       EmitNumbered(AEmit, ASize, [](long i) {
                                           return "<w:num w:numId=\"" + std::to_string(i + 1) +
                                                  "\"><w:abstractNumId w:val=\"" + std::to_string(i) +
                                                  "\"/></w:num>";
                                       });
                                       AEmit("</w:numbering>");
                                   }});
             docx.Body = [ASize](const TEmit& AEmit) {
                 EmitNumbered(AEmit, ASize, [](long i) {
                     return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" +
                            std::to_string(i + 1) + "\"/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>";
                 });
             };
             WriteDocx(APath, docx);
         }});
    return shapes;
}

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

TResult RunChild(const std::string& AFile, const std::string& AStyle, const TCaps& ACaps) {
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
int RunOne(const std::string& AFile, const std::string& AStyle) {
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

std::string SizeText(double ASize, const std::string& AUnit) {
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

bool Selected(const TShape& AShape, const TArgs& AArgs) {
    if (AArgs.Only.empty()) return true;
    for (const std::string& text : AArgs.Only)
        if (AShape.Name.find(text) != std::string::npos) return true;
    return false;
}

int RunAll(const TArgs& AArgs) {
    namespace fs = std::filesystem;
    std::string folder = AArgs.Keep;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "growth_bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
    }
    fs::create_directories(folder);
    std::printf("caps: %d s and %ld MiB of address space a size; sizes times %g\n\n", AArgs.Caps.Seconds,
                AArgs.Caps.MiB, AArgs.Scale);
    std::printf("%-42s %12s %10s %9s %10s %7s %7s  %s\n", "shape", "size", "file KB", "time s", "peak MiB",
                "x time", "x peak", "outcome");
    std::fflush(stdout);
    const std::vector<TShape> shapes = Shapes();
    for (size_t number = 0; number < shapes.size(); ++number) {
        const TShape& shape = shapes[number];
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
            std::printf("%-42s %12s %10.0f %9.3f %10.1f %7s %7s  %s (%ld page faults)\n", label.c_str(),
                        SizeText(double(size), shape.Unit).c_str(), fileKB, result.Seconds, result.PeakMiB,
                        timeRatio, peakRatio, result.Outcome.c_str(), result.Faults);
            std::fflush(stdout);
            last = result;
            previous = &last;
            stopped = result.Capped;
        }
    }
    if (AArgs.Keep.empty()) fs::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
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
            std::fprintf(stderr, "usage: growth_bench [--only TEXT] [--scale F] [--time S] [--memory MiB] "
                                 "[--keep DIR]\n       growth_bench --run FILE STYLE\n");
            return 2;
        }
    }
    if (parsed.Scale <= 0) parsed.Scale = 1;
    try {
        return RunAll(parsed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "growth_bench: %s\n", error.what());
        return 1;
    }
}
