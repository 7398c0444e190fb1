/*
 * Tests the table property bag, the master table properties, cell properties and table-style
 * conditional formats, using fake masters and a fake style sheet. For margins and borders, getters
 * fall back from the bag to a table style's bag and then to the master. Alignment, width and width
 * type read fixed defaults instead. Setters, Assign, Clear and border removal are checked against
 * these fallbacks.
 */
#include "component/model/core/DvkTAP.h"

#include <array>

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "tests/model/core/FakeStyles.h"

namespace {

// Converts the enum to the plain int that Has expects.
constexpr int32_t Id(TDvkTapId id) {
    return static_cast<int32_t>(id);
}

// The bag is bound to the fake master's table properties, and sheet supplies the styles that
// SetStyle refers to.
class TablePropsTest : public ::testing::Test {
protected:
    Masters m;
    FakeSheet sheet{m};
    TDvkTAPX bag{&m.tap};
};

// Margins come from the master: left 5.6, top 0. Alignment and width type ignore master changes
// and keep their fixed defaults.
TEST_F(TablePropsTest, NewBagDefaults) {
    EXPECT_EQ(bag.WidthType(), TDvkTAPWidthType::atwtAuto);
    EXPECT_EQ(bag.Alignment(), TDvkPapTextAlign::dvxptaLeft);
    EXPECT_EQ(bag.Width(), 0.0);
    EXPECT_EQ(bag.Indent(), 0.0);
    EXPECT_EQ(bag.CellMargLeft(), 5.6);
    EXPECT_EQ(bag.CellMargTop(), 0.0);
    m.tap.SetAlignment(TDvkPapTextAlign::dvxptaRight);
    m.tap.SetWidthType(TDvkTAPWidthType::atwtPoints);
    EXPECT_EQ(bag.Alignment(), TDvkPapTextAlign::dvxptaLeft) << "the master is not consulted";
    EXPECT_EQ(bag.WidthType(), TDvkTAPWidthType::atwtAuto);
    EXPECT_EQ(bag.BorderLeft(), nullptr);
    EXPECT_EQ(bag.Floating(), nullptr);
}

// These setters skip values equal to what the getter already returns, so the bag stays empty.
// Margin setters always store. ZeroMargs sets every margin to 0, overriding the master's 5.6.
TEST_F(TablePropsTest, SetterPolicies) {
    bag.SetWidthType(TDvkTAPWidthType::atwtAuto);
    bag.SetAlignment(TDvkPapTextAlign::dvxptaLeft);
    bag.SetIndent(0);
    bag.SetWidth(0);
    EXPECT_EQ(bag.Count(), 0) << "values equal to the getters are not stored";
    bag.SetCellMargTop(0);
    EXPECT_TRUE(bag.Has(Id(TDvkTapId::CellMargTop))) << "margins are stored unconditionally";
    bag.SetWidthType(TDvkTAPWidthType::atwtPercent);
    bag.SetWidth(0.5);
    EXPECT_EQ(bag.WidthType(), TDvkTAPWidthType::atwtPercent);
    EXPECT_EQ(bag.Width(), 0.5);
    bag.ZeroMargs();
    EXPECT_EQ(bag.CellMargLeft(), 0.0);
    EXPECT_EQ(bag.CellMargRight(), 0.0);
}

// Margins and borders missing from the bag come from the table style's bag and then from the
// master. HasBorders counts only the bag's own borders. CopyTo copies the resolved border pointers
// into the view.
TEST_F(TablePropsTest, MarginsAndBordersFallBackToTheTableStyle) {
    FakeStyle* style = sheet.Add(TDvkStyleType::astTable, u"Grid");
    style->tapx->SetCellMargLeft(2);
    TDvkDocPropBorder* styleTop = style->tapx->AddBorderTop();
    TDvkDocPropBorder* styleInside = style->tapx->AddBorderInsideHoriz();
    bag.SetStyle(style);
    EXPECT_FALSE(style->hidden);
    EXPECT_EQ(bag.CellMargLeft(), 2.0);
    EXPECT_EQ(bag.CellMargRight(), 5.6) << "not in the style: the master";
    EXPECT_EQ(bag.BorderTop(), styleTop);
    EXPECT_EQ(bag.BorderInsideHoriz(), styleInside);
    EXPECT_EQ(bag.BorderBottom(), nullptr);
    EXPECT_FALSE(bag.HasBorders()) << "the style's borders are not the bag's";
    TDvkDocPropBorders view;
    bag.CopyTo(view);
    EXPECT_EQ(view.Top(), styleTop);
    EXPECT_EQ(view.Left(), nullptr);

    // A non-table style in the slot is ignored.
    FakeStyle* para = sheet.Add(TDvkStyleType::astPara, u"Para");
    // A style that is not a table style is ignored, so values go straight to the master.
    bag.SetStyle(para);
    EXPECT_EQ(bag.CellMargLeft(), 5.6);
    EXPECT_EQ(bag.BorderTop(), nullptr);
    bag.SetStyle(nullptr);
    EXPECT_EQ(bag.StyleRef(), nullptr);
}

// AddBorderLeft creates a bare border (stbNil). SetDefaultBorders makes the four outer sides
// single, width 0.5. RemoveBorders sets stbNone instead of deleting. It reaches borders through
// the getters, so the style's own inside-vertical border is changed. It skips the
// inside-horizontal border, which does not exist.
TEST_F(TablePropsTest, OwnBordersAndRemoval) {
    TDvkDocPropBorder* left = bag.AddBorderLeft();
    EXPECT_EQ(left->Style(), TST_Border::stbNil) << "created bare";
    bag.SetDefaultBorders();
    for (TDvkDocPropBorder* b : {bag.BorderLeft(), bag.BorderTop(), bag.BorderRight(), bag.BorderBottom()}) {
        EXPECT_EQ(b->Style(), TST_Border::stbSingle);
        EXPECT_EQ(b->Width(), 0.5);
    }
    EXPECT_TRUE(bag.HasBorders());

    FakeStyle* style = sheet.Add(TDvkStyleType::astTable, u"Grid");
    TDvkDocPropBorder* styleInside = style->tapx->AddBorderInsideVert();
    styleInside->SetStyle(TST_Border::stbDouble);
    bag.SetStyle(style);
    bag.RemoveBorders(true, false, false, true, true, true);
    EXPECT_EQ(bag.BorderLeft()->Style(), TST_Border::stbNone);
    EXPECT_EQ(bag.BorderTop()->Style(), TST_Border::stbSingle);
    EXPECT_EQ(bag.BorderBottom()->Style(), TST_Border::stbNone);
    EXPECT_EQ(styleInside->Style(), TST_Border::stbNone) << "taken through the getter";
    EXPECT_EQ(bag.BorderInsideHoriz(), nullptr) << "a missing inside border is ignored";

    // Assigning a border set copies only the sides the set holds.
    TDvkDocPropBorders set;
    set.AddRight()->SetWidth(3);
    TDvkTAPX other(&m.tap);
    other.Assign(set);
    EXPECT_EQ(other.BorderRight()->Width(), 3.0);
    EXPECT_EQ(other.BorderLeft(), nullptr);
}

// A cell margin wins only when its set flag is on, even at 0. Without the flag, or with a null
// cell, the bag's value is used, and a side missing there falls back to the master's 5.6.
TEST_F(TablePropsTest, CellMarginsPreferTheCellsOwnWhenFlagged) {
    bag.SetCellMargLeft(7);
    TDvkTableCellProps cell;
    EXPECT_EQ(bag.CalcCellMargLeft(&cell), 7.0);
    EXPECT_EQ(bag.CalcCellMargLeft(nullptr), 7.0);
    cell.SetMargLeft(0);
    EXPECT_TRUE(cell.MargLeftSet());
    EXPECT_EQ(bag.CalcCellMargLeft(&cell), 0.0);
    EXPECT_EQ(bag.CalcCellMargRight(&cell), 5.6);
    EXPECT_TRUE(cell.HasMargs());
}

// CreateFloating makes one zeroed record and returns that same record on later calls. Clear
// removes both the items and the floating record. The debug list gives one line per item, so
// indent plus width type give two lines.
TEST_F(TablePropsTest, ClearFreesTheFloatingRecord) {
    TTAPXFloating* f = bag.CreateFloating();
    EXPECT_EQ(f->FTblpX, 0);
    EXPECT_EQ(bag.CreateFloating(), f);
    bag.SetWidthType(TDvkTAPWidthType::atwtPoints);
    bag.Clear();
    EXPECT_EQ(bag.Floating(), nullptr);
    EXPECT_EQ(bag.Count(), 0);
    std::vector<UString> lines;
    bag.GetDebugList(lines, 0);
    EXPECT_TRUE(lines.empty());
    // One diagnostic line per item.
    bag.SetIndent(3);
    bag.SetWidthType(TDvkTAPWidthType::atwtPoints);
    bag.GetDebugList(lines, 0);
    EXPECT_EQ(lines.size(), 2u);
}

// The master's Assign finds the target style by the source style's display name "Table Grid". It
// leaves the source untouched and does not copy the caption. An empty target sheet gives null,
// while a source with no style keeps the target's existing one.
TEST(TableMaster, AssignTakesTheTargetSheetsStyleByDisplayName) {
    Masters src, dst;
    FakeSheet srcSheet(src), dstSheet(dst);
    FakeStyle* srcStyle = srcSheet.Add(TDvkStyleType::astTable, u"TableGrid", u"Table Grid");
    FakeStyle* dstStyle = dstSheet.Add(TDvkStyleType::astTable, u"Table Grid");
    src.tap.SetStyle(srcStyle);
    src.tap.SetCellMargLeft(1);
    src.tap.SetWidthType(TDvkTAPWidthType::atwtPercent);
    src.tap.SetCaption(u"caption");
    dst.tap.Assign(src.tap, &dstSheet);
    EXPECT_EQ(dst.tap.StyleRef(), dstStyle);
    EXPECT_EQ(src.tap.StyleRef(), srcStyle) << "the source is unchanged";
    EXPECT_EQ(dst.tap.CellMargLeft(), 1.0);
    EXPECT_EQ(dst.tap.WidthType(), TDvkTAPWidthType::atwtPercent);
    EXPECT_EQ(dst.tap.Caption(), u"") << "the caption is not copied";

    FakeSheet empty(dst);
    dst.tap.Assign(src.tap, &empty);
    EXPECT_EQ(dst.tap.StyleRef(), nullptr);
    dst.tap.SetStyle(dstStyle);
    src.tap.SetStyle(nullptr);
    dst.tap.Assign(src.tap, &dstSheet);
    EXPECT_EQ(dst.tap.StyleRef(), dstStyle) << "kept when the source has no style";

    // The master's Clear resets margins to their defaults (top 0, left 5.6) and keeps other
    // values, such as indent 4.
    dst.tap.SetCellMargTop(9);
    dst.tap.SetIndent(4);
    dst.tap.Clear();
    EXPECT_EQ(dst.tap.CellMargTop(), 0.0);
    EXPECT_EQ(dst.tap.CellMargLeft(), 5.6);
    EXPECT_EQ(dst.tap.Indent(), 4.0) << "Clear resets only the margins";
}

// The value overload of AddBorders fires the change callback once per side, in the order left,
// top, right, bottom, with only that side's flag set. The bare AddBorderTop fires nothing.
TEST(TableBorderProps, ValueOverloadsFireTheSideEvent) {
    TDvkTableCellProps cell;
    std::vector<std::array<bool, 4>> fired;
    cell.SetOnBorderChanged([&](TDvkDocPropBorder* b, bool l, bool t, bool r, bool bo) {
        EXPECT_EQ(b->Width(), 1.0);
        fired.push_back({l, t, r, bo});
    });
    cell.AddBorders(1.0, 0x00FF00, TST_Border::stbDotted, 0);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(fired[1], (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(fired[2], (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(fired[3], (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(cell.Borders().Top()->Style(), TST_Border::stbDotted);
    EXPECT_TRUE(cell.HasBorders());
    cell.AddBorderTop(); // bare overload: no event
    EXPECT_EQ(fired.size(), 4u);
}

// A new cell has fill 0xFF000000 and width 100, with no borders or margins. Assign deep-copies
// borders (new pointers), inside and diagonal borders, margins with their set flags, fill, width
// and width type. Clear removes every border.
TEST(TableBorderProps, CellAssignCopiesEverything) {
    TDvkTableCellProps a;
    a.AddBorderLeft(2, 0, TST_Border::stbSingle, 0);
    a.AddBorderInsideH()->SetWidth(3);
    a.AddBorderTl2br()->SetWidth(4);
    a.SetMargBottom(1.5);
    a.SetFillTColor(0x0000FF);
    a.SetWidth(50);
    a.SetWidthType(TDvkTAPWidthType::atwtPoints);
    TDvkTableCellProps b;
    EXPECT_EQ(b.FillColor(), 0xFF000000u);
    EXPECT_EQ(b.Width(), 100.0);
    EXPECT_FALSE(b.HasBorders());
    EXPECT_FALSE(b.HasMargs());
    b.Assign(a);
    EXPECT_EQ(b.Borders().Left()->Width(), 2.0);
    EXPECT_NE(b.Borders().Left(), a.Borders().Left());
    EXPECT_EQ(b.BorderInsideHoriz()->Width(), 3.0);
    EXPECT_EQ(b.BorderTl2br()->Width(), 4.0);
    EXPECT_EQ(b.BorderTr2bl(), nullptr);
    EXPECT_TRUE(b.MargBottomSet());
    EXPECT_EQ(b.MargBottom(), 1.5);
    EXPECT_EQ(b.FillColor(), 0xFF0000u);
    EXPECT_EQ(b.Width(), 50.0);
    EXPECT_EQ(b.WidthType(), TDvkTAPWidthType::atwtPoints);
    b.Clear();
    EXPECT_EQ(b.BorderTl2br(), nullptr);
    EXPECT_EQ(b.Borders().Left(), nullptr);
    EXPECT_EQ(b.BorderInsideHoriz(), nullptr);
}

// Add starts each format as whole-table. AddPAPX creates its part on the first call and returns
// the same part afterwards. Each part is bound to the master it was given. With one format, index
// 1 throws.
TEST(TableStyleProps, ConditionalFormatsCreateTheirPartsOnce) {
    Masters m;
    TDvkTableStyleProps props;
    TDvkTableStyleProp* first = props.Add();
    EXPECT_EQ(first->Type_(), TDvkTableStylePropsType::atsptWholeTable);
    EXPECT_EQ(first->PAPX(), nullptr);
    TDvkPAPX* papx = first->AddPAPX(&m.pap);
    EXPECT_EQ(first->AddPAPX(&m.pap), papx);
    EXPECT_EQ(first->AddCHPX(&m.chp)->CHP(), &m.chp);
    EXPECT_EQ(first->AddTAPX(&m.tap)->TAP(), &m.tap);
    EXPECT_NE(first->AddCellProps(), nullptr);
    first->SetType_(TDvkTableStylePropsType::atsptFirstRow);
    EXPECT_EQ(props.GetItems(0)->Type_(), TDvkTableStylePropsType::atsptFirstRow);
    EXPECT_THROW(props.GetItems(1), Exception);
}

} // namespace
