// Range objects owned by the marker runs of a real paragraph.
#include <gtest/gtest.h>

#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"

namespace {

// Each test gets a fresh main document editor that reports to its own error manager.
struct DocMarkupInFlow : ::testing::Test {
    TDvkErrorManager errors;
    TDvkLogDocEditor doc{TDvkLogDocType::aldtMain, &errors, nullptr};

    // The marker runs of the bookmark: its first run owns it.
    std::vector<TDvkCharRunLinked*> Markers(TDvkLogPara* para) {
        // The marker runs are collected in paragraph order, so the front one is the bookmark's
        // owner.
        std::vector<TDvkCharRunLinked*> marks;
        for (int32_t i = 0; i < para->Count(); ++i)
            if (para->GetItems(i)->Type_() == TDvkCharRunType::acrtLinked)
                marks.push_back(static_cast<TDvkCharRunLinked*>(para->GetItems(i)));
        return marks;
    }
};

TEST_F(DocMarkupInFlow, DeleteThroughTableLeavesNoOwnerBehind) {
    TDvkLogPara* para = doc.AppendPara(u"before ");
    TDvkBookmark* bm = para->AppendBookmark(u"Mark", u"inside");
    ASSERT_NE(bm, nullptr);
    const auto marks = Markers(para);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(bm->OwnerRun(), static_cast<TDvkLinkedObjectOwner*>(marks.front()));
    // Deleting through the table, by a name in another case, detaches the bookmark from its owning
    // run first, so the run neither keeps nor frees it afterwards.
    EXPECT_TRUE(doc.Bookmarks()->Delete(u"mark"));
    EXPECT_EQ(doc.Bookmarks()->Find(u"Mark"), nullptr);
    EXPECT_EQ(marks.front()->Field(), nullptr); // the run no longer holds (or frees) it
    EXPECT_FALSE(marks.front()->OwnsField());
}

TEST_F(DocMarkupInFlow, OwnershipMovesAlongTheChain) {
    TDvkLogPara* para = doc.AppendPara(u"x");
    TDvkBookmark* bm = para->AppendBookmark(u"Span", u"text");
    auto marks = Markers(para);
    ASSERT_GE(marks.size(), 2u);
    TDvkCharRunLinked* second = marks[1];
    // When the owning marker is deleted, the bookmark and its ownership pass to the next marker.
    // Deleting that last marker frees the bookmark and removes it from the table.
    para->Runs().Delete(marks.front()->Index()); // the first marker goes
    EXPECT_EQ(doc.Bookmarks()->Find(u"span"), bm);
    EXPECT_EQ(second->Field(), bm);
    EXPECT_TRUE(second->OwnsField()); // the flag moved with the object: freed once, never leaked
    EXPECT_EQ(bm->OwnerRun(), static_cast<TDvkLinkedObjectOwner*>(second));
    para->Runs().Delete(second->Index());
    EXPECT_EQ(doc.Bookmarks()->Find(u"span"), nullptr); // freed with its last marker
}

TEST_F(DocMarkupInFlow, ClearingTheDocumentFreesMarkedObjectsOnce) {
    doc.AppendPara(u"a")->AppendBookmark(u"One", u"b");
    doc.AppendPara(u"c")->AppendBookmark(u"Two");
    EXPECT_EQ(doc.Bookmarks()->Count(), 2);
    // Clearing frees each bookmark once, through its run, and leaves the table empty.
    doc.Clear();
    EXPECT_EQ(doc.Bookmarks()->Count(), 0);
}

TEST_F(DocMarkupInFlow, HeaderSharesTheDocumentTables) {
    TDvkLogDocEditor* header = doc.Headers()->AddDefault();
    ASSERT_NE(header, nullptr);
    // A header added to the document uses the document's bookmark and style tables, so a bookmark
    // made in the header is found from the main document.
    EXPECT_EQ(header->Bookmarks(), doc.Bookmarks());
    EXPECT_EQ(header->Styles(), doc.Styles());
    TDvkBookmark* bm = header->AppendPara(u"page ")->AppendBookmark(u"InHeader");
    EXPECT_EQ(doc.Bookmarks()->Find(u"inheader"), bm);
}

} // namespace
