// The generic bag operations, exercised through the character bag (ids and kinds of its own).
#include "component/model/core/DvkPropList.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "tests/model/core/FakeStyles.h"

namespace {

// Character-bag ids as plain ints, because the bag API takes int32_t. Their numeric order is the
// sorted order that Ids is expected to return below.
constexpr int32_t kBold = int32_t(TDvkChpId::dvxciBold);
constexpr int32_t kItalic = int32_t(TDvkChpId::dvxciItalic);
constexpr int32_t kColor = int32_t(TDvkChpId::dvxciColor);
constexpr int32_t kSize = int32_t(TDvkChpId::dvxciSize);
constexpr int32_t kStyle = int32_t(TDvkChpId::dvxciStyle);
constexpr int32_t kBorder = int32_t(TDvkChpId::dvxciBorder);
constexpr int32_t kFont = int32_t(TDvkChpId::dvxciFontName);

// Collects item ids in storage order, which shows the sort the bag keeps.
std::vector<int32_t> Ids(const TDvkPropList& bag) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < bag.Count(); ++i)
        ids.push_back(bag.GetItemType(i));
    return ids;
}

// Both bags share the same master character properties from Masters, so Equal and Assign compare
// like with like.
class PropListTest : public ::testing::Test {
protected:
    Masters m;
    TDvkCHPX a{&m.chp};
    TDvkCHPX b{&m.chp};
};

// Items are inserted out of order but stored sorted by id, so size lands at index 3 and font at
// index 4. Find gives an index or -1. A string item's ValInt holds its length: "Arial" gives 5.
// The AddEmpty item reads as false. ItemAt(5) equals Count and throws.
TEST_F(PropListTest, ItemsStaySortedAndAreFoundByBinarySearch) {
    a.SetFloat(kSize, 12);
    a.SetBoolean(kBold, true);
    a.SetInteger(kColor, 5);
    a.AddString(kFont, u"Arial");
    a.AddEmpty(kItalic);
    EXPECT_EQ(Ids(a), (std::vector<int32_t>{kBold, kItalic, kColor, kSize, kFont}));
    EXPECT_EQ(a.Find(kColor), 2);
    EXPECT_EQ(a.Find(kStyle), -1);
    EXPECT_EQ(a.GetAsProp(kStyle), nullptr);
    EXPECT_EQ(a.ItemKind(3), TDvkPropKind::Float);
    EXPECT_EQ(a.StringValue(4), u"Arial");
    EXPECT_EQ(a.GetAsProp(kFont)->ValInt(), 5); // a string item keeps its length
    EXPECT_FALSE(a.BoolValue(1));
    EXPECT_THROW(a.ItemAt(5), Exception);
}

// The bool, integer and float getters return false and leave their out-values untouched. GetString
// instead empties its out-value. A cardinal 0xFF000000 read back as an integer keeps the same
// bits, as a negative int32_t.
TEST_F(PropListTest, GettersLeaveTheOutValueAloneWhenAbsent) {
    bool flag = true;
    int32_t number = 7;
    double real = 1.5;
    UString text = u"keep";
    EXPECT_FALSE(a.GetBoolean(kBold, flag));
    EXPECT_FALSE(a.GetInteger(kColor, number));
    EXPECT_FALSE(a.GetFloat(kSize, real));
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(real, 1.5);
    EXPECT_FALSE(a.GetString(kFont, text));
    EXPECT_EQ(text, u""); // emptied first
    a.SetCardinal(kColor, 0xFF000000u);
    uint32_t colour = 0;
    EXPECT_TRUE(a.GetCardinal(kColor, colour));
    EXPECT_EQ(colour, 0xFF000000u);
    EXPECT_TRUE(a.GetInteger(kColor, number));
    EXPECT_EQ(number, int32_t(0xFF000000u)); // integers and colours share the raw bits
}

// Setting an id that already exists overwrites the item, so the count stays 1 through two
// SetString calls and a ReplaceString by index. A second SetOwnedObject frees the previous object.
TEST_F(PropListTest, SettersOverwriteInPlace) {
    a.SetString(kFont, u"A");
    a.SetString(kFont, u"Longer name");
    a.ReplaceString(0, u"B");
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.StringValue(0), u"B");
    auto first = std::make_unique<TDvkDocPropBorder>();
    first->SetWidth(1);
    a.SetOwnedObject(kBorder, std::move(first));
    auto second = std::make_unique<TDvkDocPropBorder>();
    TDvkDocPropBorder* kept = second.get();
    a.SetOwnedObject(kBorder, std::move(second)); // the first is freed (the sanitizers check)
    EXPECT_EQ(a.GetOwnedObject(kBorder), kept);
    EXPECT_EQ(a.Count(), 2);
}

// Two empty bags are unequal. Floats compare with a tolerance: a difference of 0.000001 passes and
// 0.0001 fails. Strings are case-sensitive. Owned borders compare by content, not by pointer. A
// difference in item count or a null argument gives false.
TEST_F(PropListTest, EqualComparesKindByKind) {
    EXPECT_FALSE(a.Equal(&b)) << "two empty bags";
    a.SetSize(10.0);
    b.SetSize(10.000001);
    EXPECT_TRUE(a.Equal(&b));
    b.SetSize(10.0001);
    EXPECT_FALSE(a.Equal(&b));
    b.SetSize(10.0);
    a.SetFontName(u"Arial");
    b.SetFontName(u"arial");
    EXPECT_FALSE(a.Equal(&b)) << "strings are case-sensitive";
    b.SetFontName(u"Arial");
    a.AddBorder()->SetWidth(2);
    b.AddBorder()->SetWidth(2);
    EXPECT_TRUE(a.Equal(&b)) << "borders compare through Equal";
    b.Border()->SetWidth(3);
    EXPECT_FALSE(a.Equal(&b));
    b.Border()->SetWidth(2);
    a.SetBold(true);
    EXPECT_FALSE(a.Equal(&b)) << "different counts";
    EXPECT_FALSE(a.Equal(nullptr));
}

// An absent id is added as true. A present id is removed whether it holds true or false. Toggling
// a non-boolean id throws with the message checked below.
TEST_F(PropListTest, ToggleAddsTrueOrRemoves) {
    a.Toggle(kBold);
    EXPECT_TRUE(a.Has(kBold));
    EXPECT_TRUE(a.Bold());
    b.SetBold(false);
    b.Toggle(kBold);
    EXPECT_FALSE(b.Has(kBold));
    a.Toggle(kBold);
    EXPECT_FALSE(a.Has(kBold));
    try {
        a.Toggle(kSize);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Can not toggle this type");
    }
}

// Inherit only fills ids the bag lacks, so its own false bold survives while size 14 is taken.
// Merge overwrites existing ids. Neither copies owned objects.
TEST_F(PropListTest, InheritKeepsOwnValuesMergeOverwrites) {
    a.SetBold(false);
    b.SetBold(true);
    b.SetSize(14);
    b.AddBorder();
    a.Inherit(&b);
    EXPECT_FALSE(a.Bold());
    EXPECT_EQ(a.Size(), 14);
    EXPECT_EQ(a.Border(), nullptr) << "owned objects are not inherited";
    a.Merge(&b);
    EXPECT_TRUE(a.Bold());
    EXPECT_EQ(a.Border(), nullptr) << "owned objects are not merged";
}

// Assign replaces every item (italic disappears) and deep-copies owned objects. A null source
// changes nothing. Assigning a bag to itself keeps its items.
TEST_F(PropListTest, AssignCopiesEveryKindAndIgnoresNil) {
    b.SetBold(true);
    b.SetSize(11);
    b.SetFontName(u"Courier");
    b.AddBorder()->SetWidth(3);
    a.SetItalic(true);
    a.Assign(nullptr, nullptr);
    EXPECT_TRUE(a.Italic()) << "nil source leaves the target";
    a.Assign(&b, nullptr);
    EXPECT_FALSE(a.Has(kItalic));
    EXPECT_TRUE(a.Bold());
    EXPECT_EQ(a.FontName(), u"Courier");
    ASSERT_NE(a.Border(), nullptr);
    EXPECT_NE(a.Border(), b.Border()) << "owned objects are copied";
    EXPECT_EQ(a.Border()->Width(), 3);
    EXPECT_TRUE(a.Equal(&b));
    a.Assign(&a, nullptr);
    EXPECT_EQ(a.Count(), b.Count()) << "assigning a bag to itself keeps it";
}

// With no target sheet, the style pointer is copied as is. With a target sheet, the style is
// looked up there by name ignoring case ("Emph" finds "EMPH"). If the target has no such style,
// the reference becomes null while the other items are still copied.
TEST_F(PropListTest, AssignMapsStylesIntoTheTargetSheet) {
    FakeSheet source(m), target(m);
    FakeStyle* srcStyle = source.Add(TDvkStyleType::astCharRun, u"Emph");
    FakeStyle* tgtStyle = target.Add(TDvkStyleType::astCharRun, u"EMPH");
    b.SetStyle(srcStyle);
    b.SetBold(true);

    a.Assign(&b, nullptr);
    EXPECT_EQ(a.StyleRef(), srcStyle) << "without a sheet the reference is kept";
    a.Assign(&b, &target);
    EXPECT_EQ(a.StyleRef(), tgtStyle);
    FakeSheet empty(m);
    a.Assign(&b, &empty);
    EXPECT_EQ(a.StyleRef(), nullptr) << "never a style of another sheet";
    EXPECT_TRUE(a.Bold());
}

// Given a source sheet, a style missing from the target is added there, and the target records the
// source sheet it came from. Without a target sheet the style is dropped even when a source sheet
// is given.
TEST_F(PropListTest, AssignWithSourceSheetAddsMissingStyles) {
    FakeSheet source(m), target(m);
    FakeStyle* srcStyle = source.Add(TDvkStyleType::astCharRun, u"Quote");
    b.SetStyle(srcStyle);
    a.Assign(&b, &target, &source);
    ASSERT_EQ(target.styles.size(), 1u);
    EXPECT_EQ(a.StyleRef(), target.styles[0].get());
    EXPECT_EQ(target.lastSource, &source);
    a.Assign(&b, nullptr, &source);
    EXPECT_EQ(a.StyleRef(), nullptr) << "no sheet: the style is dropped";
}

// Each bag kind has its own id-to-kind table. Ids below, at or past the table's ends give None:
// for characters, -1, 0 and 29. For paragraphs, id 0 is already Boolean.
TEST_F(PropListTest, EachBagTakesTheKindOfAnIdFromItsTable) {
    TDvkPAPX para{&m.pap};
    TDvkTAPX table{&m.tap};
    const struct {
        const TDvkPropList* bag;
        int32_t id;
        TDvkPropKind kind;
    } cases[] = {
        {&a, -1, TDvkPropKind::None},
        {&a, 0, TDvkPropKind::None},
        {&a, 12, TDvkPropKind::Boolean},
        {&a, 13, TDvkPropKind::Integer},
        {&a, 21, TDvkPropKind::Float},
        {&a, 22, TDvkPropKind::Object},
        {&a, 24, TDvkPropKind::OwnedObject},
        {&a, 28, TDvkPropKind::String},
        {&a, 29, TDvkPropKind::None},
        {&para, 0, TDvkPropKind::Boolean},
        {&para, 6, TDvkPropKind::Integer},
        {&para, 13, TDvkPropKind::Float},
        {&para, 15, TDvkPropKind::Object},
        {&para, 22, TDvkPropKind::OwnedObject},
        {&para, 23, TDvkPropKind::None},
        {&table, 1, TDvkPropKind::Integer},
        {&table, 7, TDvkPropKind::Float},
        {&table, 8, TDvkPropKind::Object},
        {&table, 14, TDvkPropKind::OwnedObject},
        {&table, 15, TDvkPropKind::None},
        {&table, 1000, TDvkPropKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bag->KindOfId(c.id), c.kind) << c.id;
}

// AddInteger stores id 29 even though the kind table has no kind for it. Equal and Assign then
// throw on it.
TEST_F(PropListTest, AnItemOfNoKindIsRefusedByAssignAndEqual) {
    b.AddInteger(29, 1); // past the end of the character kinds
    a.AddInteger(29, 1);
    EXPECT_THROW(a.Equal(&b), Exception);
    EXPECT_THROW(a.Assign(&b, nullptr), Exception);
}

// A getter of the wrong kind yields an empty result. GetString on an integer id still returns
// true, but with empty text. An owned border's ValInt is 0.
TEST_F(PropListTest, AValueOfOneKindReadsAsNothingOfAnother) {
    a.SetInteger(kColor, 7);
    a.SetFontName(u"Arial");
    a.AddBorder();
    UString text = u"x";
    EXPECT_EQ(a.GetAsObject(kColor), nullptr);
    EXPECT_EQ(a.GetOwnedObject(kColor), nullptr);
    EXPECT_TRUE(a.GetString(kColor, text));
    EXPECT_EQ(text, u"");
    EXPECT_EQ(a.GetOwnedObject(kFont), nullptr);
    EXPECT_EQ(a.GetAsObject(kBorder), nullptr);
    EXPECT_EQ(a.GetAsProp(kBorder)->ValInt(), 0);
}

// Each item is printed as "id=value", joined by ", ", with booleans as True and floats in short
// form: bold (1) and size (21) give the expected text.
TEST_F(PropListTest, DebugTextListsEveryItem) {
    a.SetBold(true);
    a.SetSize(9.5);
    EXPECT_EQ(a.AsText(), u"1=True, 21=9.5");
}

} // namespace
