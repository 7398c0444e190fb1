// Font, colour and style tables, character and paragraph properties, tab stops and borders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"
#include "tests/fixtures/PartWords.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;
using qs_test::CountPartWords;
using qs_test::TPartWords;

namespace {

// Loads small RTF strings with LoadRtf and checks what the reader makes of them. The checks cover
// character properties in the bag of the run "X", font and colour tables, paragraph properties,
// tab stops and borders, style sheets and their ids, and heading styles made from outline levels,
// with CountPartWords splitting the result into parts. Cases that need a font or colour prepend
// kTables. Its colour table starts with an empty entry, so \cf1 is red 255 and \cf2 is blue 255.
// Lengths in the input are twips and come out in points, at twenty twips to a point.
const std::string kTables = "{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial Black;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// The bag of the run showing "X" in the first paragraph.
const TDvkCHPX* BagOfX(const TDvkLogDocEditor& ADoc) {
    // A missing run gives a null bag, so callers can report the miss with ASSERT_NE instead of
    // dereferencing null.
    const TDvkCharRun* run = RunWithText(Para(ADoc, 0), "X");
    return run ? run->CHPX() : nullptr;
}

TEST(RtfFormatting, CharacterProperties) {
    struct TCase {
        const char* name;
        std::string body;
        std::function<void(const TDvkCHPX&)> check;
    };
    using U = TDvkChpUnderline;
    // Each body is wrapped in {\rtf1 ...}. \fs counts half-points, so \fs24 gives 12. \cf0 picks
    // the empty first colour entry and gives 0, while a number past the table leaves the default
    // colour.
    const TCase cases[] = {
        {"bold", "\\b X", [](const TDvkCHPX& c) { EXPECT_TRUE(c.Bold()); }},
        {"bold off", "\\b\\b0 X", [](const TDvkCHPX& c) { EXPECT_FALSE(c.Bold()); }},
        {"bold 2 is off", "\\b\\b2 X", [](const TDvkCHPX& c) { EXPECT_FALSE(c.Bold()); }},
        {"italic", "\\i X", [](const TDvkCHPX& c) { EXPECT_TRUE(c.Italic()); }},
        {"double underline", "\\uldb X", [](const TDvkCHPX& c) { EXPECT_EQ(c.Underline(), U::dvxcuDouble); }},
        {"underline kind by number", "\\uldb3 X",
         [](const TDvkCHPX& c) { EXPECT_EQ(c.Underline(), U::dvxcuThick); }},
        {"underline", "\\ul X", [](const TDvkCHPX& c) { EXPECT_EQ(c.Underline(), U::dvxcuSingle); }},
        {"no underline", "\\ul\\ulnone X", [](const TDvkCHPX& c) { EXPECT_EQ(c.Underline(), U::dvxcuNone); }},
        {"last size wins", "\\fs28\\fs24 X", [](const TDvkCHPX& c) { EXPECT_DOUBLE_EQ(c.Size(), 12.0); }},
        {"strike whatever the number", "\\strike0 X",
         [](const TDvkCHPX& c) { EXPECT_TRUE(c.StrikeThrough()); }},
        {"superscript", "\\super X",
         [](const TDvkCHPX& c) { EXPECT_EQ(c.SubSuperscript(), TDvkChpSubSuperscript::dvxcssSuperscript); }},
        {"font from the table", kTables + "\\f1 X",
         [](const TDvkCHPX& c) { EXPECT_EQ(ToUtf8(c.FontName()), "Arial Black"); }},
        {"font not in the table", kTables + "\\f9 X",
         [](const TDvkCHPX& c) { EXPECT_EQ(ToUtf8(c.FontName()), "Arial"); }},
        {"colour from the table", kTables + "\\cf1 X",
         [](const TDvkCHPX& c) { EXPECT_EQ(c.Color(), 0xFF0000u); }},
        {"first colour entry", kTables + "\\cf2\\cf0 X", [](const TDvkCHPX& c) { EXPECT_EQ(c.Color(), 0u); }},
        {"colour past the table", kTables + "\\cf2\\cf7 X",
         [](const TDvkCHPX& c) { EXPECT_EQ(c.Color(), TDvkCHP().Color()); }},
        {"group restores", "\\b{\\i\\b0 a}X",
         [](const TDvkCHPX& c) {
             // The group's \i and \b0 end with the group, so X is bold again and not italic.
             EXPECT_TRUE(c.Bold());
             EXPECT_FALSE(c.Italic());
         }},
        {"plain clears", "\\b\\i\\plain\\i X",
         [](const TDvkCHPX& c) {
             // \plain clears the earlier \b and \i, and only the \i that follows it applies.
             EXPECT_FALSE(c.Bold());
             EXPECT_TRUE(c.Italic());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadRtf("{\\rtf1 " + c.body + "}");
        const TDvkCHPX* bag = BagOfX(loaded->Doc);
        ASSERT_NE(bag, nullptr);
        c.check(*bag);
    }
}

TEST(RtfFormatting, FontNamesWithoutGroupsAndInTheCodePage) {
    // The first font table has no inner groups. The second is a separate \fonttbl group whose
    // entry uses a hex escape, decoded through the \ansi code page. Fonts from both tables are
    // found.
    auto loaded = LoadRtf("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}{\\fonttbl{\\f1 Caf\\'e9;}}"
                          "\\f0 X\\f1 Y}");
    EXPECT_EQ(ToUtf8(BagOfX(loaded->Doc)->FontName()), "Helvetica");
    const TDvkCharRun* y = RunWithText(Para(loaded->Doc, 0), "Y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(ToUtf8(y->CHPX()->FontName()), "Caf\xC3\xA9");
}

TEST(RtfFormatting, ParagraphProperties) {
    struct TCase {
        const char* name;
        std::string body;
        std::function<void(const TDvkPAPX&)> check;
    };
    using L = TDvkPAPLineSpacingType;
    // Lengths are twips divided by 20: \fi-360 gives a hanging indent of 18, \li1440 gives 72 and
    // \sb240 gives 12. Line spacing is the twip value divided by 240, so \sl360 gives 1.5. A
    // negative \sl gives exact spacing, with 240 / 240 = 1.0.
    const TCase cases[] = {
        {"hanging indent", "\\fi-360 X",
         [](const TDvkPAPX& p) { EXPECT_DOUBLE_EQ(p.IndentHanging(), 18.0); }},
        {"first-line indent", "\\fi720 X",
         [](const TDvkPAPX& p) { EXPECT_DOUBLE_EQ(p.IndentFirstLine(), 36.0); }},
        {"left and right indents", "\\li1440\\ri720 X",
         [](const TDvkPAPX& p) {
             EXPECT_DOUBLE_EQ(p.IndentLeft(), 72.0);
             EXPECT_DOUBLE_EQ(p.IndentRight(), 36.0);
         }},
        {"exact line spacing", "\\sl-240 X",
         [](const TDvkPAPX& p) {
             EXPECT_DOUBLE_EQ(p.LineSpacing(), 1.0);
             EXPECT_EQ(p.LineSpacingType(), L::aplstExactly);
         }},
        {"line spacing", "\\sl360 X", [](const TDvkPAPX& p) { EXPECT_DOUBLE_EQ(p.LineSpacing(), 1.5); }},
        {"centred", "\\qc X",
         [](const TDvkPAPX& p) { EXPECT_EQ(p.Alignment(), TDvkPapTextAlign::dvxptaCenter); }},
        {"space before and after", "\\sb240\\sa120 X",
         [](const TDvkPAPX& p) {
             EXPECT_DOUBLE_EQ(p.SpaceBefore(), 12.0);
             EXPECT_DOUBLE_EQ(p.SpaceAfter(), 6.0);
         }},
        {"tab stops", "\\tx720\\tqr\\tldot\\tx2880 X",
         [](const TDvkPAPX& p) {
             // \tx720 closes a left stop at 36 points. The \tqr and \tldot that follow apply only
             // to the stop closed by \tx2880.
             ASSERT_NE(p.TabStops(), nullptr);
             ASSERT_EQ(p.TabStops()->Count(), 2);
             EXPECT_DOUBLE_EQ(p.TabStops()->GetItems(0)->Position(), 36.0);
             EXPECT_EQ(p.TabStops()->GetItems(0)->Alignment(), TDvkTabStopAlignment::atsaLeft);
             EXPECT_EQ(p.TabStops()->GetItems(1)->Alignment(), TDvkTabStopAlignment::atsaRight);
             EXPECT_EQ(p.TabStops()->GetItems(1)->Leader(), TDvkTabStopLeader::atslDot);
         }},
        {"paragraph border", kTables + "\\brdrb\\brdrdb\\brdrw30\\brdrcf2 X",
         [](const TDvkPAPX& p) {
             // \brdrw30 gives a width of 30 / 20 = 1.5 points, and \brdrcf2 gives the blue second
             // colour entry.
             ASSERT_NE(p.BorderBottom(), nullptr);
             EXPECT_EQ(p.BorderBottom()->Style(), TST_Border::stbSingle);
             EXPECT_DOUBLE_EQ(p.BorderBottom()->Width(), 1.5);
             EXPECT_EQ(p.BorderBottom()->Color(), 0x0000FFu);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadRtf("{\\rtf1 " + c.body + "}");
        const TDvkPAPX* bag = Para(loaded->Doc, 0).PAPX();
        ASSERT_NE(bag, nullptr);
        c.check(*bag);
    }
}

// Border keywords after the border they described is gone (a group end, \plain, \pard, a new row
// definition) change nothing and write nowhere.
TEST(RtfFormatting, BorderKeywordsNeverReachAFreedBorder) {
    // Each input opens a border and then ends what the border belongs to, with a group end,
    // \plain, \pard or a new \trowd, before more border keywords arrive.
    const char* inputs[] = {
        "{\\rtf1 {\\chbrdr\\brdrs a}\\brdrw40\\brdrcf1\\brsp20 X}",
        "{\\rtf1 \\chbrdr\\plain\\brdrw40\\brdrs X}",
        "{\\rtf1 \\brdrt\\pard\\brdrw40\\brdrs X}",
        "{\\rtf1 {\\pard\\brdrl}\\brdrw40 X}",
        "{\\rtf1 \\trowd\\clbrdrb\\trowd\\brdrw40\\brdrs\\cellx100 X}",
        "{\\rtf1 \\trowd\\clbrdrb\\cellx100{\\trowd}\\brdrw40 X}",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        auto loaded = LoadRtf(input);
        const TDvkCHPX* bag = BagOfX(loaded->Doc);
        // A missing bag and a bag without a border both pass, since the later keywords must not
        // give X a border.
        EXPECT_TRUE(!bag || !bag->Border()) << "the run after has no border";
        const TDvkPAPX* pap = Para(loaded->Doc, 0).PAPX();
        EXPECT_TRUE(!pap || !pap->HasBorders());
    }
}

TEST(RtfFormatting, CharacterBorderBelongsToItsRun) {
    // \brdrw20 gives 20 / 20 = 1 point.
    auto loaded = LoadRtf("{\\rtf1 \\chbrdr\\brdrs\\brdrw20 X}");
    const TDvkCHPX* bag = BagOfX(loaded->Doc);
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag->Border(), nullptr);
    EXPECT_DOUBLE_EQ(bag->Border()->Width(), 1.0);
}

// The style sheet holds Normal as style 0, paragraph style 1 with bold and size settings,
// character style 10 and table style 11. The body then alternates heading paragraphs and body
// paragraphs.
const char* const kStyledDocument = "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}"
                                    "{\\*\\cs10\\i Emphasis;}{\\*\\ts11 Table Grid;}}"
                                    "\\pard\\s1 Chapter One\\par"
                                    "\\pard\\s0 Some {\\cs10 body} text.\\par"
                                    "\\pard\\s1 Chapter Two\\par"
                                    "\\pard\\s0 More words here.\\par}";

TEST(RtfFormatting, StyleSheetFillsTheStylesWithPickableIds) {
    auto loaded = LoadRtf(kStyledDocument);
    const TDvkStyles& styles = *loaded->Doc.Styles();
    EXPECT_EQ(styles.Count(), 3); // the table style saves nothing
    // The id drops the space from "heading 1", while the name keeps it.
    const TDvkParaStyle* heading = styles.GetParas(u"heading1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(ToUtf8(heading->Name()), "heading 1");
    // Formatting in the style sheet is not kept.
    EXPECT_EQ(heading->PAPX()->Count(), 0);
    ASSERT_NE(styles.GetCharRuns(u"Emphasis"), nullptr);
    EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->ParaStyle(), heading);
    const TDvkCharRun* body = RunWithText(Para(loaded->Doc, 1), "body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->CHPX(), nullptr);
    // The {\cs10 body} group gives its run the character style Emphasis.
    EXPECT_EQ(body->CHPX()->Style(), styles.GetCharRuns(u"Emphasis"));
}

TEST(RtfFormatting, ParagraphsSplitIntoPartsByHeadingStyle) {
    auto loaded = LoadRtf(kStyledDocument);
    // Each part starts at a heading1 paragraph and also counts the heading's own words, giving 2 +
    // 3 = 5 for each chapter.
    const TPartWords parts = CountPartWords(loaded->Doc.Paras(), u"heading1");
    EXPECT_EQ(parts.Headings, 2);
    const std::vector<std::pair<std::string, int64_t>> expected = {{"Chapter One", 5}, {"Chapter Two", 5}};
    EXPECT_EQ(parts.Parts, expected);
}

TEST(RtfFormatting, StyleEntriesWithoutNumberOrNameAndRepeatedIds) {
    auto loaded =
        LoadRtf("{\\rtf1{\\stylesheet{\\widctlpar Normal;}{\\s2 ;}{\\s3 Heading  1;}"
                "{\\s4 Heading1;}{\\s5 HEADING1;}}\\s0 A\\par\\s4 B\\par\\s5 C\\par\\pard\\s9 D\\par}");
    const TDvkStyles& styles = *loaded->Doc.Styles();
    // An entry without \s is style 0; one without a name saves nothing; one whose display name is taken
    // (ASCII case ignored) is that style.
    EXPECT_EQ(styles.Count(), 3);
    ASSERT_NE(styles.GetParas(u"Normal"), nullptr);
    EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->ParaStyle(), styles.GetParas(u"Normal"));
    // Names that give the same id without spaces get numbered ids.
    ASSERT_NE(styles.GetParas(u"Heading1"), nullptr);
    // "Heading  1" takes the id Heading1 once its spaces are removed. "Heading1" would give the
    // same id, so it gets the numbered id Heading11.
    ASSERT_NE(styles.GetParas(u"Heading11"), nullptr);
    EXPECT_EQ(ToUtf8(styles.GetParas(u"Heading1")->Name()), "Heading  1");
    EXPECT_EQ(ToUtf8(styles.GetParas(u"Heading11")->Name()), "Heading1");
    // \s5 "HEADING1" matched the display name "Heading1" with case ignored, so C shares B's style.
    EXPECT_EQ(Para(loaded->Doc, 1).PAPX()->ParaStyle(), styles.GetParas(u"Heading11"));
    EXPECT_EQ(Para(loaded->Doc, 2).PAPX()->ParaStyle(), styles.GetParas(u"Heading11"));
    // A number the sheet never named gives no style.
    EXPECT_TRUE(!Para(loaded->Doc, 3).PAPX() || !Para(loaded->Doc, 3).PAPX()->ParaStyle());
}

// The style of each body paragraph: "ID/name", "" for none.
std::vector<std::string> ParaStyles(const TDvkLogDocEditor& ADoc) {
    std::vector<std::string> styles;
    for (int32_t i = 0; i < ADoc.Paras().Count(); ++i) {
        const TDvkPAPX* bag = Para(ADoc, i).PAPX();
        const TDvkParaStyle* style = bag ? bag->ParaStyle() : nullptr;
        styles.push_back(style ? ToUtf8(style->Id()) + "/" + ToUtf8(style->Name()) : "");
    }
    return styles;
}

TEST(RtfFormatting, OutlineLevelGivesAHeadingStyleToParagraphsWithoutOne) {
    struct TCase {
        const char* name;
        std::string input;
        std::vector<std::string> styles; // of the body paragraphs
        std::vector<std::string> added;  // heading styles the load must not have made
    };
    const std::string sheet = "{\\stylesheet{\\s0 Normal;}{\\s5 Title;}}";
    // Outline level n gives the style Heading(n+1), named "heading n+1", made only when some
    // paragraph uses it. Levels 0 and 2 make Heading1 and Heading3 but not Heading2, and level 9
    // is past the last level, so it gives no style.
    const TCase cases[] = {
        {"levels 0 and 2",
         "{\\rtf1 \\pard\\outlinelevel0 A\\par\\pard B\\par\\pard\\outlinelevel2 C\\par}",
         {"Heading1/heading 1", "", "Heading3/heading 3"},
         {"Heading2"}},
        {"level 8 is the last",
         "{\\rtf1 \\pard\\outlinelevel8 A\\par\\pard\\outlinelevel9 B\\par}",
         {"Heading9/heading 9", ""},
         {"Heading10"}},
        {"a styled paragraph keeps its style, before or after the level",
         "{\\rtf1" + sheet + "\\pard\\s5\\outlinelevel0 A\\par\\pard\\outlinelevel0\\s5 B\\par}",
         {"Title/Title", "Title/Title"},
         {"Heading1"}},
        {"a style the sheet never named is no style",
         "{\\rtf1 \\pard\\s7\\outlinelevel1 A\\par}",
         {"Heading2/heading 2"},
         {}},
        {"the level lasts to the next \\pard",
         "{\\rtf1 \\pard\\outlinelevel0 A\\par B\\par\\pard C\\par}",
         {"Heading1/heading 1", "Heading1/heading 1", ""},
         {}},
        {"a group gives the level back",
         "{\\rtf1 {\\pard\\outlinelevel0 A\\par}\\pard B\\par}",
         {"Heading1/heading 1", ""},
         {}},
        {"a level in the style sheet is not the document's",
         "{\\rtf1{\\stylesheet{\\s0\\outlinelevel0 Normal;}}\\pard A\\par}",
         {""},
         {"Heading1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadRtf(c.input);
        // The added list names heading styles that must be absent after the load.
        EXPECT_EQ(ParaStyles(loaded->Doc), c.styles);
        for (const std::string& id : c.added)
            EXPECT_EQ(loaded->Doc.Styles()->GetParas(FromUtf8(id)), nullptr) << id;
    }
}

TEST(RtfFormatting, OutlineLevelsSplitIntoPartsLikeStyledHeadings) {
    auto loaded = LoadRtf("{\\rtf1 {\\pard Front matter.\\par}{\\pard\\outlinelevel0 Chapter 1\\par}"
                          "{\\pard One two three.\\par}{\\pard\\outlinelevel0 Chapter 2\\par}"
                          "{\\pard\\outlinelevel1 Scene\\par}{\\pard Four.\\par}}");
    // Only Heading1 starts a part. "Front matter." forms an unnamed part of 2 words, and Chapter 1
    // has 2 + 3 = 5. Chapter 2 has 2 + 1 + 1 = 4, because the level-1 heading "Scene" is Heading2
    // and stays inside it.
    const TPartWords parts = CountPartWords(loaded->Doc.Paras(), u"Heading1");
    EXPECT_EQ(parts.Headings, 2);
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"", 2}, {"Chapter 1", 5}, {"Chapter 2", 4}};
    EXPECT_EQ(parts.Parts, expected);
}

} // namespace
