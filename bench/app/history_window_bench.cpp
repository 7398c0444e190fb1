// The real window over a long history: the time from each click until the window is drawn again, for
// opening the document, each tab, each chart button, the distribution, Delete History and Transfer
// History, and the window's peak memory. history_bench runs it on the database history_generate wrote.
//
// usage: history_window_bench DIR [--max-transfer K]
//   DIR: the folder history_generate wrote; the transfer is skipped when the history holds more than K
//   entries. Runs on the offscreen platform; the dialogs answer yes.
#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "Source/Views/View.Application.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Frame.History.h"
#include "Source/Views/View.Main.h"
#include "Source/Views/View.TransferHistory.h"

namespace {

// Opens the file it was given and says yes to every question.
class TAgreeingDialogs : public TUserDialogs {
public:
    // Run sets File to the manuscript path before clicking btnSelectFile, so the open button
    // receives that path and the caption is ignored.
    QString openFileName(QWidget*, const QString&) override { return File; }
    bool ask(QWidget*, const TQuestion&) override { return true; }
    // Messages are collected rather than shown; Transfer polls this list for "History Transfer
    // completed" to learn that the background transfer has ended.
    void information(QWidget*, const QString& aText) override { Messages << aText; }
    // Run checks Errors right after opening the document, and any error there ends the run with
    // status 1.
    void error(QWidget*, const QString& aText) override { Errors << aText; }
    QString File;
    QStringList Messages;
    QStringList Errors;
};

// ru_maxrss is the process's high-water mark, so each printed figure is the peak up to that step
// and never falls; on Linux it is in kilobytes, so 204800 prints as 200.0 MB.
double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Nanoseconds divided by 1e6 give milliseconds with a fraction, e.g. 1,500,000 ns gives 1.5 ms.
double Millis(const QElapsedTimer& aTimer) {
    return static_cast<double>(aTimer.nsecsElapsed()) / 1e6;
}

// The time from the action until the window has handled its events and is drawn again.
void Step(QWidget& aWindow, const QString& aName, const std::function<void()>& aAction) {
    QElapsedTimer timer;
    timer.start();
    aAction();
    // The timed span includes the events the action queued and a synchronous repaint, so deferred
    // work and drawing both count toward the step.
    QCoreApplication::processEvents();
    aWindow.repaint();
    std::printf("  %-36s %10.1f ms   peak %7.1f MB\n", qPrintable(aName), Millis(timer), PeakMB());
    std::fflush(stdout);
}

// findChild searches all descendants by object name; a missing widget exits with status 1 instead
// of leaving a null pointer for the click.
template <typename T> T* Child(QWidget& aParent, const QString& aName) {
    T* found = aParent.findChild<T*>(aName);
    if (!found) {
        std::fprintf(stderr, "history_window_bench: no %s\n", qPrintable(aName));
        std::exit(1);
    }
    return found;
}

// The transfer runs off the user interface thread: its whole time, and the longest the window went
// without handling its events meanwhile.
void Transfer(TFormMain& aWindow, TAgreeingDialogs& aDialogs, const QString& aSource,
              const QString& aTarget) {
    // The dialog lives on this stack frame with the window as parent, and it is destroyed when
    // Transfer returns.
    TFormTransferHistory dialog(&aWindow);
    Step(dialog, QStringLiteral("Transfer History dialog"), [&] {
        dialog.addModel(aWindow.model());
        dialog.initialiseForm();
        dialog.show();
    });
    dialog.pbSource()->setCurrentIndex(dialog.pbSource()->findText(aSource));
    dialog.pbTarget()->setCurrentIndex(dialog.pbTarget()->findText(aTarget)); // listed once a source is
    // findText gives -1 for a missing name; index 0 is treated as unlisted too, so either combo
    // below 1 skips the transfer.
    if (dialog.pbSource()->currentIndex() < 1 || dialog.pbTarget()->currentIndex() < 1) {
        std::printf("  %-36s    skipped: the documents are not listed\n", "Transfer History");
        return;
    }
    dialog.cbDeleteHistory()->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    dialog.btnStart()->click();
    // Each turn handles events for at most 50 ms and repaints, and longest keeps the slowest turn;
    // the loop ends on the completion message or after 300000 ms.
    double longest = 0;
    while (!aDialogs.Messages.contains(QStringLiteral("History Transfer completed"))) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        dialog.repaint();
        longest = std::max(longest, Millis(turn));
        if (timer.elapsed() > 300000) break; // five minutes: reported as they are
    }
    std::printf("  %-36s %10.1f ms   peak %7.1f MB   (longest wait for the window %.1f ms)\n",
                "Transfer History (whole)", Millis(timer), PeakMB(), longest);
    std::fflush(stdout);
}

// The document is opened first because the tabs and charts below act on its history, and Delete
// History (all) comes last so every earlier step sees the full history.
int Run(TFormMain& aWindow, TAgreeingDialogs& aDialogs, const QString& aRoot, long aMaxTransfer) {
    const QString docs = QDir(aRoot).filePath(QStringLiteral("docs"));
    const QString manuscript = QDir(docs).filePath(QStringLiteral("manuscript.txt"));
    aDialogs.File = manuscript;
    Step(aWindow, QStringLiteral("open document"),
         [&] { Child<QToolButton>(aWindow, QStringLiteral("btnSelectFile"))->click(); });
    if (!aDialogs.Errors.isEmpty()) {
        std::fprintf(stderr, "history_window_bench: %s\n",
                     qPrintable(aDialogs.Errors.join(QStringLiteral("; "))));
        return 1;
    }
    QTabWidget* tabs = aWindow.tcMain();
    // tiStatistics appears twice, so the second entry times a return to a tab that has already
    // been shown once.
    for (const char* tab : {"tiHistory", "tiStatistics", "tiCount", "tiStatistics"})
        Step(aWindow, QStringLiteral("tab %1").arg(QLatin1String(tab)),
             [&] { tabs->setCurrentWidget(Child<QWidget>(aWindow, QLatin1String(tab))); });
    // The row count of the history grid is the entry count that is compared with --max-transfer.
    const int entries =
        Child<QTableView>(*aWindow.frameHistory(), QStringLiteral("gridResults"))->model()->rowCount();
    std::printf("  (%d entries)\n", entries);

    const char* const periods[] = {"Year", "Quarter", "Month", "Week", "Day"};
    // The button name is the prefix plus the period, e.g. btnTotalWordsMonth, giving five chart
    // steps for each of the two radio buttons.
    for (const char* type : {"rbWords", "rbWordsDifferences"}) {
        Step(aWindow, QLatin1String(type),
             [&] { Child<QRadioButton>(aWindow, QLatin1String(type))->click(); });
        for (const char* period : periods)
            Step(aWindow, QStringLiteral("chart %1").arg(QLatin1String(period)), [&] {
                Child<QPushButton>(aWindow, QStringLiteral("btnTotalWords") + QLatin1String(period))->click();
            });
    }
    for (const char* period : periods)
        Step(aWindow, QStringLiteral("words per %1").arg(QLatin1String(period)), [&] {
            Child<QPushButton>(aWindow, QStringLiteral("btnWordsPerTimeFrame") + QLatin1String(period))
                ->click();
        });
    for (const char* button : {"rbUnselectedSections", "rbSelectedSections"})
        Step(aWindow, QLatin1String(button),
             [&] { Child<QRadioButton>(aWindow, QLatin1String(button))->click(); });
    Step(aWindow, QStringLiteral("cbShowLegend"),
         [&] { Child<QCheckBox>(aWindow, QStringLiteral("cbShowLegend"))->click(); });

    // A negative limit, which is the default -1, always transfers; with K=1000 and 1500 entries
    // the transfer is skipped.
    if (aMaxTransfer >= 0 && entries > aMaxTransfer)
        std::printf("  %-36s    skipped\n", "Transfer History");
    else
        Transfer(aWindow, aDialogs, manuscript, QDir(docs).filePath(QStringLiteral("target.txt")));

    Step(aWindow, QStringLiteral("tab tiHistory"),
         [&] { tabs->setCurrentWidget(Child<QWidget>(aWindow, QStringLiteral("tiHistory"))); });
    Step(aWindow, QStringLiteral("Delete History (all)"),
         [&] { Child<QToolButton>(aWindow, QStringLiteral("btnDeleteAll"))->click(); });
    std::printf("  window peak memory %.1f MB\n", PeakMB());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: history_window_bench DIR [--max-transfer K]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    long maxTransfer = -1;
    // atol turns a non-number into 0, so any non-empty history then skips the transfer.
    if (argc >= 4 && QByteArray(argv[2]) == "--max-transfer") maxTransfer = std::atol(argv[3]);
    // The data folder is redirected to DIR before the application and window are built, so the
    // program reads the history that history_generate wrote there.
    qputenv("XDG_DATA_HOME", root.toUtf8());
    // Port 9 on the loopback address accepts no ordinary service, so update and site requests fail
    // locally and never reach the network.
    qputenv("QUILLSTAT_UPDATE_URL", "http://127.0.0.1:9/");
    qputenv("QUILLSTAT_SITE_URL", "http://127.0.0.1:9/");
    TApplication app(argc, argv);
    TAgreeingDialogs dialogs;
    setUserDialogs(&dialogs);
    // status stays 1 when the window reports that it did not start.
    int status = 1;
    {
        TFormMain window;
        // The update timer is stopped before show so it cannot fire during the timed steps.
        window.tmrAppUpdate()->stop();
        QElapsedTimer start;
        start.start();
        window.show();
        QCoreApplication::processEvents();
        std::printf("  %-36s %10.1f ms   peak %7.1f MB\n", "window start", Millis(start), PeakMB());
        if (window.started())
            status = Run(window, dialogs, root, maxTransfer);
        else
            std::fprintf(stderr, "history_window_bench: the program did not start\n");
    }
    // The dialogs are cleared only after the window's block closes, so the window is destroyed
    // while they are still installed.
    setUserDialogs(nullptr);
    return status;
}
