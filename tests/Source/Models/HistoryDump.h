// Everything the History and Statistics tabs show of every document in the database, as text: the entry
// list, the report of each entry, the latest total, both distributions and every series. Figures that move
// with the clock (the age text, the averages) are left out; month and day keys are written with "/".
#pragma once

#include <QString>
#include <QStringList>

#include "Core/Core.Utilities.h"
#include "Models/Model.Main.h"
#include "Models/Model.Statistics.h"

inline QString DumpParts(const TInternalSections& aParts) {
    QStringList lines;
    for (const TInternalSection& part : aParts)
        lines << QStringLiteral("    %1 %2 \"%3\"")
                     .arg(part.Checked() ? 1 : 0)
                     .arg(part.Count())
                     .arg(part.Name());
    return lines.join(QLatin1Char('\n'));
}

// aDateKeys: the names are month or day identifiers, whose locale separator is written as "/".
inline QString DumpPairs(const TStatPairs& aPairs, bool aDateKeys = false) {
    QStringList items;
    for (const TStatPair& pair : aPairs) {
        const QString name =
            aDateKeys ? pair.Name.split(LocaleDateSeparator()).join(QLatin1Char('/')) : pair.Name;
        items << name + QLatin1Char('=') + pair.Value.toString();
    }
    return items.join(QStringLiteral("; "));
}

inline QString DumpStatistics(TModelMain& aModel) {
    TModelStatistics statistics(&aModel);
    QStringList lines;
    TStatPair total;
    statistics.retrieveWordsTotal(total);
    lines << QStringLiteral("  total %1").arg(total.Value.toString());
    TStatPairs pairs;
    for (int type = 0; type < 2; ++type) {
        statistics.retrieveWordDistribution(static_cast<TWordDistributionType>(type), pairs);
        lines << QStringLiteral("  distribution %1: %2").arg(type).arg(DumpPairs(pairs));
    }
    for (int frame = 0; frame < 5; ++frame)
        for (int type = 0; type < 2; ++type)
            for (int chart = 0; chart < 2; ++chart) {
                statistics.retrieveTotalWordsPerTimeFrameSeries(static_cast<TWordsPerTimeFrame>(frame),
                                                                static_cast<TWordDistributionType>(type),
                                                                static_cast<TWordChartType>(chart), pairs);
                const bool dateKeys =
                    frame == int(TWordsPerTimeFrame::wptfMonth) || frame == int(TWordsPerTimeFrame::wptfDay);
                lines << QStringLiteral("  series %1 %2 %3: %4")
                             .arg(frame)
                             .arg(type)
                             .arg(chart)
                             .arg(DumpPairs(pairs, dateKeys));
            }
    return lines.join(QLatin1Char('\n'));
}

// Opens every document by its ID in turn (the files themselves need not exist).
inline QString DumpHistory(TModelMain& aModel) {
    TDocumentList documents;
    aModel.retrieveAvailableDocument(1000, QStringLiteral("Filename"), true, documents);
    QStringList lines;
    for (const auto& document : documents) {
        aModel.loadDocumentFromGUID(document->ID());
        lines << QStringLiteral("document %1 %2").arg(document->Filename(), GuidToString(document->ID()));
        TSectionsList entries;
        aModel.retrieveSections(entries);
        for (const auto& entry : entries) {
            lines << QStringLiteral("  entry %1 %2 %3")
                         .arg(GuidToString(entry->ID()))
                         .arg(static_cast<uint32_t>(entry->DateTimeTS()))
                         .arg(entry->TotalWords());
            TInternalSections parts;
            aModel.retrieveInternalSections(entry->ID(), parts);
            if (!parts.empty()) lines << DumpParts(parts);
        }
        lines << DumpStatistics(aModel);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
