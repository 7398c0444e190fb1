// Real documents from several producers: every one loads, and two saves of one manuscript count alike.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/PartWords.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CorpusPath("docx");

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
    const TPartWords partsPandoc = CountPartWords(LoadFile(pandoc)->Doc.Paras(), u"Heading1");
    const TPartWords partsOffice = CountPartWords(LoadFile(office)->Doc.Paras(), u"Heading1");
    EXPECT_EQ(partsPandoc.Headings, 60);
    EXPECT_EQ(partsOffice.Headings, 60);
    EXPECT_EQ(partsPandoc.Parts, partsOffice.Parts);
    EXPECT_GT(partsPandoc.Total, 170000);
    EXPECT_LT(partsPandoc.Total, 190000);
}

} // namespace
