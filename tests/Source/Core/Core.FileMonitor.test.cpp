/*
 * Exercises TFileMonitor against a real file in a temporary folder. The fixture creates the
 * monitor with 50 as its first argument and a callback, then gives it the path; the tests enable
 * it, move the file's modification time forward and pump the Qt event loop to count reports. The
 * callback itself asserts that each report is a modification delivered on the application's main
 * thread. Together the tests cover one report per change, a save done by rename, silence while
 * disabled and for changes made before enabling, and a queued report dropped when the monitor is
 * destroyed.
 */
#include "Core/Core.FileMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

#include "tests/Source/Core/QtPrinters.h"

namespace {

void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    // ASSERT_* is allowed here only because the helper returns void; a failure ends this helper,
    // and the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

// A later last-write time than the recorded one, without waiting for the clock.
void Touch(const QString& aPath, int aSecondsLater) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(aSecondsLater),
                                 QFileDevice::FileModificationTime));
}

class Monitor : public ::testing::Test {
protected:
    void SetUp() override {
        fPath = fDir.filePath(QStringLiteral("book.docx"));
        WriteFile(fPath, "one");
        fMonitor = std::make_unique<TFileMonitor>(50, [this](TMonitorNotify aChange) {
            EXPECT_EQ(aChange, TMonitorNotify::mnFileModified);
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            ++fReports;
        });
        fMonitor->SetFileName(fPath);
    }

    // Runs the event loop until a report arrived or aMs passed; returns the reports seen.
    int waitForReports(int aMs) {
        QElapsedTimer timer;
        timer.start();
        // Each processEvents call runs for at most 10 ms, which lets a report queued for this
        // thread reach the callback; the loop ends as soon as the count is non-zero.
        while (fReports == 0 && timer.elapsed() < aMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return fReports;
    }

    QTemporaryDir fDir;
    QString fPath;
    // Atomic because the count is written from the monitor's callback and read by the polling
    // loop.
    std::atomic<int> fReports{0};
    std::unique_ptr<TFileMonitor> fMonitor;
};

TEST_F(Monitor, ALaterWriteIsReportedOnTheCreatingThread) {
    fMonitor->SetEnabled(true);
    Touch(fPath, 5);
    EXPECT_EQ(waitForReports(2000), 1);
    EXPECT_EQ(waitForReports(300), 1); // reported once
}

TEST_F(Monitor, SavingByRenameIsReported) {
    fMonitor->SetEnabled(true);
    const QString temp = fDir.filePath(QStringLiteral("book.tmp"));
    WriteFile(temp, "two");
    Touch(temp, 5);
    ASSERT_TRUE(QFile::remove(fPath));
    ASSERT_TRUE(QFile::rename(temp, fPath));
    EXPECT_EQ(waitForReports(2000), 1);
}

TEST_F(Monitor, NothingIsReportedWhileDisabledOrForChangesMadeBeforeEnabling) {
    Touch(fPath, 5);
    EXPECT_EQ(waitForReports(300), 0);
    fMonitor->SetEnabled(true);
    EXPECT_EQ(waitForReports(300), 0);
}

TEST_F(Monitor, AReportPendingWhenTheMonitorIsFreedIsDropped) {
    fMonitor->SetEnabled(true);
    Touch(fPath, 5);
    QThread::msleep(300); // the report is queued but not delivered
    // The monitor is destroyed before the event loop has run. The processEvents that follows would
    // deliver any report still posted, so a count of zero shows the pending report was discarded.
    fMonitor.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(fReports, 0);
}

} // namespace
