// Builds a synthetic novel of one million words through the model-building operations and reads it
// back as the word counter does. Prints the build time, the read time and the peak memory.
//
// Shape: 300 parts, each opened by a heading paragraph ("Heading1"); body paragraphs of 40 to 80 words
// in runs of alternating formatting with the odd tab and line break; a 3 x 4 table every 60 paragraphs
// (about every few pages), one cell of which holds a nested table.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "component/docx/file/DocxWords.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"

namespace {

constexpr int kParts = 300;
constexpr long kTargetWords = 1000000;

// A small deterministic generator, so every run builds the same document.
struct Lcg {
    uint32_t state = 12345;
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

const char16_t* const kWords[] = {u"the",    u"quiet",   u"harbour", u"lantern", u"wrote",
                                  u"across", u"her",     u"letters", u"before",  u"morning",
                                  u"storm",  u"keeper",  u"river",   u"silver",  u"ancient",
                                  u"window", u"whisper", u"garden",  u"through", u"bright"};
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

UString Words(Lcg& ARng, int ACount) {
    UString out;
    for (int i = 0; i < ACount; ++i) {
        if (i) out += u' ';
        out += kWords[ARng.Next() % kWordCount];
    }
    return out;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main() {
    const long baseKb = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();

    TDvkErrorManager errors;
    auto doc = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtMain, &errors, nullptr);
    TDvkParaStyle* heading = doc->Styles()->AddPara(u"Heading1", u"heading 1");
    TDvkParaStyle* normal = doc->Styles()->AddPara(u"Normal", u"Normal");
    TDvkCHPX italic(doc->MasterCHP());
    italic.SetItalic(true);

    Lcg rng;
    long words = 0;
    int paragraphs = 0;
    int tables = 0;
    doc->BeginUpdate();
    for (int part = 0; part < kParts; ++part) {
        TDvkLogPara* title = doc->AppendPara();
        title->AddPAPX()->SetStyle(heading);
        title->AppendPlainText(u"Chapter " + FromUtf8(std::to_string(part + 1)));
        words += 2;
        const long partEnd = kTargetWords * (part + 1) / kParts;
        while (words < partEnd) {
            TDvkLogPara* para = doc->AppendPara();
            para->AddPAPX()->SetStyle(normal);
            const int length = static_cast<int>(std::min<long>(rng.Range(40, 80), partEnd - words));
            int written = 0;
            bool slanted = false;
            while (written < length) {
                const int piece = std::min(rng.Range(5, 20), length - written);
                UString text = Words(rng, piece);
                if (written + piece < length) text += u' ';
                para->AppendPlainText(slanted ? &italic : nullptr, text);
                slanted = !slanted;
                written += piece;
                if (rng.Range(0, 30) == 0) para->AppendTab(1);
                if (rng.Range(0, 40) == 0) para->AppendBreak(TDvkCharRunBreakType::acrbtLineBreak);
            }
            words += length;
            para->SetPilcrow(true);
            if (++paragraphs % 60 == 0) {
                TDvkTable* table = doc->Paras().AddTable(4, 3);
                for (int r = 0; r < table->Count(); ++r)
                    for (int c = 0; c < table->GetRows(r)->Count(); ++c)
                        table->GetCells(c, r)->Paras().AppendPara(Words(rng, 3));
                TDvkTable* nested = table->GetCells(0, 0)->Paras().AddTable(2, 1);
                nested->GetCells(0, 0)->Paras().AppendPara(Words(rng, 2));
                nested->GetCells(1, 0)->Paras().AppendPara(Words(rng, 2));
                words += 4 * 3 * 3 + 4;
                ++tables;
            }
        }
    }
    doc->EndUpdate();
    doc->Paras().Validate();
    const auto built = std::chrono::steady_clock::now();

    // Read it back item by item, as the word analyser does.
    const long counted = static_cast<long>(CountParasWords(doc->Paras()));
    const auto read = std::chrono::steady_clock::now();

    const double buildMs = std::chrono::duration<double, std::milli>(built - start).count();
    const double readMs = std::chrono::duration<double, std::milli>(read - built).count();
    std::printf(
        "model_build_bench: %d parts, %d paragraphs, %d tables, %ld words generated, %ld words read\n",
        kParts, paragraphs + kParts, tables, words, counted);
    std::printf("build: %.1f ms   read back: %.1f ms   peak memory: %.1f MiB (%.1f MiB above start)\n",
                buildMs, readMs, PeakKilobytes() / 1024.0, (PeakKilobytes() - baseKb) / 1024.0);
    const auto destroyStart = std::chrono::steady_clock::now();
    doc.reset();
    const double destroyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - destroyStart).count();
    std::printf("tear-down: %.1f ms\n", destroyMs);
    return counted == words ? 0 : 1;
}
