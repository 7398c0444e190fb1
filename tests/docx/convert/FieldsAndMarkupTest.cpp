// Fields, hyperlinks, bookmarks and revisions as model objects (beyond the text they show).
#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkSimpleField.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

// Collects the kind of each run in paragraph order, so a test can check the whole sequence of run
// kinds with one comparison; an empty paragraph gives an empty vector.
std::vector<TDvkCharRunType> RunTypes(const TDvkLogPara& APara) {
    std::vector<TDvkCharRunType> types;
    for (int32_t i = 0; i < APara.Count(); ++i)
        types.push_back(APara.GetItems(i)->Type_());
    return types;
}

// The three fldChar markers of a complex field; a test builds a field by joining begin, one or
// more instruction runs, separate, the result runs and end, and may leave out separate or end.
const std::string kBegin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
const std::string kSeparate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
const std::string kEnd = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
// xml:space="preserve" keeps the leading and trailing spaces of the instruction, which decide
// whether a field stays as markers or folds into one run; calling this several times splits one
// instruction over several runs.
std::string Instr(const std::string& AText) {
    return "<w:r><w:instrText xml:space=\"preserve\">" + AText + "</w:instrText></w:r>";
}

using T = TDvkCharRunType;

// With a leading space in the instruction, the field keeps its begin, separate and end markers as
// linked runs around the one result run, and the instruction gives no run of its own: it is held
// by the field object.
TEST(ComplexFields, WordStyleFieldKeepsMarkersAndResult) {
    auto loaded = LoadBody(P(kBegin + Instr(" HYPERLINK \"http://x\" ") + kSeparate + R("text") + kEnd));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    EXPECT_EQ(RunTypes(para), (std::vector<T>{T::acrtLinked, T::acrtLinked, T::acrtText, T::acrtLinked}));
    // Item 0 is the begin marker; the static_cast relies on the kinds checked just above, and
    // AsComplex reaches the field that all the markers share.
    TDvkComplexField* field = static_cast<TDvkCharRunLinked*>(para.GetItems(0))->AsComplex();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->InstrText(), u" HYPERLINK \"http://x\" ");
    // Only the result shows as text: markers and instruction add nothing to the plain text.
    EXPECT_EQ(para.GetPlainText(), u"text");
}

TEST(ComplexFields, AnInstructionInPiecesIsReadWhole) {
    struct TCase {
        const char* name;
        std::string body;
        const char16_t* instruction;
    };
    // Builds 3000 pieces " x0" to " x9", repeating, and their expected join; for example i = 12
    // gives " x2", so the whole instruction is 9000 characters.
    std::string manyPieces;
    std::u16string manyText;
    for (int i = 0; i < 3000; ++i) {
        const std::string piece = " x" + std::to_string(i % 10);
        manyPieces += Instr(piece);
        manyText += FromUtf8(piece);
    }
    // The first case puts one instruction piece after the separator and still expects it in the
    // instruction; the second has neither separate nor end; the third uses nullptr to select
    // manyText as the expected instruction.
    const TCase cases[] = {
        {"pieces of a link, the separator between them",
         P(kBegin + Instr(" HYPER") + Instr("LINK \"http://") + kSeparate + Instr("x\" ") + R("site") + kEnd),
         u" HYPERLINK \"http://x\" "},
        {"a field that never ends", P(kBegin + Instr(" PAGE") + Instr(" \\* MERGEFORMAT ") + R("3")),
         u" PAGE \\* MERGEFORMAT "},
        {"thousands of pieces", P(kBegin + manyPieces + kSeparate + R("r") + kEnd), nullptr},
    };
    for (const TCase& c : cases) {
        auto loaded = LoadBody(c.body);
        const TDvkLogPara& para = Para(loaded->Doc, 0);
        // In every case item 0 is the begin marker that leads to the field.
        TDvkComplexField* field = static_cast<TDvkCharRunLinked*>(para.GetItems(0))->AsComplex();
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->InstrText(), c.instruction ? UString(c.instruction) : manyText) << c.name;
    }
}

// Without a leading space, "PAGE" folds into a single simple-field run whose text is the result
// "3" and whose properties are those of the result run.
TEST(ComplexFields, FieldWithoutLeadingSpaceFoldsIntoOneRun) {
    auto loaded = LoadBody(
        P(kBegin + Instr("PAGE") + kSeparate + "<w:r><w:rPr><w:b/></w:rPr><w:t>3</w:t></w:r>" + kEnd));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    ASSERT_EQ(RunTypes(para), std::vector<T>{T::acrtSimpleField});
    EXPECT_EQ(para.GetItems(0)->RawText(), u"3");
    // The bold flag can only come from the result run's rPr, so the folded run must keep that
    // run's properties.
    ASSERT_NE(para.GetItems(0)->CHPX(), nullptr);
    EXPECT_TRUE(para.GetItems(0)->CHPX()->Bold());
}

// A folded HYPERLINK field becomes one hyperlink run that shows the result text, not the
// instruction.
TEST(ComplexFields, FoldedHyperlinkFieldBecomesAHyperlinkRun) {
    auto loaded =
        LoadBody(P(kBegin + Instr("HYPERLINK \"http://example.com\"") + kSeparate + R("site") + kEnd));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    ASSERT_EQ(RunTypes(para), std::vector<T>{T::acrtHyperlink});
    EXPECT_EQ(para.GetItems(0)->RawText(), u"site");
}

// The form data sits on the begin marker: the field takes its name from w:name and its maximum
// length from w:maxLength, and " FORMTEXT " must appear once in the instruction, not twice.
TEST(ComplexFields, FormTextFieldKeepsItsInstructionOnce) {
    auto loaded =
        LoadBody(P("<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"F1\"/><w:enabled/>"
                   "<w:textInput><w:default w:val=\"d\"/><w:maxLength w:val=\"5\"/></w:textInput>"
                   "</w:ffData></w:fldChar></w:r>" +
                   Instr(" FORMTEXT ") + kSeparate + R("typed") + kEnd + R(" after")));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    TDvkComplexField* field = static_cast<TDvkCharRunLinked*>(para.GetItems(0))->AsComplex();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Type_(), TDvkComplexFieldType::acftFormText);
    EXPECT_EQ(field->InstrText(), u" FORMTEXT ");
    EXPECT_EQ(field->FName, u"F1");
    EXPECT_EQ(field->AsText()->FMaxLength, 5);
    // Runs inside the form text field are editable, runs elsewhere read-only.
    EXPECT_FALSE(para.GetItems(2)->ReadOnly());
    // The last item is the " after" run that follows the end marker, outside the field.
    EXPECT_TRUE(para.GetItems(para.Count() - 1)->ReadOnly());
}

// A fldSimple with two result runs: every simple-field run points to the same field object, and
// exactly one of them owns it.
TEST(SimpleFields, ExactlyOneRunOwnsTheField) {
    auto loaded = LoadBody(P("<w:fldSimple w:instr=\"AUTHOR\">" + R("a") + "<w:r><w:t>b</w:t><w:tab/></w:r>" +
                             "</w:fldSimple>"));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    int owners = 0;
    TDvkSimpleField* shared = nullptr;
    for (int32_t i = 0; i < para.Count(); ++i)
        if (auto* run = dynamic_cast<TDvkCharRunSimpleField*>(para.GetItems(i))) {
            owners += run->OwnsField() ? 1 : 0;
            // The first field pointer found becomes the reference that every later simple-field
            // run must match.
            if (!shared) shared = run->SimpField();
            EXPECT_EQ(run->SimpField(), shared);
        }
    EXPECT_EQ(owners, 1);
}

// The r:id link gets its address through the relationship map, kept as written including the
// semicolon; the w:anchor link becomes a bookmark-type link that is found by its anchor name.
TEST(Hyperlinks, RelationshipAndBookmarkTargets) {
    DocxParts parts;
    parts.body = P("<w:hyperlink r:id=\"rId5\">" + R("web") +
                   "</w:hyperlink><w:hyperlink w:anchor=\"mark\">" + R("a") + R("b") + "</w:hyperlink>");
    parts.hyperlinks = {{"rId5", "a;b"}};
    auto loaded = LoadPackage(parts.Bytes());
    TDvkHyperlinks& links = *loaded->Doc.Hyperlinks();
    TDvkHyperlink* web = links.FindById(u"rId5");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->Address(), u"a;b");
    TDvkHyperlink* bookmark = links.FindByAddress(u"mark");
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->Type_(), TDvkHyperlinkType::ahtBookmark);
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    // Both the first and the last item are read below, so at least two runs must exist.
    ASSERT_GE(para.Count(), 2);
    // Runs are compared by pointer with the objects the link table returned, so each run must hold
    // the table's own link and not a copy.
    EXPECT_EQ(static_cast<TDvkCharRunHyperlink*>(para.GetItems(0))->Hyperlink(), web);
    EXPECT_EQ(static_cast<TDvkCharRunHyperlink*>(para.CRLast())->Hyperlink(), bookmark);
}

TEST(Hyperlinks, ALinkOrFieldWithoutRunsIsOneEmptyRunOfItsKind) {
    DocxParts parts;
    parts.body =
        P(R("a") + "<w:hyperlink r:id=\"rId5\"/><w:hyperlink w:anchor=\"m\"><w:proofErr/></w:hyperlink>" +
          "<w:hyperlink r:id=\"rIdNone\"/><w:fldSimple w:instr=\"DATE\"/>" + R("b"));
    // Only rId5 is in the relationship map, so rIdNone resolves to no target.
    parts.hyperlinks = {{"rId5", "http://example.com/"}};
    auto loaded = LoadPackage(parts.Bytes());
    // A link that names nothing gives nothing.
    EXPECT_EQ(RunTypes(Para(loaded->Doc, 0)), (std::vector<T>{T::acrtText, T::acrtHyperlink, T::acrtHyperlink,
                                                              T::acrtSimpleField, T::acrtText}));
    // The empty link and field runs add no visible text, so only "a" and "b" show.
    EXPECT_EQ(SeenText(Para(loaded->Doc, 0)), "ab");
}

// A bookmark start after the last run of paragraph 0 adds nothing there; its start marker becomes
// the first item of paragraph 1, and its end marker the last.
TEST(Bookmarks, StartAtTheEndOfAParagraphOpensInTheNext) {
    auto loaded = LoadBody(P(R("one") + "<w:bookmarkStart w:id=\"1\" w:name=\"B\"/>") +
                           P(R("two") + "<w:bookmarkEnd w:id=\"1\"/>"));
    TDvkBookmark* bookmark = loaded->Doc.Bookmarks()->Find(u"B");
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(RunTypes(Para(loaded->Doc, 0)), std::vector<T>{T::acrtText});
    EXPECT_EQ(Para(loaded->Doc, 1).GetItems(0)->Type_(), T::acrtLinked);
    EXPECT_EQ(Para(loaded->Doc, 1).CRLast()->Type_(), T::acrtLinked);
}

// A start between rows opens in the first cell of the next row and leaves the cell beside it
// unmarked; a start after the table opens in the paragraph that follows, which the test reaches as
// Para index 1.
TEST(Bookmarks, StartBetweenRowsOpensInTheNextRowsFirstCell) {
    auto loaded = LoadBody("<w:tbl><w:tr><w:tc>" + P(R("r1")) +
                           "</w:tc></w:tr><w:bookmarkStart w:id=\"4\" "
                           "w:name=\"Rows\"/><w:tr><w:tc>" +
                           P(R("r2")) + "</w:tc><w:tc>" + P(R("r2b")) +
                           "</w:tc></w:tr></w:tbl><w:bookmarkStart w:id=\"5\" w:name=\"After\"/>" +
                           P(R("next") + "<w:bookmarkEnd w:id=\"5\"/><w:bookmarkEnd w:id=\"4\"/>"));
    ASSERT_NE(loaded->Doc.Bookmarks()->Find(u"Rows"), nullptr);
    ASSERT_NE(loaded->Doc.Bookmarks()->Find(u"After"), nullptr);
    const TDvkTable& table = *loaded->Doc.Paras().GetTables(0);
    const TDvkLogPara& cell = *table.GetRows(1)->GetCells(0)->Paras().GetParas(0);
    EXPECT_EQ(cell.GetItems(0)->Type_(), T::acrtLinked);
    EXPECT_EQ(RunTypes(*table.GetRows(1)->GetCells(1)->Paras().GetParas(0)), std::vector<T>{T::acrtText});
    EXPECT_EQ(Para(loaded->Doc, 1).GetItems(0)->Type_(), T::acrtLinked);
    EXPECT_EQ(SeenText(Para(loaded->Doc, 1)), "next");
}

// The _GoBack bookmark is dropped entirely: it is not in the list, and with no markers left "a"
// and "b" end up as one text run.
TEST(Bookmarks, GoBackIsNeverABookmark) {
    auto loaded = LoadBody(
        P(R("a") + "<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>" + R("b")));
    EXPECT_EQ(loaded->Doc.Bookmarks()->Find(u"_GoBack"), nullptr);
    EXPECT_EQ(RunTypes(Para(loaded->Doc, 0)), std::vector<T>{T::acrtText});
}

TEST(Permissions, CellRangeMakesItsCellsEditable) {
    auto loaded =
        LoadBody("<w:tbl><w:tr><w:tc><w:p><w:permStart w:id=\"p1\" w:colFirst=\"0\" w:colLast=\"3\"/>"
                 "</w:p></w:tc><w:tc><w:p/></w:tc></w:tr><w:permEnd w:id=\"p1\"/></w:tbl>");
    const TDvkTableRow& row = *loaded->Doc.Paras().GetTables(0)->GetRows(0);
    EXPECT_TRUE(row.Permission());
    // colLast 3 reaches past the row's two cells; every cell that is there must still be editable.
    for (int32_t c = 0; c < row.Count(); ++c) {
        EXPECT_FALSE(row.GetCells(c)->ReadOnly()) << c;
        EXPECT_EQ(SeenText(row.GetCells(c)->Paras()), "  ") << c;
    }
}

// The permission start and end become linked marker runs around "b", which is editable, while the
// markers add no seen text.
TEST(Permissions, RangeInTextMarksItsEnds) {
    auto loaded = LoadBody(P(R("a") + "<w:permStart w:id=\"7\" w:edGrp=\"everyone\"/>" + R("b") +
                             "<w:permEnd w:id=\"7\"/>" + R("c")));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    EXPECT_EQ(RunTypes(para),
              (std::vector<T>{T::acrtText, T::acrtLinked, T::acrtText, T::acrtLinked, T::acrtText}));
    EXPECT_FALSE(para.GetItems(2)->ReadOnly());
    EXPECT_EQ(SeenText(para), "abc");
}

// Each run inside ins or moveFrom carries a revision built from its wrapper's attributes: the
// kind, the numeric id 5 and the author.
TEST(Revisions, RunsCarryTheirChange) {
    auto loaded = LoadBody(P("<w:ins w:id=\"5\" w:author=\"Ann\" w:date=\"2020-01-02T03:04:05Z\">" + R("i") +
                             "</w:ins><w:moveFrom w:id=\"6\" w:author=\"Bob\">" + R("m") + "</w:moveFrom>"));
    const TDvkLogPara& para = Para(loaded->Doc, 0);
    ASSERT_EQ(para.Count(), 2);
    ASSERT_NE(para.GetItems(0)->Revision(), nullptr);
    EXPECT_EQ(para.GetItems(0)->Revision()->RevType(), TDvkRevisionType::artInsert);
    EXPECT_EQ(para.GetItems(0)->Revision()->Id(), 5);
    EXPECT_EQ(para.GetItems(0)->Revision()->Author(), u"Ann");
    ASSERT_NE(para.GetItems(1)->Revision(), nullptr);
    EXPECT_EQ(para.GetItems(1)->Revision()->RevType(), TDvkRevisionType::artMoveFrom);
}

TEST(Revisions, TrackChangesFlagComesFromTheSettings) {
    for (const bool tracked : {false, true}) {
        DocxParts parts;
        parts.body = P(R("x"));
        parts.settings = tracked ? "<w:trackRevisions w:val=\"0\"/><w:defaultTabStop w:val=\"720\"/>"
                                 : "<w:defaultTabStop w:val=\"0\"/>";
        auto loaded = LoadPackage(parts.Bytes());
        EXPECT_EQ(loaded->Doc.Revision()->TrackChanges(), tracked);
        if (tracked) {
            // defaultTabStop is in twentieths of a point, so 720 gives 720 / 20 = 36.0; the width
            // is checked only in the tracked case.
            EXPECT_DOUBLE_EQ(loaded->Doc.DOP()->TabWidth(), 36.0);
        }
    }
}

} // namespace
