#include "Models/Model.Statistics.h"

#include <QDateTime>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

#include "Core/Core.Utilities.h"
#include "ModelFixture.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

class Statistics : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        fModel->loadDocumentFromFile(writeFile(QStringLiteral("book.txt"), "words"));
        fStatistics = std::make_unique<TModelStatistics>(fModel.get());
    }
    // The document's creation time, aDays whole days (and a little) ago.
    void createdDaysAgo(int aDays) {
        const QDateTime created = QDateTime::currentDateTime().addDays(-aDays).addSecs(-3600);
        fModel->Document()->SetCreated(DateTimeToUnix(created));
    }
    static uint32_t At(int aYear, int aMonth, int aDay) {
        return DateTimeToUnix(QDateTime(QDate(aYear, aMonth, aDay), QTime(12, 0)));
    }
    double perFrame(TWordsPerTimeFrame aFrame) {
        double words = -1;
        fStatistics->retrieveWordsPerTimeFrame(aFrame, words);
        return words;
    }

    std::unique_ptr<TModelStatistics> fStatistics;
};

const TWordsPerTimeFrame kFrames[] = {TWordsPerTimeFrame::wptfYear, TWordsPerTimeFrame::wptfQuarter,
                                      TWordsPerTimeFrame::wptfMonth, TWordsPerTimeFrame::wptfWeek,
                                      TWordsPerTimeFrame::wptfDay};

TEST_F(Statistics, ADocumentWithoutHistoryShowsZeros) {
    TStatPair total;
    fStatistics->retrieveWordsTotal(total);
    EXPECT_EQ(total.Name, QStringLiteral("within 0 days"));
    EXPECT_EQ(total.Value.toLongLong(), 0);
    for (TWordsPerTimeFrame frame : kFrames)
        EXPECT_EQ(perFrame(frame), 0.0);
    TStatPairs points{{QStringLiteral("stale"), 1}};
    fStatistics->retrieveWordDistribution(TWordDistributionType::wdSelected, points);
    EXPECT_TRUE(points.empty());
    fStatistics->retrieveTotalWordsPerTimeFrameSeries(
        TWordsPerTimeFrame::wptfMonth, TWordDistributionType::wdSelected, TWordChartType::wctNumber, points);
    EXPECT_TRUE(points.empty());
}

TEST_F(Statistics, AveragesPerPeriodAreRoundedUp) {
    const struct {
        const char* name;
        int days;
        uint64_t words;
        double expected[5];
    } cases[] = {
        {"two years", 730, 10001, {5001, 1251, 417, 97, 14}},
        {"less than a year counts as one", 100, 1000, {1000, 250, 84, 20, 10}},
        {"created today: the day counts as one", 0, 7, {7, 2, 1, 1, 7}},
    };
    uint32_t time = At(2020, 1, 1);
    for (const auto& c : cases) {
        createdDaysAgo(c.days);
        addEntry(++time, {{true, c.words, QStringLiteral("All")}}); // the newest entry counts
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(perFrame(kFrames[i]), c.expected[i]) << c.name << ", period " << i;
    }
}

TEST_F(Statistics, TheTotalReadsTheLatestEntryWithTheAge) {
    addEntry(At(2023, 1, 1), {{true, 5, QStringLiteral("A")}});
    addEntry(At(2023, 2, 1), {{true, 300, QStringLiteral("A")}, {false, 20, QStringLiteral("B")}});
    const struct {
        int days;
        const char* text;
    } cases[] = {{0, "within 0 day(s)"},      {29, "within 29 day(s)"}, {30, "within 1 month(s)"},
                 {365, "within 12 month(s)"}, {366, "within 1 years"},  {800, "within 2 years"}};
    for (const auto& c : cases) {
        createdDaysAgo(c.days);
        TStatPair total;
        fStatistics->retrieveWordsTotal(total);
        EXPECT_EQ(total.Name, QLatin1String(c.text)) << c.days;
        EXPECT_EQ(total.Value.toLongLong(), 320) << c.days;
    }
}

// Puts the process in another time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* aZone)
        : fHad(qEnvironmentVariableIsSet("TZ")), fSaved(qgetenv("TZ")) {
        qputenv("TZ", aZone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (fHad)
            qputenv("TZ", fSaved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool fHad;
    QByteArray fSaved;
};

TEST_F(Statistics, DaysAreCountedOnTheStoredWallClockAcrossSummerTime) {
    ScopedTimeZone zone("Europe/Berlin");
    const QDateTime now = QDateTime::currentDateTime();
    int days = 2;
    while (days < 400 && now.addDays(-days).offsetFromUtc() == now.offsetFromUtc())
        ++days;
    ASSERT_LT(days, 400) << "no summer-time change in the zone";
    // Half an hour off a whole number of days on the wall clock, on the side where the elapsed time rounds to
    // the other number of days.
    const int shift = now.addDays(-days).offsetFromUtc() - now.offsetFromUtc();
    const qint64 wallAgo = qint64(days) * 86400 + (shift > 0 ? -1800 : 1800);
    fModel->Document()->SetCreated(qint64(NowUnix()) - wallAgo);
    addEntry(At(2023, 1, 1), {{true, 10000000, QStringLiteral("All")}});
    EXPECT_EQ(perFrame(TWordsPerTimeFrame::wptfDay), std::ceil(10000000.0 / double(wallAgo / 86400)))
        << days << " days, shift " << shift;
}

TEST_F(Statistics, TheDistributionListsTheLatestEntrysSelectedOrUnselectedParts) {
    addEntry(At(2023, 2, 1), {{true, 1, QStringLiteral("Intro")},
                              {false, 2, QStringLiteral("Notes")},
                              {true, 3, QStringLiteral("End")}});
    TStatPair total;
    fStatistics->retrieveWordsTotal(total);
    TStatPairs points;
    fStatistics->retrieveWordDistribution(TWordDistributionType::wdSelected, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Name, QStringLiteral("Intro"));
    EXPECT_EQ(points[1].Name, QStringLiteral("End"));
    EXPECT_EQ(points[1].Value.toULongLong(), 3u);
    fStatistics->retrieveWordDistribution(TWordDistributionType::wdUnselected, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].Name, QStringLiteral("Notes"));
}

TEST_F(Statistics, SeriesKeepTheLatestValueOfEachPeriod) {
    addEntry(At(2023, 1, 10), {{true, 100, QStringLiteral("A")}, {false, 7, QStringLiteral("B")}});
    addEntry(At(2023, 1, 20), {{true, 150, QStringLiteral("A")}, {false, 8, QStringLiteral("B")}});
    addEntry(At(2023, 2, 5), {{true, 180, QStringLiteral("A")}, {false, 9, QStringLiteral("B")}});
    const QString sep = LocaleDateSeparator();
    auto series = [&](TWordsPerTimeFrame aFrame, TWordDistributionType aType, TWordChartType aChart) {
        TStatPairs pairs;
        fStatistics->retrieveTotalWordsPerTimeFrameSeries(aFrame, aType, aChart, pairs);
        std::vector<QString> text;
        for (const auto& pair : pairs)
            text.push_back(pair.Name + QLatin1Char('=') + pair.Value.toString());
        return text;
    };
    using F = TWordsPerTimeFrame;
    using D = TWordDistributionType;
    using C = TWordChartType;
    EXPECT_EQ(series(F::wptfMonth, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1=150", "2023" + sep + "2=180"}));
    EXPECT_EQ(series(F::wptfMonth, D::wdSelected, C::wctDifference),
              (std::vector<QString>{"2023" + sep + "1=0,150,150,150", "2023" + sep + "2=150,150,180,180"}));
    EXPECT_EQ(series(F::wptfMonth, D::wdUnselected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1=8", "2023" + sep + "2=9"}));
    EXPECT_EQ(series(F::wptfYear, D::wdSelected, C::wctNumber), (std::vector<QString>{"2023=180"}));
    EXPECT_EQ(series(F::wptfQuarter, D::wdSelected, C::wctNumber), (std::vector<QString>{"2023 - Q1=180"}));
    EXPECT_EQ(series(F::wptfWeek, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023 - 2=100", "2023 - 3=150", "2023 - 5=180"}));
    EXPECT_EQ(series(F::wptfDay, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1" + sep + "10=100", "2023" + sep + "1" + sep + "20=150",
                                    "2023" + sep + "2" + sep + "5=180"}));
}

TEST_F(Statistics, SeriesFollowEveryChangeOfTheHistory) {
    auto yearly = [&] {
        TStatPairs pairs;
        fStatistics->retrieveTotalWordsPerTimeFrameSeries(TWordsPerTimeFrame::wptfYear,
                                                          TWordDistributionType::wdSelected,
                                                          TWordChartType::wctNumber, pairs);
        std::vector<QString> text;
        for (const auto& pair : pairs)
            text.push_back(pair.Name + QLatin1Char('=') + pair.Value.toString());
        return text;
    };
    addEntry(At(2022, 5, 1), {{true, 10, QStringLiteral("A")}});
    addEntry(At(2023, 5, 1), {{true, 20, QStringLiteral("A")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2022=10", "2023=20"}));
    addEntry(At(2023, 6, 1), {{true, 30, QStringLiteral("A")}, {false, 5, QStringLiteral("B")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2022=10", "2023=30"}));
    fModel->deleteHistory(fModel->Document()->ID(), QUuid());
    addEntry(At(2023, 6, 1), {{true, 40, QStringLiteral("A")}}); // same time, another entry
    EXPECT_EQ(yearly(), (std::vector<QString>{"2023=40"}));

    // Another document has a history of its own.
    const QUuid first = fModel->Document()->ID();
    fModel->loadDocumentFromFile(writeFile(QStringLiteral("other.txt"), "words"));
    addEntry(At(2021, 1, 5), {{true, 7, QStringLiteral("A")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2021=7"}));
    fModel->loadDocumentFromGUID(first);
    EXPECT_EQ(yearly(), (std::vector<QString>{"2023=40"}));
}

TEST(DateEntry, BreaksAnEntryDownByCalendarPeriod) {
    const struct {
        const char* name;
        QDate date;
        const char* quarter;
        const char* week;
    } cases[] = {
        {"May is Q2", QDate(2023, 5, 31), "2023 - Q2", "2023 - 22"},
        {"June is Q2", QDate(2023, 6, 1), "2023 - Q2", "2023 - 22"},
        {"September is Q3", QDate(2023, 9, 30), "2023 - Q3", "2023 - 39"},
        {"1 January 2021 is in ISO week 53 of the calendar year", QDate(2021, 1, 1), "2021 - Q1",
         "2021 - 53"},
        {"December is Q4", QDate(2024, 12, 30), "2024 - Q4", "2024 - 1"},
    };
    for (const auto& c : cases) {
        TSections section;
        section.SetDateTimeTS(int32_t(DateTimeToUnix(QDateTime(c.date, QTime(23, 59)))));
        section.SetSections(
            SectionsToStored({{true, 5, QStringLiteral("a")}, {false, 2, QStringLiteral("b")}}));
        const TDateEntry entry(section);
        EXPECT_EQ(entry.Date(), c.date) << c.name;
        EXPECT_EQ(entry.QuarterIdentifier(), QLatin1String(c.quarter)) << c.name;
        EXPECT_EQ(entry.WeekIdentifier(), QLatin1String(c.week)) << c.name;
        EXPECT_EQ(entry.WordCountSelected(), 5u) << c.name;
        EXPECT_EQ(entry.WordCountUnselected(), 2u) << c.name;
        EXPECT_EQ(entry.InternalSections().size(), 2u) << c.name;
    }
}

} // namespace
