/*
 * Checks that a root data object hands back the styles, bookmarks and master properties it was
 * built with, and leaves unset tables null. It also checks that the root creates its own empty
 * pending character and paragraph property bags, based on the master properties. Destroying the
 * root after editing a pending bag leaves the caller's style sheet and bookmark table untouched.
 */
#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRootData.h"
#include "component/model/doc/DvkStyles.h"

namespace {

TEST(DocRootData, KeepsSharedTablesAndOwnsPendingBags) {
    TDvkStyles styles;
    TDvkBookmarks bookmarks;
    auto root =
        std::make_unique<TDvkRootData>(styles.MasterTAP(), nullptr, nullptr, nullptr, &styles, &bookmarks,
                                       nullptr, nullptr, nullptr, styles.MasterCHP(), styles.MasterPAP());
    EXPECT_EQ(root->Styles(), &styles);
    EXPECT_EQ(root->Bookmarks(), &bookmarks);
    EXPECT_EQ(root->MasterCHP(), styles.MasterCHP());
    EXPECT_TRUE(root->InheritCHPX());
    EXPECT_EQ(root->DOP(), nullptr);
    ASSERT_NE(root->TempCHPX(), nullptr);
    EXPECT_EQ(root->TempCHPX()->Count(), 0); // empty pending properties add nothing
    EXPECT_EQ(root->TempCHPX()->CHP(), styles.MasterCHP());
    EXPECT_EQ(root->TempPAPX()->PAP(), styles.MasterPAP());
    // Edits a bag the root owns, so the reset below has something of its own to free.
    root->TempCHPX()->SetBold(true);
    root.reset(); // frees its pending bags only
    EXPECT_EQ(bookmarks.Count(), 0);
    EXPECT_EQ(styles.Count(), 0);
}

} // namespace
