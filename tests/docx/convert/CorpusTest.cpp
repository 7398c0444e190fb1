// Real documents from several producers: every one loads, and two saves of one manuscript count alike.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkFootnotes.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/fixtures/Corpus.h"
#include "tests/fixtures/FlowChecks.h"
#include "tests/fixtures/PartWords.h"

using namespace qs_test;

namespace {

namespace fs = std::filesystem;

// Root of the document corpus; every test below first checks for the files it needs with
// QS_SKIP_WITHOUT_CORPUS.
const fs::path kCorpus = CorpusPath("docx");

// Loads from a path rather than from the in-memory stream LoadPackage uses. TLoaded is kept on the
// heap, so Errors, whose address Doc was given when it was built, does not move when the
// unique_ptr is returned.
std::unique_ptr<TLoaded> LoadFile(const fs::path& APath) {
    auto loaded = std::make_unique<TLoaded>();
    TDvkReadDOCX reader(&loaded->Doc);
    reader.LoadFromFile(APath.string());
    return loaded;
}

// Only the top level of real/ is scanned, and only files ending in ".docx" are loaded.
TEST(Corpus, EveryRealDocumentLoads) {
    QS_SKIP_WITHOUT_CORPUS(kCorpus / "real");
    int loadedCount = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus / "real")) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::unique_ptr<TLoaded> loaded;
        // If the load throws, loaded stays null and the paragraph check is skipped. The file is
        // still counted, so the final check only requires that some .docx was found.
        EXPECT_NO_THROW(loaded = LoadFile(entry.path()));
        if (loaded) {
            EXPECT_GT(loaded->Doc.Paras().Count(), 0);
        }
        ++loadedCount;
    }
    EXPECT_GT(loadedCount, 0);
}

// Both files are split into parts at Heading1 paragraphs. The parts must match one for one, and
// each file must have 60 headings.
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
    // Only the total from the first file is bounded. The second file's total follows from its
    // equal part list.
    EXPECT_GT(partsPandoc.Total, 170000);
    EXPECT_LT(partsPandoc.Total, 190000);
}

// Headers, footers, notes and comments never reach the body: every document's body counts exactly the
// words it counted before they were read at all.
TEST(Corpus, BodyCountsLeaveEverythingOutsideTheBodyOut) {
    QS_SKIP_WITHOUT_CORPUS(kCorpus);
    struct TCase {
        const char* file;
        int64_t words;
    };
    // Expected body word counts, one per corpus file. Zero means the body holds no counted words,
    // even where the file has headers, tables or pictures.
    const TCase cases[] = {
        {"generated/manuscript-1m-pandoc.docx", 1051407},
        {"generated/novel-180k-office.docx", 180285},
        {"generated/novel-180k-pandoc.docx", 180285},
        {"real/blk-containing-table.docx", 0},
        {"real/blk-paras-and-tables.docx", 20},
        {"real/comments-rich-para.docx", 21},
        {"real/doc-access-sections.docx", 11},
        {"real/doc-add-section.docx", 6},
        {"real/doc-coreprops.docx", 0},
        {"real/doc-default.docx", 0},
        {"real/doc-no-coreprops.docx", 0},
        {"real/doc-odd-even-hdrs.docx", 4},
        {"real/doc-word-default-blank.docx", 0},
        {"real/fnt-color.docx", 16},
        {"real/hdr-header-footer.docx", 9},
        {"real/num-having-numbering-part.docx", 5},
        {"real/par-alignment.docx", 10},
        {"real/par-hlink-frags.docx", 40},
        {"real/par-hyperlinks.docx", 17},
        {"real/par-known-paragraphs.docx", 4},
        {"real/par-known-styles.docx", 9},
        {"real/par-rendered-page-breaks.docx", 23},
        {"real/run-char-style.docx", 18},
        {"real/run-enumerated-props.docx", 5},
        {"real/sct-first-page-hdrftr.docx", 22},
        {"real/sct-inner-content.docx", 9},
        {"real/sct-section-props.docx", 15},
        {"real/set-no-settings-part.docx", 0},
        {"real/shp-inline-shape-access.docx", 0},
        {"real/sty-behav-props.docx", 0},
        {"real/sty-having-no-styles-part.docx", 0},
        {"real/sty-having-styles-part.docx", 0},
        {"real/sty-known-styles.docx", 6},
        {"real/t-blk-inner-content.docx", 3},
        {"real/t-having-images.docx", 0},
        {"real/t-sct-inner-content.docx", 9},
        {"real/t-test.docx", 7},
        {"real/tab-stops.docx", 9},
        {"real/tbl-2x2-table.docx", 0},
        {"real/tbl-cell-access.docx", 31},
        {"real/tbl-cell-props.docx", 14},
        {"real/tbl-col-props.docx", 0},
        {"real/tbl-having-applied-style.docx", 51},
        {"real/tbl-having-tables.docx", 0},
        {"real/tbl-on-off-props.docx", 0},
        {"real/tbl-props.docx", 19},
        {"real/template-default.docx", 0},
        {"real/txt-font-highlight-color.docx", 26},
        {"real/txt-font-props.docx", 32},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The check sits inside the loop, so every listed file is checked for on its own before it
        // is loaded.
        QS_SKIP_WITHOUT_CORPUS(kCorpus / c.file);
        EXPECT_EQ(CountParasWords(LoadFile(kCorpus / c.file)->Doc.Paras()), c.words);
    }
}

// A missing sub-document counts as 0 words rather than being dereferenced. A header or footer that
// was not loaded then fails the EXPECT_GT checks below instead of crashing.
int64_t SubDocWords(const TDvkLogDocEditor* ADoc) {
    return ADoc ? CountParasWords(ADoc->Paras()) : 0;
}

// Real documents with headers, footers, notes and comments load them where they belong.
TEST(Corpus, RealSubDocumentsReachTheirPlaces) {
    QS_SKIP_WITHOUT_CORPUS(kCorpus / "real");
    {
        auto loaded = LoadFile(kCorpus / "real" / "doc-odd-even-hdrs.docx");
        const TDvkHeadersFooters& headers = *loaded->Doc.Headers();
        // The Even header carries the even-page text and Default_ the odd-page text, so the two
        // slots must not swap.
        EXPECT_EQ(SeenText(headers.Even()->Paras()), "Even page header.");
        EXPECT_EQ(SeenText(headers.Default_()->Paras()), "Odd page header.");
    }
    {
        auto loaded = LoadFile(kCorpus / "real" / "hdr-header-footer.docx");
        EXPECT_GT(SubDocWords(loaded->Doc.Headers()->Default_()), 0);
        EXPECT_GT(SubDocWords(loaded->Doc.Footers()->Default_()), 0);
    }
    {
        auto loaded = LoadFile(kCorpus / "real" / "comments-rich-para.docx");
        // ASSERT rather than EXPECT, so GetItems(0) below is reached only when there is at least
        // one comment.
        ASSERT_GT(loaded->Doc.Comments()->Count(), 0);
        EXPECT_FALSE(loaded->Doc.Comments()->GetItems(0)->FText.empty());
    }
    {
        QS_SKIP_WITHOUT_CORPUS(kCorpus / "generated" / "novel-180k-pandoc.docx");
        auto loaded = LoadFile(kCorpus / "generated" / "novel-180k-pandoc.docx");
        EXPECT_GT(loaded->Doc.FootnotesList()->Count(), 0);
        EXPECT_GT(SubDocWords(loaded->Doc.Footnotes()), 0);
        // Every entry in the footnote list must point at the paragraph of its note, not only the
        // first one.
        for (int32_t i = 0; i < loaded->Doc.FootnotesList()->Count(); ++i)
            EXPECT_NE(loaded->Doc.FootnotesList()->GetItems(i)->FNotePara(), nullptr);
    }
}

// Loading leaves every run where the shown lengths of the runs before it end, in every flow: notes
// numbered 10 and on show two digits in their marks and in every reference to them.
TEST(Corpus, EveryDocumentKeepsRunPositionsInEveryFlow) {
    QS_SKIP_WITHOUT_CORPUS(kCorpus);
    int checked = 0;
    // Unlike the first test, this walks generated/ as well as real/, recursing into every folder.
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(RunPositionsHoldInEveryFlow(LoadFile(entry.path())->Doc));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
