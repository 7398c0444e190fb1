/*
 * Drives the word count frame inside the main window fixture: each test writes a document into the
 * temporary profile, opens it with openThroughDialog, and picks a heading style that splits the
 * text into parts. Small builders put together paragraph and style XML for qs_test::DocxParts,
 * partNames reads the parts back in order, and toggleWithSpace ticks rows by keyboard. Checks
 * cover a style ID that differs from its display name, when the save button is enabled, and a
 * plain text file that has no styles.
 */
#include "MainWindowFixture.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "tests/fixtures/docx/DocxBuilder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using WordCountFrameTest = MainWindowFixture;

// Style and text go into the XML as they are, with no escaping, so they must not hold markup
// characters. An empty style leaves out w:pPr, giving a paragraph with no style set, like the last
// one in the German manuscript.
std::string Para(const std::string& style, const std::string& text) {
    const std::string pPr = style.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>";
    return "<w:p>" + pPr + "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Paragraphs point to w:styleId, while w:name is the display name; keeping the two different lets
// a test tell which one the program stores.
std::string ParaStyle(const std::string& id, const std::string& name) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
           "\"/></w:style>";
}

// A manuscript from a word processor set to German: localised style IDs, English display names.
QString writeGermanManuscript(const QString& folder) {
    // Worked split with berschrift1 picked: "Widmung an alle" comes before any chapter heading,
    // and "Ein Abschnitt" uses the level-2 style, so it stays inside the first chapter.
    qs_test::DocxParts parts;
    parts.styles = ParaStyle("Standard", "Normal") + ParaStyle("berschrift1", "heading 1") +
                   ParaStyle("berschrift2", "heading 2");
    parts.body = Para("Standard", "Widmung an alle") + Para("berschrift1", "Erstes Kapitel") +
                 Para("Standard", "eins zwei drei") + Para("berschrift2", "Ein Abschnitt") +
                 Para("Standard", "vier") + Para("berschrift1", "Zweites Kapitel") + Para("", "fünf sechs");
    // Always the same file name in the given folder, so a second call overwrites the first
    // manuscript.
    const QString path = QDir(folder).filePath(QStringLiteral("Roman.docx"));
    qs_test::WriteFile(path.toStdString(), parts.Bytes());
    return path;
}

// Names follow the order of frame.sections(); a part before the first heading has an empty name,
// as the tests expect.
QStringList partNames(const TFrameWordCount& frame) {
    QStringList names;
    for (const TInternalSection& part : frame.sections())
        names << part.Name();
    return names;
}

// Ticks or unticks a part the way a keyboard user does: the part's check box cell, then Space.
void toggleWithSpace(QTableWidget* grid, int row) {
    // Focus and current cell are set first so that the Space key reaches the grid at the part's
    // check box.
    grid->setFocus();
    grid->setCurrentCell(row, 0);
    QTest::keyClick(grid, Qt::Key_Space);
}

TEST_F(WordCountFrameTest, PickingALocalisedStyleIdFindsTheChapters) {
    startWindow();
    openThroughDialog(writeGermanManuscript(profile.path()));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    TFrameWordCount* frame = window->frameWordCount();
    pickStyle(QStringLiteral("berschrift1"));
    EXPECT_EQ(partNames(*frame), (QStringList{"", "Erstes Kapitel", "Zweites Kapitel"}));
    ASSERT_EQ(frame->sections().size(), 3u);
    // 8 words: Erstes Kapitel 2, eins zwei drei 3, Ein Abschnitt 2, vier 1; heading words count in
    // their own part.
    EXPECT_EQ(frame->sections()[1].Count(), 2u + 3u + 2u + 1u); // the sub-heading stays in its chapter
    // Zweites Kapitel 2 plus fünf sechs 2; the paragraph with no style still belongs to this
    // chapter.
    EXPECT_EQ(frame->sections()[2].Count(), 4u);
    // The style is stored as the document spells it and picked again at the next open.
    EXPECT_EQ(window->model()->Document()->Style(), QStringLiteral("berschrift1"));
    // No pickStyle here: the second open must select the stored style in the combo box and split
    // the text again on its own.
    openThroughDialog(writeGermanManuscript(profile.path()));
    EXPECT_EQ(frame->pbStyles()->currentText(), QStringLiteral("berschrift1"));
    EXPECT_EQ(frame->sections().size(), 3u);
}

TEST_F(WordCountFrameTest, SaveIsEnabledExactlyWhenACountWithATickedPartIsShown) {
    startWindow();
    TFrameWordCount* frame = window->frameWordCount();
    QToolButton* save = frame->btnSaveWordCount();
    EXPECT_FALSE(save->isEnabled()); // nothing counted yet
    openThroughDialog(writeSample(QStringLiteral("a.docx")));
    pickStyle(QStringLiteral("Heading1"));
    ASSERT_EQ(frame->sections().size(), 4u);
    EXPECT_TRUE(save->isEnabled());

    QTest::mouseClick(frame->btnSelect(), Qt::LeftButton); // unselect all
    // With every part unticked there is nothing to save, even though a count is still shown.
    EXPECT_FALSE(save->isEnabled());
    // Row 2 of the grid is sections()[2], as the next check confirms.
    toggleWithSpace(frame->gridResults(), 2); // one part ticked again
    EXPECT_TRUE(frame->sections()[2].Checked());
    EXPECT_TRUE(save->isEnabled());
    // A second Space unticks the same part, so save goes off again.
    toggleWithSpace(frame->gridResults(), 2);
    EXPECT_FALSE(save->isEnabled());

    // Another document's count is a new count: saving it is possible at once.
    openThroughDialog(writeSample(QStringLiteral("b.docx")));
    // The new document's count comes with a ticked part even though every earlier part was
    // unticked, so save is enabled with no clicks.
    ASSERT_FALSE(frame->sections().empty());
    EXPECT_TRUE(save->isEnabled());
    // Saving shows one information box and stores one count, which the model's retrieveSections
    // reads back.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages, QStringList{"Word Count saved"});
    TSectionsList history;
    window->model()->retrieveSections(history);
    EXPECT_EQ(history.size(), 1u);
}

TEST_F(WordCountFrameTest, ATextFileOffersNothingToSaveAndNothingIsSaidToBeSaved) {
    // The file goes into the profile folder before startWindow runs.
    const QString path = QDir(profile.path()).filePath(QStringLiteral("notes.txt"));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain words without any style\n");
    text.close();
    startWindow();
    openThroughDialog(path);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    TFrameWordCount* frame = window->frameWordCount();
    // A text file has no styles, so the picker holds only its placeholder and no parts are made.
    EXPECT_EQ(frame->pbStyles()->count(), 1); // "Select a style" only
    EXPECT_TRUE(frame->sections().empty());
    EXPECT_FALSE(frame->btnSaveWordCount()->isEnabled());
    // Both a click and Space on the disabled button must do nothing: no message and no stored
    // count.
    QTest::mouseClick(frame->btnSaveWordCount(), Qt::LeftButton);
    QTest::keyClick(frame->btnSaveWordCount(), Qt::Key_Space);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    TSectionsList history;
    window->model()->retrieveSections(history);
    EXPECT_TRUE(history.empty());
}

} // namespace
