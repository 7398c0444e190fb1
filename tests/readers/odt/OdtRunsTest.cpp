// Runs of an OpenDocument paragraph: text, tabs, breaks, hyperlinks, and the character properties of
// automatic text styles.
#include <gtest/gtest.h>

#include "component/common/KeptNames.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "tests/readers/odt/OdtTestSupport.h"

using namespace odt_test;

namespace {

// Loads small OpenDocument bodies through LoadBody and checks the runs of the first paragraph. It
// covers how text, tabs, line breaks, spans and bookmarks group into runs, how text:a elements
// become hyperlink runs, and which character properties an automatic text style puts into a run's
// bag. kStyles defines three text styles, T1 to T3, and the paragraph style P1. P() gives every
// paragraph P1, so P1's 20pt size checks that a paragraph style's text properties do not reach the
// runs. A run that takes no properties has a null CHPX rather than an empty bag.
const std::string kStyles =
    "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
    "style:font-name=\"Liberation "
    "Serif\" fo:font-size=\"0.5cm\" fo:color=\"#ff0000\"/></style:style>"
    "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties fo:font-size=\"12pt\"/>"
    "</style:style>"
    "<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/>"
    "</style:style>"
    "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties fo:font-size=\"20pt\"/>"
    "</style:style>";

// Dereferences the first paragraph without a check, so every caller needs a load that produced at
// least one paragraph.
const TDvkLogPara& FirstPara(const qs_test::TLoaded& ALoaded) {
    return *ALoaded.Doc.Paras().GetParas(0);
}

TEST(OdtRuns, KindsAndTextsInOrder) {
    const auto loaded = LoadBody(
        P("a<text:bookmark text:name=\"m\"/>b<text:tab/>c<text:line-break/><text:span>d</text:span>"));
    const TDvkLogPara& para = FirstPara(*loaded);
    // The five runs are "ab", a tab, "c", a line break and "d". The bookmark between a and b adds
    // no run of its own.
    ASSERT_EQ(para.Count(), 5);
    // Neighbouring text of one style shares a run.
    EXPECT_EQ(para.GetItems(0)->RawText(), u"ab");
    EXPECT_EQ(para.GetItems(1)->Type_(), TDvkCharRunType::acrtTab);
    EXPECT_EQ(para.GetItems(2)->RawText(), u"c");
    EXPECT_EQ(para.GetItems(3)->Type_(), TDvkCharRunType::acrtBreak);
    EXPECT_TRUE(para.GetItems(3)->IsLineBreak());
    EXPECT_EQ(para.GetItems(4)->RawText(), u"d");
    EXPECT_EQ(para.GetItems(4)->StartPos(), 6);
}

TEST(OdtRuns, EmptyParagraphHasOneEmptyTextRun) {
    // No styles are passed here, so the P1 that P() names matches no automatic style. The P()
    // paragraph and the bare text:p therefore both end with no paragraph style.
    const auto loaded = LoadBody(P("") + "<text:p/>");
    for (int32_t i = 0; i < 2; ++i) {
        const TDvkLogPara& para = *loaded->Doc.Paras().GetParas(i);
        ASSERT_EQ(para.Count(), 1);
        EXPECT_EQ(para.GetItems(0)->Type_(), TDvkCharRunType::acrtText);
        EXPECT_EQ(para.GetItems(0)->RawText(), u"");
        EXPECT_FALSE(para.Pilcrow());
        EXPECT_EQ(para.PAPX() ? para.PAPX()->GetStyle() : nullptr, nullptr);
    }
}

TEST(OdtRuns, LinksGiveHyperlinkRuns) {
    const auto loaded =
        LoadBody(P("go <text:a xlink:href=\"http://x.invalid/a\">there <text:span>now</text:span></text:a>, "
                   "<text:a xlink:href=\"#chapter-2\">back</text:a> <text:a>plain</text:a>"));
    const TDvkLogPara& para = FirstPara(*loaded);
    // The runs are "go ", the link "there now" (its inner span stays inside the link run), ", ",
    // the bookmark link "back" and " plain".
    ASSERT_EQ(para.Count(), 5);
    EXPECT_EQ(para.GetItems(0)->Type_(), TDvkCharRunType::acrtText);
    const auto* link = static_cast<const TDvkCharRunHyperlink*>(para.GetItems(1));
    ASSERT_EQ(link->Type_(), TDvkCharRunType::acrtHyperlink);
    EXPECT_EQ(link->RawText(), u"there now");
    EXPECT_EQ(link->Hyperlink()->Address(), u"http://x.invalid/a");
    EXPECT_EQ(link->Hyperlink()->Type_(), TDvkHyperlinkType::ahtURL);
    EXPECT_EQ(para.GetItems(2)->RawText(), u", ");
    const auto* bookmark = static_cast<const TDvkCharRunHyperlink*>(para.GetItems(3));
    ASSERT_EQ(bookmark->Type_(), TDvkCharRunType::acrtHyperlink);
    // A leading # marks a target inside the document. It is dropped from the address, and the link
    // becomes a bookmark rather than a URL.
    EXPECT_EQ(bookmark->Hyperlink()->Address(), u"chapter-2");
    EXPECT_EQ(bookmark->Hyperlink()->Type_(), TDvkHyperlinkType::ahtBookmark);
    // A link without an address leaves its text plain text, here joined to the space before it.
    EXPECT_EQ(para.GetItems(4)->RawText(), u" plain");
    EXPECT_EQ(para.GetItems(4)->Type_(), TDvkCharRunType::acrtText);
    // The visible text includes the text of both hyperlink runs, in document order.
    EXPECT_EQ(VisibleParaText(para), u"go there now, back plain");
}

TEST(OdtRuns, AutomaticTextStylesGiveFontColourAndSize) {
    struct TCase {
        const char* name;
        std::string inner;
        const char16_t* font; // nullptr: the run keeps no character bag
        double size;
        uint32_t color;
    };
    // A nullptr font means the run has no bag at all. An empty font means a bag exists but no font
    // name is assigned. A colour of 0 means no colour is assigned. The T1 size is 0.5cm in points:
    // 0.5 / 2.54 * 72 = 14.1732.... T3 only sets bold, which these runs do not take, so it gives
    // no bag.
    const TCase cases[] = {
        {"font, size in cm and colour", "<text:span text:style-name=\"T1\">x</text:span>",
         u"Liberation Serif", 14.173228346456693, 0xFF0000},
        {"size in points only", "<text:span text:style-name=\"T2\">x</text:span>", u"", 12.0, 0},
        {"a style with nothing the runs take", "<text:span text:style-name=\"T3\">x</text:span>", nullptr, 0,
         0},
        {"a name that is no automatic style", "<text:span text:style-name=\"Emphasis\">x</text:span>",
         nullptr, 0, 0},
        {"names compare without regard to case", "<text:span text:style-name=\"t2\">x</text:span>", u"", 12.0,
         0},
        {"an inner span without a style keeps the outer one",
         "<text:span text:style-name=\"T2\"><text:span>x</text:span></text:span>", u"", 12.0, 0},
        {"a paragraph style is not applied", "x", nullptr, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own document with kStyles, so no state carries over between cases.
        const auto loaded = LoadBody(P(c.inner), kStyles);
        const TDvkLogPara& para = FirstPara(*loaded);
        ASSERT_EQ(para.Count(), 1);
        const TDvkCHPX* chpx = para.GetItems(0)->CHPX();
        if (!c.font) {
            EXPECT_EQ(chpx, nullptr);
            continue;
        }
        ASSERT_NE(chpx, nullptr);
        if (*c.font) {
            EXPECT_EQ(chpx->FontName(), c.font);
        }
        // Assigned tells whether a property was set, as opposed to left at its default. The font
        // must therefore be assigned exactly when the case names a non-empty one.
        EXPECT_EQ(chpx->Assigned(TDvkChpId::dvxciFontName), *c.font != 0);
        EXPECT_NEAR(chpx->Size(), c.size, 1e-9);
        EXPECT_EQ(chpx->Assigned(TDvkChpId::dvxciColor), c.color != 0);
        if (c.color) {
            EXPECT_EQ(chpx->Color(), c.color);
        }
    }
}

TEST(OdtRuns, StyleChangeStartsANewRun) {
    // Only the middle run takes T2's bag. The plain text on either side keeps no bag, and the
    // style boundaries split the paragraph into three runs.
    const auto loaded = LoadBody(P("a<text:span text:style-name=\"T2\">b</text:span>c"), kStyles);
    const TDvkLogPara& para = FirstPara(*loaded);
    ASSERT_EQ(para.Count(), 3);
    EXPECT_EQ(para.GetItems(0)->CHPX(), nullptr);
    EXPECT_NE(para.GetItems(1)->CHPX(), nullptr);
    EXPECT_EQ(para.GetItems(2)->RawText(), u"c");
    EXPECT_EQ(para.GetItems(2)->CHPX(), nullptr);
}

} // namespace

namespace {

// A style's name and font name keep their first characters, as every reader's names do; a span finds its
// style by a long name all the same.
TEST(OdtRuns, AStyleNameAndFontNameKeepTheirFirstCharacters) {
    // The same 1000-character string is used both as the style's name and as its font name.
    const std::string name(1000, 'N');
    const auto loaded = LoadBody(
        P("<text:span text:style-name=\"" + name + "\">x</text:span>"),
        "<style:style style:name=\"" + name + "\" style:family=\"text\"><style:text-properties style:font-name=\"" +
            name + "\"/></style:style>");
    const TDvkCharRun* run = FirstPara(*loaded).CRFirst();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->CHPX(), nullptr);
    // The font name is cut to the first TKeptNames::kMaxFontName characters.
    EXPECT_EQ(run->CHPX()->FontName(), UString(TKeptNames::kMaxFontName, u'N'));
}

} // namespace
