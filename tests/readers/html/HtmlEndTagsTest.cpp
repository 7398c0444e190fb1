// End tags read as a browser reads them: an end tag closes the innermost open element of its name with
// the elements opened inside it, and is ignored where no element of that name is open or where a table, a
// row or a cell stands between. The parts by heading and their words are those a browser shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "component/model/core/DvkPAP.h"
#include "tests/fixtures/PartWords.h"
#include "tests/readers/html/HtmlTestUtil.h"

using namespace qs_test;

namespace {

struct TEndTagCase {
    const char* Name;
    std::string Html;
    std::vector<std::pair<std::string, int64_t>> Parts; // by Heading1, in order
    std::string Unnumbered;                             // text of a body paragraph outside every list
};

const TDvkLogPara* ParaWithText(const TDvkLogParas& AParas, const std::string& AText) {
    for (int32_t i = 0; i < AParas.Count(); ++i)
        if (AParas.GetItems(i)->IsPara() && ItemText(*AParas.GetItems(i)) == AText)
            return static_cast<const TDvkLogPara*>(AParas.GetItems(i));
    return nullptr;
}

TEST(HtmlEndTags, GiveThePartsAndWordsABrowserShows) {
    const TEndTagCase cases[] = {
        {"the heading with an open span",
         "<h1>Chapter <span>One</h1><p>First words.</p><p>More words.</p><h1>Chapter Two</h1>"
         "<p>Last words here.</p>",
         {{"Chapter One", 6}, {"Chapter Two", 5}},
         ""},
        {"the cell with an open b",
         "<h1>Table</h1><table><tr><td>A<b>x</td><td>B</td></tr></table><h1>After</h1><p>two words</p>",
         {{"Table", 3}, {"After", 3}},
         ""},
        {"the stray span end tag", "<h1>One</h1><p>a wor</span>d here</p>", {{"One", 4}}, ""},
        {"an end tag of an element outside the current cell",
         "<h1>One</h1><div><table><tr><td>in</div> cell</td></tr></table><p>after the table</p></div>"
         "<h1>Two</h1><p>end</p>",
         {{"One", 6}, {"Two", 2}},
         ""},
        {"nested lists",
         "<h1>List</h1><ul><li>one<ul><li>two<li>three</ul><li>four</ul><p>after</p><h1>Next</h1><p>x</p>",
         {{"List", 6}, {"Next", 2}},
         "after"},
    };
    for (const TEndTagCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto file = ReadHtml(c.Html);
        const TDvkLogParas& paras = file->Editor()->Paras();
        EXPECT_EQ(CountPartWords(paras, u"Heading1").Parts, c.Parts);
        if (c.Unnumbered.empty()) continue;
        const TDvkLogPara* para = ParaWithText(paras, c.Unnumbered);
        ASSERT_NE(para, nullptr);
        EXPECT_TRUE(!para->PAPX() || !para->PAPX()->Numbering());
    }
}

} // namespace
