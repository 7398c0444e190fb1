// Legacy VML content (w:pict, w:object) never changes what the body shows: a document reads exactly as
// the same document with every w:pict and w:object removed, and the words of a text box go to its own
// text-box sub-document, never to the body.
#include <gtest/gtest.h>

#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// AXml with every element named AName removed, content and all (nested ones included). The fixtures
// hold no ">" inside attribute values.
std::string RemoveElements(const std::string& AXml, const std::string& AName) {
    // Scans tag by tag, with depth counting how many removed elements are open around the current
    // position; text and tags are kept only while depth is 0.
    std::string out;
    int depth = 0;
    size_t pos = 0;
    for (size_t lt = AXml.find('<'); lt != std::string::npos; lt = AXml.find('<', pos)) {
        if (depth == 0) out += AXml.substr(pos, lt - pos);
        // Jumps past the tag's closing '>', which is why the fixtures may hold no '>' inside an
        // attribute value.
        pos = AXml.find('>', lt) + 1;
        const std::string tag = AXml.substr(lt, pos - lt);
        // Closing tags start with "</", so their name begins one character later.
        const size_t nameStart = tag[1] == '/' ? 2 : 1;
        // The name ends at the first space, '/' or '>', so "<w:pictx/>" yields "w:pictx" and is
        // kept when AName is "w:pict".
        if (tag.substr(nameStart, tag.find_first_of(" />", nameStart) - nameStart) != AName) {
            if (depth == 0) out += tag;
        } else if (nameStart == 2) {
            // A closing tag of AName ends one removed element; with nesting, depth only returns to
            // 0 at the outermost close.
            --depth;
        } else if (tag[tag.size() - 2] != '/') {
            // Only an opening tag raises depth; a self-closing "<w:pict/>" ends in "/>" and leaves
            // depth unchanged, so it is simply dropped.
            ++depth;
        }
    }
    // Adds whatever text follows the last tag.
    return out + AXml.substr(pos);
}

std::string WithoutVml(const std::string& ABody) {
    // w:pict is stripped first, so a w:object nested in a w:pict is already gone when the second
    // pass runs.
    return RemoveElements(RemoveElements(ABody, "w:pict"), "w:object");
}

// Wraps ABlocks in the VML text-box markup, so a case can give just the paragraphs meant for the
// box.
std::string TextBox(const std::string& ABlocks) {
    return "<v:textbox inset=\"7.2pt,3.6pt,7.2pt,3.6pt\"><w:txbxContent>" + ABlocks +
           "</w:txbxContent></v:textbox>";
}

// The first case's v:shape names this shape type in its type attribute.
const std::string kShapeType = "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
                               "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/>"
                               "<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";

struct TVmlCase {
    const char* Name;
    std::string Body;
    // The expected sum over every text-box sub-document, checked against the loop at the end of
    // the parameterized test.
    int64_t TextBoxWords; // of all text-box sub-documents together
};

// Built once, on the first call, and reused by the test instantiation.
const std::vector<TVmlCase>& Cases() {
    static const std::vector<TVmlCase> cases = {
        {"text box as the fallback of a drawing text box",
         P(R("Before the box") +
           "<w:r><mc:AlternateContent><mc:Choice "
           "Requires=\"wps\"><w:drawing><wp:anchor><a:graphic><a:graphicData>"
           "<wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>Boxed words here</w:t></w:r></w:p>"
           "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing>"
           "</mc:Choice><mc:Fallback><w:pict>" +
           kShapeType +
           "<v:shape id=\"Text Box 2\" type=\"#_x0000_t202\" style=\"position:absolute;width:185pt\">" +
           TextBox(P(R("Boxed words here")) + P(R("and more"))) +
           "<w10:wrap type=\"square\"/></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>" +
           R(" after the box.")) +
             P(R("Next paragraph.")),
         5},
        {"rectangle then oval",
         P(R("Shapes") + "<w:r><w:pict><v:rect style=\"width:10pt\"/><v:oval fillcolor=\"red\">" +
           TextBox(P(R("oval text"))) + "</v:oval></w:pict></w:r>" + R(" end")),
         2},
        {"object with a text box and formatting runs inside",
         P(R("An equation") +
           "<w:r><w:object w:dxaOrig=\"1440\" w:dyaOrig=\"720\"><v:shape id=\"e\" style=\"width:72pt\">"
           "<v:imagedata r:id=\"rId5\" o:title=\"\"/>" +
           TextBox(P("<w:r><w:rPr><w:b/><w:i/><w:sz w:val=\"40\"/></w:rPr><w:t>bold words</w:t></w:r>"
                     "<w:ins w:id=\"1\" w:author=\"A\"><w:r><w:t>inserted</w:t></w:r></w:ins>")) +
           "</v:shape><o:OLEObject Type=\"Embed\" ProgID=\"Equation.3\" r:id=\"rId6\"/></w:object></w:r>" +
           R(" in the text.")),
         0}, // an object's text box is never read
        {"horizontal rule and a picture between words",
         P(R("one") +
           "<w:r><w:pict><v:rect style=\"width:0;height:1.5pt\" o:hralign=\"center\" o:hrstd=\"t\" "
           "o:hr=\"t\" fillcolor=\"#a0a0a0\" stroked=\"f\"/></w:pict></w:r>" +
           R(" two") +
           "<w:r><w:pict><v:shape type=\"#_x0000_t75\"><v:imagedata "
           "r:id=\"rId9\"/></v:shape></w:pict></w:r>" +
           R(" three")),
         0},
        {"text box inside a text box, in a table cell",
         "<w:tbl><w:tr><w:tc>" +
             P(R("cell") + "<w:r><w:pict><v:shape>" +
               TextBox(P(R("outer") + "<w:r><w:pict><v:roundrect>" + TextBox(P(R("inner"))) +
                         "</v:roundrect></w:pict></w:r>")) +
               "</v:shape></w:pict></w:r>" + R(" text")) +
             "</w:tc></w:tr></w:tbl>" + P(R("Closing words.")),
         2}, // a v:shape of no shape type and no path is read as a rectangle, so its text box is kept
        {"broken VML: unreadable Booleans, unknown elements, formulas in the picture",
         P(R("Still") +
           "<w:r><w:pict><v:formulas><v:f eqn=\"val #0\"/></v:formulas><v:shape stroked=\"on\">"
           "<v:h switch=\"maybe\"/><v:unknown><w:p><w:r><w:t>lost</w:t></w:r></w:p></v:unknown>"
           "</v:shape><w:p><w:r><w:t>stray</w:t></w:r></w:p></w:pict></w:r>" +
           R(" counted.")),
         0},
    };
    return cases;
}

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const TVmlCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class VmlBodyCount : public ::testing::TestWithParam<TVmlCase> {};

TEST_P(VmlBodyCount, ReadsAsTheDocumentWithoutItsVml) {
    const std::string& body = GetParam().Body;
    const std::string stripped = WithoutVml(body);
    // Confirms the stripping removed every VML element, so the two documents compared below really
    // differ in their markup.
    ASSERT_EQ(stripped.find("w:pict"), std::string::npos);
    ASSERT_EQ(stripped.find("w:object"), std::string::npos);
    auto with = LoadBody(body);
    auto without = LoadBody(stripped);
    // Both the item texts and the word counts must match.
    EXPECT_EQ(ItemTexts(with->Doc), ItemTexts(without->Doc));
    EXPECT_EQ(CountParasWords(with->Doc.Paras()), CountParasWords(without->Doc.Paras()));
    // Rules out a trivial pass where both documents read as empty, giving 0 == 0.
    EXPECT_GT(CountParasWords(with->Doc.Paras()), 0);
    int64_t textBoxWords = 0;
    // Sums the words of every text-box sub-document, so nested boxes, which each get their own
    // sub-document, all count toward the total.
    for (int32_t i = 0; i < with->Doc.TextBoxes()->Count(); ++i)
        textBoxWords += CountParasWords(with->Doc.TextBoxes()->GetItems(i)->Paras());
    EXPECT_EQ(textBoxWords, GetParam().TextBoxWords);
}

// Test names must hold only letters, digits and underscores, so "rectangle then oval" becomes
// "rectangle_then_oval".
INSTANTIATE_TEST_SUITE_P(Cases, VmlBodyCount, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TVmlCase>& AInfo) {
                             std::string name;
                             for (const char c : std::string(AInfo.param.Name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(VmlBodyCount, RemovingVmlLeavesTheRestAsWritten) {
    // Covers an attribute on the removed element, a nested self-closing w:pict, a child element
    // dropped with its parent, and a name that only starts with "w:pict".
    EXPECT_EQ(WithoutVml("<a/><w:pict x=\"1\"><w:pict/><v:r/></w:pict><b/><w:object/><w:pictx/>"),
              "<a/><b/><w:pictx/>");
}

} // namespace
