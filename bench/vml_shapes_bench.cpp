// Peak memory and load time of documents whose VML holders replace one shape or text box by the next:
// one w:pict holding many v:rect, and one holding many text boxes (each in a v:rect of its own), next
// to the same text alone. Only the last shape and the last text box of a holder are converted, so the
// replaced ones should cost neither memory nor more than their reading.
//
// usage: vml_shapes_bench [rects] [text boxes] [repeats]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchLoad.h"
#include "tests/fixtures/docx/DocxBuilder.h"

namespace {

using namespace qs_bench;

constexpr const char* kVmlNs = "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\"";

std::string Text() {
    return "<w:p><w:r><w:t>the quiet river carried her letters past old mills</w:t></w:r></w:p>";
}

// One paragraph holding one w:pict with AItems copies of AItem, after the text.
std::string Document(int AItems, const std::string& AItem) {
    qs_test::DocxParts parts;
    parts.body = Text();
    if (AItems > 0) {
        std::string pict;
        pict.reserve(AItem.size() * size_t(AItems) + 200);
        pict = std::string("<w:p><w:r><w:pict ") + kVmlNs + ">";
        for (int i = 0; i < AItems; ++i)
            pict += AItem;
        pict += "</w:pict></w:r></w:p>";
        parts.body += pict;
    }
    return parts.Bytes();
}

} // namespace

int main(int argc, char** argv) {
    const int rects = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1000000;
    const int boxes = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100000;
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    try {
        const std::string rect = "<v:rect style=\"width:10pt;height:10pt\"/>";
        const std::string box = "<v:rect><v:textbox><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p>"
                                "</w:txbxContent></v:textbox></v:rect>";
        const struct {
            std::string Name;
            int Items;
            const std::string& Item;
        } documents[] = {{"text alone", 0, rect},
                         {std::to_string(rects) + " v:rect", rects, rect},
                         {std::to_string(boxes) + " text boxes", boxes, box}};
        std::printf("one w:pict per document, best of %d loads, peak memory of a process of its own\n", repeats);
        for (const auto& d : documents) {
            // The bytes go before the load, so that the loading process does not inherit them.
            size_t size = 0;
            const std::string path = [&] {
                const std::string bytes = Document(d.Items, d.Item);
                size = bytes.size();
                return WriteTemp("qs_vml_shapes_bench.docx", bytes);
            }();
            const TChildLoad load = LoadInChild(path, repeats);
            std::filesystem::remove(path);
            std::printf("  %-20s %10zu bytes %9.1f ms %8.1f MB peak  %lld words\n", d.Name.c_str(), size,
                        load.LoadSeconds * 1e3, load.PeakKiB / 1024.0, static_cast<long long>(load.Words));
        }
        std::printf("goal: the v:rect document under 100 MB peak\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
