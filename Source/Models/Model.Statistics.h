// Figures of the "Statistics" tab, computed from the saved history of the model's current document. Every
// figure comes from one reading of the history: the latest entry, the document's age and the list of
// entries, read together through one connection kept between readings. The words of each entry are read
// once per document and kept (THistoryTotals). A page that shows several figures reads the history anew
// when it is shown and, on any later action, only when anyone (this program or another) wrote to the
// database since: the connection's data version says so without reading a table.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Core/Core.Database.Entities.h"
#include "Core/Core.Database.Session.Types.h"
#include "Models/Model.HistoryTotals.h"
#include "Models/Model.Sections.h"

class TModelMain;

enum class TWordsPerTimeFrame { wptfYear = 0, wptfQuarter = 1, wptfMonth = 2, wptfWeek = 3, wptfDay = 4 };
enum class TWordDistributionType { wdSelected = 0, wdUnselected = 1, wdAll = 2 };
enum class TWordChartType { wctNumber = 0, wctDifference = 1 };

// A (name, value) pair of a result; the value is a number, or for the difference chart the text
// "open,high,low,close".
struct TStatPair {
    QString Name;
    QVariant Value;
};
using TStatPairs = std::vector<TStatPair>;

// One history entry broken down by calendar period.
class TDateEntry {
public:
    explicit TDateEntry(const TSections& aSection);

    QDate Date() const { return fDate; }
    uint64_t DateTimeTS() const { return fDateTimeTS; }
    uint16_t Day() const { return fDay; }
    const TInternalSections& InternalSections() const { return fInternalSections; }
    uint64_t Year() const { return fYear; }
    uint16_t Month() const { return fMonth; }
    uint64_t WordCountSelected() const { return fWordCountSelected; }
    uint64_t WordCountUnselected() const { return fWordCountUnselected; }
    // "2023 - Q1"
    QString QuarterIdentifier() const;
    // year, date separator, month ("2023/1" with "/" as the locale's separator)
    QString MonthIdentifier() const;
    QString DayIdentifier() const;
    // ISO 8601 week
    uint16_t Week() const { return fWeek; }
    // ISO week-numbering year + " - " + week ("2020 - 53" for 1 January 2021)
    QString WeekIdentifier() const;

private:
    QDate fDate;
    uint64_t fDateTimeTS = 0;
    uint16_t fDay = 0;
    TInternalSections fInternalSections;
    uint64_t fYear = 0;
    uint16_t fMonth = 0;
    uint64_t fWordCountSelected = 0;
    uint64_t fWordCountUnselected = 0;
    uint16_t fWeek = 0;
};

// The date separator of the user's default locale.
QString LocaleDateSeparator();
// The key of the period that holds aDate: the year, or the quarter, month, week or day identifier of
// TDateEntry (aSeparator: the locale's date separator).
QString PeriodKey(const QDate& aDate, TWordsPerTimeFrame aTimeFrame, const QString& aSeparator);

class TModelStatistics {
public:
    // Requires a model (assertion); the model outlives this object.
    explicit TModelStatistics(TModelMain* aModelMain);
    ~TModelStatistics();

    // Reads the history of the current document anew.
    void readHistory();
    // Reads it anew when anyone wrote to the database since the last reading, or when that was of another
    // document; returns whether it read.
    bool refreshHistory();

    // The figures of the last reading (the first figure asked for a document reads it).
    // ("within ..." age text, TotalWords of the latest entry); ("within 0 days", 0) without history.
    void retrieveWordsTotal(TStatPair& aPair);
    // Average words per period, rounded up; 0 without history.
    void retrieveWordsPerTimeFrame(TWordsPerTimeFrame aTimeFrame, double& aWords);
    // (part name, words) of the latest entry.
    void retrieveWordDistribution(TWordDistributionType aType, TStatPairs& aPoints);
    // One pair per period, in the order of the periods' first entries.
    void retrieveTotalWordsPerTimeFrameSeries(TWordsPerTimeFrame aTimeFrame, TWordDistributionType aType,
                                              TWordChartType aWordChartType, TStatPairs& aWords);

private:
    // Reads the history unless the last reading is of the current document.
    void readIfNotRead();
    void loadLatestEntry(TObjectManager& aManager);
    // The words of entry aIndex of fHistory; none when its parts cannot be read (reported once).
    std::optional<TSectionTotals> totalsOf(TObjectManager& aManager, size_t aIndex);

    TModelMain* fModelMain;              // not owned
    std::unique_ptr<TSections> fSection; // the latest entry whose parts can be read
    TInternalSections fParts;            // its parts
    uint64_t fDaysBetween = 0;           // from the earlier of the creation and the oldest entry
    THistoryTotals fHistory;
    IDatabaseSessionRef fHistoryReader; // what the history is read through; none: nothing read yet
};
