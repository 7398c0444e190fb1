/*
 * Checks revision data and its manager. TDvkRevisionData compares, combines and clones, and its
 * CHPX and PAPX subclasses hold the former formatting. TDvkRevision::Add and FileAdd create data
 * with names, colours and author use, and TDvkRevisionAuthors counts authors whose names match
 * without regard to case. TDvkRevisionRanges sorts, renumbers and pairs moves. Revision data
 * reports its own destruction through OnDeleted, and destroying it makes the manager drop its
 * ranges and one use of its author.
 */
#include <gtest/gtest.h>

#include <string>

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
        // An id of -1 is what Add gives, while FileAdd keeps the id it is handed.
        a.SetId(c.idA);
        a.SetAuthor(u"Ann");
        a.SetRevType(TDvkRevisionType::artInsert);
        b.SetId(c.idB);
        b.SetAuthor(c.authorB);
        b.SetRevType(c.typeB);
        // Equal needs the same author, type and id; CanCombine and SameSession hold only when both
        // ids are -1, so two equal revisions with id 7 stay apart.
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
    // The clone keeps the class, id, author, disabled state and a bag with bold set, but not the
    // name, and it still counts as Equal.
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
    // Equality of format changes follows the former bags: two without a bag match, a bag on one
    // side only does not, and bags with the same italic setting match again.
    EXPECT_TRUE(a.Equal(&b)); // both without former bag
    a.AddCHPX(&master)->SetItalic(true);
    EXPECT_FALSE(a.Equal(&b));
    b.AddCHPX(&master)->SetItalic(true);
    EXPECT_TRUE(a.Equal(&b));
    TDvkRevisionData plain;
    EXPECT_FALSE(a.Equal(&plain)); // another revision class is unequal
    TDvkPAP pap;
    TDvkRevisionDataPAPX p;
    // A second AddPAPX returns the bag made by the first.
    EXPECT_EQ(p.AddPAPX(&pap), p.AddPAPX(&pap));
    EXPECT_EQ(p.AsRevisionPAPX(), &p);
}

TEST(DocRevisionData, DestructionFiresOnDeleted) {
    TDvkRevisionData* seen = nullptr;
    auto data = std::make_unique<TDvkRevisionData>();
    TDvkRevisionData* raw = data.get();
    data->SetOnDeleted([&](TDvkRevisionData* sender) { seen = sender; });
    // Destroying the data calls OnDeleted with the data's own address.
    data.reset();
    EXPECT_EQ(seen, raw);
}

TEST(DocRevision, AddNamesColoursAndAuthors) {
    TDvkRevision rev(nullptr);
    auto a = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    auto b = rev.Add(u"Bob", TDvkRevisionType::artFormatCHPX);
    // Each Add takes the next number of the manager's name counter.
    EXPECT_EQ(a->Name(), u"name10001");
    EXPECT_EQ(b->Name(), u"name10002");
    EXPECT_EQ(a->Id(), -1);
    // Colours go by author in order of arrival, so the first and second authors get different
    // colours.
    EXPECT_EQ(a->Color(), 0xFF0000u);
    EXPECT_EQ(b->Color(), 0x0000FFu);
    // Format types give the CHPX and PAPX subclasses, and Add leaves the manager marked invalid.
    EXPECT_NE(dynamic_cast<TDvkRevisionDataCHPX*>(b.get()), nullptr);
    EXPECT_NE(dynamic_cast<TDvkRevisionDataPAPX*>(rev.Add(u"C", TDvkRevisionType::artFormatPAPX).get()),
              nullptr);
    EXPECT_TRUE(rev.Invalid());
    EXPECT_EQ(TDvkRevision::AuthorColor(13), 0x8C8901u);
    // Index 14 gives the same colour as the first author got.
    EXPECT_EQ(TDvkRevision::AuthorColor(14), 0xFF0000u);
}

TEST(DocRevision, FileAddRecordsIdDateAndUsage) {
    TDvkRevision rev(nullptr);
    // FileAdd keeps the id and date it is given, unlike Add, and counts a use of the author.
    auto first = rev.FileAdd(7, u"Ann", TDvkRevisionType::artDelete, 45000.5);
    EXPECT_EQ(first->Id(), 7);
    EXPECT_EQ(first->Author(), u"Ann");
    EXPECT_EQ(first->RevType(), TDvkRevisionType::artDelete);
    EXPECT_DOUBLE_EQ(first->Date(), 45000.5);
    ASSERT_EQ(rev.Authors()->Count(), 1);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 1);
    // A name differing only in case is the same author, now used twice, and these two revisions do
    // not combine.
    auto second = rev.FileAdd(8, u"ann", TDvkRevisionType::artMoveFrom, 45001);
    EXPECT_EQ(rev.Authors()->Count(), 1);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 2);
    EXPECT_FALSE(first->CanCombine(*second));
}

TEST(DocRevision, TrackChangesOnlyStoresFlag) {
    TDvkRevision rev(nullptr);
    rev.SetInvalid(false);
    // Without a document, turning tracking on stores the flag and leaves the ranges valid.
    rev.SetTrackChanges(true);
    EXPECT_TRUE(rev.TrackChanges());
    EXPECT_FALSE(rev.Invalid());
}

TEST(DocRevision, AuthorsCountDownAndDrop) {
    TDvkRevisionAuthors authors;
    // AddAuthor returns the author's index; "a" matches "A", so it adds a use instead of a new
    // entry.
    EXPECT_EQ(authors.AddAuthor(u"A"), 0);
    EXPECT_EQ(authors.AddAuthor(u"B"), 1);
    EXPECT_EQ(authors.AddAuthor(u"a"), 0);
    // Each DeleteAuthor takes back one use, the entry goes only when its uses reach zero, and an
    // unknown name changes nothing.
    authors.DeleteAuthor(u"A");
    EXPECT_EQ(authors.IndexOf(u"A"), 0);
    authors.DeleteAuthor(u"A");
    EXPECT_EQ(authors.IndexOf(u"A"), -1);
    authors.DeleteAuthor(u"nobody");
    EXPECT_EQ(authors.Count(), 1);
}

// Two names are one author when they are the same text but for case, letter by letter; any other
// difference makes two authors.
TEST(DocRevision, AuthorsAreOneWhenTheirNamesDifferOnlyInCase) {
    struct TCase {
        const char* name;
        std::u16string first, second;
        bool same;
    };
    const TCase cases[] = {
        {"ASCII case", u"Ann Lee", u"aNN lEE", true},
        {"Latin-1 letters", u"\u00C6r\u00F8", u"\u00E6R\u00D8", true},
        {"Cyrillic", u"\u0418\u0432\u0430\u043D", u"\u0438\u0412\u0410\u041D", true},
        {"Greek", u"\u0394\u03AC\u03C6\u03BD\u03B7", u"\u03B4\u0386\u03A6\u039D\u0397", true},
        {"the same text", u"x", u"x", true},
        {"two empty names", u"", u"", true},
        {"a letter more", u"Ann", u"Anne", false},
        {"a trailing space", u"Ann", u"Ann ", false},
        {"an accent", u"A\u00E4", u"Aa", false},
        {"a sharp s and its capital pair", u"\u00DF", u"SS", false},
        {"an empty name and a name", u"", u"A", false},
        {"a letter and a digit", u"A1", u"A2", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDvkRevisionAuthors authors;
        // A first author takes index 0, so the name under test sits at 1 and a distinct second
        // name would go to 2.
        EXPECT_EQ(authors.AddAuthor(u"someone else"), 0);
        EXPECT_EQ(authors.AddAuthor(c.first), 1);
        EXPECT_EQ(authors.IndexOf(c.second), c.same ? 1 : -1);
        EXPECT_EQ(authors.AddAuthor(c.second), c.same ? 1 : 2);
        EXPECT_EQ(authors.Count(), c.same ? 2 : 3);
        EXPECT_EQ(authors.GetItems(1)->Name(), c.first);
        EXPECT_EQ(authors.GetItems(1)->Usage(), c.same ? 2 : 1);
    }
}

// Builds the prefix followed by the decimal digits of ANumber, each ASCII digit widened to one
// UTF-16 unit.
UString Numbered(const char16_t* APrefix, int32_t ANumber) {
    UString name(APrefix);
    for (const char digit : std::to_string(ANumber))
        name += char16_t(digit);
    return name;
}

// An author that goes moves the later ones down a place, and a name found again after that is the one now
// at its place.
TEST(DocRevision, AuthorsFoundAtTheirPlaceAfterOneGoes) {
    TDvkRevisionAuthors authors;
    const int32_t count = 2000;
    // Two thousand authors in order, each then found again under an upper-case spelling of its
    // name.
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(authors.AddAuthor(Numbered(u"Author ", i)), i);
    for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(authors.IndexOf(Numbered(u"AUTHOR ", i)), i);
    // Deleting the single use of Author 5 removes it, so Author 6 moves down to 5 and the last
    // author moves from 1999 to 1998.
    authors.DeleteAuthor(u"author 5");
    EXPECT_EQ(authors.IndexOf(u"Author 5"), -1);
    EXPECT_EQ(authors.IndexOf(u"Author 4"), 4);
    EXPECT_EQ(authors.IndexOf(u"Author 6"), 5);
    EXPECT_EQ(authors.IndexOf(u"author 1999"), count - 2);
    // A removed name added again goes to the end at 1999, while an existing name in another case
    // returns its new place and gains a use.
    EXPECT_EQ(authors.AddAuthor(u"Author 5"), count - 1);
    EXPECT_EQ(authors.AddAuthor(u"AUTHOR 6"), 5);
    EXPECT_EQ(authors.GetItems(5)->Usage(), 2);
    // Clear drops every name, so the next author starts at index 0.
    authors.Clear();
    EXPECT_EQ(authors.IndexOf(u"Author 6"), -1);
    EXPECT_EQ(authors.AddAuthor(u"Author 6"), 0);
}

TEST(DocRevision, DataOutlivingManagerDoesNotCallBack) {
    std::unique_ptr<TDvkRevisionData> data;
    {
        TDvkRevision rev(nullptr);
        // The data is handed out and outlives the manager that made it.
        data = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    }
    // The handler stays installed but finds its manager gone; the sanitizers see any stray call.
    ASSERT_TRUE(static_cast<bool>(data->OnDeleted()));
    // Destroying the data now must not reach the destroyed manager through the handler that is
    // still installed.
    data.reset();
    EXPECT_EQ(data, nullptr);
}

TEST(DocRevision, RangesSortRenumberAndFindMove) {
    TDvkRevision rev(nullptr);
    auto from = rev.Add(u"Zed", TDvkRevisionType::artMoveFrom);
    auto to = rev.Add(u"Amy", TDvkRevisionType::artMoveTo);
    // Sharing the name makes the two a move pair.
    to->SetName(from->Name());
    auto ins = rev.Add(u"Bea", TDvkRevisionType::artInsert);
    TDvkRevisionRanges* ranges = rev.Ranges();
    // Ranges with no runs, one per revision, are enough for pairing and sorting.
    TDvkRevisionRange* r0 = ranges->Add(nullptr, nullptr, from.get());
    TDvkRevisionRange* r1 = ranges->Add(nullptr, nullptr, to.get());
    ranges->Add(nullptr, nullptr, ins.get());
    // FindMove finds each half of the pair from the other.
    EXPECT_EQ(ranges->FindMove(r0), r1);
    EXPECT_EQ(ranges->FindMove(r1), r0);
    // Sorting by author orders the three names alphabetically and renumbers Index to the new
    // positions; Remove renumbers the remaining ranges as well.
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
    // Both revisions share one author, which is now used twice.
    auto keep = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    auto gone = rev.Add(u"Ann", TDvkRevisionType::artInsert);
    rev.Ranges()->Add(nullptr, nullptr, keep.get());
    rev.SetInvalid(false);
    // Destroying data that no range uses still clears every range, fires OnRevDeleted once with a
    // null range, takes one use from the author and marks the ranges invalid.
    gone.reset();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(rev.Ranges()->Count(), 0);
    EXPECT_EQ(rev.Authors()->GetItems(0)->Usage(), 1);
    EXPECT_TRUE(rev.Invalid());
}

} // namespace
