// Load-and-count time of a large .odt, with the steps of the load timed alone: inflating content.xml,
// marking the text after inline elements, building the DOM; and the peak memory of the process, taken
// after the loads and before the steps, so it is what the reader costs.
//
// usage: odt_load_bench [file.odt] [repeats]   (default: the 1-million-word corpus manuscript, 5 repeats)
//        odt_load_bench --make-content content.xml MB   writes the content.xml of a novel-like text of
//                                                       about MB megabytes (zip it with a mimetype member)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "bench/BenchLoad.h"
#include "component/common/Exceptions.h"
#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/ZipArchive.h"
#include "component/readers/odt/OdtTrailingText.h"

namespace {

using namespace qs_bench;

template <class F> double BestMs(int repeats, F&& action) {
    return BestSeconds(repeats, std::forward<F>(action)) * 1e3;
}

// Chapters of paragraphs with spans of an automatic text style, as office suites write them.
void MakeContent(const std::string& APath, long AMegabytes) {
    WriteNovel(APath, AMegabytes,
               {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\">"
                "<office:automatic-styles><style:style style:name=\"T1\" style:family=\"text\">"
                "<style:text-properties fo:font-style=\"italic\"/></style:style></office:automatic-styles>"
                "<office:body><office:text>\n",
                "<text:p text:style-name=\"Standard\">",
                "<text:span text:style-name=\"T1\">caf\xC3\xA9</text:span>", "</text:p>",
                "<text:h text:outline-level=\"1\">", "</text:h>\n",
                "</office:text></office:body></office:document-content>\n"});
}

} // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1] : std::string(QS_CORPUS_DIR) + "/odt/manuscript-1m-office.odt";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    try {
        if (argc > 3 && std::string(argv[1]) == "--make-content") {
            MakeContent(argv[2], std::atol(argv[3]));
            return 0;
        }
        const long rssBefore = PeakKiB();
        TDocxFileVcl component;
        const TLoadTimes times = TimeLoadAndCount(component, path, repeats);
        const double loadMs = times.LoadSeconds * 1e3;
        const double countMs = times.CountSeconds * 1e3;
        const long peak = PeakKiB();
        const int items = component.Editor()->Paras().Count();
        component.Clear();

        TXpgFileStream file(path);
        const std::string archive = XpgReadAll(file);

        std::string content;
        const double inflateMs = BestMs(repeats, [&] {
            zip::ZipArchive zip;
            zip.Open(archive);
            const int index = zip.Find(u"content.xml");
            if (index < 0) throw Exception(std::string_view("content.xml is missing"));
            content = std::string(zip.Extract(static_cast<size_t>(index)).View());
        });
        std::string marked;
        const double markMs = BestMs(repeats, [&] {
            TLoadBudget budget;
            marked = std::string(MarkTrailingText(content, budget).View());
        });
        const double domMs = BestMs(repeats, [&] {
            TXpgSimpleDOM dom;
            dom.SetPreserveSpaces(true);
            dom.SetDecodeEnteties(true);
            dom.LoadFromBytes(marked);
        });


        std::printf("file                 %s (%zu bytes)\n", path.c_str(), archive.size());
        std::printf("content.xml          %zu bytes, %zu after marking (+%.1f%%)\n", content.size(),
                    marked.size(), 100.0 * double(marked.size() - content.size()) / double(content.size()));
        std::printf("open + inflate       %8.1f ms\n", inflateMs);
        std::printf("mark trailing text   %8.1f ms\n", markMs);
        std::printf("build the DOM        %8.1f ms\n", domMs);
        std::printf("load (best of %d)     %8.1f ms  (%.1fx the inflate time)\n", repeats, loadMs,
                    loadMs / inflateMs);
        std::printf("count                %8.1f ms  (%lld words, %d body items)\n", countMs,
                    static_cast<long long>(times.Words), items);
        std::printf("load + count         %8.1f ms\n", loadMs + countMs);
        std::printf("peak memory          %8.1f MiB (%.1f MiB before loading; %.1fx content.xml)\n",
                    peak / 1024.0, rssBefore / 1024.0, (peak * 1024.0) / double(content.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
