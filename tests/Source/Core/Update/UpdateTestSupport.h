#pragma once

#include "Source/Core/Core.Folder.h"
#include "Source/Core/Update/Core.Update.ControlFile.h"
#include "tests/Source/Core/QtPrinters.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

class TUpdateInstaller;

// What a folder holds: every entry, hidden ones included, as "<mode>:<content>" for a file, "<folder>" or
// "<link to ...>".
using TFolderShot = QMap<QString, QByteArray>;
TFolderShot folderShot(const QString& aDir);
// Readable in a failure message: { name = what, ... }.
void PrintTo(const TFolderShot& aShot, std::ostream* aOut);

// The versions the tests install: the running one (read from the generated header) and the next.
QString runningVersionText();
QString nextVersion();

// The update the install tests put in place: it replaces the program "quillstat" (mode 0700) and
// "quillstat-data" (0640), and adds "quillstat-help".
extern const QStringList kUpdateNames;
TFolderShot oldVersionShot();
TFolderShot newVersionShot();
QList<TUpdateFile> updateFiles();

// The template of a temporary folder for install tests: in memory where the machine has it, as the tests
// sync every step to disk thousands of times and no power is cut on a test machine.
QString installTestRoot();

// A temporary folder holding the program folder "program", with the old version in it, and room beside it.
class TInstallFolder {
public:
    // aRootTemplate: where the temporary folder is made (installTestRoot() unless given).
    explicit TInstallFolder(const QString& aRootTemplate = installTestRoot());
    QString root() const { return fRoot.path(); }
    QString program() const;
    QString staging() const;
    QString path(const QString& aName) const;

private:
    QTemporaryDir fRoot;
};

void writeFile(const QString& aPath, const QByteArray& aBytes, int aMode = 0644);
QByteArray readFile(const QString& aPath);

// Copies the folder aFrom, with everything in it and the modes, into the new folder aTo; two names of one
// file stay two names of one file when aKeepSecondNames, as a copy made by the file system would keep them.
void copyFolder(const QString& aFrom, const QString& aTo, bool aKeepSecondNames);
// Makes every file in aDir (and the folders in it) that has a second name a file of its own, as a program
// folder copied or restored from a backup holds it.
void splitSecondNames(const QString& aDir);

// Where an operation is stopped or failed: before the Nth file call (counting from 1), or before every call
// of a kind on a name ("*": on any name).
struct TCallMark {
    int number = 0;
    std::optional<TFileCall> call;
    std::string name;
    bool matches(int aNumber, TFileCall aCall, const std::string& aName) const;
};
// The mark on every call of a kind on a name.
TCallMark callOn(TFileCall aCall, const char* aName);

// A hook that counts the calls in *aCount, ends the process at once (exit code kKilled, as in a power cut)
// before the call at the kill mark, fails the calls at the fail mark, and runs the action before the call at
// the act mark. From the call numbered endAt on (when not 0), every call fails without being made: the
// files are left as a kill before that call leaves them, in the test's own process, which is many times
// quicker than a child's.
inline constexpr int kKilled = 42;
struct TCallPlan {
    TCallMark kill;
    TCallMark fail;
    TCallMark act;
    std::function<void()> action;
    int endAt = 0;
};
TFileCallHook hookFor(const TCallPlan& aPlan, int* aCount);

// Runs aWork in a child process; its exit code, or -1 when it did not exit.
int inChild(const std::function<int()>& aWork);

// The operations the tests cut short, each with an installer of its own whose file calls go through the
// plan. An install of the update into aDir: 0 when it was installed, 1 when the install failed, 2 when
// the staging folder could not be made, 3 when a staged file could not be written.
int installUpdate(const QString& aDir, const TCallPlan& aPlan, int* aCount, QString* aError = nullptr);
// A recovery at start, and what it said in *aSaid. Always 0.
int recoverUpdate(const QString& aDir, const TCallPlan& aPlan, int* aCount, QString* aSaid = nullptr);

// An install cut short (aKill) or failing (aFail) as planned, in a child process. The two states most
// cases start from: cut short as it put "quillstat-data" in place ("quillstat" placed, "quillstat-help"
// pending), and that install's undo cut short as it put the old "quillstat" back.
void cutInstall(const TInstallFolder& aFolder, const TCallMark& aKill, const TCallMark& aFail = {});
void cutWhilePlacingData(const TInstallFolder& aFolder);
void cutWhileUndoing(const TInstallFolder& aFolder);
// The calls those states are cut at, and the first file's step into place.
extern const TCallMark kPlacingData;
extern const TCallMark kRestoringProgram;
extern const TCallMark kPlacingProgram;

// Starts aCount recoveries of aDir at the same instant, each in a child process as a start of the program
// would; what each said.
QStringList recoverAtOnce(const QString& aDir, int aCount);

// Runs aWork in a child process with a file system of its own of aBytes, mounted in a new folder (the
// work's argument) that only the child sees: a disk the test can fill. What aWork returns, or nothing when
// no such file system can be mounted here.
std::optional<QString> onSmallDisk(qint64 aBytes, const std::function<QString(const QString&)>& aWork);
// Fills the disk that holds aFolder to the last byte with the file "filler" there.
void fillDisk(const QString& aFolder);

// Sets the umask the expected modes assume (022) for the test's life.
class TUmask {
public:
    TUmask();
    ~TUmask();

private:
    unsigned fOld;
};

// Keeps the update's log quiet for the test's life: an operation ended by TCallPlan::endAt goes on, and
// logs what it could not do at each failing call.
class TQuietUpdateLog {
public:
    TQuietUpdateLog();
    ~TQuietUpdateLog();
    TQuietUpdateLog(const TQuietUpdateLog&) = delete;
    TQuietUpdateLog& operator=(const TQuietUpdateLog&) = delete;
};

// The messages a recovery may give.
QString completedMessage(bool aRunningIsNew = false);
QString undoneMessage();
