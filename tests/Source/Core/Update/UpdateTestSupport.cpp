/*
 * Builds and inspects the on-disk cases for the update installer tests. A fixed table of three
 * files yields the old program folder, the contents to stage, their sizes and hashes, and the
 * expected snapshots that folderShot results are compared with. Installs and recoveries run
 * through a file-call hook built from a TCallPlan: it counts calls and can kill the process, fail
 * a call or run an action at a chosen call. Runs that kill are done in forked children so the test
 * process survives. Further helpers copy folders with or without hard links, start several
 * recoveries at once, and run work on a small private tmpfs that can be filled.
 */
#include "UpdateTestSupport.h"

#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.Failure.h"
#include "Source/Core/Update/Core.Update.Installer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

struct TUpdateFileContent {
    const char* name;
    QByteArray old; // empty: the update adds the file
    int oldMode;
    QByteArray next;
};

const TUpdateFileContent kContents[] = {
    {"quillstat",
     "\x7f"
     "ELF old program",
     0700,
     "\x7f"
     "ELF new program"},
    {"quillstat-data", "old data", 0640, "new data"},
    {"quillstat-help", {}, 0, "new help"},
};

// Puts the mode in octal before the content: mode 0640 with "old data" gives "640:old data", so
// one string compares both permissions and bytes.
QByteArray shotOf(int aMode, const QByteArray& aContent) {
    return QByteArray::number(aMode, 8) + ':' + aContent;
}

// Calls aVisit with the name, path and status (of the entry itself, not what a link leads to) of every entry
// in aDir, hidden ones included.
template <typename TVisit> void forEachEntry(const QString& aDir, TVisit aVisit) {
    const QDir dir(aDir);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        struct stat info {};
        // lstat sees a link itself rather than its target; an entry that cannot be stat'ed is
        // skipped.
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0) aVisit(name, path, info);
    }
}

} // namespace

const QStringList kUpdateNames{"quillstat", "quillstat-data", "quillstat-help"};

TFolderShot folderShot(const QString& aDir) {
    TFolderShot shot;
    forEachEntry(aDir, [&](const QString& aName, const QString& aPath, const struct stat& aInfo) {
        // A link is recorded by its target, not followed; a file's entry keeps only the permission
        // bits, not the type bits.
        if (S_ISLNK(aInfo.st_mode))
            shot[aName] = "<link to " + QFile::encodeName(QFileInfo(aPath).symLinkTarget()) + ">";
        else if (S_ISDIR(aInfo.st_mode))
            shot[aName] = "<folder>";
        else
            shot[aName] = shotOf(aInfo.st_mode & 07777, readFile(aPath));
    });
    return shot;
}

void PrintTo(const TFolderShot& aShot, std::ostream* aOut) {
    *aOut << "{ ";
    for (auto it = aShot.cbegin(); it != aShot.cend(); ++it)
        *aOut << it.key().toStdString() << " = " << QString::fromUtf8(it.value()).toStdString() << ", ";
    *aOut << "}";
}

QString runningVersionText() {
    return QLatin1String(kQuillstatVersion);
}

QString nextVersion() {
    const QVersionNumber now = QVersionNumber::fromString(runningVersionText());
    // Next minor with the patch reset, so a running 2.4.7 gives 2.5.0.
    return QVersionNumber(now.majorVersion(), now.minorVersion() + 1, 0).toString();
}

TFolderShot oldVersionShot() {
    TFolderShot shot;
    // Files with no old content are left out, since the old folder lacks them.
    for (const TUpdateFileContent& file : kContents)
        if (!file.old.isEmpty()) shot[file.name] = shotOf(file.oldMode, file.old);
    return shot;
}

// A replaced file is expected to keep its old mode; the added file is expected at 0644.
TFolderShot newVersionShot() {
    TFolderShot shot;
    for (const TUpdateFileContent& file : kContents)
        shot[file.name] = shotOf(file.old.isEmpty() ? 0644 : file.oldMode, file.next);
    return shot;
}

QList<TUpdateFile> updateFiles() {
    QList<TUpdateFile> files;
    // Size and lowercase hex SHA-256 of each new content, in table order.
    for (const TUpdateFileContent& file : kContents)
        files << TUpdateFile{file.name, file.next.size(),
                             QCryptographicHash::hash(file.next, QCryptographicHash::Sha256).toHex()};
    return files;
}

QString installTestRoot() {
    // Falls back to the system temp folder when /dev/shm is missing or not writable; QTemporaryDir
    // replaces the XXXXXX.
    const QString memory = QStringLiteral("/dev/shm");
    const QString base =
        QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("quillstat-install-XXXXXX"));
}

// The root is removed along with the object; the old files are written into program/ with their
// old modes.
TInstallFolder::TInstallFolder(const QString& aRootTemplate) : fRoot(aRootTemplate) {
    QDir(fRoot.path()).mkdir(QStringLiteral("program"));
    for (const TUpdateFileContent& file : kContents)
        if (!file.old.isEmpty()) writeFile(path(file.name), file.old, file.oldMode);
}

QString TInstallFolder::program() const {
    return QDir(fRoot.path()).filePath(QStringLiteral("program"));
}

QString TInstallFolder::staging() const {
    return path(QLatin1String(TUpdateInstaller::kStagingFolder));
}

QString TInstallFolder::path(const QString& aName) const {
    return QDir(program()).filePath(aName);
}

void writeFile(const QString& aPath, const QByteArray& aBytes, int aMode) {
    QFile file(aPath);
    // If the file cannot be opened, nothing is written, but chmod still runs; setting the mode
    // explicitly keeps the umask from changing it.
    if (file.open(QIODevice::WriteOnly)) file.write(aBytes);
    file.close();
    ::chmod(QFile::encodeName(aPath).constData(), static_cast<mode_t>(aMode));
}

QByteArray readFile(const QString& aPath) {
    QFile file(aPath);
    // An unreadable file reads as a marker text rather than as empty, so a snapshot tells it apart
    // from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

namespace {

// Identifies one file across all its names; operator< lets it key a QMap.
struct TFileId {
    dev_t device;
    ino_t inode;
    bool operator<(const TFileId& aOther) const {
        return std::tie(device, inode) < std::tie(aOther.device, aOther.inode);
    }
};

// Copies recursively. A folder gets its mode only after its content is in, so a read-only folder
// can still be filled. With aCopied given, a regular file already copied under another name
// becomes a hard link to that first copy.
void copyInto(const QString& aFrom, const QString& aTo, QMap<TFileId, QString>* aCopied) {
    forEachEntry(aFrom, [&](const QString& aName, const QString& aSource, const struct stat& aInfo) {
        const QString target = QDir(aTo).filePath(aName);
        const TFileId id{aInfo.st_dev, aInfo.st_ino};
        if (S_ISLNK(aInfo.st_mode)) {
            QFile::link(QFileInfo(aSource).symLinkTarget(), target);
        } else if (S_ISDIR(aInfo.st_mode)) {
            QDir().mkdir(target);
            copyInto(aSource, target, aCopied);
            ::chmod(QFile::encodeName(target).constData(), aInfo.st_mode & 07777);
        } else if (aCopied && aCopied->contains(id)) {
            ::link(QFile::encodeName(aCopied->value(id)).constData(), QFile::encodeName(target).constData());
        } else {
            writeFile(target, readFile(aSource), static_cast<int>(aInfo.st_mode & 07777));
            if (aCopied) aCopied->insert(id, target);
        }
    });
}

} // namespace

void copyFolder(const QString& aFrom, const QString& aTo, bool aKeepSecondNames) {
    QDir().mkdir(aTo);
    QMap<TFileId, QString> copied;
    // A null map turns off link tracking, so every name becomes a file of its own.
    copyInto(aFrom, aTo, aKeepSecondNames ? &copied : nullptr);
    struct stat info {};
    // The top folder's mode is set last, for the same reason as each subfolder's.
    if (::stat(QFile::encodeName(aFrom).constData(), &info) == 0)
        ::chmod(QFile::encodeName(aTo).constData(), info.st_mode & 07777);
}

void splitSecondNames(const QString& aDir) {
    forEachEntry(aDir, [](const QString&, const QString& aPath, const struct stat& aInfo) {
        if (S_ISDIR(aInfo.st_mode)) {
            splitSecondNames(aPath);
        } else if (S_ISREG(aInfo.st_mode) && aInfo.st_nlink > 1) {
            const QByteArray content = readFile(aPath);
            QFile::remove(aPath);
            writeFile(aPath, content, static_cast<int>(aInfo.st_mode & 07777));
        }
    });
}

TCallMark callOn(TFileCall aCall, const char* aName) {
    // Number 0 with a call kind set: the mark matches by kind and name, never by position.
    return TCallMark{0, aCall, aName};
}

bool TCallMark::matches(int aNumber, TFileCall aCall, const std::string& aName) const {
    // A set call kind takes over and the number is ignored; without one, only the position counts,
    // and number 0 never matches because counting starts at 1.
    if (call) return *call == aCall && (name == aName || name == "*");
    return number == aNumber;
}

TFileCallHook hookFor(const TCallPlan& aPlan, int* aCount) {
    return [aPlan, aCount](TFileCall aCall, const std::string& aName) {
        // Every call is counted, whatever the plan does with it, so the numbers stay the same when
        // one plan is rerun.
        const int number = ++*aCount;
        // The kill mark is checked before endAt and still applies past it; _Exit ends the process
        // without destructors or flushing, leaving the files as they are at that call.
        if (aPlan.kill.matches(number, aCall, aName)) std::_Exit(kKilled);
        // From endAt on, calls fail before the action or fail mark is looked at.
        if (aPlan.endAt > 0 && number >= aPlan.endAt) return false;
        if (aPlan.action && aPlan.act.matches(number, aCall, aName)) aPlan.action();
        return !aPlan.fail.matches(number, aCall, aName);
    };
}

int inChild(const std::function<int()>& aWork) {
    // Flushes stdio first so buffered output is not written twice, once by the parent and once by
    // the child.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // _Exit keeps the child from running the parent's gtest and Qt teardown; the exit status keeps
    // only the low 8 bits of the work's result.
    if (pid == 0) std::_Exit(aWork());
    int status = 0;
    // A failed fork, a failed wait, or a child ended by a signal all give -1.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int installUpdate(const QString& aDir, const TCallPlan& aPlan, int* aCount, QString* aError) {
    TUpdateInstaller installer(aDir);
    installer.setFileCallHook(hookFor(aPlan, aCount));
    QString error;
    // Messages go to the caller's string when one is given, otherwise to a local one.
    QString& said = aError ? *aError : error;
    if (!installer.begin(&said)) return 2;
    for (const TUpdateFileContent& file : kContents) {
        QFile staged;
        // An empty result from openStaged means the staged file is open.
        said = installer.openStaged(file.name, staged);
        if (!said.isEmpty()) return 3;
        // A short write or a failed flush counts as a failure to stage.
        if (staged.write(file.next) != file.next.size() || !staged.flush()) {
            said = writeFailureInWords(staged);
            return 3;
        }
    }
    return installer.install(updateFiles(), nextVersion(), &said) ? 0 : 1;
}

int recoverUpdate(const QString& aDir, const TCallPlan& aPlan, int* aCount, QString* aSaid) {
    TUpdateInstaller installer(aDir);
    installer.setFileCallHook(hookFor(aPlan, aCount));
    const QString said = installer.recover();
    if (aSaid) *aSaid = said;
    // Always 0, so under inChild a kill still shows as kKilled and nothing else is mistaken for
    // it.
    return 0;
}

const TCallMark kPlacingData = callOn(TFileCall::Rename, "quillstat-data.new");
const TCallMark kRestoringProgram = callOn(TFileCall::Rename, "quillstat.old");
const TCallMark kPlacingProgram = callOn(TFileCall::Rename, "quillstat.new");

void cutInstall(const TInstallFolder& aFolder, const TCallMark& aKill, const TCallMark& aFail) {
    int calls = 0;
    // The child is expected to die at the kill mark; a fail mark that matches earlier fails that
    // call instead, so the kill can land in what follows.
    const int code = inChild([&] {
        return installUpdate(aFolder.program(), {aKill, aFail, {}, {}}, &calls);
    });
    EXPECT_EQ(code, kKilled);
}

void cutWhilePlacingData(const TInstallFolder& aFolder) {
    cutInstall(aFolder, kPlacingData);
}

void cutWhileUndoing(const TInstallFolder& aFolder) {
    // Placing the data file fails, and the kill lands as the old program is renamed back.
    cutInstall(aFolder, kRestoringProgram, kPlacingData);
}

QString completedMessage(bool aRunningIsNew) {
    const QString done = QStringLiteral("An update to version %1 was cut short; it has now been completed.")
                             .arg(nextVersion());
    // The restart sentence is added only when the running program is the old one.
    return aRunningIsNew ? done : done + QStringLiteral(" Restart Quillstat to use the new version.");
}

QString undoneMessage() {
    return QStringLiteral(
               "An update to version %1 was cut short; it was undone, and the version you had before is in "
               "place.")
        .arg(nextVersion());
}

QStringList recoverAtOnce(const QString& aDir, int aCount) {
    // A gate: every child blocks reading it until the parent closes the write end, and then every
    // read ends at once with end-of-file.
    int start[2];
    if (::pipe(start) != 0) return {};
    std::vector<std::pair<pid_t, int>> children;
    std::fflush(nullptr);
    for (int i = 0; i < aCount; ++i) {
        int said[2];
        if (::pipe(said) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            // Every child waits here until the parent lets them all go at once.
            while (::read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            const QByteArray text = TUpdateInstaller(aDir).recover().toUtf8();
            const bool written =
                ::write(said[1], text.constData(), static_cast<size_t>(text.size())) == text.size();
            // 0 only when the whole message got through.
            std::_Exit(written ? 0 : 1);
        }
        ::close(said[1]);
        if (pid > 0)
            children.emplace_back(pid, said[0]);
        else
            ::close(said[0]);
    }
    ::close(start[0]);
    ::close(start[1]); // the end of the pipe lets every child go
    QStringList messages;
    for (const auto& [pid, fd] : children) {
        QByteArray text;
        char buffer[1024];
        // Reads to end-of-file, retrying after EINTR and stopping on any other error, before
        // waitpid so that a child never blocks on a full pipe.
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;)
            if (got > 0)
                text.append(buffer, got);
            else if (errno != EINTR)
                break;
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        messages << QString::fromUtf8(text);
    }
    return messages;
}

namespace {

// Makes the child the owner of a mount namespace of its own: as root directly, otherwise inside a user
// namespace where it is root.
bool ownMounts() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Without the rights for a plain unshare, a new user namespace made together with the mount
    // namespace grants them inside it.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    const auto put = [](const char* aPath, const QByteArray& aText) {
        QFile file(QString::fromLatin1(aPath));
        return file.open(QIODevice::WriteOnly) && file.write(aText) == aText.size();
    };
    // setgroups must be denied before gid_map can be written without privilege; this result is not
    // checked.
    put("/proc/self/setgroups", "deny");
    // Maps root in the namespace to the caller's effective ids, one id each: uid 1000 gives "0
    // 1000 1".
    return put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
           put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
}

// Exit code meaning the small disk could not be set up, distinct from the work's own result.
constexpr int kNoDisk = 77;

} // namespace

std::optional<QString> onSmallDisk(qint64 aBytes, const std::function<QString(const QString&)>& aWork) {
    const QTemporaryDir mountPoint;
    // The work's answer comes back through a file in a folder outside the mount, since the child's
    // memory does not reach the parent.
    const QTemporaryDir said;
    const QString saidPath = QDir(said.path()).filePath(QStringLiteral("said"));
    const int code = inChild([&] {
        const QByteArray point = QFile::encodeName(mountPoint.path());
        const QByteArray options = "size=" + QByteArray::number(aBytes);
        // Marking every mount private first keeps the tmpfs out of the parent's view; the tmpfs is
        // then limited to aBytes.
        if (!ownMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("quillstat-test", point.constData(), "tmpfs", 0, options.constData()) != 0)
            return kNoDisk;
        writeFile(saidPath, aWork(mountPoint.path()).toUtf8());
        return 0;
    });
    if (code == kNoDisk) return std::nullopt;
    // Any other code, including -1 for a child ended by a signal, becomes a message rather than a
    // result.
    if (code != 0) return QStringLiteral("the work on the small disk ended with %1").arg(code);
    return QString::fromUtf8(readFile(saidPath));
}

void fillDisk(const QString& aFolder) {
    QFile filler(QDir(aFolder).filePath(QStringLiteral("filler")));
    // Unbuffered, so each write reaches the file system and a full disk shows in that write's own
    // result.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    // Writes whole blocks until one falls short, then single bytes until none fits.
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
}

TQuietUpdateLog::TQuietUpdateLog() {
    // The destructor clears all filter rules, not only this one.
    QLoggingCategory::setFilterRules(QStringLiteral("quillstat.update=false"));
}

TQuietUpdateLog::~TQuietUpdateLog() {
    QLoggingCategory::setFilterRules(QString());
}

// umask returns the previous mask, which the destructor restores.
TUmask::TUmask() : fOld(::umask(022)) {}

TUmask::~TUmask() {
    ::umask(static_cast<mode_t>(fOld));
}
