// The style mapping: the built-in sheet, a document's styles part, document defaults and theme fonts.
#include <gtest/gtest.h>

#include "component/docx/convert/BuiltInStyles.h"
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// Collects ids in the order GetAllStyles returns them, converted to UTF-8, so comparisons check
// order as well as membership.
std::vector<std::string> StyleIds(const TDvkStyles& AStyles) {
    TDvkStyleList list;
    AStyles.GetAllStyles(list);
    std::vector<std::string> ids;
    for (const auto& entry : list)
        ids.push_back(ToUtf8(entry.Id));
    return ids;
}

// Applies only the built-in sheet to an empty document and expects these 22 ids in exactly this
// order.
TEST(BuiltInStyles, TheTwentyTwoStylesOfTheSheet) {
    TLoaded loaded;
    ApplyStylesXml(&loaded.Doc, BuiltInStylesXml());
    const TDvkStyles& styles = *loaded.Doc.Styles();
    const std::vector<std::string> expected = {"Normal",
                                               "DefaultParagraphFont",
                                               "TableNormal",
                                               "TableGrid",
                                               "FootnoteText",
                                               "FootnoteTextChar",
                                               "FootnoteReference",
                                               "EndnoteText",
                                               "EndnoteTextChar",
                                               "EndnoteReference",
                                               "Hyperlink",
                                               "BalloonText",
                                               "BalloonTextChar",
                                               "ListParagraph",
                                               "Heading1",
                                               "Heading2",
                                               "Heading3",
                                               "Heading1Char",
                                               "Heading2Char",
                                               "Heading3Char",
                                               "TOCHeading",
                                               "TOC1"};
    EXPECT_EQ(StyleIds(styles), expected);
    // An id outside the sheet gives a null Find result rather than a placeholder style.
    EXPECT_EQ(styles.Find(u"NoList"), nullptr);
    // The three default slots must point at the same objects that lookup by id returns.
    EXPECT_EQ(styles.DefaultPara(), styles.Find(u"Normal"));
    EXPECT_EQ(styles.DefaultChar(), styles.Find(u"DefaultParagraphFont"));
    EXPECT_EQ(styles.DefaultTable(), styles.Find(u"TableNormal"));
}

TEST(BuiltInStyles, HeadingOneCarriesItsTableRow) {
    TLoaded loaded;
    ApplyStylesXml(&loaded.Doc, BuiltInStylesXml());
    // GetParas returns the style only when it is a paragraph style, so a null here would also
    // catch Heading1 being built as the wrong kind.
    TDvkParaStyle* h1 = loaded.Doc.Styles()->GetParas(u"Heading1");
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1->Name(), u"heading 1");
    EXPECT_EQ(h1->BasedOn(), loaded.Doc.Styles()->Find(u"Normal"));
    // BasedOn and Next both resolve to the Normal object itself, not to a copy.
    EXPECT_EQ(h1->Next(), loaded.Doc.Styles()->Find(u"Normal"));
    EXPECT_EQ(h1->Priority(), 9);
    EXPECT_FALSE(h1->Hidden());
    EXPECT_TRUE(h1->PAPX()->KeepNext());
    EXPECT_DOUBLE_EQ(h1->PAPX()->SpaceBefore(), 24.0);
    EXPECT_DOUBLE_EQ(h1->PAPX()->SpaceAfter(), 0.0);
    // Only Heading2's outline level is checked here.
    EXPECT_EQ(loaded.Doc.Styles()->GetParas(u"Heading2")->PAPX()->OutlineLevel(), 1);
    EXPECT_TRUE(h1->CHPX()->Bold());
    EXPECT_DOUBLE_EQ(h1->CHPX()->Size(), 14.0);
    EXPECT_EQ(h1->CHPX()->Color(), 0x2E74B5u);
    // No theme yet: the major font is an empty name.
    EXPECT_EQ(h1->CHPX()->FontName(), u"");
}

TEST(BuiltInStyles, TableGridAndHiddenStyles) {
    TLoaded loaded;
    ApplyStylesXml(&loaded.Doc, BuiltInStylesXml());
    // GetTables looks the id up among table styles only.
    TDvkTableStyle* grid = loaded.Doc.Styles()->GetTables(u"TableGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->BasedOn(), loaded.Doc.Styles()->Find(u"TableNormal"));
    EXPECT_DOUBLE_EQ(grid->TAPX()->CellMargLeft(), 5.4);
    EXPECT_DOUBLE_EQ(grid->TAPX()->CellMargRight(), 5.4);
    // AddBorderTop is used to read the top border the sheet defined; its style, width and colour
    // come from the sheet.
    TDvkDocPropBorder* top = grid->TAPX()->AddBorderTop();
    EXPECT_EQ(top->Style(), TST_Border::stbSingle);
    EXPECT_DOUBLE_EQ(top->Width(), 0.5);
    EXPECT_EQ(top->Color(), 0xFF000000u);
    // The table style also carries paragraph properties: single line spacing of the multiple kind.
    EXPECT_DOUBLE_EQ(grid->PAPX()->LineSpacing(), 1.0);
    EXPECT_EQ(grid->PAPX()->LineSpacingType(), TDvkPAPLineSpacingType::aplstMultiple);

    // The notes' text styles are hidden while Hyperlink stays visible, so the hidden flag is set
    // per style.
    EXPECT_TRUE(loaded.Doc.Styles()->Find(u"FootnoteText")->Hidden());
    EXPECT_FALSE(loaded.Doc.Styles()->Find(u"Hyperlink")->Hidden());
    // GetCharRuns finds character styles, so BalloonTextChar must have been built as one.
    TDvkCharStyle* balloon = loaded.Doc.Styles()->GetCharRuns(u"BalloonTextChar");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->CHPX()->FontName(), u"Tahoma");
    EXPECT_DOUBLE_EQ(balloon->CHPX()->Size(), 8.0);
}

// Puts AStyles into the package's styles part and ATheme into its theme part around a body that
// defaults to one paragraph "x". It then loads the whole package, so styles go through the same
// path as a real file.
std::unique_ptr<TLoaded> LoadStyles(const std::string& AStyles, const std::string& ABody = P(R("x")),
                                    const std::string& ATheme = "") {
    DocxParts parts;
    parts.body = ABody;
    parts.styles = AStyles;
    parts.theme = ATheme;
    return LoadPackage(parts.Bytes());
}

TEST(DocumentStyles, IdAndDisplayName) {
    // Lookup uses the styleId while Name() keeps the w:name value, and a paragraph's pStyle
    // resolves to that same style object.
    auto loaded = LoadStyles(
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/></w:style>",
        P("<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" + R("Chapter")));
    TDvkParaStyle* style = loaded->Doc.Styles()->GetParas(u"Heading1");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Name(), u"heading 1");
    // ASSERT first so a paragraph without properties stops the test instead of dereferencing null.
    ASSERT_NE(Para(loaded->Doc, 0).PAPX(), nullptr);
    EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->ParaStyle(), style);
}

TEST(DocumentStyles, RepeatedIdMergesTheDefinitions) {
    // Two definitions share the id S and yield a single style. Paragraph properties combine:
    // keepNext comes from the first and centring from the second. For the run, bold from the first
    // is no longer assigned while italic from the second is set.
    auto loaded = LoadStyles(
        "<w:style w:type=\"paragraph\" w:styleId=\"S\"><w:name w:val=\"s\"/><w:pPr><w:keepNext/></w:pPr>"
        "<w:rPr><w:b/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"S\"><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
        "<w:rPr><w:i/></w:rPr></w:style>");
    EXPECT_EQ(StyleIds(*loaded->Doc.Styles()), std::vector<std::string>{"S"});
    TDvkParaStyle* style = loaded->Doc.Styles()->GetParas(u"S");
    EXPECT_TRUE(style->PAPX()->KeepNext());
    EXPECT_EQ(style->PAPX()->Alignment(), TDvkPapTextAlign::dvxptaCenter);
    EXPECT_FALSE(style->CHPX()->Assigned(TDvkChpId::dvxciBold));
    EXPECT_TRUE(style->CHPX()->Italic());
}

TEST(DocumentStyles, KindsDefaultsAndLinks) {
    // B is the default because its w:default is "1", while A's "0" does not count. The numbering
    // style L is left out of the sheet. The untyped U is still found as a paragraph style, but its
    // next and link to A do not resolve. C's basedOn names C itself.
    auto loaded = LoadStyles(
        "<w:style w:type=\"paragraph\" w:default=\"0\" w:styleId=\"A\"><w:name w:val=\"a\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"B\"><w:name w:val=\"b\"/></w:style>"
        "<w:style w:type=\"numbering\" w:styleId=\"L\"><w:name w:val=\"l\"/></w:style>"
        "<w:style w:styleId=\"U\"><w:name w:val=\"untyped\"/><w:next w:val=\"A\"/><w:link "
        "w:val=\"A\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"C\"><w:name w:val=\"c\"/><w:basedOn w:val=\"C\"/>"
        "<w:next w:val=\"A\"/></w:style>");
    TDvkStyles& styles = *loaded->Doc.Styles();
    EXPECT_EQ(StyleIds(styles), (std::vector<std::string>{"A", "B", "U", "C"}));
    EXPECT_EQ(styles.DefaultPara(), styles.Find(u"B"));
    TDvkParaStyle* untyped = styles.GetParas(u"U");
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->Next(), nullptr);
    EXPECT_EQ(untyped->Link(), nullptr);
    TDvkParaStyle* c = styles.GetParas(u"C");
    EXPECT_EQ(c->BasedOn(), nullptr); // a style based on itself is cut
    // Cutting the self-based parent leaves C's other references intact.
    EXPECT_EQ(c->Next(), styles.Find(u"A"));
}

// A paragraph style's link names its character style, which is kept as the style it is.
TEST(DocumentStyles, LinkNamesTheCharacterStyle) {
    // Heading1 links to a character style and P links to a paragraph style, and each resolves as
    // the kind its id has. Q names an id that does not exist, so it gets no link.
    auto loaded = LoadStyles(
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
        "<w:link w:val=\"Heading1Char\"/></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Heading1Char\"><w:name w:val=\"Heading 1 Char\"/>"
        "<w:link w:val=\"Heading1\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"P\"><w:name w:val=\"p\"/><w:link "
        "w:val=\"Heading1\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Q\"><w:name w:val=\"q\"/><w:link "
        "w:val=\"None\"/></w:style>");
    TDvkStyles& styles = *loaded->Doc.Styles();
    EXPECT_EQ(styles.GetParas(u"Heading1")->Link(), styles.GetCharRuns(u"Heading1Char"));
    EXPECT_EQ(styles.GetParas(u"P")->Link(), styles.GetParas(u"Heading1"));
    EXPECT_EQ(styles.GetParas(u"Q")->Link(), nullptr);
    // Copying a sheet keeps the link to the character style.
    TDvkStyles copy;
    // Assign copies the sheet into a separate object; the copied link must point into the copy, so
    // it is compared with the copy's own character style.
    copy.Assign(styles);
    TDvkParaStyle* copied = copy.GetParas(u"Heading1");
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->Link(), nullptr);
    EXPECT_EQ(copied->Link(), copy.GetCharRuns(u"Heading1Char"));
}

TEST(DocumentStyles, SharedIdIsUsedOnlyAsTheKindTheReferenceNeeds) {
    // The character style and the paragraph style share the id X, and both stay in the sheet. A
    // pStyle takes the paragraph one and an rStyle the character one.
    auto loaded =
        LoadStyles("<w:style w:type=\"character\" w:styleId=\"X\"><w:name w:val=\"x "
                   "char\"/><w:rPr><w:b/></w:rPr></w:style>"
                   "<w:style w:type=\"paragraph\" w:styleId=\"X\"><w:name w:val=\"x para\"/></w:style>",
                   P("<w:pPr><w:pStyle w:val=\"X\"/></w:pPr><w:r><w:rPr><w:rStyle "
                     "w:val=\"X\"/></w:rPr><w:t>t</w:t></w:r>"));
    TDvkStyles& styles = *loaded->Doc.Styles();
    ASSERT_NE(styles.GetParas(u"X"), nullptr);
    ASSERT_NE(styles.GetCharRuns(u"X"), nullptr);
    TDvkLogPara& para = Para(loaded->Doc, 0);
    EXPECT_EQ(para.PAPX()->ParaStyle(), styles.GetParas(u"X"));
    // The run is the paragraph's first item; its CHPX must exist before its style is read.
    ASSERT_NE(para.GetItems(0)->CHPX(), nullptr);
    EXPECT_EQ(para.GetItems(0)->CHPX()->Style(), styles.GetCharRuns(u"X"));
}

TEST(DocumentStyles, MissingStyleReferencesGiveNoStyle) {
    // Both references name the unknown id "Nope": one on a paragraph, one on a table.
    auto loaded = LoadStyles("<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:name w:val=\"a\"/></w:style>",
                             P("<w:pPr><w:pStyle w:val=\"Nope\"/></w:pPr>" + R("x")) +
                                 "<w:tbl><w:tblPr><w:tblStyle w:val=\"Nope\"/></w:tblPr><w:tr><w:tc>" +
                                 P(R("c")) + "</w:tc></w:tr></w:tbl>");
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    // A paragraph with an unknown style may end up with no properties at all, or with properties
    // whose style is null; either passes.
    EXPECT_TRUE(para.PAPX() == nullptr || para.PAPX()->ParaStyle() == nullptr);
    // The body's paragraph list holds the paragraph at index 0 and the table at index 1.
    const TDvkTable* table = loaded->Doc.Paras().GetTables(1);
    EXPECT_EQ(table->TAPX()->StyleRef(), nullptr);
}

TEST(DocumentStyles, ParagraphDefaultsWithoutPropertiesStillSetTheMasters) {
    // An empty pPrDefault still makes the load set the master paragraph properties: no space after
    // and single line spacing.
    auto loaded = LoadStyles("<w:docDefaults><w:pPrDefault/></w:docDefaults>");
    EXPECT_DOUBLE_EQ(loaded->Doc.MasterPAP()->SpaceAfter(), 0.0);
    EXPECT_DOUBLE_EQ(loaded->Doc.MasterPAP()->LineSpacing(), 1.0);
}

TEST(DocumentStyles, ThemeFontsFeedThemeReferences) {
    // The theme's major and minor latin typefaces are given distinct names so the two theme
    // references can be told apart.
    const std::string theme =
        "<?xml version=\"1.0\"?><a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
        "<a:themeElements><a:fontScheme name=\"f\"><a:majorFont><a:latin typeface=\"Major "
        "Sans\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Minor "
        "Serif\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
    auto loaded =
        LoadStyles("<w:style w:type=\"character\" w:styleId=\"H\"><w:name w:val=\"h\"/>"
                   "<w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\"/></w:rPr></w:style>",
                   P("<w:r><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\"/></w:rPr><w:t>t</w:t></w:r>"), theme);
    // The major font is published on the sheet, and a style's asciiTheme="majorHAnsi" resolves to
    // it.
    EXPECT_EQ(loaded->Doc.Styles()->MajorFont(), u"Major Sans");
    EXPECT_EQ(loaded->Doc.Styles()->GetCharRuns(u"H")->CHPX()->FontName(), u"Major Sans");
    ASSERT_NE(Para(loaded->Doc, 0).GetItems(0)->CHPX(), nullptr);
    // A direct run property with minorHAnsi resolves to the minor typeface.
    EXPECT_EQ(Para(loaded->Doc, 0).GetItems(0)->CHPX()->FontName(), u"Minor Serif");
}

} // namespace
