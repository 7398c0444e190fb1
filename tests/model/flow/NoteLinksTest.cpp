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
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "note\r\nmore\r\ncell\r\ndeep");
         cell->Paras().Delete(nested->Index()); // the end leaves at the second depth
         ASSERT_TRUE(NoteItemsHold(D.Root));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "note\r\nmore\r\ncell");
         D.Notes().Delete(table->Index());
         ASSERT_TRUE(NoteItemsHold(D.Root));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "note\r\nmore");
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
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "a\r\nbnote");
         // A paragraph made at the end of the note's last paragraph belongs to the note.
         TDvkLogPara* after = D.Notes().SplitAtPos(At(made, made->EndOfParaPos()));
         after->AppendPlainText(U(" more"));
         EXPECT_EQ(S(D.Note(0)->GetPlainText()), "a\r\nbnote\r\n more");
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

// A note's text: every paragraph and table of the note, apart as a flow's items are, whatever edits made
// them; each note reads its own text after its paragraphs are joined or emptied or its number goes.
struct NoteTextCase {
    const char* name;
    std::function<void(NoteDoc&, TDvkLogPara* AFirst, TDvkLogPara* ASecond)> edit;
    const char* first;  // the first note's text afterwards
    const char* second; // the second note's text afterwards
};

const NoteTextCase kNoteTexts[] = {
    {"untouched", [](NoteDoc&, TDvkLogPara*, TDvkLogPara*) {}, "note one", "note two"},
    {"a paragraph added at the first note's end",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara*) {
         D.Notes().Insert(A->Index() + 1)->AppendPlainText(U("SECOND PARA"));
     },
     "note one\r\nSECOND PARA", "note two"},
    {"a paragraph added at the last note's end",
     [](NoteDoc& D, TDvkLogPara*, TDvkLogPara*) { NoteDoc::AppendTo(D.Notes(), "SECOND PARA"); }, "note one",
     "note two\r\nSECOND PARA"},
    {"a table added at the first note's end",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara*) {
         TDvkTable* table = D.Notes().InsertTable(A->Index() + 1);
         TDvkTableRow* row = table->Add();
         NoteDoc::AppendTo(row->Add()->Paras(), "left");
         NoteDoc::AppendTo(row->Add()->Paras(), "right");
     },
     "note one\r\nleft right", "note two"},
    {"a table added at the last note's end, then a paragraph",
     [](NoteDoc& D, TDvkLogPara*, TDvkLogPara*) {
         NoteDoc::OneCell(D.Notes().AddTable(), "cell");
         NoteDoc::AppendTo(D.Notes(), "after");
     },
     "note one", "note two\r\ncell\r\nafter"},
    {"a paragraph split off the first note",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara*) { D.Notes().SplitAtPos(At(A, A->EndOfParaPos() - 3)); },
     "note \r\none", "note two"},
    {"the two note paragraphs joined",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara*) { ASSERT_TRUE(D.Notes().MergeNext(A->Index())); },
     "note one", "note two"},
    {"the first note's text emptied, its number kept",
     [](NoteDoc&, TDvkLogPara* A, TDvkLogPara*) { A->DeleteText(2, A->EndOfParaPos(), nullptr); }, "",
     "note two"},
    {"the first note's paragraph emptied, its number too",
     [](NoteDoc&, TDvkLogPara* A, TDvkLogPara*) { A->DeleteText(1, A->EndOfParaPos(), nullptr); }, "",
     "note two"},
    {"the first note's number deleted", [](NoteDoc&, TDvkLogPara* A, TDvkLogPara*) { A->Runs().Delete(0); },
     "note one", "note two"},
    {"the second note's number deleted", [](NoteDoc&, TDvkLogPara*, TDvkLogPara* B) { B->Runs().Delete(0); },
     "note one", "note two"},
    {"the second note's number deleted, then the first note's paragraph split",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara* B) {
         B->Runs().Delete(0);
         D.Notes().SplitAtPos(At(A, A->EndOfParaPos() - 3));
     },
     "note \r\none", "note two"},
    {"the first note deleted up to the second's number",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara* B) { D.Notes().DeleteText(At(A, 1), At(B, 1), nullptr); },
     "", "note two"},
    {"a paragraph added after the first note's number went",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara*) {
         A->Runs().Delete(0);
         D.Notes().Insert(A->Index() + 1)->AppendPlainText(U("more"));
     },
     "note one\r\nmore", "note two"},
    // Paragraphs made after it may take the place of the one that went; none of them opens a note.
    {"the second note's number deleted, its paragraph removed, then paragraphs added",
     [](NoteDoc& D, TDvkLogPara* A, TDvkLogPara* B) {
         B->Runs().Delete(0);
         D.Notes().Delete(B->Index());
         for (int i = 0; i < 3; ++i)
             D.Notes().Insert(A->Index() + 1)->AppendPlainText(U("more"));
     },
     "note one\r\nmore\r\nmore\r\nmore", ""},
};

TEST(NoteLinks, ANoteReadsEveryItemOfItsOwnText) {
    for (const NoteTextCase& c : kNoteTexts) {
        SCOPED_TRACE(c.name);
        NoteDoc D;
        TDvkLogPara* body = NoteDoc::AppendTo(D.Body(), "body");
        TDvkLogPara* first = D.Root.InsertFootnote(body, 0);
        first->AppendPlainText(U("note one"));
        TDvkLogPara* second = D.Root.InsertFootnote(body, 0);
        second->AppendPlainText(U("note two"));
        ASSERT_EQ(D.Note(0)->FNotePara(), first);
        c.edit(D, first, second);
        EXPECT_TRUE(NoteItemsHold(D.Root));
        EXPECT_EQ(S(D.Note(0)->GetPlainText()), c.first);
        EXPECT_EQ(S(D.Note(1)->GetPlainText()), c.second);
    }
}

TEST(NoteLinks, EdgeCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NoteDoc doc;
        c.run(doc);
    }
}

} // namespace
