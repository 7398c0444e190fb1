/*
 * Tests TDvkPAPX, the paragraph property bag, against its TDvkPAP master and the style objects
 * from FakeStyles.h. A bag stores only the items set on it. Its getters fall back to the paragraph
 * style where they consult one and then to the master, whose defaults switch with SetDefault. The
 * tests cover which setters store, style lookups and their loop guards, the Styled getters that
 * walk basedOn chains, borders, shading and tab stops, equality, copying, numbering indents, and
 * the master's Clear, Assign, Merge and bag stack.
 */
#include "component/model/core/DvkPAP.h"

#include <gtest/gtest.h>

#include "tests/model/core/FakeStyles.h"

namespace {

constexpr int32_t Id(TDvkPapId id) {
    return static_cast<int32_t>(id);
}

class ParaPropsTest : public ::testing::Test {
protected:
    // Declared first so the sheet and bag, which point at the masters, are built after it and
    // destroyed before it.
    Masters m;
    FakeSheet sheet{m};
    TDvkPAPX bag{&m.pap};
};

// With nothing stored, answers come from the master: space after 8, line spacing 1.08 multiple,
// and the automatic colour 0xFF000000. SetDefault(true) switches the master to 0 space after and
// single spacing 1.0, and SetDefault(false) restores the first set.
TEST_F(ParaPropsTest, NewBagAnswersTheMasterDefaults) {
    EXPECT_EQ(bag.SpaceAfter(), 8.0);
    EXPECT_EQ(bag.SpaceBefore(), 0.0);
    EXPECT_EQ(bag.LineSpacing(), 1.08);
    EXPECT_EQ(bag.LineSpacingType(), TDvkPAPLineSpacingType::aplstMultiple);
    EXPECT_EQ(bag.Alignment(), TDvkPapTextAlign::dvxptaLeft);
    EXPECT_EQ(bag.Color(), 0xFF000000u);
    EXPECT_FALSE(bag.KeepNext());
    m.pap.SetDefault(true);
    EXPECT_EQ(bag.SpaceAfter(), 0.0);
    EXPECT_EQ(bag.LineSpacing(), 1.0);
    EXPECT_EQ(bag.LineSpacingType(), TDvkPAPLineSpacingType::aplstSingle);
    m.pap.SetDefault(false);
    EXPECT_EQ(bag.SpaceAfter(), 8.0);
    EXPECT_EQ(bag.LineSpacingType(), TDvkPAPLineSpacingType::aplstMultiple);
}

// Most setters skip a value equal to the current answer. Space after and space before are stored
// even when equal, and SetKeepNext(true) is stored because the master says false.
TEST_F(ParaPropsTest, SettersStoreOnlyValuesThatDiffer) {
    struct Case {
        const char* name;
        std::function<void()> set;
        TDvkPapId id;
        bool stored;
    } cases[] = {
        {"indent equal to master", [&] { bag.SetIndentLeft(0); }, TDvkPapId::dvxpiIndentLeft, false},
        {"indent different", [&] { bag.SetIndentRight(5); }, TDvkPapId::dvxpiIndentRight, true},
        {"space after always", [&] { bag.SetSpaceAfter(8.0); }, TDvkPapId::dvxpiSpaceAfter, true},
        {"space before always", [&] { bag.SetSpaceBefore(0); }, TDvkPapId::dvxpiSpaceBefore, true},
        {"alignment left", [&] { bag.SetAlignment(TDvkPapTextAlign::dvxptaLeft); }, TDvkPapId::dvxpiAlignment,
         false},
        {"keep next false", [&] { bag.SetKeepNext(false); }, TDvkPapId::dvxpiKeepNext, false},
        {"keep next true", [&] { bag.SetKeepNext(true); }, TDvkPapId::dvxpiKeepNext, true},
        {"colour auto", [&] { bag.SetColor(0xFF000000u); }, TDvkPapId::dvxpiColor, false},
        {"line spacing equal", [&] { bag.SetLineSpacing(1.08); }, TDvkPapId::dvxpiLineSpacing, false},
        {"outline level", [&] { bag.SetOutlineLevel(2); }, TDvkPapId::dvxpiOutlineLevel, true},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(bag.Has(c.id), c.stored) << c.name;
    }
    // A bag holding a value overwrites it even with the master's value.
    bag.SetIndentRight(0);
    EXPECT_EQ(bag.IndentRight(), 0.0);
    // SetTColor takes red and blue in the opposite order from Color, so 0x0000FF reads back as
    // 0xFF0000.
    bag.SetTColor(0x0000FF);
    EXPECT_EQ(bag.Color(), 0xFF0000u);
}

// LineSpacing consults the paragraph style's bag before the master. A setter compares against that
// styled answer, so an equal value is not stored.
TEST_F(ParaPropsTest, LineSpacingAsksTheParagraphStyle) {
    FakeStyle* style = sheet.Add(TDvkStyleType::astPara, u"Spaced");
    style->papx->SetLineSpacing(2.0);
    bag.SetStyle(style);
    EXPECT_EQ(bag.LineSpacing(), 2.0);
    EXPECT_FALSE(bag.Has(TDvkPapId::dvxpiLineSpacing));
    bag.SetLineSpacing(2.0); // equal to the styled answer: not stored
    EXPECT_FALSE(bag.Has(TDvkPapId::dvxpiLineSpacing));
    // A style whose bag refers to the style itself does not loop.
    FakeStyle* loop = sheet.Add(TDvkStyleType::astPara, u"Loop");
    loop->papx->SetStyle(loop);
    bag.SetStyle(loop);
    // With the self-referencing style, the answer ends at the master's 1.08 instead of recursing.
    EXPECT_EQ(bag.LineSpacing(), 1.08);
    EXPECT_EQ(bag.StyleAlignment(), TDvkPapTextAlign::dvxptaLeft);
}

// GetStyle returns the style only when it owns a paragraph bag. A character style is kept in
// StyleRef, but GetStyle gives nullptr for it. A table style counts for GetStyle, yet ParaStyle
// returns nullptr for it. Setting a style clears its hidden flag, and setting nullptr removes the
// style item.
TEST_F(ParaPropsTest, GetStyleNeedsAParagraphBag) {
    EXPECT_EQ(bag.GetStyle(), nullptr);
    FakeStyle* para = sheet.Add(TDvkStyleType::astPara, u"Heading1", u"heading 1");
    bag.SetStyle(para);
    EXPECT_EQ(bag.GetStyle(), para);
    EXPECT_EQ(bag.GetStyle()->StyleName(), u"heading 1");
    EXPECT_FALSE(para->hidden);
    FakeStyle* chars = sheet.Add(TDvkStyleType::astCharRun, u"Strong");
    bag.SetStyle(chars);
    EXPECT_EQ(bag.GetStyle(), nullptr);
    EXPECT_EQ(bag.StyleRef(), chars);
    FakeStyle* table = sheet.Add(TDvkStyleType::astTable, u"Grid");
    bag.SetStyle(table);
    EXPECT_EQ(bag.GetStyle(), table);
    EXPECT_EQ(bag.ParaStyle(), nullptr);
    bag.SetStyle(nullptr);
    EXPECT_FALSE(bag.Has(TDvkPapId::dvxpiStyle));
}

// With no style, StyleAlignment and StyleColor ignore the bag's own master: they give left
// alignment and automatic colour even after the master changes. Through a style they read that
// style's bag, which does fall back to the shared master, hence 0x123456.
TEST_F(ParaPropsTest, StyleAlignmentAndColourIgnoreTheMaster) {
    m.pap.SetAlignment(TDvkPapTextAlign::dvxptaRight);
    EXPECT_EQ(bag.StyleAlignment(), TDvkPapTextAlign::dvxptaLeft);
    m.pap.SetColor(0x123456);
    EXPECT_EQ(bag.StyleColor(), 0xFF000000u);
    FakeStyle* base = sheet.Add(TDvkStyleType::astPara, u"Base");
    base->papx->SetAlignment(TDvkPapTextAlign::dvxptaCenter);
    FakeStyle* outer = sheet.Add(TDvkStyleType::astPara, u"Outer");
    outer->papx->SetStyle(base); // StyleAlignment follows the style bags' own style items
    bag.SetStyle(outer);
    EXPECT_EQ(bag.StyleAlignment(), TDvkPapTextAlign::dvxptaCenter);
    EXPECT_EQ(bag.StyleColor(), 0x123456u) << "the style bag's plain colour (its master)";
}

// The Styled getters use the bag's own value first, then walk the style and its basedOn chain, and
// use the master only when there is no style. Here Top holds nothing, Mid supplies hanging 18, and
// Base supplies left 36 and outline level 3.
TEST_F(ParaPropsTest, StyledGettersWalkBasedOnWithoutTheMaster) {
    m.pap.SetIndentLeft(99);
    EXPECT_EQ(bag.StyledIndentLeft(), 0.0);
    FakeStyle* base = sheet.Add(TDvkStyleType::astPara, u"Base");
    base->papx->SetIndentLeft(36);
    base->papx->SetOutlineLevel(3);
    base->papx->SetSpaceBefore(0);
    FakeStyle* mid = sheet.Add(TDvkStyleType::astPara, u"Mid");
    mid->basedOn = base;
    mid->papx->SetIndentHanging(18);
    mid->papx->SetSpaceBefore(0);
    FakeStyle* top = sheet.Add(TDvkStyleType::astPara, u"Top");
    top->basedOn = mid;
    bag.SetStyle(top);
    EXPECT_EQ(bag.StyledIndentLeft(), 36.0);
    EXPECT_EQ(bag.StyledIndentHanging(), 18.0);
    EXPECT_EQ(bag.StyledOutlineLevel(), 3);
    // Space after stops at the first style's bag, which answers 8 from its master. Space before
    // keeps walking past zeros, so Base's 6 wins once it is set.
    EXPECT_EQ(bag.StyledSpaceAfter(), 8.0) << "first style's plain space after (master 8)";
    EXPECT_EQ(bag.StyledSpaceBefore(), 0.0) << "all zero: the last value read";
    base->papx->SetSpaceBefore(6);
    EXPECT_EQ(bag.StyledSpaceBefore(), 6.0);
    bag.SetIndentLeft(4);
    EXPECT_EQ(bag.StyledIndentLeft(), 4.0);
    TDvkPAPX plain(&m.pap);
    m.pap.SetSpaceBefore(3);
    EXPECT_EQ(plain.StyledSpaceBefore(), 3.0) << "without a style: the master";
}

// A two-style basedOn cycle, or a style based on itself, ends the walk and yields zeros instead of
// looping.
TEST_F(ParaPropsTest, LoopingBasedOnChainEnds) {
    FakeStyle* a = sheet.Add(TDvkStyleType::astPara, u"A");
    FakeStyle* b = sheet.Add(TDvkStyleType::astPara, u"B");
    a->basedOn = b;
    b->basedOn = a;
    bag.SetStyle(a);
    EXPECT_EQ(bag.StyledIndentLeft(), 0.0);
    EXPECT_EQ(bag.StyledOutlineLevel(), 0);
    EXPECT_EQ(bag.StyledSpaceBefore(), 0.0);
    a->basedOn = a;
    EXPECT_EQ(bag.StyledIndentHanging(), 0.0);
}

// Each Add* method creates its object on the first call and returns the same object afterwards,
// and a new border is single. After AddBorders, every side is present, with spacing 4 on the
// existing left border and 1 on the top.
TEST_F(ParaPropsTest, BordersShadingAndTabStops) {
    EXPECT_FALSE(bag.HasBorders());
    TDvkDocPropBorder* left = bag.AddBorderLeft();
    EXPECT_EQ(left->Style(), TST_Border::stbSingle);
    EXPECT_EQ(bag.AddBorderLeft(), left);
    bag.AddBorders();
    EXPECT_EQ(left->Space(), 4.0);
    EXPECT_EQ(bag.BorderTop()->Space(), 1.0);
    EXPECT_TRUE(bag.HasBorders());

    // GetBorders fills the view with the bag's own border pointers, while CopyTo makes new borders
    // equal to them. Assign from such a copy leaves the deleted bottom side absent.
    TDvkDocPropBorders view;
    bag.DeleteBorderBottom();
    bag.GetBorders(view);
    EXPECT_EQ(view.Left(), left);
    EXPECT_EQ(view.Bottom(), nullptr);

    TDvkDocPropBorders copy;
    bag.CopyTo(copy);
    EXPECT_NE(copy.Left(), left);
    EXPECT_TRUE(copy.Left()->Equal(left));

    TDvkPAPX other(&m.pap);
    other.Assign(copy);
    EXPECT_TRUE(other.BorderLeft()->Equal(left));
    EXPECT_EQ(other.BorderBottom(), nullptr);

    TDvkPAPXShade* shade = bag.AddShade();
    EXPECT_EQ(bag.AddShade(), shade);
    TDvkTabStops* tabs = bag.AddTabStops();
    EXPECT_EQ(bag.AddTabStops(), tabs);
    EXPECT_EQ(tabs->Count(), 0);
    bag.RemoveTabStops();
    EXPECT_EQ(bag.TabStops(), nullptr);
}

// Equal returns false whenever both bags hold tab stops, or both hold shading, even identical
// ones. Matching plain items compare equal.
TEST_F(ParaPropsTest, BagsWithTabStopsOrShadingAreNeverEqual) {
    TDvkPAPX a(&m.pap), b(&m.pap);
    a.AddTabStops()->Add(36, TDvkTabStopAlignment::atsaLeft, TDvkTabStopLeader::atslNone);
    b.AddTabStops()->Add(36, TDvkTabStopAlignment::atsaLeft, TDvkTabStopLeader::atslNone);
    EXPECT_FALSE(a.Equal(&b));
    TDvkPAPX c(&m.pap), d(&m.pap);
    c.AddShade();
    d.AddShade();
    EXPECT_FALSE(c.Equal(&d));
    TDvkPAPX e(&m.pap), f(&m.pap);
    e.SetIndentLeft(3);
    f.SetIndentLeft(3);
    EXPECT_TRUE(e.Equal(&f));
}

// The two-argument Assign copies the items, copies the paragraph mark's character bag as a new
// object, and copies the tab stops. The three-argument form copies the items without the mark bag.
TEST_F(ParaPropsTest, AssignCopiesTheParagraphMarkBag) {
    TDvkPAPX src(&m.pap);
    src.SetIndentLeft(10);
    src.AddCHPX(&m.chp)->SetBold(true);
    src.AddTabStops()->Add(20, TDvkTabStopAlignment::atsaRight, TDvkTabStopLeader::atslDot);
    bag.Assign(&src, nullptr);
    EXPECT_EQ(bag.IndentLeft(), 10.0);
    ASSERT_NE(bag.CHPX(), nullptr);
    EXPECT_NE(bag.CHPX(), src.CHPX());
    EXPECT_TRUE(bag.CHPX()->Bold());
    ASSERT_NE(bag.TabStops(), nullptr);
    EXPECT_EQ(bag.TabStops()->GetItems(0)->Leader(), TDvkTabStopLeader::atslDot);

    TDvkPAPX three(&m.pap);
    three.Assign(&src, nullptr, nullptr);
    EXPECT_EQ(three.CHPX(), nullptr) << "the three-argument copy leaves the mark bag out";
    EXPECT_EQ(three.IndentLeft(), 10.0);
}

// NumberingNumIndent is the left indent minus the hanging indent, with each value taken from the
// bag if it holds one and else from the list level. That gives 36-18 = 18, then 50-18 = 32. With
// no numbering only the bag counts, giving 50. Numbering() returns nullptr for FakeLevel, though
// NumberingRef keeps it.
TEST_F(ParaPropsTest, NumberingIndentUsesTheListLevel) {
    FakeLevel level(m);
    level.papx->SetIndentLeft(36);
    level.papx->SetIndentHanging(18);
    EXPECT_EQ(bag.NumberingNumIndent(), 0.0);
    bag.SetNumbering(&level);
    EXPECT_EQ(bag.NumberingRef(), &level);
    EXPECT_EQ(bag.Numbering(), nullptr) << "not a real list level class";
    EXPECT_EQ(bag.NumberingNumIndent(), 18.0);
    bag.SetIndentLeft(50);
    EXPECT_EQ(bag.NumberingNumIndent(), 32.0);
    bag.SetNumbering(nullptr);
    EXPECT_EQ(bag.NumberingNumIndent(), 50.0);
    EXPECT_EQ(bag.NumberingTextIndent(), 0.0);
}

// Clear resets values such as outline level and indents but keeps contextual spacing and
// InheritPAPX. Assign copies values but not the outline level.
TEST(ParaMaster, ClearAssignMergeAndStack) {
    Masters m;
    TDvkPAP& pap = m.pap;
    pap.SetContextualSpacing(true);
    pap.SetInheritPAPX(false);
    pap.SetOutlineLevel(4);
    pap.SetIndentLeft(3);
    pap.Clear();
    EXPECT_TRUE(pap.ContextualSpacing()) << "kept";
    EXPECT_FALSE(pap.InheritPAPX()) << "kept";
    EXPECT_EQ(pap.OutlineLevel(), 0);
    EXPECT_EQ(pap.IndentLeft(), 0.0);

    TDvkPAP copy;
    pap.SetOutlineLevel(5);
    pap.SetSpaceBefore(2);
    copy.Assign(pap);
    EXPECT_EQ(copy.SpaceBefore(), 2.0);
    EXPECT_EQ(copy.OutlineLevel(), 0) << "outline level is not copied";

    TDvkPAPX bag(&pap);
    bag.SetKeepNext(true);
    bag.SetIndentHanging(7);
    bag.SetContextualSpacing(false);
    // Merge takes the bag's stored items into the master. Contextual spacing has id 0 and is
    // skipped, so the master keeps true.
    pap.Merge(bag);
    EXPECT_EQ(pap.IndentHanging(), 7.0);
    EXPECT_TRUE(pap.ContextualSpacing()) << "id 0 is skipped";

    // The callback runs for each bag the master creates. Push creates one and copies the bag into
    // it, including its character bag.
    int created = 0;
    pap.SetOnCreatePAPX([&](TDvkPAPX*) { ++created; });
    TDvkPAPXStack stack;
    bag.AddCHPX(&m.chp)->SetItalic(true);
    stack.Push(bag);
    EXPECT_EQ(created, 1);
    bag.SetIndentHanging(1);
    // Pop writes the pushed copy back over later changes, turning hanging indent 1 back into 7. It
    // returns false once the stack is empty.
    ASSERT_TRUE(stack.Pop(bag));
    EXPECT_EQ(bag.IndentHanging(), 7.0);
    EXPECT_TRUE(bag.CHPX()->Italic());
    EXPECT_FALSE(stack.Pop(bag));
}

} // namespace
