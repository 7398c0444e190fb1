#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/model/doc/DvkMarkup.h"
#include "tests/model/doc/DocTestSelection.h"

namespace {

std::unique_ptr<TDvkFieldSelection> Sel(UString text = {}) {
    return std::make_unique<TTestSelection>(true, std::move(text));
}

TEST(DocBookmarks, NamesCompareWithoutCaseFirstWins) {
    TDvkBookmarks table;
    TDvkBookmark* first = table.Add(u"Intro", Sel());
    TDvkBookmark* second = table.Add(u"INTRO", Sel());
    EXPECT_EQ(table.Count(), 2);
    // Names compare without case and the first match wins, so a second bookmark whose name differs
    // only in case is kept but hidden from lookups until the first is removed.
    EXPECT_EQ(table.Find(u"INTRO"), first);
    EXPECT_EQ(table.GetBookmarks(u"intro"), first);
    EXPECT_EQ(second->Name(), u"INTRO");
    // A new bookmark starts with first column -1 and points back at its table.
    EXPECT_EQ(first->FFirstCol, -1);
    EXPECT_EQ(first->Owner(), &table);
    table.Remove(u"intro"); // drops the first entry only, frees nothing
    EXPECT_EQ(table.Find(u"Intro"), second);
    EXPECT_EQ(table.Count(), 1);
    delete first; // not indexed any more: its destruction touches nothing
    EXPECT_EQ(table.Count(), 1);
}

TEST(DocBookmarks, DeleteTakesBookmarkFromItsRunFirst) {
    TDvkBookmarks table;
    TTestOwnerRun run;
    TDvkBookmark* bm = table.Add(u"mark", Sel(u"text"));
    run.Take(bm);
    // Delete finds the name without case, has the owning run detach the bookmark, then removes and
    // frees it. A second delete finds nothing and answers false.
    EXPECT_TRUE(table.Delete(u"MARK"));
    EXPECT_EQ(run.owned, nullptr); // the run no longer frees it: no double free
    EXPECT_EQ(run.detached, 1);
    EXPECT_EQ(table.Find(u"mark"), nullptr);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Delete(u"mark"));
}

TEST(DocBookmarks, FreedByItsRunLeavesTheTable) {
    TDvkBookmarks table;
    {
        TTestOwnerRun run;
        // When the run frees its bookmark at scope end, the bookmark takes itself out of the
        // table, leaving only b.
        run.Take(table.Add(u"a", Sel()));
        table.Add(u"b", Sel());
    }
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Find(u"a"), nullptr);
    EXPECT_EQ(table.GetItems(0)->Name(), u"b");
}

TEST(DocBookmarks, ClearAndDestroyFreeOnlyUnownedBookmarks) {
    TTestOwnerRun keptOverClear;
    TTestOwnerRun keptOverDestroy;
    {
        TDvkBookmarks table;
        keptOverClear.Take(table.Add(u"owned", Sel()));
        table.Add(u"loose", Sel()); // no run took it: the table frees it
        // Clear frees the loose bookmark but only unindexes the owned one.
        table.Clear();
        EXPECT_EQ(table.Count(), 0);
        EXPECT_EQ(table.Find(u"owned"), nullptr);
        keptOverDestroy.Take(table.Add(u"later", Sel()));
        table.Add(u"loose too", Sel());
    }
    // Both run-owned bookmarks outlive the table and have forgotten it (the runs free them).
    ASSERT_NE(keptOverClear.owned, nullptr);
    ASSERT_NE(keptOverDestroy.owned, nullptr);
    EXPECT_EQ(static_cast<TDvkBookmark*>(keptOverClear.owned)->Owner(), nullptr);
    EXPECT_EQ(static_cast<TDvkBookmark*>(keptOverDestroy.owned)->Owner(), nullptr);
}

TEST(DocBookmarks, ReindexAndCopyFollowTableOrderAfterHoles) {
    TDvkBookmarks table;
    std::vector<TDvkBookmark*> marks;
    for (const UString name : {u"a", u"b", u"c", u"d"})
        marks.push_back(table.Add(name, Sel()));
    delete marks[1];
    // After b is freed, Reindex numbers the rest from 0 in table order, so c and d become 1 and 2.
    // CopyToList and GetItems follow the same order with the gap closed.
    table.Reindex();
    EXPECT_EQ(marks[2]->FTempId, 1);
    EXPECT_EQ(marks[3]->FTempId, 2);
    std::vector<std::pair<UString, TDvkBookmark*>> list;
    table.CopyToList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].first, u"d");
    EXPECT_THROW(table.GetItems(3), Exception);
}

TEST(DocBookmarks, ManyBookmarksTearDownInOrder) {
    TDvkBookmarks table;
    std::vector<std::unique_ptr<TTestOwnerRun>> runs;
    for (int i = 0; i < 20000; ++i) {
        runs.push_back(std::make_unique<TTestOwnerRun>());
        runs.back()->Take(table.Add(u"_Toc" + FromUtf8(std::to_string(i)), Sel()));
    }
    // Each of the twenty thousand bookmarks leaves the table as its run frees it.
    runs.clear(); // document order, as a flow frees its paragraphs
    EXPECT_EQ(table.Count(), 0);
}

TEST(DocBookmarks, MarkupForwardsToSelection) {
    TDvkBookmarks table;
    TDvkBookmark* bm = table.Add(u"x", Sel(u"abc"));
    // Plain text and the range test go through to the selection; with no selection the text reads
    // as empty.
    EXPECT_EQ(bm->GetPlainText(), u"abc");
    EXPECT_TRUE(bm->IsRange());
    bm->SetPlainText(u"");
    EXPECT_FALSE(bm->IsRange());
    bm->SetSelection(nullptr);
    EXPECT_EQ(bm->GetPlainText(), u"");
}

TEST(DocComments, ListIndexesWithoutOwning) {
    TTestOwnerRun run;
    TDvkComments comments;
    auto* c = new TDvkComment(Sel());
    run.Take(c);
    comments.Add(c);
    // CRLF, CR and LF each split the text into lines, and Text joins the lines back with CRLF.
    c->SetText(u"one\r\ntwo\rthree\nfour");
    EXPECT_EQ(c->FText, (std::vector<UString>{u"one", u"two", u"three", u"four"}));
    EXPECT_EQ(c->Text(), u"one\r\ntwo\r\nthree\r\nfour");
    EXPECT_GT(c->FDateTime, 40000);
    EXPECT_EQ(comments.GetItems(0), c);
    delete run.owned; // the run frees its comment: the list forgets it
    run.owned = nullptr;
    EXPECT_EQ(comments.Count(), 0);
}

TEST(DocComments, ClearFreesCommentsNoRunTook) {
    TDvkComments comments;
    comments.Add(new TDvkComment(Sel()));
    // Clear frees the comments that no run took.
    comments.Clear();
    EXPECT_EQ(comments.Count(), 0);
}

TEST(DocPermissions, AddAndForgetOnDestruction) {
    TDvkPermissions perms;
    TTestOwnerRun run;
    // A permission starts with last column -1 and no edit group. When its run frees it, it leaves
    // the list and only "8" remains.
    TDvkPermission* p = perms.Add(u"7", Sel());
    run.Take(p);
    perms.Add(u"8", Sel());
    EXPECT_EQ(p->FId, u"7");
    EXPECT_EQ(p->FLastCol, -1);
    EXPECT_EQ(p->FEditGroup, TDvkPermEditGrp::apegNone);
    EXPECT_EQ(perms.Count(), 2);
    delete run.owned;
    run.owned = nullptr;
    EXPECT_EQ(perms.Count(), 1);
    EXPECT_EQ(perms.GetItems(0)->FId, u"8");
}

} // namespace
