// RTF saves of the corpus manuscript by a word processor and by a converter count like the .docx of the
// same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "component/docx/file/DocxFile.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/PartWords.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

// Compares RTF saves of a long novel manuscript with .docx files of the same text, all taken from
// the test corpus. LoadAndCount loads a file through TDocxFileVcl and splits its paragraphs into
// parts at paragraphs whose style id is given, counting words. Each RTF must give the same total,
// heading count and per-part counts as its .docx pair. The second test checks that both saves end
// up with a style of id Heading1, though the display names differ in case.
const fs::path kCorpus = qs_test::CorpusPath("");

TPartWords LoadAndCount(const fs::path& APath, const UString& AStyleId) {
    TDocxFileVcl file;
    file.LoadFromFile(FromUtf8(APath.string()));
    return CountPartWords(file.Editor()->Paras(), AStyleId);
}

struct TPair {
    const char* rtf;
    const char* docx;
};

// The office save names its headings by style, the converter's by outline level.
TEST(RtfCorpus, SavesOfTheNovelCountLikeItsDocx) {
    const TPair pairs[] = {
        {"rtf/novel-180k-office.rtf", "docx/generated/novel-180k-office.docx"},
        {"rtf/novel-180k-pandoc.rtf", "docx/generated/novel-180k-pandoc.docx"},
    };
    for (const TPair& pair : pairs) {
        SCOPED_TRACE(pair.rtf);
        QS_SKIP_WITHOUT_CORPUS(kCorpus / pair.rtf);
        QS_SKIP_WITHOUT_CORPUS(kCorpus / pair.docx);
        // Both files are split at the same style id, so their counts are comparable.
        const TPartWords docx = LoadAndCount(kCorpus / pair.docx, u"Heading1");
        const TPartWords rtf = LoadAndCount(kCorpus / pair.rtf, u"Heading1");
        EXPECT_EQ(rtf.Total, docx.Total);
        // Requiring over 170000 words keeps a load that reads nothing from passing simply because
        // two empty counts match.
        EXPECT_GT(rtf.Total, 170000);
        // Fixing the docx at 60 headings checks the split itself, not only that RTF and docx
        // agree.
        EXPECT_EQ(docx.Headings, 60);
        EXPECT_EQ(rtf.Headings, docx.Headings);
        EXPECT_EQ(rtf.Parts, docx.Parts);
    }
}

TEST(RtfCorpus, SavesOfTheNovelListTheirHeadingStyleById) {
    const std::pair<const char*, const char*> cases[] = {
        {"rtf/novel-180k-office.rtf", "Heading 1"},
        {"rtf/novel-180k-pandoc.rtf", "heading 1"},
    };
    for (const auto& [name, styleName] : cases) {
        SCOPED_TRACE(name);
        const fs::path path = kCorpus / name;
        QS_SKIP_WITHOUT_CORPUS(path);
        TDocxFileVcl file;
        file.LoadFromFile(FromUtf8(path.string()));
        // Both saves are looked up by the same id, Heading1, even though one display name is
        // capitalised and the other is lower case.
        const TDvkParaStyle* heading = file.Editor()->Styles()->GetParas(u"Heading1");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(ToUtf8(heading->Name()), styleName);
    }
}

} // namespace
