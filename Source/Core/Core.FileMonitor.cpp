/*
 * A background thread wakes after every interval, reads the watched file's last-write time with
 * the lock released and, when that time has moved forward, queues a report to fReceiver's thread.
 * fLock guards the name, the reference time and the flags shared with the caller's thread. The
 * destructor sets fStopping, wakes the thread and joins it.
 */
#include "Core/Core.FileMonitor.h"

#include <QFileInfo>
#include <QMetaObject>
#include <chrono>

namespace {

QDateTime LastWrite(const QString& aFileName) {
    // An empty name or a missing file gives an invalid time, which poll treats as no change.
    if (aFileName.isEmpty()) return QDateTime();
    const QFileInfo info(aFileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

TFileMonitor::TFileMonitor(int aIntervalMs, THandler aHandler)
    : fIntervalMs(aIntervalMs), fHandler(std::move(aHandler)) {
    fThread = std::thread([this] { run(); });
}

TFileMonitor::~TFileMonitor() {
    {
        std::lock_guard<std::mutex> guard(fLock);
        fStopping = true;
    }
    fWake.notify_all();
    fThread.join();
}

void TFileMonitor::SetFileName(const QString& aFileName) {
    const QDateTime lastWrite = LastWrite(aFileName);
    std::lock_guard<std::mutex> guard(fLock);
    fFileName = aFileName;
    fLastWrite = lastWrite;
}

QString TFileMonitor::FileName() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fFileName;
}

bool TFileMonitor::Enabled() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fEnabled;
}

void TFileMonitor::SetEnabled(bool aEnabled) {
    std::unique_lock<std::mutex> guard(fLock);
    if (aEnabled && !fEnabled) {
        // Changes made while nobody watched are not reported.
        const QString fileName = fFileName;
        guard.unlock();
        const QDateTime lastWrite = LastWrite(fileName);
        guard.lock();
        // Kept only when the name did not change meanwhile; a SetFileName in between has already
        // set its own reference.
        if (fileName == fFileName) fLastWrite = lastWrite;
    }
    fEnabled = aEnabled;
}

void TFileMonitor::run() {
    std::unique_lock<std::mutex> guard(fLock);
    while (!fStopping) {
        // Sleeps a full interval unless the destructor wakes it; the predicate also ends the wait
        // when fStopping was set before waiting began.
        fWake.wait_for(guard, std::chrono::milliseconds(fIntervalMs), [this] { return fStopping; });
        if (fStopping) break;
        if (!fEnabled || fFileName.isEmpty()) continue;
        guard.unlock();
        poll();
        guard.lock();
    }
}

void TFileMonitor::poll() {
    QString fileName;
    {
        std::lock_guard<std::mutex> guard(fLock);
        fileName = fFileName;
    }
    const QDateTime lastWrite = LastWrite(fileName);
    {
        std::lock_guard<std::mutex> guard(fLock);
        // A name changed during the read or a file that vanished is ignored; only a time later
        // than the reference is reported, and it becomes the new reference.
        if (fileName != fFileName || !lastWrite.isValid()) return;
        if (fLastWrite.isValid() && lastWrite <= fLastWrite) return;
        fLastWrite = lastWrite;
    }
    QMetaObject::invokeMethod(
        &fReceiver,
        [this] {
            // Enabled is checked again on the receiving thread, so a report queued before
            // SetEnabled(false) is dropped.
            if (fHandler && Enabled()) fHandler(TMonitorNotify::mnFileModified);
        },
        Qt::QueuedConnection);
}
