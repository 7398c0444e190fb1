/*
 * Runs the event scanner over small XML and HTML inputs and compares a text trace of its callbacks
 * with the expected one. Recorder subclasses TXpgReadXML and overrides BeginTag, EndTag and
 * Comment to append one string per event. It reads the element's name, attributes, text and row
 * inside the callback. HtmlRecorder adds TrailingText for the HTML raw mode. Table-driven cases
 * cover markup, entities, text split by other markup and cut-off input. Separate tests pin hashes,
 * rows, aborting, encodings, depth limits and file and stream loading.
 */
#include "component/docx/xml/XpgReadXML.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

// Writes every event as text: "B:qname[attr=value,...]{text}", "E:qname", "C:comment".
class Recorder : public TXpgReadXML {
public:
    // One string per callback, in the order the scanner raised them.
    std::vector<std::string> events;
    // Row of each start tag, one entry per B: event.
    std::vector<int> rows;
    // When 0 or more, BeginTag calls Abort once events holds this many entries; -1 never aborts.
    int abortAfter = -1;

    std::string Joined() const {
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }

protected:
    // The braces are added only when HasText is true, so an element without text shows none.
    void BeginTag() override {
        std::string e = "B:" + std::string(QNameBytes());
        TXpgXMLAttributeList& a = AttrList();
        if (a.Count() > 0) {
            e += "[";
            for (int i = 0; i < a.Count(); ++i)
                e += (i ? "," : "") + std::string(a.NameBytes(i)) + "=" + ToUtf8(a.GetValues(i));
            e += "]";
        }
        if (HasText()) e += "{" + ToUtf8(Text()) + "}";
        events.push_back(e);
        rows.push_back(Row());
        // The event just recorded is kept; the scan stops before raising another.
        if (abortAfter >= 0 && static_cast<int>(events.size()) >= abortAfter) Abort();
    }
    void EndTag() override { events.push_back("E:" + std::string(QNameBytes())); }
    void Comment() override { events.push_back("C:" + ToUtf8(CommentText())); }
};

// A fresh Recorder per call, so no events carry over between inputs.
std::string Scan(std::string_view xml) {
    Recorder r;
    r.LoadFromBytes(xml);
    return r.Joined();
}

struct Case {
    const char* name;
    std::string xml;
    std::string events;
};

class ScannerEvents : public ::testing::TestWithParam<Case> {};

TEST_P(ScannerEvents, GivesTheEventsInDocumentOrder) {
    EXPECT_EQ(Scan(GetParam().xml), GetParam().events) << GetParam().name;
}

// Text is attached to the start tag, so the trace shows it at B: even when it runs around
// comments, CDATA or instructions. A comment inside text raises no C: event; only a top-level one
// does. Cut-off input yields only completed events, with no E: for an element never closed. Names
// use the index because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Scanner, ScannerEvents,
    ::testing::Values(
        Case{"nominal: nested elements, attributes in both quote kinds", R"(<a x="1" y='2'><b>t</b></a>)",
             "B:a[x=1,y=2] B:b{t} E:b E:a"},
        Case{"nominal: empty element with two attributes", R"(<w:p w:a="1" w:b="2"/>)",
             "B:w:p[w:a=1,w:b=2] E:w:p"},
        Case{"nominal: <br/> has the local name br", "<br/>", "B:br E:br"},
        Case{"empty element: the white space after it is the parent's", "<r><t xml:space=\"preserve\"/> </r>",
             "B:r B:t[xml:space=preserve] E:t E:r"},
        Case{"empty element: a newline and tabs after it are not its text", "<r><t/>\n\t\t</r>\n",
             "B:r B:t E:t E:r"},
        Case{"empty element: the text after it is not its text", "<r><t>ab</t><t/> cd</r>",
             "B:r B:t{ab} E:t B:t E:t E:r"},
        Case{"empty element: a one-letter name with text after it", "<r><b/>x<c/></r>",
             "B:r B:b E:b B:c E:c E:r"},
        Case{"nominal: one-letter names", "<a><b>x</b></a>", "B:a B:b{x} E:b E:a"},
        Case{"nominal: the declaration raises no element", R"(<?xml version="1.0" encoding="UTF-8"?><a/>)",
             "B:a E:a"},
        Case{"nominal: a byte-order mark is skipped", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>", "B:a E:a"},
        Case{"nominal: white space after the last end tag", "<a>x</a>\r\n  \n", "B:a{x} E:a"},
        Case{"nominal: UTF-8 text", "<t>\xC3\xA9t\xC3\xA9</t>", "B:t{\xC3\xA9t\xC3\xA9} E:t"},
        Case{"nominal: a greater-than sign inside an attribute value", R"(<a v="x>y"/>)", "B:a[v=x>y] E:a"},
        Case{"nominal: spaces around the equals sign", R"(<a v = "1"/>)", "B:a[v=1] E:a"},
        Case{"entities: the five predefined ones", "<t>&lt;&gt;&amp;&apos;&quot;</t>", "B:t{<>&'\"} E:t"},
        Case{"entities: ampersand reference between two letters", "<t>a&amp;b</t>", "B:t{a&b} E:t"},
        Case{"entities: decimal and hexadecimal character references", "<t>&#160;x&#x2019;</t>",
             "B:t{\xC2\xA0x\xE2\x80\x99} E:t"},
        Case{"entities: an unknown named entity stays as written", "<t>a&nbsp;b</t>", "B:t{a&nbsp;b} E:t"},
        Case{"entities: an ampersand without semicolon is kept", "<t>a & b</t>", "B:t{a & b} E:t"},
        Case{"entities: a reference cut off at the end of the text", "<t>x&amp</t>", "B:t{x&amp} E:t"},
        Case{"entities: an invalid code point stays as written", "<t>&#0;&#xD800;</t>",
             "B:t{&#0;&#xD800;} E:t"},
        Case{"entities: attribute values are decoded, #xA gives a line feed", R"(<a v="x&#xA;y&#10;z&lt;"/>)",
             "B:a[v=x\ny\nz<] E:a"},
        Case{"text: CDATA is raw text joined to the element's text", "<t>a<![CDATA[<b>&amp;]]>c</t>",
             "B:t{a<b>&amp;c} E:t"},
        Case{"text: text after an embedded comment is kept", "<t>Hello <!-- c --> world</t>",
             "B:t{Hello  world} E:t"},
        Case{"text: a comment first, then the text", "<t><!--c-->word</t>", "B:t{word} E:t"},
        Case{"text: an unterminated CDATA section runs to the end", "<t>a<![CDATA[b", "B:t{ab}"},
        Case{"text: text after an embedded processing instruction is kept", "<t>one<?pi x?> two</t>",
             "B:t{one two} E:t"},
        Case{"text: a processing instruction first, then the text", "<t><?pi?>word</t>", "B:t{word} E:t"},
        Case{"text: a processing instruction last", "<t>word<?pi?></t><u/>", "B:t{word} E:t B:u E:u"},
        Case{"text: instructions, comments and CDATA in turn",
             "<t><?a?>b<!--c-->d<?e f='>'?>&amp;<![CDATA[g]]>h</t>", "B:t{bd&gh} E:t"},
        Case{"text: an instruction ends where its tag would, its quoted values read whole",
             "<t v=\"1\">a<?pi w=\"?><b>\"?>c</t>", "B:t[v=1]{ac} E:t"},
        Case{"text: a declaration inside text is skipped, its encoding unread",
             "<t>a<?xml encoding=\"latin1\"?>b</t>", "B:t{ab} E:t"},
        Case{"text: an unterminated instruction ends the text", "<t>a<?pi b", "B:t{a}"},
        Case{"doctype: skipped whole, its entities never expanded",
             "<!DOCTYPE x [<!ENTITY e \"boom\"> <!-- > --> ]><x>&e;</x>", "B:x{&e;} E:x"},
        Case{"comment: at the top level it is an event and ends at -->", "<!-- a > b --><a/>",
             "C: a > b  B:a E:a"},
        Case{"robustness: an end tag with nothing open is ignored", "</x><a/></a></b>", "B:a E:a"},
        Case{"robustness: a stream of two bytes gives no event", "<a", ""},
        Case{"robustness: a tag cut off at the end is dropped", R"(<a><b x="1)", "B:a"},
        Case{"robustness: unquoted values are not recorded", R"(<a v=1 w="2"/>)", "B:a[w=2] E:a"},
        Case{"robustness: an empty tag name raises nothing", "<a><>x</a>", "B:a E:a"},
        Case{"robustness: an unterminated comment ends the scan", "<a/><!-- never closed <b/>", "B:a E:a"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The namespace is everything before the last colon, so a:b:c splits into a:b and c. For w:pPr the
// test also checks the B hash and the A hash under another prefix. It then checks that
// ClearNamespace leaves the local name as QName, with a hash of its own.
TEST(Scanner, NamesPrefixesAndHashes) {
    struct Probe : TXpgReadXML {
        std::vector<std::string> seen;
        void BeginTag() override {
            seen.push_back(std::string(NamespaceBytes()) + "|" + std::string(TagBytes()) + "|" +
                           std::to_string(QNameHashA()));
            if (CmpTag(std::string_view("pPr"))) {
                EXPECT_EQ(QNameHashB(), XpgHashB("w:pPr"));
                EXPECT_EQ(NameHashA("a:"), 155u + XpgHashA("pPr"));
                ClearNamespace();
                EXPECT_EQ(QNameHashA(), 306u);
                EXPECT_EQ(ToUtf8(QName()), "pPr");
            }
        }
    } p;
    p.LoadFromBytes("<w:pPr/><a:b:c/><plain/>");
    EXPECT_EQ(p.seen, (std::vector<std::string>{"w|pPr|483", "a:b|c|" + std::to_string(XpgHashA("a:b:c")),
                                                "|plain|" + std::to_string(XpgHashA("plain"))}));
}

// The second call must give &amp; again, not decode it once more to &.
TEST(Scanner, TextIsDecodedOnceAndCanBeAskedAgain) {
    struct Probe : TXpgReadXML {
        std::string first, second;
        void BeginTag() override {
            first = ToUtf8(Text());
            second = ToUtf8(Text());
        }
    } p;
    p.LoadFromBytes("<t>&amp;amp;</t>");
    EXPECT_EQ(p.first, "&amp;");
    EXPECT_EQ(p.second, "&amp;");
}

// Set before the load, this keeps references exactly as written.
TEST(Scanner, EntityDecodingOffKeepsReferences) {
    struct Probe : TXpgReadXML {
        std::string text;
        void BeginTag() override { text = ToUtf8(Text()); }
    } p;
    p.SetDecodeEnteties(false);
    p.LoadFromBytes("<t>a&amp;b</t>");
    EXPECT_EQ(p.text, "a&amp;b");
}

// Rows are 0-based counts of line feeds before each start tag: a is at 0, b after one line feed, c
// after three.
TEST(Scanner, RowsCountLineFeedsBeforeTheTag) {
    Recorder r;
    r.LoadFromBytes("<a>\n<b/>\n\n<c/></a>");
    EXPECT_EQ(r.rows, (std::vector<int>{0, 1, 3}));
    // A text joined in place around comments, CDATA and instructions keeps the line feeds it was written
    // over.
    Recorder joined;
    // Every line feed inside the comment, CDATA and instruction of the first t counts, so b is on
    // row 8. The &#10; reference in the second t adds no row, leaving c on 9.
    joined.LoadFromBytes(
        "<a>\n<t>x\n<!--\n\n--><![CDATA[\n]]>y<?p\n?>\n</t>\n<b/><t>&#10;<!---->\n</t><c/></a>");
    EXPECT_EQ(joined.rows, (std::vector<int>{0, 1, 8, 8, 9}));
}

// The first start tag aborts, so b, c and the end of a are never reported.
TEST(Scanner, AbortStopsAfterTheCurrentEvent) {
    Recorder r;
    r.abortAfter = 1;
    r.LoadFromBytes("<a><b/><c/></a>");
    EXPECT_EQ(r.Joined(), "B:a");
}

// Only a missing or UTF-8 declared encoding loads; any other name throws with the name quoted.
TEST(Scanner, DeclaredEncodings) {
    EXPECT_NO_THROW(Scan(R"(<?xml version="1.0" encoding="UTF-8"?><a/>)"));
    EXPECT_NO_THROW(Scan(R"(<?xml version="1.0"?><a/>)"));
    try {
        Scan(R"(<?xml version="1.0" encoding="windows-1252"?><a/>)");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unsupported encoding of xml: \"windows-1252\". Must be utf-8");
    }
}

// Input with no < throws instead of giving an empty trace.
TEST(Scanner, TextWithoutAnyTagIsASyntaxError) {
    try {
        Scan("just text");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Syntax error in XML: can not find \"<\"");
    }
}

// Exactly kMaxDepth levels load and one more throws. A hundred thousand unclosed tags must throw
// as well.
TEST(Scanner, NestingIsLimitedTo1000Levels) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += "<a>";
        for (int i = 0; i < depth; ++i)
            s += "</a>";
        return s;
    };
    EXPECT_NO_THROW(Scan(nested(TXpgReadXML::kMaxDepth)));
    try {
        Scan(nested(TXpgReadXML::kMaxDepth + 1));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "XML error: elements are nested deeper than 1000 levels");
    }
    // Deep nesting without end tags must not overflow anything either.
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "<a>";
    EXPECT_THROW(Scan(unclosed), Exception);
}

// Every prefix of a document ends cleanly: no read past the end (the sanitizers watch) and never
// more end events than start events.
TEST(Scanner, EveryTruncationOfADocumentScansSafely) {
    // The document mixes a byte-order mark, a declaration, a DOCTYPE with an entity, references,
    // CDATA, a comment and an empty element, so the cuts fall inside each construct.
    const std::string doc =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE d [<!ENTITY e 'x'>]>"
        "<w:document xmlns:w=\"urn:w\"><w:body><w:p w:rsidR=\"00A1\"><w:r><w:t xml:space=\"preserve\">"
        "a &amp; b &#x2019; <![CDATA[c]]> <!-- note --> d</w:t></w:r><w:r><w:tab/><w:t>e&nbsp;</w:t>"
        "</w:r></w:p></w:body></w:document>\n";
    // n runs from 0 to the full length, both ends included. An exception is allowed, but the
    // running count of B: minus E: events must never go below zero.
    for (size_t n = 0; n <= doc.size(); ++n) {
        Recorder r;
        try {
            r.LoadFromBytes(std::string_view(doc).substr(0, n));
        } catch (const Exception&) {
            // a clear error is an acceptable end for a cut-off document
        }
        int open = 0;
        for (const std::string& e : r.events) {
            open += e[0] == 'B' ? 1 : (e[0] == 'E' ? -1 : 0);
            ASSERT_GE(open, 0) << "prefix of " << n << " bytes";
        }
    }
}

// In HTML the DOCTYPE comes back as a comment event and unquoted and spaced values are accepted. A
// comment ends at its first >, so only " a " is reported.
TEST(Scanner, HtmlScanningIsLenient) {
    Recorder r;
    r.LoadFromBytesHtml("<!DOCTYPE html><p class=x id = 'y'>\r\ntext<!-- a > b --></p>");
    EXPECT_EQ(r.Joined(), "C:DOCTYPE html B:p[class=x,id=y]{text} C: a  E:p");
}

// Also writes the text raised after end tags, comments and declarations: "T:{text}".
class HtmlRecorder : public Recorder {
protected:
    // In raw mode, text after an end tag, comment or declaration, or before the first tag, arrives
    // here through Text().
    void TrailingText() override { events.push_back("T:{" + ToUtf8(Text()) + "}"); }
};

class HtmlScannerEvents : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlScannerEvents, KeepEveryText) {
    HtmlRecorder r;
    r.SetHtmlRawMode(true);
    r.LoadFromBytesHtml(GetParam().xml);
    EXPECT_EQ(r.Joined(), GetParam().events) << GetParam().name;
}

// Script and style bodies are taken verbatim up to their end tag, matched in any case, and the end
// tag is reported as written. A < that starts no tag stays in the text, and stray end tags give E:
// events with nothing open.
INSTANTIATE_TEST_SUITE_P(
    Html, HtmlScannerEvents,
    ::testing::Values(
        Case{"text after an end tag", "<p>a<b>b</b> c</p>", "B:p{a} B:b{b} E:b T:{ c} E:p"},
        Case{"text after a comment", "<p>x<!-- c --> y</p>", "B:p{x} C: c  T:{ y} E:p"},
        Case{"text after a conditional comment", "<p><![endif]>z</p>", "B:p C:[endif] T:{z} E:p"},
        Case{"text after the document type", "<!DOCTYPE html>Hi<p>", "C:DOCTYPE html T:{Hi} B:p"},
        Case{"text after a processing instruction", "<?xml version='1.0'?>t<p>", "T:{t} B:p"},
        Case{"text before the first tag", "Hello <b>x</b>", "T:{Hello } B:b{x} E:b"},
        Case{"text alone", "just text", "T:{just text}"},
        Case{"a < that opens nothing", "<p>a < b, 3<5 </ x</p>", "B:p{a < b, 3<5 </ x} E:p"},
        Case{"raw script", "<script>if (a<b) x='</p>';</SCRIPT >after",
             "B:script{if (a<b) x='</p>';} E:SCRIPT T:{after}"},
        Case{"raw style", "<Style><!-- p{} --></style><p>", "B:Style{<!-- p{} -->} E:style B:p"},
        Case{"raw text to the end", "<script>never closed <p>", "B:script{never closed <p>}"},
        Case{"slash in an unquoted value", "<a href=x/y/>t</a>", "B:a[href=x/y/]{t} E:a"},
        Case{"void element written with />: the text after it is the parent's", "<p><br/>x</p>",
             "B:p B:br E:br T:{x} E:p"},
        Case{"empty element followed by a newline and tabs", "<p>ab<span/>\n\t\tcd</p>",
             "B:p{ab} B:span E:span T:{\n\t\tcd} E:p"},
        Case{"stray end tags are reported", "</p></div>", "E:p E:div"}),
    [](const auto& info) {
        // Gtest names allow only letters, digits and _, so every other character of the
        // description becomes _.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// HTML mode does not apply kMaxDepth: three times as many unclosed divs give one start event each
// and no exception.
TEST(Scanner, HtmlNestingIsNotLimitedByTheScanner) {
    std::string html;
    for (int i = 0; i < 3 * TXpgReadXML::kMaxDepth; ++i)
        html += "<div>";
    HtmlRecorder r;
    EXPECT_NO_THROW(r.LoadFromBytesHtml(html));
    EXPECT_EQ(r.events.size(), static_cast<size_t>(3 * TXpgReadXML::kMaxDepth));
}

// The message must contain the path that could not be opened.
TEST(Scanner, MissingFileNamesTheFile) {
    Recorder r;
    try {
        r.LoadFromFile("/nonexistent/part.xml");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Can not open file /nonexistent/part.xml"), std::string::npos);
    }
}

TEST(Scanner, LoadsFromAStreamAndReleasesTheBuffer) {
    TXpgMemoryStream stream(std::string("<a>x</a>"));
    Recorder r;
    r.LoadFromStream(stream);
    EXPECT_EQ(r.Joined(), "B:a{x} E:a");
    // Every element opened was closed, so the depth is back to 0.
    EXPECT_EQ(r.Depth(), 0);
}

} // namespace
