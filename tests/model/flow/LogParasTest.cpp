// Paragraph lists: plain and file text, .txt reading, building, repair, iteration and selections.
#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkSection.h"
#include "component/model/doc/DvkShapeTypes.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogParasIterator.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

using FlowParas = FlowDoc;

// An empty list reads as an empty string. Paragraphs are joined by CR LF, and the last paragraph
// adds a trailing CR LF only while its pilcrow flag is set.
TEST_F(FlowParas, PlainTextJoinsItemsAndEndsWithPilcrowOnly) {
    EXPECT_EQ(S(Body().GetPlainText()), "");
    TDvkLogPara* x = Para("x");
    EXPECT_EQ(S(Body().GetPlainText()), "x");
    // The flag is cleared again at the next step, so the join checked at the end shows only the
    // separator between "x" and "y".
    x->SetPilcrow(true);
    EXPECT_EQ(S(Body().GetPlainText()), "x\r\n");
    x->SetPilcrow(false);
    Para("y");
    EXPECT_EQ(S(Body().GetPlainText()), "x\r\ny");
}

TEST_F(FlowParas, ListWithTablesHasPlainText) {
    Para("before");
    TDvkTable* table = Body().AddTable();
    TDvkTableRow* row = table->Add();
    row->Add()->Paras().AppendPara(U("a"));
    row->Add()->Paras().AppendPara(UString());
    TDvkTableCell* nestedHost = row->Add();
    nestedHost->Paras().AppendPara(U("c"));
    TDvkTable* nested = nestedHost->Paras().AddTable();
    nested->Add()->Add()->Paras().AppendPara(U("inner"));
    table->Add()->Add()->Paras().AppendPara(U("d"));
    Para("after");
    // Non-empty cell texts are joined by single spaces, across rows as well, so "inner" and "d"
    // read "inner d". The empty second cell adds no extra space. The table as a whole is set off
    // from the paragraphs around it by CR LF.
    EXPECT_EQ(S(Body().GetPlainText()), "before\r\na c\r\ninner d\r\nafter");
    // Read on its own, the host cell's list separates its paragraph from its nested table with CR
    // LF rather than a space.
    EXPECT_EQ(S(nestedHost->Paras().GetPlainText()), "c\r\ninner");
}

// One row of the table driven through SetFileText, with its input text and the expected run texts
// of each resulting paragraph.
struct FileTextCase {
    const char* name;
    const char* input;
    std::vector<std::string> paras; // run texts of each paragraph, runs joined by '|'
};

// A break is CR LF, a lone CR or a lone LF. A trailing break leaves an empty last paragraph, so
// "one\ntwo\n" gives three paragraphs. A tab becomes a run of its own, and the listed control
// characters are dropped.
TEST_F(FlowParas, SetFileTextReadsPlainText) {
    const std::vector<FileTextCase> cases = {
        {"tab between words", "a\tb", {"a|\t|b"}},
        {"CR LF ends a paragraph", "a\r\n", {"a", ""}},
        {"lone CR ends a paragraph", "one\rtwo", {"one", "two"}},
        {"lone LF ends a paragraph", "one\ntwo\n", {"one", "two", ""}},
        {"CR LF twice", "\r\n\r\n", {"", "", ""}},
        {"empty text", "", {""}},
        {"control characters are dropped",
         "a\x01\x08\x0b\x0c\x0e\x1f"
         "b",
         {"ab"}},
    };
    for (const FileTextCase& c : cases) {
        // Each call replaces what the list held before, since the count is checked against this
        // case alone.
        Body().SetFileText(U(c.input));
        ASSERT_EQ(Body().Count(), static_cast<int32_t>(c.paras.size())) << c.name;
        for (int32_t i = 0; i < Body().Count(); ++i) {
            TDvkLogPara* p = Body().GetParas(i);
            // Every paragraph produced by reading, even an empty one, holds at least one run.
            EXPECT_GE(p->Count(), 1) << c.name;
            EXPECT_EQ(Texts(*p), c.paras[static_cast<size_t>(i)]) << c.name << " paragraph " << i;
        }
    }
}

// Input that opens with the UTF-8 byte-order mark, or that is valid UTF-8, is decoded as UTF-8 and
// the mark is removed. Other bytes are read as Windows-1252. All expected strings are written in
// UTF-8.
TEST_F(FlowParas, FileTextAnsiDecodesUtf8OrWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {"valid UTF-8", "na\xC3\xAFve", "na\xC3\xAFve"},
        {"Windows-1252", "caf\xE9 \x80 \x96", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93"},
    };
    for (const Case& c : cases) {
        doc.SetFileTextAnsi(c.bytes);
        EXPECT_EQ(S(Body().GetPlainText()), c.text) << c.name;
    }
    // Reading the text back gives single-byte text again, and the paragraph end appears as CR LF
    // after the four input bytes.
    doc.SetFileTextAnsi("caf\xE9");
    EXPECT_EQ(doc.FileTextAnsi(), "caf\xE9\r\n");
}

TEST_F(FlowParas, AppendParaFiltersControlCharactersButRootKeepsThem) {
    // A list's AppendPara strips CR and BEL from the text, while the document's own AppendPara
    // keeps the CR.
    EXPECT_EQ(S(Body().AppendPara(U("a\rb\x07"))->GetPlainText()), "ab");
    EXPECT_EQ(S(doc.AppendPara(U("a\rb"))->GetPlainText()), "a\rb");
}

TEST_F(FlowParas, ItemAccessErrors) {
    Para("p");
    Body().AddTable();
    // Item 0 is the paragraph and item 1 is the table. Each typed getter throws with a message
    // naming the kind it expected. GetItems throws at index 2, past the two items.
    EXPECT_NO_THROW(Body().GetParas(0));
    try {
        Body().GetParas(1);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Para item is not para");
    }
    try {
        Body().GetTables(0);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Para item is not table");
    }
    EXPECT_THROW(Body().GetItems(2), Exception);
}

TEST_F(FlowParas, AppendParaInheritsParagraphProperties) {
    TDvkParaStyle* heading = doc.Styles()->AddPara(U("Heading1"), U("heading 1"));
    TDvkLogPara* first = Para("Title");
    first->AddPAPX()->SetStyle(heading);
    first->AddTabStops();
    // A paragraph appended directly after another takes over its style and tab stops.
    TDvkLogPara* next = Body().AppendPara();
    EXPECT_EQ(next->PAPX()->ParaStyle(), heading);
    EXPECT_NE(next->TabStops(), nullptr);
    Body().AddTable();
    TDvkLogPara* afterTable = Body().AppendPara();
    // After a table there is no preceding paragraph to inherit from, so the style stays null.
    EXPECT_EQ(afterTable->PAPX()->ParaStyle(), nullptr);

    // A bag that holds only the paragraph mark's formatting passes that on too.
    TDvkLogPara* marked = Body().AppendPara();
    marked->AddPAPX()->AddCHPX(doc.MasterCHP())->SetBold(true);
    // A count of 0 means the bag holds no paragraph properties, only the character properties of
    // the paragraph mark.
    ASSERT_EQ(marked->PAPX()->Count(), 0);
    TDvkLogPara* following = Body().AppendPara();
    ASSERT_NE(following->PAPX()->CHPX(), nullptr);
    EXPECT_TRUE(following->PAPX()->CHPX()->Bold());
}

TEST_F(FlowParas, AddTableLimits) {
    // The first argument is the column count and the second the row count, as the 2x3 table below
    // shows. 64 columns or 0 rows return null and leave the list untouched.
    EXPECT_EQ(Body().AddTable(64, 1), nullptr);
    EXPECT_EQ(Body().AddTable(3, 0), nullptr);
    EXPECT_EQ(Body().Count(), 0);
    TDvkTable* table = Body().AddTable(2, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(table->GetRows(2)->Count(), 2);
}

TEST_F(FlowParas, ValidateGivesEveryListAParagraphAndEveryParagraphARun) {
    // An empty list gains one paragraph holding one run.
    Body().Validate();
    ASSERT_EQ(Body().Count(), 1);
    EXPECT_EQ(Body().GetParas(0)->Count(), 1);

    Body().Clear();
    Body().AppendPara();
    TDvkTable* table = Body().AddTable();
    TDvkTableCell* cell = table->Add()->Add();
    TDvkTable* nested = cell->Paras().AddTable();
    TDvkTableCell* inner = nested->Add()->Add();
    Body().Validate();
    EXPECT_EQ(Body().GetParas(0)->Count(), 1);
    // A cell whose list holds only a nested table gets no added paragraph. The empty innermost
    // cell gets a paragraph with a run.
    EXPECT_EQ(cell->Paras().Count(), 1); // holds the nested table
    ASSERT_EQ(inner->Paras().Count(), 1);
    EXPECT_EQ(inner->Paras().GetParas(0)->Count(), 1);
}

TEST_F(FlowParas, UpdateBracketRenumbersOnce) {
    // Inside the bracket, indexes are not refreshed. After inserting at 0 ahead of five
    // paragraphs, item 5 still reports 4. EndUpdate renumbers all six items once.
    Body().BeginUpdate();
    for (int i = 0; i < 5; ++i)
        Para("p");
    Body().Insert(0);
    EXPECT_EQ(Body().GetItems(5)->Index(), 4); // stale while updating
    Body().EndUpdate();
    for (int32_t i = 0; i < Body().Count(); ++i)
        EXPECT_EQ(Body().GetItems(i)->Index(), i);
}

TEST_F(FlowParas, ReadingTextInsideTheUpdateBracketKeepsItOpen) {
    doc.BeginUpdate();
    // The document-level bracket stays open through the read, so the body is still updating. With
    // two read paragraphs plus the insert at 0, item 2 still reports its old index 1.
    doc.SetFileTextAnsi("a\r\nb"); // clears the body first
    EXPECT_TRUE(Body().Updating());
    Body().Insert(0);
    EXPECT_EQ(Body().GetItems(2)->Index(), 1); // stale until the bracket ends
    doc.EndUpdate();
    EXPECT_FALSE(Body().Updating());
    for (int32_t i = 0; i < Body().Count(); ++i)
        EXPECT_EQ(Body().GetItems(i)->Index(), i);
}

TEST_F(FlowParas, DeletingASectionEndHandsItsPropertiesOn) {
    TDvkLogPara* first = Para("a");
    TDvkLogPara* second = Para("b");
    first->AddSEP(doc.SEP(), nullptr, 0);
    TDvkSEP* sep = first->SEP();
    // Deleting the paragraph that holds the section properties hands the same SEP object on to the
    // paragraph that follows.
    Body().Delete(0);
    EXPECT_EQ(second->SEP(), sep);
}

TEST_F(FlowParas, SnatchParasMovesItemsAndLeavesOneEmptyParagraph) {
    TDvkTable* table = Body().AddTable();
    TDvkTableRow* row = table->Add();
    TDvkTableCell* a = row->Add();
    TDvkTableCell* b = row->Add();
    a->Paras().AppendPara(U("a"));
    b->Paras().AppendPara(U("b1"));
    b->Paras().AppendPara(U("b2"));
    // The paragraphs of b move to the end of a. They are re-owned by cell a and renumbered, so the
    // moved "b2" is index 2. B is left with one empty paragraph.
    a->Paras().SnatchParas(b->Paras());
    EXPECT_EQ(S(a->Paras().GetPlainText()), "a\r\nb1\r\nb2");
    EXPECT_EQ(a->Paras().GetParas(2)->Iterator(), a);
    EXPECT_EQ(a->Paras().GetParas(2)->Index(), 2);
    ASSERT_EQ(b->Paras().Count(), 1);
    EXPECT_EQ(S(b->Paras().GetPlainText()), "");
}

TEST_F(FlowParas, EventWalkVisitsEverythingInOrder) {
    Para("a");
    TDvkTable* table = Body().AddTable();
    TDvkTableRow* row = table->Add();
    row->Add()->Paras().AppendPara(U("b"));
    row->Add()->Paras().AppendPara(U("c"));
    Para("d");
    std::string seen;
    TDvkLogParasIterator walk;
    walk.OnPara = [&](TDvkLogPara* p) { seen += "P" + S(p->GetPlainText()); };
    walk.OnTable = [&](TDvkTable*) { seen += "T"; };
    walk.OnCell = [&](TDvkTableCell*) { seen += "C"; };
    // OnPara runs for each paragraph, OnTable once per table, and OnCell before each cell's
    // paragraphs. That gives the trace P a, T, C P b, C P c, P d.
    walk.Iterate(Body());
    EXPECT_EQ(seen, "PaTCPbCPcPd");
}

TEST_F(FlowParas, RunWalkStopsAtAParagraphWithoutRuns) {
    Para("a");
    Body().AppendPara();
    Para("c");
    TDvkCharRunIterator walk(Body());
    ASSERT_NE(walk.CharRun(), nullptr);
    // The walk starts on the first run of "a". The next paragraph has no runs, so IterateNext
    // returns false and leaves Para on that empty paragraph.
    EXPECT_FALSE(walk.IterateNext());
    EXPECT_EQ(walk.Para(), Body().GetParas(1));
}

TEST_F(FlowParas, RunWalkPastTheLastRunHasNoParagraph) {
    Para("a");
    Para("b");
    TDvkCharRunIterator walk(Body());
    // Moving from the run of "a" to the run of "b" reports a paragraph change.
    EXPECT_TRUE(walk.IterateNext());
    EXPECT_TRUE(walk.ParaChanged());
    EXPECT_EQ(walk.Para(), Body().GetParas(1));
    EXPECT_FALSE(walk.IterateNext());
    // Past the last run, both Para and CharRun become null.
    EXPECT_EQ(walk.Para(), nullptr);
    EXPECT_EQ(walk.CharRun(), nullptr);
    EXPECT_FALSE(walk.IterateNext()); // and stays ended
}

TEST_F(FlowParas, SelectionPlainText) {
    TDvkLogPara* p = Para("abcdef");
    TDvkLogPara* q = Para("ghi");
    TDvkLogSelection sel;
    sel.FirstPos().Assign(p);
    // Character positions count from 1 and the last position is exclusive. Positions 2 to 5 in
    // "abcdef" select "bcd".
    sel.FirstPos().SetCharPos(2);
    sel.LastPos().Assign(p);
    sel.LastPos().SetCharPos(5);
    EXPECT_EQ(S(sel.GetPlainText()), "bcd");
    sel.FirstPos().SetCharPos(3);
    sel.LastPos().Assign(q);
    // Assigning q puts the last position before q's first character. The selection then runs from
    // 'c' to the end of p, including its CR LF.
    EXPECT_EQ(S(sel.GetPlainText()), "cdef\r\n");
    sel.LastPos().SetCharPos(3);
    EXPECT_EQ(S(sel.GetPlainText()), "cdef\r\ngh");
    // A selection whose first position lies after its last is invalid.
    sel.FirstPos().Assign(q);
    sel.LastPos().Assign(p);
    EXPECT_FALSE(sel.Valid());
    EXPECT_EQ(S(sel.GetPlainText()), "");
    TDvkLogPos pos;
    // A position that has not been assigned to a paragraph refuses a character position.
    EXPECT_THROW(pos.SetCharPos(0), Exception);
    EXPECT_EQ(Body().FirstPos().Para(), p);
    // The body's last position sits after the three characters of "ghi", which is 4.
    EXPECT_EQ(Body().LastPos().CharPos(), 4);
    TDvkLogParas empty(nullptr, doc.ParaManager());
    // A list with no paragraphs has no last position to assign.
    EXPECT_FALSE(empty.LastPos().Assigned());
}

TEST_F(FlowParas, RangeTextAndNoteReferences) {
    TDvkLogPara* p = Para("abcdef");
    // Both bounds here are inclusive positions counted from 1. 2..4 gives "bcd", Left(3) gives the
    // text before position 3, and Right(3) gives the text from position 3 on. A start of 0 yields
    // nothing.
    EXPECT_EQ(S(p->AsPlainText(2, 4)), "bcd");
    EXPECT_EQ(S(p->AsPlainTextLeft(3)), "ab");
    EXPECT_EQ(S(p->AsPlainTextRight(3)), "cdef");
    EXPECT_EQ(S(p->AsPlainText(0, 2)), "");
    TDvkLogPara* q = Para("x");
    TDvkCharRunFootnote* endnoteRef = q->Runs().AddEndnoteRef();
    EXPECT_EQ(p->FindNextFootnoteRef(1, false), nullptr);
    // The endnote reference in the following paragraph is found only when the second argument is
    // true.
    EXPECT_EQ(p->FindNextFootnoteRef(1, true), endnoteRef);
}

TEST_F(FlowParas, CopiesKeepRunsFormattingAndDrawings) {
    TDvkLogPara* p = Para("text");
    p->AppendHorizontalLine(TDvkGrObjHorizAlignmentType::agohatCentered, 2);
    p->AppendTab(1);
    p->SetPilcrow(true);
    TDvkTable* table = Body().AddTable(1, 1);
    table->FirstCell()->Paras().AppendPara(U("cell"));
    TDvkLogDocEditor other(TDvkLogDocType::aldtMain, &errors, nullptr);
    // Assigning with true copies the paragraph and the table as two items. The copies keep run
    // kinds, the pilcrow flag and the line's settings.
    other.Paras().Assign(Body(), true);
    ASSERT_EQ(other.Paras().Count(), 2);
    TDvkLogPara* copy = other.Paras().GetParas(0);
    EXPECT_EQ(Kinds(*copy), Kinds(*p));
    EXPECT_TRUE(copy->Pilcrow());
    auto* line = static_cast<TDvkCharRunGraphic*>(copy->GetItems(1));
    ASSERT_NE(line->Graphic(), nullptr);
    // The copied line gets its own graphic object, owned by the copied run.
    EXPECT_NE(line->Graphic(), static_cast<TDvkCharRunGraphic*>(p->GetItems(1))->Graphic());
    EXPECT_TRUE(line->FullWidth());
    EXPECT_EQ(static_cast<TDvkGraphicHorizLine*>(line->Graphic())->FAlign,
              TDvkGrObjHorizAlignmentType::agohatCentered);
    EXPECT_EQ(line->Graphic()->Owner(), line);
    EXPECT_EQ(S(other.GetPlainText()), S(doc.GetPlainText()));
}

TEST_F(FlowParas, CopiedDrawingsUseTheStoresOfTheirOwnDocument) {
    auto source = std::make_unique<TDvkLogDocEditor>(TDvkLogDocType::aldtMain, &errors, nullptr);
    TDvkPicture* picture = source->Pictures()->AddCanvas(U("Picture1"), 4, 3);
    TDvkLogPara* p = source->AppendPara(U("x"));
    p->Runs().AddGraphic(picture);
    p->InsertTextBox(2147483647);
    p->AddPicture(picture, true);
    // The source document is destroyed right after copying. Any copied picture or shape type still
    // held in its stores would be freed here.
    Body().Assign(source->Paras(), true);
    source.reset(); // the copies must not point into the freed document

    TDvkLogPara* copy = Body().GetParas(0);
    // The copy opens with a text run followed by two graphic runs.
    ASSERT_EQ(Kinds(*copy).substr(0, 3), "tGG");
    auto* inlinePicture =
        dynamic_cast<TDvkGraphicPicture*>(static_cast<TDvkCharRunGraphic*>(copy->GetItems(1))->Graphic());
    ASSERT_NE(inlinePicture, nullptr);
    ASSERT_NE(inlinePicture->Picture(), nullptr);
    // The picture is re-created in the picture store of the document the copy now lives in.
    EXPECT_EQ(inlinePicture->Picture()->Owner(), doc.Pictures());
    auto* box =
        dynamic_cast<TDvkGraphicShape*>(static_cast<TDvkCharRunGraphic*>(copy->GetItems(2))->Graphic());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->ShapeType(), nullptr);
    EXPECT_EQ(box->ShapeType()->Owner(), doc.ShapeTypes());
    ASSERT_NE(copy->Graphics(), nullptr);
    auto* anchored = dynamic_cast<TDvkGraphicPicture*>(copy->Graphics()->GetItems(0));
    ASSERT_NE(anchored, nullptr);
    // The anchored picture and the inline picture both point at one entry in the target store.
    EXPECT_EQ(anchored->Picture(), inlinePicture->Picture()); // one copy of the same picture data
}

TEST_F(FlowParas, ParagraphQueries) {
    TDvkLogPara* none = Body().AppendPara();
    EXPECT_EQ(S(none->GetPlainText()), "");
    EXPECT_EQ(S(none->GetFileText()), "");
    EXPECT_EQ(S(none->GetText()), "");
    EXPECT_EQ(none->EndOfParaPos(), 0);
    EXPECT_EQ(none->Len(), 0);
    EXPECT_TRUE(none->Empty());
    // An empty paragraph counts as empty but not as zero-length. A paragraph holding only a page
    // break counts as zero-length.
    EXPECT_FALSE(none->IsZeroLength());
    EXPECT_FALSE(none->HasPageBreak());

    TDvkLogPara* brk = Body().AppendPara();
    brk->Runs().AddBreak(TDvkCharRunBreakType::acrbtPageBreak);
    EXPECT_TRUE(brk->IsZeroLength());
    EXPECT_TRUE(brk->HasPageBreak());
    EXPECT_FALSE(brk->HasText());

    TDvkLogPara* text = Para("ab");
    EXPECT_EQ(text->CharAtPos(2), u'b');
    // In "ab", position 3 is one past the last character and reads as the paragraph end, CR. An
    // out-of-range position reads as NUL.
    EXPECT_EQ(text->CharAtPos(3), u'\r');
    EXPECT_EQ(text->GetChar(9), u'\0');
    EXPECT_TRUE(text->HasText());
    EXPECT_EQ(text->Prevpara(), brk);
}

TEST_F(FlowParas, InheritanceLooksBackOneParagraphPastNoteMarks) {
    TDvkCHPX bold(doc.MasterCHP());
    bold.SetBold(true);
    TDvkLogPara* styled = Body().AppendPara();
    styled->AppendPlainText(&bold, U("bold"));
    TDvkLogPara* next = Body().AppendPara();
    next->AppendPlainText(U("inherits"));
    ASSERT_NE(next->CRFirst()->CHPX(), nullptr);
    // The new text takes the character formatting of the last run of the paragraph before it.
    EXPECT_TRUE(next->CRFirst()->CHPX()->Bold());

    TDvkLogPara* marks = Body().AppendPara();
    marks->Runs().AddFootnoteRef();
    marks->Runs().AddFootnoteRef();
    TDvkLogPara* after = Body().AppendPara();
    after->AppendPlainText(U("plain"));
    // Inheritance looks back one paragraph only. That paragraph holds just note references, so
    // "plain" gets no formatting, although bold text lies two paragraphs back.
    EXPECT_EQ(after->CRFirst()->CHPX(), nullptr);

    // A note paragraph opens with its mark: text after the mark looks back past it into the paragraph
    // before, as a run opening the paragraph would.
    Body().Clear();
    Body().AppendPara()->AppendPlainText(&bold, U("first note"));
    TDvkLogPara* note = Body().AppendPara();
    note->Runs().AddFootnote();
    note->AppendPlainText(U("second note"));
    ASSERT_EQ(note->Count(), 2);
    ASSERT_NE(note->GetItems(1)->CHPX(), nullptr);
    // The note mark at the start of the paragraph is passed over, so the text takes the bold
    // formatting from the paragraph before, just as a first run would.
    EXPECT_TRUE(note->GetItems(1)->CHPX()->Bold());
}

} // namespace
