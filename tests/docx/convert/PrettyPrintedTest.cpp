// Pretty-printed markup: the indentation a writer of XML puts after an empty element is markup, not text.
#include <gtest/gtest.h>

#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// body is the content of w:body. words is what CountParasWords must return for it.
struct TShapeCase {
    const char* name;
    std::string body;
    std::string text; // the body's text as the word count sees it
    int64_t words;
};

// An insertion wrapper with a fixed id, author and date, used to put the empty text element inside
// revision markup.
const char* kIns = "<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2020-01-02T03:04:05Z\">";
// Each case puts whitespace right after this element, inside the run but outside any w:t.
const char* kEmptyT = "<w:t xml:space=\"preserve\"/>";

// Wraps the blocks in a table with one row and one cell.
std::string Cell(const std::string& ABlocks) {
    return "<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc>" + ABlocks + "</w:tc></w:tr></w:tbl>";
}

// "Sed urna.ad litora" counts 3 words because the two runs join with no space between them. In the
// case with text after an empty element, " cd" lies directly in the run, outside any w:t, so only
// "ab" counts.
const std::vector<TShapeCase>& Cases() {
    static const std::vector<TShapeCase> cases = {
        {"empty text element followed by a space", P(R("ab") + "<w:r>" + kEmptyT + " </w:r>" + R("cd")),
         "abcd", 1},
        {"empty text element followed by a newline and tabs",
         P(R("ab") + "<w:r>" + kEmptyT + "\n\t\t</w:r>" + R("cd")), "abcd", 1},
        {"inside an insertion",
         P(R("Sed urna.") + kIns + "<w:r>" + kEmptyT + "\n\t\t</w:r></w:ins>" + R("ad litora")),
         "Sed urna.ad litora", 3},
        {"inside a hyperlink",
         P(R("lo") + "<w:hyperlink w:anchor=\"x\"><w:r>" + kEmptyT + "\n  </w:r></w:hyperlink>" + R("rem")),
         "lorem", 1},
        {"inside a table cell", Cell(P(R("ab") + "<w:r>" + kEmptyT + "\n\t\t\t</w:r>" + R("cd"))), "abcd", 1},
        {"text after an empty element in a run is not the run's text", P("<w:r><w:t>ab</w:t><w:t/> cd</w:r>"),
         "ab", 1},
        {"a run laid out on several lines",
         P("\n  <w:r>\n    <w:rPr>\n      <w:b/>\n      <w:i/>\n    </w:rPr>\n    <w:t>one</w:t>\n"
           "  </w:r>\n  <w:r>\n    <w:tab/>\n    <w:t>two</w:t>\n  </w:r>\n"),
         "one\ttwo", 2},
    };
    return cases;
}

class PrettyPrinted : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(PrettyPrinted, GivesTheWordsAWriterSees) {
    auto loaded = LoadBody(GetParam().body);
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), GetParam().text);
    EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), GetParam().words);
}

// gtest allows only letters, digits and underscores in parameter names, so every other character
// of the case name becomes '_'.
std::string CaseName(const ::testing::TestParamInfo<TShapeCase>& AInfo) {
    std::string name;
    for (const char* c = AInfo.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrettyPrinted, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
