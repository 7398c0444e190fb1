// The 180,000-word novel opened in the real program: the time from the file dialog's confirmation to the
// word-count grid being filled, the first time in a fresh process (as a writer meets it), then the
// recount when the writer picks the heading style, and a second opening of the same file.
//
// usage: novel_open_bench [file.docx] [heading style]
// Runs the main window on the offscreen platform with a profile in a temporary folder; the file dialog
// answers with the file. Prints the figures in milliseconds.
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "Source/Views/View.Application.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "Source/Views/View.Main.h"

namespace {

// The file dialog confirms the file at once and starts the clock there.
class TConfirmingDialogs : public TUserDialogs {
public:
    explicit TConfirmingDialogs(QString aFile) : fFile(std::move(aFile)) {}
    QString openFileName(QWidget*, const QString&) override {
        Clock.start();
        return fFile;
    }
    void error(QWidget*, const QString& aText) override { Errors << aText; }
    QElapsedTimer Clock;
    QStringList Errors;

private:
    QString fFile;
};

// Opens the file through the home page's button; the milliseconds until the grid is filled and shown.
double openThroughDialog(TFormMain& aWindow, TConfirmingDialogs& aDialogs) {
    aWindow.findChild<QToolButton*>(QStringLiteral("btnSelectFile"))->click();
    QCoreApplication::processEvents(); // the grid painted on the page it is on
    return static_cast<double>(aDialogs.Clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QS_CORPUS_DIR "/docx/generated/novel-180k-office.docx");
    const QString heading = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Heading1");
    QTemporaryDir profile; // the history database and settings of this run only
    qputenv("XDG_DATA_HOME", profile.path().toUtf8());
    qputenv("QUILLSTAT_UPDATE_URL", "http://127.0.0.1:9/");
    qputenv("QUILLSTAT_SITE_URL", "http://127.0.0.1:9/");
    TApplication app(argc, argv);
    TConfirmingDialogs dialogs(file);
    setUserDialogs(&dialogs);
    int status = 0;
    {
        TFormMain window;
        window.tmrAppUpdate()->stop();
        window.show();
        QCoreApplication::processEvents();
        if (!window.started()) {
            std::fprintf(stderr, "novel_open_bench: the program did not start\n");
            setUserDialogs(nullptr);
            return 1;
        }
        const double first = openThroughDialog(window, dialogs);
        QTableWidget* grid = window.frameWordCount()->gridResults();
        QComboBox* styles = window.frameWordCount()->pbStyles();
        const int firstRows = grid->rowCount();

        QElapsedTimer recount;
        recount.start();
        styles->setCurrentIndex(styles->findText(heading));
        QCoreApplication::processEvents();
        const double recounted = static_cast<double>(recount.nsecsElapsed()) / 1e6;
        const int parts = grid->rowCount();
        const double total = window.frameWordCount()->footerTotal();

        const double second = openThroughDialog(window, dialogs);
        if (!dialogs.Errors.isEmpty()) {
            std::fprintf(stderr, "novel_open_bench: %s\n",
                         dialogs.Errors.join(QStringLiteral("; ")).toLocal8Bit().constData());
            status = 1;
        }
        std::printf("file                               %s\n", file.toLocal8Bit().constData());
        std::printf("first opening, choice to grid      %8.1f ms (%d grid rows with the stored style)\n",
                    first, firstRows);
        std::printf("picking %-10s, recount          %8.1f ms (%d rows, %.0f words)\n",
                    heading.toLocal8Bit().constData(), recounted, parts, total);
        std::printf("second opening, choice to grid     %8.1f ms\n", second);
    }
    setUserDialogs(nullptr);
    return status;
}
