/*
 * Checks TDvkNumberings, the store of numbered lists, and the TDvkNumbering levels inside it. Add
 * builds a list up to the asked level and refuses levels outside 0..8 or levels already present,
 * while Find and FindList look levels and lists up by id. The AddNew calls give fresh ids with
 * nine prepared levels, and InitNumbering sets a level's text, alignment and indents from a style.
 * Assign copies list shapes between stores, and a picture bullet takes one use of a picture held
 * in the store's PictBullets.
 */
#include <gtest/gtest.h>

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"

namespace {

TEST(DocNumbering, AddFillsLevelsAndRefusesExisting) {
    TDvkNumberings lists;
    // Asking for level 2 of an unknown list creates levels 0, 1 and 2 at once, so the list counts
    // 3 and the returned pointer is the deepest level.
    TDvkNumbering* third = lists.Add(5, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Level(), 2);
    EXPECT_EQ(third->Id(), 5);
    EXPECT_EQ(lists.FindList(5)->Count(), 3);
    // Level 1 now exists, so Add gives null instead of a second copy; Find still reaches it, while
    // level 3 lies past the list's count.
    EXPECT_EQ(lists.Add(5, 1), nullptr);
    EXPECT_EQ(lists.Find(5, 1)->Level(), 1);
    EXPECT_EQ(lists.Find(5, 3), nullptr);
    EXPECT_EQ(lists.Find(6, 0), nullptr);
}

TEST(DocNumbering, HostileLevelNumbersAddNothing) {
    TDvkNumberings lists;
    // Valid levels run 0..8, so a negative value, 9 and a huge value are all rejected, and no
    // empty list is left behind, which keeps Count at 0.
    for (int level : {-1, 9, 2000000000})
        EXPECT_EQ(lists.Add(1, level), nullptr) << level;
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(lists.Find(0, -1), nullptr);
}

TEST(DocNumbering, BulletLevelOfListZero) {
    TDvkNumberings lists;
    TDvkNumbering* level = lists.Add(1);
    ASSERT_NE(level, nullptr);
    // The one-argument Add fills a bullet level with fixed defaults: bullet style, a fixed bullet
    // character in its own font at size 8, and a left indent of 1 * 18 + 36 = 54 over a hanging
    // indent of 18.
    EXPECT_EQ(level->Style(), TDvkNumberingStyleType::anstBullet);
    EXPECT_EQ(level->Text(), u"\uF06C");
    EXPECT_EQ(level->CHPX()->FontName(), u"Wingdings");
    EXPECT_DOUBLE_EQ(level->CHPX()->Size(), 8);
    EXPECT_DOUBLE_EQ(level->PAPX()->IndentLeft(), 1 * 18 + 36);
    EXPECT_DOUBLE_EQ(level->PAPX()->IndentHanging(), 18);
    // A second Add for the same slot is refused, while AddOrGet hands back the level already
    // there.
    EXPECT_EQ(lists.Add(1), nullptr);
    EXPECT_EQ(lists.AddOrGet(1), level);
}

TEST(DocNumbering, InitNumberingTextAndIndent) {
    struct Case {
        TDvkNumberingStyleType style;
        const char16_t* text;
        TDvkPapTextAlign align;
    };
    const Case cases[] = {
        {TDvkNumberingStyleType::anstLowerRoman, u"%3.", TDvkPapTextAlign::dvxptaRight},
        {TDvkNumberingStyleType::anstDecimal, u"%3.", TDvkPapTextAlign::dvxptaLeft},
        {TDvkNumberingStyleType::anstLowerLetterParen, u"%3)", TDvkPapTextAlign::dvxptaLeft},
        {TDvkNumberingStyleType::anstNone, u"", TDvkPapTextAlign::dvxptaLeft},
    };
    TDvkNumberings lists;
    for (const Case& c : cases) {
        // Only the first pass creates level 0 of list 7; later passes get null and look it up, so
        // every InitNumbering overwrites the same level.
        TDvkNumbering* level = lists.Add(7, 0);
        if (!level) level = lists.Find(7, 0);
        // Level index 2 becomes the placeholder %3, the index plus one; lower roman is right
        // aligned, the other styles left, and anstNone leaves the text empty. The indent 18 + 3 *
        // 18 = 72 is the same for every style.
        level->InitNumbering(2, c.style);
        EXPECT_EQ(level->Text(), c.text);
        EXPECT_EQ(level->Align(), c.align);
        EXPECT_DOUBLE_EQ(level->PAPX()->IndentLeft(), 18 + 3 * 18);
        EXPECT_DOUBLE_EQ(level->PAPX()->IndentHanging(), 18);
    }
}

TEST(DocNumbering, NewListsGetNineLevels) {
    TDvkNumberings lists;
    // New lists take their id from the store's count, so the bullet gets 0, the 1.1.1 list gets 1
    // and the 1.a.i list gets 2; each call returns level 0 of its list.
    TDvkNumbering* bullet = lists.AddNewBullet(u"-");
    TDvkNumbering* multi = lists.AddNewMultilevel(TDvkMultilevelListStyle::amls_1_1_1);
    TDvkNumbering* abc = lists.AddNewMultilevel(TDvkMultilevelListStyle::amls_1_a_i);
    EXPECT_EQ(bullet->Id(), 0);
    EXPECT_EQ(multi->Id(), 1);
    EXPECT_EQ(lists.FindList(1)->Count(), 9);
    // In the 1.1.1 style, level 2 chains the placeholders of levels 0, 1 and 2.
    EXPECT_EQ(lists.Find(1, 2)->Text(), u"%1.%2.%3.");
    // In the 1.a.i style, level 1 uses lower-case letters and level 5 lower-case roman numerals.
    EXPECT_EQ(lists.Find(2, 1)->Style(), TDvkNumberingStyleType::anstLowerLetter);
    EXPECT_EQ(lists.Find(2, 5)->Style(), TDvkNumberingStyleType::anstLowerRoman);
    EXPECT_DOUBLE_EQ(lists.Find(2, 1)->PAPX()->IndentLeft(), 18 + 18);
    EXPECT_EQ(lists.FindList(2)->Index(), 2);
    EXPECT_EQ(lists.FindList(2)->GetItems(42), lists.Find(2, 8)); // clamped into 0..8
    EXPECT_EQ(abc->Level(), 0);
}

TEST(DocNumbering, ListsAreFoundByIdTheFirstOfAnIdHolding) {
    TDvkNumberings lists;
    lists.Add(1, 0);                                  // list 1 at position 0
    TDvkNumbering* second = lists.AddNewBullet(u"-"); // id 1 again (the count), at position 1
    EXPECT_EQ(second->Id(), 1);
    EXPECT_EQ(lists.FindList(1), lists.GetItems(0));
    EXPECT_EQ(lists.GetItems(1)->Index(), 1);
    EXPECT_EQ(lists.Find(1, 3), nullptr); // the first list of id 1 has one level only
    for (int32_t id = 100; id < 1100; ++id)
        lists.Add(id, 0);
    // Lists 1 and 1 sit at positions 0 and 1, and ids 100..1099 follow from position 2, so id 1099
    // lands at 2 + 999 = 1001.
    EXPECT_EQ(lists.FindList(1099)->Index(), 1001);
    EXPECT_EQ(lists.FindList(7), nullptr);
    // Clear empties the store, so old ids are no longer found and the next list starts again at
    // position 0.
    lists.Clear();
    EXPECT_EQ(lists.FindList(1), nullptr);
    lists.Add(1, 2);
    EXPECT_EQ(lists.FindList(1)->Count(), 3);
    EXPECT_EQ(lists.FindList(1)->Index(), 0);
}

TEST(DocNumbering, AssignRebuildsListShapes) {
    TDvkNumberings src;
    src.SetIndent(20);
    src.Add(3, 4);
    src.AddNewBullet(u"*");
    TDvkNumberings dst;
    // Assign takes the indent and rebuilds each list with the same number of levels, so list 3
    // again has levels 0..4.
    dst.Assign(src);
    EXPECT_DOUBLE_EQ(dst.Indent(), 20);
    ASSERT_EQ(dst.Count(), 2);
    EXPECT_EQ(dst.FindList(3)->Count(), 5);
    EXPECT_TRUE(dst.Find(1, 0)->Text().empty()); // level content is not copied
}

TEST(DocNumbering, PictureBulletCountsItsPicture) {
    TDvkNumberings lists;
    TDvkPicture* pic = lists.PictBullets()->AddCanvas(u"bullet", 16, 16);
    TDvkNumbering* level = lists.AddNewBullet(u"o");
    // Attaching the canvas to the level takes one use of it.
    level->AddPicture(pic);
    EXPECT_EQ(pic->RefCount(), 1);
    ASSERT_NE(level->Picture(), nullptr);
    EXPECT_DOUBLE_EQ(level->Picture()->Width(), 16);
    level->AddPicture(pic); // replaced: the old shape gives its use back
    EXPECT_EQ(pic->RefCount(), 1);
}

} // namespace
