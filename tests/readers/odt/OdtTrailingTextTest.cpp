// Marking the text that follows end tags and empty-element tags, so the simple DOM keeps it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "component/readers/odt/OdtTrailingText.h"
#include "tests/fixtures/Repeated.h"

namespace {

// Checks MarkTrailingText, which copies XML and wraps each stretch of text that follows an end tag
// or an empty-element tag in <#text>...</#text>. Text right after a start tag stays unmarked. The
// cases show several rules: quoted attribute values may hold > and / without ending the tag or
// making it empty; comments, CDATA and processing instructions join a marked stretch but their
// contents are never read as tags; declarations before the root are copied as they stand. The
// budget passed in is charged exactly the size of the output.
TEST(OdtTrailingText, MarksTextAfterEndAndEmptyTags) {
    struct TCase {
        const char* name;
        const char* xml;
        const char* marked;
    };
    const TCase cases[] = {
        {"text after an end tag", "<p>a<s>b</s>c</p>", "<p>a<s>b</s><#text>c</#text></p>"},
        {"text after an empty tag", "<p>a<b/>c</p>", "<p>a<b/><#text>c</#text></p>"},
        {"empty tag with attributes and space", "<p><b x=\"1\" />c</p>",
         "<p><b x=\"1\" /><#text>c</#text></p>"},
        {"start tag text stays its own", "<p>a</p>", "<p>a</p>"},
        {"nothing between tags: no marker", "<p><s>b</s></p>", "<p><s>b</s></p>"},
        {"white space is text", "<p><s>a</s> <s>b</s></p>", "<p><s>a</s><#text> </#text><s>b</s></p>"},
        {"quoted values may hold > and /", "<p><a h=\"x/>y\" g='>'>t</a>u</p>",
         "<p><a h=\"x/>y\" g='>'>t</a><#text>u</#text></p>"},
        {"a slash in a value does not make a tag empty", "<p><a h=\"/\">t</a></p>",
         "<p><a h=\"/\">t</a></p>"},
        {"comment after an end tag", "<p><s>a</s><!-- c -->b</p>",
         "<p><s>a</s><#text><!-- c -->b</#text></p>"},
        {"CDATA after an end tag", "<p><s>a</s><![CDATA[<b>]]></p>",
         "<p><s>a</s><#text><![CDATA[<b>]]></#text></p>"},
        {"end tags inside comments and CDATA are not tags", "<p><!-- </x>y --><![CDATA[</x>y]]></p>",
         "<p><!-- </x>y --><![CDATA[</x>y]]></p>"},
        {"declaration and processing instruction copied",
         "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"</x>\">]><p/>",
         "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"</x>\">]><p/>"},
        {"the marked text goes on over a processing instruction", "<p><b/>x<?pi?>y</p>",
         "<p><b/><#text>x<?pi?>y</#text></p>"},
        {"a processing instruction after an end tag", "<p><s>a</s><?pi?>b</p>",
         "<p><s>a</s><#text><?pi?>b</#text></p>"},
        {"a processing instruction ends at the scanner's \">\"", "<p><s>a</s><?pi v=\"?>\"?>b<c/></p>",
         "<p><s>a</s><#text><?pi v=\"?>\"?>b</#text><c/></p>"},
        {"text after the last tag", "<p/>tail", "<p/><#text>tail</#text>"},
        {"no tags at all", "just text", "just text"},
        {"empty input", "", ""},
        {"tag cut off by the end", "<p>a</s", "<p>a</s"},
        {"value cut off by the end", "<p a=\"x", "<p a=\"x"},
        {"comment cut off by the end", "<p/>x<!-- y", "<p/><#text>x<!-- y</#text>"},
        {"lone < at the end", "<p/>a<", "<p/><#text>a</#text><"},
    };
    // Each case uses a fresh default budget. Cut-off input is copied as it is. An open tag or open
    // value stays unmarked, a cut-off comment stays inside the marked text, and a lone trailing <
    // is left after the closing marker.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadBudget budget;
        EXPECT_EQ(MarkTrailingText(c.xml, budget).View(), c.marked);
        // The amount spent equals the byte length of the marked output, so the budget is charged
        // for exactly the bytes of the copy.
        EXPECT_EQ(budget.Spent(), std::string_view(c.marked).size());
    }
}

// Text after empty elements takes four times its bytes once marked: the copy is refused by a budget that
// cannot hold it, before it is made.
TEST(OdtTrailingText, TheMarkedCopyIsSpentBeforeItIsMade) {
    // Each 5-byte "<a/>x" becomes "<a/><#text>x</#text>", which is 4 + 7 + 1 + 8 = 20 bytes. The
    // marked copy is therefore exactly 4 times the size of the input.
    const std::string xml = qs_test::Repeated("<a/>x", 1000);
    TLoadBudget small(4 * xml.size() - 1);
    // A budget one byte short of the output size throws.
    EXPECT_THROW(MarkTrailingText(xml, small), TLoadLimitExceeded);
    TLoadBudget enough(4 * xml.size());
    // A budget of exactly the output size is enough.
    EXPECT_EQ(MarkTrailingText(xml, enough).Size(), 4 * xml.size());
}

} // namespace
