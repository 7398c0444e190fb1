// Every load inside one memory budget: the shapes that once escaped it, each at two sizes, loaded and
// counted by the word analyser in a fresh process of its own (as the window does), with the time, the
// peak memory and the ratios to the smaller size. Each should be loaded, or refused in words, with a peak
// within the budget of 1000 MB; a refusal should come early, not after the memory is taken.
//
//   load_budget_bench [--only TEXT] [--scale F] [--time S] [--memory MiB] [--keep DIR]
//     (the options of growth_bench; the default sizes run in a couple of minutes)
//
// The shapes:
//   txt: CRs, short lines                  a plain text of nothing but line ends, or of five-letter lines
//   txt: UTF-16                            five-letter lines (either byte order) or CR LFs in UTF-16 with a
//                                          byte-order mark, and a character whose two bytes are control bytes
//   docx/odt/html/rtf: a huge value        one font name, rsid or paragraph style id of many megabytes
//   docx: runs naming their own font       each run names a font of 128 bytes
//   odt: text after empty elements         "<a/>x" again and again, four times as long once marked
//   odt: a manifest of many entries        a short content beside a manifest naming a picture per entry
//   txt/rtf/html/docx: a file past the cap a sparse file just over the cap and one of twice the cap
//   docx: markup before the elements      a comment, CDATA section, processing instruction or late prefix
//                                          declaration, then a million empty paragraphs; or a million
//                                          elements inside a content control, custom XML, alternate
//                                          content or a run wrapper
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Models/Model.Analyser.h"
#include "bench/GrowthTable.h"

namespace {

using namespace qs_growth;

// ACount copies of AUnit, every 50th replaced by AVaried with a changing number in it ("#"), so that a
// package member stays within the zip reader's limit on the inflation ratio.
void EmitVaried(const TEmit& AEmit, long ACount, const std::string& AUnit, const std::string& AVaried) {
    uint32_t seed = 12345;
    const size_t mark = AVaried.find('#');
    EmitNumbered(AEmit, ACount, [&](long i) {
        if (i % 50 != 0) return AUnit;
        seed = seed * 1103515245u + 12345u;
        char number[16];
        std::snprintf(number, sizeof number, "%08X", seed);
        return AVaried.substr(0, mark) + number + AVaried.substr(mark + 1);
    });
}

// AMegabytes (10^6 bytes) of APiece again and again.
void EmitMegabytes(const TEmit& AEmit, long AMegabytes, const std::string& APiece) {
    EmitNumbered(AEmit, AMegabytes * 1000 * 1000 / long(APiece.size()), [&](long) { return APiece; });
}

// A plain file: AHead, AMegabytes of APiece, ATail.
std::function<void(const std::string&, long)> PlainOf(std::string AHead, std::string APiece, std::string ATail) {
    return [=](const std::string& APath, long AMegabytes) {
        WritePlain(APath, [&](const TEmit& AEmit) {
            AEmit(AHead);
            EmitMegabytes(AEmit, AMegabytes, APiece);
            AEmit(ATail);
        });
    };
}

// A .docx whose body is AHead, AMegabytes of APiece, ATail.
std::function<void(const std::string&, long)> DocxOf(std::string AHead, std::string APiece, std::string ATail) {
    return [=](const std::string& APath, long AMegabytes) {
        TDocx docx;
        docx.Body = [&](const TEmit& AEmit) {
            AEmit(AHead);
            EmitMegabytes(AEmit, AMegabytes, APiece);
            AEmit(ATail);
        };
        WriteDocx(APath, docx);
    };
}

// A .docx whose body is AHead, a size of AUnit (now and then AVaried), ATail; ANamespaces on its root.
std::function<void(const std::string&, long)> DocxElements(std::string AHead, std::string AUnit,
                                                           std::string AVaried, std::string ATail,
                                                           std::string ANamespaces = "") {
    return [=](const std::string& APath, long ACount) {
        TDocx docx;
        docx.Namespaces = ANamespaces;
        docx.Body = [&](const TEmit& AEmit) {
            AEmit(AHead);
            EmitVaried(AEmit, ACount, AUnit, AVaried);
            AEmit(ATail);
        };
        WriteDocx(APath, docx);
    };
}

// An .odt whose content is AHead, AMegabytes of APiece, ATail.
std::function<void(const std::string&, long)> OdtOf(std::string AHead, std::string APiece, std::string ATail) {
    return [=](const std::string& APath, long AMegabytes) {
        TZipFile zip(APath);
        zip.Add("mimetype", "application/vnd.oasis.opendocument.text");
        zip.Add({"content.xml"}, [&](const TEmit& AEmit) {
            AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                  "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">" +
                  AHead);
            EmitMegabytes(AEmit, AMegabytes, APiece);
            AEmit(ATail + "</office:document-content>");
        });
        zip.Finish();
    };
}

// An .odt of a short content and a manifest of ACount entries, each naming a picture of its own.
void WriteOdtManifest(const std::string& APath, long ACount) {
    TZipFile zip(APath);
    zip.Add("mimetype", "application/vnd.oasis.opendocument.text");
    zip.Add("content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                           "<office:text><text:p>word</text:p></office:text></office:body>"
                           "</office:document-content>");
    zip.Add({"META-INF/manifest.xml"}, [&](const TEmit& AEmit) {
        AEmit("<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
              "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">");
        EmitNumbered(AEmit, ACount, [](long i) {
            return "<manifest:file-entry manifest:full-path=\"Pictures/" + std::to_string(i) +
                   ".png\" manifest:media-type=\"image/png\"/>";
        });
        AEmit("</manifest:manifest>");
    });
    zip.Finish();
}

// A sparse file of ASize MiB: its size is known at once, and reading it would take all of it.
void WriteSparse(const std::string& APath, long AMiB) {
    const int file = ::open(APath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) throw std::runtime_error("cannot write " + APath);
    const bool sized = ::ftruncate(file, off_t(AMiB) << 20) == 0;
    ::close(file);
    if (!sized) throw std::runtime_error("cannot size " + APath);
}

const std::string kRuns = "<w:r><w:t>x</w:t></w:r>";
const std::string kVariedRun = "<w:r><w:t>#</w:t></w:r>";
const std::string kEmptyPara = "<w:p/>";
const std::string kVariedPara = "<w:p w:rsidR=\"#\"/>";

// A million elements (the size) behind AMarkup, or inside the block wrapper AOpen ... AClose.
TShape BlockMarkup(const std::string& AName, const std::string& AOpen, const std::string& AClose,
                   const std::string& ANamespaces = "") {
    return {"docx: " + AName, "docx", "elements", {1000000, 2000000},
            DocxElements(AOpen, kEmptyPara, kVariedPara, AClose, ANamespaces)};
}

// A million runs (the size) inside the run wrapper AOpen ... AClose of one paragraph.
TShape RunMarkup(const std::string& AName, const std::string& AOpen, const std::string& AClose,
                 const std::string& ARun = kRuns, const std::string& AVaried = kVariedRun) {
    return {"docx: " + AName, "docx", "elements", {1000000, 2000000},
            DocxElements("<w:p>" + AOpen, ARun, AVaried, AClose + "</w:p>")};
}

std::vector<TShape> Shapes() {
    const std::string mc = " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";
    const std::string font(128, 'F');
    std::vector<TShape> shapes = {
        {"txt: CRs", "txt", "MB", {2, 8}, PlainOf("", "\r", "")},
        {"txt: five-letter lines", "txt", "MB", {8, 40}, PlainOf("", "words\n", "")},
        {"txt: five-letter lines, UTF-16 LE", "txt", "MB", {16, 80},
         PlainOf("\xFF\xFE", std::string("w\0o\0r\0d\0s\0\n\0", 12), "")},
        {"txt: five-letter lines, UTF-16 BE", "txt", "MB", {16, 80},
         PlainOf("\xFE\xFF", std::string("\0w\0o\0r\0d\0s\0\n", 12), "")},
        {"txt: CR LFs, UTF-16 LE", "txt", "MB", {4, 16}, PlainOf("\xFF\xFE", std::string("\r\0\n\0", 4), "")},
        {"txt: U+0101, UTF-16 LE", "txt", "MB", {100, 348}, PlainOf("\xFF\xFE", "\x01\x01", "")},
        {"docx: one huge w:rFonts value", "docx", "MB", {25, 50},
         DocxOf("<w:p><w:r><w:rPr><w:rFonts w:ascii=\"", "N", "\"/></w:rPr><w:t>word</w:t></w:r></w:p>")},
        {"docx: one huge w:rsidR value", "docx", "MB", {25, 50},
         DocxOf("<w:p w:rsidR=\"", "0", "\"><w:r><w:t>word</w:t></w:r></w:p>")},
        {"docx: one huge w:pStyle value", "docx", "MB", {25, 50},
         DocxOf("<w:p><w:pPr><w:pStyle w:val=\"", "S", "\"/></w:pPr><w:r><w:t>word</w:t></w:r></w:p>")},
        {"odt: one huge style:font-name", "odt", "MB", {25, 50},
         OdtOf("<office:automatic-styles><style:style style:name=\"P1\" style:family=\"paragraph\">"
               "<style:text-properties style:font-name=\"",
               "N",
               "\"/></style:style></office:automatic-styles><office:body><office:text>"
               "<text:p text:style-name=\"P1\">word</text:p></office:text></office:body>")},
        {"odt: text after empty elements", "odt", "MB", {64, 255},
         OdtOf("<office:body><office:text><text:p>", "<a/>x", "</text:p></office:text></office:body>")},
        {"odt: a manifest of many entries", "odt", "entries", {450000, 900000}, WriteOdtManifest},
        {"html: one huge <font face>", "html", "MB", {25, 50},
         PlainOf("<html><body><p><font face=\"", "N", "\">word</font></p></body></html>")},
        {"rtf: one huge font name", "rtf", "MB", {25, 50}, PlainOf("{\\rtf1{\\fonttbl{\\f1 ", "N", ";}}\\f1 word}")},
        {"docx: runs naming their own font", "docx", "runs", {200000, 400000},
         DocxElements("<w:p>", "<w:r><w:rPr><w:rFonts w:ascii=\"" + font + "\"/></w:rPr><w:t>x</w:t></w:r>",
                      "<w:r><w:rPr><w:rFonts w:ascii=\"#" + font + "\"/></w:rPr><w:t>x</w:t></w:r>", "</w:p>")},
    };
    for (const char* extension : {"txt", "rtf", "html", "docx"})
        shapes.push_back({std::string(extension) + ": a file past the cap", extension, "MiB", {1001, 2000},
                          [](const std::string& APath, long AMiB) { WriteSparse(APath, AMiB); }});
    shapes.push_back(BlockMarkup("a comment first", "<!--c-->", ""));
    shapes.push_back(BlockMarkup("a CDATA section first", "<w:p><w:r><w:t><![CDATA[x]]></w:t></w:r></w:p>", ""));
    shapes.push_back(BlockMarkup("a processing instruction first", "<?pi x?>", ""));
    shapes.push_back(BlockMarkup("a late prefix declaration first", "<w:p xmlns:x=\"urn:late\"/>", ""));
    shapes.push_back(BlockMarkup("in w:sdt", "<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>"));
    shapes.push_back(BlockMarkup("in w:customXml", "<w:customXml w:element=\"e\">", "</w:customXml>"));
    shapes.push_back(BlockMarkup("in mc:AlternateContent", "<mc:AlternateContent><mc:Fallback>",
                                 "</mc:Fallback></mc:AlternateContent>", mc));
    shapes.push_back(RunMarkup("runs in w:ins", "<w:ins w:id=\"1\" w:author=\"a\">", "</w:ins>"));
    shapes.push_back(RunMarkup("runs in w:del", "<w:del w:id=\"1\" w:author=\"a\">", "</w:del>",
                               "<w:r><w:delText>x</w:delText></w:r>", "<w:r><w:delText>#</w:delText></w:r>"));
    shapes.push_back(RunMarkup("runs in w:hyperlink", "<w:hyperlink w:anchor=\"a\">", "</w:hyperlink>"));
    shapes.push_back(RunMarkup("runs in w:smartTag", "<w:smartTag w:uri=\"u\" w:element=\"e\">", "</w:smartTag>"));
    shapes.push_back(RunMarkup("runs in w:fldSimple", "<w:fldSimple w:instr=\" PAGE \">", "</w:fldSimple>"));
    return shapes;
}

} // namespace

int main(int argc, char** argv) {
    return GrowthMain(argc, argv, Shapes(), "load_budget_bench");
}
