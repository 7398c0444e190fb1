// The numbering part: levels of the abstract numberings that instances use, and paragraphs that refer to
// them.
#include <gtest/gtest.h>

#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"
#include "tests/docx/convert/ConvertTestUtil.h"

using namespace qs_test;

namespace {

using TMembers = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<TLoaded> LoadNumbered(const std::string& ANumbering, const std::string& ABody,
                                      const TMembers& AMore = {}) {
    DocxParts parts;
    parts.body = ABody;
    AddPart(parts, "rIdNum", "numbering", "numbering.xml", Wrap("numbering", ANumbering));
    // The extra members are appended, so anything already in parts.members stays in the archive
    // beside them.
    parts.members.insert(parts.members.end(), AMore.begin(), AMore.end());
    return LoadPackage(parts.Bytes());
}

// The numbering part's relationship rIdB to its picture "word/media/bullet.png" of ASize x ASize pixels.
TMembers BulletPicture(uint32_t ASize) {
    // The relationships member sits under word/_rels beside the numbering part, so the relative
    // target media/bullet.png resolves to the second member. The picture is square, ASize pixels
    // on each side.
    return {{"word/_rels/numbering.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rIdB\" Type=\"" +
                 std::string(kImageRelType) + "\" Target=\"media/bullet.png\"/></Relationships>"},
            {"word/media/bullet.png", TinyPng(ASize, ASize)}};
}

// AIlvl is written exactly as given, so tests can produce level numbers outside 0..8, such as 9 or
// -1.
std::string Lvl(int AIlvl, const std::string& AInner) {
    return "<w:lvl w:ilvl=\"" + std::to_string(AIlvl) + "\">" + AInner + "</w:lvl>";
}

// Points a paragraph at instance ANumId and level AIlvl. The level is written before the instance
// id inside w:numPr.
std::string NumPr(int ANumId, int AIlvl) {
    return "<w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(AIlvl) + "\"/><w:numId w:val=\"" +
           std::to_string(ANumId) + "\"/></w:numPr></w:pPr>";
}

// There are three abstract lists. List 10 has levels written in the order 0, 2, 1, 9, -1. List 20
// has bullet, ordinal and chineseCounting levels. List 30 has a single decimal level. Five
// instance ids follow, including a repeated id 4 whose first copy names no list, and an id 5 that
// names list 99, which does not exist.
const std::string kTwoLists =
    "<w:abstractNum w:abstractNumId=\"10\">" +
    Lvl(0, "<w:start w:val=\"3\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
           "<w:lvlJc w:val=\"right\"/><w:suff w:val=\"space\"/><w:rPr><w:b/></w:rPr>"
           "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>") +
    Lvl(2, "<w:numFmt w:val=\"lowerRoman\"/><w:lvlJc w:val=\"center\"/>") +
    Lvl(1, "<w:numFmt w:val=\"upperLetter\"/>") + Lvl(9, "<w:numFmt w:val=\"decimal\"/>") +
    Lvl(-1, "<w:numFmt w:val=\"decimal\"/>") + "</w:abstractNum>" + "<w:abstractNum w:abstractNumId=\"20\">" +
    Lvl(0, "<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/>") + Lvl(1, "<w:numFmt w:val=\"ordinal\"/>") +
    Lvl(2, "<w:numFmt w:val=\"chineseCounting\"/>") + "</w:abstractNum>" +
    "<w:abstractNum w:abstractNumId=\"30\">" + Lvl(0, "<w:numFmt w:val=\"decimal\"/>") + "</w:abstractNum>" +
    // Instance 1 overrides its level: overrides are not used.
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"10\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
    "w:val=\"9\"/></w:lvlOverride></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"20\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"10\"/></w:num>"
    "<w:num w:numId=\"4\"/><w:num w:numId=\"4\"><w:abstractNumId w:val=\"30\"/></w:num>"
    "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"99\"/></w:num>";

TEST(Numbering, LevelsOfTheListsInstancesUse) {
    auto loaded = LoadNumbered(kTwoLists, P(R("x")));
    const TDvkNumberings& numberings = *loaded->Doc.Numberings();
    // Every instance's list is read, also that of the second instance of id 4 (which no paragraph finds).
    EXPECT_EQ(numberings.Count(), 3);
    // List 30 is named only by the second copy of id 4. Finding it shows that copy was read, even
    // though paragraphs resolve id 4 to the first copy.
    EXPECT_NE(numberings.FindList(30), nullptr);
    const TDvkNumbering* first = numberings.Find(10, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Style(), TDvkNumberingStyleType::anstDecimal);
    EXPECT_EQ(first->StyleEx(), TDvkNumberingStyleExType::anstxNone);
    EXPECT_EQ(first->StartVal(), 3); // the override's start is not used
    EXPECT_EQ(first->Text(), u"%1.");
    EXPECT_EQ(first->Align(), TDvkPapTextAlign::dvxptaRight);
    // The suffix value "space" is stored as 1.
    EXPECT_EQ(first->Suffix(), 1);
    EXPECT_TRUE(first->CHPX()->Bold());
    // w:ind is in twips, 20 per point, so left="720" gives 36 points.
    EXPECT_DOUBLE_EQ(first->PAPX()->IndentLeft(), 36.0);
    // Level 2 listed before level 1: level 1 is the filler made for it and keeps its defaults.
    ASSERT_NE(numberings.Find(10, 2), nullptr);
    EXPECT_EQ(numberings.Find(10, 2)->Style(), TDvkNumberingStyleType::anstLowerRoman);
    EXPECT_EQ(numberings.Find(10, 2)->Align(), TDvkPapTextAlign::dvxptaCenter);
    ASSERT_NE(numberings.Find(10, 1), nullptr);
    // Bullet is the filler's default style. That is what tells it apart from level 2's lowerRoman
    // and level 1's written upperLetter.
    EXPECT_EQ(numberings.Find(10, 1)->Style(), TDvkNumberingStyleType::anstBullet);
    // Levels outside 0..8 make nothing.
    EXPECT_EQ(numberings.FindList(10)->Count(), 3);

    const TDvkNumbering* bullet = numberings.Find(20, 0);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Style(), TDvkNumberingStyleType::anstBullet);
    EXPECT_EQ(bullet->Text(), u"o");
    EXPECT_EQ(numberings.Find(20, 1)->Style(), TDvkNumberingStyleType::anstBullet); // ordinal sets nothing
    // chineseCounting is stored as a decimal style plus the extended style anstxChineseCounting.
    EXPECT_EQ(numberings.Find(20, 2)->Style(), TDvkNumberingStyleType::anstDecimal);
    EXPECT_EQ(numberings.Find(20, 2)->StyleEx(), TDvkNumberingStyleExType::anstxChineseCounting);
}

// Each case loads a one-paragraph body that points at (numId, ilvl). It compares the paragraph's
// numbering with the level Find returns for (list, level), or with null when list is -1.
TEST(Numbering, ParagraphsFindTheirLevelThroughTheirInstance) {
    struct TCase {
        const char* name;
        int numId, ilvl;
        int list, level; // -1: no numbering
    };
    // List 10 has only levels 0 to 2, so ilvl 5 finds nothing, while ilvl 12 falls back to level 0
    // of list 20. numId 4 resolves through its first copy, which names no list, so the later copy
    // that names list 30 is not used.
    const TCase cases[] = {
        {"first instance", 1, 0, 10, 0},
        {"second instance of the same list", 3, 2, 10, 2},
        {"bullet list", 2, 0, 20, 0},
        {"level past the list's", 1, 5, -1, -1},
        {"level outside 0..8 reads as 0", 2, 12, 20, 0},
        {"numId naming no instance", 77, 0, -1, -1},
        {"first instance of an id has no list", 4, 0, -1, -1},
        {"instance naming no list", 5, 0, -1, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = LoadNumbered(kTwoLists, "<w:p>" + NumPr(c.numId, c.ilvl) + R("item") + "</w:p>");
        const TDvkPAPX* papx = Para(loaded->Doc, 0).PAPX();
        ASSERT_NE(papx, nullptr);
        const TDvkNumbering* expected =
            c.list < 0 ? nullptr : loaded->Doc.Numberings()->Find(c.list, c.level);
        // Without this guard, a level that was never made would give null on both sides, and the
        // comparison below would pass without testing anything.
        if (c.list >= 0) {
            ASSERT_NE(expected, nullptr);
        }
        EXPECT_EQ(papx->Numbering(), expected);
        // Numbering does not touch the paragraph's text: every case still yields the single item
        // "item".
        EXPECT_EQ(ItemTexts(loaded->Doc), std::vector<std::string>{"item"});
    }
}

// An abstract list that no w:num refers to is not read. Count stays 0, and a paragraph naming
// numId 1 gets no numbering.
TEST(Numbering, APartWithoutInstancesMakesNoLevels) {
    auto loaded = LoadNumbered("<w:abstractNum w:abstractNumId=\"1\">" + Lvl(0, "") + "</w:abstractNum>",
                               "<w:p>" + NumPr(1, 0) + R("x") + "</w:p>");
    EXPECT_EQ(loaded->Doc.Numberings()->Count(), 0);
    EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->Numbering(), nullptr);
}

// The pictures of picture bullets are read with the numbering part and found by relationship id.
TEST(Numbering, BulletPicturesAreReadFromTheNumberingPart) {
    // The w:numPicBullet comes before the lists, so it is the first element read from the
    // numbering part. BulletPicture(1) supplies the rIdB relationship and a 1x1 image.
    auto loaded =
        LoadNumbered("<w:numPicBullet w:numPicBulletId=\"0\"><w:pict/></w:numPicBullet>" + kTwoLists,
                     P(R("x")), BulletPicture(1));
    const TDvkPictures& bullets = *loaded->Doc.Numberings()->PictBullets();
    ASSERT_EQ(bullets.Count(), 1);
    EXPECT_NE(bullets.FindByRId(u"rIdB"), nullptr);
    // The bullet picture is kept only in the numbering's own collection; the document's picture
    // list stays empty.
    EXPECT_EQ(loaded->Doc.Pictures()->Count(), 0);
}

// A level whose w:lvlPicBulletId names a bullet gets the picture of that bullet's VML shape; a bullet
// without a picture, or an id no bullet has, gives the level none.
TEST(Numbering, ALevelWithAPictureBulletGetsItsPicture) {
    // Bullet 3 has a VML shape whose imagedata names rIdB. Bullet 4 has a shape with no imagedata,
    // so it gives no picture.
    const std::string bullets =
        "<w:numPicBullet w:numPicBulletId=\"3\"><w:pict><v:shapetype id=\"_x0000_t75\" "
        "coordsize=\"21600,21600\" "
        "o:spt=\"75\" path=\"m@4@5l@4@11@9@11@9@5xe\" filled=\"f\" stroked=\"f\"/><v:shape "
        "id=\"_x0000_i1025\" "
        "type=\"#_x0000_t75\" style=\"width:9pt;height:9pt\" o:bullet=\"t\"><v:imagedata r:id=\"rIdB\" "
        "o:title=\"\"/></v:shape></w:pict></w:numPicBullet>"
        "<w:numPicBullet w:numPicBulletId=\"4\"><w:pict><v:shape "
        "id=\"_x0000_i1026\"/></w:pict></w:numPicBullet>";
    // Level 0 uses bullet 3, level 1 uses bullet 4, and level 2 uses bullet 9, which no
    // w:numPicBullet defines.
    const std::string levels =
        "<w:abstractNum w:abstractNumId=\"7\">" +
        Lvl(0, "<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\"/><w:lvlPicBulletId w:val=\"3\"/>") +
        Lvl(1, "<w:numFmt w:val=\"bullet\"/><w:lvlPicBulletId w:val=\"4\"/>") +
        Lvl(2, "<w:numFmt w:val=\"bullet\"/><w:lvlPicBulletId w:val=\"9\"/>") +
        "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"7\"/></w:num>";
    auto loaded = LoadNumbered(bullets + levels, "<w:p>" + NumPr(1, 0) + R("x") + "</w:p>", BulletPicture(9));
    const TDvkNumberings& numberings = *loaded->Doc.Numberings();
    const TDvkPicture* picture = numberings.PictBullets()->FindByRId(u"rIdB");
    ASSERT_NE(picture, nullptr);
    const TDvkNumbering* first = numberings.Find(7, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Picture(), nullptr);
    // Compared by pointer: level 0's picture wraps the very object stored under rIdB in the bullet
    // collection.
    EXPECT_EQ(first->Picture()->Picture(), picture);
    for (const int level : {1, 2}) {
        ASSERT_NE(numberings.Find(7, level), nullptr);
        EXPECT_EQ(numberings.Find(7, level)->Picture(), nullptr) << level;
    }
    // The paragraph on instance 1, level 0 resolves to the same level object that carries the
    // picture.
    EXPECT_EQ(Para(loaded->Doc, 0).PAPX()->Numbering(), first);
}

} // namespace
