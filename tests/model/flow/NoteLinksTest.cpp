// Edge cases of note links, note numbers and the reading order: each row builds a small document, edits
// it the way that once broke the model, and checks what must hold. Under the sanitizers a row that reads
// freed memory fails too.
#include <functional>

#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

class NoteDoc {
public:
    TDvkErrorManager Errors;
    TDvkLogDocEditor Root{TDvkLogDocType::aldtMain, &Errors, nullptr};

    TDvkLogParas& Body() { return Root.Paras(); }
    TDvkLogParas& Notes() { return Root.Footnotes()->Paras(); }
    TDvkFootnoteItem* Note(int32_t AIndex) { return Root.FootnotesList()->GetItems(AIndex); }

    static TDvkLogPara* AppendTo(TDvkLogParas& AList, const char* AText) {
        TDvkLogPara* p = AList.AppendPara();
        p->AppendPlainText(U(AText));
        return p;
    }
    // ACount footnotes referenced at the end of APara, the text of each "note".
    void AddNotes(TDvkLogPara* APara, int ACount) {
        for (int i = 0; i < ACount; ++i)
            Root.InsertFootnote(APara, 0)->AppendPlainText(U("note"));
    }
    // A reference to ANote appended to APara, then the text ATail.
    static TDvkCharRunFootnote* AppendRef(TDvkLogPara* APara, TDvkFootnoteItem* ANote, const char* ATail) {
        TDvkCharRunFootnote* ref = APara->Runs().AddFootnoteRef();
        ref->SetFootnote(ANote);
        APara->AppendPlainText(U(ATail));
        return ref;
    }
    // A one-cell table (no rows before) whose cell holds one paragraph of AText.
    static TDvkLogPara* OneCell(TDvkTable* ATable, const char* AText) {
        return AppendTo(ATable->Add()->Add()->Paras(), AText);
    }
};

struct Case {
    const char* name;
    std::function<void(NoteDoc&)> run;
};

const Case kCases[] = {
    {"a note that ends with a table loses the table, also one nested in it",
     [](NoteDoc& D) {
         D.AddNotes(NoteDoc::AppendTo(D.Body(), "body"), 1);
         NoteDoc::AppendTo(D.Notes(), "more");
         TDvkTable* table = D.Notes().AddTable();
         NoteDoc::OneCell(table, "cell");
         TDvkTableCell* cell = table->FirstCell();
         TDvkTable* nested = cell->Paras().AddTable();
         TDvkLogPara* deep = NoteDoc::OneCell(nested, "deep");
         D.Note(0)->CalcLimits();
         EXPECT_EQ(D.Note(0)->EndPara(), deep);
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "notemorecelldeep");
         cell->Paras().Delete(nested->Index()); // the end leaves at the second depth
         ASSERT_TRUE(NoteItemsHold(D.Root));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "notemorecell");
         D.Notes().Delete(table->Index());
         ASSERT_TRUE(NoteItemsHold(D.Root));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "notemore");
     }},
    {"note numbers that widen move the runs after every reference, in every flow",
     [](NoteDoc& D) {
         TDvkLogPara* body = NoteDoc::AppendTo(D.Body(), "body");
         D.AddNotes(body, 9);
         TDvkLogDocEditor* box = body->AddTextBox() ? D.Root.TextBoxes()->GetItems(0) : nullptr;
         ASSERT_NE(box, nullptr);
         // References to the ninth note, each followed by " tail": in a note, a header, a footer, a text
         // box and a cell of a table in that text box.
         std::vector<TDvkLogPara*> holders = {
             D.Note(0)->FNotePara(), NoteDoc::AppendTo(D.Root.Headers()->AddDefault()->Paras(), "h"),
             NoteDoc::AppendTo(D.Root.Footers()->AddDefault()->Paras(), "f"),
             NoteDoc::AppendTo(box->Paras(), "box"), NoteDoc::OneCell(box->Paras().AddTable(), "cell")};
         for (TDvkLogPara* p : holders)
             NoteDoc::AppendRef(p, D.Note(8), " tail");
         D.Root.InsertFootnote(body, 1)->AppendPlainText(U("new first")); // the ninth becomes the tenth
         EXPECT_TRUE(RunPositionsHoldInEveryFlow(D.Root));
         for (TDvkLogPara* p : holders) {
             // What a search finds is what an edit removes.
             int32_t at = 0;
             p->BeginFindText(U("tail"), 1, {});
             ASSERT_TRUE(p->FindTextNext(at)) << S(p->GetText());
             p->DeleteText(at, at + 4, nullptr);
             const std::string text = S(p->GetText());
             EXPECT_EQ(text.substr(text.size() - 3), "10 ") << text;
         }
     }},
    {"splitting a note paragraph before its mark: the note follows the mark",
     [](NoteDoc& D) {
         D.AddNotes(NoteDoc::AppendTo(D.Body(), "body"), 1);
         TDvkLogPara* old = D.Note(0)->FNotePara();
         old->Runs().Insert(0)->SetRawText(U("ab")); // text before the mark
         TDvkLogPara* made = D.Notes().SplitAtPos(At(old, 2));
         ASSERT_NE(made, old);
         EXPECT_EQ(S(made->GetText()), "b1note");
         EXPECT_EQ(D.Note(0)->FNotePara(), made);
         EXPECT_EQ(D.Note(0)->EndPara(), made);
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "abnote");
         // A paragraph made at the end of the note's last paragraph belongs to the note.
         TDvkLogPara* after = D.Notes().SplitAtPos(At(made, made->EndOfParaPos()));
         after->AppendPlainText(U(" more"));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "abnote more");
         D.Notes().Delete(made->Index());
         ASSERT_TRUE(NoteItemsHold(D.Root));
         EXPECT_EQ(D.Note(0)->FNotePara(), nullptr);
     }},
    {"the reading order goes on after a nested table that ends its cell",
     [](NoteDoc& D) {
         TDvkTable* outer = D.Body().AddTable();
         TDvkTableRow* row = outer->Add();
         TDvkLogPara* a = NoteDoc::AppendTo(row->Add()->Paras(), "a");
         TDvkLogPara* b = NoteDoc::AppendTo(row->Add()->Paras(), "b");
         TDvkLogPara* after = NoteDoc::AppendTo(D.Body(), "after");
         TDvkTable* nested = D.Body().InsertTableAtPos(At(a, a->EndOfParaPos()));
         ASSERT_NE(nested, nullptr);
         TDvkLogPara* inner = NoteDoc::OneCell(nested, "inner");
         EXPECT_EQ(inner->Next(), b);
         EXPECT_EQ(b->Prev(), inner);
         // A nested table opening the last cell: going back from it leaves for the cell before.
         TDvkLogPara* first = NoteDoc::OneCell(b->Paras()->InsertTable(0), "first");
         EXPECT_EQ(first->Prev(), inner);
         EXPECT_EQ(b->Next(), after);
         TDvkLogPos pos = At(inner, inner->EndOfParaPos());
         ASSERT_TRUE(pos.MoveCharNext());
         EXPECT_EQ(pos.Para(), first);
         // A note referenced later in reading order gets a later number.
         D.Root.InsertFootnote(b, 0)->AppendPlainText(U("in b"));
         D.Root.InsertFootnote(inner, 0)->AppendPlainText(U("in inner"));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "in inner");
         EXPECT_EQ(S(b->GetText()), "b2");
         // Accepting every revision reaches the paragraph after the table.
         auto rev = D.Root.Revision()->Add(U("me"), TDvkRevisionType::artInsert);
         after->ApplyRevision(rev.get(), 1, after->EndOfParaPos());
         D.Root.Revision()->AcceptAll();
         EXPECT_EQ(after->CRFirst()->Revision(), nullptr);
     }},
    {"the second digit of a note number is a position of its run",
     [](NoteDoc& D) {
         D.AddNotes(NoteDoc::AppendTo(D.Body(), "before"), 9);
         TDvkLogPara* p = NoteDoc::AppendTo(D.Body(), "ab");
         D.Root.InsertFootnote(p, 0); // the tenth
         p->AppendPlainText(U("cd"));
         D.AddNotes(NoteDoc::AppendTo(D.Body(), "after"), 1);
         ASSERT_EQ(S(p->GetText()), "ab10cd");
         TDvkCharRun* ref = p->GetItems(1);
         EXPECT_EQ(p->Runs().FindAbsolute(4, true), ref);
         EXPECT_EQ(At(p, 4).CharRun(), ref);
         EXPECT_EQ(At(p, 4).CHPX(), ref->CHPX());
         EXPECT_EQ(p->GetChar(4), u'0');
         p->InsertText(U("xy"), 4, false); // typed beside the note, not at the paragraph's end
         EXPECT_EQ(S(p->GetText()), "abxy10cd");
         // A note inserted at the second digit follows the tenth and comes before the one after it.
         D.Root.InsertFootnote(p, 5)->AppendPlainText(U("new"));
         EXPECT_EQ(S(p->GetText()), "abxy1011cd");
         EXPECT_EQ(S(D.Note(10)->GetPlainText()), "new");
         EXPECT_TRUE(RunPositionsHoldInEveryFlow(D.Root));
     }},
    {"a copied note reference stays a reference to its note",
     [](NoteDoc& D) {
         D.AddNotes(NoteDoc::AppendTo(D.Body(), "before"), 9);
         TDvkLogPara* p = NoteDoc::AppendTo(D.Body(), "ab");
         D.AddNotes(p, 1); // the tenth
         p->AppendPlainText(U("cd"));
         TDvkLogParas clip(nullptr, D.Root.ParaManager());
         D.Body().Clone(clip, At(p, 2), At(p, 6));
         D.Body().Insert(At(p, 1), clip);
         EXPECT_EQ(S(p->GetText()), "b10cab10cd");
         auto* copy = dynamic_cast<TDvkCharRunFootnote*>(p->GetItems(1));
         ASSERT_NE(copy, nullptr);
         EXPECT_TRUE(copy->IsRef());
         EXPECT_EQ(copy->Footnote(), D.Note(9));
         EXPECT_TRUE(RunPositionsHoldInEveryFlow(D.Root));
         // A copy that outlives its note shows a plain mark, and its list keeps its positions.
         D.Root.Clear();
         ASSERT_EQ(clip.Count(), 1);
         EXPECT_EQ(S(clip.GetParas(0)->GetText()), "b?c");
         EXPECT_TRUE(RunPositionsHold(*clip.GetParas(0)));
     }},
    {"a note inserted before a copy of an earlier reference is numbered after that reference's note",
     [](NoteDoc& D) {
         TDvkLogPara* p = NoteDoc::AppendTo(D.Body(), "a");
         D.AddNotes(p, 1);
         p->AppendPlainText(U("b"));
         D.AddNotes(p, 1);
         ASSERT_EQ(S(p->GetText()), "a1b2");
         // A copy of the first reference after it: the first note keeps its place.
         TDvkLogParas clip(nullptr, D.Root.ParaManager());
         D.Body().Clone(clip, At(p, 2), At(p, 3));
         D.Body().Insert(At(p, 3), clip);
         ASSERT_EQ(S(p->GetText()), "a11b2");
         EXPECT_FALSE(static_cast<TDvkCharRunFootnote*>(p->GetItems(2))->PlacesNote());
         // A note between the first reference and its copy comes second, before the note of "b".
         D.Root.InsertFootnote(p, 1)->AppendPlainText(U("new")); // after the atom at 2
         EXPECT_EQ(S(p->GetText()), "a121b3");
         EXPECT_EQ(S(D.Note(1)->GetPlainText()), "new");
         // A copy of the last reference before the first leaves the numbers as they are.
         TDvkLogParas last(nullptr, D.Root.ParaManager());
         D.Body().Clone(last, At(p, 6), At(p, 7));
         D.Body().Insert(At(p, 1), last);
         EXPECT_EQ(S(p->GetText()), "3a121b3");
         EXPECT_TRUE(RunPositionsHoldInEveryFlow(D.Root));
     }},
};

TEST(NoteLinks, EdgeCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NoteDoc doc;
        c.run(doc);
    }
}

} // namespace
