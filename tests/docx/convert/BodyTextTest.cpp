// What reaches the body paragraph list, item by item: the text a word count sees.
#include <gtest/gtest.h>

#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// One case: body is raw WordprocessingML placed inside the document body, and items is the
// expected text of each body item in document order. A paragraph gives one item, and a whole table
// gives one item with its cells joined.
struct TBodyCase {
    const char* name;
    std::string body;
    std::vector<std::string> items;
};

// Opening tags of a tracked insertion and a tracked deletion; each case closes them itself, so
// they can be nested in any order.
const char* kIns = "<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2020-01-02T03:04:05Z\">";
const char* kDel = "<w:del w:id=\"2\" w:author=\"B\" w:date=\"2020-01-02T03:04:05Z\">";

// Wraps content in a content control with a properties block; the same wrapper serves at block,
// run, cell and row level, since what it wraps decides the level.
std::string Sdt(const std::string& AContent) {
    return "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/></w:sdtPr><w:sdtContent>" + AContent +
           "</w:sdtContent></w:sdt>";
}

// A bare table with empty properties and grid; Tr and Tc below wrap rows and cells, so nested
// tables read in the order they are written.
std::string Tbl(const std::string& ARows) {
    return "<w:tbl><w:tblPr/><w:tblGrid/>" + ARows + "</w:tbl>";
}
std::string Tr(const std::string& ACells) {
    return "<w:tr>" + ACells + "</w:tr>";
}
// Blocks go in as given, so an empty string makes a cell with no paragraph at all.
std::string Tc(const std::string& ABlocks) {
    return "<w:tc>" + ABlocks + "</w:tc>";
}

// The cases are built once into a function-local static and handed by reference to ValuesIn.
// Breaks they pin: tab and positional tab give a tab; line, column and carriage-return breaks give
// \r\n; a page break opening a paragraph moves its \r\n to the end of the previous item, and a
// paragraph holding only a page break keeps it. Bookmarks, drawings and no-break or soft hyphens
// add nothing, and alternate content is read once, from its choice.
const std::vector<TBodyCase>& Cases() {
    // Tracked changes: text counts unless some enclosing element, at any depth, is a deletion or a
    // move away, so an insertion or move to inside a deletion is dropped, and a deletion inside a
    // move to is dropped while the move's own runs stay. Fields: the result between separate and
    // end shows, instruction text never does. A begin with no separate hides the rest of its
    // paragraph only: a, begin, b, then a paragraph c gives a and c. An outer field still in its
    // instruction hides an inner result the same way.
    static const std::vector<TBodyCase> cases = {
        {"plain paragraphs", P(R("one two")) + P(R("three")), {"one two", "three"}},
        {"empty paragraph gets an empty run", P(""), {""}},
        {"tab between texts in one run", P("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>"), {"a\tb"}},
        {"tab before text in one run", P("<w:r><w:tab/><w:t>x</w:t></w:r>"), {"\tx"}},
        {"line break and text", P("<w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r>"), {"a\r\nb"}},
        {"column break", P("<w:r><w:t>a</w:t><w:br w:type=\"column\"/><w:t>b</w:t></w:r>"), {"a\r\nb"}},
        {"carriage return is a line break", P("<w:r><w:t>a</w:t><w:cr/><w:t>b</w:t></w:r>"), {"a\r\nb"}},
        {"positional tab is a tab",
         P("<w:r><w:t>a</w:t><w:ptab w:alignment=\"left\"/><w:t>b</w:t></w:r>"),
         {"a\tb"}},
        {"symbol", P("<w:r><w:sym w:font=\"Symbol\" w:char=\"0041\"/></w:r>"), {"A"}},
        {"no-break hyphen and soft hyphen give nothing",
         P(R("ab") + "<w:r><w:noBreakHyphen/><w:softHyphen/></w:r>" + R("cd")),
         {"abcd"}},
        {"lone page break paragraph keeps its break", P("<w:r><w:br w:type=\"page\"/></w:r>"), {"\r\n"}},
        {"page break opening a paragraph ends the previous one",
         P(R("first")) + P("<w:r><w:br w:type=\"page\"/></w:r>" + R("second")),
         {"first\r\n", "second"}},
        {"inserted text counts, deleted text does not",
         P(R("keep ") + kIns + R("new ") + "</w:ins>" + kDel +
           "<w:r><w:delText>old </w:delText></w:r></w:del>" + R("end")),
         {"keep new end"}},
        {"moved-away text does not count, moved-to text does",
         P("<w:moveFrom w:id=\"3\" w:author=\"A\"><w:r><w:t>gone</w:t></w:r></w:moveFrom>"
           "<w:moveTo w:id=\"4\" w:author=\"A\"><w:r><w:t>here</w:t></w:r></w:moveTo>"),
         {"here"}},
        {"insertion nested in a deletion does not count",
         P(std::string(kDel) + kIns + R("inner") + "</w:ins>" + R("outer") + "</w:del>" + R("kept")),
         {"kept"}},
        {"insertion nested in a move away does not count",
         P("<w:moveFrom w:id=\"3\" w:author=\"A\">" + std::string(kIns) + R("inner") +
           "</w:ins></w:moveFrom>" + R("kept")),
         {"kept"}},
        {"move to nested in a deletion does not count",
         P(std::string(kDel) + "<w:moveTo w:id=\"4\" w:author=\"A\">" + R("inner") + "</w:moveTo></w:del>" +
           R("kept")),
         {"kept"}},
        {"deletion nested in a move to does not count, the move does",
         P("<w:moveTo w:id=\"4\" w:author=\"A\">" + R("moved ") + kDel + R("gone") + "</w:del></w:moveTo>"),
         {"moved "}},
        {"three levels: deletion, insertion, insertion",
         P(std::string(kDel) + kIns + kIns + R("deep") + "</w:ins></w:ins></w:del>" + R("kept")),
         {"kept"}},
        {"run with text and deleted text shows the text",
         P("<w:r><w:t>shown</w:t><w:delText>hidden</w:delText></w:r>"),
         {"shown"}},
        {"run with text and deleted text inside an insertion shows the text",
         P(std::string(kIns) + "<w:r><w:t>shown</w:t><w:delText> hidden</w:delText></w:r></w:ins>"),
         {"shown"}},
        {"hyperlink by relationship id",
         P("<w:hyperlink r:id=\"rIdL\">" + R("link text") + "</w:hyperlink>"),
         {"link text"}},
        {"hyperlink to a bookmark",
         P("<w:hyperlink w:anchor=\"target\">" + R("see") + R(" there") + "</w:hyperlink>"),
         {"see there"}},
        {"hyperlink naming nothing keeps its text",
         P("<w:hyperlink r:id=\"rIdNone\">" + R("plain") + "</w:hyperlink>"),
         {"plain"}},
        {"tracked change and content control inside a hyperlink",
         P("<w:hyperlink w:anchor=\"a\">" + std::string(kIns) + R("ins ") + "</w:ins>" + Sdt(R("ctl")) +
           "</w:hyperlink>"),
         {"ins ctl"}},
        {"simple field shows its result",
         P("<w:fldSimple w:instr=\" PAGE \">" + R("3") + "</w:fldSimple>"),
         {"3"}},
        {"simple field with two runs",
         P("<w:fldSimple w:instr=\"AUTHOR\">" + R("Jane ") + R("Doe") + "</w:fldSimple>"),
         {"Jane Doe"}},
        {"simple field without result is empty",
         P(R("a") + "<w:fldSimple w:instr=\"DATE\"/>" + R("b")),
         {"ab"}},
        {"complex field shows its result, not its instruction",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> HYPERLINK \"http://x\" "
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("result") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"result"}},
        {"folded field without result is empty",
         P(R("x") +
           "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" +
           R("y")),
         {"xy"}},
        {"folded field keeps its result",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("3") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"3"}},
        {"two folded fields in one paragraph",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("1") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + R(" of ") +
           "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>NUMPAGES</w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("2") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"1 of 2"}},
        {"nested complex fields show the outer result",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("9") +
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:instrText> = 9 \"yes\" </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("yes") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"yes"}},
        {"a field that never separates hides nothing past its paragraph",
         P(R("a") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" + R("b")) + P(R("c")),
         {"a", "c"}},
        {"fields that never separate hide only the rest of their own paragraph",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" +
           R("a")) +
             P(R("b") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" + R("c")) + P(R("d")),
         {"", "b", "d"}},
        {"an outer field in its instruction hides its separated inner field",
         P(R("x") +
           "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("9") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + R("y")),
         {"x"}},
        {"a second separator changes nothing",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> REF x </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("a") + "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + R("b") +
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + R("c")),
         {"abc"}},
        {"text sharing a run with a field character stays text",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText> REF x </w:instrText>"
           "<w:fldChar w:fldCharType=\"separate\"/><w:t>shown</w:t><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"shown"}},
        {"field spanning paragraphs keeps its result text",
         P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> TOC </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           R("one")) +
             P(R("two") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
         {"one", "two"}},
        {"instruction text outside a field adds nothing",
         P(R("a") + "<w:r><w:instrText>PAGE</w:instrText></w:r>"),
         {"a"}},
        {"run-level content control", P(R("a ") + Sdt(R("b")) + R(" c")), {"a b c"}},
        {"nested run-level content controls", P(Sdt(Sdt(R("deep")))), {"deep"}},
        {"smart tag and run-level custom XML",
         P("<w:smartTag w:uri=\"u\" w:element=\"place\">" + R("Paris") + "</w:smartTag> " +
           "<w:customXml w:element=\"e\">" + R(" France") + "</w:customXml>"),
         {"Paris France"}},
        {"phonetic guide shows its base text",
         P(R("see ") + "<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val=\"center\"/></w:rubyPr><w:rt>" + R("kan") +
           "</w:rt><w:rubyBase>" + R("base") + "</w:rubyBase></w:ruby></w:r>" + R(" end")),
         {"see base end"}},
        {"bidirectional wrappers keep their runs",
         P("<w:dir w:val=\"rtl\">" + R("one ") + "</w:dir><w:bdo w:val=\"ltr\">" + R("two") + "</w:bdo>"),
         {"one two"}},
        {"block content control with paragraphs and a table",
         Sdt(P(R("p1")) + Tbl(Tr(Tc(P(R("cell"))))) + P(R("p2"))),
         {"p1", "cell", "p2"}},
        {"nested block content controls and custom XML",
         Sdt(Sdt(P(R("inner"))) + "<w:customXml w:element=\"c\">" + P(R("xml")) + "</w:customXml>"),
         {"inner", "xml"}},
        {"block custom XML",
         "<w:customXml w:element=\"c\">" + P(R("a")) + P(R("b")) + "</w:customXml>",
         {"a", "b"}},
        {"table cells joined by one space", Tbl(Tr(Tc(P(R("a"))) + Tc(P("")) + Tc(P(R("b"))))), {"a b"}},
        {"nested table",
         Tbl(Tr(Tc(P(R("outer")) + Tbl(Tr(Tc(P(R("inner"))) + Tc(P(R("x")))))) + Tc(P(R("next"))))),
         {"outer\r\ninner x next"}},
        {"cells inside a cell-level content control keep their place",
         Tbl(Tr(Tc(P(R("1"))) + Sdt(Tc(P(R("2")))) + Tc(P(R("3"))))),
         {"1 2 3"}},
        {"rows inside row-level content control and custom XML",
         Tbl(Tr(Tc(P(R("r1")))) + Sdt(Tr(Tc(P(R("r2"))))) + "<w:customXml w:element=\"x\">" +
             Tr(Tc(P(R("r3")))) + "</w:customXml>"),
         {"r1 r2 r3"}},
        {"cell without content and table without rows",
         Tbl(Tr(Tc(""))) + Tbl("") + P(R("after")),
         {"", "", "after"}},
        {"vertical merge under a row without cells",
         Tbl("<w:tr/>" + Tr("<w:tc><w:tcPr><w:vMerge/><w:gridSpan w:val=\"2147483647\"/></w:tcPr>" +
                            P(R("m")) + "</w:tc>")),
         {"m"}},
        {"bookmarks between paragraphs add no text",
         "<w:bookmarkStart w:id=\"0\" w:name=\"b\"/>" + P(R("x")) + "<w:bookmarkEnd w:id=\"0\"/>" + P(R("y")),
         {"x", "y"}},
        {"alternate content reads the choice once",
         P("<mc:AlternateContent><mc:Choice Requires=\"w14\">" + R("choice") + "</mc:Choice><mc:Fallback>" +
           R("fallback") + "</mc:Fallback></mc:AlternateContent>"),
         {"choice"}},
        {"right-to-left final section keeps document order",
         P(R("first ") + R("second")) + P(R("third")) + "<w:sectPr><w:bidi/></w:sectPr>",
         {"first second", "third"}},
        {"drawing adds no text",
         P(R("a") +
           "<w:r><w:drawing><wp:inline xmlns:wp=\"x\"><w:t>no</w:t></wp:inline>"
           "</w:drawing></w:r>" +
           R("b")),
         {"ab"}},
    };
    // Tables: an empty cell adds no separator, so a, empty, b gives "a b"; cells and rows inside
    // content controls or custom XML keep their place; a nested table's text follows its cell's
    // text after \r\n; an empty cell or a table with no rows still yields an empty item.
    // Hyperlinks, content controls, smart tags, custom XML and bidirectional wrappers pass their
    // runs through, and a phonetic guide gives only its base text.
    return cases;
}

class BodyText : public ::testing::TestWithParam<TBodyCase> {};

// Builds a package whose body is the case's XML, loads it, and compares the whole list of item
// texts, so both the number and the order of items must match.
TEST_P(BodyText, ItemsInDocumentOrder) {
    DocxParts parts;
    parts.body = GetParam().body;
    // rIdL is the only hyperlink relationship; the case naming rIdNone reads a hyperlink whose id
    // this map does not contain.
    parts.hyperlinks = {{"rIdL", "http://example.com/"}};
    auto loaded = LoadPackage(parts.Bytes());
    // ItemTexts reads the loaded document's body items; a missing or extra item fails the case
    // just as wrong text does.
    EXPECT_EQ(ItemTexts(loaded->Doc), GetParam().items);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "tab before text in one run" becomes "tab_before_text_in_one_run". The cast to unsigned char
// keeps isalnum defined for bytes above 127.
std::string CaseName(const ::testing::TestParamInfo<TBodyCase>& AInfo) {
    std::string name;
    for (const char* c = AInfo.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Runs ItemsInDocumentOrder once per entry of Cases(), each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, BodyText, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
