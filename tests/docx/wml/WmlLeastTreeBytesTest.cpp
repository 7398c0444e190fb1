// What a part's binding tree takes at least, read from its bytes before the parse: the elements the
// binding builds for certain are counted, nothing it may not build, and the parse always takes at least
// as much.
#include "component/docx/wml/WmlLeastTreeBytes.h"

#include <gtest/gtest.h>

#include "component/common/LoadBudget.h"
#include "tests/docx/wml/WmlTestSupport.h"
#include "tests/fixtures/HeapInUse.h"

namespace {

using namespace wmltest;

constexpr uint64_t kP = TWmlLeastCost::kParagraph;
constexpr uint64_t kR = TWmlLeastCost::kRun;
constexpr uint64_t kT = TWmlLeastCost::kTable;
constexpr uint64_t kRow = TWmlLeastCost::kRow;
constexpr uint64_t kC = TWmlLeastCost::kCell;

const std::string kWml = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string Document(const std::string& ABody) {
    return "<w:document " + std::string(kNs) + "><w:body>" + ABody + "</w:body></w:document>";
}

std::string Repeat(const std::string& AText, int ACount) {
    std::string out;
    for (int i = 0; i < ACount; ++i)
        out += AText;
    return out;
}

struct TCase {
    const char* name;
    std::string part;
    uint64_t least;
};

const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        {"nominal: paragraphs of the body", Document("<w:p/><w:p></w:p><w:p w:rsidR=\"00A1\"/>"), 3 * kP},
        {"nominal: runs directly in a paragraph",
         Document("<w:p><w:pPr/><w:r/><w:r><w:t>x</w:t></w:r></w:p>"), kP + 2 * kR},
        {"nominal: a table's rows and cells, and the cells' blocks",
         Document("<w:tbl><w:tblPr/><w:tr><w:tc><w:p/></w:tc><w:tc/></w:tr><w:tr/></w:tbl>"),
         kT + 2 * kRow + 2 * kC + kP},
        {"nominal: a header holds its blocks in its root",
         "<w:hdr " + std::string(kNs) + "><w:p/><w:tbl/></w:hdr>", kP + kT},
        {"nominal: notes and comments hold blocks",
         "<w:footnotes " + std::string(kNs) + "><w:footnote><w:p/></w:footnote><w:footnote><w:p/><w:p/>" +
             "</w:footnote></w:footnotes>",
         3 * kP},
        {"prefix: any prefix, declared on the root, later or nowhere, as the binding reads local names",
         "<x:document xmlns:x=\"" + kWml + "\"><x:body><x:p/><w:p/><y:p xmlns:y=\"" + kWml + "\"/>" +
             "<p/></x:body></x:document>",
         4 * kP},
        {"prefix: the default namespace",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<document xmlns=\"" + kWml +
             "\"><body><p/><p/></body></document>",
         2 * kP},
        {"prefix: another namespace is read as the binding reads it",
         "<w:document xmlns:w=\"urn:other\"><w:body><w:p/></w:body></w:document>", kP},
        {"place: blocks below unknown elements are not counted",
         Document("<w:foo><w:p/></w:foo><w:p><w:r><w:p/></w:r><w:pPr><w:p/></w:pPr></w:p>"), kP + kR},
        {"place: an unknown root hands its content on",
         "<w:foo " + std::string(kNs) + "><w:body><w:p/></w:body><w:document><w:p/></w:document></w:foo>", kP},
        {"place: a second root after the first", Document("<w:p/>") + "<w:p/><w:document><w:p/></w:document>",
         2 * kP},
        {"wrapper: content controls of blocks, rows, cells and runs",
         Document("<w:sdt><w:sdtPr><w:p/></w:sdtPr><w:sdtContent><w:p/><w:p/></w:sdtContent></w:sdt>"
                  "<w:tbl><w:sdt><w:sdtContent><w:tr><w:sdt><w:sdtContent><w:tc/></w:sdtContent></w:sdt>"
                  "</w:tr></w:sdtContent></w:sdt></w:tbl>"
                  "<w:p><w:sdt><w:sdtContent><w:r/></w:sdtContent></w:sdt></w:p>"),
         3 * kP + kT + kRow + kC + kR},
        {"wrapper: custom XML of blocks, rows, cells and runs",
         Document("<w:customXml><w:p/></w:customXml><w:tbl><w:customXml><w:tr><w:customXml><w:tc/>"
                  "</w:customXml></w:tr></w:customXml></w:tbl><w:p><w:customXml><w:r/></w:customXml></w:p>"),
         kP + kT + kRow + kC + kP + kR},
        {"wrapper: hyperlinks, simple fields, smart tags and their nesting",
         Document("<w:p><w:hyperlink><w:r/><w:r/></w:hyperlink><w:fldSimple><w:r/></w:fldSimple>"
                  "<w:smartTag><w:hyperlink><w:r/></w:hyperlink></w:smartTag></w:p>"),
         kP + 4 * kR},
        {"wrapper: tracked changes hold runs of their own",
         Document("<w:p><w:ins><w:r/><w:r/></w:ins><w:del><w:r/></w:del><w:ins><w:smartTag><w:r/>"
                  "</w:smartTag><w:hyperlink><w:r/></w:hyperlink></w:ins></w:p>"),
         kP + 3 * TWmlLeastCost::kChangedRun + kR},
        {"wrapper: alternate content reads its first choice only",
         Document("<mc:AlternateContent><mc:Fallback><w:p/></mc:Fallback><mc:Choice><w:p/><w:p/></mc:Choice>"
                  "<mc:Choice><w:p/></mc:Choice><mc:Fallback><w:p/></mc:Fallback></mc:AlternateContent>"
                  "<w:p><mc:AlternateContent><mc:Choice><w:r/></mc:Choice></mc:AlternateContent></w:p>"),
         3 * kP + kR},
        {"wrapper: alternate content right inside a choice is no wrapper",
         Document("<mc:AlternateContent><mc:Choice><mc:AlternateContent><mc:Choice><w:p/></mc:Choice>"
                  "</mc:AlternateContent><w:p/></mc:Choice></mc:AlternateContent>"),
         kP},
        {"place: nothing counted after the root ends", Document("<w:p/>") + "<w:p/>", kP},
        {"markup: a '>' inside an attribute value", Document("<w:p w:x=\"a>b\"/><w:p w:y='>'/>"), 2 * kP},
        {"markup: comments are read through, in text and between tags",
         Document("<w:p/><!-- <w:p/> --><w:p/><w:p><!--c--><!----><w:r/></w:p><!--->--><w:p/>"),
         4 * kP + kR},
        {"markup: a comment's end is looked for after its opening in an element's text, else after its dashes",
         Document("<w:p><!---><w:r/>--></w:p><w:p></w:p><!---><w:p/>-->"), 3 * kP},
        {"markup: CDATA is read through",
         Document("<w:p><w:r/><w:t><![CDATA[<w:p/>]]></w:t></w:p><![CDATA[<w:p>]]><w:p/>"), 2 * kP + kR},
        {"markup: processing instructions are read through",
         Document("<?pi <w:p/> ?><w:p/><w:p><?x?><w:r/></w:p><w:p ?><w:p/>"), 3 * kP + kR},
        {"markup: an element's text goes on after a processing instruction, a comment in it too",
         Document("<w:p><w:r><w:t>a<?pi?><!---> </w:t></w:r></w:p><w:p/><w:p/> --></w:t></w:r></w:p><w:p/>"),
         2 * kP + kR},
        {"markup: a tag of names without values and unquoted values",
         Document("<w:p/><w:p x=1/><w:p a b=\"c\" d/><w:p/>"), 4 * kP},
        {"markup: a document type declaration stops the count", Document("<w:p/><!DOCTYPE x><w:p/>"), kP},
        {"markup: a comment left open stops the count", Document("<w:p/><!-- <w:p/>"), kP},
        {"markup: a cut tag is not counted", "<w:document " + std::string(kNs) + "><w:body><w:p/><w:p", kP},
        {"depth: nothing past the nesting the parser refuses",
         Document(Repeat("<w:tbl><w:tr><w:tc>", 400) + "<w:p/>" + Repeat("</w:tc></w:tr></w:tbl>", 400)),
         332 * (kT + kRow + kC) + (kT + kRow)},
    };
    return cases;
}

TEST(WmlLeastTreeBytes, CountsWhatTheBindingBuildsForCertain) {
    for (const TCase& c : Cases())
        EXPECT_EQ(WmlLeastTreeBytes(c.part), c.least) << c.name;
}

// The parse spends from a budget at least the bytes counted, even when it stops on an error.
TEST(WmlLeastTreeBytes, TheParseTakesAtLeastWhatWasCounted) {
    for (const TCase& c : Cases()) {
        TLoadBudget budget;
        TDocxDocument doc;
        doc.SetBudget(&budget);
        try {
            doc.LoadFromBytes(c.part);
        } catch (const Exception&) {
        }
        EXPECT_GE(budget.Spent(), WmlLeastTreeBytes(c.part)) << c.name;
    }
}

// The charge is memory really taken: the heap holds at least that much once the tree is built.
TEST(WmlLeastTreeBytes, TheHeapHoldsAtLeastTheChargeOfEachElement) {
    if (!qs_test::HeapInUseIsReported()) GTEST_SKIP() << "the allocator does not report its use";
    constexpr int kCount = 20000;
    const std::pair<const char*, std::string> parts[] = {
        {"empty paragraphs", Document(Repeat("<w:p/>", kCount))},
        {"empty runs", Document("<w:p>" + Repeat("<w:r/>", kCount) + "</w:p>")},
        {"empty cells", Document("<w:tbl><w:tr>" + Repeat("<w:tc/>", kCount) + "</w:tr></w:tbl>")},
        {"runs in a tracked change", Document("<w:p><w:ins>" + Repeat("<w:r/>", kCount) + "</w:ins></w:p>")},
        {"runs in a hyperlink", Document("<w:p><w:hyperlink>" + Repeat("<w:r/>", kCount) + "</w:hyperlink></w:p>")},
        {"paragraphs in a content control",
         Document("<w:sdt><w:sdtContent>" + Repeat("<w:p/>", kCount) + "</w:sdtContent></w:sdt>")},
    };
    for (const auto& [name, part] : parts) {
        const size_t before = qs_test::HeapInUse();
        TDocxDocument doc;
        doc.LoadFromBytes(part);
        const size_t after = qs_test::HeapInUse();
        EXPECT_GE(after - before, WmlLeastTreeBytes(part)) << name;
        EXPECT_GT(WmlLeastTreeBytes(part), uint64_t(kCount) * 32) << name;
    }
}

} // namespace
