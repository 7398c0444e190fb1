// Paragraph content: items in document order, and every container that holds words keeps them.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// Declared ahead because Collect and Texts call each other to walk containers nested to any depth.
std::vector<std::string> Texts(const TEG_PContentList& AItems);

// The words of a content item's runs, and of the runs nested in its containers, in order.
void Collect(const TEG_PContent& AItem, std::vector<std::string>& AOut) {
    // A hyperlink holds a full content list of its own, so its words are gathered by recursing
    // through Texts rather than read as runs.
    if (AItem.FHyperlink)
        for (const std::string& text : Texts(AItem.FHyperlink->FEG_PContents))
            AOut.push_back(text);
    // A simple field also carries its own content list. It is searched the same way, so a field
    // inside a hyperlink inside a smart tag still yields its words.
    if (AItem.FFldSimple)
        for (const std::string& text : Texts(AItem.FFldSimple->FEG_PContents))
            AOut.push_back(text);
    // After the hyperlink and field, the item's own runs come next. Within one item the order is
    // therefore fixed by this function, while the order across items comes from the list that
    // Texts walks.
    const TEG_ContentRunContent& content = AItem.FEG_ContentRunContent;
    for (const std::string& text : DescribeRuns(content.FRuns.get()))
        AOut.push_back(text);
    // Generic over the pointer-to-list fields below. Each element is expected to expose
    // FEG_PContents, and a null list means the container is absent and adds nothing.
    auto nested = [&](const auto& AList) {
        if (AList)
            for (const auto& element : *AList)
                for (const std::string& text : Texts(element->FEG_PContents))
                    AOut.push_back(text);
    };
    nested(content.FSmartTagXpgList);
    nested(content.FCustomXmlXpgList);
    nested(content.FDirXpgList);
    // A content control puts its content one level deeper, under FSdtContent, so it cannot share
    // the lambda above.
    if (content.FSdtXpgList)
        for (const auto& sdt : *content.FSdtXpgList)
            for (const std::string& text : Texts(sdt->FSdtContent->FEG_PContents))
                AOut.push_back(text);
}

// Flattens a whole content list. An empty list gives an empty vector, which is what the paragraph
// tests compare against.
std::vector<std::string> Texts(const TEG_PContentList& AItems) {
    std::vector<std::string> out;
    for (const auto& item : AItems)
        Collect(*item, out);
    return out;
}

// Only the three content children become items. The w:pPr goes to FPPr instead, so a bookmark
// between runs takes the middle slot.
TEST(WmlParagraph, OneItemPerChildInDocumentOrder) {
    auto loaded = LoadPara("<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>a</w:t></w:r><w:bookmarkStart "
                           "w:id=\"1\" w:name=\"b\"/><w:r><w:t>c</w:t></w:r>");
    const TCT_P& para = loaded->Para(0);
    ASSERT_NE(para.FPPr, nullptr);
    EXPECT_EQ(para.FPPr->FPPrBase->FJc->FVal, TST_Jc::stjCenter);
    ASSERT_EQ(para.FEG_PContents.Count(), 3);
    EXPECT_EQ(DescribeRuns(RunsOf(*para.FEG_PContents.GetItems(0))), std::vector<std::string>{"a"});
    // A bookmark item has no runs. It lives among the run-level elements, so the test reaches it
    // through FEG_RunLevelElts, and a null there would mean the bookmark was lost.
    const TEG_RunLevelElts* marks =
        para.FEG_PContents.GetItems(1)->FEG_ContentRunContent.FEG_RunLevelElts.get();
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->FEG_RangeMarkupElements->IsBegin());
    EXPECT_EQ(ToUtf8(marks->FEG_RangeMarkupElements->FBookmarkStart->FName), "b");
    EXPECT_EQ(DescribeRuns(RunsOf(*para.FEG_PContents.GetItems(2))), std::vector<std::string>{"c"});
}

// A self-closing paragraph gives neither properties nor items: FPPr stays null and the count is 0.
TEST(WmlParagraph, EmptyParagraphHasNothing) {
    auto loaded = LoadBody("<w:p/>");
    EXPECT_EQ(loaded->Para(0).FPPr, nullptr);
    EXPECT_EQ(loaded->Para(0).FEG_PContents.Count(), 0);
}

// Name labels the instantiated test through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
// Words is the flattened text Texts must return.
struct WordsCase {
    const char* Name;
    const char* Content;
    std::vector<std::string> Words;
};

class WmlParagraphWords : public ::testing::TestWithParam<WordsCase> {};

// Containers a reader sees through keep their runs, nested content and order.
TEST_P(WmlParagraphWords, ReachTheirRunsInOrder) {
    // Each case is one paragraph body, so Para(0) is the only paragraph and all words must come
    // from its items.
    auto loaded = LoadPara(GetParam().Content);
    EXPECT_EQ(Texts(loaded->Para(0).FEG_PContents), GetParam().Words);
}

// The cases cover a smart tag holding hyperlinks with and without r:id, customXml nested two deep,
// a hyperlink holding a control and a field, bdo followed by dir, and controls nested inside
// controls. Each case expects words in source order.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmlParagraphWords,
    ::testing::Values(
        WordsCase{
            "smart_tag_keeps_runs_and_hyperlinks",
            "<w:smartTag w:uri=\"u\" w:element=\"place\"><w:smartTagPr><w:attr w:name=\"n\" w:val=\"v\"/>"
            "</w:smartTagPr><w:r><w:t>one</w:t></w:r><w:hyperlink r:id=\"rId1\"><w:r><w:t>two</w:t></w:r>"
            "</w:hyperlink><w:r><w:t>three</w:t></w:r><w:hyperlink><w:r><w:t>four</w:t></w:r></w:hyperlink>"
            "</w:smartTag>",
            {"one", "two", "three", "four"}},
        WordsCase{"run_custom_xml_nests",
                  "<w:customXml w:element=\"a\"><w:r><w:t>x</w:t></w:r><w:customXml w:element=\"b\"><w:r>"
                  "<w:t>y</w:t></w:r></w:customXml></w:customXml>",
                  {"x", "y"}},
        WordsCase{
            "hyperlink_keeps_changes_controls_fields",
            "<w:hyperlink w:anchor=\"top\"><w:r><w:t>a</w:t></w:r><w:sdt><w:sdtContent><w:r><w:t>b</w:t>"
            "</w:r></w:sdtContent></w:sdt><w:fldSimple w:instr=\"PAGE\"><w:r><w:t>c</w:t></w:r>"
            "</w:fldSimple></w:hyperlink>",
            {"a", "b", "c"}},
        WordsCase{
            "bdo_and_dir_keep_runs",
            "<w:bdo w:val=\"rtl\"><w:r><w:t>left</w:t></w:r></w:bdo><w:dir w:val=\"rtl\"><w:r><w:t>right"
            "</w:t></w:r></w:dir>",
            {"left", "right"}},
        WordsCase{
            "nested_run_content_controls",
            "<w:sdt><w:sdtPr><w:alias w:val=\"A\"/><w:tag w:val=\"T\"/><w:id w:val=\"7\"/><w:text/>"
            "</w:sdtPr><w:sdtContent><w:r><w:t>p</w:t></w:r><w:sdt><w:sdtContent><w:r><w:t>q</w:t></w:r>"
            "</w:sdtContent></w:sdt></w:sdtContent></w:sdt>",
            {"p", "q"}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Two empty runs and a proofErr all count as content of the hyperlink, so the count is 3, not 2.
TEST(WmlParagraph, HyperlinkAttributes) {
    auto loaded = LoadPara("<w:hyperlink r:id=\"rId7\" w:history=\"1\" w:anchor=\"a\"><w:r/><w:r/>"
                           "<w:proofErr w:type=\"spellStart\"/></w:hyperlink>");
    const TCT_Hyperlink& link = *loaded->Para(0).FEG_PContents.GetItems(0)->FHyperlink;
    EXPECT_EQ(ToUtf8(link.FR_Id), "rId7");
    EXPECT_EQ(ToUtf8(link.FAnchor), "a");
    EXPECT_EQ(link.FHistory, TST_OnOff::stoo1);
    EXPECT_EQ(link.FEG_PContents.Count(), 3);
    // The streamed front() is evaluated only when the expectation fails, that is when Reports is
    // non-empty, so it never reads an empty vector.
    EXPECT_TRUE(loaded->Reports.empty()) << loaded->Reports.front();
}

// The instruction keeps its surrounding spaces untrimmed. w:fldLock "true" maps to stooTrue, a
// separate value from stoo1, and an absent w:dirty stays stooUnset.
TEST(WmlParagraph, SimpleFieldKeepsInstructionAndRuns) {
    auto loaded = LoadPara("<w:fldSimple w:instr=\" PAGE \" w:fldLock=\"true\"><w:r><w:t>1</w:t></w:r>"
                           "<w:r><w:t>2</w:t></w:r></w:fldSimple>");
    const TCT_SimpleField& field = *loaded->Para(0).FEG_PContents.GetItems(0)->FFldSimple;
    EXPECT_EQ(ToUtf8(field.FInstr), " PAGE ");
    EXPECT_EQ(field.FFldLock, TST_OnOff::stooTrue);
    EXPECT_EQ(field.FDirty, TST_OnOff::stooUnset);
    EXPECT_EQ(field.FEG_PContents.Count(), 2);
}

// The hash is only a fast path: names with the byte sum of a known element are unknown elements.
TEST(WmlParagraph, SameByteSumIsNotTheSameElement) {
    // The math elements are unknown here. The run-level element is still created, but neither
    // tracked-change list may be filled from names inside the math.
    auto loaded = LoadPara("<m:oMath><m:sSub><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sub><m:r><m:t>2</m:t></m:r>"
                           "</m:sub></m:sSub><m:bar><m:e/></m:bar></m:oMath>");
    const TEG_RunLevelElts* level =
        loaded->Para(0).FEG_PContents.GetItems(0)->FEG_ContentRunContent.FEG_RunLevelElts.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->FInsXpgList, nullptr);
    EXPECT_EQ(level->FDelXpgList, nullptr);
    // Reports give the local name without the "m:" prefix.
    EXPECT_TRUE(loaded->Reported("Unknown Element \"oMath\""));
    EXPECT_TRUE(loaded->Reported("Unknown Element \"sub\""));
}

// One insertion holding runs, a nested deletion and a content control, followed by a deletion
// whose id and date are both bad.
TEST(WmlParagraph, TrackedChangesKeepTheirOrder) {
    auto loaded = LoadPara(
        "<w:ins w:id=\"5\" w:author=\"A\" w:date=\"2020-01-02T03:04:05Z\"><w:r><w:t>a</w:t>"
        "<w:tab/><w:t>b</w:t></w:r><w:del w:id=\"6\"><w:r><w:delText>c</w:delText></w:r></w:del>"
        "<w:sdt><w:sdtContent><w:r><w:t>d</w:t></w:r></w:sdtContent></w:sdt></w:ins>"
        "<w:del w:id=\"x\" w:date=\"2020-02-30T00:00:00Z\"><w:r><w:delText>e</w:delText></w:r></w:del>");
    const TEG_PContentList& items = loaded->Para(0).FEG_PContents;
    // The w:ins and w:del are one item each, and everything inside the insertion stays under it.
    ASSERT_EQ(items.Count(), 2);
    const TCT_RunTrackChange& ins =
        *items.GetItems(0)->FEG_ContentRunContent.FEG_RunLevelElts->FInsXpgList->GetItems(0);
    EXPECT_EQ(ins.FType, TCT_RunTrackChangeType::ctrtctIns);
    EXPECT_EQ(ins.FId, 5);
    EXPECT_EQ(ToUtf8(ins.FAuthor), "A");
    // The expected value is built by XpgEncodeDateTime from the same fields as the attribute, so
    // parsing must yield exactly that encoding.
    EXPECT_DOUBLE_EQ(ins.FDate, XpgEncodeDateTime(2020, 1, 2, 3, 4, 5));
    // a, tab, b (split pieces), the nested deletion, the content control: all in order.
    ASSERT_EQ(ins.FOrder.size(), 5u);
    // FOrder holds base pointers, so each entry is cast to the type expected at that position. One
    // w:r holding t, tab and t becomes three run objects.
    EXPECT_EQ(Describe(*dynamic_cast<TCT_R*>(ins.FOrder[0])), "a");
    EXPECT_EQ(Describe(*dynamic_cast<TCT_R*>(ins.FOrder[1])), "<tab>");
    EXPECT_EQ(Describe(*dynamic_cast<TCT_R*>(ins.FOrder[2])), "b");
    const auto* nested = dynamic_cast<TCT_RunTrackChange*>(ins.FOrder[3]);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->FType, TCT_RunTrackChangeType::ctrtctDel);
    ASSERT_EQ(nested->FOrder.size(), 1u);
    // Deleted text is described with a "del:" prefix, which tells it apart from w:t.
    EXPECT_EQ(Describe(*dynamic_cast<TCT_R*>(nested->FOrder[0])), "<del:c>");
    // The content control keeps its place as the last entry rather than being moved to a separate
    // list.
    EXPECT_NE(dynamic_cast<TCT_SdtRun*>(ins.FOrder[4]), nullptr);

    // An id or date that does not convert is reported and leaves the start value.
    const TCT_RunTrackChange& del =
        *items.GetItems(1)->FEG_ContentRunContent.FEG_RunLevelElts->FDelXpgList->GetItems(0);
    // "x" is not an integer, so FId keeps its starting 0. The date names a day its month does not
    // have, so FDate also stays 0, and both failures are reported.
    EXPECT_EQ(del.FId, 0);
    EXPECT_EQ(del.FDate, 0);
    EXPECT_TRUE(loaded->Reported("Invalid value \"id=\"x\"\""));
    EXPECT_TRUE(loaded->Reported("date="));
}

// At paragraph level only the Choice branch is read, so "old" from the Fallback never shows up
// among the words.
TEST(WmlParagraph, AlternateContentInParagraphReadsTheChoiceOnly) {
    auto loaded =
        LoadPara("<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:r><w:t>new</w:t></w:r>"
                 "</mc:Choice><mc:Fallback><w:r><w:t>old</w:t></w:r></mc:Fallback></mc:AlternateContent>");
    EXPECT_EQ(Texts(loaded->Para(0).FEG_PContents), std::vector<std::string>{"new"});
}

// Inside a run, both branches are read in order, drawing then pict. The Fallback element is still
// reported as unknown, which is the single report.
TEST(WmlParagraph, AlternateContentInRunReadsBothBranches) {
    auto loaded = LoadPara("<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing/></mc:Choice>"
                           "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></w:r>");
    EXPECT_EQ(DescribeRuns(RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0))),
              (std::vector<std::string>{"<drawing>", "<pict>"}));
    EXPECT_EQ(loaded->Reports.size(), 1u);
    EXPECT_TRUE(loaded->Reported("Unknown Element \"Fallback\""));
}

// With no Choice the whole block gives nothing, and produces no report. The run after it is still
// read normally.
TEST(WmlParagraph, AlternateContentWithoutChoiceGivesNothing) {
    auto loaded = LoadPara("<mc:AlternateContent><mc:Fallback><w:r><w:t>old</w:t></w:r></mc:Fallback>"
                           "</mc:AlternateContent><w:r><w:t>after</w:t></w:r>");
    EXPECT_EQ(Texts(loaded->Para(0).FEG_PContents), std::vector<std::string>{"after"});
    EXPECT_TRUE(loaded->Reports.empty());
}

} // namespace

namespace {

using namespace wmltest;

// First and Last are the expected column fields, with -1 meaning absent. Reported says whether an
// "Invalid value" report must appear.
struct ColumnCase {
    const char* Name;
    const char* Attributes;
    int32_t First;
    int32_t Last;
    bool Reported;
};

class WmlRangeColumns : public ::testing::TestWithParam<ColumnCase> {};

// Column ranges of bookmarks and permissions: a negative or unreadable index stays absent (-1).
TEST_P(WmlRangeColumns, AreKeptOnlyWhenTheyAreColumns) {
    const ColumnCase& c = GetParam();
    // The same attributes go to a bookmarkStart and a permStart, so one case checks both readers.
    auto loaded = LoadPara(std::string("<w:bookmarkStart w:id=\"1\" w:name=\"b\" ") + c.Attributes +
                           "/><w:permStart w:id=\"p\" " + c.Attributes + "/>");
    const TEG_PContentList& items = loaded->Para(0).FEG_PContents;
    const TCT_Bookmark& bookmark =
        *items.GetItems(0)->FEG_ContentRunContent.FEG_RunLevelElts->FEG_RangeMarkupElements->FBookmarkStart;
    // A permission start lands in FPermStartXpgList, not in the range markup slot that holds the
    // bookmark.
    const TCT_PermStart& permission =
        *items.GetItems(1)->FEG_ContentRunContent.FEG_RunLevelElts->FPermStartXpgList->GetItems(0);
    EXPECT_EQ(bookmark.FColFirst, c.First);
    EXPECT_EQ(bookmark.FColLast, c.Last);
    EXPECT_EQ(permission.FColFirst, c.First);
    EXPECT_EQ(permission.FColLast, c.Last);
    // The id is read no matter what happens to the column attributes beside it.
    EXPECT_EQ(bookmark.FId, 1);
    EXPECT_EQ(loaded->Reported("Invalid value"), c.Reported);
}

// In "negative", colLast="-1" equals the absent value yet is still reported. In "not_a_number",
// the bad colFirst stays -1 while colLast is still read as 1, so one failing attribute does not
// stop the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, WmlRangeColumns,
    ::testing::Values(ColumnCase{"absent", "", -1, -1, false},
                      ColumnCase{"in_range", "w:colFirst=\"0\" w:colLast=\"2\"", 0, 2, false},
                      ColumnCase{"negative", "w:colFirst=\"-5\" w:colLast=\"-1\"", -1, -1, true},
                      ColumnCase{"not_a_number", "w:colFirst=\"x\" w:colLast=\"1\"", -1, 1, true}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
