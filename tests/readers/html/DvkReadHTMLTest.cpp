/*
 * Tests TDvkReadHTML, which reads HTML bytes into a TDvkLogDocEditor. The parameterized HtmlBody
 * cases compare the paragraph texts that reach the model, in order, with expected lists. The plain
 * tests inspect runs, styles, tables, lists, links and bookmarks. HtmlTestUtil helpers do the
 * reading, while Nested, Utf16 and SpanningTable build inputs here. The limit tests check that
 * each limit refuses with a message naming it, that input just under it loads, and that covered
 * row-span cells count against the node limit row by row.
 */
#include "component/readers/html/DvkReadHTML.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <utility>

#include "component/common/Exceptions.h"
#include "component/common/KeptNames.h"
#include "component/docx/css/DvkCSSParser.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/html/DvkHtmlDOM.h"
#include "tests/fixtures/ErrorMessage.h"
#include "tests/readers/html/HtmlTestUtil.h"

using namespace qs_test;

namespace {

// Items lists the texts in document order. A whole table comes out as one item, its cells joined
// by spaces, as in the "a table" case.
struct Case {
    const char* Name;
    std::string Html;
    std::vector<std::string> Items;
};

class HtmlBody : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlBody, ReachesTheModelInOrder) {
    EXPECT_EQ(BodyTexts(GetParam().Html), GetParam().Items) << GetParam().Name;
}

// Opens AOpen ACount times with AWord after each and closes nothing. For example, Nested("<p>", 2,
// "w ") gives "<body><p>w <p>w ".
std::string Nested(std::string_view AOpen, int ACount, std::string_view AWord) {
    std::string html = "<body>";
    for (int i = 0; i < ACount; ++i)
        html.append(AOpen).append(AWord);
    return html;
}

// The expectations show the model's conventions. A line break, and each line end inside pre, is
// "\r\n". An empty file still gives one empty paragraph. Text before html, between head and body,
// or after body joins the body's paragraphs. Character references that name nothing stay as
// written, while "&#0;" and code points past U+10FFFF become U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlBody,
    ::testing::Values(
        Case{"paragraphs", "<html><body><p>Hello</p><p>World</p></body></html>", {"Hello", "World"}},
        Case{"white space between tags adds nothing, between inline elements one space",
             "<body>\n  <p>a <b>b</b>   <i>c</i>\n</p>\n \n</body>",
             {"a b c"}},
        Case{"text after an end tag", "<p>Hello <b>world</b> again</p>", {"Hello world again"}},
        Case{"a case transform keeps the text as written, in one run or several",
             "<h1 style=\"text-transform:uppercase\">Chap<span>ter</span> One</h1>"
             "<h1 style=\"text-transform:lowercase\">&#220;b<span>ung</span></h1>"
             "<p style=\"text-transform:uppercase\">Annex</p>",
             {"Chapter One", "\u00DCbung", "Annex"}},
        Case{"character references",
             "<p>caf&#233; na&#xEF;ve &eacute;&Eacute; &bogus; &amp;x &#abc; AT&T &; &#0;</p>",
             {"caf\u00E9 na\u00EFve \u00E9\u00C9 &bogus; &x _ AT&T &; \uFFFD"}},
        Case{"no-break spaces stay", "<p>a&nbsp;b</p>", {"a\u00A0b"}},
        Case{"references past the first plane",
             "<p>&#x1F600;&#128512; &#x110000;</p>",
             {"\U0001F600\U0001F600 \uFFFD"}},
        Case{"an image adds no words",
             "<p>before <img src=\"x.png\" alt=\"Alt text\"> after</p>",
             {"before after"}},
        Case{"a line break", "<p>a<br>b</p>", {"a\r\nb"}},
        Case{"a void element written with /> closes only itself", "<p>a<br/>b</p><p>c</p>", {"a\r\nb", "c"}},
        Case{"tabs are white space", "<p>a\tb\t\tc</p>", {"a b c"}},
        Case{"text after comments and conditional comments",
             "<p>one<!-- c --> two<![if !x]> three<![endif]> four</p>",
             {"one two three four"}},
        Case{"text after the document type", "<!DOCTYPE html>lead<p>x</p>", {"lead", "x"}},
        Case{"text after a processing instruction",
             "<?xml version=\"1.0\"?>pi text<p>y</p>",
             {"pi text", "y"}},
        Case{"a fragment is its own body", "<p>one</p>two <b>three</b>", {"one", "two three"}},
        Case{"html without body", "<html><head><title>T</title></head><p>x</p></html>", {"x"}},
        Case{"an unclosed head ends at the body",
             "<html><head><title>T</title><body><p>x</p></body></html>",
             {"x"}},
        Case{"script and style are raw text",
             "<body><script>if (a<b) document.write(\"<p>x y</p>\");</SCRIPT><p>real</p>"
             "<style>p { color: red } </p></style></body>",
             {"real"}},
        Case{"divs never join their words",
             "<div>a</div><div>b</div><div><span>c</span></div>d",
             {"a", "b", "c", "d"}},
        Case{"blocks of HTML5",
             "<section>a</section><article>b</article><nav>c</nav><main>d</main>e",
             {"a", "b", "c", "d", "e"}},
        Case{"older blocks",
             "<dl><dt>a</dt><dd>b</dd></dl><form>c</form><address>d</address><center>e</center>"
             "<aside>f</aside><figure>g<figcaption>h</figcaption></figure><ul>i</ul><ol>j</ol>k",
             {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
        Case{"header and footer are body text",
             "<header>top</header><p>x</p><footer>end</footer>",
             {"top", "x", "end"}},
        Case{"a stray end tag keeps the rest in the body",
             "<body><p>a</div></p><p>b</p></body><p>after</p></html>",
             {"a", "b", "after"}},
        Case{"a div closes an open paragraph", "<p>a<div>b</div>c", {"a", "b", "c"}},
        Case{"quotes", "<p>say <b>x</b> <q>hi</q>.</p>", {"say x \"hi\"."}},
        Case{"pre keeps its lines",
             "<pre>\nline one\n  line &amp; two\r\n</pre><p>z</p>",
             {"line one\r\n  line & two\r\n", "z"}},
        Case{"a < that opens nothing is text", "<p>3 < 5 and 7<8</p>", {"3 < 5 and 7<8"}},
        Case{"text alone", "just words here", {"just words here"}}, Case{"an empty file", "", {""}},
        Case{"details and summary", "<details><summary>one</summary>two</details>", {"one", "two"}},
        Case{"fieldset and legend", "<fieldset><legend>one</legend>two</fieldset>", {"one", "two"}},
        Case{"other blocks of the standard",
             "<hgroup><p>a</p>b</hgroup><dialog>c</dialog><search>d</search><menu><li>e</li></menu>"
             "<listing>f</listing><xmp>g</xmp>h",
             {"a", "b", "c", "d", "e", "f", "g", "h"}},
        Case{"table parts and options outside a table",
             "<caption>a</caption><thead>b</thead><tbody>c</tbody><tfoot>d</tfoot>"
             "<select><optgroup>e</optgroup><option>f</option><option>g</option></select>h",
             {"a", "b", "c", "d", "e", "f", "g", "h"}},
        Case{"row groups inside a table",
             "<table><thead><tr><td>a</td></tr></thead><tbody><tr><td>b</td></tr></tbody></table>c",
             {"a b", "c"}},
        Case{"text before the html element",
             "Notice here<html><head><title>T</title></head><body><p>x</p></body></html>",
             {"Notice here", "x"}},
        Case{"text between head and body",
             "<html><head><title>T</title></head>between<body><p>x</p></body></html>",
             {"between", "x"}},
        Case{"text in the head outside its elements",
             "<html><head><meta charset=utf-8> lead <title>T</title> more </head> <body>x</body></html>",
             {"lead more x"}},
        Case{"text after the html element without a body",
             "<html><head><title>T</title></head></html>after",
             {"after"}},
        Case{"text after the body",
             "<html><body><p>x</p></body>after body</html> after html",
             {"x", "after body after html"}},
        Case{"a table", "<table><tr><td>a</td><td>b c</td></tr><tr><td>d</td></tr></table>", {"a b c d"}},
        Case{"cells outside a table", "<td>a</td><tr><td>b</td></tr><th>c</th>", {"a", "b", "c"}},
        Case{"an empty element: the text after it joins the text before",
             "<p>urna.<span class=\"x\"/>ad litora</p>",
             {"urna.ad litora"}},
        Case{"an empty element in a table cell", "<table><tr><td>ab<b/>cd</td></tr></table>", {"abcd"}},
        Case{"an empty element followed by a newline and tabs",
             "<body>\n\t<p>one<span/>\n\t\t</p>\n\t<p>two<br/>three</p>\n</body>",
             {"one", "two\r\nthree"}}));

// Each opening is repeated 5000 times and never closed. Whatever depth the reader allows, all 5000
// words must still arrive.
TEST(HtmlReader, DeepAndUnclosedNestingIsBounded) {
    for (const std::string_view open : {"<font>", "<p>", "<li>", "<div>", "<b><i>", "<table><tr><td>"}) {
        SCOPED_TRACE(std::string(open));
        EXPECT_EQ(BodyWords(Nested(open, 5000, "w ")), 5000);
    }
}

// 100000 named anchors each make a bookmark, and every word must still be counted.
TEST(HtmlReader, HostileInputStaysLinear) {
    std::string anchors = "<p>";
    for (int i = 0; i < 100000; ++i)
        anchors += "<a name=a" + std::to_string(i) + ">x</a> ";
    EXPECT_EQ(BodyWords(anchors), 100000);

    // Rules whose steps send the matching all the way up a deep tree, for every element.
    std::string css = "<style>";
    std::string steps;
    // Each selector has kMaxSteps descendant div steps, and kMaxLinked such rules all end in p.
    for (int i = 0; i < TDvxCSSParser::kMaxSteps; ++i)
        steps += "div ";
    for (int i = 0; i < TDvxCSS::kMaxLinked; ++i)
        css += steps + "p { color: red } ";
    std::string html = css + "</style>";
    // 900 nested divs hold 2000 paragraphs, and each paragraph is matched against every rule. All
    // 2000 words must arrive.
    for (int i = 0; i < 900; ++i)
        html += "<div>";
    for (int i = 0; i < 2000; ++i)
        html += "<p>w</p>";
    EXPECT_EQ(BodyWords(html), 2000);
}

// p:first-letter must split the first character into a run of its own. A display:none div still
// gives its own text "own", but the p nested in it is dropped.
TEST(HtmlReader, PseudoElementsAndHiddenBlocks) {
    const auto file =
        ReadHtml("<style>p:first-letter { font-weight: bold } a:visited { color: #00ff00 }</style>"
                 "<p>Drop cap</p><div style=\"display:none\">own<p>hidden</p></div><p>end</p>");
    const TDvkLogDocEditor& doc = *file->Editor();
    EXPECT_EQ(ItemTexts(doc), (std::vector<std::string>{"Drop cap", "own", "end"}));
    // The drop cap's run must hold only "D", and the rest of the paragraph follows in a run that
    // is not bold.
    const TDvkLogPara& drop = *doc.Paras().GetParas(0);
    ASSERT_GE(drop.Count(), 2);
    EXPECT_EQ(drop.GetItems(0)->RawText(), u"D");
    EXPECT_TRUE(drop.GetItems(0)->CHPX()->Bold());
    EXPECT_TRUE(!drop.GetItems(1)->CHPX() || !drop.GetItems(1)->CHPX()->Bold());
}

// All 100000 words of a single paragraph must arrive.
TEST(HtmlReader, NoTextIsLostInALongParagraph) {
    std::string html = "<p>";
    for (int i = 0; i < 100000; ++i)
        html += "word ";
    EXPECT_EQ(BodyWords(html + "</p>"), 100000);
}

TEST(HtmlReader, CharsetSelectsTheDecoding) {
    struct CharsetCase {
        const char* Name;
        std::string Html;
        const char* Text;
    };
    // Each case is read on its own. A meta charset, a UTF-8 byte-order mark or an XML declaration
    // selects the decoding. Without any declaration each byte maps to one character, so the byte
    // 0xE9 reads as U+00E9.
    const CharsetCase cases[] = {
        {"meta charset", "<meta charset=\"utf-8\"><p>caf\xC3\xA9</p>", "caf\u00E9"},
        {"meta content",
         "<meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\"><p>caf\xC3\xA9</p>",
         "caf\u00E9"},
        {"byte-order mark", "\xEF\xBB\xBF<p>caf\xC3\xA9</p>", "caf\u00E9"},
        {"xml declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><p>caf\xC3\xA9</p>", "caf\u00E9"},
        {"xml declaration of another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p>caf\xE9</p>", "caf\u00E9"},
        {"no declaration: one byte, one character", "<p>caf\xE9</p>", "caf\u00E9"},
        {"another charset", "<meta charset=\"windows-1252\"><p>caf\xE9</p>", "caf\u00E9"},
    };
    for (const CharsetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> texts = BodyTexts(c.Html);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.Text);
    }
}

// The page as UTF-16 with its byte-order mark.
std::string Utf16(std::u16string_view AText, bool ABigEndian) {
    // The mark comes first, then each UTF-16 unit as two bytes in the chosen order. For u"A"
    // (0x0041), little-endian gives FF FE 41 00 and big-endian gives FE FF 00 41.
    std::string bytes = ABigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : AText) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += ABigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(HtmlReader, Utf16PagesFollowTheirByteOrderMark) {
    // Every page is read in both byte orders.
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        struct Utf16Case {
            const char* Name;
            std::u16string Html;
            std::vector<std::string> Items;
        };
        // The mark must win over both a windows-1252 meta charset and a latin1 XML declaration. A
        // lone high surrogate must read as U+FFFD.
        const Utf16Case cases[] = {
            {"a heading and a paragraph",
             u"<h1>Caf\u00E9 One</h1><p>Hello world</p>",
             {"Caf\u00E9 One", "Hello world"}},
            {"the mark wins over a declared charset",
             u"<meta charset=\"windows-1252\"><?xml version=\"1.0\" encoding=\"latin1\"?><p>\u20AC \U0001F600</p>",
             {"\u20AC \U0001F600"}},
            {"an unpaired surrogate", u"<p>a\xD800" u"b</p>", {"a\uFFFDb"}},
        };
        for (const Utf16Case& c : cases) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(BodyTexts(Utf16(c.Html, big)), c.Items);
        }
        // A stray last byte is half a character: it adds no word, after a tag or after text.
        for (const std::u16string html : {u"<p>one two</p>", u"<p>one two"}) {
            SCOPED_TRACE(ToUtf8(html));
            // Appending one byte makes the total byte count odd.
            EXPECT_EQ(BodyTexts(Utf16(html, big) + "x"), std::vector<std::string>{"one two"});
            EXPECT_EQ(BodyWords(Utf16(html, big) + "x"), 2);
        }
        // The heading must keep its style name when the page arrives as UTF-16 as well.
        const auto file = ReadHtml(Utf16(u"<h1>One</h1><p>two</p>", big));
        const TDvkLogPara& heading = *file->Editor()->Paras().GetParas(0);
        ASSERT_NE(heading.PAPX(), nullptr);
        ASSERT_NE(heading.PAPX()->ParaStyle(), nullptr);
        EXPECT_EQ(heading.PAPX()->ParaStyle()->Name(), u"heading 1");
    }
}

// A table of RowCells cells spanning Rows rows, each row after the first holding one cell.
std::string SpanningTable(int ACells, int ARows) {
    // Row 0 holds ACells cells, each spanning ARows rows, and every later row holds a single "y"
    // cell. SpanningTable(10, 11), for example, covers 10 cells in each of rows 1 to 10, which is
    // 100 covered cells.
    std::string html = "<table><tr>";
    for (int i = 0; i < ACells; ++i)
        html += "<td rowspan=" + std::to_string(ARows) + ">x</td>";
    html += "</tr>";
    for (int i = 1; i < ARows; ++i)
        html += "<tr><td>y</td></tr>";
    return html + "</table>";
}

// Each limit of a page: past it the load stops with a message that names it; an input just under it
// loads.
TEST(HtmlReader, LimitsSayWhatIsWrong) {
    // The loop runs to <=, which writes one <br> more than kMaxNodes.
    std::string elements;
    for (size_t i = 0; i <= TXpgSimpleDOM::kMaxNodes; ++i)
        elements += "<br>";
    // Builds a p carrying ACount attributes, every one named a.
    auto attributes = [](int ACount) {
        std::string tag = "<p";
        for (int i = 0; i < ACount; ++i)
            tag += " a=1";
        return tag + ">x</p>";
    };
    // The long tag name sits between two words, so the case under the limit can also be checked as
    // the text "a b".
    auto tagName = [](size_t ALength) { return "<p>a <" + std::string(ALength, 'x') + ">b</p>"; };
    // Builds a STYLE value of exactly ALength bytes: whole ";color:red" pieces while another one
    // fits, then space padding. With ALength 25, "color:red;color:red" (19 bytes) is followed by 6
    // spaces.
    auto style = [](size_t ALength) {
        std::string value = "color:red";
        while (value.size() + 10 <= ALength)
            value += ";color:red";
        value.resize(ALength, ' ');
        return "<p STYLE=\"" + value + "\">x</p>";
    };
    struct TLimit {
        const char* Name;
        std::string Over;
        std::string Message;
        std::string Under; // empty: not loaded here (a million elements take long)
    };
    // Reading Over must fail with Message, and Under, when present, must load.
    const TLimit cases[] = {
        {"elements", elements,
         "The HTML file has more than 1000000 elements and texts between tags and can not be read.", ""},
        {"attributes", attributes(TXpgReadXML::kMaxAttributes + 1),
         "The HTML file has a tag with more than 65535 attributes and can not be read.",
         attributes(TXpgReadXML::kMaxAttributes)},
        {"tag name", tagName(1025),
         "The HTML file has a tag name longer than 1024 bytes and can not be read.", tagName(1024)},
        {"end tag name", "<p>a</" + std::string(1025, 'x') + ">b</p>",
         "The HTML file has a tag name longer than 1024 bytes and can not be read.",
         "<p>a</" + std::string(1024, 'x') + ">b</p>"},
        {"style attribute", style(TDvkHtmlDOM::kMaxStyleAttribute + 1),
         "The HTML file has a style attribute longer than 1048576 bytes and can not be read.",
         style(TDvkHtmlDOM::kMaxStyleAttribute)},
        // 1000 cells over 1001 rows cover a million cells below them.
        {"cells covered by row spans", SpanningTable(1000, 1002),
         "The HTML file has more than 1000000 elements, texts between tags and cells covered by row spans "
         "and can not be read.",
         SpanningTable(10, 11)},
    };
    for (const TLimit& c : cases) {
        SCOPED_TRACE(c.Name);
        // The message caught from reading Over must equal the one listed for that case.
        EXPECT_EQ(MessageOf([&] { ReadHtml(c.Over); }), c.Message);
        if (!c.Under.empty()) {
            EXPECT_NO_THROW(ReadHtml(c.Under));
        }
    }
    // A tag name of exactly 1024 bytes is accepted and leaves the words on both sides of it.
    EXPECT_EQ(BodyTexts(tagName(1024)), std::vector<std::string>{"a b"});
    EXPECT_EQ(BodyWords(style(TDvkHtmlDOM::kMaxStyleAttribute)), 1);
}

// The cells that row spans cover count with the elements and texts of the page: here 32 elements (the
// table, 11 rows, 20 cells) and 100 covered cells.
TEST(HtmlReader, CellsCoveredByRowSpansCountAgainstTheNodeLimit) {
    // Reads straight through TDvkReadHTML with the node limit lowered. This lets the table's 132
    // counted nodes (32 elements plus 100 covered cells) be tested at the limit and one below it.
    auto read = [](size_t ALimit) {
        TDvkErrorManager errors;
        auto doc = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtMain, &errors, nullptr);
        TDvkReadHTML reader(doc.get());
        reader.SetNodeLimit(ALimit);
        std::istringstream html(SpanningTable(10, 11));
        reader.LoadFromStream(html, false);
        return doc;
    };
    EXPECT_EQ(
        MessageOf([&] { read(131); }),
        "The HTML file has more than 131 elements, texts between tags and cells covered by row spans and "
        "can not be read.");
    // At 132 the table loads. Each lower row has 11 cells: index 9 is the last merged copy from
    // row 0, and index 10 is the row's own "y". Only the copies in row 10 end a merge.
    const auto doc = read(132);
    const TDvkTable& table = *doc->Paras().GetTables(0);
    ASSERT_EQ(table.Count(), 11);
    for (int32_t r = 1; r < 11; ++r) {
        ASSERT_EQ(table.GetRows(r)->Count(), 11);
        EXPECT_TRUE(table.GetRows(r)->GetCells(9)->Merged());
        EXPECT_EQ(table.GetRows(r)->GetCells(9)->MergedLast(), r == 10);
        EXPECT_EQ(ToUtf8(VisibleParasText(table.GetRows(r)->GetCells(10)->Paras())), "y");
    }
    EXPECT_EQ(CountParasWords(doc->Paras()), 20);
}

// Each heading gets a bold run and a size from its level unless a rule sets one. Here the sheet's
// 20pt wins for h3, while h1, h2 and h6 take 24, 18 and 8.
TEST(HtmlReader, HeadingsTakeHeadingStylesAndSizes) {
    const auto file =
        ReadHtml("<style>h3 { font-size: 20pt }</style><h1>One</h1><p>x</p><h2>Two</h2><h3>Three</h3>"
                 "<h6>Six</h6>");
    const TDvkLogDocEditor& doc = *file->Editor();
    ASSERT_EQ(doc.Paras().Count(), 5);
    struct Expected {
        int Item;
        const char16_t* Style;
        double Size;
    };
    const Expected expected[] = {
        {0, u"heading 1", 24}, {2, u"heading 2", 18}, {3, u"heading 3", 20}, {4, u"heading 6", 8}};
    for (const Expected& e : expected) {
        const TDvkLogPara& para = *doc.Paras().GetParas(e.Item);
        ASSERT_NE(para.PAPX(), nullptr);
        ASSERT_NE(para.PAPX()->ParaStyle(), nullptr);
        EXPECT_EQ(para.PAPX()->ParaStyle()->Name(), e.Style);
        ASSERT_NE(para.CRFirst()->CHPX(), nullptr);
        EXPECT_TRUE(para.CRFirst()->CHPX()->Bold());
        EXPECT_DOUBLE_EQ(para.CRFirst()->CHPX()->Size(), e.Size);
    }
    // Styles are looked up by an id without a space, while the paragraph's style name has one.
    EXPECT_NE(doc.Styles()->GetParas(u"Heading1"), nullptr);
    EXPECT_NE(doc.Styles()->GetParas(u"Heading6"), nullptr);
    EXPECT_EQ(doc.Styles()->GetParas(u"Heading4"), nullptr); // made only when used
    const TDvkLogPara& body = *doc.Paras().GetParas(1);
    EXPECT_TRUE(!body.PAPX() || !body.PAPX()->ParaStyle());
    EXPECT_TRUE(body.Pilcrow());
}

// One commented-out sheet tests a class, an id, and a class list matched regardless of case ("x B"
// against .b). It also tests a child combinator, :nth-child and an inline style, while u and s
// elements give underline and strike-through.
TEST(HtmlReader, StyleSheetsFormatTheRuns) {
    const auto file = ReadHtml(
        "<html><head><style type=\"text/css\"><!--\n p.note { font-style: italic } #big { font-size: 20pt }\n"
        " .b { font-weight: bold } div > p { color: #ff0000 } li:nth-child(2) { font-weight: bold }\n"
        " --></style></head><body><p class=\"note\">i</p><p id=\"big\">s</p><p class=\"x B\">b</p>"
        "<div><p>r</p></div><p>plain <span style=\"font-weight:700; text-decoration: underline\">x</span></p>"
        "<ul><li>one</li><li>two</li></ul><p style=\"display:block\">y <u>u</u> <s>s</s></p></body></html>");
    const TDvkLogDocEditor& doc = *file->Editor();
    // Returns the CHPX of the run holding AText. A missing run fails the check but returns
    // nullptr, so the caller's next access can guard against it.
    auto chpx = [&doc](int AItem, UStringView AText) -> const TDvkCHPX* {
        const TDvkCharRun* run = RunWithText(*doc.Paras().GetParas(AItem), AText);
        EXPECT_NE(run, nullptr) << ToUtf8(AText);
        return run ? run->CHPX() : nullptr;
    };
    ASSERT_NE(chpx(0, u"i"), nullptr);
    EXPECT_TRUE(chpx(0, u"i")->Italic());
    EXPECT_DOUBLE_EQ(chpx(1, u"s")->Size(), 20);
    EXPECT_TRUE(chpx(2, u"b")->Bold());
    EXPECT_EQ(chpx(3, u"r")->Color(), 0xFF0000u);
    EXPECT_TRUE(chpx(4, u"x")->Bold());
    EXPECT_EQ(chpx(4, u"x")->Underline(), TDvkChpUnderline::dvxcuSingle);
    // A run without CHPX counts as not bold.
    EXPECT_TRUE(chpx(4, u"plain ") == nullptr || !chpx(4, u"plain ")->Bold());
    EXPECT_TRUE(chpx(5, u"one") == nullptr || !chpx(5, u"one")->Bold());
    EXPECT_TRUE(chpx(6, u"two")->Bold());
    EXPECT_EQ(chpx(7, u"u")->Underline(), TDvkChpUnderline::dvxcuSingle);
    EXPECT_TRUE(chpx(7, u"s")->StrikeThrough());
}

// A font's face and an anchor's name keep their first characters, as every reader's names do.
TEST(HtmlReader, AFaceAndAnAnchorNameKeepTheirFirstCharacters) {
    // The 1000-character name is cut, the face to kMaxFontName characters and the bookmark name to
    // kMaxName. The face also comes out in lower case.
    const std::string name(1000, 'N');
    const auto file =
        ReadHtml("<p><font face=\"" + name + "\">x</font><a name=\"" + name + "\">y</a></p>");
    const TDvkLogDocEditor& doc = *file->Editor();
    EXPECT_EQ(RunWithText(*doc.Paras().GetParas(0), u"x")->CHPX()->FontName(),
              UString(TKeptNames::kMaxFontName, u'n'));
    ASSERT_EQ(doc.Bookmarks()->Count(), 1);
    EXPECT_EQ(doc.Bookmarks()->GetItems(0)->Name(), UString(TKeptNames::kMaxName, u'N'));
}

// font size=7 gives 36 points, and a size that is not a number leaves 12. Colours are tried as
// #rgb, as a name, as rgb() and as an unknown word. In cells, a percent width becomes a fraction
// (50% gives 0.5), and align sets the alignment of the cell's paragraph.
TEST(HtmlReader, AttributesFormatRunsAndCells) {
    const auto file = ReadHtml(
        "<p><font color=\"#f00\" size=7 face=\"Arial\">large</font> <font color=navy size=x>blue</font>"
        "<font color=\"rgb(0, 255, 0)\">green</font><font color=nonsense>plain</font></p>"
        "<table><tr><td bgcolor=\"#0000ff\" align=right valign=bottom width=\"50%\">c</td>"
        "<td style=\"background-color: yellow; width: 72pt\">y</td></tr></table>");
    const TDvkLogDocEditor& doc = *file->Editor();
    const TDvkLogPara& para = *doc.Paras().GetParas(0);
    const TDvkCHPX* big = RunWithText(para, u"large")->CHPX();
    EXPECT_EQ(big->Color(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(big->Size(), 36);
    EXPECT_EQ(big->FontName(), u"arial");
    EXPECT_EQ(RunWithText(para, u"blue")->CHPX()->Color(), 0x000080u);
    EXPECT_DOUBLE_EQ(RunWithText(para, u"blue")->CHPX()->Size(), 12);
    EXPECT_EQ(RunWithText(para, u"green")->CHPX()->Color(), 0x00FF00u);
    const TDvkCHPX* plain = RunWithText(para, u"plain")->CHPX();
    EXPECT_TRUE(!plain || plain->Color() == 0u); // an unknown colour keeps the default
    // The table is the second item of the body, after the paragraph.
    const TDvkTableRow& row = *doc.Paras().GetTables(1)->GetRows(0);
    EXPECT_EQ(row.GetCells(0)->FillColor(), 0x0000FFu);
    EXPECT_EQ(row.GetCells(0)->AlignVert(), TDvkTableCellAlignVert::atcavBottom);
    EXPECT_DOUBLE_EQ(row.GetCells(0)->PercentWidth(), 0.5);
    EXPECT_EQ(row.GetCells(0)->Paras().GetParas(0)->PAPX()->Alignment(), TDvkPapTextAlign::dvxptaRight);
    EXPECT_EQ(row.GetCells(1)->FillColor(), 0xFFFF00u);
    EXPECT_DOUBLE_EQ(row.GetCells(1)->Width(), 72);
}

// type="i" gives lower roman numbering to both items. The paragraph between the lists and the one
// after them get no numbering. The square bullet is checked through its bullet text.
TEST(HtmlReader, ListsNumberTheirItems) {
    const auto file = ReadHtml("<ol type=\"i\"><li>one</li><li>two</li></ol><p>between</p>"
                               "<ul style=\"list-style-type: square\"><li>x</li></ul><p>after</p>");
    const TDvkLogDocEditor& doc = *file->Editor();
    ASSERT_EQ(ItemTexts(doc), (std::vector<std::string>{"one", "two", "between", "x", "after"}));
    const TDvkNumbering* roman = doc.Paras().GetParas(0)->PAPX()->Numbering();
    ASSERT_NE(roman, nullptr);
    EXPECT_EQ(roman->Style(), TDvkNumberingStyleType::anstLowerRoman);
    EXPECT_NE(doc.Paras().GetParas(1)->PAPX()->Numbering(), nullptr);
    EXPECT_TRUE(!doc.Paras().GetParas(2)->PAPX() || !doc.Paras().GetParas(2)->PAPX()->Numbering());
    const TDvkNumbering* bullet = doc.Paras().GetParas(3)->PAPX()->Numbering();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Text(), u"\uF070");
    EXPECT_TRUE(!doc.Paras().GetParas(4)->PAPX() || !doc.Paras().GetParas(4)->PAPX()->Numbering());
}

// An href with a scheme makes a URL hyperlink, "#n" makes a bookmark link to n, and a name
// attribute makes a bookmark. Runs inside one link, including the bold one, share the same
// hyperlink object.
TEST(HtmlReader, LinksAndBookmarks) {
    const auto file =
        ReadHtml("<p>see <a href=\"http://example.com/x\">link <b>text</b></a> and "
                 "<a href=\"#n\">jump</a> <a name=\"n\">target</a> <a href=a/b/>slash</a> end</p>");
    const TDvkLogDocEditor& doc = *file->Editor();
    ASSERT_EQ(ItemTexts(doc), (std::vector<std::string>{"see link text and jump target slash end"}));
    const TDvkLogPara& para = *doc.Paras().GetParas(0);
    const TDvkCharRun* link = RunWithText(para, u"link ");
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->Type_(), TDvkCharRunType::acrtHyperlink);
    const TDvkHyperlink* url = static_cast<const TDvkCharRunHyperlink*>(link)->Hyperlink();
    EXPECT_EQ(url->Address(), u"http://example.com/x");
    EXPECT_EQ(url->Type_(), TDvkHyperlinkType::ahtURL);
    EXPECT_EQ(static_cast<const TDvkCharRunHyperlink*>(RunWithText(para, u"text"))->Hyperlink(), url);
    const TDvkCharRun* jump = RunWithText(para, u"jump");
    ASSERT_EQ(jump->Type_(), TDvkCharRunType::acrtHyperlink);
    EXPECT_EQ(static_cast<const TDvkCharRunHyperlink*>(jump)->Hyperlink()->Type_(),
              TDvkHyperlinkType::ahtBookmark);
    EXPECT_EQ(static_cast<const TDvkCharRunHyperlink*>(jump)->Hyperlink()->Address(), u"n");
    EXPECT_NE(doc.Bookmarks()->Find(u"n"), nullptr);
    // "/" inside an unquoted value leaves the element open: its text is the link's.
    ASSERT_NE(RunWithText(para, u"slash"), nullptr);
    EXPECT_EQ(RunWithText(para, u"slash")->Type_(), TDvkCharRunType::acrtHyperlink);
    ASSERT_NE(RunWithText(para, u"end"), nullptr);
    EXPECT_EQ(RunWithText(para, u"end")->Type_(), TDvkCharRunType::acrtText);
}

// The refusal comes in the row whose covered cells pass the limit, not once the whole table is read:
// 50 cells are left after the 32 elements, and rows 1 to 5 cover 10 each.
TEST(HtmlReader, RowSpansAreRefusedInTheRowThatPassesTheLimit) {
    TDvkErrorManager errors;
    TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
    TDvkReadHTML reader(&doc);
    // The error leaves the partial table in the model with rows 0 to 6, the last being the row
    // whose ten covered cells passed 82.
    reader.SetNodeLimit(82);
    std::istringstream html(SpanningTable(10, 11));
    EXPECT_EQ(MessageOf([&] { reader.LoadFromStream(html, false); }),
              "The HTML file has more than 82 elements, texts between tags and cells covered by row spans and "
              "can not be read.");
    ASSERT_GE(doc.Paras().Count(), 1);
    EXPECT_EQ(doc.Paras().GetTables(0)->Count(), 7);
}

// A spans two rows, so row 1 gets a merged copy before its own C. Row 2, past the span, keeps only
// D. The copy adds no word, so four words remain.
TEST(HtmlReader, RowSpansAddEmptyMergedCopies) {
    const auto file = ReadHtml("<table><tr><td rowspan=2>A</td><td>B</td></tr><tr><td>C</td></tr>"
                               "<tr><td>D</td></tr></table>");
    const TDvkLogDocEditor& doc = *file->Editor();
    EXPECT_EQ(CountParasWords(doc.Paras()), 4);
    const TDvkTable& table = *doc.Paras().GetTables(0);
    ASSERT_EQ(table.Count(), 3);
    ASSERT_EQ(table.GetRows(1)->Count(), 2);
    EXPECT_TRUE(table.GetRows(0)->GetCells(0)->MergedRoot());
    EXPECT_TRUE(table.GetRows(1)->GetCells(0)->Merged());
    EXPECT_EQ(ToUtf8(VisibleParasText(table.GetRows(1)->GetCells(1)->Paras())), "C");
    EXPECT_EQ(table.GetRows(2)->Count(), 1); // past the span
}

// A covered cell stands in the columns its cell covers, as a browser lays the rows out: cells of the
// rows below take the columns left free, from the left.
TEST(HtmlReader, RowSpansCoverTheirColumns) {
    // Row 0 puts A in columns 0-1, B (rowspan 3) in column 2 and C in column 3. In row 1, D takes
    // column 0, E column 1, B's copy column 2 and F column 3. Row 2 gets D's copy, G, B's copy and
    // H.
    const auto file = ReadHtml("<table><tr><td colspan=2>A</td><td rowspan=3>B</td><td>C</td></tr>"
                               "<tr><td rowspan=2>D</td><td>E</td><td>F</td></tr><tr><td>G</td><td>H</td></tr>"
                               "</table>");
    const TDvkTable& table = *file->Editor()->Paras().GetTables(0);
    ASSERT_EQ(table.Count(), 3);
    auto texts = [&](int32_t ARow) {
        std::vector<std::string> out;
        for (int32_t c = 0; c < table.GetRows(ARow)->Count(); ++c) {
            const TDvkTableCell& cell = *table.GetRows(ARow)->GetCells(c);
            // A merged cell's root takes the (empty) paragraphs of the cells merged into it.
            std::string text = ToUtf8(VisibleParasText(cell.Paras()));
            // The empty paragraphs end in "\r\n", so they are stripped before the texts are
            // compared.
            while (text.ends_with("\r\n"))
                text.resize(text.size() - 2);
            out.push_back(cell.Merged() ? "-" : text);
        }
        return out;
    };
    EXPECT_EQ(texts(1), (std::vector<std::string>{"D", "E", "-", "F"}));
    EXPECT_EQ(texts(2), (std::vector<std::string>{"-", "G", "-", "H"}));
    EXPECT_TRUE(table.GetRows(0)->GetCells(1)->MergedRoot());
    EXPECT_TRUE(table.GetRows(2)->GetCells(2)->MergedLast());
    EXPECT_FALSE(table.GetRows(1)->GetCells(2)->MergedLast());
    EXPECT_TRUE(table.GetRows(2)->GetCells(0)->MergedLast());
    // The eight words are A to H; merged copies add none.
    EXPECT_EQ(CountParasWords(file->Editor()->Paras()), 8);
}

// colspan=99999 becomes a grid span of 1000, and rowspan=99999 adds no rows after the only one.
// The empty table and the table with an empty row add no words, leaving a, b and c.
TEST(HtmlReader, SpansAreClamped) {
    const auto file =
        ReadHtml("<table><tr><td colspan=99999 rowspan=99999>a</td><td rowspan=-3 colspan=0>b</td>"
                 "</tr></table><table></table><table><tr></tr></table><p>c</p>");
    const TDvkLogDocEditor& doc = *file->Editor();
    EXPECT_EQ(CountParasWords(doc.Paras()), 3);
    const TDvkTable& table = *doc.Paras().GetTables(0);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetRows(0)->GetCells(0)->GridSpan(), 1000);
    EXPECT_EQ(table.GetRows(0)->GetCells(1)->GridSpan(), 0);
    // A span inserts at most at the end of a shorter row.
    const auto ragged =
        ReadHtml("<table><tr><td>1</td><td>2</td><td rowspan=2>x</td></tr><tr><td>3</td></tr></table>");
    const TDvkTable& rows = *ragged->Editor()->Paras().GetTables(0);
    // Row 1 has only one cell, so the copy of x lands right after it at index 1, not at column 2.
    ASSERT_EQ(rows.GetRows(1)->Count(), 2);
    EXPECT_TRUE(rows.GetRows(1)->GetCells(1)->Merged());
    EXPECT_EQ(CountParasWords(ragged->Editor()->Paras()), 4);
}

// The inner table's cells count inside the outer cell: a, b, c and d are four words.
TEST(HtmlReader, NestedTablesCountTheirCells) {
    EXPECT_EQ(BodyWords("<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table>d</td></tr></table>"),
              4);
}

// After a plain read, both margins must be zero and the page landscape. The file type is taken
// from the extension regardless of case.
TEST(HtmlReader, TheComponentPreparesThePage) {
    const auto file = ReadHtml("<p>x</p>");
    EXPECT_DOUBLE_EQ(file->Editor()->SEP()->MargLeft(), 0);
    EXPECT_DOUBLE_EQ(file->Editor()->SEP()->MargTop(), 0);
    EXPECT_TRUE(file->Editor()->SEP()->Landscape());
    EXPECT_EQ(TDocxFile::FileTypeFromName(u"Book.HTM"), TDvkFileType::aftHTML);
}

// AppendHTMLText must add the HTML's paragraph after the existing text and leave that text in
// place.
TEST(HtmlReader, AppendsThroughTheModel) {
    TDvkErrorManager errors;
    TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
    doc.Paras().SetPlainText(u"start");
    std::istringstream html("<p>more <b>words</b></p>");
    doc.AppendHTMLText(html);
    EXPECT_EQ(ItemTexts(doc), (std::vector<std::string>{"start", "more words"}));
}

// A stream that claims more bytes than the reader takes.
class HugeStream : public TXpgStream {
public:
    // Reads nothing but reports one byte over 256 MiB, so the refusal can only come from the
    // reported size.
    size_t Read(void*, size_t) override { return 0; }
    uint64_t Size() const override { return (256ull << 20) + 1; }
    uint64_t Position() const override { return 0; }
    void Seek(uint64_t) override {}
};

// The refusal must be an Exception carrying the size message; a load that returns normally fails
// the test.
TEST(HtmlReader, RefusesFilesOver256MiB) {
    TDocxFileVcl file;
    HugeStream stream;
    try {
        file.LoadFromStream(stream, TDvkFileType::aftHTML);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The HTML file is larger than 256 MiB and can not be read.");
    }
}

} // namespace
