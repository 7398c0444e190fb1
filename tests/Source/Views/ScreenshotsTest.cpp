// Not a test of its own: scripts/screenshots.sh runs it to picture the real windows for the README.
// It is disabled so that the test runs skip it; the script enables it and names the output folder.
//
// The pictures show a 180,000-word novel of the shared test documents with its chapters and a history of
// ten months of writing; without those documents the sample document stands in (and the run says so).
#include "MainWindowFixture.h"
#include "Source/DataModules/DM.Support.h"
#include "Source/Models/Model.Main.h"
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
#include <iostream>

namespace {

using Screenshots = MainWindowFixture;

const QString kNovel = QStringLiteral("Manuscripts/Winter Crossing.docx");

void save(QWidget& widget, const QString& folder, const char* name) {
    QTest::qWait(200); // let charts and layouts settle
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// The Statistics tab with the totals chart by the period of the button.
void showChart(TFormMain& w, const char* button) {
    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiStatistics")));
    QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

// The novel of the shared test documents, or nothing when they are not here.
QString corpusNovel() {
    // QS_CORPUS_DIR names the folder of the shared test documents when the build's is elsewhere.
    const QString corpus = qEnvironmentVariable("QS_CORPUS_DIR", QStringLiteral(QS_CORPUS_DIR));
    const QString path = corpus + QStringLiteral("/docx/generated/novel-180k-pandoc.docx");
    return QFile::exists(path) ? path : QString();
}

// The parts as they stood when aShare of the words were written: whole parts first, the last one begun.
TInternalSections partsWhenWritten(const TInternalSections& aFinal, double aShare) {
    uint64_t total = 0;
    for (const TInternalSection& part : aFinal)
        total += part.Count();
    auto left = static_cast<uint64_t>(static_cast<double>(total) * aShare);
    TInternalSections parts;
    for (const TInternalSection& part : aFinal) {
        if (left == 0) break;
        const uint64_t words = std::min(left, part.Count());
        parts.emplace_back(part.Checked(), words, part.Name());
        left -= words;
    }
    return parts;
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
    openThroughDialog(writeSample(QStringLiteral("Manuscripts/Notes from the Harbour.docx")));
    dialogs.answers = {true};
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnInstallSample")), Qt::LeftButton);
    // The sample's 25 months of history, by month.
    showChart(*window, "btnTotalWordsMonth");
    save(*window->findChild<QWidget*>(QStringLiteral("chartTotalWords")), folder, "chart-months.png");

    const QString novel = QDir(profile.path()).filePath(kNovel);
    if (const QString source = corpusNovel(); !source.isEmpty()) {
        ASSERT_TRUE(QFile::copy(source, novel));
    } else {
        std::cout << "[ NOTE     ] The shared test documents are missing: the screenshots show the sample "
                     "document in place of the novel.\n";
        writeSample(kNovel);
    }
    openThroughDialog(novel);
    window->frameWordCount()->pbStyles()->setCurrentIndex(
        window->frameWordCount()->pbStyles()->findText(QStringLiteral("Heading1")));
    // Ten months of writing toward the document's current parts, one saved count every eight days.
    constexpr int kEntries = 38;
    const QDateTime now = QDateTime::currentDateTime();
    const TInternalSections finished = window->frameWordCount()->sections();
    saveHistory(
        kEntries, [&](int i) { return now.addDays(-8 * (kEntries - 1 - i)); },
        [&](int i) { return partsWhenWritten(finished, double(i + 1) / kEntries); });
    dialogs.texts = {QStringLiteral("second draft")};
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("btnDescription")), Qt::LeftButton);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

    TFormMain& w = startWindow(); // a second start lists the recent files
    save(w, folder, "home.png");

    QTableWidget* recent = w.gridRecentFiles();
    int row = 0;
    while (row < recent->rowCount() &&
           !recent->item(row, 1)->text().contains(QStringLiteral("Winter Crossing")))
        ++row;
    ASSERT_LT(row, recent->rowCount());
    const QPoint at = recent->visualItemRect(recent->item(row, 1)).center();
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
    QTableWidget* parts = w.frameWordCount()->gridResults();
    ASSERT_GT(parts->rowCount(), 2);
    parts->item(0, 0)->setCheckState(Qt::Unchecked); // the title matter is not part of the story
    save(w, folder, "word-count.png");

    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiStatistics")));
    for (const char* button : {"btnTotalWordsMonth", "btnWordsPerTimeFrameMonth"})
        QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    save(w, folder, "statistics.png");
    save(*w.findChild<QWidget*>(QStringLiteral("chartWordDistribution")), folder, "word-distribution.png");
    w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tiHistory")));
    save(w, folder, "history.png");

    TFormTransferHistory transfer(&w);
    transfer.addModel(w.model());
    transfer.initialiseForm();
    transfer.show();
    transfer.pbSource()->setCurrentIndex(transfer.pbSource()->count() - 1);
    transfer.pbTarget()->setCurrentIndex(1);
    save(transfer, folder, "transfer.png");
    transfer.close();

    // Five years of daily counts, by day.
    openThroughDialog(writeSample(QStringLiteral("Manuscripts/Five Years.docx")));
    constexpr int kDays = 1826;
    const QDateTime first = now.addDays(-kDays);
    saveHistory(
        kDays, [&](int i) { return first.addDays(i); },
        [&](int i) { return partsWhenWritten(finished, 0.05 + 0.95 * i / kDays); });
    showChart(w, "btnTotalWordsDay");
    save(*w.findChild<QWidget*>(QStringLiteral("chartTotalWords")), folder, "chart-days.png");
}

} // namespace
