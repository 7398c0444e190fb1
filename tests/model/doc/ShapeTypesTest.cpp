/*
 * Tests the shape-type model: it parses path strings into commands with coordinates and formula
 * lines into an operator with up to three arguments. It evaluates those formulas against a
 * coordinate size and an adjust list, and turns a text-box rectangle into fractions of the shape.
 * TDvkShapeTypes owns the types it adds and tracks the last one added as the current shape; copies
 * into another collection start unreferenced. Out-of-range indexes, and string output of paths or
 * value lists that hold formula references, raise Exception.
 */
#include <gtest/gtest.h>

#include <climits>

#include "component/common/Exceptions.h"
#include "component/model/doc/DvkShapeTypes.h"

namespace {

using Cmd = TDvkGrShapePathCommand;
using FV = TDvkShapeFmlaVal;

// Plain copy of one path entry, so parsed paths can be compared with the expected tables by value.
struct PathItem {
    Cmd cmd;
    std::vector<std::pair<int32_t, int32_t>> coords;
};

// Flattens a parsed path into its commands and the raw X and Y values of each coordinate, dropping
// the formula flags.
std::vector<PathItem> Items(const TDvkGrShapePath& path) {
    std::vector<PathItem> out;
    for (int32_t i = 0; i < path.Count(); ++i) {
        PathItem item{path.GetItems(i)->Command(), {}};
        for (const auto& c : path.GetItems(i)->Coords())
            item.coords.emplace_back(c.FX.Val, c.FY.Val);
        out.push_back(item);
    }
    return out;
}

TEST(DocShapePath, ParsesCommandsAndCoordinates) {
    struct Case {
        const char* name;
        const char16_t* text;
        std::vector<PathItem> expected;
    };
    // In the first case empty numbers read as 0: m gives (0,0), l,21600 gives (0,21600), r21600,
    // gives a relative move to (21600,0), then x closes and e ends the path. All coordinates after
    // a command belong to it until the next command letter.
    const Case cases[] = {
        {"text box",
         u"m,l,21600r21600,l21600,xe",
         {{Cmd::agspcMoveTo, {{0, 0}}},
          {Cmd::agspcLineTo, {{0, 21600}}},
          {Cmd::agspcRelMoveTo, {{21600, 0}}},
          {Cmd::agspcLineTo, {{21600, 0}}},
          {Cmd::agspcClose, {}},
          {Cmd::agspcEnd, {}}}},
        {"ends in coordinates",
         u"m0,0l10,20,30,40",
         {{Cmd::agspcMoveTo, {{0, 0}}}, {Cmd::agspcLineTo, {{10, 20}, {30, 40}}}}},
        {"trailing unknown char", u"m1,2e ", {{Cmd::agspcMoveTo, {{1, 2}}}, {Cmd::agspcEnd, {}}}},
        {"two-letter commands",
         u"nfnsar1,2,3,4,5,6,7,8qy5,5",
         {{Cmd::agspcNoFill, {}},
          {Cmd::agspcNoStroke, {}},
          {Cmd::agspcArc, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
          {Cmd::agspcEllipticalQudrantY, {{5, 5}}}}},
        {"same sums",
         u"qb1,1qx2,2",
         {{Cmd::agspcQuadraticBezier, {{1, 1}}}, {Cmd::agspcEllipticalQudrantX, {{2, 2}}}}},
        {"unknown pair skipped", u"zzm3,4", {{Cmd::agspcMoveTo, {{3, 4}}}}},
        {"overflowing number reads 0", u"m99999999999,5", {{Cmd::agspcMoveTo, {{0, 5}}}}},
        {"empty", u"", {}},
    };
    for (const Case& c : cases) {
        TDvkGrShapePath path;
        // Each case parses into a fresh path, so items from one case cannot reach the next
        // comparison.
        path.SetAsString(c.text);
        const auto got = Items(path);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].cmd, c.expected[i].cmd) << c.name << " item " << i;
            EXPECT_EQ(got[i].coords, c.expected[i].coords) << c.name << " item " << i;
        }
    }
}

TEST(DocShapePath, FormulaMarksAndCopy) {
    TDvkGrShapePath path;
    // An @ marks a coordinate as a formula reference whose Val is the formula index; a space also
    // separates the two numbers of a pair, as in @2 10.
    path.SetAsString(u"m@0,@1l@2 10");
    const auto& move = path.GetItems(0)->Coords();
    ASSERT_EQ(move.size(), 1u);
    EXPECT_TRUE(move[0].FX.IsFmla);
    EXPECT_TRUE(move[0].FY.IsFmla);
    EXPECT_EQ(move[0].FY.Val, 1);
    const auto& line = path.GetItems(1)->Coords();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_TRUE(line[0].FX.IsFmla);
    EXPECT_FALSE(line[0].FY.IsFmla);
    TDvkGrShapePath copy;
    copy.Assign(path);
    EXPECT_EQ(copy.GetItems(1)->Coords(), line);
    // Once a path holds formula references it cannot be written back as text.
    EXPECT_THROW(path.AsString(), Exception);
}

TEST(DocShapeTypes, FormulaLinesParse) {
    TDvkShapeTypes types;
    TDvkShapeType* t =
        types.Add({u"sum #0 0 10800", u"prod @0 2 3", u"val width", u"tan 5", u"mid xcenter zz", u"frob 1"});
    EXPECT_EQ(types.CurrShape(), t);
    ASSERT_EQ(t->FormulaCount(), 6);
    const TDvkShapeTypeFormula sum = t->GetFormula(0);
    EXPECT_EQ(sum.Op, TDvkShapeFmlaOp::asfoSum);
    EXPECT_EQ(sum.v, (TDvkShapeTypeVal{FV::asfvAdjustment, 0}));
    EXPECT_EQ(sum.P1, (TDvkShapeTypeVal{FV::asfvConstant, 0}));
    EXPECT_EQ(sum.P2, (TDvkShapeTypeVal{FV::asfvConstant, 10800}));
    EXPECT_EQ(t->GetFormula(1).v, (TDvkShapeTypeVal{FV::asfvFormula, 0}));
    EXPECT_EQ(t->GetFormula(2).v.Type_, FV::asfvWidth);
    EXPECT_EQ(t->GetFormula(3).Op, TDvkShapeFmlaOp::asfoTan);
    EXPECT_EQ(t->GetFormula(4).P1, t->GetFormula(4).v); // an unknown word repeats the previous argument
    EXPECT_EQ(t->GetFormula(4).v.Type_, FV::asfvXCenter);
    EXPECT_EQ(t->GetFormula(5).Op, TDvkShapeFmlaOp::asfoUnknown);
    EXPECT_THROW(t->GetFormula(6), Exception);
    EXPECT_THROW(t->GetFormula(-1), Exception);
}

TEST(DocShapeTypes, CalcEvaluatesAndGuardsArithmetic) {
    TDvkShapeTypes types;
    TDvkShapeType* t = types.Add({u"sum #0 0 10800",     // 0
                                  u"prod @0 2 0",        // 1: division by zero
                                  u"sum 2147483647 1 0", // 2: 32-bit overflow
                                  u"val @99",            // 3: past the formula array
                                  u"mid 3 4",            // 4
                                  u"if -1 5 6",          // 5
                                  u"sqrt -9",            // 6
                                  u"ellipse 5 0 10",     // 7: zero radius
                                  u"sumangle 0 40000 0", // 8: overflow through the angle unit
                                  u"min #5 height",      // 9: adjust past the list -> half width
                                  u"mod 3 4 0",          // 10
                                  u"abs -7"});           // 11
    // Coordinate size 21600 by 100: half the width is 10800 and the height is 100.
    t->SetCoordSize(u"21600,100");
    t->Adjust().SetAsString(u"700,");
    TDvkIntegerList adjust;
    adjust.SetAsString(u",5"); // first item empty: falls back to the type's default 700
    t->Calc(&adjust);
    // Traced: 0 is 700 + 0 - 10800; 4 is (3 + 4) / 2 = 3; 5 takes its third argument for the
    // condition -1; 9 is the smaller of 10800 and the height 100; 10 is the length of (3, 4, 0),
    // which is 5; 11 is 7. Every guarded case gives 0.
    const int32_t expected[] = {700 - 10800, 0, 0, 0, 3, 6, 0, 0, 0, 100, 5, 7};
    for (int i = 0; i < t->FormulaCount(); ++i)
        EXPECT_EQ(t->GetFormula(i).Res, expected[i]) << "formula " << i;
    // Calc overwrites every result in place, so the second call replaces the results of the first.
    t->Calc(nullptr);
    EXPECT_EQ(t->GetFormula(0).Res, 10800 - 10800); // no adjust list: half the width
}

TEST(DocShapeTypes, CalcRaisesForUnsupportedArguments) {
    TDvkShapeTypes types;
    // An argument Calc cannot evaluate, or an unknown operator, aborts the whole calculation with
    // an Exception.
    TDvkShapeType* t = types.Add({u"val xcenter"});
    try {
        t->Calc(nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"TODO GetFormulaParam");
    }
    TDvkShapeType* u = types.Add({u"frob 1 2"});
    EXPECT_THROW(u->Calc(nullptr), Exception);
}

TEST(DocShapeTypes, TextBoxRectangleAsFractions) {
    TDvkShapeTypes types;
    TDvkShapeType* t = types.Add({u"val 5400"});
    t->SetCoordSize(u"21600,21600");
    t->Adjust().Add(10800);
    // With formula 0 at 5400 and adjustment 0 at 10800 in a 21600 square: 5400 / 21600 = 0.25,
    // 10800 / 21600 = 0.5 and 16200 / 21600 = 0.75.
    t->TextBoxRect().SetAsString(u"@0,#0,16200,@7");
    double l, tp, r, b;
    ASSERT_TRUE(t->CalcTextBox(nullptr, l, tp, r, b));
    EXPECT_DOUBLE_EQ(l, 0.25);
    EXPECT_DOUBLE_EQ(tp, 0.5);
    EXPECT_DOUBLE_EQ(r, 0.75);
    EXPECT_DOUBLE_EQ(b, 0); // a reference past the formulas
    // A type without a text-box rectangle reports false and zeroes the outputs.
    TDvkShapeType* none = types.Add({});
    EXPECT_FALSE(none->CalcTextBox(nullptr, l, tp, r, b));
    EXPECT_DOUBLE_EQ(l, 0);
    TDvkShapeType* flat = types.Add({});
    // With no coordinate size set the width is 0, and the fraction comes out 0 rather than being
    // divided.
    flat->TextBoxRect().SetAsString(u"1,2,3,4"); // coordinate size 0: no division by zero
    ASSERT_TRUE(flat->CalcTextBox(nullptr, l, tp, r, b));
    EXPECT_DOUBLE_EQ(r, 0);
}

TEST(DocShapeTypes, ValueListsAndCoordSize) {
    TDvkShapeTypeValList list;
    // A semicolon becomes an item of its own, so four numbers give five items.
    list.SetAsString(u"1,2;3,4");
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetItems(2).Type_, FV::asfvSeparator);
    EXPECT_EQ(list.GetItems(3), (TDvkShapeTypeVal{FV::asfvConstant, 3}));
    // Named points, #n and @n read as their kinds; an empty entry reads as unknown and an
    // unreadable one as constant 0.
    list.SetAsString(u"center,topLeft,#2,@1,,x");
    EXPECT_EQ(list.GetItems(0).Type_, FV::asfvCenter);
    EXPECT_EQ(list.GetItems(1).Type_, FV::asfvTopLeft);
    EXPECT_EQ(list.GetItems(2), (TDvkShapeTypeVal{FV::asfvAdjustment, 2}));
    EXPECT_EQ(list.GetItems(3), (TDvkShapeTypeVal{FV::asfvFormula, 1}));
    EXPECT_EQ(list.GetItems(4).Type_, FV::asfvUnknown);
    EXPECT_EQ(list.GetItems(5), (TDvkShapeTypeVal{FV::asfvConstant, 0}));
    EXPECT_THROW(list.GetItems(6), Exception);
    EXPECT_THROW(list.AsString(), Exception);

    TDvkShapeTypes types;
    TDvkShapeType* t = types.Add({});
    // A single number sets only the width; an unreadable part reads 0, and CoordSize writes both
    // parts back.
    t->SetCoordSize(u"500");
    EXPECT_EQ(t->CoordsWidth(), 500);
    EXPECT_EQ(t->CoordsHeight(), 0);
    t->SetCoordSize(u"x,21600");
    EXPECT_EQ(t->CoordSize(), u"0,21600");
}

TEST(DocShapeTypes, TextBoxTypeAndCopies) {
    TDvkShapeTypes types;
    // The text-box type is created once; each later call returns it and raises its reference
    // count, so two calls give 2.
    TDvkShapeType* box = types.AddIfNotHasTextBox();
    EXPECT_EQ(types.AddIfNotHasTextBox(), box);
    EXPECT_EQ(box->RefCount(), 2);
    EXPECT_EQ(box->Id(), u"Dvk_TEXTBOX_ID_DCBA");
    EXPECT_EQ(box->CoordSize(), u"21600,21600");
    EXPECT_EQ(box->Path().Count(), 6);

    TDvkShapeTypes other;
    // AddIfNotHas copies a foreign type by id, with its own path and a zero count, and returns
    // that copy on a repeat call; Find matches ids with case, so the lower-case id misses.
    TDvkShapeType* copy = other.AddIfNotHas(*box);
    EXPECT_EQ(copy->Id(), box->Id());
    EXPECT_EQ(copy->Path().Count(), 6);
    EXPECT_EQ(copy->RefCount(), 0);
    EXPECT_EQ(other.AddIfNotHas(*box), copy);
    EXPECT_EQ(other.Find(u"dvk_textbox_id_dcba"), nullptr);
}

TEST(DocShapeTypes, HandlesReadTheirTexts) {
    TDvkShapeTypes types;
    TDvkShapeType* t = types.Add({});
    TDvkGraphicHandle* h = t->Handles().Add();
    EXPECT_EQ(h->Owner(), t);
    // In the position text #0 names adjustment 0 for X; a named point is no adjustment, so Y
    // reports -1, and the text reads back as given.
    h->SetStrPosition(u"#0,center");
    EXPECT_EQ(h->AdjustX(), 0);
    EXPECT_EQ(h->AdjustY(), -1);
    EXPECT_EQ(h->StrPosition(), u"#0,center");
    // An empty range bound stands for the largest 32-bit value.
    h->SetStrXRange(u"10,");
    EXPECT_EQ(h->FXRangeMax, (TDvkShapeTypeVal{FV::asfvConstant, 0x7FFFFFFF}));
    // Unreadable range parts read 0; the polar text stays empty until it is set, then reads back
    // as given.
    h->SetStrRadRange(u"x,y");
    EXPECT_EQ(h->StrRadRange(), u"0,0");
    EXPECT_EQ(h->StrPolar(), u"");
    h->SetStrPolar(u"10800,10800");
    EXPECT_EQ(h->StrPolar(), u"10800,10800");
    h->SetStrMap(u"0,21600");
    EXPECT_EQ(h->StrMap(), u"0,21600");
}

} // namespace
