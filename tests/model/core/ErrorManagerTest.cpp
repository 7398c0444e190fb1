/*
 * Checks TDvkErrorManager, the sink that turns numbered errors, warnings and other reports into
 * text entries. Each case builds a fresh sink, reports once, and reads back Text(), the counters
 * and the Get* lists. Known numbers expand into fixed templates with the argument filled in, and
 * some numbers pass the argument through unchanged. For single-argument calls, unknown numbers
 * fall back to a generic "Error N" or "Warning N" text. The later tests cover multi-argument
 * templates, which levels are recorded and which are counted, Clear, and raising an exception
 * after recording.
 */
#include "component/model/core/DvkErrorManager.h"

#include <gtest/gtest.h>

#include "component/common/Exceptions.h"

namespace {

// The numbers cover fixed templates (4004, 4006, 4100, 4502, 4503), a pass-through (4500), a text
// that ignores its argument (4501) and an unknown number (4999) that gives the fallback.
TEST(ErrorManager, ErrorTexts) {
    struct Case {
        int32_t number;
        const char16_t* text;
    } cases[] = {
        {4004, u"Missing quote in formula: x"},
        {4006, u"Error in formula: x"},
        {4100, u"Duplicate bookmark name \"x\""},
        {4500, u"x"},
        {4501, u"Invalid report band comment. Start and end must be on the same table row."},
        {4502, u"Band \"x\" is allready defined"},
        {4503, u"All bands must be in the same table"},
        {4999, u"Error 4999"},
    };
    for (const Case& c : cases) {
        // A new sink per case keeps the single-entry and count checks independent of earlier
        // cases.
        TDvkErrorManager sink;
        sink.Error(u"x", c.number);
        ASSERT_EQ(sink.Text().size(), 1u) << c.number;
        EXPECT_EQ(sink.Text()[0].Text, c.text) << c.number;
        EXPECT_EQ(sink.Text()[0].Number, c.number);
        EXPECT_EQ(sink.ErrorCount(), 1);
    }
}

// Unknown warning numbers both below (3499) and above (3600) the known ones fall back to "Warning
// N", while 3501 and 3522 pass the argument through.
TEST(ErrorManager, WarningTexts) {
    struct Case {
        int32_t number;
        const char16_t* text;
    } cases[] = {
        {3500, u"Can not find Data Set \"x\""},
        {3517, u"Missing graphic source in \"x\""},
        {3520, u"Missing argument in formula \"x\""},
        {3501, u"x"},
        {3522, u"x"},
        {3499, u"Warning 3499"},
        {3600, u"Warning 3600"},
    };
    for (const Case& c : cases) {
        TDvkErrorManager sink;
        sink.Warning(u"x", c.number);
        ASSERT_EQ(sink.Text().size(), 1u) << c.number;
        EXPECT_EQ(sink.Text()[0].Text, c.text) << c.number;
        EXPECT_EQ(sink.WarningCount(), 1);
    }
}

TEST(ErrorManager, FormattedReports) {
    TDvkErrorManager sink;
    // With a list of arguments, 3503 and 4500 fill two placeholders in order. Numbers with no
    // multi-argument template record nothing and do not count, so only two entries result.
    sink.Warning(std::vector<UString>{u"A", u"B"}, 3503);
    sink.Error(std::vector<UString>{u"P", u"C"}, 4500);
    sink.Warning(std::vector<UString>{u"A", u"B"}, 3600); // unknown: nothing
    sink.Error(std::vector<UString>{u"A"}, 4100);         // unknown: nothing
    ASSERT_EQ(sink.Text().size(), 2u);
    EXPECT_EQ(sink.Text()[0].Text, u"Can not find Field \"A\" in Data Set \"B\"");
    EXPECT_EQ(sink.Text()[1].Text, u"Parent band \"P\" can not have child band \"C\"");
    EXPECT_EQ(sink.Count(), 2);
}

// Message records an entry numbered 1000 but does not add to Count. Under the default levels,
// Hint, Fatal and Debug record nothing and none of them counts, so Count ends at 2 for the one
// warning and the one error.
TEST(ErrorManager, CountsMessagesAndClear) {
    TDvkErrorManager sink;
    EXPECT_EQ(sink.Count(), 0);
    sink.Message(u"hello");
    EXPECT_EQ(sink.Count(), 0);
    ASSERT_EQ(sink.Text().size(), 1u);
    EXPECT_EQ(sink.Text()[0].Number, 1000);
    sink.Hint(u"h", 2000);
    sink.Fatal(u"f", 5000);
    sink.Debug(u"d");
    EXPECT_EQ(sink.Text().size(), 1u);
    sink.Warning(u"w", 3500);
    sink.Error(u"e", 4100);
    std::vector<UString> errors, warnings, messages;
    sink.GetErrors(errors);
    sink.GetWarnings(warnings);
    sink.GetMessages(messages);
    EXPECT_EQ(errors, std::vector<UString>{u"Duplicate bookmark name \"e\""});
    EXPECT_EQ(warnings, std::vector<UString>{u"Can not find Data Set \"w\""});
    EXPECT_EQ(messages, std::vector<UString>{u"hello"});
    EXPECT_EQ(sink.Count(), 2);
    // Clear empties the entries and resets both Count and ErrorCount.
    sink.Clear();
    EXPECT_EQ(sink.Count(), 0);
    EXPECT_EQ(sink.ErrorCount(), 0);
    EXPECT_TRUE(sink.Text().empty());
}

// Excluding a level stops its reports from being recorded, yet ErrorCount still goes up for the
// excluded error.
TEST(ErrorManager, LevelsThatDoNotRecordStillCount) {
    TDvkErrorManager sink;
    TDvkErrorLevels levels = sink.Levels();
    levels.Exclude(TDvkErrorLevel::aelError);
    levels.Exclude(TDvkErrorLevel::aelMessage);
    sink.SetLevels(levels);
    sink.Error(u"x", 4100);
    sink.Message(u"m");
    EXPECT_TRUE(sink.Text().empty());
    EXPECT_EQ(sink.ErrorCount(), 1);
}

// A level in the exception set is recorded in Text before the DvkException is thrown, and the
// exception message is the formatted text. Levels outside the set, such as warnings, do not throw.
TEST(ErrorManager, ExceptionLevelsRecordFirstThenRaise) {
    TDvkErrorManager sink;
    sink.SetExceptionLevels({TDvkErrorLevel::aelError});
    try {
        sink.Error(u"x", 4100);
        FAIL() << "no exception";
    } catch (const DvkException& e) {
        EXPECT_STREQ(e.what(), "Duplicate bookmark name \"x\"");
    }
    EXPECT_EQ(sink.Text().size(), 1u);
    EXPECT_NO_THROW(sink.Warning(u"w", 3500));
}

} // namespace
