/*
 * Opens each generated novel in the test corpus as a package, reads its main document and styles
 * parts, and streams the document XML through a tag counter. The test is skipped when the corpus
 * file is absent. The same checks run on three files, and each must yield more than 100 w:t
 * elements and more than 100000 bytes of their text.
 */
#include "component/docx/package/OpcContainer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "component/docx/xml/XpgReadXML.h"
#include "tests/fixtures/Corpus.h"

namespace {

// Counts w:t elements and their text bytes.
class TextCounter : public TXpgReadXML {
public:
    size_t texts = 0, bytes = 0;

protected:
    // Called on each opening tag. Only a tag whose qualified name is exactly "w:t" counts, and it
    // adds the size of its TextBytes() to the byte total.
    void BeginTag() override {
        if (QNameBytes() == "w:t") {
            ++texts;
            bytes += TextBytes().size();
        }
    }
};

class OpcCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(OpcCorpus, OpensTheGeneratedNovelsAndScansTheirText) {
    const std::filesystem::path path = qs_test::CorpusPath(std::string("docx/generated/") + GetParam());
    QS_SKIP_WITHOUT_CORPUS(path);
    TXpgFileStream file(path.string());
    TOPC_DOCX opc;
    opc.OpenRead(file);
    std::unique_ptr<TXpgStream> document = opc.ReadDocument();
    // ASSERT rather than EXPECT, because the stream is dereferenced by LoadFromStream below and a
    // null document must end the test there.
    ASSERT_NE(document, nullptr);
    EXPECT_NE(opc.ReadStyles(), nullptr);
    EXPECT_GT(opc.ContentTypes().Count(), 0);
    TextCounter counter;
    counter.LoadFromStream(*document);
    EXPECT_GT(counter.texts, 100u);
    EXPECT_GT(counter.bytes, 100000u);
}

INSTANTIATE_TEST_SUITE_P(Generated, OpcCorpus,
                         ::testing::Values("manuscript-1m-pandoc.docx", "novel-180k-office.docx",
                                           "novel-180k-pandoc.docx"));

} // namespace
