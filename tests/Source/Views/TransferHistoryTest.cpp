/*
 * Drives the Transfer History dialog through the main window fixture. Each test first has the
 * model know sample documents, each with a given number of saved word counts. It then opens the
 * dialog, picks source and target by path, and checks the widgets, the questions and messages the
 * scripted dialogs recorded, and the entry count each document keeps afterwards. Failure cases set
 * up a database refusal before the start, through a trigger, an automatic extension or a second
 * connection that holds the write lock. The helpers that read an ID or a count load that document
 * into the model, so they change which document it holds.
 */
#include "MainWindowFixture.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "Source/Views/View.TransferHistory.h"

#include "Source/Core/Core.Utilities.h"
#include "Source/DataModules/DM.Connection.SQLite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

// Shared state is the list of sample paths. startTransfer and the tests use paths[0] as source and
// paths[1] as target.
class TransferHistoryTest : public MainWindowFixture {
protected:
    // Opens each file once, saving the given number of counts for it.
    void knownDocuments(const std::vector<std::pair<QString, int>>& files) {
        // startWindow comes first, so window exists for the opens and save clicks below.
        startWindow();
        for (const auto& [file, saves] : files) {
            // The path is appended before opening, so paths.last() is the file just written and
            // the order of paths follows the order of files.
            paths << writeSample(file);
            openThroughDialog(paths.last());
            // Each click stores one history entry for the open document, so {"a.docx", 2} leaves
            // a.docx with two entries, as the later counts confirm.
            for (int i = 0; i < saves; ++i)
                QTest::mouseClick(window->frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
        }
        // A failure here marks the test failed and leaves the helper, with every collected error
        // joined by "; " as the failure text.
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    }

    // Loads the file into the model and reads the loaded document's ID; the model holds that
    // document afterwards.
    QUuid documentID(const QString& path) {
        window->model()->loadDocumentFromFile(path);
        return window->model()->Document()->ID();
    }

    // Counts entries by loading the document and retrieving its sections. The tests call it only
    // after resetting the dialog, so it reads what the transfer left.
    int entriesOf(const QString& path) {
        window->model()->loadDocumentFromFile(path);
        TSectionsList entries;
        window->model()->retrieveSections(entries);
        return static_cast<int>(entries.size());
    }

    // The dialog is parented to the window but owned by the returned pointer. The model is handed
    // over before initialiseForm, whose lists the tests then read.
    std::unique_ptr<TFormTransferHistory> openDialog() {
        auto dialog = std::make_unique<TFormTransferHistory>(window.get());
        dialog->addModel(window->model());
        dialog->initialiseForm();
        dialog->show();
        return dialog;
    }

    // Opens the dialog and starts the transfer from the first document to the second, deleting the second's
    // own history.
    std::unique_ptr<TFormTransferHistory> startTransfer() {
        auto dialog = openDialog();
        choose(dialog->pbSource(), paths[0]);
        choose(dialog->pbTarget(), paths[1]);
        // Checked, the target's own entries are removed first, which brings the ATTENTION line
        // into the question and the removal steps into the progress.
        dialog->cbDeleteHistory()->setChecked(true);
        // The single scripted answer accepts the confirmation that the start click asks for, so
        // the transfer proceeds.
        dialogs.answers = {true};
        QTest::mouseClick(dialog->btnStart(), Qt::LeftButton);
        return dialog;
    }

    static QString databasePath() {
        // The cast reaches the SQLite connection's file path; native separators make it match the
        // path quoted in the expected messages.
        return QDir::toNativeSeparators(static_cast<TdmConnectionSQLite*>(dmConnection())->DatabasePath());
    }

    // The message of a failed transfer from a.docx to b.docx with its cause.
    static QString failureMessage(const QString& cause) {
        // The file names are fixed, so it fits only tests whose source and target are a.docx and
        // b.docx.
        return QStringLiteral("History Transfer from \"a.docx\" to \"b.docx\" failed.\n\n%1\n\nBoth histories are as "
                              "they were.")
            .arg(cause);
    }

    static void choose(QComboBox* list, const QString& text) {
        // findText gives -1 when the text is absent, and index 0 holds the prompt item, so a real
        // choice must be above 0.
        const int index = list->findText(text);
        ASSERT_GT(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    // Paths of the sample documents, in the order knownDocuments wrote them.
    QStringList paths;
};

// With one known document, choosing it as source leaves nothing else to be a target, so the target
// list stays disabled.
TEST_F(TransferHistoryTest, OneKnownDocumentHasNoTarget) {
    knownDocuments({{"only.docx", 0}});
    auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Transfer History"));
    EXPECT_TRUE(dialog->pbSource()->isEnabled());
    EXPECT_EQ(dialog->pbSource()->itemText(0), QStringLiteral("Select source"));
    EXPECT_FALSE(dialog->layoutStart()->isEnabled());
    EXPECT_TRUE(dialog->layoutProgress()->isHidden());
    choose(dialog->pbSource(), paths[0]);
    EXPECT_FALSE(dialog->pbTarget()->isEnabled());
}

// Documents count as distinct by full path, so the two novel.docx files are separate. The source
// is left out of the targets, which gives the prompt plus one item.
TEST_F(TransferHistoryTest, SameFileNameInAnotherFolderIsATarget) {
    knownDocuments({{"old/novel.docx", 0}, {"new/novel.docx", 0}});
    auto dialog = openDialog();
    choose(dialog->pbSource(), paths[0]);
    ASSERT_TRUE(dialog->pbTarget()->isEnabled());
    EXPECT_EQ(dialog->pbTarget()->count(), 2);
    EXPECT_EQ(dialog->pbTarget()->itemText(0), QStringLiteral("Select target"));
    EXPECT_EQ(dialog->pbTarget()->itemText(1), paths[1]);
    EXPECT_FALSE(dialog->layoutStart()->isEnabled());
    choose(dialog->pbTarget(), paths[1]);
    EXPECT_TRUE(dialog->layoutStart()->isEnabled());
}

TEST_F(TransferHistoryTest, AnsweringNoRestoresTheDialogAndChangesNothing) {
    knownDocuments({{"a.docx", 2}, {"b.docx", 1}});
    auto dialog = openDialog();
    choose(dialog->pbSource(), paths[0]);
    choose(dialog->pbTarget(), paths[1]);
    dialog->cbDeleteHistory()->setChecked(true);
    // onQuestion runs while the question is pending, so these checks see the dialog in its
    // confirming state.
    dialogs.onQuestion = [&] {
        EXPECT_EQ(dialog->lblProgress()->text(), QStringLiteral("Confirming..."));
        EXPECT_FALSE(dialog->pbSource()->isEnabled());
        EXPECT_FALSE(dialog->cbDeleteHistory()->isEnabled());
    };
    // No answers are queued, so ask returns false, which acts as a No.
    QTest::mouseClick(dialog->btnStart(), Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    const TQuestion& q = dialogs.questions[0];
    EXPECT_EQ(q.title, QStringLiteral("Confirmation"));
    EXPECT_EQ(q.instruction, QStringLiteral("Are you sure you want to continue?"));
    EXPECT_EQ(q.expandedText,
              QStringLiteral("This operation will copy the history of <br><b>a.docx</b> to "
                             "<br><b>b.docx</b><br><br><br><b>ATTENTION: </b>The current history "
                             "in the target will be deleted"));
    EXPECT_TRUE(dialog->pbSource()->isEnabled());
    EXPECT_TRUE(dialog->layoutStart()->isEnabled());
    EXPECT_TRUE(dialog->cbDeleteHistory()->isEnabled());
    EXPECT_TRUE(dialog->layoutProgress()->isHidden());
    EXPECT_FALSE(dialog->tmrProgressUpdate()->isActive());
    dialog.reset();
    // b.docx still has its one entry, so declining removed nothing.
    EXPECT_EQ(entriesOf(paths[1]), 1);
}

TEST_F(TransferHistoryTest, TransferShowsItsStepsInOrderAndCannotBeClosedWhileRunning) {
    knownDocuments({{"a.docx", 3}, {"b.docx", 2}});
    auto dialog = startTransfer();
    ASSERT_TRUE(dialog->transferRunning());

    QStringList seen;
    std::vector<int> bar; // every value the bar showed, in order
    bool closeTried = false;
    // Each poll records the label and bar only when they change. It also tries, once while the
    // transfer runs, to close the dialog in three ways.
    const bool finished = waitUntil(
        [&] {
            const QString text = dialog->lblProgress()->text();
            if (seen.isEmpty() || seen.last() != text) seen << text;
            if (bar.empty() || bar.back() != dialog->progTransfer()->value())
                bar.push_back(dialog->progTransfer()->value());
            // The close button, close() and Escape are each tried once; the dialog staying visible
            // shows that each was refused while running.
            if (!closeTried && dialog->transferRunning()) {
                closeTried = true;
                QTest::mouseClick(dialog->btnClose(), Qt::LeftButton);
                dialog->close();
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
                EXPECT_TRUE(dialog->isVisible());
            }
            // The transfer counts as finished when the completion message reaches the scripted
            // dialogs, within 20 seconds.
            return dialogs.messages.contains("History Transfer completed");
        },
        20000);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(dialog->transferRunning());
    EXPECT_EQ(dialog->progTransfer()->value(), 100);
    EXPECT_FALSE(dialog->tmrProgressUpdate()->isActive());
    EXPECT_TRUE(dialog->layoutProgress()->isHidden());
    EXPECT_TRUE(dialog->pbSource()->isEnabled());

    // The polled messages keep the worker's order; polling may skip a step but never reorders them.
    const QStringList steps{"Checking source...",
                            "Retrieving source history...",
                            "Found 3 history entries",
                            "Checking target history...",
                            "Deleting target history...",
                            "Removing 1 history entry...",
                            "Removing 2 history entry...",
                            "Copying source history entries...",
                            "Transferring 1/3 history entry...",
                            "Transferring 2/3 history entry...",
                            "Transferring 3/3 history entry...",
                            "Saving target history...",
                            "Done"};
    // Unknown messages are skipped, and each known one must come later in steps than the previous
    // one; for example, Found 3 then Checking target gives indices 2 then 3.
    int last = -1;
    for (const QString& message : seen) {
        const auto at = steps.indexOf(message);
        if (at < 0) continue;
        EXPECT_GT(at, last) << message.toStdString();
        last = static_cast<int>(at);
    }
    EXPECT_EQ(seen.last(), QStringLiteral("Done"));
    // The bar only goes forward, through the saving too.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << ::testing::PrintToString(bar);
    // More than two distinct values means the polls caught intermediate progress, not only the
    // start and 100.
    EXPECT_GT(bar.size(), 2u);
    EXPECT_TRUE(seen.contains("Checking source..."));
    EXPECT_TRUE(seen.contains("Saving target history..."));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();

    QTest::mouseClick(dialog->btnClose(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    // With deletion on, b.docx's two own entries are replaced by a.docx's three, and a.docx keeps
    // its three.
    EXPECT_EQ(entriesOf(paths[1]), 3);
    EXPECT_EQ(entriesOf(paths[0]), 3);
}

// A copy that the database refuses half-way: the dialog says so with the cause, shows no completion, leaves
// the bar and the message at the step reached, and both histories are as they were (the target's own entry
// removed at the start is back).
TEST_F(TransferHistoryTest, AWriteThatFailsSaysSoAndLeavesBothHistoriesAsTheyWere) {
    // b.docx gets one entry of its own; a.docx gets none until saveHistory below.
    knownDocuments({{"a.docx", 0}, {"b.docx", 1}});
    // Four entries a minute apart: a history this short is copied one entry a step.
    openThroughDialog(paths[0]);
    // Entry i is stamped start plus i minutes, a day in the past.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    saveHistory(
        4, [&](int i) { return start.addSecs(60 * i); },
        [](int) {
            return TInternalSections{{true, 100, QStringLiteral("Chapter")}};
        });
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open(QDir(profile.applicationFolder()).filePath("Data/quillstat.db").toUtf8().constData(),
                         &db),
            SQLITE_OK);
        // The third copy into b.docx (after its own entry was removed) is refused.
        const QByteArray trigger =
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Sections WHEN NEW.FileID = '%1' AND "
                           "(SELECT count(*) FROM Sections WHERE FileID = '%1') >= 2 "
                           "BEGIN SELECT RAISE(ABORT, 'refused by a check'); END")
                .arg(GuidToString(documentID(paths[1])))
                .toUtf8();
        // Before each insert for b.docx, the trigger counts that file's rows. Once b.docx's own
        // entry is deleted, two copies go in and the third meets the count of 2 and aborts with
        // the text the expected message quotes.
        ASSERT_EQ(sqlite3_exec(db, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto dialog = startTransfer();
    // The failure is detected by the first error reaching the scripted dialogs; exactly one is
    // expected.
    ASSERT_TRUE(waitUntil([&] { return !dialogs.errors.isEmpty(); }, 20000));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors.front(), failureMessage(QStringLiteral("The history \"%1\" cannot be read or "
                                                                    "written: refused by a check.")
                                                         .arg(databasePath())));
    EXPECT_FALSE(dialogs.messages.contains("History Transfer completed"));
    // The label and bar stay where the failure found them instead of being reset.
    EXPECT_EQ(dialog->lblProgress()->text(), QStringLiteral("Transferring 2/4 history entry..."));
    EXPECT_EQ(dialog->progTransfer()->value(), 54); // three fifths of the 90 % before the saving
    EXPECT_FALSE(dialog->transferRunning());
    EXPECT_TRUE(dialog->pbSource()->isEnabled());
    QTest::mouseClick(dialog->btnClose(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    // b.docx's removed entry is back and the accepted copies are gone, so b.docx has 1 and a.docx
    // still has 4.
    EXPECT_EQ(entriesOf(paths[1]), 1);
    EXPECT_EQ(entriesOf(paths[0]), 4);
}

// Every connection opened from here on finds the database as large as it may grow: a write that needs a
// new page fails as on a full disk.
int FillTheDisk(sqlite3* db, char**, const sqlite3_api_routines*) {
    // SQLite runs this entry point on each connection opened while it is registered. A nonzero
    // result makes that open fail, and a one-page limit leaves no room for the database to grow.
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

// The causes the user meets, told in words: a full disk, and a history that another program holds for
// longer than the transfer waits (the message says how long).
TEST_F(TransferHistoryTest, AFailureSaysWhatHappenedInWords) {
    // Each case sets up its cause just before the transfer and ends it just after the wait.
    const struct {
        const char* name;
        std::function<std::function<void()>()> cause; // brings the cause about; returns what ends it
        QString message;
        int waitMs; // at least
    } cases[] = {
        {"a full disk",
         [] {
             // Only connections opened after registration get the limit; the returned lambda
             // unregisters the extension.
             sqlite3_auto_extension(reinterpret_cast<void (*)()>(&FillTheDisk));
             return [] { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&FillTheDisk)); };
         },
         QStringLiteral("The history \"%1\" cannot be saved: the disk is full."), 0},
        {"a held history",
         [] {
             sqlite3* other = nullptr;
             EXPECT_EQ(sqlite3_open(static_cast<TdmConnectionSQLite*>(dmConnection())->DatabasePath().toUtf8().constData(),
                                    &other),
                       SQLITE_OK);
             // BEGIN IMMEDIATE takes the write lock and keeps it until the returned lambda rolls
             // back and closes, so the transfer's writes must wait.
             EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
             return std::function<void()>([other] {
                 sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             });
         },
         QStringLiteral("Another program is using the history \"%1\": it was still in use after waiting 15 "
                        "seconds."),
         15000},
    };
    knownDocuments({{"a.docx", 0}, {"b.docx", 1}});
    // Entries of many parts, each larger than a page.
    openThroughDialog(paths[0]);
    saveHistory(
        4, [](int i) { return QDateTime::currentDateTime().addDays(-1).addSecs(60 * i); },
        [](int) {
            TInternalSections parts;
            // Two hundred parts with fresh UUID names make each entry need new pages, which the
            // one-page limit refuses.
            for (int p = 0; p < 200; ++p)
                parts.push_back({true, 100, QUuid::createUuid().toString()});
            return parts;
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.errors.clear();
        // The errors were just cleared, so what is collected below belongs to this case only.
        const std::function<void()> end = c.cause();
        QElapsedTimer clock;
        clock.start();
        auto dialog = startTransfer();
        // The wait allows the case's minimum plus 20 seconds; the elapsed time is read before
        // end() so ending the cause is not counted.
        const bool failed = waitUntil([&] { return !dialogs.errors.isEmpty(); }, c.waitMs + 20000);
        const qint64 waited = clock.elapsed();
        // The cause ends before any ASSERT can return, so a failed case leaves no extension
        // registered and no lock held for the next case.
        end();
        ASSERT_TRUE(failed);
        EXPECT_EQ(dialogs.errors, QStringList{failureMessage(c.message.arg(databasePath()))});
        EXPECT_GE(waited, c.waitMs);
        EXPECT_FALSE(dialogs.messages.contains("History Transfer completed"));
        dialog.reset();
        EXPECT_EQ(entriesOf(paths[1]), 1);
        EXPECT_EQ(entriesOf(paths[0]), 4);
    }
}

// The click blocks in the modal dialog's event loop. The zero timer fires inside that loop, finds
// the dialog as the active modal widget and closes it, so the click returns.
TEST_F(TransferHistoryTest, HomePageButtonOpensTheDialogModally) {
    knownDocuments({{"a.docx", 0}});
    TFormMain& w = startWindow();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormTransferHistory*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) QTest::mouseClick(dialog->btnClose(), Qt::LeftButton);
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnTransferHistory")), Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
