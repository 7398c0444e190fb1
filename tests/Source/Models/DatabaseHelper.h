// The test program run again as a separate process, so that tests can start the database the way two
// programs (or a user without write rights) do:
//
//   test_models --database-helper start HOME GO [--unprivileged]
//   test_models --database-helper open HOME GO FILE [--unprivileged]
//
// HOME becomes XDG_DATA_HOME. The helper prints "ready", waits until the file GO exists (so that several
// helpers are let go at the same moment), then starts the database ("start") or starts it before waiting and
// then opens FILE ("open"). It prints "ok" (and for "open" the document's ID) and exits 0, or prints the
// error and exits 1. --unprivileged: when running as root, first become the user "nobody" (exit 77 when that
// is not possible), so that file modes bind as they do for every user.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

inline constexpr const char* kDatabaseHelperFlag = "--database-helper";
inline constexpr int kHelperCannotDropPrivileges = 77;

// The child's side; argv as main received it.
int RunDatabaseHelper(int argc, char** argv);

// The parent's side: helpers started together and let go at the same moment.
class THelperRun {
public:
    // Starts one helper per argument list (each after the command: HOME GO ...) and waits until all of them
    // are ready. GO is made by Release.
    THelperRun(const QString& aGoFile, const std::vector<QStringList>& aArguments);
    ~THelperRun();
    THelperRun(const THelperRun&) = delete;
    THelperRun& operator=(const THelperRun&) = delete;

    // Lets every helper go and waits for all of them to end.
    void Release();
    size_t Count() const { return fProcesses.size(); }
    int ExitCode(size_t aIndex) const;
    // What the helper printed after "ready", trimmed.
    QString Output(size_t aIndex) const;

private:
    QString fGoFile;
    std::vector<std::unique_ptr<QProcess>> fProcesses;
    std::vector<QString> fOutputs;
};
