/*
 * Drives the main window end to end as a user would, through the fixture: a fresh profile,
 * scripted dialogs that record questions, messages and errors, and clicks and keys sent by QTest.
 * Most tests open the sample document and pick a style. They then read the word-count frame's
 * grid, footer and report, the history list or the recent-files list. Some tests reach into the
 * profile's SQLite database behind the window's back, through TProfileDatabase, to damage an entry
 * or fake a newer schema. Others hold the database's write lock from a second thread while they
 * watch the cursor. Tests that expect start-up to fail build TFormMain directly.
 */
#include "MainWindowFixture.h"
#include "Source/Core/Core.Config.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/Core/Core.Version.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Frame.History.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "Source/Views/View.Frame.WordReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

// The history database of the test profile, read and written behind the program's back.
class TProfileDatabase {
public:
    // The 10 s busy timeout makes statements wait for locks the window holds, instead of failing
    // at once with SQLITE_BUSY.
    explicit TProfileDatabase(const QString& aPath) {
        EXPECT_EQ(sqlite3_open(aPath.toUtf8().constData(), &fDb), SQLITE_OK);
        sqlite3_busy_timeout(fDb, 10000);
    }
    ~TProfileDatabase() { sqlite3_close(fDb); }
    // Each object owns one connection, which its destructor closes, so copying is deleted.
    TProfileDatabase(const TProfileDatabase&) = delete;
    TProfileDatabase& operator=(const TProfileDatabase&) = delete;
    void exec(const QString& aSql) {
        EXPECT_EQ(sqlite3_exec(fDb, aSql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(fDb) << " in " << aSql.toStdString();
    }
    QString first(const QString& aSql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(fDb, aSql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
        QString value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* fDb = nullptr;
};

// The part names, in order, that the sample document yields under style Heading1; the first part
// has an empty name.
const QStringList kSampleParts{"", "Introduction", "Chapter", "Conclusion"};

using MainWindowTest = MainWindowFixture;

// Finds a button by its object name; the result is null when the window has no such button.
QToolButton* toolButton(QWidget& window, const char* name) {
    return window.findChild<QToolButton*>(QString::fromLatin1(name));
}

QPushButton* pushButton(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A user's double click: a press and release, then the second press that makes it a double click.
void doubleClickRow(QTableWidget* grid, int row) {
    // The point aimed at is the centre of the row's cell in column 1.
    const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void showTab(TFormMain& window, const char* name) {
    // Switches tabs by the object name of the page widget, such as "tiHistory".
    window.tcMain()->setCurrentWidget(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

TEST_F(MainWindowTest, FirstStartShowsAnEmptyHomePage) {
    TFormMain& w = startWindow();
    // ASSERT, because every later check needs a window that finished starting.
    ASSERT_TRUE(w.started());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillstat v.") + QLatin1String(kQuillstatVersion));
    // pcMain index 0 is the home page; opening a document moves it to 1.
    EXPECT_EQ(w.pcMain()->currentIndex(), 0);
    EXPECT_EQ(w.gridRecentFiles()->rowCount(), 0);
    // History transfer stays disabled while nothing is stored.
    EXPECT_FALSE(pushButton(w, "btnTransferHistory")->isEnabled());
    EXPECT_FALSE(pushButton(w, "btnBack")->isVisible());
    EXPECT_FALSE(toolButton(w, "btnDescription")->isVisible());
    // The first start writes the settings file by itself.
    EXPECT_TRUE(QFile::exists(QDir(profile.applicationFolder()).filePath("quillstat.cfg")));
    EXPECT_EQ(w.tcMain()->tabText(0), QStringLiteral("Word Count"));
    EXPECT_EQ(w.tcMain()->tabText(1), QStringLiteral("Statistics"));
    EXPECT_EQ(w.tcMain()->tabText(2), QStringLiteral("History"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MainWindowTest, OpeningADocumentShowsItsStylesAndCountsWithThePickedOne) {
    const QString path = writeSample("manuscripts/novel.docx");
    TFormMain& w = startWindow();
    openThroughDialog(path);
    EXPECT_EQ(dialogs.filters,
              QStringList{"Documents (*.docx *.odt *.rtf *.htm *.html *.txt);;All files (*)"});
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(w.pcMain()->currentIndex(), 1);
    EXPECT_TRUE(pushButton(w, "btnBack")->isVisible());
    EXPECT_TRUE(w.mainTitle().contains("<b>novel.docx</b>"));
    EXPECT_TRUE(w.mainTitle().contains(QFileInfo(path).path()));

    TFrameWordCount* frame = w.frameWordCount();
    QComboBox* styles = frame->pbStyles();
    EXPECT_EQ(styles->itemText(0), QStringLiteral("Select a style"));
    // Index 0 holds the placeholder, so real styles start at index 1.
    EXPECT_GE(styles->findText("Heading1"), 1);
    // A new document's stored style, "Normal", is among its styles: counted at once, no headings.
    EXPECT_EQ(styles->currentText(), QStringLiteral("Normal"));

    pickStyle("Heading1");
    EXPECT_EQ(w.model()->Document()->Style(), QStringLiteral("Heading1"));
    QTableWidget* grid = frame->gridResults();
    ASSERT_EQ(grid->rowCount(), kSampleParts.size()); // the footer stands under the grid
    EXPECT_EQ(column(grid, 1), kSampleParts);
    for (int row = 0; row < kSampleParts.size(); ++row)
        EXPECT_EQ(grid->item(row, 0)->checkState(), Qt::Checked);
    // The footer cell shows footerTotal with no decimals.
    EXPECT_EQ(frame->gridFooter()->item(0, 2)->text(), QString::number(frame->footerTotal(), 'f', 0));
    EXPECT_GT(frame->footerTotal(), 0);
    const QStringList report = column(frame->report()->gridReport(), 1);
    // With every part ticked, the report has a selected heading and no unselected one.
    EXPECT_TRUE(report.contains("Parts (Selected)"));
    EXPECT_FALSE(report.contains("Parts (Unselected)"));

    // Back returns home without closing the document.
    QTest::mouseClick(pushButton(w, "btnBack"), Qt::LeftButton);
    EXPECT_EQ(w.pcMain()->currentIndex(), 0);
    EXPECT_NE(w.model()->Document(), nullptr);
}

TEST_F(MainWindowTest, UntickingAPartLowersTheFooterAndMovesItInTheReport) {
    startWindow();
    openThroughDialog(writeSample("a.docx"));
    pickStyle("Heading1");
    TFrameWordCount* frame = window->frameWordCount();
    const double before = frame->footerTotal();
    // Index 2 is "Chapter" in kSampleParts.
    const uint64_t chapter = frame->sections()[2].Count();
    frame->gridResults()->item(2, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(frame->sections()[2].Checked());
    // Unticking removes exactly that part's count: a footer of 500 with a 120-word chapter becomes
    // 380.
    EXPECT_DOUBLE_EQ(frame->footerTotal(), before - static_cast<double>(chapter));
    const QStringList report = column(frame->report()->gridReport(), 1);
    const auto unselected = report.indexOf("Parts (Unselected)");
    ASSERT_GE(unselected, 0);
    // The unticked part sits directly under the "Parts (Unselected)" heading.
    EXPECT_EQ(report.indexOf("Chapter"), unselected + 1);
}

TEST_F(MainWindowTest, SelectAllTogglesEveryPartAndTheSaveButton) {
    startWindow();
    openThroughDialog(writeSample("a.docx"));
    pickStyle("Heading1");
    TFrameWordCount* frame = window->frameWordCount();
    QTest::mouseClick(frame->btnSelect(), Qt::LeftButton); // some checked: unselect all
    for (const auto& part : frame->sections())
        EXPECT_FALSE(part.Checked());
    EXPECT_EQ(frame->footerTotal(), 0);
    // With nothing ticked there is nothing to save, so the save button is disabled.
    EXPECT_FALSE(frame->btnSaveWordCount()->isEnabled());
    // iconStyle shows what the next click will do: additembutton once all parts are unticked,
    // stoptoolbutton once all are ticked.
    EXPECT_EQ(frame->btnSelect()->property("iconStyle").toString(), QStringLiteral("additembutton"));
    QTest::mouseClick(frame->btnSelect(), Qt::LeftButton); // none checked: select all
    for (const auto& part : frame->sections())
        EXPECT_TRUE(part.Checked());
    EXPECT_TRUE(frame->btnSaveWordCount()->isEnabled());
    EXPECT_EQ(frame->btnSelect()->property("iconStyle").toString(), QStringLiteral("stoptoolbutton"));
}

TEST_F(MainWindowTest, AnotherDocumentNeverShowsOrSavesThePreviousDocumentsParts) {
    TFormMain& w = startWindow();
    // b.docx's stored style is none of its styles: it opens with nothing counted.
    const QString b = writeSample("b.docx");
    openThroughDialog(b);
    // The stored style is replaced with a name that none of the file's styles has, and written
    // back. The next opening of b.docx therefore finds no style to count with.
    w.model()->Document()->SetStyle(QStringLiteral("No Such Style"));
    w.model()->updateDocument();
    openThroughDialog(writeSample("a.docx"));
    pickStyle("Heading1");
    TFrameWordCount* frame = w.frameWordCount();
    // At least two rows prove that a.docx's parts are on screen before b.docx is opened again.
    ASSERT_GT(frame->gridResults()->rowCount(), 1);

    openThroughDialog(b);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    // Index 0 is the placeholder, so no style was matched.
    EXPECT_EQ(frame->pbStyles()->currentIndex(), 0);
    EXPECT_EQ(frame->gridResults()->rowCount(), 0);
    EXPECT_TRUE(frame->sections().empty());
    EXPECT_TRUE(column(frame->report()->gridReport(), 1).join("").isEmpty());
    EXPECT_FALSE(frame->btnSaveWordCount()->isEnabled()); // nothing counted: nothing to save
    // A click on a disabled button emits nothing, so no save message may appear.
    QTest::mouseClick(frame->btnSaveWordCount(), Qt::LeftButton);
    EXPECT_FALSE(dialogs.messages.contains(QStringLiteral("Word Count saved")));
    TSectionsList history;
    // Reads the history of the document now open, b.docx.
    w.model()->retrieveSections(history);
    EXPECT_TRUE(history.empty()); // a.docx's parts were not stored as b.docx's history
}

TEST_F(MainWindowTest, SavedCountAppearsInHistoryAndIsDeletedAfterConfirmation) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    pickStyle("Heading1");
    // Row 3 is "Conclusion", the part that must appear as unselected in the history report.
    w.frameWordCount()->gridResults()->item(3, 0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{"Word Count saved"});

    showTab(w, "tiHistory");
    TFrameHistory* history = w.frameHistory();
    QTableView* grid = history->gridResults();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(column(grid, 1).front(),
              QString::number(175 > 0 ? w.frameWordCount()->sections()[0].Count() +
                                            w.frameWordCount()->sections()[1].Count() +
                                            w.frameWordCount()->sections()[2].Count() +
                                            w.frameWordCount()->sections()[3].Count()
                                      : 0));
    // Delete All is enabled and the report is shown once an entry exists.
    EXPECT_TRUE(history->btnDeleteAll()->isEnabled());
    EXPECT_FALSE(history->report()->isHidden());
    // The report's title names the time shown in the entry's first column.
    EXPECT_TRUE(history->report()->title().contains("as of " + column(grid, 0).front()));
    const QStringList report = column(history->report()->gridReport(), 1);
    EXPECT_TRUE(report.contains("Parts (Unselected)"));
    EXPECT_EQ(report.indexOf("Conclusion"), report.indexOf("Parts (Unselected)") + 1);

    // Cancel deletes nothing.
    const QPoint deleteIcon = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, deleteIcon);
    // No answer is queued, so the question is declined and the row stays.
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].instruction,
              QStringLiteral("Are you sure you want to delete the history?"));
    EXPECT_EQ(grid->model()->rowCount(), 1);

    dialogs.answers = {true};
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, deleteIcon);
    // With a yes queued, the entry is deleted, and the report is hidden because no entry is left.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("History deleted"));
    EXPECT_TRUE(history->report()->isHidden());
    EXPECT_FALSE(history->btnDeleteAll()->isEnabled());
}

// The list makes its rows' texts as they are drawn: every entry is still listed, newest first (of equal
// times the one written last), with its time and its words, and the row chosen shows its own report.
TEST_F(MainWindowTest, TheHistoryListShowsEveryEntryNewestFirst) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    // 300 entries a day apart, the last two at the same time; entry i holds i + 1 words.
    const QDateTime start = QDateTime::currentDateTime().addDays(-400);
    // Entries 298 and 299 both fall 298 days after start, so only the order they were written in
    // tells them apart.
    auto time = [&](int i) { return start.addDays(std::min(i, 298)); };
    saveHistory(300, time, [](int i) {
        return TInternalSections{{true, uint32_t(i + 1), QStringLiteral("Chapter")}};
    });
    showTab(w, "tiHistory");
    QTableView* grid = w.frameHistory()->gridResults();
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date/Time "));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Word Count"));
    // Column 3 exists but is hidden.
    EXPECT_TRUE(grid->isColumnHidden(3));
    const QStringList times = column(grid, 0);
    const QStringList words = column(grid, 1);
    ASSERT_EQ(times.size(), 300);
    // ASSERT inside the loop stops at the first wrong row instead of reporting all 300.
    for (int row = 0; row < 300; ++row) {
        // Newest first: row 0 is entry 299 with 300 words, and row 1 is entry 298, which shares
        // that time but was written earlier. In general row r is entry 299 - r.
        const int entry = 299 - row;
        ASSERT_EQ(times[row], FormatStoredTime(DateTimeToUnix(time(entry)))) << row;
        ASSERT_EQ(words[row], QString::number(entry + 1)) << row;
    }
    // Row 250 is entry 49, which holds 50 words; the report's third column must show them.
    grid->setCurrentIndex(grid->model()->index(250, 0));
    EXPECT_TRUE(w.frameHistory()->report()->title().contains("as of " + times[250]));
    EXPECT_TRUE(column(w.frameHistory()->report()->gridReport(), 2).contains(QStringLiteral("50")))
        << column(w.frameHistory()->report()->gridReport(), 2).join("|").toStdString();
}

TEST_F(MainWindowTest, DeleteAllRemovesEveryEntryOfTheDocument) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    pickStyle("Heading1");
    // Two saves of the same count make two entries.
    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    showTab(w, "tiHistory");
    ASSERT_EQ(w.frameHistory()->gridResults()->model()->rowCount(), 2);
    // The yes is queued before the click, so the confirmation accepts and every entry of the
    // document goes.
    dialogs.answers = {true};
    QTest::mouseClick(w.frameHistory()->btnDeleteAll(), Qt::LeftButton);
    EXPECT_EQ(w.frameHistory()->gridResults()->model()->rowCount(), 0);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("History deleted"));
}

TEST_F(MainWindowTest, RecentFileReopensWithItsStyleAndItsSelection) {
    const QString path = writeSample("a.docx");
    startWindow();
    openThroughDialog(path);
    pickStyle("Heading1");
    // Row 1, "Introduction", is unticked before the save, so the reopening can be checked against
    // it.
    window->frameWordCount()->gridResults()->item(1, 0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(window->frameWordCount()->btnSaveWordCount(), Qt::LeftButton);

    // The second startWindow destroys the first window and starts again on the same profile, as a
    // restart would.
    TFormMain& w = startWindow(); // a second start
    QTableWidget* recent = w.gridRecentFiles();
    ASSERT_EQ(recent->rowCount(), 1);
    // Column 1 joins the bold file name, an empty paragraph and the folder.
    EXPECT_EQ(recent->item(0, 1)->text(), "<b>a.docx</b><p></p>" + QFileInfo(path).path());
    EXPECT_FALSE(recent->item(0, 3)->text().isEmpty());
    // Enabled now that stored history exists.
    EXPECT_TRUE(pushButton(w, "btnTransferHistory")->isEnabled());

    doubleClickRow(recent, 0);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(w.pcMain()->currentIndex(), 1);
    EXPECT_EQ(w.frameWordCount()->pbStyles()->currentText(), QStringLiteral("Heading1"));
    const auto& parts = w.frameWordCount()->sections();
    ASSERT_EQ(parts.size(), 4u);
    // The ticks come from the saved entry, not the default of every part ticked.
    EXPECT_FALSE(parts[1].Checked()); // carried over from the saved entry
    EXPECT_TRUE(parts[0].Checked());
}

TEST_F(MainWindowTest, KeyboardOpensARecentFileAndDeletesAHistoryEntry) {
    startWindow();
    openThroughDialog(writeSample("a.docx"));
    // Saves a count under the style the document opened with, so it has one entry.
    QTest::mouseClick(window->frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    TFormMain& w = startWindow();
    QTableWidget* recent = w.gridRecentFiles();
    recent->setFocus();
    // The current cell, not a click, picks the row that Return opens.
    recent->setCurrentCell(0, 1);
    QTest::keyClick(recent, Qt::Key_Return);
    ASSERT_EQ(w.pcMain()->currentIndex(), 1);
    showTab(w, "tiHistory");
    QTableView* history = w.frameHistory()->gridResults();
    ASSERT_EQ(history->model()->rowCount(), 1);
    dialogs.answers = {true};
    // Delete acts on the history grid's current entry and asks before deleting.
    QTest::keyClick(history, Qt::Key_Delete);
    EXPECT_EQ(history->model()->rowCount(), 0);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("History deleted"));
}

TEST_F(MainWindowTest, KeyboardGoesFromTheTabsIntoTheirContentEndsAtTheToolBarAndTicksParts) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    // The window is made active so that focus changes from setFocus and Tab take effect.
    QApplication::setActiveWindow(&w);
    TFrameWordCount* frame = w.frameWordCount();
    QWidget* tabs = w.tcMain()->tabBar();
    tabs->setFocus();
    // The walk starts on the tab bar. Each Tab must reach the next widget in expected: the count
    // page's controls, then Back, ending on the tool bar's About button.
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    const std::vector<QWidget*> expected{frame->pbStyles(),
                                         frame->gridResults(),
                                         frame->btnSelect(),
                                         frame->btnSaveWordCount(),
                                         pushButton(w, "btnBack"),
                                         toolButton(w, "btnDescription"),
                                         toolButton(w, "btnSettings"),
                                         toolButton(w, "btnAbout")};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The expected widget's name is printed, so a failure shows where the order went astray.
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // In the grid, Space ticks or unticks the current part.
    QTableWidget* grid = frame->gridResults();
    grid->setFocus();
    // Column 0 holds the tick box.
    grid->setCurrentCell(0, 0);
    const bool before = frame->sections()[0].Checked();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_NE(frame->sections()[0].Checked(), before);
}

// A manuscript of many chapters (HTML, chapters in style Heading1), each of a few words.
QString writeChapters(const QString& aPath, int aChapters) {
    // Each chapter has 2 heading words and 5 text words, 7 in all, so 100 chapters make 700.
    QByteArray html = "<html><body>";
    for (int i = 1; i <= aChapters; ++i)
        html += QStringLiteral("<h1>Chapter %1</h1><p>some words of chapter %1</p>").arg(i).toUtf8();
    html += "</body></html>";
    QFile file(aPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
    return aPath;
}

// True when the whole of aWidget can be seen in its window: no scroll area or parent cuts it off.
bool wholyInView(QWidget* aWidget) {
    if (!aWidget->isVisible()) return false;
    QRect seen = aWidget->rect();
    // Walks up the parents. The rectangle is moved into each parent's coordinates and cut to that
    // parent's area, so any parent that clips the widget shrinks it.
    for (QWidget* w = aWidget; w->parentWidget(); w = w->parentWidget()) {
        seen.translate(w->pos());
        seen &= w->parentWidget()->rect();
    }
    // Only the size is compared: a widget 200 pixels high that a scroll area cuts to 150 fails.
    return seen.size() == aWidget->size();
}

TEST_F(MainWindowTest, TheTotalOfTheTickedPartsStaysInViewUnderAHundredParts) {
    TFormMain& w = startWindow();
    // A fixed size, plus waiting for the window to be exposed, gives the layout real geometry to
    // measure.
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    openThroughDialog(writeChapters(QDir(profile.path()).filePath("long.html"), 100));
    pickStyle("Heading1");
    TFrameWordCount* frame = w.frameWordCount();
    ASSERT_EQ(frame->sections().size(), 100u);
    QTableWidget* grid = frame->gridResults();
    EXPECT_EQ(grid->rowCount(), 100); // parts only
    auto* footer = w.findChild<QTableWidget*>(QStringLiteral("gridFooter"));
    ASSERT_NE(footer, nullptr);
    // Lets pending layout events run before geometry is read.
    QApplication::processEvents();
    EXPECT_TRUE(wholyInView(footer));
    EXPECT_EQ(footer->item(0, 2)->text(), QStringLiteral("700"));
    // It follows the ticks, wherever the grid is scrolled.
    grid->scrollToBottom();
    grid->item(99, 0)->setCheckState(Qt::Unchecked);
    // Unticking the last chapter removes its 7 words: 700 becomes 693.
    EXPECT_EQ(footer->item(0, 2)->text(), QStringLiteral("693"));
    EXPECT_TRUE(wholyInView(footer));
    // Its columns stand under those of the grid.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(footer->columnWidth(c), grid->columnWidth(c)) << c;
}

TEST_F(MainWindowTest, TheRecentFilesShowAllFiveRowsAndTheHomePageIsRefreshedWhenShown) {
    TFormMain& w = startWindow();
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(pushButton(w, "btnTransferHistory")->isEnabled());
    // Six documents are opened, one more than the list holds.
    for (int i = 0; i < 6; ++i) {
        openThroughDialog(writeSample(QStringLiteral("doc%1.docx").arg(i)));
        QTest::mouseClick(pushButton(w, "btnBack"), Qt::LeftButton);
        // The documents opened since the start are listed without a restart.
        EXPECT_EQ(w.gridRecentFiles()->rowCount(), std::min(i + 1, 5)) << i;
        EXPECT_TRUE(pushButton(w, "btnTransferHistory")->isEnabled()) << i;
    }
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    QTableWidget* recent = w.gridRecentFiles();
    ASSERT_EQ(recent->rowCount(), 5);
    // The newest document, doc5.docx, is on top.
    EXPECT_TRUE(recent->item(0, 1)->text().contains("doc5.docx"));
    QApplication::processEvents();
    for (int row = 0; row < recent->rowCount(); ++row) {
        const QRect cell = recent->visualItemRect(recent->item(row, 1));
        // Each row's cell must fit inside the viewport, so no row needs scrolling to be seen.
        EXPECT_TRUE(recent->viewport()->rect().contains(cell)) << "row " << row << " is cut off";
    }
    EXPECT_TRUE(wholyInView(recent));
}

TEST_F(MainWindowTest, AHistoryEntryThatCannotBeReadIsReportedOnceAndCountingGoesOn) {
    TFormMain& w = startWindow();
    const QString path = writeSample("a.docx");
    openThroughDialog(path);
    pickStyle("Heading1");
    w.frameWordCount()->gridResults()->item(1, 0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    // The two clicks untick all and then tick all, so the second save stores every part ticked.
    QTest::mouseClick(w.frameWordCount()->btnSelect(), Qt::LeftButton); // all unticked
    QTest::mouseClick(w.frameWordCount()->btnSelect(), Qt::LeftButton); // all ticked
    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    // The newest entry's parts become text that is not JSON, while the database itself stays sound.
    TProfileDatabase database(QDir(profile.applicationFolder()).filePath("Data/quillstat.db"));
    // The newest entry is the one with the largest rowid.
    const QString damaged = database.first("SELECT ID FROM Sections ORDER BY rowid DESC LIMIT 1");
    // Only this entry's Sections column is overwritten with a blob; the rest of the row and the
    // database file stay readable.
    database.exec(QStringLiteral("UPDATE Sections SET Sections = X'5B007B00' WHERE ID = '%1'").arg(damaged));

    // Opening twice checks that the damaged entry is reported only on the first opening.
    for (int open = 0; open < 2; ++open) {
        openThroughDialog(path);
        QApplication::processEvents();
        TFrameWordCount* frame = w.frameWordCount();
        ASSERT_EQ(frame->sections().size(), 4u) << open;
        // Part 1 is unticked because the ticks come from the older entry, the newest one that can
        // be read.
        EXPECT_FALSE(frame->sections()[1].Checked()) << open; // the ticks of the entry that can be read
        EXPECT_EQ(frame->gridResults()->rowCount(), 4) << open;
        EXPECT_TRUE(frame->btnSaveWordCount()->isEnabled()) << open;
    }
    // Said once, naming the entry and its document.
    ASSERT_EQ(dialogs.errors.size(), 1) << dialogs.errors.join("; ").toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains(damaged)) << dialogs.errors[0].toStdString();
    // The path may appear with native or forward separators.
    EXPECT_TRUE(dialogs.errors[0].contains(QDir::toNativeSeparators(path)) ||
                dialogs.errors[0].contains(path))
        << dialogs.errors[0].toStdString();

    QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Word Count saved"));
    showTab(w, "tiHistory");
    const QStringList times = column(w.frameHistory()->gridResults(), 0);
    // The new save comes first, the damaged entry second and the first save last.
    ASSERT_EQ(times.size(), 3);
    EXPECT_FALSE(times[0].contains("damaged"));
    EXPECT_TRUE(times[1].endsWith(" (damaged)")) << times[1].toStdString();
    EXPECT_FALSE(times[2].contains("damaged"));
    showTab(w, "tiStatistics");
    QApplication::processEvents();
    // Showing the statistics tab does not report the damaged entry again.
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(MainWindowTest, AHistoryOfANewerVersionIsRefusedWithAPlainMessageAndLeftAsItIs) {
    const QString data = QDir(profile.applicationFolder()).filePath("Data");
    ASSERT_TRUE(QDir().mkpath(data));
    const QString path = QDir(data).filePath("quillstat.db");
    // The fixture database is copied and then made writable by the owner, because QFile::copy
    // keeps the source's permissions.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QS_FIXTURES_DIR "/history/quillstat-1.0.db"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        TProfileDatabase database(path);
        // A renamed column and a higher user_version make the file look like it has a newer
        // schema.
        database.exec("ALTER TABLE Sections RENAME COLUMN TotalWords TO Words");
        database.exec("PRAGMA user_version = 99");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept so that any write by the window shows up when the bytes are compared.
    const QByteArray before = file.readAll();
    file.close();

    // Built directly, since only the start itself is under test here.
    TFormMain w;
    EXPECT_FALSE(w.started());
    EXPECT_EQ(dialogs.errors,
              QStringList{"This history was written by a newer version of Quillstat; it was not changed."});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the database file was changed";
    {
        TProfileDatabase database(path);
        EXPECT_EQ(database.first("PRAGMA user_version"), QStringLiteral("99"));
        EXPECT_EQ(database.first("SELECT count(*) FROM pragma_table_info('Sections') WHERE name = 'Words'"),
                  "1");
        EXPECT_EQ(
            database.first("SELECT count(*) FROM pragma_table_info('Sections') WHERE name = 'TotalWords'"),
            "0");
    }
}

// Holds the history database's write lock from another program for a moment, and notes the cursor that
// the window shows while it waits for it: what a user sees while a long write runs.
class TCursorWhileTheDatabaseIsBusy {
public:
    explicit TCursorWhileTheDatabaseIsBusy(const QString& aDatabase)
        : fThread([this, aDatabase] {
              TProfileDatabase database(aDatabase);
              // BEGIN IMMEDIATE takes the write lock at once, so writes from the window wait until
              // the COMMIT.
              database.exec("BEGIN IMMEDIATE");
              fLocked = true;
              // In these 400 ms the main thread begins the action and blocks on the lock, so the
              // cursor read next is the one shown during the wait.
              std::this_thread::sleep_for(std::chrono::milliseconds(400));
              // The window's thread is inside the write, waiting: it changes no cursor meanwhile.
              const QCursor* cursor = QGuiApplication::overrideCursor();
              fShape = cursor ? int(cursor->shape()) : -1;
              database.exec("COMMIT");
          }) {
        // The constructor returns only once the lock is held, so the action never starts before
        // it.
        while (!fLocked)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The shape seen (-1: no busy cursor set) once the action that had to wait returned.
    int shape() {
        // Joining waits until the commit is done, so the shape is final when it is read.
        fThread.join();
        return fShape;
    }

private:
    // The atomics are declared before fThread, so they are built before the thread starts using
    // them.
    std::atomic<bool> fLocked{false};
    // -2 marks that the thread has not read a cursor yet.
    std::atomic<int> fShape{-2};
    std::thread fThread;
};

TEST_F(MainWindowTest, WorkThatKeepsTheWindowWaitingShowsTheBusyCursor) {
    TFormMain& w = startWindow();
    const QString database = QDir(profile.applicationFolder()).filePath("Data/quillstat.db");
    const QString path = writeSample("a.docx");
    openThroughDialog(path);
    // Each case is an action run while the lock is held; its name labels the failures.
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"opening and counting", [&] { openThroughDialog(path); }},
        {"picking a style", [&] { pickStyle("Heading1"); }},
        {"deleting an entry",
         [&] {
             showTab(w, "tiHistory");
             dialogs.answers = {true};
             QTest::keyClick(w.frameHistory()->gridResults(), Qt::Key_Delete);
         }},
        {"deleting the whole history",
         [&] {
             showTab(w, "tiHistory");
             dialogs.answers = {true};
             QTest::mouseClick(w.frameHistory()->btnDeleteAll(), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        // Each round goes back to the count page, counts with Title and saves twice, so the delete
        // cases have entries to remove.
        showTab(w, "tiCount");
        pickStyle("Title");
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(w.frameWordCount()->btnSaveWordCount(), Qt::LeftButton);
        showTab(w, "tiHistory");
        // The lock is taken before the action starts and released about 400 ms later.
        TCursorWhileTheDatabaseIsBusy busy(database);
        c.act();
        // While the window waited, it showed the wait cursor.
        EXPECT_EQ(busy.shape(), int(Qt::WaitCursor)) << c.name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name; // restored afterwards
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
}

TEST_F(MainWindowTest, OnlyTheFiveNewestDocumentsAreListed) {
    startWindow();
    for (int i = 0; i < 6; ++i)
        openThroughDialog(writeSample(QStringLiteral("doc%1.docx").arg(i)));
    ASSERT_TRUE(dialogs.errors.isEmpty());
    TFormMain& w = startWindow();
    EXPECT_EQ(w.gridRecentFiles()->rowCount(), 5);
    // guidList also holds five entries.
    EXPECT_EQ(w.guidList().size(), 5);
}

TEST_F(MainWindowTest, ReadingFailureShowsCodeAndMessageAndStaysHome) {
    const QString path = QDir(profile.path()).filePath("broken.docx");
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A .docx whose content is not a package makes reading fail.
    broken.write("this is not a package");
    broken.close();
    TFormMain& w = startWindow();
    openThroughDialog(path);
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The message starts with code 100 and its text, followed by the reader's own error.
    EXPECT_TRUE(dialogs.errors[0].startsWith("100: The file is malformatted (Error: "))
        << dialogs.errors[0].toStdString();
    // A failed opening stays on the home page.
    EXPECT_EQ(w.pcMain()->currentIndex(), 0);
}

TEST_F(MainWindowTest, RecentFileThatWasDeletedShowsTheReadingError) {
    const QString path = writeSample("gone.docx");
    startWindow();
    openThroughDialog(path);
    // The file is removed after it was opened, so the restart still lists it.
    ASSERT_TRUE(QFile::remove(path));
    TFormMain& w = startWindow();
    ASSERT_EQ(w.gridRecentFiles()->rowCount(), 1);
    QTableWidget* recent = w.gridRecentFiles();
    doubleClickRow(recent, 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("100: The file is malformatted (Error: "));
    EXPECT_EQ(w.pcMain()->currentIndex(), 0);
}

TEST_F(MainWindowTest, DescriptionIsTrimmedShownInTheTitleAndTooLongOnesAreRefused) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    QToolButton* description = toolButton(w, "btnDescription");
    struct Step {
        std::optional<QString> answer;
        std::optional<QString> stored;
        QString titleStart;
    };
    // 126 characters, one more than the 125 that the error names.
    const QString tooLong(126, QLatin1Char('x'));
    // Each step queues one dialog answer and gives the stored description and the start of the
    // title expected afterwards.
    const Step steps[] = {
        {QStringLiteral("  second draft \t"), QStringLiteral("second draft"),
         "<FONT size=\"16\"><b>a.docx (second draft)</b>"},
        {std::nullopt, QStringLiteral("second draft"),
         "<FONT size=\"16\"><b>a.docx (second draft)</b>"}, // Cancel
        {tooLong, QStringLiteral("second draft"), "<FONT size=\"16\"><b>a.docx (second draft)</b>"},
        {QStringLiteral("   "), QString(""), "<FONT size=\"16\"><b>a.docx ()</b>"},
        {QString(), std::nullopt, "<FONT size=\"16\"><b>a.docx</b>"},
    };
    // In order: the answer is trimmed and stored; Cancel keeps it; the too-long answer is refused
    // and the description stays; blanks are stored as an empty description shown as "()"; a null
    // answer leaves no description and drops the parentheses.
    for (const Step& step : steps) {
        dialogs.texts = {step.answer};
        QTest::mouseClick(description, Qt::LeftButton);
        EXPECT_EQ(w.model()->Document()->Description(), step.stored);
        EXPECT_TRUE(w.mainTitle().startsWith(step.titleStart)) << w.mainTitle().toStdString();
    }
    // The second dialog opened preset with the stored text.
    EXPECT_EQ(dialogs.inputs[1].preset, QStringLiteral("second draft"));
    EXPECT_EQ(dialogs.inputs[0].title, QStringLiteral("Description"));
    EXPECT_EQ(dialogs.inputs[0].instruction, QStringLiteral("Enter a description"));
    ASSERT_EQ(dialogs.errors.size(), 1); // only the too long one
    EXPECT_TRUE(dialogs.errors[0].contains("125"));
}

TEST_F(MainWindowTest, ATooLongDescriptionComesBackForShorteningWithTheLimit) {
    TFormMain& w = startWindow();
    openThroughDialog(writeSample("a.docx"));
    const QString typed = QStringLiteral("A long note ") + QString(130, QLatin1Char('x'));
    // The shortened text is cut to kMaxDescription, the longest length accepted.
    const QString shortened = typed.left(TFormMain::kMaxDescription);
    // The first answer is refused, and the second prompt is answered with the shortened text.
    dialogs.texts = {typed, shortened};
    QTest::mouseClick(toolButton(w, "btnDescription"), Qt::LeftButton);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("at most 125"))) << dialogs.errors[0].toStdString();
    ASSERT_EQ(dialogs.inputs.size(), 2u);
    EXPECT_EQ(dialogs.inputs[1].preset, typed); // nothing typed is lost
    EXPECT_EQ(w.model()->Document()->Description(), shortened);

    // Cancel after a refusal keeps the description as it was.
    dialogs.texts = {typed, std::nullopt};
    // This time the second prompt is cancelled, which adds a second error and changes nothing.
    QTest::mouseClick(toolButton(w, "btnDescription"), Qt::LeftButton);
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(w.model()->Document()->Description(), shortened);
}

TEST_F(MainWindowTest, SampleIsInstalledWithHistoryAndStatistics) {
    TFormMain& w = startWindow();
    QTest::mouseClick(pushButton(w, "btnInstallSample"), Qt::LeftButton); // No
    // No answer was queued, so the question was declined and nothing was installed.
    EXPECT_FALSE(QFile::exists(TFormMain::sampleDocumentPath()));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(
        dialogs.questions[0].content,
        QStringLiteral("A sample document and history will be installed.\r\nWould you like to continue?"));

    dialogs.answers = {true};
    QTest::mouseClick(pushButton(w, "btnInstallSample"), Qt::LeftButton);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    // The sample is written to the application folder under its own name.
    EXPECT_TRUE(QFile::exists(QDir(profile.applicationFolder()).filePath("Sample - Document.docx")));
    EXPECT_EQ(dialogs.messages, QStringList{"Sample document and history installed"});
    EXPECT_EQ(w.pcMain()->currentIndex(), 1);

    showTab(w, "tiHistory");
    const int entries = w.frameHistory()->gridResults()->model()->rowCount();
    // The sample brings more than 25 history entries.
    EXPECT_GT(entries, 25);
    const QStringList report = column(w.frameHistory()->report()->gridReport(), 1);
    for (const char* part : {"Introduction", "Chapter", "Conclusion"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(part))) << part;

    // Installing again replaces the file and adds a second history to the same document.
    dialogs.answers = {true};
    QTest::mouseClick(pushButton(w, "btnInstallSample"), Qt::LeftButton);
    // Leaving the history tab and coming back shows the history page again after the install.
    showTab(w, "tiCount");
    showTab(w, "tiHistory");
    // The second install adds more than 25 further entries to the same document.
    EXPECT_GT(w.frameHistory()->gridResults()->model()->rowCount(), entries + 25);
}

TEST_F(MainWindowTest, DatabaseThatCannotStartEndsTheProgramNamingTheCause) {
    const QString data = QDir(profile.applicationFolder()).filePath("Data");
    // Each case puts a file where start-up needs to create something, and gives the cause that the
    // error must mention.
    const struct {
        const char* name;
        QString path;      // a file written there before the start
        QByteArray bytes;  // its content
        const char* cause; // what the message must say besides the path
    } cases[] = {
        {"a file where the data folder should be", data, "", "Cannot create the folder"},
        {"a database whose header is damaged", QDir(data).filePath("quillstat.db"), QByteArray(4096, 'x'),
         "is damaged: file is not a database"},
    };
    for (const auto& c : cases) {
        // Each round starts from an empty application folder.
        QDir(profile.applicationFolder()).removeRecursively();
        QDir().mkpath(QFileInfo(c.path).absolutePath());
        QFile blocker(c.path);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << c.name;
        blocker.write(c.bytes);
        blocker.close();
        // The previous round's errors are cleared, so the size check counts only this round's.
        dialogs.errors.clear();
        TFormMain w;
        EXPECT_FALSE(w.started()) << c.name;
        ASSERT_EQ(dialogs.errors.size(), 1) << c.name;
        const QString message = dialogs.errors.front();
        // The message begins with a fixed heading and a blank line, then names the path and the
        // cause.
        EXPECT_TRUE(message.startsWith("Something went wrong with the database.\n\n")) << c.name;
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.path)))
            << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(c.cause)) << c.name << ": " << message.toStdString();
        // A failed start leaves the update timer stopped.
        EXPECT_FALSE(w.tmrAppUpdate()->isActive()) << c.name;
    }
}

TEST_F(MainWindowTest, DamagedSettingsFileIsReportedAndLeftAsItIs) {
    QDir().mkpath(profile.applicationFolder());
    const QString path = QDir(profile.applicationFolder()).filePath("quillstat.cfg");
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Truncated JSON.
    damaged.write("{ \"MonitorDocFiles\": tru");
    damaged.close();
    TFormMain& w = startWindow();
    // The damaged file does not stop the start; it is reported once.
    EXPECT_TRUE(w.started());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(w.config()->CheckUpdatesAtStartup()); // running on the defaults
    EXPECT_FALSE(w.config()->MonitorDocFiles());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    // The file is not rewritten with the defaults.
    EXPECT_EQ(damaged.readAll(), QByteArray("{ \"MonitorDocFiles\": tru"));
}

TEST_F(MainWindowTest, MonitoringWithEntriesPerDayRecordsEveryCount) {
    QDir().mkpath(profile.applicationFolder());
    // The settings are written before the start, so the window reads them.
    TConfig config(QDir(profile.applicationFolder()).filePath("quillstat.cfg"));
    config.SetMonitorDocFiles(true);
    // At most two entries per day are kept.
    config.SetKeepHistoryPerDay(2);
    config.Save();
    TFormMain& w = startWindow();
    EXPECT_TRUE(w.model()->MonitorEnabled());
    openThroughDialog(writeSample("a.docx")); // counted at once with its stored style
    // Each style change counts again, and each count is recorded while monitoring is on.
    pickStyle("Heading1");
    pickStyle("Title");
    showTab(w, "tiHistory");
    EXPECT_EQ(w.frameHistory()->gridResults()->model()->rowCount(), 2); // three counts, two kept today
}

TEST_F(MainWindowTest, SavingTheMonitoredFileReopensAndRecountsIt) {
    QDir().mkpath(profile.applicationFolder());
    TConfig config(QDir(profile.applicationFolder()).filePath("quillstat.cfg"));
    config.SetMonitorDocFiles(true);
    config.Save();
    TFormMain& w = startWindow();
    const QString path = writeSample("watched.docx");
    openThroughDialog(path);
    pickStyle("Heading1");
    w.pcMain()->setCurrentIndex(0); // the user went back home
    // The placeholder is chosen, so the reload must select the stored style again for the style
    // check to pass.
    w.frameWordCount()->pbStyles()->setCurrentIndex(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A modification time one minute ahead makes the file look newly saved.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    // The reload opens the document page again, counted with the stored style.
    EXPECT_TRUE(waitUntil([&] { return w.pcMain()->currentIndex() == 1; }, 5000));
    EXPECT_EQ(w.frameWordCount()->pbStyles()->currentText(), QStringLiteral("Heading1"));
    EXPECT_EQ(w.frameWordCount()->sections().size(), 4u);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace

// Manuscripts in the other formats open through the same dialog, list their heading style and are
// counted part by part.
TEST_F(MainWindowTest, RtfAndHtmlManuscriptsAreCountedPartByPart) {
    const struct {
        const char* file;
        const char* style; // the ID the file's heading style gets
        const char* content;
    } cases[] = {
        {"novel.rtf", "heading1",
         "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}"
         "\\pard\\s1 One\\par\\pard\\s0 two words\\par"
         "\\pard\\s1 Two\\par\\pard\\s0 three more words\\par}"},
        {"novel.html", "Heading1",
         "<html><body><h1>One</h1><p>two words</p><h1>Two</h1><p>three more words</p>"
         "</body></html>"},
    };
    // One window serves both files; each opening replaces the previous document.
    startWindow();
    for (const auto& c : cases) {
        // Failures name the file of the case.
        SCOPED_TRACE(c.file);
        const QString path = QDir(profile.path()).filePath(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        openThroughDialog(path);
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
        pickStyle(c.style);
        TFrameWordCount* frame = window->frameWordCount();
        ASSERT_EQ(frame->sections().size(), 2u);
        EXPECT_EQ(frame->sections()[0].Name(), QStringLiteral("One"));
        // "One" plus "two words" make 3 and "Two" plus "three more words" make 4, so a heading's
        // words count in its own part.
        EXPECT_EQ(frame->sections()[0].Count(), 3u);
        EXPECT_EQ(frame->sections()[1].Name(), QStringLiteral("Two"));
        EXPECT_EQ(frame->sections()[1].Count(), 4u);
    }
}
