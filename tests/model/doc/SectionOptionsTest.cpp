/*
 * Exercises section and document options: a section built over a master section reads any value it
 * has not set from the master, and the document options switch page size and margins to web values
 * when web layout is on. The fixture gives the master a 612 by 792 page with 72 margins except the
 * left one, and each test works on the master or on the child section. Further tests cover column
 * splitting, clamping, orientation, cloning and the reset rules of document options, protection
 * and properties.
 */
#include <gtest/gtest.h>

#include "component/model/core/DvkTabStops.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkSection.h"

namespace {

struct DocSectionFixture : ::testing::Test {
    TDvkDOP dop;
    TDvkSEP master{nullptr, &dop};
    // The child section points at the master for fallback and at the same options object, so
    // changes to dop below reach both sections.
    TDvkSEP section{&master, &dop};
    DocSectionFixture() {
        master.SetPageWidth(612);
        master.SetPageHeight(792);
        master.SetMargLeft(70.866);
        master.SetMargRight(72);
        master.SetMargTop(72);
        master.SetMargBottom(72);
    }
};

TEST_F(DocSectionFixture, UnsetValuesFallBackToMaster) {
    EXPECT_DOUBLE_EQ(section.MargLeft(), 70.866);
    EXPECT_DOUBLE_EQ(section.PageWidth(), 612);
    // The stored width stays -1 because reading through to the master does not write the value
    // into the section.
    EXPECT_DOUBLE_EQ(section.StoredPageWidth(), -1.0);
    // Zeroing sets the margins on the section itself, so the client width becomes the full
    // inherited page width, 612 minus 0 and 0.
    section.ZeroMargs();
    EXPECT_DOUBLE_EQ(section.MargLeft(), 0);
    EXPECT_DOUBLE_EQ(section.ClientWidth(), 612);
}

TEST_F(DocSectionFixture, WebLayoutAnswersWebValues) {
    // Web layout needs only these option fields; the section's own and inherited sizes are not
    // consulted.
    dop.FWebLayout = true;
    dop.FScreenWidth = 1000;
    dop.FWebHeight = 700;
    // Every margin reads 18 in web layout, and the gap between pages is 0.
    for (double m : {section.MargLeft(), section.MargTop(), section.MargRight(), section.MargBottom()})
        EXPECT_DOUBLE_EQ(m, 18.0);
    EXPECT_DOUBLE_EQ(section.PageWidth(), 1000);
    EXPECT_DOUBLE_EQ(section.PageHeight(), 700);
    EXPECT_DOUBLE_EQ(dop.InterpageSpace(), 0);
}

TEST_F(DocSectionFixture, AddColsSplitsClientWidth) {
    // A left margin of 72 gives a client width of 612 - 72 - 72 = 468.
    master.SetMargLeft(72);
    ASSERT_DOUBLE_EQ(master.ClientWidth(), 468);
    // Three columns with 12 between them share 468 - 2 × 12 = 444, so each is 148 wide.
    master.AddCols(3, 12);
    ASSERT_EQ(master.Cols().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(master.Cols().GetItems(i).FWidth, 148);
        EXPECT_DOUBLE_EQ(master.Cols().GetItems(i).FSpace, 12);
    }
    // Each column starts after the widths and spaces of those before it, so column 2 starts at 2 ×
    // (148 + 12) = 320.
    EXPECT_DOUBLE_EQ(master.Cols().GetItems(2).FXOffs, 2 * (148 + 12));
    EXPECT_DOUBLE_EQ(master.Cols().AverageColSpace(), 12);
    // Asking for a single column leaves the list empty, so one column is kept as no column
    // entries.
    master.AddCols(1, 12);
    EXPECT_EQ(master.Cols().Count(), 0);
    EXPECT_DOUBLE_EQ(master.Cols().AverageColSpace(), 0); // no division by zero
}

TEST_F(DocSectionFixture, CheckValuesClamps) {
    // Out-of-range values are stored as given, and only CheckValues pulls them back: width 50
    // rises to 100, height 400000 drops to 300000, left margin 80 becomes 50 and the negative top
    // margin becomes 0.
    section.SetPageWidth(50);
    section.SetPageHeight(400000);
    section.SetMargLeft(80);
    section.SetMargTop(-3);
    section.CheckValues();
    EXPECT_DOUBLE_EQ(section.StoredPageWidth(), 100);
    EXPECT_DOUBLE_EQ(section.StoredPageHeight(), 300000);
    EXPECT_DOUBLE_EQ(section.MargLeft(), 50);
    EXPECT_DOUBLE_EQ(section.MargTop(), 0);
}

TEST_F(DocSectionFixture, LandscapeSwapsOnlyWhenOrientationDiffers) {
    EXPECT_FALSE(master.Landscape());
    // Asking for portrait when the page is already portrait leaves the width alone; switching to
    // landscape swaps width and height, so the stored width becomes 792.
    master.SetLandscape(false);
    EXPECT_DOUBLE_EQ(master.StoredPageWidth(), 612);
    master.SetLandscape(true);
    EXPECT_DOUBLE_EQ(master.StoredPageWidth(), 792);
    EXPECT_TRUE(master.Landscape());
}

TEST_F(DocSectionFixture, CloneAssignsAndCompares) {
    master.AddCols(2, 10);
    master.SetGutter(5);
    // The clone keeps the master link and the columns but starts with gutter 0, so Equal fails
    // until the gutter is set; Equal also compares the page code.
    auto copy = master.Clone();
    EXPECT_EQ(copy->MasterSEP(), master.MasterSEP());
    EXPECT_EQ(copy->Cols().Count(), 2);
    EXPECT_DOUBLE_EQ(copy->Gutter(), 0); // the gutter is not copied
    EXPECT_FALSE(copy->Equal(master));
    copy->SetGutter(5);
    EXPECT_TRUE(copy->Equal(master));
    copy->SetPageCode(9);
    EXPECT_FALSE(copy->Equal(master));
}

TEST(DocOptions, ClearAndTabWidth) {
    TDvkDOP dop;
    // Zero and negative widths are ignored, so the last accepted value, 30, stays.
    dop.SetTabWidth(30);
    dop.SetTabWidth(0);
    dop.SetTabWidth(-4);
    EXPECT_DOUBLE_EQ(dop.TabWidth(), 30);
    dop.FScreenWidth = 800;
    dop.FWebLayout = true;
    dop.DefTab()->SetPosition(40);
    // Clear restores the default tab width, turns web layout off so the page gap is back to 20,
    // and resets the default tab stop and the colour, but it leaves the screen width as set.
    dop.Clear();
    EXPECT_DOUBLE_EQ(dop.TabWidth(), 65.2);
    EXPECT_FALSE(dop.FWebLayout);
    EXPECT_DOUBLE_EQ(dop.InterpageSpace(), 20.0);
    EXPECT_DOUBLE_EQ(dop.DefTab()->Position(), 0);
    EXPECT_EQ(dop.FColor, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(dop.FScreenWidth, 800); // kept
}

TEST(DocOptions, ProtectionFormsAndProtect) {
    TDvkDOPProtection p;
    p.FHash = u"abc";
    // Protect sets the editing mode, turns enforcement off and empties the hash.
    p.Protect(TDvkDOPProtectionEditing::adpeReadOnly);
    EXPECT_EQ(p.FEditing, TDvkDOPProtectionEditing::adpeReadOnly);
    EXPECT_FALSE(p.FEnforcement);
    EXPECT_TRUE(p.FHash.empty());
    EXPECT_FALSE(p.FormEnabled());
    p.SetFormEnabled(true);
    EXPECT_TRUE(p.FormEnabled());
    // Switching forms off resets the editing mode to none, not to the read-only mode set earlier.
    p.SetFormEnabled(false);
    EXPECT_FALSE(p.FormEnabled());
    EXPECT_EQ(p.FEditing, TDvkDOPProtectionEditing::adpeNone);
}

TEST(DocOptions, DocumentPropertiesClearKeepsVersionAndFile) {
    TDvkDocumentProperties props;
    props.FTitle = u"T";
    props.FApplication = u"A";
    props.FAppVersion = u"1.0";
    props.FFilename = u"f.docx";
    props.FLastPrinted = 5;
    // Clear empties the descriptive fields and the print time but keeps the version and file name,
    // and it stamps created and modified with the same time.
    props.Clear();
    EXPECT_TRUE(props.FTitle.empty());
    EXPECT_TRUE(props.FApplication.empty());
    EXPECT_EQ(props.FAppVersion, u"1.0");
    EXPECT_EQ(props.FFilename, u"f.docx");
    EXPECT_DOUBLE_EQ(props.FLastPrinted, 0);
    EXPECT_GT(props.FCreated, 40000); // a date after 2009
    EXPECT_DOUBLE_EQ(props.FCreated, props.FLastModified);
}

} // namespace
