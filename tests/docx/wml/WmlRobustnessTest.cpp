// Hostile and broken parts end cleanly: deep nesting, truncation, junk.
#include <gtest/gtest.h>

#include <string>

#include "component/common/Exceptions.h"
#include "component/common/KeptNames.h"
#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

std::string Repeat(const std::string& APiece, int ATimes) {
    std::string text;
    for (int i = 0; i < ATimes; ++i)
        text += APiece;
    return text;
}

TEST(WmlRobustness, DeeplyNestedTablesAndControlsParseAndFree) {
    // Just under the scanner's nesting limit: tables in cells, content controls in content controls.
    const std::string tables = Repeat("<w:tbl><w:tr><w:tc>", 320) + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" +
                               Repeat("</w:tc></w:tr></w:tbl>", 320);
    auto loaded = LoadBody(tables);
    const TCT_BlockContent* block = &loaded->Block(0);
    int depth = 0;
    while (block->FTbl) {
        ++depth;
        block = block->FTbl->FRows.GetItems(0)
                    ->FTr->FEG_ContentCellContent.FCells.GetItems(0)
                    ->FTc->FBlockContents.GetItems(0);
    }
    EXPECT_EQ(depth, 320);
    ASSERT_NE(block->FP, nullptr);

    const std::string controls = "<w:p>" + Repeat("<w:sdt><w:sdtContent>", 480) + "<w:r><w:t>x</w:t></w:r>" +
                                 Repeat("</w:sdtContent></w:sdt>", 480) + "</w:p>";
    EXPECT_NO_THROW(LoadBody(controls));
}

TEST(WmlRobustness, NestingPastTheLimitRaises) {
    EXPECT_THROW(LoadBody(Repeat("<w:sdt><w:sdtContent>", 600)), Exception);
}

struct BrokenCase {
    const char* Part;
    int Blocks; // body items read before the damage; -1 when no body was started
};

class WmlBrokenPart : public ::testing::TestWithParam<BrokenCase> {};

// A broken part reads what stands before the damage and ends without an error of its own.
TEST_P(WmlBrokenPart, ReadsWhatComesBeforeTheDamage) {
    TDocxDocument doc;
    doc.LoadFromBytes(GetParam().Part);
    EXPECT_EQ(doc.Body() ? doc.Body()->FBlockContents.Count() : -1, GetParam().Blocks) << GetParam().Part;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WmlBrokenPart,
    ::testing::Values(BrokenCase{"", -1}, BrokenCase{"<", -1},
                      BrokenCase{"<w:document><w:body><w:p><w:r><w:t>cut", 1},
                      BrokenCase{"<w:document><w:body></w:p></w:r></w:body>", 0},
                      BrokenCase{"</w:body></w:document>", -1},
                      BrokenCase{"<w:document><w:body><w:p w:rsidR=\"", 0},
                      BrokenCase{"<w:document><w:body><w:tbl><w:tr><w:tc><w:tbl></w:document>", 1},
                      BrokenCase{"<w:document><w:body><w:p><w:r><w:rPr><w:sz w:val=\"\x80\xff\"/>", 1},
                      BrokenCase{"<w:document>&#xFFFFFFFF;&#0;&amp</w:document>", -1}));

TEST(WmlRobustness, TruncatedManuscriptNeverCrashes) {
    const std::string package = "generated/novel-180k-pandoc.docx";
    QS_SKIP_WITHOUT_CORPUS(CorpusPackage(package));
    const std::string bytes = ReadCorpusMember(package, u"word/document.xml");
    // The longer the part, the more paragraphs reach the body.
    int previous = -1;
    for (size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 7}) {
        TDocxDocument doc;
        doc.LoadFromBytes(std::string_view(bytes).substr(0, cut));
        ASSERT_NE(doc.Body(), nullptr);
        EXPECT_GT(doc.Body()->FBlockContents.Count(), previous);
        previous = doc.Body()->FBlockContents.Count();
    }
}

} // namespace

// A report quotes what a name keeps of the element or value it names: a value of any length makes a
// message of a line.
TEST(WmlRobustness, AReportQuotesTheFirstCharactersOfWhatItNames) {
    const std::string value(100000, 'z');
    const std::pair<const char*, std::string> cases[] = {
        {"an rsid that is no number", "<w:p w:rsidR=\"" + value + "\"/>"},
        {"an unknown element", "<w:p><w:" + value + "/></w:p>"},
    };
    for (const auto& [name, body] : cases) {
        const auto loaded = LoadBody(body);
        ASSERT_EQ(loaded->Reports.size(), 1u) << name;
        EXPECT_LT(loaded->Reports[0].size(), 2 * TKeptNames::kMaxName) << name;
        EXPECT_NE(loaded->Reports[0].find(std::string(TKeptNames::kMaxName - 10, 'z')), std::string::npos) << name;
    }
}
