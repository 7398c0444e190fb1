/*
 * Lets the test program act as a child database helper, and lets a test drive a group of such
 * children from the parent. RunDatabaseHelper reads the arguments after the helper flag and may
 * drop root rights. It points XDG_DATA_HOME at the given home, then prints "ready" and blocks
 * until the go file appears, starting the database before or after that wait. THelperRun starts
 * one child per argument list and gathers each child's output until it has printed "ready".
 * Release then creates the go file so every child goes on at once. The destructor kills any child
 * still running and removes the go file.
 */
#include "DatabaseHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "Core/Core.Utilities.h"
#include "Models/Model.Main.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kWaitMs = 60000;

bool DropPrivileges() {
    // Only root has rights to drop; any other user is already bound by file modes, so this counts
    // as success.
    if (geteuid() != 0) return true;
    // Supplementary groups are cleared first and the group is set before the user, because once
    // the user is no longer root the group could not be changed.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) return false;
    // Changing the user makes the process undumpable, which would keep the leak checker from attaching.
    prctl(PR_SET_DUMPABLE, 1);
    return true;
}

void WaitFor(const QString& aGoFile) {
    // The parent reads this line to learn that the child has reached the wait. The flush matters
    // because stdout to a pipe is block-buffered.
    std::printf("ready\n");
    std::fflush(stdout);
    // Waits without a timeout, in 200 µs sleeps; only the parent's Release creates this file.
    while (!QFile::exists(aGoFile))
        QThread::usleep(200);
}

} // namespace

int RunDatabaseHelper(int argc, char** argv) {
    QStringList args;
    // argv[0] is the program and argv[1] the helper flag, so the helper's own arguments begin at
    // index 2.
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The flag may stand anywhere and is removed before the positional arguments are read.
    if (args.removeAll(QStringLiteral("--unprivileged")) > 0 && !DropPrivileges())
        return kHelperCannotDropPrivileges;
    // Command, home and go file are required; exit code 2 marks arguments that cannot be used.
    if (args.size() < 3) return 2;
    const QString command = args[0];
    qputenv("XDG_DATA_HOME", args[1].toLocal8Bit());
    QCoreApplication app(argc, argv);
    try {
        TModelMain model;
        if (command == QStringLiteral("start")) {
            // "start" waits first, so all helpers race to initialise the database at the same
            // moment.
            WaitFor(args[2]);
            model.initialiseDatabase();
            std::printf("ok\n");
        } else if (command == QStringLiteral("open") && args.size() == 4) {
            // "open" initialises before waiting, so the race covers only loading the same file.
            model.initialiseDatabase();
            WaitFor(args[2]);
            model.loadDocumentFromFile(args[3]);
            std::printf("ok %s\n", qPrintable(GuidToString(model.Document()->ID())));
        } else {
            return 2;
        }
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
        return 1;
    }
    return 0;
}

THelperRun::THelperRun(const QString& aGoFile, const std::vector<QStringList>& aArguments)
    : fGoFile(aGoFile) {
    for (const QStringList& arguments : aArguments) {
        auto process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QLatin1String(kDatabaseHelperFlag)} + arguments);
        fProcesses.push_back(std::move(process));
    }
    fOutputs.resize(fProcesses.size());
    for (size_t i = 0; i < fProcesses.size(); ++i) {
        QProcess& process = *fProcesses[i];
        // Stops once this child has printed "ready", has exited, or a read waits kWaitMs in vain.
        // Children are waited on in start order, so later ones may already have output buffered.
        while (!fOutputs[i].contains(QLatin1String("ready\n")) && process.state() != QProcess::NotRunning &&
               process.waitForReadyRead(kWaitMs))
            fOutputs[i] += QString::fromLocal8Bit(process.readAllStandardOutput());
    }
}

THelperRun::~THelperRun() {
    for (auto& process : fProcesses) {
        if (process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(kWaitMs);
    }
    QFile::remove(fGoFile);
}

void THelperRun::Release() {
    QFile go(fGoFile);
    go.open(QIODevice::WriteOnly);
    go.close();
    for (size_t i = 0; i < fProcesses.size(); ++i) {
        fProcesses[i]->waitForFinished(kWaitMs);
        // Appends whatever the child printed after "ready", such as "ok" or the error text.
        fOutputs[i] += QString::fromLocal8Bit(fProcesses[i]->readAllStandardOutput());
    }
}

int THelperRun::ExitCode(size_t aIndex) const {
    const QProcess& process = *fProcesses.at(aIndex);
    // A child that crashed or was killed reports -1 rather than an exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString THelperRun::Output(size_t aIndex) const {
    QString output = fOutputs.at(aIndex);
    output.remove(QLatin1String("ready\n"));
    return output.trimmed();
}
