/*
 * Drives TModelStatistics over histories built through ModelFixture. Each test loads a document,
 * adds dated section entries with addEntry, and asks for the total with its age label, the
 * averages per period, the distribution of parts and the series per period. The figures come from
 * one reading of the history: after another program changes the database the old figures remain,
 * and refreshHistory or readHistory must run before new ones appear. Other tests cover how the
 * document's age is chosen, entries sharing one second, entries whose parts cannot be parsed,
 * summer time and ISO week keys at the turn of a year. TDateEntry is then checked on its own.
 */
#include "Models/Model.Statistics.h"

#include <QDateTime>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.SQLite.h"
#include "ModelFixture.h"
#include "OtherProgram.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

// Each test starts with a document loaded from a file, and a statistics object built on the model.
class Statistics : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The document must be loaded first, since the helpers below set its creation time through
        // fModel->Document().
        fModel->loadDocumentFromFile(writeFile(QStringLiteral("book.txt"), "words"));
        fStatistics = std::make_unique<TModelStatistics>(fModel.get());
    }
    // The document's creation time, aDays whole days (and a little) ago.
    void createdDaysAgo(int aDays) {
        // The extra hour keeps the age past the whole-day mark, so 30 days stays 30 and cannot
        // drop to 29 through seconds passing before the reading.
        const QDateTime created = QDateTime::currentDateTime().addDays(-aDays).addSecs(-3600);
        fModel->Document()->SetCreated(DateTimeToUnix(created));
    }
    // Noon keeps the stamp well inside the given local day, so its day, week and month keys are
    // those of aDay.
    static uint32_t At(int aYear, int aMonth, int aDay) {
        return DateTimeToUnix(QDateTime(QDate(aYear, aMonth, aDay), QTime(12, 0)));
    }
    // The total and the averages of a new reading, as showing the tab makes.
    qint64 total() {
        // Reading first makes the total include entries added since the last reading.
        fStatistics->readHistory();
        TStatPair pair;
        fStatistics->retrieveWordsTotal(pair);
        return pair.Value.toLongLong();
    }
    TStatPairs distribution(TWordDistributionType aType) {
        TStatPairs points;
        fStatistics->retrieveWordDistribution(aType, points);
        return points;
    }
    double perFrame(TWordsPerTimeFrame aFrame) {
        fStatistics->readHistory();
        // Starting at -1 makes a call that leaves words untouched fail the check instead of
        // passing as 0.
        double words = -1;
        fStatistics->retrieveWordsPerTimeFrame(aFrame, words);
        return words;
    }

    std::unique_ptr<TModelStatistics> fStatistics;
};

// Listed in the order of each case's expected array below: year, quarter, month, week, day.
const TWordsPerTimeFrame kFrames[] = {TWordsPerTimeFrame::wptfYear, TWordsPerTimeFrame::wptfQuarter,
                                      TWordsPerTimeFrame::wptfMonth, TWordsPerTimeFrame::wptfWeek,
                                      TWordsPerTimeFrame::wptfDay};

TEST_F(Statistics, ADocumentWithoutHistoryShowsZeros) {
    TStatPair total;
    fStatistics->retrieveWordsTotal(total);
    // With no entries the label is "within 0 days", not the "within 0 day(s)" that a history
    // produces.
    EXPECT_EQ(total.Name, QStringLiteral("within 0 days"));
    EXPECT_EQ(total.Value.toLongLong(), 0);
    for (TWordsPerTimeFrame frame : kFrames)
        EXPECT_EQ(perFrame(frame), 0.0);
    // Seeded with a stale point, so the check proves the call clears the list and does not merely
    // add nothing.
    TStatPairs points{{QStringLiteral("stale"), 1}};
    fStatistics->retrieveWordDistribution(TWordDistributionType::wdSelected, points);
    EXPECT_TRUE(points.empty());
    // The same non-empty list is reused, so the series must clear it as well.
    fStatistics->retrieveTotalWordsPerTimeFrameSeries(
        TWordsPerTimeFrame::wptfMonth, TWordDistributionType::wdSelected, TWordChartType::wctNumber, points);
    EXPECT_TRUE(points.empty());
}

// Averages are ceil(words / periods), e.g. 10001 words over 730 days: 2 years give 5000.5 → 5001,
// 8 quarters 1251, 24 months 417, 104 (2×52) weeks 97, and 730 days 14; under a year, years and
// days count at least one.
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
    // Entries of today: the creation decides the age.
    uint32_t time = NowUnix() - 10;
    // Entries pile up across cases, and ++time makes each new one the latest, so the figures use
    // c.words alone.
    for (const auto& c : cases) {
        createdDaysAgo(c.days);
        addEntry(++time, {{true, c.words, QStringLiteral("All")}}); // the newest entry counts
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(perFrame(kFrames[i]), c.expected[i]) << c.name << ", period " << i;
    }
}

TEST_F(Statistics, TheTotalReadsTheLatestEntryWithTheAge) {
    // Entries of today: the creation decides the age.
    addEntry(NowUnix() - 2, {{true, 5, QStringLiteral("A")}});
    addEntry(NowUnix() - 1, {{true, 300, QStringLiteral("A")}, {false, 20, QStringLiteral("B")}});
    const struct {
        int days;
        const char* text;
    } cases[] = {{0, "within 0 day(s)"},      {29, "within 29 day(s)"}, {30, "within 1 month(s)"},
                 {365, "within 12 month(s)"}, {366, "within 1 years"},  {800, "within 2 years"}};
    // Ages up to 29 days read in days, 30 days to 365 days in months (12 at 365), and from 366
    // days in years.
    for (const auto& c : cases) {
        createdDaysAgo(c.days);
        fStatistics->readHistory();
        TStatPair total;
        fStatistics->retrieveWordsTotal(total);
        EXPECT_EQ(total.Name, QLatin1String(c.text)) << c.days;
        // 320 is the latest entry's 300 selected plus 20 unselected; the older 5 does not count.
        EXPECT_EQ(total.Value.toLongLong(), 320) << c.days;
    }
}

TEST_F(Statistics, TheAgeCountsFromTheEarlierOfTheCreationAndTheOldestEntry) {
    // A history older than the document's row: transferred from a moved file, or the sample.
    const struct {
        int createdDaysAgo;
        int oldestEntryDaysAgo;
        const char* text;
    } cases[] = {{0, 761, "within 2 years"}, {3, 40, "within 1 month(s)"}, {400, 10, "within 1 years"}};
    for (const auto& c : cases) {
        // The history is cleared each round so entries of earlier rounds cannot become the oldest.
        fModel->deleteHistory(fModel->Document()->ID(), QUuid());
        createdDaysAgo(c.createdDaysAgo);
        const QDateTime oldest = QDateTime::currentDateTime().addDays(-c.oldestEntryDaysAgo).addSecs(-3600);
        addEntry(NowUnix() - 60, {{true, 10, QStringLiteral("A")}});
        addEntry(DateTimeToUnix(oldest), {{true, 5, QStringLiteral("A")}}); // written last, yet the oldest
        fStatistics->readHistory();
        TStatPair total;
        fStatistics->retrieveWordsTotal(total);
        EXPECT_EQ(total.Name, QLatin1String(c.text)) << c.createdDaysAgo << " " << c.oldestEntryDaysAgo;
        // The total comes from the entry with the latest time, not from the one written last.
        EXPECT_EQ(total.Value.toLongLong(), 10);
    }
}

// Two saves within one second: the one written last is the newest everywhere.
TEST_F(Statistics, OfEntriesWithTheSameTimeTheOneWrittenLastIsTheNewest) {
    // The entries below use the name of the part the analyser counted, so the tick of the last
    // save carries over to that part.
    fModel->Analyser()->count(QStringLiteral("Normal"));
    ASSERT_EQ(fModel->Analyser()->Results().size(), 1u);
    const QString part = fModel->Analyser()->Results().front().Name;
    const uint32_t second = At(2024, 3, 1);
    // The entry a day earlier only keeps the two tied entries from being the whole history.
    addEntry(second - 86400, {{true, 1, part}});
    addEntry(second, {{true, 100, part}});
    const QUuid last = addEntry(second, {{false, 200, part}});

    TSectionsList list;
    fModel->retrieveSections(list);
    ASSERT_EQ(list.size(), 3u);
    // retrieveSections puts the newest first, and of the two entries at the same second the one
    // written last comes first.
    EXPECT_EQ(list.front()->ID(), last);
    TInternalSections parts;
    fModel->retrieveSectionsFromAnalyser(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts.front().Checked()); // the tick of the last save
    // 200 is the unselected count of the entry written last; the tied entry's 100 is not added.
    EXPECT_EQ(total(), 200);
    TStatPairs points = distribution(TWordDistributionType::wdUnselected);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.front().Value.toULongLong(), 200u);
    fStatistics->retrieveTotalWordsPerTimeFrameSeries(
        TWordsPerTimeFrame::wptfYear, TWordDistributionType::wdUnselected, TWordChartType::wctNumber, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.front().Value.toULongLong(), 200u);
}

// An entry whose parts are not JSON: reported once, naming it and its document, and passed over.
TEST_F(Statistics, AnEntryThatCannotBeReadIsReportedOnceAndLeftOut) {
    std::vector<QString> reports;
    // Reports are collected here to count them and read their text.
    fModel->SetDamageReport([&](const QString& aMessage) { reports.push_back(aMessage); });
    fModel->Analyser()->count(QStringLiteral("Normal"));
    const QString part = fModel->Analyser()->Results().front().Name;
    addEntry(At(2023, 1, 10), {{true, 7, QStringLiteral("Old")}});
    const QUuid readableID =
        addEntry(At(2023, 5, 10), {{false, 50, part}, {true, 30, QStringLiteral("Kept")}});
    const QUuid damagedID = addEntry(At(2023, 5, 20), {{true, 900, part}});
    const QUuid lonelyID = addEntry(At(2023, 9, 1), {{true, 800, part}}); // the only entry of its month
    // Truncated JSON is written straight through a session, so only the reading side ever meets
    // it.
    for (const QUuid& id : {damagedID, lonelyID}) {
        auto session = dmConnection()->OpenSession();
        auto entry = session->objectManager().Find<TSections>(id);
        entry->SetSections(TextToStored(QStringLiteral("[{\"Checked\": true, \"Count\": ")));
        session->objectManager().Update(*entry);
        session->objectManager().Flush();
    }

    // Counting carries the ticks of the newest entry that can be read.
    TInternalSections parts;
    // With the 20 May and September entries unreadable, the newest readable one is 10 May, where
    // that part is unticked.
    fModel->retrieveSectionsFromAnalyser(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts.front().Checked());
    // The statistics read it as the latest entry.
    EXPECT_EQ(total(), 80);
    TStatPairs points = distribution(TWordDistributionType::wdSelected);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.front().Name, QStringLiteral("Kept"));
    // A period shows its latest entry that can be read; a period without one is left out.
    const QString may = PeriodKey(QDate(2023, 5, 1), TWordsPerTimeFrame::wptfMonth, LocaleDateSeparator());
    const QString january =
        PeriodKey(QDate(2023, 1, 1), TWordsPerTimeFrame::wptfMonth, LocaleDateSeparator());
    fStatistics->retrieveTotalWordsPerTimeFrameSeries(
        TWordsPerTimeFrame::wptfMonth, TWordDistributionType::wdSelected, TWordChartType::wctNumber, points);
    // January comes from the Old entry and May from the readable 10 May entry, while September
    // holds only a damaged entry and is dropped.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Name, january);
    EXPECT_EQ(points[1].Name, may);
    EXPECT_EQ(points[1].Value.toULongLong(), 30u);
    // Its report is empty and says it cannot be read.
    TInternalSections report{{true, 1, QStringLiteral("stale")}};
    // The call returns false and empties the list, so no stale parts remain.
    EXPECT_FALSE(fModel->retrieveInternalSections(damagedID, report));
    EXPECT_TRUE(report.empty());

    ASSERT_EQ(reports.size(), 2u); // once for each entry, however often it was met
    const QString document = JoinPath(fModel->Document()->Folder(), fModel->Document()->Filename());
    // The September entry is reported before the May one.
    for (const auto& [message, id] : {std::pair{reports[0], lonelyID}, std::pair{reports[1], damagedID}}) {
        EXPECT_TRUE(message.contains(GuidToString(id))) << message.toStdString();
        EXPECT_TRUE(message.contains(document)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("not a JSON array"))) << message.toStdString();
    }
    // Only the entry that failed is marked as damaged.
    EXPECT_TRUE(fModel->isDamagedEntry(damagedID));
    EXPECT_FALSE(fModel->isDamagedEntry(readableID));
}

// Puts the process in another time zone for one test.
class ScopedTimeZone {
public:
    // Saves whether TZ was set as well as its value, so the destructor can tell an unset TZ from
    // an empty one; tzset() makes the C time functions use the new zone.
    explicit ScopedTimeZone(const char* aZone)
        : fHad(qEnvironmentVariableIsSet("TZ")), fSaved(qgetenv("TZ")) {
        qputenv("TZ", aZone);
        tzset();
    }
    // Restores TZ or removes it, then calls tzset() again so later tests see the earlier zone.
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
    // Walks back from two days until the UTC offset differs, giving the first day count that
    // reaches across a summer-time change; 400 days is the search limit.
    while (days < 400 && now.addDays(-days).offsetFromUtc() == now.offsetFromUtc())
        ++days;
    ASSERT_LT(days, 400) << "no summer-time change in the zone";
    // Half an hour off a whole number of days on the wall clock, on the side where the elapsed time rounds to
    // the other number of days.
    const int shift = now.addDays(-days).offsetFromUtc() - now.offsetFromUtc();
    const qint64 wallAgo = qint64(days) * 86400 + (shift > 0 ? -1800 : 1800);
    fModel->Document()->SetCreated(qint64(NowUnix()) - wallAgo);
    addEntry(NowUnix(), {{true, 10000000, QStringLiteral("All")}});
    // wallAgo / 86400 divides whole numbers, e.g. days 100 with shift 3600 gives 99 and
    // ceil(10000000/99) = 101011; the large word count makes a one-day error visible.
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
    // Selected parts keep their stored order, Intro then End, and Notes alone is unselected.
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
    // Each month keeps its latest entry: 150 from 20 January, not the 100 of 10 January.
    EXPECT_EQ(series(F::wptfMonth, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1=150", "2023" + sep + "2=180"}));
    // Each difference point holds four values, from the previous period's latest (0 before the
    // first) to this period's latest.
    EXPECT_EQ(series(F::wptfMonth, D::wdSelected, C::wctDifference),
              (std::vector<QString>{"2023" + sep + "1=0,150,150,150", "2023" + sep + "2=150,150,180,180"}));
    EXPECT_EQ(series(F::wptfMonth, D::wdUnselected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1=8", "2023" + sep + "2=9"}));
    EXPECT_EQ(series(F::wptfYear, D::wdSelected, C::wctNumber), (std::vector<QString>{"2023=180"}));
    EXPECT_EQ(series(F::wptfQuarter, D::wdSelected, C::wctNumber), (std::vector<QString>{"2023 - Q1=180"}));
    // 10 January is in ISO week 2, 20 January in week 3, and Sunday 5 February in week 5.
    EXPECT_EQ(series(F::wptfWeek, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023 - 2=100", "2023 - 3=150", "2023 - 5=180"}));
    EXPECT_EQ(series(F::wptfDay, D::wdSelected, C::wctNumber),
              (std::vector<QString>{"2023" + sep + "1" + sep + "10=100", "2023" + sep + "1" + sep + "20=150",
                                    "2023" + sep + "2" + sep + "5=180"}));
}

// Week 1 of 2025 and the week of 30 December 2025 (week 1 of 2026) are a year apart: two points, in order.
TEST_F(Statistics, AHistoryAcrossTheTurnOfAYearHasOneWeekPointPerWeekInOrder) {
    const struct {
        QDate date;
        uint64_t words;
    } entries[] = {
        {QDate(2025, 1, 2), 10},   {QDate(2025, 12, 22), 20}, {QDate(2025, 12, 28), 30},
        {QDate(2025, 12, 30), 40}, {QDate(2026, 1, 2), 50},   {QDate(2026, 1, 5), 60},
        {QDate(2026, 12, 29), 70}, {QDate(2027, 1, 2), 80},   {QDate(2027, 1, 4), 90},
    };
    for (const auto& e : entries)
        addEntry(At(e.date.year(), e.date.month(), e.date.day()), {{true, e.words, QStringLiteral("A")}});
    TStatPairs pairs;
    fStatistics->retrieveTotalWordsPerTimeFrameSeries(
        TWordsPerTimeFrame::wptfWeek, TWordDistributionType::wdSelected, TWordChartType::wctNumber, pairs);
    std::vector<QString> text;
    for (const auto& pair : pairs)
        text.push_back(pair.Name + QLatin1Char('=') + pair.Value.toString());
    // 28 December (week 52) outranks 22 December; 30 December 2025 and 2 January 2026 share week 1
    // of 2026, so 50 wins. 29 December 2026 and 2 January 2027 share week 53 of 2026, so 80 wins.
    EXPECT_EQ(text, (std::vector<QString>{"2025 - 1=10", "2025 - 52=30", "2026 - 1=50", "2026 - 2=60",
                                          "2026 - 53=80", "2027 - 1=90"}));
}

TEST_F(Statistics, SeriesFollowEveryChangeOfTheHistory) {
    // refreshHistory reads the stored entries again before every series.
    auto yearly = [&] { // as a click on a chart button
        fStatistics->refreshHistory();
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
    // Written by another program: read again at the next chart, and by the total.
    addEntry(At(2023, 6, 1), {{true, 30, QStringLiteral("A")}, {false, 5, QStringLiteral("B")}});
    // The year keeps its latest selected value, 30, while the total of 35 counts the unselected 5
    // as well.
    EXPECT_EQ(yearly(), (std::vector<QString>{"2022=10", "2023=30"}));
    EXPECT_EQ(total(), 35);
    // Changed by this program: read again at the next chart, also for an entry of the same time.
    fModel->deleteHistory(fModel->Document()->ID(), QUuid());
    addEntry(At(2023, 6, 1), {{true, 40, QStringLiteral("A")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2023=40"}));
    // saveSections stamps its entry with the present time, hence the point for the current year.
    fModel->saveSections({{true, 50, QStringLiteral("A")}});
    EXPECT_EQ(yearly(),
              (std::vector<QString>{"2023=40", QString::number(QDate::currentDate().year()) + "=50"}));
    fModel->deleteHistory(fModel->Document()->ID(), QUuid());
    addEntry(At(2023, 6, 1), {{true, 40, QStringLiteral("A")}});

    // Another copy of the program saves one entry and removes one: the number of entries stays.
    const QUuid removed = addEntry(At(2022, 3, 1), {{true, 60, QStringLiteral("A")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2022=60", "2023=40"}));
    // Another program writes the database file by its path, adding a 2024 entry and deleting the
    // 2022 one, and the series must still change.
    SaveOneAndRemoveOneAsAnotherProgram(static_cast<TdmConnectionSQLite*>(dmConnection())->DatabasePath(),
                                        fModel->Document()->ID(), At(2024, 2, 1),
                                        {{true, 70, QStringLiteral("A")}}, removed);
    EXPECT_EQ(yearly(), (std::vector<QString>{"2023=40", "2024=70"}));
    fModel->deleteHistory(fModel->Document()->ID(), QUuid());
    addEntry(At(2023, 6, 1), {{true, 40, QStringLiteral("A")}});

    // Another document has a history of its own.
    const QUuid first = fModel->Document()->ID();
    // Loading another document switches the history, and loading the first again by its GUID
    // brings its history back.
    fModel->loadDocumentFromFile(writeFile(QStringLiteral("other.txt"), "words"));
    addEntry(At(2021, 1, 5), {{true, 7, QStringLiteral("A")}});
    EXPECT_EQ(yearly(), (std::vector<QString>{"2021=7"}));
    fModel->loadDocumentFromGUID(first);
    EXPECT_EQ(yearly(), (std::vector<QString>{"2023=40"}));
}

// Another copy of the program saves an entry and removes the oldest: until the history is read again every
// figure is of the old reading, and after it every figure is of the new one.
TEST_F(Statistics, EveryFigureComesFromOneReading) {
    constexpr uint32_t kDay = 86400;
    const uint32_t now = NowUnix();
    const QUuid oldest = addEntry(now - 800 * kDay, {{true, 10, QStringLiteral("A")}});
    addEntry(now - 400 * kDay, {{true, 20, QStringLiteral("A")}, {true, 5, QStringLiteral("B")}});
    struct Figures {
        QString within;
        qint64 total = 0;
        double perYear = 0;
        size_t parts = 0;
        std::vector<qulonglong> days;
    };
    auto figures = [&] {
        Figures f;
        TStatPair total;
        fStatistics->retrieveWordsTotal(total);
        f.within = total.Name;
        f.total = total.Value.toLongLong();
        fStatistics->retrieveWordsPerTimeFrame(TWordsPerTimeFrame::wptfYear, f.perYear);
        TStatPairs pairs;
        fStatistics->retrieveWordDistribution(TWordDistributionType::wdAll, pairs);
        f.parts = pairs.size();
        fStatistics->retrieveTotalWordsPerTimeFrameSeries(
            TWordsPerTimeFrame::wptfDay, TWordDistributionType::wdAll, TWordChartType::wctNumber, pairs);
        for (const TStatPair& pair : pairs)
            f.days.push_back(pair.Value.toULongLong());
        return f;
    };
    auto expectFigures = [&](const Figures& aActual, const char* aWithin, qint64 aTotal, double aYears,
                             size_t aParts, const std::vector<qulonglong>& aDays) {
        EXPECT_EQ(aActual.within, QLatin1String(aWithin));
        EXPECT_EQ(aActual.total, aTotal);
        EXPECT_EQ(aActual.perYear, std::ceil(double(aTotal) / aYears));
        EXPECT_EQ(aActual.parts, aParts);
        EXPECT_EQ(aActual.days, aDays);
    };
    fStatistics->readHistory();
    // The oldest entry is 800 days old; the total 25 is 20 + 5 of the latest entry, with two parts
    // and daily values 10 and 25.
    expectFigures(figures(), "within 2 years", 25, 800.0 / 365, 2, {10, 25});

    SaveOneAndRemoveOneAsAnotherProgram(static_cast<TdmConnectionSQLite*>(dmConnection())->DatabasePath(),
                                        fModel->Document()->ID(), now - kDay,
                                        {{true, 70, QStringLiteral("A")}}, oldest);
    // Without a new reading every figure keeps its old value, although the database has changed.
    expectFigures(figures(), "within 2 years", 25, 800.0 / 365, 2, {10, 25});
    EXPECT_TRUE(fStatistics->refreshHistory());
    // With the 800-day entry gone the age is 400 days, and the latest entry holds the single part
    // with 70.
    expectFigures(figures(), "within 1 years", 70, 400.0 / 365, 1, {25, 70});
    EXPECT_FALSE(fStatistics->refreshHistory()); // nothing written since
}

// A week belongs to the year that holds its Thursday, so the days around a turn of the year share its key.
TEST(DateEntry, WeeksAreKeyedByTheIsoWeekYear) {
    const struct {
        QDate date;
        const char* week;
    } cases[] = {
        {QDate(2020, 12, 27), "2020 - 52"}, {QDate(2020, 12, 28), "2020 - 53"},
        {QDate(2021, 1, 1), "2020 - 53"},   {QDate(2021, 1, 3), "2020 - 53"},
        {QDate(2021, 1, 4), "2021 - 1"},    {QDate(2025, 1, 2), "2025 - 1"},
        {QDate(2025, 12, 28), "2025 - 52"}, {QDate(2025, 12, 29), "2026 - 1"},
        {QDate(2025, 12, 30), "2026 - 1"},  {QDate(2026, 1, 1), "2026 - 1"},
        {QDate(2026, 1, 4), "2026 - 1"},    {QDate(2026, 1, 5), "2026 - 2"},
        {QDate(2026, 12, 27), "2026 - 52"}, {QDate(2026, 12, 28), "2026 - 53"},
        {QDate(2026, 12, 31), "2026 - 53"}, {QDate(2027, 1, 1), "2026 - 53"},
        {QDate(2027, 1, 3), "2026 - 53"},   {QDate(2027, 1, 4), "2027 - 1"},
    };
    for (const auto& c : cases) {
        TSections section;
        // Midnight on each date tests the first moment of its week.
        section.SetDateTimeTS(int32_t(DateTimeToUnix(QDateTime(c.date, QTime(0, 0)))));
        const TDateEntry entry(section);
        const QString name = c.date.toString(Qt::ISODate);
        // 1 January 2021 is a Friday whose Thursday falls on 31 December 2020, hence "2020 - 53";
        // Monday 29 December 2025 has its Thursday on 1 January 2026, hence "2026 - 1".
        EXPECT_EQ(entry.WeekIdentifier(), QLatin1String(c.week)) << name.toStdString();
        EXPECT_EQ(PeriodKey(c.date, TWordsPerTimeFrame::wptfWeek, LocaleDateSeparator()),
                  QLatin1String(c.week))
            << name.toStdString();
        EXPECT_EQ(entry.Year(), uint64_t(c.date.year())) << name.toStdString(); // the calendar year
    }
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
        {"the quarter keeps the calendar year, the week the ISO year", QDate(2021, 1, 1), "2021 - Q1",
         "2020 - 53"},
        {"December is Q4", QDate(2024, 12, 30), "2024 - Q4", "2025 - 1"},
    };
    for (const auto& c : cases) {
        TSections section;
        // 23:59 checks that the last minute of the day still maps to that date.
        section.SetDateTimeTS(int32_t(DateTimeToUnix(QDateTime(c.date, QTime(23, 59)))));
        section.SetSections(
            SectionsToStored({{true, 5, QStringLiteral("a")}, {false, 2, QStringLiteral("b")}}));
        const TDateEntry entry(section);
        EXPECT_EQ(entry.Date(), c.date) << c.name;
        EXPECT_EQ(entry.QuarterIdentifier(), QLatin1String(c.quarter)) << c.name;
        // 31 May and 1 June 2023 both fall in the week that starts Monday 29 May, week 22.
        EXPECT_EQ(entry.WeekIdentifier(), QLatin1String(c.week)) << c.name;
        EXPECT_EQ(entry.WordCountSelected(), 5u) << c.name;
        // The counts split by tick: 5 selected and 2 unselected.
        EXPECT_EQ(entry.WordCountUnselected(), 2u) << c.name;
        EXPECT_EQ(entry.InternalSections().size(), 2u) << c.name;
    }
}

} // namespace
