// Content-control properties and legacy form-field data.
#include <gtest/gtest.h>

#include "tests/docx/wml/WmlTestSupport.h"

namespace {

using namespace wmltest;

TEST(WmlControls, ContentControlProperties) {
    auto loaded = LoadPara(
        "<w:sdt><w:sdtPr><w:rPr><w:b/></w:rPr><w:rPr><w:i/></w:rPr><w:lock w:val=\"contentLocked\"/>"
        "<w:date w:fullDate=\"2021-03-04T00:00:00Z\"><w:dateFormat w:val=\"d.M.yyyy\"/><w:lid "
        "w:val=\"de-DE\"/>"
        "<w:storeMappedDataAs w:val=\"dateTime\"/><w:calendar w:val=\"gregorian\"/></w:date><w:comboBox "
        "w:lastValue=\"b\"><w:listItem w:displayText=\"A\" w:value=\"a\"/><w:listItem w:displayText=\"B\" "
        "w:value=\"b\"/><w:listItem w:value=\"c\"/></w:comboBox><w14:checkbox><w14:checked w14:val=\"1\"/>"
        "</w14:checkbox></w:sdtPr><w:sdtContent><w:r><w:t>x</w:t></w:r></w:sdtContent></w:sdt>");
    const TCT_SdtRun& sdt =
        *loaded->Para(0).FEG_PContents.GetItems(0)->FEG_ContentRunContent.FSdtXpgList->GetItems(0);
    const TCT_SdtPr& pr = *sdt.FSdtPr;
    EXPECT_EQ(pr.FRPrXpgList->Count(), 2);
    EXPECT_EQ(pr.FLockXpgList->GetItems(0)->FVal, TST_Lock::stlContentLocked);
    const TCT_SdtDate& date = *pr.FDateXpgList->GetItems(0);
    EXPECT_DOUBLE_EQ(date.FFullDate, XpgEncodeDateTime(2021, 3, 4, 0, 0, 0));
    EXPECT_EQ(ToUtf8(date.FDateFormat->FVal), "d.M.yyyy");
    EXPECT_EQ(ToUtf8(date.FLid->FVal.Val2), "de-DE");
    EXPECT_EQ(date.FStoreMappedDataAs->FVal, TST_SdtDateMappingType::stsdmtDateTime);
    EXPECT_EQ(date.FCalendar->FVal, TST_CalendarType::stctGregorian);
    const TCT_SdtComboBox& combo = *pr.FComboBoxXpgList->GetItems(0);
    EXPECT_EQ(ToUtf8(combo.FLastValue), "b");
    ASSERT_EQ(combo.FListItemXpgList->Count(), 3);
    EXPECT_EQ(ToUtf8(combo.FListItemXpgList->GetItems(1)->FDisplayText), "B");
    EXPECT_EQ(ToUtf8(combo.FListItemXpgList->GetItems(2)->FValue), "c");
    EXPECT_TRUE(loaded->Reported("Unknown Element \"checkbox\""));
    EXPECT_EQ(sdt.FSdtContent->FEG_PContents.Count(), 1);
}

TEST(WmlControls, FormFieldData) {
    auto loaded = LoadPara(
        "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name "
        "w:val=\"Text1\"/><w:enabled/><w:calcOnExit "
        "w:val=\"0\"/><w:statusText w:val=\"s\"/><w:helpText w:val=\"h\"/><w:textInput><w:type "
        "w:val=\"number\"/>"
        "<w:default w:val=\"7\"/><w:maxLength w:val=\"10\"/><w:format "
        "w:val=\"0.00\"/></w:textInput></w:ffData>"
        "</w:fldChar></w:r><w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:checkBox><w:size "
        "w:val=\"20\"/>"
        "<w:default w:val=\"1\"/></w:checkBox><w:ddList><w:result w:val=\"1\"/><w:listEntry w:val=\"one\"/>"
        "<w:listEntry w:val=\"two\"/></w:ddList></w:ffData></w:fldChar></w:r>");
    auto data = [&](int i) {
        return RunsOf(*loaded->Para(0).FEG_PContents.GetItems(i))
            ->GetItems(0)
            ->FEG_RunInnerContent->FFldChar->FFfData.get();
    };
    const TCT_FFData& text = *data(0);
    EXPECT_EQ(ToUtf8(text.FName->FVal), "Text1");
    EXPECT_TRUE(text.FEnabled->IsOn());
    EXPECT_FALSE(text.FCalcOnExit->IsOn());
    EXPECT_EQ(text.FStatusText->FType, TST_InfoTextType::stittText);
    EXPECT_EQ(text.FHelpText->FType, TST_InfoTextType::stittUnset);
    EXPECT_EQ(text.FTextInput->FType->FVal, TST_FFTextType::stffttNumber);
    EXPECT_EQ(ToUtf8(text.FTextInput->FDefault->FVal), "7");
    EXPECT_EQ(text.FTextInput->FMaxLength->FVal, 10);
    EXPECT_EQ(ToUtf8(text.FTextInput->FFormat->FVal), "0.00");
    const TCT_FFData& choices = *data(1);
    EXPECT_EQ(choices.FCheckBox->FSize->FVal, 20);
    EXPECT_TRUE(choices.FCheckBox->FDefault->IsOn());
    EXPECT_EQ(choices.FCheckBox->FChecked, nullptr);
    EXPECT_EQ(choices.FDdList->FResult->FVal, 1);
    ASSERT_EQ(choices.FDdList->FListEntryXpgList->Count(), 2);
    EXPECT_EQ(ToUtf8(choices.FDdList->FListEntryXpgList->GetItems(1)->FVal), "two");
    EXPECT_TRUE(loaded->Reports.empty()) << loaded->Reports.front();
}

TEST(WmlControls, RubyKeepsGuideAndBaseRuns) {
    auto loaded =
        LoadPara("<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val=\"distributeSpace\"/><w:hps w:val=\"10\"/>"
                 "</w:rubyPr><w:rt><w:r><w:t>ka</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>K</w:t></w:r>"
                 "</w:rubyBase></w:ruby></w:r>");
    const TCT_Ruby& ruby =
        *RunsOf(*loaded->Para(0).FEG_PContents.GetItems(0))->GetItems(0)->FEG_RunInnerContent->FRuby;
    EXPECT_EQ(ruby.FRubyPr->FRubyAlign->FVal, TST_RubyAlign::straDistributeSpace);
    EXPECT_EQ(DescribeRuns(ruby.FRt->FEG_RubyContent.FRXpgList.get()), std::vector<std::string>{"ka"});
    EXPECT_EQ(DescribeRuns(ruby.FRubyBase->FEG_RubyContent.FRXpgList.get()), std::vector<std::string>{"K"});
}

} // namespace
