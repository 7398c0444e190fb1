// Fields, bookmarks, annotations, tracked deletions and pictures.
#include <gtest/gtest.h>

#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "tests/readers/rtf/RtfTestUtil.h"

using namespace qs_rtf_test;

namespace {

// Four ways of writing a HYPERLINK instruction must give one result. The field's result text
// becomes a hyperlink run whose address is the quoted or single-quoted argument, and the
// instruction itself shows nothing.
TEST(RtfMarkup, HyperlinkFieldShowsItsResultAsLinkRuns) {
    struct TCase {
        const char* name;
        std::string field;
        std::string address;
    };
    // The converter form wraps the instruction in an inner group and puts line ends in the result,
    // which are dropped. In the local-anchor case the C++ \\\\l becomes an RTF escaped backslash
    // before l, so the instruction carries the \l switch and the address is the bare anchor name.
    const TCase cases[] = {
        {"converter",
         "{\\field{\\*\\fldinst{HYPERLINK \"http://example.invalid/5\"}}{\\fldrslt{\\ul\nlink text\n}}}",
         "http://example.invalid/5"},
        {"word processor",
         "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/6\" }{\\fldrslt {\\cf2 link text}}}",
         "http://example.invalid/6"},
        {"local anchor", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"here\"}{\\fldrslt link text}}", "here"},
        {"single quotes", "{\\field{\\*\\fldinst HYPERLINK 'x.htm'}{\\fldrslt link text}}", "x.htm"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadRtf("{\\rtf1 see " + c.field + ".}");
        EXPECT_EQ(SeenText(loaded->Doc.Paras()), "see link text.");
        const TDvkCharRun* link = RunWithText(Para(loaded->Doc, 0), "link text");
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(link->Type_(), TDvkCharRunType::acrtHyperlink);
        EXPECT_EQ(ToUtf8(static_cast<const TDvkCharRunHyperlink*>(link)->Hyperlink()->Address()), c.address);
        // After the field, text is plain again.
        EXPECT_EQ(Para(loaded->Doc, 0).CRLast()->Type_(), TDvkCharRunType::acrtText);
    }
}

// The PAGE result "7{\b 1}" splits into two runs at the bold group. Both runs point to one simple
// field, and only the first owns it, so the field has a single owner however many runs its result
// spans.
TEST(RtfMarkup, OtherFieldsShowTheirResultAndOwnTheirFieldOnce) {
    auto loaded = LoadRtf("{\\rtf1 Page {\\field{\\*\\fldinst PAGE }{\\fldrslt 7{\\b 1}}} of "
                          "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "Page 71 of 9");
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    const auto* seven = static_cast<const TDvkCharRunSimpleField*>(RunWithText(para, "7"));
    const auto* one = static_cast<const TDvkCharRunSimpleField*>(RunWithText(para, "1"));
    ASSERT_TRUE(seven && one);
    ASSERT_EQ(seven->Type_(), TDvkCharRunType::acrtSimpleField);
    ASSERT_EQ(one->Type_(), TDvkCharRunType::acrtSimpleField);
    EXPECT_EQ(seven->SimpField(), one->SimpField());
    EXPECT_TRUE(seven->OwnsField());
    EXPECT_FALSE(one->OwnsField());
    EXPECT_EQ(seven->SimpField()->Type_(), TDvkSimpleFieldType::asftPage);
}

// A result or instruction outside \field is skipped. So is a field that has a result but no
// instruction: of a, b, c, d and e only a and e remain.
TEST(RtfMarkup, FieldPartsOutsideAFieldAreSkipped) {
    auto loaded = LoadRtf("{\\rtf1 a{\\fldrslt b}{\\*\\fldinst c}{\\field{\\fldrslt d}}e}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "ae");
}

// The end mark "chapter_1" closes the bookmark started as "Chapter_1", so names match without
// regard to case. A bookmark still open when the text ends is added, and an end with no matching
// start adds nothing.
TEST(RtfMarkup, BookmarksSpanTheirText) {
    auto loaded = LoadRtf("{\\rtf1 before {\\*\\bkmkstart Chapter_1}inside{\\*\\bkmkend chapter_1} after"
                          "{\\*\\bkmkstart open}\\par{\\*\\bkmkend nosuch}}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "before inside after");
    TDvkBookmark* bookmark = loaded->Doc.Bookmarks()->Find(u"Chapter_1");
    ASSERT_NE(bookmark, nullptr);
    auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(bookmark->Selection());
    ASSERT_NE(sel, nullptr);
    ASSERT_TRUE(sel->FFirstRun && sel->FLastRun);
    EXPECT_EQ(sel->FLastRun->Index() - sel->FFirstRun->Index(), 2);
    EXPECT_NE(loaded->Doc.Bookmarks()->Find(u"open"), nullptr);
}

// \atrfstart and \atrfend 7 mark the commented range, \atnid gives the initials and \atnauthor the
// author. \atnref 7 ties the annotation group to that range, and its paragraph goes to the comment
// rather than the body.
TEST(RtfMarkup, AnnotationsKeepTheirTextOutOfTheBody) {
    auto loaded =
        LoadRtf("{\\rtf1 A {\\*\\atrfstart 7}commented{\\*\\atrfend 7} word{\\*\\atnid JD}"
                "{\\*\\atnauthor Jane Doe}\\chatn{\\*\\annotation{\\*\\atnref 7}{\\pard The note.\\par}}"
                " ends.\\par}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "A commented word ends.");
    ASSERT_EQ(loaded->Doc.Comments()->Count(), 1);
    const TDvkComment& comment = *loaded->Doc.Comments()->GetItems(0);
    EXPECT_EQ(ToUtf8(comment.FAuthor), "Jane Doe");
    EXPECT_EQ(ToUtf8(comment.FInitials), "JD");
    // Only the first nine characters are compared, since the comment's text may go on past the
    // note's own words.
    EXPECT_EQ(ToUtf8(comment.Text()).substr(0, 9), "The note.");
    auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(comment.Selection());
    ASSERT_NE(sel, nullptr);
    EXPECT_NE(sel->FFirstRun, sel->FLastRun);
}

TEST(RtfMarkup, DeletedTextKeepsItsRevisionAndIsNotCounted) {
    // Deletion is set once by a group and once by toggling \deleted and \deleted0. The space after
    // each control word is its delimiter, so the visible text keeps the spaces before "also" and
    // before "end", which gives two spaces after "kept".
    auto loaded = LoadRtf("{\\rtf1 kept {\\deleted gone away} also\\deleted  more\\deleted0  end}");
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    EXPECT_EQ(ToUtf8(VisibleParaText(para)), "kept  also end");
    // The counted words are kept, also and end; deleted words are not counted.
    EXPECT_EQ(CountItemWords(para), 3);
    const TDvkCharRun* gone = RunWithText(para, "gone away");
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(gone->Revision(), nullptr);
    EXPECT_EQ(gone->Revision()->RevType(), TDvkRevisionType::artDelete);
    // \plain ends the deletion as it ends every character property.
    auto plain = LoadRtf("{\\rtf1 \\deleted a\\plain  b}");
    EXPECT_EQ(SeenText(plain->Doc.Paras()), " b");
}

// A 1 x 1 PNG.
const char* const kPngHex = "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                            "1f15c4890000000d49444154789c6360000002000100e221bc330000000049454e44ae426082";

TEST(RtfMarkup, PicturesBecomeGraphicRuns) {
    auto loaded =
        LoadRtf(std::string("{\\rtf1 a{\\pict\\pngblip\\picw20\\pich20\\picwgoal1440\\pichgoal720 ") +
                kPngHex + "}b}");
    EXPECT_EQ(SeenText(loaded->Doc.Paras()), "ab");
    ASSERT_EQ(loaded->Doc.Pictures()->Count(), 1);
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    bool found = false;
    for (int32_t i = 0; i < para.Count(); ++i)
        found = found || para.GetItems(i)->Type_() == TDvkCharRunType::acrtGraphic;
    EXPECT_TRUE(found);

    // Without a picture type, and with binary data, nothing is added and the text around stays.
    auto untyped = LoadRtf(std::string("{\\rtf1 a{\\pict ") + kPngHex + "}b}");
    EXPECT_EQ(untyped->Doc.Pictures()->Count(), 0);
    // \bin4 takes the four braces after its delimiting space as data. The fifth brace closes the
    // picture group, and b follows as body text.
    auto binary = LoadRtf("{\\rtf1 a{\\pict\\wmetafile8\\bin4 }}}}}b}");
    EXPECT_EQ(SeenText(binary->Doc.Paras()), "ab");
}

} // namespace
