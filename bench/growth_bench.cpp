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
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Models/Model.Analyser.h"
#include "bench/GrowthTable.h"

namespace {

using namespace qs_growth;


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


} // namespace

int main(int argc, char** argv) {
    return GrowthMain(argc, argv, Shapes(), "growth_bench");
}
