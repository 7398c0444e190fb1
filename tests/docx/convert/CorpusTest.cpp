// Real documents from several producers: every one loads, and two saves of one manuscript count alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "component/common/AsciiCase.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/Corpus.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CorpusPath("docx");

UString Key(const UString& AName) {
    UString key = AsciiUpperCase(AName);
    std::erase(key, u' ');
    return key;
}

// Words per part, parts opened by paragraphs whose style name reduces to AStyleId.
std::map<std::string, int64_t> CountParts(const TDvkLogDocEditor& ADoc, const UString& AStyleId,
                                          int& AHeadings) {
    std::map<std::string, int64_t> parts;
    std::string current;
    AHeadings = 0;
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i) {
        const TDvkLogParaItem& item = *ADoc.Paras().GetItems(i);
        if (item.IsPara()) {
            const auto& para = static_cast<const TDvkLogPara&>(item);
            const TDvkParaStyle* style = para.PAPX() ? para.PAPX()->ParaStyle() : nullptr;
            if (style && Key(style->Name()) == Key(AStyleId)) {
                current = SeenText(para);
                ++AHeadings;
            }
        }
        parts[current] += CountItemWords(item);
    }
    return parts;
}

std::unique_ptr<TLoaded> LoadFile(const fs::path& APath) {
    auto loaded = std::make_unique<TLoaded>();
    TDvkReadDOCX reader(&loaded->Doc);
    reader.LoadFromFile(APath.string());
    return loaded;
}

TEST(Corpus, EveryRealDocumentLoads) {
    QS_SKIP_WITHOUT_CORPUS(kCorpus / "real");
    int loadedCount = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus / "real")) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::unique_ptr<TLoaded> loaded;
        EXPECT_NO_THROW(loaded = LoadFile(entry.path()));
        if (loaded) {
            EXPECT_GT(loaded->Doc.Paras().Count(), 0);
        }
        ++loadedCount;
    }
    EXPECT_GT(loadedCount, 0);
}

TEST(Corpus, TwoSavesOfOneManuscriptCountAlike) {
    const fs::path pandoc = kCorpus / "generated" / "novel-180k-pandoc.docx";
    const fs::path office = kCorpus / "generated" / "novel-180k-office.docx";
    QS_SKIP_WITHOUT_CORPUS(pandoc);
    QS_SKIP_WITHOUT_CORPUS(office);
    int headingsPandoc = 0;
    int headingsOffice = 0;
    const auto partsPandoc = CountParts(LoadFile(pandoc)->Doc, u"Heading1", headingsPandoc);
    const auto partsOffice = CountParts(LoadFile(office)->Doc, u"Heading1", headingsOffice);
    EXPECT_EQ(headingsPandoc, 60);
    EXPECT_EQ(headingsOffice, 60);
    EXPECT_EQ(partsPandoc, partsOffice);
    int64_t total = 0;
    for (const auto& [name, words] : partsPandoc)
        total += words;
    EXPECT_GT(total, 170000);
    EXPECT_LT(total, 190000);
}

} // namespace
