/*
 * Tests the core utility helpers in groups. They cover conversion between local wall-clock times
 * and a 32-bit stored seconds value, and display formatting with the locale's time separator.
 * Further groups cover splitting and joining paths at the last slash, the braced upper-case GUID
 * form, and turning a cause into a sentence with one final mark. Most tests loop over tables,
 * tagging each failure with the row's name or text.
 */
#include "Core/Core.Utilities.h"

#include <QUuid>
#include <gtest/gtest.h>

#include "tests/Source/Core/QtPrinters.h"

namespace {

struct TimeCase {
    const char* name;
    QDateTime local;
    uint32_t stored;
    QDateTime readBack;
};

// The stored value counts seconds from 1970-01-01 00:00 as if the local wall time were UTC, so the
// epoch row gives 0 in any time zone. Values wrap at 32 unsigned bits: one second before the epoch
// is -1, stored as 4294967295, which reads back as 2106-02-07 06:28:15.
TEST(StoredTime, ConvertsLocalTimesWithoutZone) {
    const TimeCase cases[] = {
        {"nominal", QDateTime(QDate(2023, 7, 4), QTime(12, 0, 0)), 1688472000u,
         QDateTime(QDate(2023, 7, 4), QTime(12, 0, 0))},
        {"epoch", QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0)), 0u,
         QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0))},
        {"milliseconds are cut", QDateTime(QDate(2023, 7, 4), QTime(12, 0, 0, 999)), 1688472000u,
         QDateTime(QDate(2023, 7, 4), QTime(12, 0, 0))},
        {"before 1970 wraps to an unsigned value after 2038",
         QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)), 4294967295u,
         QDateTime(QDate(2106, 2, 7), QTime(6, 28, 15))},
        {"last second of 32 bits", QDateTime(QDate(2106, 2, 7), QTime(6, 28, 15)), 4294967295u,
         QDateTime(QDate(2106, 2, 7), QTime(6, 28, 15))},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(DateTimeToUnix(c.local), c.stored) << c.name;
        const QDateTime back = UnixToDateTime(c.stored);
        EXPECT_EQ(back.date(), c.readBack.date()) << c.name;
        EXPECT_EQ(back.time(), c.readBack.time()) << c.name;
    }
}

TEST(StoredTime, TheSignedColumnReadsBackAsUnsigned) {
    // Times after 2038-01-19 03:14:07 exceed 2147483647, the largest signed 32-bit value, so
    // 2040-01-01 turns negative as int32_t. Casting back to uint32_t restores the bits and the
    // date.
    const uint32_t stored = DateTimeToUnix(QDateTime(QDate(2040, 1, 1), QTime(0, 0)));
    const auto column = static_cast<int32_t>(stored);
    ASSERT_LT(column, 0);
    EXPECT_EQ(UnixToDateTime(static_cast<uint32_t>(column)).date(), QDate(2040, 1, 1));
}

TEST(StoredTime, NowIsTheCurrentLocalWallClock) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = UnixToDateTime(NowUnix());
    // ISO strings of the same format order like the times they show; one second either side allows
    // for whole-second storage and the time between the calls.
    EXPECT_GE(now.toString(Qt::ISODate), before.toString(Qt::ISODate));
    EXPECT_LE(now.toString(Qt::ISODate), QDateTime::currentDateTime().addSecs(1).toString(Qt::ISODate));
}

TEST(DisplayFormat, YearMonthDayHoursMinutesWithTheLocalesTimeSeparator) {
    const QString sep = LocaleTimeSeparator(QLocale::system());
    EXPECT_EQ(FormatDateTime(QDateTime(QDate(2023, 1, 5), QTime(7, 3, 59))), "2023-01-05 07" + sep + "03");
    EXPECT_EQ(FormatStoredTime(1688472000u), "2023-07-04 12" + sep + "00");
}

TEST(DisplayFormat, SeparatorsComeFromTheLocalesFormats) {
    const struct {
        const char* name;
        QLocale locale;
        const char* time;
    } cases[] = {
        {"C", QLocale::c(), ":"},
        {"Finnish", QLocale(QLocale::Finnish, QLocale::Finland), "."},
        {"Danish", QLocale(QLocale::Danish, QLocale::Denmark), "."},
        {"German", QLocale(QLocale::German, QLocale::Germany), ":"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleTimeSeparator(c.locale), QLatin1String(c.time)) << c.name;
    // The separator is taken from the format itself when it has one, as "." in d.M.yyyy; a format
    // with none, such as yyyy, falls back to the second argument.
    EXPECT_EQ(FormatSeparator(QStringLiteral("d.M.yyyy"), QStringLiteral("/")), QStringLiteral("."));
    EXPECT_EQ(FormatSeparator(QStringLiteral("yyyy"), QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Paths, SplitAndJoinAtTheLastSeparator) {
    const struct {
        const char* name;
        QString full, dir, file;
    } cases[] = {
        {"nominal", QStringLiteral("/home/ann/book.docx"), QStringLiteral("/home/ann"),
         QStringLiteral("book.docx")},
        {"root keeps its separator", QStringLiteral("/book.docx"), QStringLiteral("/"),
         QStringLiteral("book.docx")},
        {"no folder", QStringLiteral("book.docx"), QString(), QStringLiteral("book.docx")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileDir(c.full), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.full), c.file) << c.name;
        // Joining the parts rebuilds the input in every row: for /book.docx the folder keeps its
        // slash, and for a bare name the folder part is empty.
        EXPECT_EQ(JoinPath(ExtractFileDir(c.full), ExtractFileName(c.full)), c.full) << c.name;
    }
}

TEST(Guid, RegistryFormIsUpperCaseWithBraces) {
    const QUuid guid = QUuid::fromString(QStringLiteral("{e4f6d2fa-e0bd-4014-b438-79dc6d65e13a}"));
    EXPECT_EQ(GuidToString(guid), QStringLiteral("{E4F6D2FA-E0BD-4014-B438-79DC6D65E13A}"));
}

// A cause put into a message ends with one mark, whether or not its own text has one.
TEST(Messages, ASentenceEndsWithOneMark) {
    const struct {
        const char* text;
        const char* sentence;
    } cases[] = {
        {"the disk is full", "the disk is full."},
        {"the disk is full.", "the disk is full."},
        {"is this computer connected to the internet?", "is this computer connected to the internet?"},
        {"stop!", "stop!"},
        {"trailing space \n", "trailing space."},
        {"", ""},
    };
    // Trailing whitespace, here a space and a newline, is trimmed before the period is added, and
    // empty text stays empty rather than becoming a lone period.
    for (const auto& c : cases)
        EXPECT_EQ(AsSentence(QString::fromUtf8(c.text)), QString::fromUtf8(c.sentence)) << c.text;
}

} // namespace
