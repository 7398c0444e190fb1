// What reaches the body paragraph list of an OpenDocument text, item by item: the text a word count sees.
#include <gtest/gtest.h>

#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;
using qs_test::ItemTexts;

namespace {

// A named case: the body XML of an OpenDocument text, and the texts ItemTexts should give, one
// entry per body paragraph or table.
struct TBodyCase {
    const char* name;
    std::string body;
    std::vector<std::string> items;
};

// Rows are passed in already built. The single column declaration keeps the table well formed
// whatever count of cells the rows hold.
std::string Table(const std::string& ARows) {
    return "<table:table table:name=\"T\"><table:table-column/>" + ARows + "</table:table>";
}
std::string Row(const std::string& ACells) {
    return "<table:table-row>" + ACells + "</table:table-row>";
}
// Every cell is marked as a string value, so the cell's paragraphs are its whole content.
std::string Cell(const std::string& ABlocks) {
    return "<table:table-cell office:value-type=\"string\">" + ABlocks + "</table:table-cell>";
}
// A footnote with the citation "1" and one paragraph of note text, used to show that both the note
// text and its citation stay out of the body.
std::string Note(const std::string& AText) {
    return "<text:note text:id=\"n1\" text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
           "<text:note-body><text:p>" +
           AText + "</text:p></text:note-body></text:note>";
}

// The cases are built once, on the first call. A table shows as one entry, with its cells joined
// by spaces ("a" and "b c" give "a b c") and the paragraphs within one cell joined by "\r\n", as
// "out\r\nin1 in2 side" shows. A line break also gives "\r\n" and a tab gives "\t". A text:s
// element with a count of 0 or a count that is not a number gives one space.
const std::vector<TBodyCase>& Cases() {
    static const std::vector<TBodyCase> cases = {
        {"nominal: two paragraphs and a table of two cells",
         P("one") + P("two") + Table(Row(Cell(P("a")) + Cell(P("b c")))),
         {"one", "two", "a b c"}},
        {"empty paragraph", P(""), {""}},
        {"text before, inside and after a span",
         P("one <text:span>two</text:span> three"),
         {"one two three"}},
        {"text after a span joins it", P("a<text:span>b</text:span>c"), {"abc"}},
        {"two spans: the space of the first separates",
         P("<text:span>a </text:span><text:span>b</text:span>"),
         {"a b"}},
        {"nested spans", P("<text:span>a <text:span>b</text:span> c</text:span> d"), {"a b c d"}},
        {"spaces at both ends are kept", P("  x  "), {"  x  "}},
        {"character references are decoded",
         P("Tom &amp; Jerry &#x2019;&#169; &lt;b&gt;"),
         {"Tom & Jerry \u2019\u00A9 <b>"}},
        {"UTF-8 text",
         P("Gr\xC3\xB6\xC3\x9F"
           "e"),
         {"Gr\u00F6\u00DF"
          "e"}},
        {"text:s gives its count of spaces", P("a<text:s text:c=\"3\"/>b<text:s/>c"), {"a   b c"}},
        {"text:s with no sensible count gives one space",
         P("a<text:s text:c=\"0\"/>b<text:s text:c=\"x\"/>c"),
         {"a b c"}},
        {"tab and line break", P("a<text:tab/>b<text:line-break/>c"), {"a\tb\r\nc"}},
        {"link with a span inside, text around it",
         P("see <text:a xlink:type=\"simple\" xlink:href=\"http://x.invalid/\">the "
           "<text:span>site</text:span>"
           "</text:a> now"),
         {"see the site now"}},
        {"soft page break and bookmarks do not hide text",
         P("a<text:soft-page-break/>b<text:bookmark text:name=\"m\"/>c<text:bookmark-start text:name=\"n\"/>d"
           "<text:bookmark-end text:name=\"n\"/>e"),
         {"abcde"}},
        {"soft page break between blocks", P("a") + "<text:soft-page-break/>" + P("b"), {"a", "b"}},
        {"heading text around a bookmark",
         "<text:h text:outline-level=\"1\"><text:bookmark-start text:name=\"c1\"/>Chapter 1"
         "<text:bookmark-end text:name=\"c1\"/></text:h>",
         {"Chapter 1"}},
        {"fields show their result",
         P("Page <text:page-number text:select-page=\"current\">3</text:page-number> of "
           "<text:page-count>9</text:page-count>"),
         {"Page 3 of 9"}},
        {"comment and CDATA inside text", P("<text:span>x</text:span><!-- c -->y<![CDATA[<z>]]>"), {"xy<z>"}},
        {"list items and headers in order, nested lists too",
         "<text:list><text:list-item><text:p>a</text:p><text:list><text:list-item><text:p>b</text:p>"
         "</text:list-item></text:list></text:list-item><text:list-header><text:p>c</text:p></"
         "text:list-header>"
         "</text:list>",
         {"a", "b", "c"}},
        {"section content",
         "<text:section text:name=\"S\">" + P("x") + Table(Row(Cell(P("y")))) + "</text:section>",
         {"x", "y"}},
        {"header rows, row groups and rows",
         Table("<table:table-header-rows>" + Row(Cell(P("h"))) + "</table:table-header-rows>" +
               "<table:table-row-group>" + Row(Cell(P("g"))) + "</table:table-row-group>" +
               "<table:table-rows>" + Row(Cell(P("r"))) + "</table:table-rows>" + Row(Cell(P("last")))),
         {"h g r last"}},
        {"nested table counts its cells",
         Table(Row(Cell(P("out") + Table(Row(Cell(P("in1")) + Cell(P("in2"))))) + Cell(P("side")))),
         {"out\r\nin1 in2 side"}},
        {"covered cell keeps its place",
         Table(Row(Cell(P("a")) + "<table:covered-table-cell/>" + Cell(P("b")))),
         {"a b"}},
        {"note body and citation are not body text", P("a" + Note("note words") + " b"), {"a b"}},
        {"annotation is not body text",
         P("a<office:annotation><text:p>comment</text:p></office:annotation> b<office:annotation-end/> c"),
         {"a b c"}},
        {"frames and text boxes are not body text",
         P("a<draw:frame draw:name=\"f\"><draw:text-box><text:p>boxed</text:p></draw:text-box></draw:frame> "
           "b") +
             "<draw:frame draw:name=\"g\"><draw:text-box><text:p>page "
             "box</text:p></draw:text-box></draw:frame>",
         {"a b"}},
        {"text after an empty frame stays", P("a <draw:frame draw:name=\"f\"/>b"), {"a b"}},
        {"an empty span: the text after it is the paragraph's, in one word with the text before",
         P("urna.<text:span text:style-name=\"T1\"/>ad litora"),
         {"urna.ad litora"}},
        {"an empty span before a tab and a space element",
         P("a<text:span/>b<text:tab/>c<text:span/><text:s/>d"),
         {"ab\tc d"}},
        {"ruby base is read, its annotation is not",
         P("<text:ruby><text:ruby-base>base</text:ruby-base><text:ruby-text>note</text:ruby-text></"
           "text:ruby>"),
         {"base"}},
        {"list label is not text",
         "<text:h text:outline-level=\"1\"><text:number>1.</text:number>Intro</text:h>",
         {"Intro"}},
        {"tracked deletions are not read",
         "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion><text:p>gone</text:p>"
         "</text:deletion></text:changed-region></text:tracked-changes>" +
             P("kept<text:change text:change-id=\"c1\"/> text"),
         {"kept text"}},
        {"declarations are not body text",
         "<text:sequence-decls><text:sequence-decl text:name=\"Table\"/></text:sequence-decls>" + P("x"),
         {"x"}},
        {"index: the title and entries shown, not the template",
         "<text:table-of-content><text:table-of-content-source><text:index-title-template>Contents"
         "</text:index-title-template></text:table-of-content-source><text:index-body><text:index-title>" +
             P("Contents") + "</text:index-title>" + P("Chapter 1<text:tab/>3") +
             "</text:index-body></text:table-of-content>",
         {"Contents", "Chapter 1\t3"}},
    };
    return cases;
}

TEST(OdtBody, ItemsInDocumentOrder) {
    for (const TBodyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<qs_test::TLoaded> loaded;
        // ASSERT_NO_THROW returns from the whole test, so a case whose load throws also stops
        // every case after it. SCOPED_TRACE names the case that did so.
        ASSERT_NO_THROW(loaded = LoadBody(c.body));
        EXPECT_EQ(ItemTexts(loaded->Doc), c.items);
    }
}

TEST(OdtBody, TableHoldsRowsCellsAndCellParagraphs) {
    // The body has two items, a paragraph and a table. The table's first row has a cell of two
    // paragraphs and an empty cell, and its second row has one cell.
    const auto loaded = LoadBody(P("one") + Table(Row(Cell(P("a") + P("b")) + Cell("")) + Row(Cell(P("c")))));
    const TDvkLogParas& paras = loaded->Doc.Paras();
    ASSERT_EQ(paras.Count(), 2);
    ASSERT_TRUE(paras.GetItems(1)->IsTable());
    // GetTables is read at the same index that IsTable just confirmed, 1, right after the leading
    // paragraph.
    const TDvkTable& table = *paras.GetTables(1);
    ASSERT_EQ(table.Count(), 2);
    ASSERT_EQ(table.GetRows(0)->Count(), 2);
    EXPECT_EQ(table.GetRows(1)->Count(), 1);
    const TDvkLogParas& first = table.GetRows(0)->GetCells(0)->Paras();
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first.GetParas(1)->GetPlainText(), u"b");
    // An empty cell still holds one paragraph with one empty run.
    const TDvkLogParas& empty = table.GetRows(0)->GetCells(1)->Paras();
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.GetParas(0)->Count(), 1);
}

TEST(OdtBody, DeeplyNestedTablesCountEveryCell) {
    // Each pass wraps the body so far in the single cell of a new table, 150 levels deep.
    std::string body = P("core");
    for (int i = 0; i < 150; ++i)
        body = Table(Row(Cell(body)));
    const auto loaded = LoadBody(body);
    // However deep the nesting, the body holds one item, and the word count reaches down to the
    // innermost "core" for a count of 1.
    ASSERT_EQ(loaded->Doc.Paras().Count(), 1);
    EXPECT_EQ(CountParasWords(loaded->Doc.Paras()), 1);
}

TEST(OdtBody, HugeSpaceCountIsCapped) {
    // A space element asking for two billion spaces.
    const auto loaded = LoadBody(P("a<text:s text:c=\"2000000000\"/>b"));
    const UString text = VisibleParaText(*loaded->Doc.Paras().GetParas(0));
    // The count is capped: 102 characters is "a", "b" and 100 spaces between them, which still
    // makes two words.
    EXPECT_EQ(text.size(), 102u);
    EXPECT_EQ(CountWords(text), 2);
}

} // namespace
