#include "MainWindowFixture.h"
#include "Source/Core/Core.Config.h"
#include "Source/Core/Core.Database.ObjectManager.h"
#include "Source/DataModules/DM.Connection.Base.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Frame.WordCount.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStackedWidget>
#include <QTest>

namespace {

class MonitoringTest : public MainWindowFixture {
protected:
    // The settings of the next start: monitoring on, aPerDay entries kept per day.
    void monitorWith(uint32_t aPerDay) {
        QDir().mkpath(profile.applicationFolder());
        TConfig config(QDir(profile.applicationFolder()).filePath(QStringLiteral("quillstat.cfg")));
        config.SetMonitorDocFiles(true);
        config.SetKeepHistoryPerDay(aPerDay);
        config.Save();
    }

    static size_t entriesOf(const QUuid& aDocument) {
        return dmConnection()
            ->OpenSession()
            ->objectManager()
            .Find<TSections>()
            .Add(Linq::Eq(QStringLiteral("FileID"), aDocument))
            .List()
            .size();
    }

    // Replaces the file's bytes and gives it the last-write time aWritten.
    static void rewrite(const QString& aPath, const QByteArray& aBytes, const QDateTime& aWritten) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
        file.flush();
        ASSERT_TRUE(file.setFileTime(aWritten, QFileDevice::FileModificationTime));
    }

    // A window watching a document whose file then turns into aBroken; returns once a reading has failed.
    void watchAndBreak(const QByteArray& aBroken) {
        monitorWith(0);
        startWindow();
        const QString path = writeSample(QStringLiteral("watched.docx"));
        openThroughDialog(path);
        rewrite(path, aBroken, QDateTime::currentDateTime().addSecs(60));
        ASSERT_TRUE(waitUntil([&] { return window->model()->ErrorCode() != 0; }, 5000));
    }

    static QByteArray readAll(const QString& aPath) {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MonitoringTest, KeepingEntriesPerDayNeverRemovesAnotherDocumentsEntries) {
    monitorWith(2);
    startWindow();
    openThroughDialog(writeSample(QStringLiteral("first.docx"))); // counted at once: one entry
    pickStyle(QStringLiteral("Heading1"));                        // two
    const QUuid first = window->model()->Document()->ID();
    ASSERT_EQ(entriesOf(first), 2u);

    openThroughDialog(writeSample(QStringLiteral("second.docx")));
    pickStyle(QStringLiteral("Heading1"));
    pickStyle(QStringLiteral("Title"));
    const QUuid second = window->model()->Document()->ID();
    EXPECT_EQ(entriesOf(second), 2u); // three counts, the two newest kept
    EXPECT_EQ(entriesOf(first), 2u);  // the other manuscript's entries of today stay
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(MonitoringTest, AFileStillBeingWrittenIsReadAgainBeforeAnythingIsReported) {
    monitorWith(0);
    TFormMain& w = startWindow();
    const QString path = writeSample(QStringLiteral("watched.docx"));
    openThroughDialog(path);
    pickStyle(QStringLiteral("Heading1"));
    const QByteArray complete = readAll(path);

    // The word processor has written half of the file when the monitor notices the change.
    const QDateTime written = QDateTime::currentDateTime().addSecs(60);
    rewrite(path, complete.left(complete.size() / 2), written);
    ASSERT_TRUE(waitUntil([&] { return w.model()->ErrorCode() != 0; }, 5000)); // a first reading failed
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // It finishes; the last-write time is the one already seen, so only a new attempt reads it.
    rewrite(path, complete, written);
    EXPECT_TRUE(waitUntil([&] { return w.model()->ErrorCode() == 0; }, 5000));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(w.frameWordCount()->pbStyles()->currentText(), QStringLiteral("Heading1"));
    EXPECT_EQ(w.frameWordCount()->sections().size(), 4u);
}

TEST_F(MonitoringTest, AFileThatStaysUnreadableIsReportedOnceAfterAboutTwoSeconds) {
    watchAndBreak("not a document any more");
    QElapsedTimer sinceFirstFailure;
    sinceFirstFailure.start();
    ASSERT_TRUE(waitUntil([&] { return !dialogs.errors.isEmpty(); }, 6000));
    EXPECT_GE(sinceFirstFailure.elapsed(), 1500);
    EXPECT_LE(sinceFirstFailure.elapsed(), 4000);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("100: The file is malformatted (Error: ")))
        << dialogs.errors[0].toStdString();
    QTest::qWait(1500);
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(MonitoringTest, OpeningAnotherDocumentEndsTheAttemptsOnTheMonitoredOne) {
    watchAndBreak("half written");
    openThroughDialog(writeSample(QStringLiteral("other.docx")));
    QTest::qWait(2500);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(window->model()->Document()->Filename(), QStringLiteral("other.docx"));
    EXPECT_EQ(window->pcMain()->currentIndex(), 1);
}

} // namespace
