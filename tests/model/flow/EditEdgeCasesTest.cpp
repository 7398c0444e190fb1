// Edge cases of editing that once read freed memory or left a wrong model: each builds a small document,
// edits it and checks what the model holds afterwards (run under the sanitizers too).
#include <functional>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

// One entry of the table below: `name` becomes the test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P, so it must hold only letters, digits or underscores and differ from
// every other entry's; `run` gets a fresh editor each time.
struct EdgeCase {
    const char* name;
    std::function<void(TDvkLogDocEditor& ADoc)> run;
};

// Appends a paragraph holding AText after the list's last item and returns it, so calls made one
// after another give the paragraphs in call order.
TDvkLogPara* Para(TDvkLogParas& AList, const char* AText) {
    return AList.AppendPara(U(AText));
}

// The plain texts of the list's items, a table shown as "[table]", joined by '|'.
std::string Text(const TDvkLogParas& AList) {
    std::string out;
    for (int32_t i = 0; i < AList.Count(); ++i) {
        // No separator goes before the first item, so an empty list yields "" and a paragraph
        // "before" followed by a table yields "before|[table]".
        if (i) out += '|';
        const TDvkLogParaItem* item = AList.GetItems(i);
        out += item->IsPara() ? S(item->GetPlainText()) : "[table]";
    }
    return out;
}

// Builds a property bag from the document's master character properties with only bold switched
// on; callers pass it as `Bold(ADoc).get()`, and the bag lives until the end of that full
// expression.
std::unique_ptr<TDvkCHPX> Bold(TDvkLogDocEditor& ADoc) {
    auto bag = std::make_unique<TDvkCHPX>(ADoc.MasterCHP());
    bag->SetBold(true);
    return bag;
}

bool IsBold(const TDvkCharRun* ARun) {
    // A run with no properties of its own counts as not bold; the `&&` keeps a null CHPX from
    // being dereferenced.
    return ARun->CHPX() && ARun->CHPX()->Bold();
}

TDvkTableCell* Cell(TDvkTable* ATable, int32_t ARow, int32_t ACol) {
    // No bounds check: ARow and ACol must name an existing row and cell.
    return ATable->GetRows(ARow)->GetCells(ACol);
}

// A table of two rows of two cells with one paragraph each: "c1", "cell two", then "c3", "c4".
TDvkTable* TableOfFour(TDvkLogParas& ABody) {
    // The table is appended as the next item of ABody, after any paragraph added before it.
    TDvkTable* table = ABody.AddTable(2, 2);
    const char* texts[] = {"c1", "cell two", "c3", "c4"};
    // k / 2 and k % 2 walk the cells row by row: k = 1 gives row 0, cell 1, "cell two", and k = 2
    // gives row 1, cell 0, "c3".
    for (int32_t k = 0; k < 4; ++k)
        Cell(table, k / 2, k % 2)->Paras().SetPlainText(U(texts[k]));
    return table;
}

// Plain aggregate so ThreeParas's result can be unpacked with a structured binding.
struct TThree {
    TDvkLogPara *First, *Second, *Third;
};

TThree ThreeParas(TDvkLogParas& ABody, const char* AFirst = "one two", const char* ASecond = "three four",
                  const char* AThird = "five six") {
    // The elements of a braced initializer are evaluated left to right, so the three paragraphs
    // are appended as First, Second, Third.
    return {Para(ABody, AFirst), Para(ABody, ASecond), Para(ABody, AThird)};
}

// Each lambda runs against its own editor made by the test body below; the order here is the order
// of the generated tests.
const EdgeCase kCases[] = {
    // ---- selection lists -------------------------------------------------------------------------------
    {"ReplacingOneSelectionMovesAnotherOutOfTheJoinedParagraph",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         auto [p1, p2, p3] = ThreeParas(body);
         TDvkLogSelections list;
         // As the expected text shows, positions count from 1 and a range stops before its last
         // position: this one starts at the 't' of "two" and ends where the second range starts,
         // at p2 position 7.
         list.Add(p1, 5, 7, p2);
         list.Add(p2, 7, 3, p3); // starts in the paragraph the first replacement joins away
         list.SetPlainText(U("X"));
         ASSERT_EQ(body.Count(), 1);
         // "one " survives before the first X, the second X follows it directly, and "ve six" is
         // p3 from its third character on.
         EXPECT_EQ(Text(body), "one XXve six");
         EXPECT_EQ(S(list.GetItems(1)->GetPlainText()), "X");
     }},
    {"DeletingSelectionsThatStartTogether",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         auto [p1, p2, p3] = ThreeParas(body);
         TDvkLogSelections list;
         list.Add(p1, 5, 3, p3); // the longer one frees the paragraph the shorter one ends in
         list.Add(p1, 5, 3, p2);
         list.Delete(nullptr);
         // Deleting removes the selections themselves as well as their text.
         EXPECT_EQ(list.Count(), 0);
         ASSERT_EQ(body.Count(), 1);
         // Both ranges start at p1 position 5 and the longer one reaches p3 position 3, so "one "
         // and "ve six" are what remain.
         EXPECT_EQ(Text(body), "one ve six");
     }},
    {"ASelectionBeforeAReplacedRangeLeavesAParagraphTheReplacementEmptied",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* p0 = Para(body, "a");
         // Nine notes go before p1, so the note placed in p1 gets the tenth, two-digit reference.
         for (int n = 0; n < 9; ++n)
             ADoc.InsertFootnote(p0, p0->EndOfParaPos() - 1)->AppendPlainText(U("note"));
         TDvkLogPara* p1 = Para(body, "");
         p1->Runs().Clear();
         ADoc.InsertFootnote(p1, 0)->AppendPlainText(U("tenth"));
         ASSERT_EQ(p1->EndOfParaPos(), 3); // the reference shows "10"
         TDvkLogPara* p2 = Para(body, "next");
         TDvkLogSelections list;
         list.Add(p1, 2, 2, p2); // from the second digit: the whole reference goes, and with it p1
         // An empty range at the reference's first digit, which lies before the range that removes
         // p1 and must stay usable afterwards.
         list.Add(p1, 1, 1, p1);
         list.SetPlainText(U("X"));
         EXPECT_TRUE(list.GetItems(1)->Valid());
         // Each selection is replaced with "X", and "next" loses its first character to the first
         // range, leaving "XXext".
         EXPECT_EQ(S(body.GetItems(body.Count() - 1)->GetPlainText()), "XXext");
     }},
    {"DeletingCellsMovesASelectionOutOfTheCellsParagraphs",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* before = Para(body, "before");
         TDvkTable* table = TableOfFour(body);
         // Cell (0, 1) gets a second paragraph so the second selection can end inside the cell
         // that the first deletion empties.
         TDvkLogParas& second = Cell(table, 0, 1)->Paras();
         TDvkLogPara* gone = Para(second, "goes with the cell");
         TDvkLogSelections list;
         list.Add(Cell(table, 0, 0)->FirstPara(), 1, 2, Cell(table, 1, 1)->FirstPara());
         list.Add(before, 1, 3, gone); // ends in a paragraph that emptying the cells removes
         list.Delete(nullptr);
         EXPECT_EQ(Text(second), "");
         // The paragraph before the table and the table itself survive; only the cells' text goes.
         EXPECT_EQ(Text(body), "before|[table]");
     }},
    // ---- revisions -------------------------------------------------------------------------------------
    {"RejectAllAfterAJoinGathersTheRangesAgain",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         Para(body, "abc");
         TDvkLogPara* p2 = Para(body, "dXef");
         // Add returns an owning pointer; only the raw pointer is handed to the paragraph.
         auto insertion = ADoc.Revision()->Add(U("me"), TDvkRevisionType::artInsert);
         // Marks the 'X' of "dXef" (position 2 up to 3) as inserted.
         p2->ApplyRevision(insertion.get(), 2, 3);
         ADoc.Revision()->Collect();
         ASSERT_EQ(ADoc.Revision()->Ranges()->Count(), 1);
         body.MergeNext(0); // the range's paragraph goes
         // After the join the collected range refers to a removed paragraph, so the manager
         // reports itself invalid and RejectAll has to gather the ranges again.
         EXPECT_TRUE(ADoc.Revision()->Invalid());
         ADoc.Revision()->RejectAll();
         // Rejecting the insertion drops the 'X', and the two joined paragraphs read "abcdef".
         EXPECT_EQ(Text(body), "abcdef");
         EXPECT_EQ(ADoc.Revision()->Ranges()->Count(), 0);
     }},
    {"AcceptAllInTheNotesAfterANoteRevisionWasDeleted",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* body = Para(ADoc.Paras(), "text");
         TDvkLogPara* note = ADoc.InsertFootnote(body, 4);
         note->AppendPlainText(U(" kept gone"));
         // As the reader does: the main document's manager makes the revisions of the notes too.
         auto deletion = ADoc.Revision()->Add(U("me"), TDvkRevisionType::artDelete);
         // The last four positions of the note, the word "gone", are marked as deleted.
         const int32_t start = note->EndOfParaPos() - 4;
         note->ApplyRevision(deletion.get(), start, note->EndOfParaPos());
         // The notes flow has its own revision manager, separate from the one that made the
         // revision.
         TDvkRevision* notes = ADoc.Footnotes()->Revision();
         notes->Collect();
         ASSERT_EQ(notes->Ranges()->Count(), 1);
         note->DeleteText(start, note->EndOfParaPos(), nullptr); // frees the marked run
         notes->AcceptAll();
         EXPECT_EQ(notes->Ranges()->Count(), 0);
         // Only the deleted word's run went; the rest of the note survives AcceptAll.
         EXPECT_NE(S(note->GetPlainText()).find("kept"), std::string::npos);
     }},
    // ---- simple fields of several runs -----------------------------------------------------------------
    {"AFieldOfSeveralRunsOutlivesItsFirstRun",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* p = Para(ADoc.Paras(), "see ");
         // Created with a raw new; the run added with `true` takes it over, and the second run
         // only refers to it.
         auto* field = new TDvkSimpleField(U("AUTHOR"), TDvkSimpleFieldType::asftUnknown);
         p->Runs().AddSimpleField(nullptr, field, true)->SetRawText(U("Ann"));
         TDvkCharRunSimpleField* second = p->Runs().AddSimpleField(nullptr, field, false);
         second->SetRawText(U(" Lee"));
         EXPECT_FALSE(second->OwnsField());
         // Index 0 is the "see " run, so index 1 is the first field run, the one that owned the
         // field.
         p->Runs().Delete(1); // the run that was given the field
         EXPECT_TRUE(second->OwnsField());
         ADoc.UpdateFields();
         // After the update the remaining run shows the field's instruction.
         EXPECT_EQ(S(second->RawText()), "AUTHOR");
         // Copies and splits of the remaining run still reach the field.
         TDvkLogPara* other = Para(ADoc.Paras(), "");
         other->Runs().Add(other->Runs().CreateSame(*second));
         // Resets the text so the split below has six characters to cut.
         second->SetRawText(U("AUTHOR"));
         TDvkCharRun* right = p->SplitAndInsertCR(second, second->StartPos() + 2, second->LastPos());
         ASSERT_EQ(right->Type_(), TDvkCharRunType::acrtSimpleField);
         EXPECT_EQ(S(static_cast<TDvkCharRunSimpleField*>(right)->SimpField()->InstrText()), "AUTHOR");
         // Removing p deletes the original run and its split-off part, so the copy in `other` must
         // still reach the field.
         ADoc.Paras().Delete(0);
         ADoc.UpdateFields();
         EXPECT_EQ(S(other->GetPlainText()), "AUTHOR");
     }},
    // ---- typing and replacing ranges ---------------------------------------------------------------------
    {"TypingAtATabAfterATabGoesBeforeIt",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* p = Para(ADoc.Paras(), "");
         p->Runs().Clear();
         p->AppendTab(2);
         p->AppendPlainText(U("x"));
         // The paragraph starts with two tabs; typing at position 2 lands between them rather than
         // after the second.
         p->InsertText(U("ty"), 2, false);
         EXPECT_EQ(S(p->GetPlainText()), "\tty\tx");
         EXPECT_TRUE(RunPositionsHold(*p));
     }},
    {"TypingAtATabAfterANoteMarkGoesBeforeTheTab",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* p = Para(ADoc.Paras(), "");
         p->Runs().Clear();
         ADoc.InsertFootnote(p, 0)->AppendPlainText(U("note"));
         p->AppendTab();
         ASSERT_EQ(p->Count(), 2);
         p->InsertText(U("ty"), 2, false);
         EXPECT_EQ(S(p->GetItems(1)->RawText()), "ty");
         // The typed text becomes its own run at index 1, between the note reference and the tab.
         EXPECT_EQ(p->GetItems(2)->Type_(), TDvkCharRunType::acrtTab);
     }},
    {"ANoteInsertedAtAReferenceKeepsTheOrderOfTheReferences",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* p = Para(ADoc.Paras(), "ab");
         ADoc.InsertFootnote(p, 1)->AppendPlainText(U("first"));
         ADoc.InsertFootnote(p, 1)->AppendPlainText(U("second")); // at the start of the first one's reference
         std::vector<int32_t> order;
         for (int32_t i = 0; i < p->Count(); ++i)
             if (auto* ref = dynamic_cast<TDvkCharRunFootnote*>(p->GetItems(i)))
                 order.push_back(ref->Footnote()->Index());
         EXPECT_EQ(order, (std::vector<int32_t>{0, 1}));
         // The new reference stands after the one it was typed at, so its note comes second.
         EXPECT_EQ(S(ADoc.FootnotesList()->GetItems(1)->GetPlainText()), "second");
     }},
    {"ABookmarkAcrossParagraphsTakesItsNewTextInOneParagraph",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         auto [p1, p2, p3] = ThreeParas(body, "abc", "middle", "xyz");
         TDvkLogSelection sel;
         sel.FirstPos().Assign(p1, 2);
         sel.LastPos().Assign(p3, 2);
         // MakeBookmark can return null, hence the ASSERT before using the mark.
         TDvkBookmark* mark = sel.MakeBookmark(U("m"));
         ASSERT_NE(mark, nullptr);
         mark->SetPlainText(U("NEW"));
         ASSERT_EQ(body.Count(), 1);
         // Replacing the bookmark's text removes "bc", the whole of "middle" and "x", joining the
         // three paragraphs.
         EXPECT_EQ(Text(body), "aNEWyz");
         EXPECT_EQ(S(mark->GetPlainText()), "NEW");
     }},
    {"ACommentAcrossParagraphsTakesItsNewTextInOneParagraph",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         auto [p1, p2, p3] = ThreeParas(body, "abc", "middle", "xyz");
         TDvkComment* comment = p1->AppendComment(U("me"), U("a remark"));
         auto* sel = static_cast<TDvkFieldSelectionImpl*>(comment->Selection());
         // Stretches the comment's range into p3 by inserting a run at its start and setting the
         // implementation's fields directly, since AppendComment only covers p1.
         sel->FLastRun = sel->FFirstRun->InsertNext(&p3->Runs(), 0);
         sel->FLastPara = p3;
         comment->SetPlainText(U("NEW"));
         ASSERT_EQ(body.Count(), 1);
         // The whole of "middle" goes and p1 and p3 join around the new text.
         EXPECT_EQ(Text(body), "abcNEWxyz");
     }},
    // ---- ranges into tables ------------------------------------------------------------------------------
    {"FormattingFromTheBodyIntoATableFormatsTheCoveredCellsOnly",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* before = Para(body, "before");
         TDvkTable* table = TableOfFour(body);
         TDvkLogPara* second = Cell(table, 0, 1)->FirstPara();
         // The range runs from "before" position 3 into cell (0, 1) up to its second position, so
         // row 0 is covered and row 1 is not.
         body.FormatRange(Bold(ADoc).get(), At(before, 3), At(second, 2));
         EXPECT_TRUE(IsBold(Cell(table, 0, 0)->FirstPara()->CRFirst()));
         EXPECT_TRUE(IsBold(second->CRFirst()));
         // Only the "c" of "cell two" falls inside the range, so the first run is split there and
         // the remainder stays plain.
         EXPECT_EQ(S(second->CRFirst()->RawText()), "c");
         EXPECT_FALSE(IsBold(second->CRLast()));
         EXPECT_FALSE(IsBold(Cell(table, 1, 0)->FirstPara()->CRFirst()));
         EXPECT_FALSE(IsBold(Cell(table, 1, 1)->FirstPara()->CRFirst()));
         EXPECT_TRUE(RunPositionsHoldInEveryFlow(ADoc));
     }},
    {"FormattingFromACellOutOfTheTableFormatsTheCellsAfterIt",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkTable* table = TableOfFour(body);
         TDvkLogPara* after = Para(body, "after");
         // From the first position of cell (1, 0) to "after" position 3, so row 0 is skipped and
         // only "af" of "after" becomes bold.
         body.FormatRange(Bold(ADoc).get(), At(Cell(table, 1, 0)->FirstPara(), 1), At(after, 3));
         EXPECT_FALSE(IsBold(Cell(table, 0, 0)->FirstPara()->CRFirst()));
         EXPECT_FALSE(IsBold(Cell(table, 0, 1)->FirstPara()->CRFirst()));
         EXPECT_TRUE(IsBold(Cell(table, 1, 0)->FirstPara()->CRFirst()));
         EXPECT_TRUE(IsBold(Cell(table, 1, 1)->FirstPara()->CRFirst()));
         EXPECT_TRUE(IsBold(after->CRFirst()));
         EXPECT_FALSE(IsBold(after->CRLast()));
     }},
    {"CloningTwoPositionsOfOneCellParagraphCopiesThatText",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkTable* table = TableOfFour(body);
         TDvkLogPara* second = Cell(table, 0, 1)->FirstPara();
         TDvkErrorManager errors;
         // A second editor serves as the target the copy is written into.
         TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
         // Both ends lie in one cell paragraph, so the copy is a single paragraph rather than a
         // table.
         body.Clone(clip.Paras(), At(second, 1), At(second, 5));
         ASSERT_EQ(clip.Paras().Count(), 1);
         ASSERT_TRUE(clip.Paras().GetItems(0)->IsPara());
         EXPECT_EQ(Text(clip.Paras()), "cell");
     }},
    {"CloningFromTheBodyIntoATableCopiesTheCoveredCells",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* before = Para(body, "before");
         TDvkTable* table = TableOfFour(body);
         TDvkErrorManager errors;
         TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
         // From the 'o' of "before" into cell (0, 1) up to its fifth position; row 1 is not
         // covered.
         body.Clone(clip.Paras(), At(before, 4), At(Cell(table, 0, 1)->FirstPara(), 5));
         ASSERT_EQ(clip.Paras().Count(), 3);
         EXPECT_EQ(S(clip.Paras().GetParas(0)->GetPlainText()), "ore");
         EXPECT_EQ(S(clip.Paras().GetParas(1)->GetPlainText()), "c1");
         // The three copied paragraphs are the tail of "before", the whole of "c1" and the first
         // four characters of "cell two".
         EXPECT_EQ(S(clip.Paras().GetParas(2)->GetPlainText()), "cell");
     }},
    // ---- section ends and emptied paragraphs -------------------------------------------------------------
    {"JoiningTwoSectionEndsKeepsTheLaterOneWhereItWas",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* p1 = Para(body, "first section");
         TDvkLogPara* p2 = Para(body, "second section");
         TDvkLogPara* p3 = Para(body, "third section");
         // The third argument is the section end's type, here 1 for p1 and 2 for p2.
         p1->AddSEP(ADoc.SEP(), nullptr, 1);
         p2->AddSEP(ADoc.SEP(), nullptr, 2);
         ASSERT_TRUE(body.MergeNext(0));
         ASSERT_NE(p1->SEP(), nullptr);
         // After the join p1 holds p2's section end, type 2, rather than its own.
         EXPECT_EQ(p1->SEP()->Type_(), static_cast<TDvkSEPType>(2));
         EXPECT_EQ(p3->SEP(), nullptr);
     }},
    {"DeletingThatEmptiesTheLastParagraphKeepsItApart",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogParas& body = ADoc.Paras();
         TDvkLogPara* p1 = Para(body, "abc");
         TDvkLogPara* p2 = Para(body, "def");
         // At(p2, 4) is the end of "def", so p2 is emptied but stays a paragraph of its own.
         body.DeleteText(At(p1, 2), At(p2, 4), nullptr);
         ASSERT_EQ(body.Count(), 2);
         EXPECT_EQ(S(p1->GetPlainText()), "a");
         EXPECT_EQ(S(p2->GetPlainText()), "");
         EXPECT_TRUE(RunPositionsHold(*p2));
     }},
    // ---- pasting into a notes flow -------------------------------------------------------------------------
    {"PastingATextBoxIntoTheNotesFailsBeforeItChangesAnything",
     [](TDvkLogDocEditor& ADoc) {
         TDvkLogPara* body = Para(ADoc.Paras(), "text");
         TDvkLogPara* note = ADoc.InsertFootnote(body, 4);
         note->AppendPlainText(U(" the note"));
         TDvkErrorManager errors;
         TDvkLogDocEditor clip(TDvkLogDocType::aldtMain, &errors, nullptr);
         // Two paragraphs are pasted; the second carries a text box anchored to it.
         clip.Paras().AppendPara(U("first"))->SetPilcrow(true);
         TDvkLogPara* anchor = clip.Paras().AppendPara(U("anchor"));
         anchor->AddTextBox();
         anchor->SetPilcrow(true);
         TDvkLogParas& notes = ADoc.Footnotes()->Paras();
         // Text and count are taken before the paste so the failed paste can be shown to leave the
         // notes as they were.
         const std::string before = Text(notes);
         const int32_t count = notes.Count();
         // Inserting the text box into the notes must throw before any part of the paste is
         // applied.
         EXPECT_THROW(notes.Insert(At(note, 2), clip.Paras()), Exception);
         EXPECT_EQ(Text(notes), before);
         EXPECT_EQ(notes.Count(), count);
         // Into a flow that holds text boxes the same paste goes through.
         ADoc.Paras().Insert(At(body, 1), clip.Paras());
         EXPECT_EQ(ADoc.Paras().Count(), 3);
     }},
};

// Parameterized fixture with no state of its own; each EdgeCase becomes one test.
class EditEdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EditEdgeCases, ModelStaysRight) {
    TDvkErrorManager errors;
    // Each case gets a fresh editor and error manager, destroyed when the test ends.
    TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, &errors, nullptr);
    GetParam().run(doc);
    // An ASSERT failing inside the lambda only leaves the lambda, so the body checks for it here
    // and skips the model checks on a half-built document.
    if (::testing::Test::HasFatalFailure()) return;
    // These checks run after every case, in addition to any the case makes itself.
    EXPECT_TRUE(RunPositionsHoldInEveryFlow(doc));
    EXPECT_TRUE(NoteItemsHold(doc));
}

INSTANTIATE_TEST_SUITE_P(Items, EditEdgeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& AInfo) { return std::string(AInfo.param.name); });

} // namespace
