#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkRevision.h"

namespace {

TEST(DocRevisionData, EqualCombineAndSession) {
    struct Case {
        const char* name;
        int32_t idA, idB;
        const char16_t* authorB;
        TDvkRevisionType typeB;
        bool equal, combine, session;
    };
    const Case cases[] = {
        {"same session", -1, -1, u"Ann", TDvkRevisionType::artInsert, true, true, true},
        {"read from file", 7, 7, u"Ann", TDvkRevisionType::artInsert, true, false, false},
        {"other author", -1, -1, u"Bob", TDvkRevisionType::artInsert, false, false, false},
        {"other type", -1, -1, u"Ann", TDvkRevisionType::artDelete, false, false, false},
        {"other id", -1, 3, u"Ann", TDvkRevisionType::artInsert, false, false, false},
    };
    for (const Case& c : cases) {
        TDvkRevisionData a, b;
        a.SetId(c.idA);
        a.SetAuthor(u"Ann");
        a.SetRevType(TDvkRevisionType::artInsert);
        b.SetId(c.idB);
        b.SetAuthor(c.authorB);
        b.SetRevType(c.typeB);
        EXPECT_EQ(a.Equal(&b), c.equal) << c.name;
        EXPECT_EQ(a.CanCombine(b), c.combine) << c.name;
        EXPECT_EQ(a.SameSession(b), c.session) << c.name;
    }
}

TEST(DocRevisionData, RemovedKindsAreDeletionAndMoveAway) {
    EXPECT_TRUE(IsRemovedRevision(TDvkRevisionType::artDelete));
    EXPECT_TRUE(IsRemovedRevision(TDvkRevisionType::artMoveFrom));
    EXPECT_FALSE(IsRemovedRevision(TDvkRevisionType::artMoveTo));
    EXPECT_FALSE(IsRemovedRevision(TDvkRevisionType::artInsert));
}

TEST(DocRevisionData, CloneCopiesAllButNameAndKeepsClass) {
    TDvkCHP master;
    TDvkRevisionDataCHPX data;
    data.SetId(4);
    data.SetName(u"n");
    data.SetAuthor(u"A");
    data.SetEnabled(false);
    data.AddCHPX(&master)->SetBold(true);
    auto copy = data.Clone();
    auto* chpx = dynamic_cast<TDvkRevisionDataCHPX*>(copy.get());
    ASSERT_NE(chpx, nullptr);
    EXPECT_EQ(copy->Id(), 4);
    EXPECT_TRUE(copy->Name().empty());
    EXPECT_FALSE(copy->Enabled());
    ASSERT_NE(chpx->CHPX(), nullptr);
    EXPECT_TRUE(chpx->CHPX()->Bold());
    EXPECT_TRUE(data.Equal(copy.get()));
    EXPECT_TRUE(data.ComparedInBags());
}

TEST(DocRevisionData, FormatEqualityNeedsSameFormerFormatting) {
    TDvkCHP master;
    TDvkRevisionDataCHPX a, b;
    EXPECT_TRUE(a.Equal(&b)); // both without former bag
    a.AddCHPX(&master)->SetItalic(true);
    EXPECT_FALSE(a.Equal(&b));
    b.AddCHPX(&master)->SetItalic(true);
    EXPECT_TRUE(a.Equal(&b));
    TDvkRevisionData plain;
    EXPECT_FALSE(a.Equal(&plain)); // another revision class is unequal
    TDvkPAP pap;
    TDvkRevisionDataPAPX p;
    EXPECT_EQ(p.AddPAPX(&pap), p.AddPAPX(&pap));
    EXPECT_EQ(p.AsRevisionPAPX(), &p);
}

TEST(DocRevisionData, DestructionFiresOnDeleted) {
    TDvkRevisionData* seen = nullptr;
    auto data = std::make_unique<TDvkRevisionData>();
    TDvkRevisionData* raw = data.get();
    data->SetOnDeleted([&](TDvkRevisionData* sender) { seen = sender; });
    data.reset();
    EXPECT_EQ(seen, raw);
}

TEST(DocRevision, AddNamesColoursAndAuthors) {
    TDvkRevision rev(nullptr);
    auto a = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    auto b = rev.Add(u"Bob", TDvkRevisionType::artFormatCHPX);
    EXPECT_EQ(a->Name(), u"name10001");
    EXPECT_EQ(b->Name(), u"name10002");
    EXPECT_EQ(a->Id(), -1);
    EXPECT_EQ(a->Color(), 0xFF0000u);
    EXPECT_EQ(b->Color(), 0x0000FFu);
    EXPECT_NE(dynamic_cast<TDvkRevisionDataCHPX*>(b.get()), nullptr);
    EXPECT_NE(dynamic_cast<TDvkRevisionDataPAPX*>(rev.Add(u"C", TDvkRevisionType::artFormatPAPX).get()),
              nullptr);
    EXPECT_TRUE(rev.Invalid());
    EXPECT_EQ(TDvkRevision::AuthorColor(13), 0x8C8901u);
    EXPECT_EQ(TDvkRevision::AuthorColor(14), 0xFF0000u);
}

TEST(DocRevision, FileAddRecordsIdDateAndUsage) {
    TDvkRevision rev(nullptr);
    auto first = rev.FileAdd(7, u"Ann", TDvkRevisionType::artDelete, 45000.5);
    EXPECT_EQ(first->Id(), 7);
    EXPECT_EQ(first->Author(), u"Ann");
    EXPECT_EQ(first->RevType(), TDvkRevisionType::artDelete);
    EXPECT_DOUBLE_EQ(first->Date(), 45000.5);
    ASSERT_EQ(rev.Authors()->Count(), 1);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 1);
    auto second = rev.FileAdd(8, u"ann", TDvkRevisionType::artMoveFrom, 45001);
    EXPECT_EQ(rev.Authors()->Count(), 1);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 2);
    EXPECT_FALSE(first->CanCombine(*second));
}

TEST(DocRevision, TrackChangesOnlyStoresFlag) {
    TDvkRevision rev(nullptr);
    rev.SetInvalid(false);
    rev.SetTrackChanges(true);
    EXPECT_TRUE(rev.TrackChanges());
    EXPECT_FALSE(rev.Invalid());
}

TEST(DocRevision, AuthorsCountDownAndDrop) {
    TDvkRevisionAuthors authors;
    EXPECT_EQ(authors.AddAuthor(u"A"), 0);
    EXPECT_EQ(authors.AddAuthor(u"B"), 1);
    EXPECT_EQ(authors.AddAuthor(u"a"), 0);
    authors.DeleteAuthor(u"A");
    EXPECT_EQ(authors.IndexOf(u"A"), 0);
    authors.DeleteAuthor(u"A");
    EXPECT_EQ(authors.IndexOf(u"A"), -1);
    authors.DeleteAuthor(u"nobody");
    EXPECT_EQ(authors.Count(), 1);
}

TEST(DocRevision, DataOutlivingManagerDoesNotCallBack) {
    std::unique_ptr<TDvkRevisionData> data;
    {
        TDvkRevision rev(nullptr);
        data = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    }
    // The handler stays installed but finds its manager gone; the sanitizers see any stray call.
    ASSERT_TRUE(static_cast<bool>(data->OnDeleted()));
    data.reset();
    EXPECT_EQ(data, nullptr);
}

TEST(DocRevision, RangesSortRenumberAndFindMove) {
    TDvkRevision rev(nullptr);
    auto from = rev.Add(u"Zed", TDvkRevisionType::artMoveFrom);
    auto to = rev.Add(u"Amy", TDvkRevisionType::artMoveTo);
    to->SetName(from->Name());
    auto ins = rev.Add(u"Bea", TDvkRevisionType::artInsert);
    TDvkRevisionRanges* ranges = rev.Ranges();
    TDvkRevisionRange* r0 = ranges->Add(nullptr, nullptr, from.get());
    TDvkRevisionRange* r1 = ranges->Add(nullptr, nullptr, to.get());
    ranges->Add(nullptr, nullptr, ins.get());
    EXPECT_EQ(ranges->FindMove(r0), r1);
    EXPECT_EQ(ranges->FindMove(r1), r0);
    ranges->Sort(TDvkRevisionRangeSortOrder::arrsoAuthor);
    EXPECT_EQ(ranges->GetItems(0)->Revision()->Author(), u"Amy");
    EXPECT_EQ(ranges->GetItems(2)->Revision()->Author(), u"Zed");
    EXPECT_EQ(ranges->GetItems(2)->Index(), 2);
    ranges->Remove(0);
    EXPECT_EQ(ranges->GetItems(0)->Index(), 0);
    EXPECT_EQ(ranges->Count(), 2);
}

TEST(DocRevision, DeletedDataDropsRangesAndAuthorUse) {
    TDvkRevision rev(nullptr);
    int fired = 0;
    rev.SetOnRevDeleted([&](TDvkRevisionRange* range) {
        EXPECT_EQ(range, nullptr);
        ++fired;
    });
    auto keep = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    auto gone = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    rev.Ranges()->Add(nullptr, nullptr, keep.get());
    rev.SetInvalid(false);
    gone.reset();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(rev.Ranges()->Count(), 0);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 1);
    EXPECT_TRUE(rev.Invalid());
}

} // namespace
