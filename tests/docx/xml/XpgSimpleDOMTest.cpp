/*
 * Builds TXpgSimpleDOM trees from XML and HTML bytes, streams and buffers, then checks node
 * contents, path lookups and editing. TXpgDOMNode looks up paths like r/a/c one step at a time,
 * and TXpgDOMAttributes holds values with typed readers. Each load charges its nodes to a
 * TLoadBudget, either one given through SetBudget or the DOM's own.
 */
#include "component/docx/xml/XpgSimpleDOM.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "tests/fixtures/ErrorMessage.h"

namespace {

// The memory stream is destroyed on return, and the tests read the tree alone afterwards.
std::unique_ptr<TXpgSimpleDOM> Load(const std::string& AXml) {
    auto dom = std::make_unique<TXpgSimpleDOM>();
    TXpgMemoryStream s(AXml);
    dom->LoadFromStream(s);
    return dom;
}

TEST(XpgSimpleDOM, BuildsTheTreeWithTextsAndAttributes) {
    // Attribute values are decoded and their line breaks collapsed. Element text only loses its
    // outer spaces and keeps references like &amp; as written, and whitespace-only text becomes
    // empty.
    auto dom = Load("<?xml version=\"1.0\"?><cp:props a=\"x&amp;y\" b=\"line1\r\n\r\n\tline2\">"
                    "<dc:title>  A &amp; B  </dc:title><dc:title>second</dc:title><n>   </n>"
                    "<x:y>1</x:y><y>2</y></cp:props>");
    ASSERT_FALSE(dom->Empty());
    TXpgDOMNode* props = dom->Root().Find(u"cp:props", true);
    EXPECT_EQ(props->FAttributes.FindValue(u"a"), u"x&y");         // values are decoded
    EXPECT_EQ(props->FAttributes.FindValue(u"b"), u"line1 line2"); // line breaks collapsed, tabs removed
    // Attributes read from a document carry FId -1.
    EXPECT_EQ(props->FAttributes.GetItems(0).FId, -1);
    EXPECT_EQ(dom->Root().GetContent(u"cp:props/dc:title"), u"A &amp; B"); // texts keep references
    EXPECT_EQ(props->Find(u"n")->FContent, u"");
    // Names match exactly, prefix included, so y finds the fifth child and not x:y.
    EXPECT_EQ(props->Find(u"y"), props->GetItems(4)); // no prefix does not match x:y
    EXPECT_EQ(props->Find(u"x:y")->AsInteger(), 1);
    EXPECT_EQ(props->FindAll(u"dc:title").size(), 2u);
    EXPECT_EQ(props->GetItems(1)->PrevSibling(), props->GetItems(0));
    EXPECT_EQ(props->GetItems(4)->NextSibling(), nullptr);
}

// Find follows only the first child matching each step. The first a has no c, so r/a/c is not
// found, while FindAll searches every a. With true, a miss throws.
TEST(XpgSimpleDOM, PathsFollowTheFirstMatchOnly) {
    auto dom = Load("<r><a><b>1</b></a><a><c>2</c></a></r>");
    EXPECT_EQ(dom->Root().Find(u"r/a/c"), nullptr);
    EXPECT_EQ(dom->Root().FindAll(u"r/a/c").size(), 1u);
    try {
        dom->Root().Find(u"r/a/c", true);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "XML error: Can not find expected node \"r/a/c\"");
    }
    TXpgDOMNode* node = nullptr;
    // The list form returns the index of the first name that exists (1, for a) and sets node to
    // that child.
    EXPECT_EQ(dom->Root().Find(u"r")->Find({u"z", u"a"}, node, false), 1);
    EXPECT_THROW(dom->Root().Find({u"z"}, node, true), Exception);
}

// A load that throws on its encoding leaves the DOM empty, and the tree from the earlier load is
// gone too.
TEST(XpgSimpleDOM, PreservedSpacesAndMalformedInputKeepWhatWasBuilt) {
    TXpgSimpleDOM dom;
    dom.SetPreserveSpaces(true);
    TXpgMemoryStream s(std::string("<r><t>  x  </t></r>"));
    dom.LoadFromStream(s);
    EXPECT_EQ(dom.Root().GetContent(u"r/t"), u"  x  ");
    TXpgMemoryStream bad(std::string("<?xml encoding=\"latin1\"?><r/>"));
    EXPECT_THROW(dom.LoadFromStream(bad), Exception);
    EXPECT_TRUE(dom.Empty());
}

TEST(XpgSimpleDOM, AnEmptyElementHasNoContentWhateverFollowsIt) {
    // In both modes a self-closing element takes no content from the text after it, and r keeps
    // exactly three children.
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html ? "HTML" : "XML");
        TXpgSimpleDOM dom;
        dom.SetPreserveSpaces(true);
        const std::string xml = "<r><t a=\"1\"/>\n\t\t<u/> x<v>y</v></r>";
        html ? dom.LoadFromBytesHtml(xml) : dom.LoadFromBytes(xml);
        EXPECT_EQ(dom.Root().GetContent(u"r/t"), u"");
        EXPECT_EQ(dom.Root().GetContent(u"r/u"), u"");
        EXPECT_EQ(dom.Root().GetContent(u"r/v"), u"y");
        EXPECT_EQ(dom.Root().Find(u"r")->Count(), 3);
    }
}

// Processing instructions, comments and CDATA sections inside an element's text leave the text around
// them to that element, whichever side of them it stands on.
TEST(XpgSimpleDOM, TheTextAroundMarkupInsideTextIsTheElementsText) {
    // The marker goes before, inside and after the text. Each of the four children must read "one
    // two", with the text on both sides joined.
    for (const char* markup : {"<?pi x?>", "<!-- c -->", "<![CDATA[]]>"}) {
        SCOPED_TRACE(markup);
        const std::string m = markup;
        TXpgSimpleDOM dom;
        dom.SetPreserveSpaces(true);
        dom.LoadFromBytes("<r><t>one" + m + " two</t><t>" + m + "one two</t><t>one two" + m + "</t><t>" + m +
                          "one" + m + " two" + m + "</t></r>");
        const TXpgDOMNode& r = *dom.Root().Find(u"r");
        ASSERT_EQ(r.Count(), 4);
        for (int i = 0; i < r.Count(); ++i)
            EXPECT_EQ(r.GetItems(i)->FContent, u"one two") << i;
    }
}

TEST(XpgSimpleDOM, ByteAndHtmlEntryPointsBuildTheTreeToo) {
    TXpgSimpleDOM dom;
    dom.LoadFromBytes("<r><a/></r>");
    EXPECT_NE(dom.Root().Find(u"r/a"), nullptr);
    dom.LoadFromBytesHtml("<p class=x>t</p>");
    EXPECT_EQ(dom.Root().Find(u"p")->FAttributes.FindValue(u"class"), u"x");
}

TEST(XpgSimpleDOM, LoadFromBufferStopsAtTheFirstOtherByte) {
    TXpgSimpleDOM dom;
    const std::string bytes = "<r>a</r>\t<x/>";
    // The result is the bytes used up to the end of the root element: 8 for <r>a</r>. The tab and
    // the element after it are left unread.
    EXPECT_EQ(dom.LoadFromBuffer(bytes.data(), bytes.size()), 8u);
    EXPECT_EQ(dom.Root().GetContent(u"r"), u"a");
}

TEST(XpgDOMNode, EditingAndCloning) {
    // AddOrGetChild returns the first child of that name when one exists. Clone copies deeply,
    // with each child's FParent pointing into the copy. DeleteChildAll returns how many it
    // removed, and DeleteChildFirst removes the first listed name it finds. Detach hands back
    // ownership with FParent cleared, and Insert appends at the end.
    TXpgDOMNode root;
    TXpgDOMNode& a = root.AddChild(u"a", u"text");
    a.AddAttribute(u"n", int64_t{5});
    a.AddAttribute(u"b", true);
    root.AddChild(u"b");
    root.AddChild(u"a");
    EXPECT_EQ(&root.AddOrGetChild(u"a"), &a);
    std::unique_ptr<TXpgDOMNode> copy = root.Clone();
    EXPECT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->GetItems(0)->FAttributes.FindValueInt(u"n"), 5);
    EXPECT_EQ(copy->GetItems(0)->FParent, copy.get());
    EXPECT_EQ(root.DeleteChildAll(u"a"), 2);
    EXPECT_EQ(root.Count(), 1);
    EXPECT_TRUE(root.DeleteChildFirst(std::vector<UString>{u"x", u"b"}));
    EXPECT_EQ(root.Count(), 0);
    std::unique_ptr<TXpgDOMNode> detached = copy->Detach(0);
    EXPECT_EQ(detached->FParent, nullptr);
    EXPECT_EQ(copy->Count(), 2);
    copy->Insert(std::move(detached));
    EXPECT_EQ(copy->GetItems(2)->FindIndex(), 2);
}

TEST(XpgDOMAttributes, ValueReadings) {
    TXpgDOMAttributes a;
    // Pairs lacking a name or a value, empty= and =y, are dropped, leaving three. EqualValue
    // matches is-big against the words of class with the prefix added, but never the whole
    // two-word value.
    a.Assign(u"class=\"note big\" x=1 empty= =y flag=T");
    EXPECT_EQ(a.Count(), 3);
    EXPECT_TRUE(a.EqualValue(u"class", u"is-", u"is-big"));
    EXPECT_FALSE(a.EqualValue(u"class", u"", u"note big"));
    // FindValueBoolDef reads T as true, while FindValueBool gives false for it.
    EXPECT_TRUE(a.FindValueBoolDef(u"flag", false));
    EXPECT_FALSE(a.FindValueBool(u"flag"));
    EXPECT_EQ(a.FindValueIntDef(u"missing", 7), 7);
    a.Update(u"x", int64_t{2});
    EXPECT_EQ(a.FindValueInt(u"x"), 2);
    a.Add(u"data", u"SGk=");
    EXPECT_EQ(a.Find(u"data")->AsBase64(), "Hi");
    EXPECT_EQ(a.Clone()->AsText(), a.AsText());
}

} // namespace

namespace {

// The tree of an XML or HTML text spends what its nodes take from the load's budget, and stops in words
// past it; just under it the same text loads.
TEST(XpgSimpleDOM, TheTreeSpendsFromItsBudget) {
    struct TCase {
        const char* name;
        std::string text;
        bool html;
    };
    std::string many = "<r>";
    for (int i = 0; i < 5000; ++i)
        many += "<e a=\"value\">text</e>";
    many += "</r>";
    const TCase cases[] = {
        {"many elements", many, false},
        {"one long attribute", "<r a=\"" + std::string(600000, 'v') + "\"/>", false},
        {"one long text in HTML", "<html><body><p>" + std::string(600000, 't') + "</p></body></html>", true},
        {"many elements of HTML", many, true},
    };
    // Each case must fail under a 1 MB budget with the size message. A load under the maximum
    // measures what it spends; exactly that amount must load, and one byte less must not.
    for (const TCase& c : cases) {
        const auto load = [&](uint64_t ALimit) {
            TLoadBudget budget(ALimit);
            TXpgSimpleDOM dom;
            dom.SetBudget(&budget);
            const std::string message = qs_test::MessageOf([&] {
                if (c.html)
                    dom.LoadFromBytesHtml(c.text);
                else
                    dom.LoadFromBytes(c.text);
            });
            return std::make_pair(message, budget.Spent());
        };
        EXPECT_EQ(load(1ull << 20).first,
                  "The document would take more than 1 MB of memory and can not be read.")
            << c.name;
        const uint64_t spent = load(TLoadBudget::kMaxLoadBytes).second;
        EXPECT_EQ(load(spent).first, "(no error)") << c.name;
        EXPECT_NE(load(spent - 1).first, "(no error)") << c.name;
    }
}

// Without a budget of its load's, every load of a DOM starts its own afresh.
TEST(XpgSimpleDOM, ADomOfItsOwnBudgetStartsEachLoadAfresh) {
    TXpgSimpleDOM dom;
    // With no SetBudget the DOM resets its own budget on every load, so spending stays under 4000
    // for a 1000-byte text each round instead of adding up.
    for (int i = 0; i < 3; ++i) {
        dom.LoadFromBytes("<r>" + std::string(1000, 'x') + "</r>");
        EXPECT_LT(dom.Budget().Spent(), 4000u);
    }
}

} // namespace
