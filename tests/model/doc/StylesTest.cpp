/*
 * Tests the style sheet: lookup by id without regard to case, and by display name with ASCII-only
 * case folding and a required kind. It also covers kind-specific getters, unique ids for styles
 * added by name, and default tracking per kind. Copying styles between sheets resolves references
 * such as based-on and next to the copies. Clear drops the styles but keeps the theme fonts.
 */
#include <gtest/gtest.h>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkStyles.h"

namespace {

// Collects the ids in the order GetAllStyles lists them, duplicates included.
std::vector<UString> Ids(const TDvkStyles& sheet) {
    TDvkStyleList list;
    sheet.GetAllStyles(list);
    std::vector<UString> ids;
    for (const auto& e : list)
        ids.push_back(e.Id);
    return ids;
}

TEST(DocStyles, FindIgnoresCaseOfIds) {
    TDvkStyles sheet;
    TDvkParaStyle* h1 = sheet.AddPara(u"Heading1", u"heading 1");
    // Ids compare without case, so all three spellings find the same style.
    for (const UString id : {u"Heading1", u"HEADING1", u"heading1"})
        EXPECT_EQ(sheet.Find(id), h1);
    EXPECT_EQ(sheet.Find(u"Heading2"), nullptr);
}

TEST(DocStyles, FindByNameFoldsAsciiAndChecksKind) {
    TDvkStyles sheet;
    TDvkParaStyle* h1 = sheet.AddPara(u"Heading1", u"heading 1");
    TDvkParaStyle* umlaut = sheet.AddPara(u"U", u"\u00dcber");
    // Names also fold case, but a name matches only a style of the kind asked for.
    EXPECT_EQ(sheet.FindByName(u"Heading 1", TDvkStyleType::astPara), h1);
    EXPECT_EQ(sheet.FindByName(u"Heading 1", TDvkStyleType::astCharRun), nullptr);
    // Only ASCII letters fold: U+00FC is not the lower case of U+00DC here.
    EXPECT_EQ(sheet.FindByName(u"\u00fcber", TDvkStyleType::astPara), nullptr);
    EXPECT_EQ(sheet.FindByName(u"\u00dcBER", TDvkStyleType::astPara), umlaut);
}

TEST(DocStyles, DuplicateIdsAllListedFirstWins) {
    TDvkStyles sheet;
    TDvkParaStyle* first = sheet.AddPara(u"Normal", u"Normal");
    sheet.AddPara(u"Normal", u"Normal");
    // Both duplicates stay in the sheet and in the list, and Find returns the first one added.
    EXPECT_EQ(Ids(sheet), (std::vector<UString>{u"Normal", u"Normal"}));
    EXPECT_EQ(sheet.Find(u"normal"), first);
    EXPECT_EQ(sheet.Count(), 2);
}

TEST(DocStyles, GetAllStylesReplacesListContentInSheetOrder) {
    TDvkStyles sheet;
    sheet.AddChar(u"B", u"b");
    TDvkParaStyle* a = sheet.AddPara(u"A", u"a");
    // GetAllStyles discards what the list held and fills it in the order the styles were added, so
    // the character style comes first here.
    TDvkStyleList list{{u"stale", nullptr}, {u"other", nullptr}};
    sheet.GetAllStyles(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Id, u"B");
    EXPECT_EQ(list[1].Id, u"A");
    EXPECT_EQ(list[1].Style, a);
}

TEST(DocStyles, SharedIdNeverHandsOutWrongKind) {
    TDvkStyles sheet;
    TDvkTableStyle* table = sheet.AddTable(u"Grid", u"Grid");
    TDvkParaStyle* para = sheet.AddPara(u"GRID", u"Grid para");
    // Find returns the first style with a matching id whatever its kind, while GetParas and
    // GetTables return only a style of their own kind, so the para style under the same id is
    // reachable only through GetParas.
    EXPECT_EQ(sheet.Find(u"grid"), table);
    EXPECT_EQ(sheet.GetParas(u"grid"), para);
    EXPECT_EQ(sheet.GetTables(u"grid"), table);
    EXPECT_EQ(sheet.GetCharRuns(u"grid"), nullptr);
    EXPECT_EQ(sheet.Find(u"grid")->AsParaStyle(), nullptr);
    EXPECT_EQ(sheet.Find(u"grid")->AsTableStyle(), table);
}

TEST(DocStyles, AddByNameMakesIdUnique) {
    TDvkStyles sheet;
    sheet.AddChar(u"Strong", u"x");
    // Adding by name alone keeps the name but derives a fresh id beginning with it when the name
    // is already an id; an unused name becomes the id as is.
    TDvkCharStyle* second = sheet.AddChar(u"Strong");
    TDvkCharStyle* third = sheet.AddChar(u"Strong");
    EXPECT_EQ(second->Name(), u"Strong");
    EXPECT_NE(second->Id(), u"Strong");
    EXPECT_EQ(second->Id().rfind(u"Strong", 0), 0u);
    EXPECT_NE(third->Id(), second->Id());
    EXPECT_EQ(sheet.Find(second->Id()), second);
    EXPECT_EQ(sheet.AddPara(u"Fresh")->Id(), u"Fresh");
}

TEST(DocStyles, DefaultsByKind) {
    TDvkStyles sheet;
    EXPECT_EQ(sheet.DefaultPara(), nullptr);
    sheet.AddChar(u"C", u"c");
    TDvkParaStyle* a = sheet.AddPara(u"A", u"a");
    TDvkParaStyle* b = sheet.AddPara(u"B", u"b");
    // Without an explicit default the first para style added counts; SetDefault moves the flag and
    // clears it on the previous default.
    EXPECT_EQ(sheet.DefaultPara(), a);
    sheet.SetDefault(b);
    EXPECT_EQ(sheet.DefaultPara(), b);
    sheet.SetDefault(a);
    EXPECT_FALSE(b->Default());
    EXPECT_EQ(sheet.DefaultPara(), a);
    EXPECT_EQ(sheet.DefaultTable(), nullptr);
}

TEST(DocStyles, AddIfNotHasReturnsOwnStyleOrCopies) {
    TDvkStyles src;
    TDvkParaStyle* s = src.AddPara(u"Body", u"Body Text");
    s->SetNext(s); // a style that continues with itself
    s->SetPriority(7);
    s->PAPX()->SetSpaceAfter(4);

    TDvkStyles dst;
    TDvkParaStyle* own = dst.AddPara(u"body", u"mine");
    // The target already holds the id, compared without case, so its own style comes back and
    // nothing is copied.
    EXPECT_EQ(dst.AddIfNotHas(*s, &src), own);

    TDvkStyles fresh;
    // A missing style is copied with its name, priority and paragraph properties, and a Next that
    // points at the source style is redirected to the copy.
    TDvkStyle* copy = fresh.AddIfNotHas(*s, &src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, s);
    EXPECT_EQ(copy->Name(), u"Body Text");
    EXPECT_EQ(copy->Priority(), 7);
    EXPECT_EQ(copy->AsParaStyle()->Next(), copy); // resolved to the copy, not the source
    EXPECT_DOUBLE_EQ(copy->AsParaStyle()->PAPX()->SpaceAfter(), 4);
    EXPECT_EQ(fresh.Count(), 1);
}

TEST(DocStyles, AssignCopiesSheetAndResolvesReferencesInside) {
    TDvkStyles src;
    TDvkParaStyle* normal = src.AddPara(u"Normal", u"Normal");
    TDvkParaStyle* heading = src.AddPara(u"H1", u"heading 1");
    heading->SetBasedOn(normal);
    heading->SetNext(normal);
    normal->SetBasedOn(heading); // documents may carry cycles
    src.SetMajorFont(u"Major");

    TDvkStyles dst;
    dst.AddChar(u"Old", u"old");
    // Assign drops the target's own styles, copies all source styles in order, points based-on and
    // next links at the copies even when they form a cycle, and takes the theme fonts.
    dst.Assign(src);
    EXPECT_EQ(Ids(dst), (std::vector<UString>{u"Normal", u"H1"}));
    TDvkParaStyle* h = dst.GetParas(u"H1");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->BasedOn(), dst.Find(u"Normal"));
    EXPECT_EQ(h->Next(), dst.Find(u"Normal"));
    EXPECT_EQ(dst.Find(u"Normal")->BasedOn(), h);
    EXPECT_EQ(dst.MajorFont(), u"Major");
}

TEST(DocStyles, AppendSkipsStylesOfSameKindAndName) {
    TDvkStyles src;
    src.AddPara(u"N", u"Normal");
    src.AddChar(u"N2", u"Normal");
    TDvkStyles dst;
    dst.AddPara(u"Mine", u"normal");
    // A style is skipped when the target has one of the same kind whose name matches without case;
    // the character style with the same name is still appended.
    dst.Append(src);
    EXPECT_EQ(Ids(dst), (std::vector<UString>{u"Mine", u"N2"}));
}

TEST(DocStyles, ClearFreesStylesKeepsThemeFonts) {
    TDvkStyles sheet;
    sheet.SetMinorFont(u"Calibri");
    sheet.AddPara(u"A", u"a");
    sheet.MasterCHP()->SetSize(20);
    // Clear also resets the master character properties, so the size is back to 10.
    sheet.Clear();
    EXPECT_EQ(sheet.Count(), 0);
    EXPECT_EQ(sheet.Find(u"A"), nullptr);
    EXPECT_EQ(sheet.MinorFont(), u"Calibri");
    EXPECT_DOUBLE_EQ(sheet.MasterCHP()->Size(), 10.0);
}

TEST(DocStyles, UseClearsHiddenAndCreateSameRaises) {
    TDvkStyles sheet;
    TDvkParaStyle* p = sheet.AddPara(u"P", u"p");
    p->SetHidden(true);
    // Using a hidden style makes it visible.
    p->Use();
    EXPECT_FALSE(p->Hidden());
    try {
        p->CreateSame();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"__TODO__");
    }
    // GetStyle with an index past the count raises.
    EXPECT_THROW(sheet.GetStyle(5), Exception);
}

} // namespace
