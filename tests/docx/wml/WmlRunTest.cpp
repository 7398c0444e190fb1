// Runs: every child of a w:r keeps its document order, one piece of content per run object.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

// Name becomes the test's name suffix. Pieces is what DescribeRuns must give: one string per run
// object, text as it stands and other content as a marker.
struct RunCase {
    const char* Name;
    const char* Run; // content of one w:r
    std::vector<std::string> Pieces;
};

class WmlRunSplit : public ::testing::TestWithParam<RunCase> {};

TEST_P(WmlRunSplit, KeepsEveryChildInOrder) {
    const RunCase& c = GetParam();
    // The fragment is wrapped in one w:r, and LoadPara wraps that in one paragraph inside a body.
    auto loaded = LoadPara(std::string("<w:r>") + c.Run + "</w:r>");
    const TCT_P& para = loaded->Para(0);
    // The w:r must stay a single content item of the paragraph; splitting happens only inside that
    // item's run list.
    ASSERT_EQ(para.FEG_PContents.Count(), 1);
    const TCT_RXpgList* runs = RunsOf(*para.FEG_PContents.GetItems(0));
    EXPECT_EQ(DescribeRuns(runs), c.Pieces);
    // Every object after the first takes the properties of the runs before it.
    for (int i = 0; runs && i < runs->Count(); ++i)
        EXPECT_EQ(runs->GetItems(i)->FAssignCHPX, i > 0) << i;
    // gtest evaluates the message after << only when the check fails, so front() is read only when
    // a report exists.
    EXPECT_TRUE(loaded->Reports.empty()) << loaded->Reports.front();
}

// Each instance is named after its Name, so a failure names the case that broke, e.g.
// "tab_before_text".
INSTANTIATE_TEST_SUITE_P(
    Cases, WmlRunSplit,
    ::testing::Values(
        RunCase{"text_tab_text",
                "<w:rPr><w:b/></w:rPr><w:t>Hello</w:t><w:tab/><w:t>World</w:t>",
                {"Hello", "<tab>", "World"}},
        RunCase{"tab_before_text", "<w:tab/><w:t>x</w:t>", {"<tab>", "x"}},
        RunCase{"empty_text_does_not_split", "<w:t></w:t><w:t>abc</w:t>", {"abc"}},
        RunCase{
            "tab_with_symbol", "<w:tab/><w:sym w:font=\"Wingdings\" w:char=\"F0E0\"/>", {"<tab>", "<sym>"}},
        RunCase{
            "break_with_field_char", "<w:fldChar w:fldCharType=\"begin\"/><w:br/>", {"<fldChar>", "<br>"}},
        RunCase{"tab_with_deleted_text", "<w:tab/><w:delText>gone</w:delText>", {"<tab>", "<del:gone>"}},
        RunCase{"repeated_deleted_text",
                "<w:delText>one </w:delText><w:delText>two</w:delText>",
                {"<del:one >", "<del:two>"}},
        RunCase{"two_instructions",
                "<w:instrText> PAGE </w:instrText><w:instrText>\\* MERGEFORMAT</w:instrText>",
                {"<instr: PAGE >", "<instr:\\* MERGEFORMAT>"}},
        RunCase{"break_with_drawing",
                "<w:br/><w:drawing><wp:inline><wp:extent cx=\"1\" cy=\"1\"/></wp:inline></w:drawing>",
                {"<br>", "<drawing>"}},
        RunCase{"carriage_return", "<w:t>a</w:t><w:cr/><w:t>b</w:t>", {"a", "<cr>", "b"}},
        RunCase{"preserved_space", "<w:t xml:space=\"preserve\"> lead</w:t>", {" lead"}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The rPr is read once onto the first object. The tab that follows gets its own object with no
// FRPr and relies on FAssignCHPX instead.
TEST(WmlRun, PropertiesStayWithTheFirstObject) {
    auto loaded = LoadPara("<w:r><w:rPr><w:i/><w:sz w:val=\"24\"/></w:rPr><w:t>a</w:t><w:tab/></w:r>");
    const TCT_RXpgList* runs = RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0));
    ASSERT_EQ(runs->Count(), 2);
    const TCT_RPr* rPr = runs->GetItems(0)->FEG_RPr.FRPr.get();
    ASSERT_NE(rPr, nullptr);
    EXPECT_TRUE(rPr->FEG_RPrContent.FEG_RPrBase.FI->IsOn());
    EXPECT_EQ(rPr->FEG_RPrContent.FEG_RPrBase.FSz->FVal, 24);
    EXPECT_EQ(runs->GetItems(1)->FEG_RPr.FRPr, nullptr);
}

// An unknown child is reported by its local name, but the loader still reads the text inside it
// into the run.
TEST(WmlRun, UnknownChildIsReportedAndItsTextStillRead) {
    auto loaded = LoadPara("<w:r><w:foo><w:t>kept</w:t></w:foo></w:r>");
    EXPECT_TRUE(loaded->Reported("Unknown Element \"foo\""));
    EXPECT_EQ(DescribeRuns(RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0))),
              std::vector<std::string>{"kept"});
}

// The text-box paragraph inside w:pict and the w:t inside w:object must not add text to their
// runs.
TEST(WmlRun, DrawingAndPictureTextNeverReachTheRun) {
    auto loaded = LoadPara("<w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r>"
                           "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
                           "<w:r><w:object><w:t>obj</w:t></w:object></w:r>");
    const TEG_PContentList& items = loaded->Para(0).FEG_PContents;
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(DescribeRuns(RunsOf(*items.GetItems(0))), std::vector<std::string>{"<pict>"});
    const TCT_R* object = RunsOf(*items.GetItems(1))->GetItems(0);
    // "obj" is not taken as run text; the run holds only the object.
    EXPECT_TRUE(object->FEG_RPr.FT.empty());
    EXPECT_NE(object->FEG_RunInnerContent->FObject, nullptr);
    // The text box's paragraph belongs to the picture; WordprocessingML directly in an object is VML to it.
    const TCT_Picture* pict = RunsOf(*items.GetItems(0))->GetItems(0)->FEG_RunInnerContent->FPict.get();
    ASSERT_NE(pict->TextBox(), nullptr);
    EXPECT_EQ(pict->TextBox()->FBlockContents.Count(), 1);
    // Exactly one report is expected: the w:t inside the object. The w:p inside the picture's text
    // box gives none.
    EXPECT_EQ(loaded->Reports, std::vector<std::string>{"Row 0: Unknown Element \"w:t\""});
}

TEST(WmlRun, LeafValues) {
    auto loaded = LoadPara("<w:r><w:br w:type=\"page\"/></w:r><w:r><w:br/></w:r>"
                           "<w:r><w:sym w:font=\"Wingdings\" w:char=\"F0E0\"/></w:r>"
                           "<w:r><w:footnoteReference w:id=\"3\"/></w:r>"
                           "<w:r><w:fldChar w:fldCharType=\"separate\" w:fldLock=\"1\"/></w:r>");
    const TEG_PContentList& items = loaded->Para(0).FEG_PContents;
    // Each item here holds one w:r of one child, so the first run object's inner content holds
    // that child.
    auto inner = [&](int i) { return RunsOf(*items.GetItems(i))->GetItems(0)->FEG_RunInnerContent.get(); };
    EXPECT_EQ(inner(0)->FBr->FType, TST_BrType::stbtPage);
    // A w:br with no w:type stays stbtUnset, which keeps it apart from a break that gives a type.
    EXPECT_EQ(inner(1)->FBr->FType, TST_BrType::stbtUnset);
    EXPECT_EQ(ToUtf8(inner(2)->FSym->FFont), "Wingdings");
    // The hex text "F0E0" in w:char is read as the number 0xF0E0.
    EXPECT_EQ(inner(2)->FSym->FChar, 0xF0E0);
    EXPECT_EQ(inner(3)->FFootnoteReference->FId, 3);
    // An absent w:customMarkFollows stays stooUnset.
    EXPECT_EQ(inner(3)->FFootnoteReference->FCustomMarkFollows, TST_OnOff::stooUnset);
    EXPECT_EQ(inner(4)->FFldChar->FFldCharType, TST_FldCharType::stfctSeparate);
    EXPECT_EQ(inner(4)->FFldChar->FFldLock, TST_OnOff::stoo1);
}

} // namespace
