/*
 * Tests how the update installer recovers from an install cut short, and how it reports that
 * recovery. The main test is driven by a table of cases. Each case takes the journal that
 * cutWhilePlacingData leaves in the staging folder and edits it, may change the folders as well,
 * and then calls recover() and compares snapshots. Each case expects one of three outcomes: both
 * folders left as they were and the staging folder named, the old version restored, or the new
 * version completed. Every case builds its own TInstallFolder, so no state carries from one case
 * to the next. The other tests cover four things: the message wording for each running version,
 * files removed by outside tools, begin() finishing an earlier install, and staging folders that
 * have no journal.
 */
#include "Source/Core/Update/Core.Update.Installer.h"
#include "UpdateTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The journal sits directly in the staging folder under a fixed name; every case reads it from
// here and writes its edited copy back here.
QString journalPath(const TInstallFolder& aFolder) {
    return QDir(aFolder.staging()).filePath("journal");
}

// Hex text, because the cases edit hashes as text: "a wrong hash" swaps sha256("new data") for
// another digest inside the journal's lines.
QByteArray sha256(const QByteArray& aData) {
    return QCryptographicHash::hash(aData, QCryptographicHash::Sha256).toHex();
}

// The journal's lines with one more file, counted or not.
QByteArray withExtraFile(const QByteArray& aJournal, const QByteArray& aLine, bool aCounted) {
    // The extra line goes in just before the closing "end" line, so it reads as one more file
    // entry.
    QByteArray text = aJournal;
    text.replace("end\n", aLine + "\nend\n");
    // The journal left by the cut lists three files, so a counted extra raises the count to four.
    // An uncounted extra leaves four entries under "files 3".
    if (aCounted) text.replace("files 3\n", "files 4\n");
    return text;
}

// Untouched means recover() names the staging folder and changes neither folder. Old means the
// version before the install is back. New means the install was completed.
enum class TOutcome { Untouched, Old, New };

struct TJournalCase {
    std::string name;
    // When arrange is empty, the case changes only the journal text.
    std::function<QByteArray(const QByteArray&)> journal; // from the journal the install left
    std::function<void(const TInstallFolder&)> arrange;   // what else is changed
    TOutcome outcome;
    TFolderShot extra = {}; // what the program folder holds besides the version
};

// Each case starts from the same interrupted install: quillstat already placed, quillstat-data
// being placed, and quillstat-help still pending as an added file.
std::vector<TJournalCase> damagedJournals() {
    std::vector<TJournalCase> cases;
    // Adds a case that edits only the journal and expects both folders to stay as they were.
    const auto untouched = [&](std::string aName, std::function<QByteArray(const QByteArray&)> aJournal) {
        cases.push_back({std::move(aName), std::move(aJournal), {}, TOutcome::Untouched});
    };
    // Cut at each line end, and in the middle of each line.
    constexpr int kLines = 9;
    // The cut journal has nine lines. Every truncation, at a line end or mid-line, must leave the
    // folders alone.
    for (int line = 0; line < kLines; ++line) {
        // Finds the (line+1)th newline and keeps everything up to it. For the first line this is
        // that line with its newline. For the ninth line the newline is dropped, so the journal
        // lacks only its final newline.
        untouched("cut after line " + std::to_string(line + 1), [line](const QByteArray& aText) {
            qsizetype end = -1;
            for (int i = 0; i <= line; ++i)
                end = aText.indexOf('\n', end + 1);
            return line + 1 == kLines ? aText.left(end) : aText.left(end + 1);
        });
        untouched("cut within line " + std::to_string(line + 1), [line](const QByteArray& aText) {
            qsizetype start = 0;
            for (int i = 0; i < line; ++i)
                start = aText.indexOf('\n', start) + 1;
            // Keeps the start of the line plus half its length plus one byte. For example, a
            // 10-byte line starting at offset 20 is cut after byte 26.
            return aText.left(start + (aText.indexOf('\n', start) - start) / 2 + 1);
        });
    }
    untouched("an extra name the count leaves out", [](const QByteArray& aText) {
        return withExtraFile(aText, "add pending " + sha256("x") + " quillstat-extra", false);
    });
    // Claims a finished install while quillstat-data is still marked as being placed.
    untouched("installed, with a file not yet placed", [](const QByteArray& aText) {
        return QByteArray(aText).replace("state installing", "state installed");
    });
    untouched("two files moving at once", [](const QByteArray& aText) {
        // quillstat-data is already "placing", so turning quillstat's entry to "placing" too
        // leaves two files mid-move.
        return QByteArray(aText).replace("replace placed", "replace placing");
    });
    untouched("a name given twice", [](const QByteArray& aText) {
        // Differs from quillstat-help only in letter case, and is still expected to count as a
        // name given twice.
        return withExtraFile(aText, "add pending " + sha256("x") + " QUILLSTAT-HELP", true);
    });
    // Undoing an added file would remove it. Here the listed file is a user's file whose content
    // does not match the listed hash, so it must stay.
    cases.push_back({"a user's file named as added, being undone",
                     [](const QByteArray& aText) {
                         return withExtraFile(aText, "add placed " + sha256("x") + " history.sqlite", true)
                             .replace("state installing", "state undoing");
                     },
                     [](const TInstallFolder& aFolder) {
                         writeFile(aFolder.path("history.sqlite"), "the user's history");
                     },
                     TOutcome::Untouched});
    cases.push_back({"being undone, with the old copy a link",
                     [](const QByteArray& aText) {
                         return QByteArray(aText).replace("state installing", "state undoing");
                     },
                     [](const TInstallFolder& aFolder) {
                         // The old copy that an undo would move back is swapped for a link to a
                         // program outside the install folder.
                         const QString old = QDir(aFolder.staging()).filePath("quillstat.old");
                         QFile::remove(old);
                         QFile::link(QDir(aFolder.root()).filePath("elsewhere/program"), old);
                     },
                     TOutcome::Untouched});
    // Removes the staged quillstat-data.new and lets the case put something else at its path.
    const auto replaceStaged = [](std::function<void(const QString&, const TInstallFolder&)> aMake) {
        return [aMake](const TInstallFolder& aFolder) {
            const QString staged = QDir(aFolder.staging()).filePath("quillstat-data.new");
            QFile::remove(staged);
            aMake(staged, aFolder);
        };
    };
    const auto same = [](const QByteArray& aText) { return aText; };
    // Unlike the uncounted extra above, this journal is consistent, and the expected result is the
    // old version restored.
    cases.push_back({"an extra name the count includes",
                     [](const QByteArray& aText) {
                         return withExtraFile(aText, "add pending " + sha256("x") + " quillstat-extra", true);
                     },
                     {},
                     TOutcome::Old});
    cases.push_back({"a wrong hash",
                     [](const QByteArray& aText) {
                         return QByteArray(aText).replace(sha256("new data"), sha256("other"));
                     },
                     {},
                     TOutcome::Old});
    // The link's target holds "new data", the content the journal's hash expects, yet the old
    // version is still what comes back.
    cases.push_back({"a staged link to a file with the right content", same,
                     replaceStaged([](const QString& aStaged, const TInstallFolder& aFolder) {
                         QFile::link(QDir(aFolder.root()).filePath("elsewhere/data"), aStaged);
                     }),
                     TOutcome::Old});
    cases.push_back({"a staged folder", same,
                     replaceStaged([](const QString& aStaged, const TInstallFolder&) {
                         QDir().mkdir(aStaged);
                         writeFile(QDir(aStaged).filePath("inside"), "new data");
                     }),
                     TOutcome::Old});
    cases.push_back({"a staged file gone before it was placed", same,
                     [](const TInstallFolder& aFolder) {
                         QFile::remove(QDir(aFolder.staging()).filePath("quillstat-data.new"));
                     },
                     TOutcome::Old});
    // The old version is restored and the folder that blocked the added file is kept; extra
    // records it as "<folder>".
    cases.push_back({"a folder where an added file goes", same,
                     [](const TInstallFolder& aFolder) {
                         QDir().mkdir(aFolder.path("quillstat-help"));
                         writeFile(QDir(aFolder.path("quillstat-help")).filePath("keep"), "keep");
                     },
                     TOutcome::Old, TFolderShot{{"quillstat-help", "<folder>"}}});
    cases.push_back({"a journal that is a link", same,
                     [](const TInstallFolder& aFolder) {
                         const QString copy = QDir(aFolder.root()).filePath("elsewhere/journal");
                         QFile::copy(journalPath(aFolder), copy);
                         QFile::remove(journalPath(aFolder));
                         QFile::link(copy, journalPath(aFolder));
                     },
                     TOutcome::Untouched});
    cases.push_back({"a journal that is a folder", same,
                     [](const TInstallFolder& aFolder) {
                         QFile::remove(journalPath(aFolder));
                         QDir().mkdir(journalPath(aFolder));
                     },
                     TOutcome::Untouched});
    // Well-formed edits, and a placed file changed since: what the journal says no longer agrees with the
    // folders, so nothing is moved on its word.
    untouched("a placed file said to be pending", [](const QByteArray& aText) {
        return QByteArray(aText).replace("replace placed", "replace pending");
    });
    untouched("a file being placed said to be placed", [](const QByteArray& aText) {
        return QByteArray(aText).replace("replace placing", "replace placed");
    });
    untouched("a replaced file said to be added", [](const QByteArray& aText) {
        return QByteArray(aText).replace("replace placed", "add placed");
    });
    untouched("an added file said to be replaced", [](const QByteArray& aText) {
        return QByteArray(aText).replace("add pending", "replace pending");
    });
    // Removes quillstat's entry and lowers the count to match, so the journal stays well-formed
    // but omits the placed file.
    untouched("the placed file's line dropped", [](const QByteArray& aText) {
        QByteArray text = aText;
        const qsizetype start = text.indexOf("replace placed");
        text.remove(start, text.indexOf('\n', start) - start + 1);
        return text.replace("files 3\n", "files 2\n");
    });
    cases.push_back({"a placed file changed since", same,
                     [](const TInstallFolder& aFolder) {
                         // Overwrites the placed program, so its content no longer matches the
                         // hash the journal records for it.
                         writeFile(aFolder.path("quillstat"), "someone else's program", 0700);
                     },
                     TOutcome::Untouched});
    // Marks the install as being undone although nothing was undone, and the expected result is
    // the old version.
    cases.push_back({"being installed said to be undone",
                     [](const QByteArray& aText) {
                         return QByteArray(aText).replace("state installing", "state undoing");
                     },
                     {},
                     TOutcome::Old});
    // The unedited journal, which recovery is expected to carry to the new version.
    cases.push_back({"the whole journal", same, {}, TOutcome::New});
    return cases;
}

// A damaged journal, or a staging folder that does not agree with it, is left untouched and named, or
// carried to one whole version; nothing elsewhere changes.
TEST(UpdateRecovery, ADamagedJournalIsLeftAndNamedOrCarriedToOneWholeVersion) {
    // Held for the whole loop. Snapshot entries carry file modes, as in "644:keep", so permission
    // bits take part in every comparison.
    const TUmask umask;
    for (const TJournalCase& c : damagedJournals()) {
        SCOPED_TRACE(c.name);
        const TInstallFolder folder;
        const QString elsewhere = QDir(folder.root()).filePath("elsewhere");
        QDir().mkdir(elsewhere);
        // The literal is split because "\x7fELF" would read E and F as further hex digits of the
        // escape.
        writeFile(QDir(elsewhere).filePath("program"),
                  "\x7f"
                  "ELF someone else's program",
                  0700);
        // Gives the staged-link case a target whose content matches the journal's hash for
        // quillstat-data.
        writeFile(QDir(elsewhere).filePath("data"), "new data");
        cutWhilePlacingData(folder);
        const QByteArray journal = c.journal(readFile(journalPath(folder)));
        // The journal the cut left is removed, and the edited text is written in its place with
        // mode 0600.
        QFile::remove(journalPath(folder));
        writeFile(journalPath(folder), journal, 0600);
        if (c.arrange) c.arrange(folder);
        // These snapshots are taken after arrange, so each case's own changes form the baseline
        // that Untouched is checked against.
        const TFolderShot outside = folderShot(elsewhere);
        TFolderShot program = folderShot(folder.program());
        program.remove(TUpdateInstaller::kLockFile); // left by the install cut short; the recovery removes it
        const TFolderShot staged = folderShot(folder.staging());

        const QString said = TUpdateInstaller(folder.program()).recover();
        // Whatever the outcome, nothing outside the install folder may change, including link
        // targets and the moved journal copy.
        EXPECT_EQ(folderShot(elsewhere), outside);
        TFolderShot expected = c.extra;
        switch (c.outcome) {
        case TOutcome::Untouched:
            EXPECT_TRUE(said.contains(folder.staging())) << said.toStdString();
            EXPECT_EQ(folderShot(folder.staging()), staged);
            EXPECT_EQ(folderShot(folder.program()), program);
            // Untouched has already been checked against its own snapshots, so the version
            // comparison below is skipped.
            continue;
        case TOutcome::Old:
            EXPECT_EQ(said, undoneMessage());
            // The extra entries from the case are added to the expected version's files.
            expected.insert(oldVersionShot());
            break;
        case TOutcome::New:
            EXPECT_EQ(said, completedMessage());
            expected.insert(newVersionShot());
            break;
        }
        EXPECT_EQ(folderShot(folder.program()), expected);
    }
}

// The message after a recovery speaks to the program that shows it: when that program is not the version
// now in place, it says which version is and asks for a restart.
TEST(UpdateRecovery, TheMessageIsTrueForTheProgramThatShowsIt) {
    // The same interrupted install yields a different message depending on which version calls
    // recover().
    struct TCase {
        const char* name;
        std::function<void(const TInstallFolder&)> cut;
        QString running;
        QString says;
    };
    const TCase cases[] = {
        {"completed by the version it replaces", cutWhilePlacingData, runningVersionText(),
         completedMessage()},
        {"completed by the new version", cutWhilePlacingData, nextVersion(), completedMessage(true)},
        {"undone by the version it would have replaced", cutWhileUndoing, runningVersionText(),
         undoneMessage()},
        {"undone by the new version", cutWhileUndoing, nextVersion(),
         QStringLiteral(
             "An update to version %1 was cut short; it was undone, and version %2, the one you had "
             "before, is in place. Restart Quillstat to use it.")
             .arg(nextVersion(), runningVersionText())},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TInstallFolder folder;
        c.cut(folder);
        TUpdateInstaller installer(folder.program());
        // Must be set before recover(), since the message depends on the running version.
        installer.setRunningVersion(c.running);
        EXPECT_EQ(installer.recover(), c.says);
    }
}

// A file of the program gone after an install was cut short (a cleanup tool, a quarantine): when the
// update folder holds its old copy, that copy is put back, never removed with the folder.
TEST(UpdateRecovery, AFileGoneFromTheProgramFolderGetsItsOldCopyBack) {
    const TUmask umask;
    struct TCase {
        const char* name;
        std::function<void(const TInstallFolder&)> cut;
        const char* gone;
    };
    const TCase cases[] = {
        {"placed, then gone", cutWhilePlacingData, "quillstat"},
        {"being placed, then gone", cutWhilePlacingData, "quillstat-data"},
        {"being put back, then gone", cutWhileUndoing, "quillstat"},
        {"never placed, then gone, while undoing", cutWhileUndoing, "quillstat-data"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TInstallFolder folder;
        c.cut(folder);
        // Asserted so that each case really starts with the file missing. The cases cover a file
        // placed, being placed, being put back, and never placed.
        ASSERT_TRUE(QFile::remove(folder.path(c.gone)));
        EXPECT_EQ(TUpdateInstaller(folder.program()).recover(), undoneMessage());
        EXPECT_EQ(folderShot(folder.program()), oldVersionShot());
    }
}

// begin() on a folder with an interrupted install finishes that install first and keeps the
// completion message in earlierUpdate().
TEST(UpdateRecovery, TheNextUpdateCompletesAnInterruptedOneInsteadOfEmptyingTheFolder) {
    const TUmask umask;
    const TInstallFolder folder;
    cutWhilePlacingData(folder);
    TUpdateInstaller next(folder.program());
    QString error;
    ASSERT_TRUE(next.begin(&error)) << error.toStdString();
    EXPECT_EQ(next.earlierUpdate(), completedMessage()); // and says so
    TFolderShot expected = newVersionShot();
    // After the earlier install completes, the program folder holds the new version plus the next
    // update's own empty staging folder and its lock.
    expected[TUpdateInstaller::kStagingFolder] = "<folder>"; // the next update's own, empty
    expected[TUpdateInstaller::kLockFile] = "600:";          // held by the next update
    EXPECT_EQ(folderShot(folder.program()), expected);
    EXPECT_TRUE(folderShot(folder.staging()).isEmpty());
}

// A staging folder without a journal holds only downloads (nothing was moved before the journal was
// written): it is removed, a link in it as a link.
TEST(UpdateRecovery, DownloadsWithoutAJournalAreRemovedWithoutFollowingALink) {
    const TInstallFolder folder;
    const QString elsewhere = QDir(folder.root()).filePath("elsewhere");
    QDir().mkdir(elsewhere);
    writeFile(QDir(elsewhere).filePath("precious"), "keep");
    QDir().mkdir(folder.staging());
    writeFile(QDir(folder.staging()).filePath("quillstat.new"), "new program");
    // A staged download that links to the outside folder, and below it a nested link, test that
    // removal does not descend through links.
    QFile::link(elsewhere, QDir(folder.staging()).filePath("quillstat-data.new"));
    QDir().mkdir(QDir(folder.staging()).filePath("inner"));
    QFile::link(elsewhere, QDir(folder.staging()).filePath("inner/link"));

    // No journal means nothing was moved, so there is nothing to report and the message is empty.
    EXPECT_EQ(TUpdateInstaller(folder.program()).recover(), QString());
    EXPECT_EQ(folderShot(folder.program()), oldVersionShot());
    // The outside folder keeps its file, which shows that neither link was followed when the
    // staging folder was removed.
    EXPECT_EQ(folderShot(elsewhere), (TFolderShot{{"precious", "644:keep"}}));
}

} // namespace
