// Watches one file by polling its last-write time on a thread of its own; reports reach the handler on the
// thread that created the monitor (the UI thread), through its event loop.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

enum class TMonitorNotify { mnFileModified };

class TFileMonitor {
public:
    using THandler = std::function<void(TMonitorNotify)>;

    // Disabled at creation. Must be created on a thread with a Qt event loop (the UI thread).
    TFileMonitor(int aIntervalMs, THandler aHandler);
    ~TFileMonitor();
    TFileMonitor(const TFileMonitor&) = delete;
    TFileMonitor& operator=(const TFileMonitor&) = delete;

    // Watches aFileName from now on; its current last-write time is the reference.
    void SetFileName(const QString& aFileName);
    QString FileName() const;

    bool Enabled() const;
    void SetEnabled(bool aEnabled);

private:
    void run();
    void poll();

    const int fIntervalMs;
    THandler fHandler;
    QObject fReceiver; // lives on the creating thread; queued reports die with it
    mutable std::mutex fLock;
    std::condition_variable fWake;
    QString fFileName;
    QDateTime fLastWrite;
    bool fEnabled = false;
    bool fStopping = false;
    std::thread fThread;
};
