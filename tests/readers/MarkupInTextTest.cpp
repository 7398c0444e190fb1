// A processing instruction, comment or CDATA section inside the text of an .odt paragraph or an HTML
// element leaves the text on both of its sides to the paragraph.
#include <gtest/gtest.h>

#include "tests/fixtures/MarkupInText.h"
#include "tests/readers/html/HtmlTestUtil.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace qs_test;

namespace {

TEST(MarkupInText, AnOdtParagraphKeepsTheTextOnBothSides) {
    for (const std::string& markup : kMarkupInText)
        for (const TMarkupShape& shape : MarkupShapes()) {
            SCOPED_TRACE(markup + " " + shape.Name);
            const std::string text = shape.Make(markup, "<text:span>", "</text:span>");
            auto loaded = odt_test::LoadBody(odt_test::P(text) + "<text:h text:outline-level=\"1\">" + text +
                                             "</text:h>");
            EXPECT_EQ(ItemTexts(loaded->Doc), (std::vector<std::string>{"one two", "one two"}));
        }
}

TEST(MarkupInText, AnHtmlElementKeepsTheTextOnBothSides) {
    for (const std::string& markup : kMarkupInText)
        for (const TMarkupShape& shape : MarkupShapes()) {
            SCOPED_TRACE(markup + " " + shape.Name);
            const std::string text = shape.Make(markup, "<b>", "</b>");
            EXPECT_EQ(BodyWords("<html><body><p>" + text + "</p><h1>" + text + "</h1></body></html>"), 4);
        }
}

} // namespace
