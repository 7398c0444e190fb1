// The corpus manuscript saved as .odt by a converter and by an office suite counts the same parts and
// words as the .docx it came from, split at the style ID Heading1 as the word analyser splits it.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "component/common/AsciiCase.h"
#include "component/docx/file/DocxFile.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/PartWords.h"
#include "tests/readers/odt/OdtTestSupport.h"

namespace {

using qs_test::CountPartWords;
using qs_test::TPartWords;

namespace fs = std::filesystem;

const fs::path kCorpus = qs_test::CorpusPath("");

using TParts = decltype(TPartWords::Parts);

TParts PartsOf(const fs::path& APath) {
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8(APath.string()));
    return CountPartWords(file.Editor()->Paras(), u"Heading1").Parts;
}

void ExpectSameParts(const fs::path& AOdt, const fs::path& ADocx, size_t AHeadings, int64_t AAboutWords) {
    QS_SKIP_WITHOUT_CORPUS(AOdt);
    QS_SKIP_WITHOUT_CORPUS(ADocx);
    const TParts odt = PartsOf(AOdt);
    const TParts docx = PartsOf(ADocx);
    EXPECT_EQ(odt.size(), AHeadings + 1); // the text before the first heading is a part too
    EXPECT_EQ(odt, docx);
    int64_t total = 0;
    for (const auto& part : odt)
        total += part.second;
    EXPECT_GT(total, AAboutWords * 95 / 100);
    EXPECT_LT(total, AAboutWords * 105 / 100);
}

TEST(OdtCorpus, ConverterNovelCountsAsItsDocx) {
    ExpectSameParts(kCorpus / "odt/novel-180k-pandoc.odt", kCorpus / "docx/generated/novel-180k-pandoc.docx",
                    60, 180000);
}

TEST(OdtCorpus, OfficeNovelCountsAsItsDocx) {
    ExpectSameParts(kCorpus / "odt/novel-180k-office.odt", kCorpus / "docx/generated/novel-180k-office.docx",
                    60, 180000);
}

TEST(OdtCorpus, OfficeMillionWordManuscriptCountsAsItsDocx) {
    ExpectSameParts(kCorpus / "odt/manuscript-1m-office.odt",
                    kCorpus / "docx/generated/manuscript-1m-pandoc.docx", 300, 1050000);
}

} // namespace
