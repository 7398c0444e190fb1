// Counting time of bodies with many distinct headings: for each size, the analyser counts a body of that
// many headings, each followed by a paragraph of text, and the parts take the marks of a previous entry of
// the same parts (as the word-count tab shows them). The ratio to the size before shows the growth: about 2
// for a doubling when finding a part costs the same however many parts there are.
//
// usage: analyser_parts_bench [repeats] [headings...]      (default: 3 repeats; 25000 50000 100000 headings)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Models/Model.Analyser.h"
#include "Models/Model.Main.h"
#include "bench/BenchLoad.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"

namespace {

using namespace qs_bench;

TDvkLogPara* AddPara(TDvkLogParas& AParas, const std::string& AText, TDvkStyle* AStyle) {
    TDvkLogPara* para = AParas.AddBare();
    para->Runs().Add()->SetRawText(FromUtf8(AText));
    if (AStyle) para->AddPAPX()->SetStyle(AStyle);
    return para;
}

// AHeadings headings "Chapter N" in style heading 1, each followed by a paragraph of ten words.
void FillBody(TWordAnalyser& AAnalyser, int AHeadings) {
    TDvkLogDocEditor& doc = *AAnalyser.DocxFile().Editor();
    TDvkStyle* heading = doc.Styles()->AddPara(u"Heading1", u"heading 1");
    for (int i = 1; i <= AHeadings; ++i) {
        AddPara(doc.Paras(), "Chapter " + std::to_string(i), heading);
        AddPara(doc.Paras(), "the keeper wrote three lines every evening by the lamp", nullptr);
    }
}

std::string Ratio(double ANow, double ABefore) {
    return ABefore > 0 ? std::to_string(ANow / ABefore).substr(0, 5) : "-";
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 3;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {25000, 50000, 100000};

    std::printf("%10s %10s %8s %10s %8s %10s\n", "headings", "count s", "ratio", "marks s", "ratio",
                "peak MiB");
    double before = 0;
    double marksBefore = 0;
    for (const int size : sizes) {
        TWordAnalyser analyser{QString()};
        analyser.DocxFile().Clear();
        FillBody(analyser, size);
        const double seconds = BestSeconds(repeats, [&] { analyser.count(QStringLiteral("Heading1")); });
        if (analyser.Results().size() != static_cast<size_t>(size)) {
            std::fprintf(stderr, "%d headings gave %zu parts\n", size, analyser.Results().size());
            return 1;
        }
        TInternalSections previous;
        for (const TWordResult& result : analyser.Results())
            previous.emplace_back(result.Words % 2 == 0, 1, result.Name);
        const double marks = BestSeconds(repeats, [&] { CarryOverChecks(analyser.Results(), previous); });
        std::printf("%10d %10.3f %8s %10.3f %8s %10.1f\n", size, seconds, Ratio(seconds, before).c_str(),
                    marks, Ratio(marks, marksBefore).c_str(), double(PeakKiB()) / 1024.0);
        before = seconds;
        marksBefore = marks;
    }
    return 0;
}
