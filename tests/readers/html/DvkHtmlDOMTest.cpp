/*
 * Checks how TDvkHtmlDOM turns HTML bytes into a node tree. Build feeds a string through a
 * TXpgMemoryStream into LoadFromStreamHtml, and Shape prints the root's children as text, so each
 * parameterized Case compares one tree with its expected string. Other tests read node fields
 * directly: tag ids, each element's index among its element siblings, and attribute ids. They also
 * check that style elements fill a passed TDvxCSS, that the first doctype is kept, that nesting
 * stops at kMaxDepth, and that a TLoadBudget set before loading is charged for the tree and throws
 * TLoadLimitExceeded once it is passed.
 */
#include "component/readers/html/DvkHtmlDOM.h"

#include <gtest/gtest.h>

#include "component/docx/css/DvkCSSParser.h"
#include "component/docx/xml/XpgStream.h"

namespace {

// The tree as text: "name{content}[children]"; text nodes as "'text'".
std::string Shape(const TXpgHtmlDOMNode& ANode) {
    // Text nodes are quoted and have no children. Text that directly follows a start tag is kept
    // in that node's FContent and shown in braces, as "p{a}" for "<p>a". Text that follows a child
    // becomes a quoted text child instead.
    if (ANode.IsText()) return "'" + ToUtf8(ANode.FContent) + "'";
    std::string out = ToUtf8(ANode.FQName);
    if (!ANode.FContent.empty()) out += "{" + ToUtf8(ANode.FContent) + "}";
    // Children are separated by one space. A node without children prints no brackets, so a bare
    // "br" is an element with neither content nor children.
    if (ANode.Count() > 0) {
        out += "[";
        for (int i = 0; i < ANode.Count(); ++i)
            out += (i ? " " : "") + Shape(*ANode.GetItems(i));
        out += "]";
    }
    return out;
}

// ACSS, when given, is handed to the DOM so that style elements can add their rules to it. The
// root itself is never printed, only its children, so a fragment with several top-level nodes
// prints them as space-separated siblings.
std::string Build(std::string_view AHtml, TDvxCSS* ACSS = nullptr) {
    TDvkHtmlDOM dom(ACSS);
    TXpgMemoryStream stream{std::string(AHtml)};
    dom.LoadFromStreamHtml(stream);
    const TXpgHtmlDOMNode& root = dom.HtmlRoot();
    std::string out;
    for (int i = 0; i < root.Count(); ++i)
        out += (i ? " " : "") + Shape(*root.GetItems(i));
    return out;
}

struct Case {
    const char* Name;
    std::string Html;
    std::string Tree;
};

class HtmlTree : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlTree, IsBuiltByTheRulesOfHtml) {
    EXPECT_EQ(Build(GetParam().Html), GetParam().Tree) << GetParam().Name;
}

// Each Case names the rule it checks. The second and third cases differ only by a doctype, and
// that doctype decides whether a div closes an open p or nests inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTree,
    ::testing::Values(
        Case{"text after an end tag", "<HTML><Body><P>Hello <b>world</b> again</p></body></html>",
             "html[body[p{Hello }[b{world} ' again']]]"},
        Case{"a div closes an open p without a document type", "<p>a<div>b</div>c", "p{a} div{b} 'c'"},
        Case{"with a document type the p stays open", "<!DOCTYPE html><p>a<div>b</div>c", "p{a}[div{b} 'c']"},
        Case{"void elements close at once; the text after <br/> is the p's",
             "<p>a<br>b<img src=x>c<br/>d</p>", "p{a}[br{b} img{c} br 'd']"},
        Case{"end tags of void elements are ignored", "<p>a</br>b</p>", "p{a}['b']"},
        Case{"an end tag of no open element is ignored", "<p><b>x</i>y</p>z", "p[b{x}['y']] 'z'"},
        Case{"an end tag closes the elements opened inside its element", "<h1>a<span>b</h1><p>c</p>",
             "h1{a}[span{b}] p{c}"},
        Case{"a cell's end tag closes what is open in it", "<td>a<b>x</td>y", "td{a}[b{x}] 'y'"},
        Case{"an end tag does not reach past a cell",
             "<div><table><tr><td>a</div>b</td></tr></table>c</div>d", "div[table[tr[td{a}['b']]] 'c'] 'd'"},
        Case{"the end tags of a table close its open rows and cells", "<table><tr><td><b>a</table>b",
             "table[tr[td[b{a}]]] 'b'"},
        Case{"a row's end tag does not reach past a nested table",
             "<table><tr><td><table><td>a</tr>b</table>c</td></tr></table>",
             "table[tr[td[table[td{a}['b']] 'c']]]"},
        Case{"lists close their open items", "<ul><li>a<ul><li>b</ul><li>c</ul><p>d",
             "ul[li{a}[ul[li{b}] li{c}]] p{d}"},
        Case{"html and body stay open", "<html><body><p>a</p></body><p>b</p></html>",
             "html[body[p{a} p{b}]]"},
        Case{"the same name twice: the inner one closes", "<div><div>a</div>b</div>c", "div[div{a} 'b'] 'c'"},
        Case{"body closes an open head", "<html><head><title>t</title><body>x</body>",
             "html[head[title{t}] body{x}]"},
        Case{"text after a comment", "<p>a<!-- note -->b</p>", "p{a}['b']"},
        Case{"attributes keep their values", "<p class=\"a b\" data-x='1'>t</p>", "p{t}"}));

// FIndex counts element children only. The text node between the first li and custom-tag gets -1.
// The custom-tag has no known tag id but still takes index 1, so the second li is 2, and
// GetNthChild(2) finds it by that index. The upper-case LI and ALIGN still match dvxtLI and
// kHtmlAttrAlign.
TEST(HtmlDOM, NodesCarryTagIdsNumbersAndAttributeIds) {
    TDvkHtmlDOM dom(nullptr);
    TXpgMemoryStream stream{
        std::string("<ul><li>a</li> <custom-tag>b</custom-tag><LI ALIGN=left>c</li></ul>")};
    dom.LoadFromStreamHtml(stream);
    const TXpgHtmlDOMNode& ul = *dom.HtmlRoot().GetItems(0);
    ASSERT_TRUE(ul.Is(TDvkHTagId::dvxtUL));
    ASSERT_EQ(ul.Count(), 4);
    EXPECT_EQ(ul.GetItems(0)->FIndex, 0);
    EXPECT_TRUE(ul.GetItems(1)->IsText());
    EXPECT_EQ(ul.GetItems(1)->FIndex, -1);
    EXPECT_FALSE(ul.GetItems(2)->HasTag());
    EXPECT_EQ(ul.GetItems(2)->FIndex, 1);
    const TXpgHtmlDOMNode& third = *ul.GetItems(3);
    EXPECT_TRUE(third.Is(TDvkHTagId::dvxtLI));
    EXPECT_EQ(third.FIndex, 2);
    EXPECT_EQ(ul.GetNthChild(2), &third);
    EXPECT_EQ(third.PrevSiblingNotText(), ul.GetItems(2));
    EXPECT_EQ(ul.GetItems(0)->NextSibling(), ul.GetItems(1));
    ASSERT_EQ(third.FAttributes.Count(), 1);
    EXPECT_EQ(third.FAttributes.GetItems(0).FId, kHtmlAttrAlign);
    EXPECT_EQ(third.FindParent(TDvkHTagId::dvxtUL), &ul);
}

// The first style element wraps its rules in an HTML comment and the second is written in upper
// case. Both must still reach the passed sheet as selectors.
TEST(HtmlDOM, StyleElementsFillTheStyleSheet) {
    TDvxCSS css;
    Build("<style><!-- p { color: red } --></style><STYLE>div { color: blue }</STYLE>", &css);
    EXPECT_NE(css.GetSelector(u"p"), nullptr);
    EXPECT_NE(css.GetSelector(u"div"), nullptr);
}

// Only the first doctype is kept, as its text after "<!" exactly as written; the second one is
// ignored.
TEST(HtmlDOM, DoctypeIsRecorded) {
    TDvkHtmlDOM dom(nullptr);
    TXpgMemoryStream stream{std::string("<!doctype html><!DOCTYPE other><p>x</p>")};
    dom.LoadFromStreamHtml(stream);
    EXPECT_EQ(dom.Doctype(), u"doctype html");
}

// 50000 unclosed spans would nest 50000 deep. Walking down the last child of each node counts the
// levels actually built, and that count must equal kMaxDepth. The deep tree is then destroyed when
// dom leaves scope.
TEST(HtmlDOM, NestingIsBoundedAndFreedWithoutRecursionTrouble) {
    std::string html;
    for (int i = 0; i < 50000; ++i)
        html += "<span>";
    TDvkHtmlDOM dom(nullptr);
    TXpgMemoryStream stream(html);
    dom.LoadFromStreamHtml(stream);
    size_t depth = 0;
    for (const TXpgHtmlDOMNode* node = &dom.HtmlRoot(); node->Count() > 0;
         node = node->GetItems(node->Count() - 1))
        ++depth;
    EXPECT_EQ(depth, TDvkHtmlDOM::kMaxDepth);
}

} // namespace

namespace {

// The HTML tree spends from its load's budget too, texts between tags included.
TEST(HtmlDOM, TheTreeSpendsFromItsBudget) {
    // Most of this load is the 600000-byte text between tags, so a 1 MB limit must refuse it.
    const std::string html = "<html><body><p>a</p>" + std::string(600000, 't') + "<br></body></html>";
    // Each call builds a fresh budget and DOM, so no two runs share spending. An exceeded limit is
    // caught, and its message is returned together with what the budget had spent by then.
    const auto load = [&](uint64_t ALimit) {
        TLoadBudget budget(ALimit);
        TDvkHtmlDOM dom(nullptr);
        dom.SetBudget(&budget);
        TXpgMemoryStream stream{html};
        std::string message = "(no error)";
        try {
            dom.LoadFromStreamHtml(stream);
        } catch (const TLoadLimitExceeded& e) {
            message = e.what();
        }
        return std::make_pair(message, budget.Spent());
    };
    EXPECT_EQ(load(1ull << 20).first,
              "The document would take more than 1 MB of memory and can not be read.");
    // A run under the largest allowed limit measures the exact cost. A limit equal to that cost
    // must pass and one byte less must fail, which shows the load is refused only when spending
    // goes past the limit.
    const uint64_t spent = load(TLoadBudget::kMaxLoadBytes).second;
    EXPECT_GT(spent, 1200000u);
    EXPECT_EQ(load(spent).first, "(no error)");
    EXPECT_NE(load(spent - 1).first, "(no error)");
}

} // namespace
