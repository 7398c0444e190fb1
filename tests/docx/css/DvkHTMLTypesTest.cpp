/*
 * Checks the lookup tables used for HTML: colour names, character entities, tag names and
 * attribute names, each queried by name and answering with a flag and an out value, or with an id.
 * Colour and tag lookups ignore case, entity lookup does not, and unknown names are rejected.
 */
#include "component/docx/css/DvkHTMLTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlTypes, ColourNamesIgnoreCase) {
    struct Case {
        const char16_t* Name;
        bool Found;
        uint32_t Color;
    };
    // Neither the empty name nor a name holding a non-ASCII letter is found.
    const Case cases[] = {
        {u"Red", true, 16711680},  {u"red", true, 16711680}, {u"graytext", true, 10526880},
        {u"grey", true, 0x808080}, {u"black", true, 0},      {u"darkred", true, 0x8B0000},
        {u"notacolour", false, 0}, {u"", false, 0},          {u"r\u00E9d", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Name));
        // Starts non-zero so that a found black is seen to be written as 0.
        uint32_t color = 12345;
        EXPECT_EQ(HtmlColorByName(c.Name, color), c.Found);
        if (c.Found) {
            EXPECT_EQ(color, c.Color);
        }
    }
}

TEST(HtmlTypes, EntityNamesKeepTheirCase) {
    char32_t ch = 0;
    ASSERT_TRUE(HtmlEntityByName(u"eacute", ch));
    EXPECT_EQ(ch, 233u);
    ASSERT_TRUE(HtmlEntityByName(u"Eacute", ch));
    EXPECT_EQ(ch, 201u);
    ASSERT_TRUE(HtmlEntityByName(u"euro", ch));
    EXPECT_EQ(ch, 0x20ACu);
    ASSERT_TRUE(HtmlEntityByName(u"nbsp", ch));
    EXPECT_EQ(ch, 160u);
    // Entity lookup is case-sensitive: EURO misses although euro is found, and eacute and Eacute
    // give different characters.
    EXPECT_FALSE(HtmlEntityByName(u"EURO", ch));
    EXPECT_FALSE(HtmlEntityByName(u"apos", ch)); // not an HTML 4 entity
}

TEST(HtmlTypes, TagNamesGiveTheirIds) {
    TDvkHTagId tag = TDvkHTagId::dvxtUNKNOWN;
    ASSERT_TRUE(HtmlTagByName(u"TD", tag));
    EXPECT_EQ(tag, TDvkHTagId::dvxtTD);
    ASSERT_TRUE(HtmlTagByName(u"td", tag));
    EXPECT_EQ(tag, TDvkHTagId::dvxtTD);
    ASSERT_TRUE(HtmlTagByName(u"a", tag));
    // The numeric ids of a and var are pinned, so reordering the tag enumeration makes this test
    // fail.
    EXPECT_EQ(static_cast<int>(tag), 2);
    ASSERT_TRUE(HtmlTagByName(u"var", tag));
    EXPECT_EQ(static_cast<int>(tag), 98);
    // The unknown id still has a printable name.
    EXPECT_EQ(HtmlTagName(TDvkHTagId::dvxtUNKNOWN), "unknown");
    // Custom elements, and the names of the entries that are no elements, give no id.
    EXPECT_FALSE(HtmlTagByName(u"my-widget", tag));
    // text and doctype are table entries that are not elements, so they give no id.
    EXPECT_FALSE(HtmlTagByName(u"text", tag));
    EXPECT_FALSE(HtmlTagByName(u"doctype", tag));
}

TEST(HtmlTypes, AttributeIds) {
    EXPECT_EQ(HtmlAttributeId(u"align"), kHtmlAttrAlign);
    EXPECT_EQ(HtmlAttributeId(u"BGCOLOR"), kHtmlAttrBgColor);
    EXPECT_EQ(HtmlAttributeId(u"height"), kHtmlAttrHeight);
    EXPECT_EQ(HtmlAttributeId(u"nowrap"), kHtmlAttrNoWrap);
    EXPECT_EQ(HtmlAttributeId(u"valign"), kHtmlAttrVAlign);
    EXPECT_EQ(HtmlAttributeId(u"width"), kHtmlAttrWidth);
    // Two different results for names outside the listed constants: 0 for abbr and -1 for data-x.
    EXPECT_EQ(HtmlAttributeId(u"abbr"), 0);
    EXPECT_EQ(HtmlAttributeId(u"data-x"), -1);
}

} // namespace
