// Headings take "heading N" paragraph styles, created in the style sheet when first used, so an
// OpenDocument text splits into parts at its headings as a .docx does.
#include <gtest/gtest.h>

#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

// A paragraph without paragraph properties has no style, and this helper reads that as null, as
// for the plain body paragraph.
const TDvkParaStyle* StyleOf(const TDvkLogPara& APara) {
    return APara.PAPX() ? APara.PAPX()->ParaStyle() : nullptr;
}

// Lists every style in the sheet in the order GetAllStyles gives, which the order-of-first-use
// test relies on.
std::vector<std::string> StyleIds(const TDvkLogDocEditor& ADoc) {
    TDvkStyleList all;
    ADoc.Styles()->GetAllStyles(all);
    std::vector<std::string> ids;
    for (const TDvkStyleEntry& entry : all)
        ids.push_back(ToUtf8(entry.Id));
    return ids;
}

TEST(OdtHeadings, OutlineLevelChoosesTheStyle) {
    struct TCase {
        const char* name;
        const char* attribute;
        const char* id;
        const char* styleName;
    };
    // Levels are clamped to 1..10: a missing, zero, negative or non-numeric level gives 1, and 99
    // gives 10.
    const TCase cases[] = {
        {"no level is level 1", "", "Heading1", "heading 1"},
        {"level 2", " text:outline-level=\"2\"", "Heading2", "heading 2"},
        {"level 10", " text:outline-level=\"10\"", "Heading10", "heading 10"},
        {"a level past 10 is 10", " text:outline-level=\"99\"", "Heading10", "heading 10"},
        {"level 0 is level 1", " text:outline-level=\"0\"", "Heading1", "heading 1"},
        {"a negative level is level 1", " text:outline-level=\"-3\"", "Heading1", "heading 1"},
        {"an unreadable level is level 1", " text:outline-level=\"two\"", "Heading1", "heading 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a fresh document, so its sheet holds only the one heading style.
        const auto loaded = LoadBody(std::string("<text:h") + c.attribute + ">Title</text:h>" + P("body"));
        const TDvkParaStyle* style = StyleOf(*loaded->Doc.Paras().GetParas(0));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(ToUtf8(style->Id()), c.id);
        EXPECT_EQ(ToUtf8(style->Name()), c.styleName);
        EXPECT_FALSE(style->Hidden());
        EXPECT_EQ(StyleOf(*loaded->Doc.Paras().GetParas(1)), nullptr);
        EXPECT_EQ(StyleIds(loaded->Doc), std::vector<std::string>{c.id});
    }
}

// Headings at levels 2, 1 and 2 around a paragraph: the sheet gets Heading2 then Heading1, and the
// last heading, at index 3 after the paragraph x, shares the first heading's style object.
TEST(OdtHeadings, OneStylePerLevelInOrderOfFirstUse) {
    const auto loaded = LoadBody("<text:h text:outline-level=\"2\">a</text:h>"
                                 "<text:h text:outline-level=\"1\">b</text:h>" +
                                 P("x") + "<text:h text:outline-level=\"2\">c</text:h>");
    const TDvkLogParas& paras = loaded->Doc.Paras();
    EXPECT_EQ(StyleIds(loaded->Doc), (std::vector<std::string>{"Heading2", "Heading1"}));
    EXPECT_EQ(StyleOf(*paras.GetParas(0)), StyleOf(*paras.GetParas(3)));
    EXPECT_NE(StyleOf(*paras.GetParas(0)), StyleOf(*paras.GetParas(1)));
}

TEST(OdtHeadings, HeadingsInListsAndCellsTakeTheirStyleToo) {
    // The label in text:number is left out of the visible text, and the cell's heading, with no
    // level, takes level 1 and so the same style as the listed heading.
    const auto loaded = LoadBody("<text:list><text:list-item><text:h text:outline-level=\"1\">"
                                 "<text:number>1.</text:number>Listed</text:h></text:list-item></text:list>"
                                 "<table:table><table:table-row><table:table-cell><text:h>In cell</text:h>"
                                 "</table:table-cell></table:table-row></table:table>");
    const TDvkLogParas& paras = loaded->Doc.Paras();
    // The list adds no item of its own, and the table is one item, at index 1.
    ASSERT_EQ(paras.Count(), 2);
    EXPECT_EQ(VisibleParaText(*paras.GetParas(0)), u"Listed");
    ASSERT_NE(StyleOf(*paras.GetParas(0)), nullptr);
    const TDvkLogPara& inCell = *paras.GetTables(1)->GetRows(0)->GetCells(0)->Paras().GetParas(0);
    EXPECT_EQ(StyleOf(inCell), StyleOf(*paras.GetParas(0)));
}

TEST(OdtHeadings, ADocumentWithoutHeadingsHasNoStyles) {
    // Without headings the sheet stays empty: no built-in styles are kept.
    const auto loaded = LoadBody(P("just text"));
    EXPECT_TRUE(StyleIds(loaded->Doc).empty());
}

} // namespace
