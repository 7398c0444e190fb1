/*
 * Checks the text helpers the views use: word counts shown as rounded whole numbers grouped by the
 * locale, trimming of blanks and control characters, a date format precise to the minute, and FONT
 * tags rewritten as styled spans.
 */
#include "Source/Views/View.Formats.h"

#include <gtest/gtest.h>

namespace {

TEST(Formats, WordsAreWholeNumbersWithThousandsSeparators) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatWords(0, us), QStringLiteral("0"));
    EXPECT_EQ(formatWords(1234567, us), QStringLiteral("1,234,567"));
    // 1000.6 is rounded to 1001 instead of having its fraction dropped, and then gets its
    // separator.
    EXPECT_EQ(formatWords(1000.6, us), QStringLiteral("1,001"));
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatWords(10001, de), QStringLiteral("10.001"));
}

TEST(Formats, DefaultSettingsKeepThousandsSeparatorsEvenInTheCLocale) {
    // The default locale is process-wide, so it is saved here and put back at the end so later
    // tests don't run under the C locale. EXPECT_EQ does not leave the test early, so the restore
    // is always reached.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatWords(10001, defaultFormatSettings()), QStringLiteral("10,001"));
    QLocale::setDefault(saved);
}

TEST(Formats, TrimBlanksRemovesBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(trimBlanks(QStringLiteral("  \t draft two\r\n")), QStringLiteral("draft two"));
    EXPECT_EQ(trimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(trimBlanks(QString(QChar(0x01)) + "x" + QChar(0x1F)), QStringLiteral("x"));
    EXPECT_EQ(trimBlanks(QStringLiteral("a  b")), QStringLiteral("a  b"));
}

TEST(Formats, DateTimeIsYearMonthDayHourMinute) {
    // The seconds are dropped, not rounded: 09:05:59 stays 09:05.
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2023, 7, 4), QTime(9, 5, 59))),
              QStringLiteral("2023-07-04 09:05"));
}

} // namespace

namespace {

TEST(Formats, DisplayHtmlReadsFontSizesAsPointsAndKeepsColours) {
    EXPECT_EQ(displayHtml(QStringLiteral(
                  "<FONT size=\"16\"><b>a.docx</b></FONT><br><FONT color=\"#808080\">/tmp</FONT>")),
              QStringLiteral("<span style=\"font-size:16pt;\"><b>a.docx</b></span><br><span "
                             "style=\"color:#808080;\">/tmp</span>"));
    // Repeated attributes: the last one holds.
    EXPECT_EQ(displayHtml(QStringLiteral("<FONT color=\"#808080\"  size=\"16\" size=\"18\"><I>x</I></FONT>")),
              QStringLiteral("<span style=\"font-size:18pt;color:#808080;\"><I>x</I></span>"));
    EXPECT_EQ(displayHtml(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
