// Times the model operations behind each view of a long history and prints them with the peak memory.
//
//   history_bench [N ...]           for each N (default 1000 10000 50000): history_generate writes a fresh
//                                   database, then a fresh process of this program measures it, and
//                                   history_window_bench (when built) the real window on another one
//   history_bench --measure DIR     measures the database that history_generate wrote into DIR
//     [--max-transfer K]            skips the transfer when the history holds more than K entries
//
// Each view's figure is the time from the call until the model returned what the view shows: open (load by
// path and the parts with their marks), the History tab (the entry list) and one report, the Statistics tab
// (total, words per year, distribution, yearly chart), each chart button, Delete History and Transfer
// History. The database stays in the operating system's cache between steps, as it does for a user.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "Models/Model.Main.h"
#include "Models/Model.Statistics.h"

namespace {

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Step(const char* aName, const std::function<void()>& aWork) {
    QElapsedTimer timer;
    timer.start();
    aWork();
    std::printf("  %-28s %10.1f ms   peak %7.1f MB\n", aName, static_cast<double>(timer.nsecsElapsed()) / 1e6,
                PeakMB());
    std::fflush(stdout);
}

int Measure(const QString& aRoot, long aMaxTransfer) {
    qputenv("XDG_DATA_HOME", aRoot.toUtf8());
    const QString docs = QDir(aRoot).filePath(QStringLiteral("docs"));
    {
        TModelMain first;
        Step("first start-up (database)", [&] { first.initialiseDatabase(); });
    }
    TModelMain model;
    Step("start-up (database)", [&] { model.initialiseDatabase(); });
    model.loadDocumentFromFile(QDir(docs).filePath(QStringLiteral("target.txt")));
    const QUuid target = model.Document()->ID();

    TInternalSections parts;
    Step("open document", [&] {
        model.loadDocumentFromFile(QDir(docs).filePath(QStringLiteral("manuscript.txt")));
        model.retrieveSectionsFromAnalyser(parts);
    });
    const QUuid source = model.Document()->ID();

    TSectionsList entries;
    Step("History tab (entry list)", [&] { model.retrieveSections(entries); });
    const size_t count = entries.size();
    std::printf("  (%zu entries)\n", count);
    const QUuid middle = entries.empty() ? QUuid() : entries[entries.size() / 2]->ID();
    entries.clear();
    Step("one report", [&] { model.retrieveInternalSections(middle, parts); });

    TModelStatistics statistics(&model);
    TStatPair total;
    double words = 0;
    TStatPairs points;
    Step("Statistics tab", [&] {
        statistics.readHistory();
        statistics.retrieveWordsTotal(total);
        statistics.retrieveWordsPerTimeFrame(TWordsPerTimeFrame::wptfYear, words);
        statistics.retrieveWordDistribution(TWordDistributionType::wdSelected, points);
        statistics.retrieveTotalWordsPerTimeFrameSeries(TWordsPerTimeFrame::wptfYear,
                                                        TWordDistributionType::wdSelected,
                                                        TWordChartType::wctNumber, points);
    });
    const char* const frames[] = {"Y", "Q", "M", "W", "D"};
    for (int f = 0; f < 5; ++f) {
        const auto frame = static_cast<TWordsPerTimeFrame>(f);
        Step(qPrintable(QStringLiteral("words per %1").arg(frames[f])),
             [&] { statistics.retrieveWordsPerTimeFrame(frame, words); });
    }
    for (int type = 0; type < 2; ++type) {
        for (int f = 0; f < 5; ++f) {
            const auto frame = static_cast<TWordsPerTimeFrame>(f);
            const auto chart = static_cast<TWordChartType>(type);
            Step(qPrintable(QStringLiteral("chart %1 %2").arg(type ? "differences" : "words", frames[f])),
                 [&] {
                     statistics.retrieveTotalWordsPerTimeFrameSeries(frame, TWordDistributionType::wdSelected,
                                                                     chart, points);
                 });
        }
    }
    Step("distribution unselected",
         [&] { statistics.retrieveWordDistribution(TWordDistributionType::wdUnselected, points); });

    if (aMaxTransfer >= 0 && static_cast<long>(count) > aMaxTransfer)
        std::printf("  %-28s    skipped\n", "Transfer History");
    else
        Step("Transfer History", [&] { model.transferHistory(source, target, true); });
    Step("Delete History", [&] { model.deleteHistory(source, QUuid()); });
    return 0;
}

bool Run(const QString& aProgram, const QStringList& aArguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(aProgram, aArguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

int RunAll(const QStringList& aSizes) {
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& size : aSizes) {
        QTemporaryDir dir;
        if (!Run(QDir(folder).filePath(QStringLiteral("history_generate")), {size, dir.path()})) return 1;
        std::printf("N = %s\n", qPrintable(size));
        std::fflush(stdout);
        if (!Run(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), dir.path()}))
            return 1;
        dir.remove(); // a large history takes gigabytes: one at a time
        // The window on a history of its own: the measure above changed this one.
        const QString window = QDir(folder).filePath(QStringLiteral("history_window_bench"));
        if (!QFile::exists(window)) continue;
        QTemporaryDir again;
        if (!Run(QDir(folder).filePath(QStringLiteral("history_generate")), {size, again.path()})) return 1;
        std::printf("N = %s, the window\n", qPrintable(size));
        std::fflush(stdout);
        if (!Run(window, {again.path()})) return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        if (!args.isEmpty() && args.front() == QStringLiteral("--measure") && args.size() >= 2) {
            long maxTransfer = -1;
            const int at = static_cast<int>(args.indexOf(QStringLiteral("--max-transfer")));
            if (at >= 0 && at + 1 < args.size()) maxTransfer = args[at + 1].toLong();
            return Measure(QDir(args[1]).absolutePath(), maxTransfer);
        }
        if (args.isEmpty()) args = {QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("50000")};
        return RunAll(args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "history_bench: %s\n", error.what());
        return 1;
    }
}
