/*
 * Checks how revision ranges are gathered over a document's paragraphs. Runs get revision data
 * from TDvkRevision::Add, and Collect walks the runs and joins neighbours with equal revisions
 * into TDvkRevisionRange items. The manager then iterates over, finds, accepts and rejects those
 * ranges, and accepting or rejecting changes the paragraph text and clears the ranges. BeginUpdate
 * and EndUpdate hold gathering back until the end, and turning on track changes leaves the ranges
 * empty and marked invalid.
 */
#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogPos.h"

namespace {

// A body whose runs carry revision marks, for the gathering of ranges.
struct DocRevisionCollect : ::testing::Test {
    // Declared before doc, so it already exists when the editor takes its address and is destroyed
    // only after the editor; rev refers into doc and so follows it.
    TDvkErrorManager errors;
    TDvkLogDocEditor doc{TDvkLogDocType::aldtMain, &errors, nullptr};
    TDvkRevision& rev = *doc.Revision();

    // Appends a run with the given text; given an author, it attaches a new revision of the given
    // type, an insertion by default, and without one the run stays plain and splits ranges.
    TDvkCharRun* Run(TDvkLogPara* para, const UString& text, const UString& author = {},
                     TDvkRevisionType type = TDvkRevisionType::artInsert) {
        TDvkCharRun* run = para->Runs().Add();
        run->SetRawText(text);
        if (!author.empty()) run->AddRevision(rev.Add(author, type));
        return run;
    }
};

TEST_F(DocRevisionCollect, EqualNeighboursJoinAndPlainRunsSplit) {
    TDvkLogPara* para = doc.AppendPara();
    TDvkCharRun* a = Run(para, u"a", u"Ann");
    TDvkCharRun* b = Run(para, u"b", u"Ann");
    Run(para, u"c");
    TDvkCharRun* d = Run(para, u"d", u"Ann");
    TDvkCharRun* e = Run(para, u"e", u"Bob", TDvkRevisionType::artDelete);
    // Runs a and b carry equal revisions and merge into one range; the plain run c ends it, so d
    // starts a second range, and e, with another author and type, starts a third.
    rev.Collect();
    ASSERT_EQ(rev.Ranges()->Count(), 3);
    EXPECT_EQ(rev.Ranges()->GetItems(0)->CR1(), a);
    EXPECT_EQ(rev.Ranges()->GetItems(0)->CR2(), b);
    EXPECT_EQ(rev.Ranges()->GetItems(1)->CR1(), d);
    EXPECT_EQ(rev.Ranges()->GetItems(2)->CR1(), e);
    EXPECT_EQ(rev.Authors()->Count(), 2);
    // The first author's usage is 2, although three runs carry its marks.
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 2);
    EXPECT_FALSE(rev.Invalid());
}

TEST_F(DocRevisionCollect, FormatChangesFormTheirOwnRanges) {
    TDvkLogPara* para = doc.AppendPara();
    TDvkCharRun* a = Run(para, u"a", u"Ann");
    TDvkCharRun* b = Run(para, u"b");
    // Both runs get a format change in their character bag, with equal data from the same author.
    for (TDvkCharRun* run : {a, b}) {
        TDvkCHPX* bag = run->AddCHPX();
        std::unique_ptr<TDvkRevisionData> data = rev.Add(u"Cy", TDvkRevisionType::artFormatCHPX);
        data->SetName(u"same"); // names do not matter for joining
        bag->AddRevision(std::move(data));
    }
    rev.Collect();
    // The insertion covers a; the equal format changes of a and b join into one range.
    ASSERT_EQ(rev.Ranges()->Count(), 2);
    // The insertion range on a comes first at index 0, so the joined format range is at index 1.
    const TDvkRevisionRange* format = rev.Ranges()->GetItems(1);
    EXPECT_EQ(format->Revision()->RevType(), TDvkRevisionType::artFormatCHPX);
    EXPECT_EQ(format->Revision()->Object(), a->CHPX());
    EXPECT_EQ(format->CR1(), a);
    EXPECT_EQ(format->CR2(), b);
}

TEST_F(DocRevisionCollect, DisabledAuthorsDropOutAndIterationEnds) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"a", u"Ann");
    Run(para, u"b");
    Run(para, u"c", u"Bob");
    // Disabling an author drops its ranges without an explicit Collect, leaving only the other
    // author's range.
    rev.EnableAuthor(u"Ann", false);
    ASSERT_EQ(rev.Ranges()->Count(), 1);
    EXPECT_EQ(rev.Ranges()->GetItems(0)->Revision()->Author(), u"Bob");
    rev.EnableAuthors(true);
    ASSERT_EQ(rev.Ranges()->Count(), 2);
    // Two ranges give two steps; the third step fails and leaves no current range, and stepping
    // back from there lands on the last range, index 1.
    EXPECT_TRUE(rev.IterateNext());
    EXPECT_TRUE(rev.IterateNext());
    EXPECT_FALSE(rev.IterateNext());
    EXPECT_EQ(rev.IterRange(), nullptr);
    EXPECT_TRUE(rev.IteratePrev());
    EXPECT_EQ(rev.IterRange()->Index(), 1);
}

TEST_F(DocRevisionCollect, MoveMarksSpanUpToTheirClosingMark) {
    TDvkLogPara* first = doc.AppendPara();
    // A linked run with no text opens the move in the first paragraph; AddNext later creates its
    // closing partner in the second paragraph.
    TDvkCharRunLinked* open = first->Runs().AddLinked(nullptr, first);
    open->AddRevision(rev.Add(u"Ann", TDvkRevisionType::artMoveFrom));
    Run(first, u"moved", u"Ann", TDvkRevisionType::artMoveFrom);
    TDvkLogPara* second = doc.AppendPara();
    Run(second, u"still moved", u"Ann", TDvkRevisionType::artMoveFrom);
    TDvkCharRunLinked* close = open->AddNext(nullptr, &second->Runs(), second);
    TDvkCharRun* after = Run(second, u"after", u"Bob");
    rev.Collect();
    ASSERT_EQ(rev.Ranges()->Count(), 2);
    const TDvkRevisionRange* move = rev.Ranges()->GetItems(0);
    // The move range runs from the opening mark to the closing one across both paragraphs, and the
    // marked text runs inside it form no ranges of their own, so only the later run adds a second
    // range.
    EXPECT_EQ(move->CR1(), open);
    EXPECT_EQ(move->CR2(), close);
    EXPECT_EQ(move->Para2(), second);
    EXPECT_EQ(rev.Ranges()->GetItems(1)->CR1(), after);
}

TEST_F(DocRevisionCollect, RangesByPositionAndTheirText) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"ab", u"Ann"); // 1..2
    Run(para, u"cd");         // 3..4
    Run(para, u"ef", u"Bob"); // 5..6
    rev.Collect();
    ASSERT_EQ(rev.Ranges()->Count(), 2);
    TDvkRevisionRange* first = rev.Ranges()->GetItems(0);
    TDvkRevisionRange* second = rev.Ranges()->GetItems(1);
    EXPECT_EQ(first->PlainText(), u"ab");
    EXPECT_EQ(second->PlainText(), u"ef");
    TDvkLogPos pos;
    pos.Assign(para);
    // Character 2 lies in the first range, so Find returns that range, FindNext the one after it,
    // and FindPrev null because no range lies before it.
    pos.SetCharPos(2);
    EXPECT_EQ(rev.Ranges()->Find(pos), first);
    EXPECT_EQ(rev.Ranges()->FindNext(pos), second);
    EXPECT_EQ(rev.Ranges()->FindPrev(pos), nullptr);
    pos.SetCharPos(4);
    // Character 4 is plain text, so Find gives null, and BeginIterate picks the nearest range
    // backward or forward according to its flag.
    EXPECT_EQ(rev.Ranges()->Find(pos), nullptr);
    EXPECT_TRUE(rev.BeginIterate(pos, false));
    EXPECT_EQ(rev.IterRange(), first);
    EXPECT_TRUE(rev.BeginIterate(pos, true));
    EXPECT_EQ(rev.IterRange(), second);
    // From the last range, there is nothing further to step to.
    EXPECT_FALSE(rev.IterateNext());
}

TEST_F(DocRevisionCollect, AcceptAndRejectByKind) {
    struct Case {
        const char* name;
        TDvkRevisionType type;
        bool accept;
        const char16_t* text;
    };
    const Case cases[] = {
        {"accept insertion", TDvkRevisionType::artInsert, true, u"keep new end"},
        {"reject insertion", TDvkRevisionType::artInsert, false, u"keep end"},
        {"accept deletion", TDvkRevisionType::artDelete, true, u"keep end"},
        {"reject deletion", TDvkRevisionType::artDelete, false, u"keep new end"},
    };
    // Each case builds its own document, so one case's changes do not reach the next.
    for (const Case& c : cases) {
        TDvkErrorManager errs;
        TDvkLogDocEditor d{TDvkLogDocType::aldtMain, &errs, nullptr};
        TDvkRevision& r = *d.Revision();
        TDvkLogPara* para = d.AppendPara();
        for (const UString text : {u"keep ", u"new ", u"end"}) {
            TDvkCharRun* run = para->Runs().Add();
            run->SetRawText(text);
            if (text == u"new ") run->AddRevision(r.Add(u"Ann", c.type));
        }
        r.Collect();
        ASSERT_EQ(r.Ranges()->Count(), 1) << c.name;
        if (c.accept)
            r.Accept(r.Ranges()->GetItems(0));
        else
            r.Reject(r.Ranges()->GetItems(0));
        // Accepting an insertion or rejecting a deletion keeps "new ", and the other two cases
        // remove it; either way the range is gone and no run keeps a revision.
        EXPECT_EQ(para->GetPlainText(), c.text) << c.name;
        EXPECT_EQ(r.Ranges()->Count(), 0) << c.name;
        for (int32_t i = 0; i < para->Count(); ++i)
            EXPECT_EQ(para->GetItems(i)->Revision(), nullptr) << c.name;
    }
}

TEST_F(DocRevisionCollect, EmptiedParagraphLeavesItsList) {
    TDvkLogPara* first = doc.AppendPara();
    Run(first, u"one");
    TDvkLogPara* gone = doc.AppendPara();
    Run(gone, u"deleted words", u"Ann", TDvkRevisionType::artDelete);
    TDvkLogPara* last = doc.AppendPara();
    Run(last, u"three");
    const int32_t before = doc.Paras().Count();
    rev.Collect();
    // The first step lands on the deletion that fills the middle paragraph.
    ASSERT_TRUE(rev.IterateNext());
    // Accepting it empties that paragraph, which is then removed from the document, and no range
    // is current afterwards.
    rev.Accept();
    EXPECT_EQ(doc.Paras().Count(), before - 1);
    EXPECT_EQ(rev.IterRange(), nullptr);
    EXPECT_EQ(last->GetPlainText(), u"three");
}

TEST_F(DocRevisionCollect, RejectAllUndoesEverythingAndReports) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"a ");
    Run(para, u"inserted ", u"Ann");
    Run(para, u"b ");
    Run(para, u"removed ", u"Bob", TDvkRevisionType::artDelete);
    Run(para, u"c");
    int reported = 0;
    // The handler runs once for each rejected range, while its revision is still attached.
    rev.SetOnRevDeleted([&](TDvkRevisionRange* range) {
        ASSERT_NE(range, nullptr);
        EXPECT_NE(range->Revision(), nullptr); // still live when reported
        ++reported;
    });
    rev.RejectAll();
    EXPECT_EQ(reported, 2);
    // The inserted text goes and the deleted text stays.
    EXPECT_EQ(para->GetPlainText(), u"a b removed c");
    EXPECT_EQ(rev.Ranges()->Count(), 0);
}

TEST_F(DocRevisionCollect, AcceptingAMoveAcceptsItsPartner) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"x ");
    std::unique_ptr<TDvkRevisionData> from = rev.Add(u"Ann", TDvkRevisionType::artMoveFrom);
    std::unique_ptr<TDvkRevisionData> to = rev.Add(u"Ann", TDvkRevisionType::artMoveTo);
    // Giving both halves the same name pairs them as one move.
    to->SetName(from->Name());
    TDvkCharRun* away = Run(para, u"moved ");
    away->AddRevision(std::move(from));
    Run(para, u"y ");
    TDvkCharRun* here = Run(para, u"moved");
    here->AddRevision(std::move(to));
    rev.Collect();
    ASSERT_EQ(rev.Ranges()->Count(), 2);
    // Accepting the move-to range at index 1 also accepts its move-from partner, whose text at the
    // old place is removed, and no ranges remain.
    rev.Accept(rev.Ranges()->GetItems(1));
    EXPECT_EQ(para->GetPlainText(), u"x y moved");
    EXPECT_EQ(rev.Ranges()->Count(), 0);
}

TEST_F(DocRevisionCollect, UpdatesDeferGatheringToTheirEnd) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"a", u"Ann");
    rev.Collect();
    int changed = 0;
    rev.SetOnChanged([&] { ++changed; });
    rev.BeginUpdate();
    Run(para, u"b");
    Run(para, u"c", u"Bob");
    rev.Collect(); // skipped while updating
    EXPECT_EQ(rev.Ranges()->Count(), 1);
    // EndUpdate gathers once, finding the new range, and fires OnChanged a single time.
    rev.EndUpdate();
    EXPECT_EQ(rev.Ranges()->Count(), 2);
    EXPECT_EQ(changed, 1);
}

TEST_F(DocRevisionCollect, TrackChangesNeitherGathersNorChangesRuns) {
    TDvkLogPara* para = doc.AppendPara();
    Run(para, u"a", u"Ann");
    // Turning tracking on clears the ranges and marks them invalid, but the run keeps its
    // revision.
    rev.SetTrackChanges(true);
    EXPECT_EQ(rev.Ranges()->Count(), 0);
    EXPECT_TRUE(rev.Invalid());
    EXPECT_NE(para->GetItems(para->Count() - 1)->Revision(), nullptr);
}

} // namespace
