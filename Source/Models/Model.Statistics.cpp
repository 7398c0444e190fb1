/*
 * Turns the saved history of the current document into the figures of the statistics page.
 * readHistory clears the cached state, opens one session on first use and keeps it, then refreshes
 * the entry list and loads the latest readable entry until the history reports itself current.
 * refreshHistory and readIfNotRead decide when that reading is repeated. The retrieve methods read
 * only that cached state: the latest entry's parts, the document's age in days and, for the
 * series, per-entry totals fetched lazily through totalsOf, which skips and reports damaged
 * entries.
 */
#include "Models/Model.Statistics.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Errors.h"
#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.Base.h"
#include "Models/Model.Main.h"
#include "component/common/AsciiCase.h"

namespace {

// Opens a session on the shared connection, which must exist (assertion); its object manager is
// set not to own the objects it loads.
IDatabaseSessionRef OpenSession() {
    QS_ASSERT(dmConnection());
    IDatabaseSessionRef session = dmConnection()->OpenSession();
    session->objectManager().SetOwnsObjects(false);
    return session;
}

// Whether a part belongs to the chosen distribution; an enum value outside the three cases selects
// nothing.
bool Wanted(const TInternalSection& aPart, TWordDistributionType aType) {
    switch (aType) {
    case TWordDistributionType::wdSelected:
        return aPart.Checked();
    case TWordDistributionType::wdUnselected:
        return !aPart.Checked();
    case TWordDistributionType::wdAll:
        return true;
    }
    return false;
}

uint64_t WordsOf(const TSectionTotals& aTotals, TWordDistributionType aType) {
    switch (aType) {
    case TWordDistributionType::wdSelected:
        return aTotals.Selected;
    case TWordDistributionType::wdUnselected:
        return aTotals.Unselected;
    case TWordDistributionType::wdAll:
        return aTotals.Selected + aTotals.Unselected;
    }
    return 0;
}

// Months 1 to 3 give Q1, and so on: November is (11 - 1) / 3 + 1 = 4, so a date in November 2023
// gives "2023 - Q4".
QString QuarterKey(const QDate& aDate) {
    return QStringLiteral("%1 - Q%2").arg(aDate.year()).arg((aDate.month() - 1) / 3 + 1);
}

QString MonthKey(const QDate& aDate, const QString& aSeparator) {
    return QString::number(aDate.year()) + aSeparator + QString::number(aDate.month());
}

QString DayKey(const QDate& aDate, const QString& aSeparator) {
    return MonthKey(aDate, aSeparator) + aSeparator + QString::number(aDate.day());
}

// The ISO week with the year it belongs to, the one that holds its Thursday: 1 January 2021 is "2020 - 53"
// and 30 December 2025 "2026 - 1", so every week is one period and the keys follow time.
QString WeekKey(const QDate& aDate) {
    int year = 0;
    const int week = aDate.weekNumber(&year);
    return QStringLiteral("%1 - %2").arg(year).arg(week);
}

constexpr uint32_t kSecondsPerDay = 86400;

// The date of a stored time, as UnixToDateTime gives it, without the time of day.
QDate StoredDate(uint32_t aStored) {
    // Whole days since the Unix epoch, with the remainder dropped: 86399 gives 1 January 1970 and
    // 86400 gives 2 January.
    return QDate(1970, 1, 1).addDays(aStored / kSecondsPerDay);
}

QString Candle(uint64_t aOpen, uint64_t aHigh, uint64_t aLow, uint64_t aClose) {
    return QStringLiteral("%1,%2,%3,%4").arg(aOpen).arg(aHigh).arg(aLow).arg(aClose);
}

} // namespace

QString LocaleDateSeparator() {
    return FormatSeparator(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

// Picks the key builder for the time frame; only month and day use aSeparator, and a value outside
// the five cases gives an empty key.
QString PeriodKey(const QDate& aDate, TWordsPerTimeFrame aTimeFrame, const QString& aSeparator) {
    switch (aTimeFrame) {
    case TWordsPerTimeFrame::wptfYear:
        return QString::number(aDate.year());
    case TWordsPerTimeFrame::wptfQuarter:
        return QuarterKey(aDate);
    case TWordsPerTimeFrame::wptfMonth:
        return MonthKey(aDate, aSeparator);
    case TWordsPerTimeFrame::wptfWeek:
        return WeekKey(aDate);
    case TWordsPerTimeFrame::wptfDay:
        return DayKey(aDate, aSeparator);
    }
    return QString();
}

// Dates come from the stored seconds through StoredDate, so the time of day is ignored; fWeek
// holds the ISO week without its year.
TDateEntry::TDateEntry(const TSections& aSection)
    : fDateTimeTS(static_cast<uint32_t>(aSection.DateTimeTS())) {
    fDate = StoredDate(static_cast<uint32_t>(aSection.DateTimeTS()));
    fYear = static_cast<uint64_t>(fDate.year());
    fMonth = static_cast<uint16_t>(fDate.month());
    fDay = static_cast<uint16_t>(fDate.day());
    fWeek = static_cast<uint16_t>(fDate.weekNumber());
    if (aSection.Sections().isNull()) return;
    // SectionsFromStored raises EUnreadableData for text that is not a JSON array, and the
    // constructor lets it pass to the caller.
    fInternalSections = SectionsFromStored(aSection.Sections());
    for (const TInternalSection& part : fInternalSections)
        (part.Checked() ? fWordCountSelected : fWordCountUnselected) += part.Count();
}

QString TDateEntry::QuarterIdentifier() const {
    return QuarterKey(fDate);
}

QString TDateEntry::MonthIdentifier() const {
    return MonthKey(fDate, LocaleDateSeparator());
}

QString TDateEntry::DayIdentifier() const {
    return DayKey(fDate, LocaleDateSeparator());
}

QString TDateEntry::WeekIdentifier() const {
    return WeekKey(fDate);
}

TModelStatistics::TModelStatistics(TModelMain* aModelMain) : fModelMain(aModelMain) {
    QS_ASSERT(aModelMain);
}

TModelStatistics::~TModelStatistics() = default;

void TModelStatistics::readHistory() {
    // The last reading is cleared first, so with no document every figure reports no history.
    fSection.reset();
    fParts.clear();
    fDaysBetween = 0;
    const TDocument* document = fModelMain->Document();
    if (!document) return;
    if (!fHistoryReader) fHistoryReader = OpenSession();
    TObjectManager& manager = fHistoryReader->objectManager();
    // The entry list and the latest entry are two reads: a write by another connection in between would
    // mix two histories, so the reading is made again (a writer that never stops gets the last one).
    constexpr int kTries = 3;
    for (int i = 0; i < kTries; ++i) {
        fHistory.Refresh(manager, document->ID());
        loadLatestEntry(manager);
        // Current holds when nothing was written since this pass's Refresh; the loop then stops.
        if (fHistory.Current(manager, document->ID())) break;
    }
}

bool TModelStatistics::refreshHistory() {
    const TDocument* document = fModelMain->Document();
    // Nothing is read when a document, a session and an unchanged history are all present; any one
    // missing forces a full reading.
    if (document && fHistoryReader && fHistory.Current(fHistoryReader->objectManager(), document->ID()))
        return false;
    readHistory();
    return true;
}

void TModelStatistics::readIfNotRead() {
    const TDocument* document = fModelMain->Document();
    if (!document || !fHistoryReader || !fHistory.Holds(document->ID())) readHistory();
}

void TModelStatistics::loadLatestEntry(TObjectManager& aManager) {
    const TDocument* document = fModelMain->Document();
    fParts.clear();
    // newestReadableEntry fills fParts with the parts of the entry it returns; when it returns
    // none, the age stays 0.
    fSection = fModelMain->newestReadableEntry(aManager, fParts);
    fDaysBetween = 0;
    if (!fSection) return;
    // The document is as old as the earlier of its creation and its oldest entry: a history can be older
    // than the row (transferred from a moved file, or generated as the sample).
    int64_t since = static_cast<uint32_t>(document->Created());
    if (!fHistory.Entries().empty())
        since = std::min<int64_t>(since, fHistory.Entries().front().DateTimeTS);
    // Both times on the same wall clock, as stored: a change to or from summer time in between moves no
    // day boundary.
    const qint64 seconds = qint64(NowUnix()) - since;
    // Whole days, rounded down, from the absolute difference, so a time in the future still gives
    // a non-negative age: 90000 seconds give 1 day.
    fDaysBetween = static_cast<uint64_t>(std::llabs(seconds) / 86400);
}

std::optional<TSectionTotals> TModelStatistics::totalsOf(TObjectManager& aManager, size_t aIndex) {
    const THistoryTotals::TEntry& entry = fHistory.Entries()[aIndex];
    if (fModelMain->isDamagedEntry(entry.ID)) return std::nullopt;
    try {
        return fHistory.Totals(aManager, aIndex);
    } catch (const EUnreadableData& error) {
        fModelMain->reportDamagedEntry(entry.ID, entry.DateTimeTS, error);
        return std::nullopt;
    }
}

void TModelStatistics::retrieveWordsTotal(TStatPair& aPair) {
    readIfNotRead();
    if (!fSection) {
        aPair = {QStringLiteral("within 0 days"), QVariant(qint64(0))};
        return;
    }
    QString age;
    // Age text in whole units, rounded down: 400 days give "1 years", 45 days "1 month(s)", 365
    // days "12 month(s)" and 10 days "10 day(s)".
    if (fDaysBetween > 365)
        age = QStringLiteral("%1 years").arg(fDaysBetween / 365);
    else if (fDaysBetween < 30)
        age = QStringLiteral("%1 day(s)").arg(fDaysBetween);
    else
        age = QStringLiteral("%1 month(s)").arg(fDaysBetween / 30);
    aPair = {QStringLiteral("within %1").arg(age), QVariant(qint64(fSection->TotalWords()))};
}

void TModelStatistics::retrieveWordsPerTimeFrame(TWordsPerTimeFrame aTimeFrame, double& aWords) {
    readIfNotRead();
    aWords = 0;
    if (!fSection) return;
    double years = static_cast<double>(fDaysBetween) / 365.0;
    // A history younger than a year counts as one year, so the per-year figure never exceeds the
    // total.
    if (years < 1.0) years = 1.0;
    double divisor = 1.0;
    switch (aTimeFrame) {
    case TWordsPerTimeFrame::wptfYear:
        divisor = years;
        break;
    case TWordsPerTimeFrame::wptfQuarter:
        divisor = years * 4;
        break;
    case TWordsPerTimeFrame::wptfMonth:
        divisor = years * 12;
        break;
    case TWordsPerTimeFrame::wptfWeek:
        divisor = years * 52;
        break;
    // A document created today counts its day as one.
    case TWordsPerTimeFrame::wptfDay:
        divisor = fDaysBetween > 0 ? static_cast<double>(fDaysBetween) : 1.0;
        break;
    }
    // Rounded up: 1000 words over 730 days give 2 years, a month divisor of 24 and 41.67, reported
    // as 42.
    aWords = std::ceil(static_cast<double>(fSection->TotalWords()) / divisor);
}

void TModelStatistics::retrieveWordDistribution(TWordDistributionType aType, TStatPairs& aPoints) {
    readIfNotRead();
    aPoints.clear();
    // Parts keep their stored order, and only the parts of the latest readable entry are listed.
    for (const TInternalSection& part : fParts)
        if (Wanted(part, aType))
            aPoints.push_back({part.Name(), QVariant(static_cast<qulonglong>(part.Count()))});
}

void TModelStatistics::retrieveTotalWordsPerTimeFrameSeries(TWordsPerTimeFrame aTimeFrame,
                                                            TWordDistributionType aType,
                                                            TWordChartType aWordChartType,
                                                            TStatPairs& aWords) {
    aWords.clear();
    readIfNotRead();
    // Without a document readIfNotRead opened no session, so the series stays empty here before
    // the session is used.
    if (!fModelMain->Document()) return;
    TObjectManager& manager = fHistoryReader->objectManager();

    // Each period shows its latest readable entry, in the order of the periods' first entries; only those
    // entries' words are needed.
    const QString separator = LocaleDateSeparator();
    const std::vector<THistoryTotals::TEntry>& entries = fHistory.Entries();
    std::unordered_map<UString, size_t> periodOf; // keys folded to ASCII lower case
    std::vector<std::vector<size_t>> members;     // per period, the indexes of its entries, oldest first
    uint32_t day = 0;                             // the entries of one day share their period
    size_t period = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A key is built only when an entry falls on a different day from the one before it;
        // entries of the same day join the last period found.
        if (i == 0 || entries[i].DateTimeTS / kSecondsPerDay != day) {
            day = entries[i].DateTimeTS / kSecondsPerDay;
            const QString key = PeriodKey(StoredDate(entries[i].DateTimeTS), aTimeFrame, separator);
            const UString folded = AsciiLowerCase(
                UStringView(reinterpret_cast<const char16_t*>(key.utf16()), static_cast<size_t>(key.size())));
            // Keys that are equal after ASCII lower case share a period; a new key adds a pair
            // with an empty value and an empty member list, so pairs keep the order of first
            // appearance.
            const auto [found, added] = periodOf.emplace(folded, members.size());
            period = found->second;
            if (added) {
                aWords.push_back({key, QVariant()});
                members.emplace_back();
            }
        }
        members[period].push_back(i);
    }
    // A period whose entries all cannot be read is left out.
    std::vector<uint64_t> values;
    values.reserve(members.size());
    size_t kept = 0;
    for (size_t p = 0; p < members.size(); ++p) {
        std::optional<TSectionTotals> totals;
        // Walks the period's entries from newest to oldest and stops at the first one whose totals
        // can be read.
        for (auto entry = members[p].rbegin(); !totals && entry != members[p].rend(); ++entry)
            totals = totalsOf(manager, *entry);
        if (!totals) continue;
        values.push_back(WordsOf(*totals, aType));
        // Compacts the pairs in place: kept never exceeds p, so values[k] and aWords[k] stay
        // aligned after skipped periods.
        aWords[kept++] = std::move(aWords[p]);
    }
    aWords.resize(kept);
    // In the difference chart each candle opens and peaks at the previous value and closes at its
    // own: values 100, 150, 120 give "0,100,100,100", "100,100,150,150" and "150,150,120,120".
    for (size_t i = 0; i < aWords.size(); ++i) {
        if (aWordChartType == TWordChartType::wctNumber)
            aWords[i].Value = QVariant(static_cast<qulonglong>(values[i]));
        else if (i == 0)
            aWords[i].Value = Candle(0, values[i], values[i], values[i]);
        else
            aWords[i].Value = Candle(values[i - 1], values[i - 1], values[i], values[i]);
    }
}
