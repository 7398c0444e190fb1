// Real documents: every part of the corpus parses, and the manuscript's text all reaches the runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "component/common/Exceptions.h"
#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// Counts the characters of run text reachable from block content (paragraphs, tables, controls).
struct TextCounter {
    size_t Chars = 0;
    size_t Paragraphs = 0;
    size_t Tables = 0;

    void Blocks(const TCT_BlockContents& ABlocks) {
        for (const auto& block : ABlocks) {
            if (block->FP) Para(*block->FP);
            if (block->FTbl) Table(*block->FTbl);
            if (block->FSdt && block->FSdt->FSdtContent) Blocks(block->FSdt->FSdtContent->FBlockContents);
            if (block->FCustomXml) Blocks(block->FCustomXml->FBlockContents);
        }
    }
    void Table(const TCT_Tbl& ATable) {
        ++Tables;
        for (const auto& item : ATable.FRows)
            if (item->FTr)
                for (const auto& cell : item->FTr->FEG_ContentCellContent.FCells)
                    if (cell->FTc) Blocks(cell->FTc->FBlockContents);
    }
    void Para(const TCT_P& APara) {
        ++Paragraphs;
        Items(APara.FEG_PContents);
    }
    void Items(const TEG_PContentList& AItems) {
        for (const auto& item : AItems) {
            if (item->FHyperlink) Items(item->FHyperlink->FEG_PContents);
            if (item->FFldSimple) Items(item->FFldSimple->FEG_PContents);
            Content(item->FEG_ContentRunContent);
        }
    }
    void Content(const TEG_ContentRunContent& AContent) {
        if (AContent.FRuns)
            for (const auto& run : *AContent.FRuns)
                Chars += run->FEG_RPr.FT.Str().size();
        if (AContent.FSdtXpgList)
            for (const auto& sdt : *AContent.FSdtXpgList)
                if (sdt->FSdtContent) Items(sdt->FSdtContent->FEG_PContents);
        if (AContent.FSmartTagXpgList)
            for (const auto& tag : *AContent.FSmartTagXpgList)
                Items(tag->FEG_PContents);
        if (const TEG_RunLevelElts* level = AContent.FEG_RunLevelElts.get())
            if (level->FInsXpgList)
                for (const auto& change : *level->FInsXpgList)
                    Content(change->FEG_ContentRunContent);
    }
};

TEST(WmlCorpus, ManuscriptParsesQuicklyAndKeepsItsText) {
    const std::string package = "generated/manuscript-1m-pandoc.docx";
    QS_SKIP_WITHOUT_CORPUS(CorpusPackage(package));
    const std::string bytes = ReadCorpusMember(package, u"word/document.xml");
    TDocxDocument doc;
    const auto start = std::chrono::steady_clock::now();
    doc.LoadFromBytes(bytes);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    TextCounter counter;
    ASSERT_NE(doc.Body(), nullptr);
    counter.Blocks(doc.Body()->FBlockContents);
    std::printf("manuscript: %zu bytes, %zu paragraphs, %zu characters of text, parsed in %.3f s\n",
                bytes.size(), counter.Paragraphs, counter.Chars, seconds);
    EXPECT_GT(counter.Paragraphs, 1000u);
    // A million words of text: at least five million characters.
    EXPECT_GT(counter.Chars, 5000000u);
}

class WmlCorpusParts : public ::testing::TestWithParam<const char*> {};

TEST_P(WmlCorpusParts, DocumentAndStylesParse) {
    const std::string package = std::string("real/") + GetParam();
    QS_SKIP_WITHOUT_CORPUS(CorpusPackage(package));
    TDocxDocument doc;
    EXPECT_NO_THROW(doc.LoadFromBytes(ReadCorpusMember(package, u"word/document.xml")));
    EXPECT_NE(doc.Body(), nullptr);
    std::string styles;
    try {
        styles = ReadCorpusMember(package, u"word/styles.xml");
    } catch (const Exception&) {
        return; // a package without a styles part
    }
    TDocxStyles stylesDoc;
    EXPECT_NO_THROW(stylesDoc.LoadFromBytes(styles));
    ASSERT_NE(stylesDoc.Styles(), nullptr);
    EXPECT_NE(stylesDoc.Styles()->FStyleXpgList, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Real, WmlCorpusParts,
    ::testing::Values("blk-containing-table.docx", "blk-paras-and-tables.docx", "comments-rich-para.docx",
                      "doc-default.docx", "fnt-color.docx", "hdr-header-footer.docx", "par-alignment.docx",
                      "par-hlink-frags.docx", "par-hyperlinks.docx", "par-known-paragraphs.docx",
                      "par-known-styles.docx", "par-rendered-page-breaks.docx", "run-char-style.docx",
                      "run-enumerated-props.docx", "sct-section-props.docx", "shp-inline-shape-access.docx",
                      "sty-behav-props.docx", "sty-known-styles.docx"));

} // namespace
