// Revisions over a selection: which ranges it holds, accepting and rejecting them, and the flags that
// tell the revision commands whether they have something to act on.
#include <gtest/gtest.h>

#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogPos.h"

namespace {

// One paragraph: "keep " plain, "ins" inserted by Ann, " mid " plain, "del" deleted by Bob, " end" plain.
struct RevisionSelection : ::testing::Test {
    TDvkErrorManager errors;
    TDvkLogDocEditor doc{TDvkLogDocType::aldtMain, &errors, nullptr};
    TDvkRevision& rev = *doc.Revision();
    // Set by SetUp to the one paragraph that every case works on.
    TDvkLogPara* para = nullptr;

    void SetUp() override {
        para = doc.AppendPara();
        Run(u"keep ");
        Run(u"ins", u"Ann", TDvkRevisionType::artInsert);
        Run(u" mid ");
        Run(u"del", u"Bob", TDvkRevisionType::artDelete);
        Run(u" end");
    }
    // Appends a run to para; given an author, it also attaches a revision of the given type.
    void Run(const UString& text, const UString& author = {},
             TDvkRevisionType type = TDvkRevisionType::artInsert) {
        TDvkCharRun* run = para->Runs().Add();
        run->SetRawText(text);
        if (!author.empty()) run->AddRevision(rev.Add(author, type));
    }
    // Selects characters ACP1 to ACP2 of para, counting from 1: "keep " is 1..5, "ins" 6..8, " mid
    // " 9..13, "del" 14..16 and " end" 17..20.
    TDvkLogSelection Sel(int32_t ACP1, int32_t ACP2) {
        TDvkLogSelection s;
        s.FirstPos().Assign(para, ACP1);
        s.LastPos().Assign(para, ACP2);
        return s;
    }
    UString Text() const { return para->GetPlainText(); }
};

TEST_F(RevisionSelection, RangesInASelection) {
    struct Case {
        const char* name;
        int32_t from, to;
        size_t ranges;
    } cases[] = {
        {"over both", 1, 20, 2},
        {"inside the insertion", 7, 8, 1},
        {"only plain text", 10, 12, 0},
        {"touching the end only", 9, 11, 0},
        {"a caret inside the deletion", 15, 15, 1},
    };
    // A range counts when the selection covers at least one of its characters, and a caret inside
    // it counts too; a selection starting at 9, just past the insertion's last character 8, finds
    // nothing.
    for (const Case& c : cases)
        EXPECT_EQ(rev.CollectIn(Sel(c.from, c.to)).size(), c.ranges) << c.name;
}

TEST_F(RevisionSelection, AcceptAndRejectOnlyWhatTheSelectionHolds) {
    EXPECT_EQ(rev.AcceptIn(Sel(6, 9)), 1); // the insertion
    EXPECT_EQ(Text(), u"keep ins mid del end");
    // Collect gathers afresh after the acceptance, and only the deletion is left.
    rev.Collect();
    ASSERT_EQ(rev.Ranges()->Count(), 1);
    EXPECT_EQ(rev.Ranges()->GetItems(0)->Revision()->RevType(), TDvkRevisionType::artDelete);
    EXPECT_EQ(rev.RejectIn(Sel(1, 5)), 0);   // plain text: nothing to do
    EXPECT_EQ(rev.RejectIn(Sel(14, 15)), 1); // rejecting a deletion keeps its text
    EXPECT_EQ(Text(), u"keep ins mid del end");
    rev.Collect();
    EXPECT_EQ(rev.Ranges()->Count(), 0);
}

TEST_F(RevisionSelection, AcceptingADeletionRemovesItsText) {
    // Accepting both keeps "ins" and removes "del", so the spaces on either side of it meet.
    EXPECT_EQ(rev.AcceptIn(Sel(1, 21)), 2);
    EXPECT_EQ(Text(), u"keep ins mid  end");
}

TEST_F(RevisionSelection, RejectingAnInsertionRemovesItsText) {
    // Rejecting the insertion removes "ins", leaving two spaces together.
    EXPECT_EQ(rev.RejectIn(Sel(6, 9)), 1);
    EXPECT_EQ(Text(), u"keep  mid del end");
}

TEST_F(RevisionSelection, EnablingFlags) {
    struct Case {
        const char* name;
        int32_t from, to;
        bool accept, next, prev;
    } cases[] = {
        {"before everything", 1, 3, false, true, false},
        {"between the two", 10, 12, false, true, true},
        {"on the deletion", 14, 16, true, false, true},
        {"after everything", 18, 21, false, false, true},
    };
    for (const Case& c : cases) {
        // Accept and Reject are set together and only when the selection touches a range; Next
        // says a range lies after the selection, and Prev that one lies before it, so on the
        // deletion only the insertion counts, as lying before.
        const TDvkRevision::TCommandFlags flags = rev.EnablingFlags(Sel(c.from, c.to));
        EXPECT_EQ(flags.Accept, c.accept) << c.name;
        EXPECT_EQ(flags.Reject, c.accept) << c.name;
        EXPECT_EQ(flags.Next, c.next) << c.name;
        EXPECT_EQ(flags.Prev, c.prev) << c.name;
    }
    TDvkLogSelection invalid;
    // A selection that was never set up enables no Accept.
    EXPECT_FALSE(rev.EnablingFlags(invalid).Accept);
}

} // namespace
