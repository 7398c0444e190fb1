/*
 * Tests of the history model: saving an entry, listing entries, tidying a day's entries, deleting,
 * generating a sample history, and transferring one document's history to another. The History
 * fixture loads two documents and reopens the book by ID last, so the book is the open document
 * that saving, listing and tidying act on. The Transfer fixture runs transferHistory on a worker
 * thread and polls progressSnapshot from the test thread. Once a message shows, it starts a second
 * writer, so each transfer test also checks the steps shown and the bar value at each step while
 * another write goes on.
 */
#include <QDateTime>
#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <thread>

#include "Core/Core.Errors.h"
#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.SQLite.h"
#include "ModelFixture.h"
#include "tests/Source/Core/QtPrinters.h"
namespace {

// Both documents are loaded from files with the same content, so only their IDs tell them apart.
// fConfig is attached by pointer after the loads, so a test can change its settings before it
// calls the model.
class History : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        fModel->loadDocumentFromFile(writeFile(QStringLiteral("book.txt"), "words"));
        fBook = fModel->Document()->ID();
        fModel->loadDocumentFromFile(writeFile(QStringLiteral("other.txt"), "words"));
        fOther = fModel->Document()->ID();
        fModel->loadDocumentFromGUID(fBook);
        fModel->SetConfig(&fConfig);
    }

    // Unix time of the given clock time on the current local date. For example, Today(0) and
    // Today(23, 59, 59) are the first and last seconds of today, which the tidy test uses to probe
    // the day's bounds.
    static uint32_t Today(int aHour, int aMinute = 0, int aSecond = 0) {
        return DateTimeToUnix(QDateTime(QDate::currentDate(), QTime(aHour, aMinute, aSecond)));
    }

    // The DateTimeTS of each entry, in list order, so one comparison checks both the values and
    // their order.
    static std::vector<int32_t> Times(const TSectionsList& aList) {
        std::vector<int32_t> times;
        for (const auto& entry : aList)
            times.push_back(entry->DateTimeTS());
        return times;
    }

    QUuid fBook;
    QUuid fOther;
    TConfig fConfig{QString()};
    // One checked part of 120 words and one unchecked part of 2000 words. The tests expect a total
    // of 2120, so an unchecked part still counts towards the total.
    const TInternalSections fParts{{true, 120, QStringLiteral("Introduction")},
                                   {false, 2000, QStringLiteral("Chapter")}};
};

// Saving an empty list writes no entry at all. A non-empty list gives one entry that is stamped
// between the times read before and after the save, and has a CreateTS but no ModifyTS.
TEST_F(History, SavingStoresOneEntryWithTheStoredJsonAndTheTotalOfAllParts) {
    fModel->saveSections({});
    EXPECT_TRUE(entriesOf(fBook).empty());

    const uint32_t before = NowUnix();
    fModel->saveSections(fParts);
    const TSectionsList entries = entriesOf(fBook);
    ASSERT_EQ(entries.size(), 1u);
    const TSections& entry = *entries.front();
    EXPECT_EQ(entry.TotalWords(), 2120);
    EXPECT_EQ(entry.Sections(), SectionsToStored(fParts));
    EXPECT_GE(uint32_t(entry.DateTimeTS()), before);
    EXPECT_LE(uint32_t(entry.DateTimeTS()), NowUnix());
    EXPECT_TRUE(entry.CreateTS().has_value());
    EXPECT_FALSE(entry.ModifyTS().has_value());
    EXPECT_TRUE(entriesOf(fOther).empty());
}

// The total is kept in 32 bits: 4294967295 + 2 = 2^32 + 1, which wraps to 1.
TEST_F(History, TheTotalWrapsIn32Bits) {
    fModel->saveSections({{true, 4294967295ull, QStringLiteral("A")}, {true, 2, QStringLiteral("B")}});
    EXPECT_EQ(entriesOf(fBook).front()->TotalWords(), 1);
}

// The entries are added out of time order, and one of them belongs to the other document.
// retrieveSections returns only the open document's entries, newest first.
TEST_F(History, EntriesAreListedNewestFirstAndTurnBackIntoParts) {
    const QUuid older = addEntry(1000, fParts);
    addEntry(3000, {{true, 1, QStringLiteral("Newest")}});
    addEntry(2000, {{true, 1, QStringLiteral("Middle")}});
    addEntry(5000, fParts, fOther);
    TSectionsList list;
    fModel->retrieveSections(list);
    EXPECT_EQ(Times(list), (std::vector<int32_t>{3000, 2000, 1000}));
    EXPECT_EQ(list[2]->ID(), older);
    EXPECT_EQ(list[2]->FileID(), fBook);
    EXPECT_EQ(list[2]->TotalWords(), 2120);
    for (const auto& entry : list)
        EXPECT_TRUE(entry->Sections().isNull()); // the parts are read for a report only

    // The list starts with a non-empty value, so the check shows that retrieveInternalSections
    // replaces the list rather than appending to it, and that a missing ID leaves the list
    // untouched.
    TInternalSections parts{{true, 9, QStringLiteral("kept")}};
    fModel->retrieveInternalSections(older, parts);
    EXPECT_EQ(parts, fParts);
    fModel->retrieveInternalSections(QUuid::createUuid(), parts); // a missing entry changes nothing
    EXPECT_EQ(parts, fParts);
}

// The book's entries are yesterday 23:59:59, today 00:00:00, 02:00 and 23:59:59. The other
// document holds today's 01:00, 03:00 and 04:00. With two kept per day, only the book's 00:00:00
// entry goes: today's two newest stay, and yesterday's entry stays even though it is a second
// before midnight. Entries are listed oldest first.
TEST_F(History, TidyKeepsTheNewestEntriesOfTodayOfTheOpenDocumentOnly) {
    fConfig.SetMonitorDocFiles(true);
    fConfig.SetKeepHistoryPerDay(2);
    const uint32_t yesterday = DateTimeToUnix(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59)));
    addEntry(yesterday, fParts);
    addEntry(Today(0, 0, 0), fParts);
    addEntry(Today(1), fParts, fOther);
    addEntry(Today(2), fParts);
    addEntry(Today(3), fParts, fOther);
    addEntry(Today(4), fParts, fOther);
    addEntry(Today(23, 59, 59), fParts);
    fModel->tideSections(); // the open document is the book
    EXPECT_EQ(Times(entriesOf(fBook)),
              (std::vector<int32_t>{int32_t(yesterday), int32_t(Today(2)), int32_t(Today(23, 59, 59))}));
    // The other manuscript's three entries of today are its own: none is removed for the book.
    EXPECT_EQ(Times(entriesOf(fOther)),
              (std::vector<int32_t>{int32_t(Today(1)), int32_t(Today(3)), int32_t(Today(4))}));

    // The other document is made the open one, and its limit is lowered to one, so tidying now
    // keeps only its 04:00 entry and leaves the book's three entries alone.
    fModel->loadDocumentFromGUID(fOther);
    fConfig.SetKeepHistoryPerDay(1);
    fModel->tideSections();
    EXPECT_EQ(Times(entriesOf(fOther)), std::vector<int32_t>{int32_t(Today(4))});
    EXPECT_EQ(entriesOf(fBook).size(), 3u);
}

// MonitorDocFiles is left unset here, so tideSections removes nothing even with a limit of one per
// day.
TEST_F(History, TidyDoesNothingWithoutMonitoring) {
    fConfig.SetKeepHistoryPerDay(1);
    addEntry(Today(1), fParts);
    addEntry(Today(2), fParts);
    fModel->tideSections();
    EXPECT_EQ(entriesOf(fBook).size(), 2u);
}

// A non-null entry ID deletes just that entry, whatever document ID is passed with it. A null
// entry ID deletes every entry of the given document and leaves the other document's entries.
TEST_F(History, DeletingOneEntryOrTheWholeHistoryOfADocument) {
    const QUuid first = addEntry(1000, fParts);
    addEntry(2000, fParts);
    addEntry(3000, fParts, fOther);
    fModel->deleteHistory(fBook, QUuid::createUuid()); // no such entry
    EXPECT_EQ(entriesOf(fBook).size(), 2u);
    fModel->deleteHistory(fOther, first); // the document ID is not compared
    EXPECT_EQ(Times(entriesOf(fBook)), std::vector<int32_t>{2000});
    fModel->deleteHistory(fBook, QUuid());
    EXPECT_TRUE(entriesOf(fBook).empty());
    EXPECT_EQ(entriesOf(fOther).size(), 1u);
}

// The start time is read before the call and the end time after it, because the clock moves while
// the sample is generated. Entries are read oldest first, so entries.front() is the first sample
// entry.
TEST_F(History, TheSampleHistoryCoversTwentyFiveMonthsBeforeNow) {
    const QDateTime start = QDateTime::currentDateTime();
    fModel->generateSampleHistory();
    const uint32_t end = NowUnix();
    const TSectionsList entries = entriesOf(fBook);
    ASSERT_GE(entries.size(), 30u);
    const uint32_t first = uint32_t(entries.front()->DateTimeTS());
    // The first entry falls between 25 months before the start and 25 months before the current
    // time.
    EXPECT_GE(first, DateTimeToUnix(start.addMonths(-25)));
    EXPECT_LE(first, DateTimeToUnix(QDateTime::currentDateTime().addMonths(-25)));
    for (const auto& entry : entries) {
        EXPECT_LT(uint32_t(entry->DateTimeTS()), end);
        const TInternalSections parts = SectionsFromStored(entry->Sections());
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0].Name(), QStringLiteral("Introduction"));
        EXPECT_EQ(parts[1].Name(), QStringLiteral("Chapter"));
        EXPECT_EQ(parts[2].Name(), QStringLiteral("Conclusion"));
        EXPECT_TRUE(parts[0].Checked() && parts[1].Checked() && parts[2].Checked());
        EXPECT_LT(parts[0].Count(), 3000u);
        EXPECT_LT(parts[1].Count(), 6000u);
        EXPECT_LT(parts[2].Count(), 3000u);
        // The stored total equals the sum of the three parts, each of which is below its bound.
        EXPECT_EQ(uint64_t(entry->TotalWords()), parts[0].Count() + parts[1].Count() + parts[2].Count());
        EXPECT_FALSE(entry->Sections().contains(QByteArray("\n", 2))); // one line
    }
    // Consecutive entries are at most 25 days apart, so the sample leaves no long gaps across the
    // 25 months.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i]->DateTimeTS() - entries[i - 1]->DateTimeTS(), 25 * 86400);
}

// Runs the transfer on a worker and records every distinct progress message it shows.
class Transfer : public History {
protected:
    // The test thread polls every 5 ms. It records a snapshot only when the message changes, so
    // each message keeps the first bar value seen with it. The first non-empty message starts a
    // thread that adds an entry for fThird during the transfer. That thread is joined before the
    // worker. The final snapshot is appended after the worker ends, and a leading empty message,
    // seen before the worker started, is dropped.
    std::vector<std::pair<QString, double>> run(bool aDeleteTarget) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            fModel->transferHistory(fBook, fOther, aDeleteTarget);
            done = true;
        });
        std::vector<std::pair<QString, double>> seen;
        std::thread meanwhile; // another writer during the transfer, as the UI thread may be
        while (!done) {
            const auto snapshot = fModel->progressSnapshot();
            if (seen.empty() || seen.back().first != snapshot.first) seen.push_back(snapshot);
            if (!meanwhile.joinable() && !snapshot.first.isEmpty())
                meanwhile = std::thread([this] { fMeanwhile = addEntry(99, fParts, fThird); });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (meanwhile.joinable()) meanwhile.join();
        worker.join();
        seen.push_back(fModel->progressSnapshot());
        if (!seen.empty() && seen.front().first.isEmpty()) seen.erase(seen.begin());
        return seen;
    }

    // Collapses consecutive repeats, such as the final snapshot that run appends after its last
    // polled one.
    static std::vector<QString> Messages(const std::vector<std::pair<QString, double>>& aSeen) {
        std::vector<QString> messages;
        for (const auto& step : aSeen)
            if (messages.empty() || messages.back() != step.first) messages.push_back(step.first);
        return messages;
    }

    // A document ID that is used only by the concurrent writer. The transfer must not remove or
    // hide that writer's entry.
    QUuid fThird = QUuid::createUuid();
    QUuid fMeanwhile;
};

// The source has three entries and the target has two, which are removed one by one. There are
// five writes in all, and each fills 90/5 = 18 of the bar. "Removing 1" shows 18, and
// "Transferring 1/3" follows two removals and one copy, so it shows 3 × 18 = 54. Saving shows 90
// and Done shows 100.
TEST_F(Transfer, DeletingTheTargetHistoryShowsEveryStepInOrder) {
    for (uint32_t t : {100u, 200u, 300u})
        addEntry(t, fParts);
    for (uint32_t t : {10u, 20u})
        addEntry(t, fParts, fOther);
    // The source IDs are taken before the transfer, to check that no copy reuses a source entry's
    // ID.
    const std::vector<QUuid> sourceIDs = [&] {
        std::vector<QUuid> ids;
        for (const auto& entry : entriesOf(fBook))
            ids.push_back(entry->ID());
        return ids;
    }();

    const auto seen = run(true);
    EXPECT_EQ(Messages(seen),
              (std::vector<QString>{
                  "Checking source...", "Retrieving source history...", "Found 3 history entries",
                  "Checking target history...", "Deleting target history...", "Removing 1 history entry...",
                  "Removing 2 history entry...", "Copying source history entries...",
                  "Transferring 1/3 history entry...", "Transferring 2/3 history entry...",
                  "Transferring 3/3 history entry...", "Saving target history...", "Done"}));
    // The bar covers the whole write: two entries removed and three copied fill the 90 % before the saving.
    const std::map<QString, double> expected{{"Removing 1 history entry...", 90.0 / 5},
                                             {"Transferring 1/3 history entry...", 90.0 * 3 / 5},
                                             {"Saving target history...", 90.0}};
    for (const auto& step : seen)
        if (const auto value = expected.find(step.first); value != expected.end()) {
            EXPECT_DOUBLE_EQ(step.second, value->second) << step.first.toStdString();
        }
    // The bar never goes back between recorded steps, across the removal, copy and saving phases.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].second, seen[i - 1].second) << "the bar went back at " << seen[i].first.toStdString();
    EXPECT_EQ(fModel->progressSnapshot(), std::make_pair(QStringLiteral("Done"), 100.0));

    // The copies keep the source times and stored parts under new IDs. The source keeps its three
    // entries, and the concurrent writer's entry is saved as well.
    const TSectionsList target = entriesOf(fOther);
    EXPECT_EQ(Times(target), (std::vector<int32_t>{100, 200, 300}));
    for (const auto& entry : target) {
        EXPECT_EQ(std::count(sourceIDs.begin(), sourceIDs.end(), entry->ID()), 0);
        EXPECT_EQ(entry->Sections(), SectionsToStored(fParts));
    }
    EXPECT_EQ(Times(entriesOf(fBook)), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(entriesOf(fThird).size(), 1u);
}

// The source entry gets CreateTS 5 and ModifyTS 7. The copy keeps the source's time, total and
// ModifyTS 7, but its CreateTS is its own insert time, at or after the start of the run.
TEST_F(Transfer, ACopyKeepsTheSourceValuesAndGetsItsOwnInsertStamp) {
    const QUuid id = addEntry(100, fParts);
    auto source = dmConnection()->OpenSession()->objectManager().Find<TSections>(id);
    source->SetCreateTS(5);
    source->SetModifyTS(7);
    // The row of all seven column values is written through the connection, so the stored stamps
    // are 5 and 7 as set.
    TDbRow row;
    for (int c = 0; c < 7; ++c)
        row.push_back(source->Value(c));
    dmConnection()->GetConnection()->Update(TSections::ClassMapping(), row);

    const qint64 start = NowUnix();
    run(false);
    const TSectionsList target = entriesOf(fOther);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0]->DateTimeTS(), 100);
    EXPECT_EQ(target[0]->TotalWords(), 2120);
    EXPECT_EQ(target[0]->ModifyTS(), std::optional<qint64>(7));
    ASSERT_TRUE(target[0]->CreateTS().has_value());
    EXPECT_GE(*target[0]->CreateTS(), start);
    EXPECT_EQ(entriesOf(fBook).front()->CreateTS(), std::optional<qint64>(5)); // the source row stays
}

// Without deleting, no removal step is shown, and Saving and then Done are the last two messages.
// The target keeps its own entry at 10 next to the copy at 100, listed oldest first.
TEST_F(Transfer, WithoutDeletingTheTargetKeepsItsOwnEntries) {
    addEntry(100, fParts);
    addEntry(10, fParts, fOther);
    const auto seen = run(false);
    const std::vector<QString> messages = Messages(seen);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), QStringLiteral("Deleting target history...")), 0);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], QStringLiteral("Saving target history..."));
    EXPECT_EQ(messages.back(), QStringLiteral("Done"));
    EXPECT_EQ(Times(entriesOf(fOther)), (std::vector<int32_t>{10, 100}));
}

// Three hundred entries for each document are saved in one session and flushed once, before the
// timer starts. The transfer then removes 300 entries and copies 300 within 8 seconds.
TEST_F(Transfer, ALongHistoryIsPacedWithinAFewSeconds) {
    // At 100 ms an entry, 300 entries and 300 removals would take a minute.
    auto session = dmConnection()->OpenSession();
    for (uint32_t t = 1; t <= 300; ++t) {
        for (const QUuid& document : {fBook, fOther}) {
            TSections entry;
            entry.SetFileID(document);
            entry.SetDateTimeTS(int32_t(t));
            entry.SetSections(SectionsToStored(fParts));
            session->objectManager().Save(entry);
        }
    }
    session->objectManager().Flush();
    QElapsedTimer timer;
    timer.start();
    const auto seen = run(true);
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(seen.back(), std::make_pair(QStringLiteral("Done"), 100.0));
    EXPECT_EQ(entriesOf(fOther).size(), 300u);
    EXPECT_EQ(entriesOf(fBook).size(), 300u);
}

TEST_F(Transfer, ALongHistoryMovesTheBarInStepsAndKeepsTheOrderOfEqualTimes) {
    // 1,000 entries, every ten of them saved within one second and told apart by their parts.
    auto session = dmConnection()->OpenSession();
    for (uint32_t i = 0; i < 1000; ++i) {
        TSections entry;
        entry.SetFileID(fBook);
        // Integer division puts i = 0..9 at time 1000, 10..19 at 1001, and so on up to 990..999 at
        // 1099. The count stored in each entry's part is i, which lets the check tell equal times
        // apart.
        entry.SetDateTimeTS(int32_t(1000 + i / 10));
        entry.SetSections(SectionsToStored({{true, i, QStringLiteral("Chapter")}}));
        session->objectManager().Save(entry);
    }
    session->objectManager().Flush();
    const auto seen = run(false);
    std::vector<double> steps;
    for (const auto& step : seen) {
        if (!step.first.startsWith(QStringLiteral("Transferring "))) continue;
        steps.push_back(step.second);
        // The bar shows the share of the entries its message names, of the 90 % before the saving. (The
        // progress is sampled, so a step the worker passed quickly, even the last one, may go unseen on a
        // busy machine.)
        const int done = step.first.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 0, 0).toInt();
        EXPECT_DOUBLE_EQ(step.second, done * 0.09) << step.first.toStdString();
        EXPECT_EQ(done % 10, 0) << step.first.toStdString();
    }
    // Steps of ten entries, none of them split: fewer steps than entries, each one further.
    EXPECT_GE(steps.size(), 10u);
    EXPECT_LE(steps.size(), 100u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(seen.back(), std::make_pair(QStringLiteral("Done"), 100.0));
    const TSectionsList copies = entriesOf(fOther);
    ASSERT_EQ(copies.size(), 1000u);
    // Copy i must carry count i, so entries that share a second come out in the order the source
    // held them.
    for (uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(SectionsFromStored(copies[i]->Sections()).front().Count(), i) << i;
}

// The source has 100, 200, 666 and 700, and the target has 10. With the target deleted first there
// are five writes: the removal, then the copies of 100 and 200, after which the insert at 666 is
// refused. The transfer throws EDatabaseError, the removal and both copies are undone, and the
// progress stays at 2/4 with (1 + 2) × 90/5 = 54.
TEST_F(Transfer, AWriteThatFailsLeavesBothHistoriesAsTheyWereAndTheProgressAtTheStepReached) {
    addEntry(100, fParts);
    addEntry(200, fParts);
    addEntry(666, fParts);
    addEntry(700, fParts);
    addEntry(10, fParts, fOther);
    // The database refuses the copy of the entry at 666, after the target's removals and two copies were
    // made.
    auto* module = static_cast<TdmConnectionSQLite*>(dmConnection());
    // A second SQLite connection to the module's database file adds the trigger outside the model,
    // so the model's own write path meets the refusal.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(module->DatabasePath().toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON Sections WHEN NEW.DateTimeTS = 666 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_THROW(fModel->transferHistory(fBook, fOther, true), EDatabaseError);
    EXPECT_EQ(Times(entriesOf(fOther)), std::vector<int32_t>{10});
    EXPECT_EQ(Times(entriesOf(fBook)), (std::vector<int32_t>{100, 200, 666, 700}));
    // The progress followed the copying entry by entry up to the one refused.
    // One removed and two of four copied: three fifths of the 90 % before the saving.
    EXPECT_EQ(fModel->progressSnapshot(),
              std::make_pair(QStringLiteral("Transferring 2/4 history entry..."), 90.0 * 3 / 5));
}

} // namespace
