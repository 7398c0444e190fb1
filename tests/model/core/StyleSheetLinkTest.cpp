// The bags together with the real style sheet: the seam between the property bags and the styles.
#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkStyles.h"

namespace {

// A BasedOn loop between normal and heading must not hang the lookup. StyledIndentLeft still
// reaches normal's 36 through heading, and outline level falls to 0. SetStyle clears the style's
// hidden flag. A character style has no paragraph bag, so GetStyle returns null for it.
TEST(StyleSheetLink, ParagraphBagFindsItsStyleAndWalksALoopingChain) {
    TDvkStyles sheet;
    TDvkParaStyle* normal = sheet.AddPara(u"Normal", u"Normal");
    TDvkParaStyle* heading = sheet.AddPara(u"Heading1", u"heading 1");
    heading->SetBasedOn(normal);
    normal->SetBasedOn(heading); // a document may carry such a loop
    normal->PAPX()->SetIndentLeft(36);
    heading->SetHidden(true);

    TDvkPAPX bag(sheet.MasterPAP());
    bag.SetStyle(heading);
    EXPECT_FALSE(heading->Hidden());
    ASSERT_EQ(bag.GetStyle(), heading);
    EXPECT_EQ(bag.GetStyle()->StyleName(), u"heading 1");
    EXPECT_EQ(bag.ParaStyle(), heading);
    EXPECT_EQ(bag.StyledIndentLeft(), 36.0);
    EXPECT_EQ(bag.StyledOutlineLevel(), 0);

    TDvkCharStyle* strong = sheet.AddChar(u"Strong", u"Strong");
    bag.SetStyle(strong);
    EXPECT_EQ(bag.GetStyle(), nullptr) << "a character style has no paragraph bag";
}

// A value not set in the bag is read from the style's own bag: font Courier and left margin 2. The
// right margin is in neither bag, so it comes from the master (5.6).
TEST(StyleSheetLink, CharacterAndTableBagsUseTheirStylesBags) {
    TDvkStyles sheet;
    TDvkCharStyle* code = sheet.AddChar(u"Code", u"Code");
    code->CHPX()->SetFontName(u"Courier");
    TDvkCHPX chars(sheet.MasterCHP());
    chars.SetStyle(code);
    EXPECT_EQ(chars.Style(), code);
    EXPECT_EQ(chars.FontName(), u"Courier");

    TDvkTableStyle* grid = sheet.AddTable(u"TableGrid", u"Table Grid");
    grid->TAPX()->SetCellMargLeft(2);
    TDvkTAPX table(sheet.MasterTAP());
    table.SetStyle(grid);
    EXPECT_EQ(table.Style(), grid);
    EXPECT_EQ(table.CellMargLeft(), 2.0);
    EXPECT_EQ(table.CellMargRight(), 5.6);
}

// With the source sheet passed, Assign creates a new style in the target, found by a
// case-insensitive name, and copies the indent. The second Assign has no source sheet, yet it
// still finds that same "Quote", now present in the target, by name.
TEST(StyleSheetLink, CopyingABagBetweenSheetsRefersToTheTargetSheet) {
    TDvkStyles source, target;
    TDvkParaStyle* srcQuote = source.AddPara(u"Quote", u"Quote");
    TDvkPAPX src(source.MasterPAP());
    src.SetStyle(srcQuote);
    src.SetIndentLeft(12);

    TDvkPAPX copy(target.MasterPAP());
    copy.Assign(&src, &target, &source);
    ASSERT_NE(copy.GetStyle(), nullptr);
    EXPECT_NE(copy.GetStyle(), srcQuote);
    EXPECT_EQ(copy.GetStyle(), target.Find(u"quote"));
    EXPECT_EQ(copy.IndentLeft(), 12.0);

    TDvkPAPX plain(target.MasterPAP());
    plain.Assign(&src, &target);
    EXPECT_EQ(plain.GetStyle(), target.Find(u"Quote"));
}

} // namespace
