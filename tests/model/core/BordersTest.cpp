/*
 * Tests single borders, border sets, lists and stacks of sets, paragraph shading and tab stops. A
 * border counts as assigned only once its style is something other than nil or none. A set either
 * owns its sides or only points at borders that live elsewhere, and its Assign makes fresh copies
 * of the sides. A list keeps filling its last set until all four sides are present, then starts a
 * new one. Tab stops keep a sorted order in which positions within 0.1 of each other count as the
 * same.
 */
#include "component/model/core/DvkBorders.h"
#include "component/model/core/DvkShade.h"
#include "component/model/core/DvkTabStops.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

// SetVals(0.5, 0x112233, stbDouble, 1.5) gives a Margin of 2.0, the sum of the two numbers passed.
// TColor reverses the colour bytes, so 0x112233 reads back as 0x332211. Clear sets the colour to
// the 0xFF000000 marker and the style to none.
TEST(Border, ValuesAssignEqualAndColours) {
    TDvkDocPropBorder bare;
    EXPECT_EQ(bare.Style(), TST_Border::stbNil);
    EXPECT_FALSE(bare.Assigned());
    bare.SetStyle(TST_Border::stbNone);
    EXPECT_FALSE(bare.Assigned());
    bare.SetStyle(TST_Border::stbSingle);
    EXPECT_TRUE(bare.Assigned());

    TDvkDocPropBorder a, b;
    a.SetVals(0.5, 0x112233, TST_Border::stbDouble, 1.5);
    EXPECT_DOUBLE_EQ(a.Margin(), 2.0);
    EXPECT_EQ(a.TColor(), 0x332211u);
    b.Assign(&a);
    EXPECT_TRUE(a.Equal(&b));
    // Equal compares exactly with no tolerance: 1.5 against 1.5000001 already differs.
    b.SetSpace(1.5000001);
    EXPECT_FALSE(a.Equal(&b)) << "exact comparison";
    std::unique_ptr<TDvkDocPropOwnedObj> copy = a.Clone();
    EXPECT_TRUE(a.Equal(copy.get()));
    TDvkPAPXShade notABorder;
    // Comparing with an object that is not a border, here shading, gives false.
    EXPECT_FALSE(a.Equal(&notABorder));
    a.Clear();
    EXPECT_EQ(a.Color(), 0xFF000000u);
    EXPECT_EQ(a.Style(), TST_Border::stbNone);
    a.ColorRGB(1, 2, 3);
    EXPECT_EQ(a.Color(), 0x010203u);
    std::vector<UString> lines;
    a.GetDebugList(u"Left", lines, 0);
    EXPECT_EQ(lines.front(), u"Left");
    // The debug dump writes five lines for one border, and the first line is the label that was
    // passed in.
    EXPECT_EQ(lines.size(), 5u);
}

// A set built with (true, false) starts with all four sides present and equal. Changing one width
// breaks AllEqual. DeleteNil removes sides whose style is still nil, so Top goes and Left, which
// was given a style, stays.
TEST(BorderSet, OwnedAndPointedBorders) {
    TDvkDocPropBorders owning(true, false);
    EXPECT_TRUE(owning.AllAssigned());
    EXPECT_TRUE(owning.AllEqual());
    owning.Top()->SetWidth(1);
    EXPECT_FALSE(owning.AllEqual());
    owning.Left()->SetStyle(TST_Border::stbSingle);
    owning.DeleteNil();
    EXPECT_NE(owning.Left(), nullptr);
    EXPECT_EQ(owning.Top(), nullptr);
    EXPECT_TRUE(owning.Assigned());

    // A set pointed at borders it does not own leaves them alive when it dies or is cleared.
    TDvkDocPropBorder outside;
    {
        TDvkDocPropBorders view;
        view.Point(TDvkBorderSide::Right, &outside);
        EXPECT_EQ(view.Right(), &outside);
        view.Clear();
        // Clear only drops the pointer; the border outside is neither freed nor reset.
        EXPECT_EQ(view.Right(), nullptr);
        // The set is pointed at the border again just before it goes out of scope, so the SetWidth
        // call after the block shows that destroying a pointing set leaves the border alive.
        view.Point(TDvkBorderSide::Right, &outside);
    }
    outside.SetWidth(2); // still alive

    TDvkDocPropBorders copy;
    // Assign copies each present side into a new object that is equal in value but not the same
    // object, and a missing side stays missing.
    copy.Assign(owning);
    EXPECT_NE(copy.Left(), owning.Left());
    EXPECT_TRUE(copy.Left()->Equal(owning.Left()));
    EXPECT_EQ(copy.Top(), nullptr);
}

// AddTop on a set that already has a top returns that top. Only after all four sides are present
// does the next AddTop start a second set, which then has only a top. Asking for index 2 of a
// two-set list throws.
TEST(BorderList, SidesFillOneSetAfterAnother) {
    TDvkDocPropBordersList list;
    EXPECT_TRUE(list.LastAllAssigned());
    TDvkDocPropBorder* top = list.AddTop();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.LastAdded(), top);
    list.AddLeft();
    list.AddRight();
    EXPECT_EQ(list.AddTop(), top) << "a present side is taken";
    list.AddBottom();
    EXPECT_TRUE(list.LastAllAssigned());
    list.AddTop();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItems(1)->Left(), nullptr);
    EXPECT_THROW(list.GetItems(2), Exception);

    TDvkDocPropBordersList fresh;
    // On an empty list, LastAdded creates a first set and returns its top border.
    TDvkDocPropBorder* made = fresh.LastAdded();
    EXPECT_EQ(fresh.Count(), 1);
    EXPECT_EQ(fresh.Last()->Top(), made);

    TDvkDocPropBordersList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_TRUE(copy.GetItems(0)->AllAssigned());
}

// Push stores a copy. Widening Left to 9 and adding a Top afterwards does not reach the stored
// copy. Pop brings back width 4 and removes the Top. Popping an empty stack returns false.
TEST(BorderStack, PushCopiesPopRestores) {
    TDvkDocPropBordersStack stack;
    TDvkDocPropBorders set;
    set.AddLeft()->SetWidth(4);
    stack.Push(set);
    set.Left()->SetWidth(9);
    set.AddTop();
    EXPECT_EQ(stack.Peek()->Left()->Width(), 4);
    EXPECT_TRUE(stack.Pop(set));
    EXPECT_EQ(set.Left()->Width(), 4);
    EXPECT_EQ(set.Top(), nullptr);
    EXPECT_FALSE(stack.Pop(set));
}

// Assign copies the pattern, the colour and the fill's theme colour and tint. Changing only the
// fill's Shade afterwards is enough to break Equal.
TEST(Shade, CopyAndCompareAllFields) {
    TDvkPAPXShade a, b;
    a.SetPattern(3);
    a.Color().Color = 0x123456;
    a.Fill().ThemeColor = TDvkThemeColorType::atctAccent2;
    a.Fill().Tint = 40;
    b.Assign(&a);
    EXPECT_TRUE(a.Equal(&b));
    b.Fill().Shade = 1;
    EXPECT_FALSE(a.Equal(&b));
    EXPECT_FALSE(a.ComparedInBags()) << "bags holding shading never compare equal";
}

// Add sorts the three positions: 72 goes last, while 36.0 and 36.05 are within 0.1 of each other,
// so their order is not checked. Find(36.08) returns 0, the first stop in that range, and Find(50)
// returns -1. Two lists never compare equal, even though their items do.
TEST(TabStops, SortFindAndNeverEqual) {
    TDvkTabStops tabs;
    tabs.Add({72.0, 36.0, 36.05});
    ASSERT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs.GetItems(2)->Position(), 72.0);
    EXPECT_NEAR(tabs.GetItems(0)->Position(), 36.0, 0.1);
    EXPECT_NEAR(tabs.GetItems(1)->Position(), 36.0, 0.1);
    EXPECT_EQ(tabs.Find(36.08), 0);
    EXPECT_EQ(tabs.Find(50), -1);
    EXPECT_EQ(tabs.GetItems(0)->Parent(), &tabs);

    TDvkTabStops same;
    same.Assign(&tabs);
    EXPECT_EQ(same.Count(), 3);
    EXPECT_FALSE(same.Equal(&tabs));
    EXPECT_TRUE(same.GetItems(2)->Equal(*tabs.GetItems(2)));

    TDvkTabStop stop;
    stop.SetPosition(10);
    // Count is 4 here. Insert(1) raises it to 5 with a left-aligned stop that has no leader, and
    // Delete(1) brings it back to 4. Deleting index 4 or inserting at 6 then throws.
    tabs.Add(stop); // appended without sorting
    EXPECT_EQ(tabs.Last()->Position(), 10);
    tabs.Sort();
    EXPECT_EQ(tabs.GetItems(0)->Position(), 10);
    TDvkTabStop* inserted = tabs.Insert(1);
    EXPECT_EQ(inserted->Alignment(), TDvkTabStopAlignment::atsaLeft);
    EXPECT_EQ(inserted->Leader(), TDvkTabStopLeader::atslNone);
    tabs.Delete(1);
    EXPECT_EQ(tabs.Count(), 4);
    EXPECT_THROW(tabs.Delete(4), Exception);
    EXPECT_THROW(tabs.Insert(6), Exception);
}

TEST(TabStops, NearPositionsThatDoNotChainStillSortSafely) {
    // 36 ~ 36.08 ~ 36.16, but 36 and 36.16 are apart: no strict weak order; the sort must cope.
    TDvkTabStops tabs;
    // The seven stops are all right-aligned with dot leaders. 10 must come first and 50 and 80
    // last. The four near-36 positions may end up in any order, but no neighbour may be more than
    // 0.1 below the one before it.
    for (double p : {36.16, 50.0, 36.08, 10.0, 36.0, 80.0, 36.24})
        tabs.Add(p, TDvkTabStopAlignment::atsaRight, TDvkTabStopLeader::atslDot);
    ASSERT_EQ(tabs.Count(), 7);
    EXPECT_EQ(tabs.GetItems(0)->Position(), 10.0);
    EXPECT_EQ(tabs.GetItems(5)->Position(), 50.0);
    EXPECT_EQ(tabs.GetItems(6)->Position(), 80.0);
    for (int32_t i = 1; i < tabs.Count(); ++i)
        EXPECT_LE(tabs.GetItems(i - 1)->Position(), tabs.GetItems(i)->Position() + 0.1);
}

} // namespace
