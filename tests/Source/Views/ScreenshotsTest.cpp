// Not a test of its own: scripts/screenshots.sh runs it to picture the real windows for the README.
// It is disabled so that the test runs skip it; the script enables it and names the output folder.
#include "MainWindowFixture.h"
#include "Source/DataModules/DM.Support.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "Source/Views/View.TransferHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Screenshots = MainWindowFixture;

void save(QWidget& widget, const QString& folder, const char* name) {
    QTest::qWait(200); // let charts and layouts settle
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
}

TEST_F(Screenshots, DISABLED_MainWindowPages) {
    const QString folder = qEnvironmentVariable("QS_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "QS_SCREENSHOT_DIR names the output folder";
    QDir().mkpath(folder);
    qApp->setStyleSheet(TdmSupport::StyleSheet());
    struct TRestore {
        ~TRestore() { qApp->setStyleSheet(QString()); }
    } restore;

    startWindow();
    for (const char* file : {"Manuscripts/Winter Crossing.docx", "Manuscripts/Notes from the Harbour.docx"})
        openThroughDialog(writeSample(QString::fromLatin1(file)));
    dialogs.answers = {true};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnInstallSample")), Qt::LeftButton);
    window->frameWordCount()->pbStyles()->setCurrentIndex(
        window->frameWordCount()->pbStyles()->findText("Heading1"));
    dialogs.texts = {QStringLiteral("the tour's manuscript")};
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("btnDescription")), Qt::LeftButton);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

    TFormMain& w = startWindow(); // a second start lists the recent files
    save(w, folder, "home.png");

    QTableWidget* recent = w.gridRecentFiles();
    int sample = 0;
    while (sample + 1 < recent->rowCount() && !recent->item(sample, 1)->text().contains("Sample"))
        ++sample;
    const QPoint at = recent->visualItemRect(recent->item(sample, 1)).center();
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTableWidget* parts = w.frameWordCount()->gridResults();
    if (parts->rowCount() > 3) parts->item(parts->rowCount() - 2, 0)->setCheckState(Qt::Unchecked);
    save(w, folder, "word-count.png");

    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiStatistics")));
    save(w, folder, "statistics.png");
    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiHistory")));
    save(w, folder, "history.png");

    TFormTransferHistory transfer(&w);
    transfer.addModel(w.model());
    transfer.initialiseForm();
    transfer.show();
    transfer.pbSource()->setCurrentIndex(transfer.pbSource()->count() - 1);
    transfer.pbTarget()->setCurrentIndex(1);
    save(transfer, folder, "transfer.png");
}

} // namespace
