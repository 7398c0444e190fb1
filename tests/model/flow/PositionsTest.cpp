// Positions and selections: validity, comparison, moves by character, word, paragraph, cell and revision,
// the plain text of a range and the selection commands.
#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkTable.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

class Positions : public FlowDoc {
protected:
    // Builds a selection by setting its two ends directly, without ordering them. A test can
    // therefore pass a first position that lies after the last one, as SelectionPlainText does
    // with Sel(a, 5, a, 2).
    TDvkLogSelection Sel(TDvkLogPara* A, int32_t ACP1, TDvkLogPara* B, int32_t ACP2) {
        TDvkLogSelection s;
        s.FirstPos().Assign(A, ACP1);
        s.LastPos().Assign(B, ACP2);
        return s;
    }
    // A 2x2 table after the paragraph "before", with "a" "b" / "c" "d" in its cells and "after" behind.
    TDvkTable* TwoByTwo() {
        Para("before");
        TDvkTable* t = Body().AddTable();
        for (const char* row : {"ab", "cd"}) {
            // Cells are added row by row, so the cell t->GetCells(col, row) holds row[col].
            // GetCells takes the column first, which is why the tests read "b" from GetCells(1, 0)
            // and "c" from GetCells(0, 1).
            TDvkTableRow* r = t->Add();
            for (int i = 0; i < 2; ++i)
                r->Add()->Paras().AppendPara(UString(1, static_cast<char16_t>(row[i])));
        }
        Para("after");
        return t;
    }
    // Reads the plain text of the paragraph a position is in; the cell-move test uses it to tell
    // which cell a move landed in.
    static std::string TextAt(const TDvkLogPos& APos) { return S(APos.Para()->GetPlainText()); }
};

TEST_F(Positions, ValidityAndCharPosSetter) {
    TDvkLogPara* p = Para("abcdef");
    TDvkLogPos pos;
    // A default position refers to no paragraph and reports itself invalid.
    EXPECT_FALSE(pos.Valid());
    pos.Assign(p);
    EXPECT_TRUE(pos.Valid());
    // Assign without a character position starts at 1, because character positions count from 1.
    EXPECT_EQ(pos.CharPos(), 1);
    EXPECT_THROW(pos.SetCharPos(0), Exception);
    pos.SetCharPos(3);
    // MoveRelative does no range check: from 3, a move of -5 gives -2, which Valid then rejects.
    pos.MoveRelative(-5);
    EXPECT_EQ(pos.CharPos(), -2);
    EXPECT_FALSE(pos.Valid());
    // A table item stands for the first paragraph of its first cell.
    TDvkTable* t = Body().AddTable(1, 1);
    t->GetCells(0, 0)->Paras().AppendPara(U("cell"));
    pos.Assign(static_cast<TDvkLogParaItem*>(t), 1);
    EXPECT_EQ(pos.Para(), t->FirstPara());
}

TEST_F(Positions, CompareInParagraphAcrossParagraphsAndTables) {
    TDvkTable* t = TwoByTwo();
    TDvkLogPara* before = Body().GetParas(0);
    TDvkLogPara* after = Body().GetParas(2);
    TDvkLogPara* cellB = t->GetCells(1, 0)->FirstPara();
    TDvkLogPara* cellC = t->GetCells(0, 1)->FirstPara();
    TDvkPosCompareResult data;
    // Within one paragraph, Compare gives the signed distance in characters: 7 - 4 = 3.
    EXPECT_EQ(At(before, 4).Compare(At(before, 7)), 3);
    EXPECT_EQ(At(before, 4).Compare(At(after, 1), data), 2);
    EXPECT_EQ(data, TDvkPosCompareResult::apcrParaInSameParas);
    // When the ends lie in different containers (body against a cell, or two cells), only the sign
    // is checked. The out parameter names which case Compare took.
    EXPECT_GT(At(before, 6).Compare(At(cellB, 1), data), 0);
    EXPECT_EQ(data, TDvkPosCompareResult::apcrRootParasAndTable);
    // cellC (column 0, row 1) comes before cellB (column 1, row 0), so cells are ordered by row
    // first and then by column, in reading order.
    EXPECT_LT(At(cellC, 1).Compare(At(cellB, 1), data), 0);
    EXPECT_EQ(data, TDvkPosCompareResult::apcrDifferentCells);
    // Less agrees with Compare across a table: a cell paragraph comes before the paragraph that
    // follows the table.
    EXPECT_TRUE(At(cellB, 1).Less(At(after, 1)));
    EXPECT_FALSE(TDvkLogPos().Less(At(after, 1))); // an invalid position compares as nothing
}

TEST_F(Positions, MovesByCharacterAndParagraph) {
    TDvkLogPara* a = Para("ab");
    TDvkLogPara* b = Para("cd");
    // One character on stops at the end position of a paragraph before it leaves it.
    struct Case {
        TDvkLogPara* from;
        int32_t cp;
        bool moved;
        TDvkLogPara* to;
        int32_t toCp;
    } cases[] = {
        {a, 1, true, a, 2}, {a, 2, true, a, 3}, {a, 3, true, b, 1}, {b, 2, true, b, 3}, {b, 3, false, b, 3},
    };
    // For "ab" the positions are 1, 2 and 3, where 3 is the end position. From 3 the next move
    // enters b at 1. From b's end there is nowhere to go, so MoveCharNext returns false and leaves
    // the position where it was.
    for (const Case& c : cases) {
        TDvkLogPos pos = At(c.from, c.cp);
        EXPECT_EQ(pos.MoveCharNext(), c.moved) << S(c.from->GetText()) << "@" << c.cp;
        EXPECT_EQ(pos.Para(), c.to) << S(c.from->GetText()) << "@" << c.cp;
        EXPECT_EQ(pos.CharPos(), c.toCp) << S(c.from->GetText()) << "@" << c.cp;
    }
    TDvkLogPos pos = At(a, 3);
    ASSERT_TRUE(pos.MoveCharNext());
    // ParaChanged reports that the move just made crossed into another paragraph.
    EXPECT_TRUE(pos.ParaChanged());
    ASSERT_TRUE(pos.MoveCharPrev());
    EXPECT_EQ(pos.Para(), a);
    EXPECT_EQ(pos.CharPos(), 3); // the end position of the previous paragraph
    pos.Assign(b, 3);
    // MoveParaPrev lands on a's end position, as CPIsAtEOP confirms, while MoveParaNext lands at
    // the start of b.
    EXPECT_TRUE(pos.MoveParaPrev());
    EXPECT_EQ(pos.Para(), a);
    EXPECT_TRUE(pos.CPIsAtEOP());
    EXPECT_TRUE(pos.MoveParaNext());
    EXPECT_TRUE(pos.CPIsAtBOP());
    // The document-wide moves go to the first and the last paragraph of the body; the end lands in
    // b, the last one.
    pos.MoveBeginningOfDoc();
    EXPECT_TRUE(pos.IsAtBeginningOfDoc());
    pos.MoveEndOfDoc();
    EXPECT_TRUE(pos.IsAtEndOfDoc());
    EXPECT_EQ(pos.Para(), b);
}

TEST_F(Positions, CharacterPropertiesAtAPosition) {
    TDvkLogPara* p = Para("plain");
    // A copy of the master character properties with bold set. Appending text with it gives the
    // second run its own set, while the first run keeps none.
    TDvkCHPX bold(doc.MasterCHP());
    bold.SetBold(true);
    p->AppendPlainText(&bold, U("bold"));
    ASSERT_EQ(p->GetItems(0)->CHPX(), nullptr);
    // A run without its own set answers the master defaults.
    EXPECT_EQ(At(p, 2).CHPX(), doc.MasterCHP()->CHPX());
    // Position 7 falls inside "bold", which starts at 6 after the five characters of "plain".
    ASSERT_NE(At(p, 7).CHPX(), nullptr);
    EXPECT_TRUE(At(p, 7).CHPX()->Bold());
    // An invalid position has no run, so it answers null.
    EXPECT_EQ(TDvkLogPos().CHPX(), nullptr);
}

TEST_F(Positions, MovesByWord) {
    TDvkLogPara* p = Para("one, two  three");
    TDvkLogPara* q = Para("  four");
    // In "one, two  three", "one" starts at 1, the comma is at 4, "two" starts at 6, "three" at
    // 11, and the end position is 16. In "  four" the word starts at 3, after the two leading
    // spaces.
    struct Case {
        const char* name;
        int32_t from;
        bool next;
        TDvkLogPara* para;
        int32_t to;
    } cases[] = {
        {"next from inside a word", 2, true, p, 6},
        {"next over double spaces", 6, true, p, 11},
        {"next from the last word into the next paragraph", 12, true, q, 3},
        {"prev from inside a word", 8, false, p, 6},
        {"prev from a word start", 6, false, p, 1},
        {"prev from the paragraph start", 1, false, p, 1},
    };
    for (const Case& c : cases) {
        TDvkLogPos pos = At(p, c.from);
        if (c.next)
            pos.MoveWordNext();
        else
            pos.MoveWordPrev();
        EXPECT_EQ(pos.Para(), c.para) << c.name;
        EXPECT_EQ(pos.CharPos(), c.to) << c.name;
    }
    // Going back from the first word of q skips its leading spaces and the paragraph break, and
    // stops at the start of "three".
    TDvkLogPos back = At(q, 3);
    back.MoveWordPrev();
    EXPECT_EQ(back.Para(), p);
    EXPECT_EQ(back.CharPos(), 11);
    // From inside "two", MoveWordEnd stops at 9, the first space after the word.
    TDvkLogPos end = At(p, 7);
    EXPECT_TRUE(end.MoveWordEnd());
    EXPECT_EQ(end.CharPos(), 9);
    // CharType classifies the character at a position; 16 lies past the last character and reads
    // as the paragraph end.
    EXPECT_EQ(At(p, 4).CharType(), TDvkCharType::actPunctuation);
    EXPECT_EQ(At(p, 5).CharType(), TDvkCharType::actWhitespace);
    EXPECT_EQ(At(p, 16).CharType(), TDvkCharType::actEndOfPara);
}

TEST_F(Positions, MovesByCell) {
    TDvkTable* t = TwoByTwo();
    TDvkLogPos pos;
    // Assigning a cell puts the position in that cell's first paragraph, "a".
    pos.Assign(t->GetCells(0, 0));
    struct Step {
        bool (TDvkLogPos::*move)();
        const char* text;
    } steps[] = {
        {&TDvkLogPos::MoveCellRight, "b"}, {&TDvkLogPos::MoveCellDown, "d"}, {&TDvkLogPos::MoveCellLeft, "c"},
        {&TDvkLogPos::MoveCellUp, "a"},    {&TDvkLogPos::MoveCellNext, "b"}, {&TDvkLogPos::MoveCellNext, "c"},
        {&TDvkLogPos::MoveCellPrev, "b"},
    };
    // Each move is called through a member pointer and starts where the previous one stopped.
    // Right, down, left and up go round the 2x2 grid. MoveCellNext then walks in reading order
    // from b into the next row's c, and MoveCellPrev goes back.
    for (const Step& s : steps) {
        EXPECT_TRUE((pos.*s.move)()) << s.text;
        EXPECT_EQ(TextAt(pos), s.text);
    }
    // Below the last row the move leaves the table.
    pos.Assign(t->GetCells(1, 1));
    EXPECT_TRUE(pos.MoveCellDown());
    EXPECT_EQ(TextAt(pos), "after");
    EXPECT_FALSE(pos.MoveCellNext()); // outside a table
}

TEST_F(Positions, MovesByRevision) {
    TDvkLogPara* p = Para("plain ");
    TDvkRevision* rev = doc.Revision();
    p->AppendTextUncond(nullptr, U("inserted"))
        ->AddRevision(rev->FileAdd(1, U("A"), TDvkRevisionType::artInsert, 0));
    p->AppendTextUncond(nullptr, U("more"))
        ->AddRevision(rev->FileAdd(1, U("A"), TDvkRevisionType::artInsert, 0));
    TDvkLogPara* q = Para("x");
    q->AppendTextUncond(nullptr, U("gone"))
        ->AddRevision(rev->FileAdd(2, U("B"), TDvkRevisionType::artDelete, 0));
    // In p, "inserted" starts at 7 after the six characters of "plain ", and "more" ends at 18, so
    // the end of revision 1 is 19, the paragraph end. In q, "gone" starts at 2 after "x".
    TDvkLogPos pos = At(p, 1);
    ASSERT_TRUE(pos.MoveRevisionNext());
    EXPECT_EQ(pos.CharPos(), 7);
    EXPECT_NE(pos.IsInRevision(), nullptr);
    EXPECT_TRUE(pos.MoveRevisionEnd()); // over both runs of revision 1
    EXPECT_EQ(pos.CharPos(), 19);
    // From the middle of "inserted", MoveRevisionBeginning goes back to 7, where the revision
    // starts.
    pos.SetCharPos(10);
    EXPECT_TRUE(pos.MoveRevisionBeginning());
    EXPECT_EQ(pos.CharPos(), 7);
    ASSERT_TRUE(pos.MoveRevisionNext()); // the next revision is in the next paragraph
    EXPECT_EQ(pos.Para(), q);
    EXPECT_EQ(pos.CharPos(), 2);
    EXPECT_FALSE(pos.MoveRevisionNext());
    EXPECT_EQ(pos.Para(), q); // nothing found: the position stays
    // Going back from q lands at the end of revision 1 in p, which is 19, not at its start.
    ASSERT_TRUE(pos.MoveRevisionPrev());
    EXPECT_EQ(pos.Para(), p);
    EXPECT_EQ(pos.CharPos(), 19);
}

TEST_F(Positions, SetWithinLimitsKeepsPositionsInTheFlow) {
    TDvkLogPara* a = Para("abc");
    TDvkLogPara* b = Para("de");
    TDvkLogPos pos = At(b, 3);
    Body().Delete(1); // b is freed; the position must not read it
    // SetWithinLimits pulls a position back into the given list: with b gone, it falls back to a
    // at position 1.
    pos.SetWithinLimits(Body());
    EXPECT_EQ(pos.Para(), a);
    EXPECT_EQ(pos.CharPos(), 1);
    // Moving 10 from position 1 gives 11, which is clamped to 4, the end position of "abc".
    pos.MoveRelative(10);
    pos.SetWithinLimits(Body());
    EXPECT_EQ(pos.CharPos(), 4);
}

TEST_F(Positions, SelectionPlainText) {
    TDvkLogPara* a = Para("abcdef");
    TDvkLogPara* b = Para("ghi");
    TDvkLogPara* c = Para("jkl");
    // The last position is exclusive: Sel(a, 2, a, 5) covers characters 2 to 4, "bcd", and Len is
    // 5 - 2 = 3. Paragraphs are joined with CR LF. A last position at its paragraph's end adds no
    // break, and a first position after the last gives an empty string and an invalid selection.
    struct Case {
        const char* name;
        TDvkLogSelection sel;
        const char* text;
    } cases[] = {
        {"inside one paragraph", Sel(a, 2, a, 5), "bcd"},
        {"rest of the first and nothing of the next", Sel(a, 3, b, 1), "cdef\r\n"},
        {"over a middle paragraph", Sel(a, 5, c, 3), "ef\r\nghi\r\njk"},
        {"last position at the end of its paragraph", Sel(a, 5, b, 4), "ef\r\nghi"},
        {"first after last", Sel(a, 5, a, 2), ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(S(k.sel.GetPlainText()), k.text) << k.name;
    EXPECT_FALSE(Sel(a, 5, a, 2).Valid());
    EXPECT_EQ(Sel(a, 2, a, 5).Len(), 3);
}

TEST_F(Positions, SelectionHitsAndClasses) {
    TDvkLogPara* a = Para("abcdef");
    TDvkLogPara* b = Para("ghi");
    TDvkLogSelection s = Sel(a, 2, b, 2);
    // Hit on a position counts both ends, a@2 and b@2, but nothing past b@2.
    EXPECT_TRUE(s.Hit(At(a, 2)));
    EXPECT_TRUE(s.Hit(At(b, 2)));
    EXPECT_FALSE(s.Hit(At(b, 3)));
    EXPECT_FALSE(s.Hit(a, 2, false)); // the ends themselves do not count
    // A selection is hit when the other one overlaps it: b 1..3 shares b 1..2, while b 3..4 starts
    // past the end.
    EXPECT_TRUE(s.Hit(Sel(b, 1, b, 3)));
    EXPECT_FALSE(s.Hit(Sel(b, 3, b, 4)));
    EXPECT_TRUE(s.HasPara(b));
    EXPECT_TRUE(s.IsText());
    TDvkLogSelection whole;
    // Assigning a paragraph selects all of it, ending on the pilcrow, the paragraph's end
    // position.
    whole.Assign(a);
    EXPECT_TRUE(whole.IsEntirePara());
    EXPECT_TRUE(whole.LastPosIsPilcrow());
    EXPECT_TRUE(Sel(a, 3, a, 3).IsEmpty());
    // SelectWordAtFirstPos narrows the selection to the word at its first position, here all of
    // "abcdef".
    EXPECT_TRUE(whole.SelectWordAtFirstPos());
    EXPECT_EQ(S(whole.GetPlainText()), "abcdef");
}

TEST_F(Positions, SelectionModesOverCells) {
    TDvkTable* t = TwoByTwo();
    // From a cell in column 0 to a cell in column 1 of one row, the selection spans cells and
    // counts as a row selection. Inside one cell it stays a text selection even when it covers the
    // whole text.
    TDvkLogSelection s = Sel(t->GetCells(0, 0)->FirstPara(), 1, t->GetCells(1, 0)->FirstPara(), 2);
    EXPECT_TRUE(s.IsCells());
    EXPECT_EQ(s.SelectionMode(), TDvkSelectionMode::dvxsmRows);
    TDvkLogSelection one = Sel(t->GetCells(0, 0)->FirstPara(), 1, t->GetCells(0, 0)->FirstPara(), 2);
    EXPECT_TRUE(one.IsEntireCell());
    EXPECT_EQ(one.SelectionMode(), TDvkSelectionMode::dvxsmText);
    // Deleting between two cells empties them.
    s.Delete(nullptr);
    EXPECT_EQ(S(t->GetCells(0, 0)->Paras().GetPlainText()), "");
    EXPECT_EQ(S(t->GetCells(1, 0)->Paras().GetPlainText()), "");
    EXPECT_EQ(S(t->GetCells(0, 1)->Paras().GetPlainText()), "c");
    // Merging the cells of the second row.
    TDvkLogSelection row = Sel(t->GetCells(0, 1)->FirstPara(), 1, t->GetCells(1, 1)->FirstPara(), 2);
    // MergeCells on a selection over both cells of row 1 leaves that row with a single cell.
    EXPECT_TRUE(row.MergeCells());
    EXPECT_EQ(t->GetRows(1)->Count(), 1);
}

TEST_F(Positions, SelectionSetPlainTextShiftsOtherSelections) {
    TDvkLogPara* a = Para("hello world");
    TDvkLogSelections list;
    // The two selections cover "hello" (1 to 6) and "world" (7 to 12) in one paragraph.
    TDvkLogSelection* first = list.Add(a, 1, 6, a);
    TDvkLogSelection* second = list.Add(a, 7, 12, a);
    // Replacing five characters with two shifts the second selection back by three, so it still
    // covers "world".
    first->SetPlainText(U("hi"));
    EXPECT_EQ(S(a->GetPlainText()), "hi world");
    EXPECT_EQ(S(first->GetPlainText()), "hi");
    EXPECT_EQ(S(second->GetPlainText()), "world");
    // Deleting through the list removes the text of each selection and the selections themselves,
    // leaving the space between them.
    list.Delete(nullptr);
    EXPECT_EQ(S(a->GetPlainText()), " ");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(Positions, SelectionOfABookmarkAndBookmarksFromSelections) {
    TDvkLogPara* a = Para("one two");
    TDvkLogPara* b = Para("three");
    TDvkBookmark* across = Sel(a, 5, b, 3).MakeBookmark(U("across"));
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(S(across->GetPlainText()), "two\r\nth");
    TDvkLogSelection s;
    // Assigning a bookmark gives a selection over the same range, across the paragraph break.
    s.Assign(across);
    EXPECT_EQ(S(s.GetPlainText()), "two\r\nth");
    TDvkBookmark* inside = Sel(a, 1, a, 4).MakeBookmark(U("inside"));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(S(inside->GetPlainText()), "one");
    TDvkLogSelections list;
    // A list built from bookmarks gets one selection for each bookmark.
    list.Assign({across, inside});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.HasText());
}

TEST_F(Positions, HyperlinkFromASelection) {
    TDvkLogPara* a = Para("see the site now");
    // Sel(a, 5, a, 13) covers "the site"; the link wraps that text without changing the
    // paragraph's plain text.
    TDvkHyperlink* link = Sel(a, 5, a, 13).MakeHyperlink(U("https://example.org/"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(S(a->GetPlainText()), "see the site now");
    // From an empty selection inside the link, SelectHyperlinkAtFirstPos widens it to the whole
    // linked text.
    TDvkLogSelection s = Sel(a, 6, a, 6);
    ASSERT_TRUE(s.SelectHyperlinkAtFirstPos());
    EXPECT_EQ(S(s.GetPlainText()), "the site");
    EXPECT_EQ(s.FirstPos().Hyperlink(), link);
}

TEST_F(Positions, IterateCharRunsStopsWhenAsked) {
    TDvkLogPara* a = Para("ab");
    a->AppendTab();
    a->AppendPlainText(U("cd"));
    int seen = 0;
    // The callback returns false on its second call, which ends the walk: seen stays at 2 even
    // though the range reaches into "cd".
    Sel(a, 1, a, 6).IterateCharRuns([&](TDvkLogPara*, TDvkCharRun*) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

} // namespace
