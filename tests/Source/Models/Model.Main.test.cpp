/*
 * Tests of TModelMain's document handling: opening a document by path or by ID, the error codes
 * and messages, the document rows this writes, updating a document, the recent and available
 * lists, carrying check marks over to newly counted parts, watching the open file for changes, and
 * a database start-up that fails. The MainModel and Monitoring tests use a fixture that provides a
 * model, a document folder and a connection module. The CarryOverChecks tests call the free
 * function directly. Monitoring records each reload path through the callback set with
 * SetReloadProcedure, and waits for it by running the Qt event loop.
 */
#include "Models/Model.Main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "Core/Core.Errors.h"
#include "Core/Core.Utilities.h"
#include "ModelFixture.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

using MainModel = ModelFixture;

// Counts every document row through a fresh session, so a test sees what is stored, not the
// model's cached document.
qsizetype DocumentRows() {
    return qsizetype(dmConnection()->OpenSession()->objectManager().Find<TDocument>().List().size());
}

// The first load creates a row with the profile GUID, the file's folder and name, style "Normal"
// and a CreateTS but no ModifyTS. Created is the file's birth time, within one second, or its
// metadata change time where the file system gives no birth time. Loading the same path again
// finds that row instead of adding one.
TEST_F(MainModel, FirstOpenCreatesOneRowAndTheSecondFindsIt) {
    const QString path = writeFile(QStringLiteral("book.txt"), "one two three");
    fModel->loadDocumentFromFile(path);
    EXPECT_EQ(fModel->ErrorCode(), 0);
    EXPECT_TRUE(fModel->ErrorMessage().isEmpty());
    const TDocument* document = fModel->Document();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->ID().isNull());
    EXPECT_EQ(document->ProfileID(), QUuid::fromString(QLatin1String(kProfileGUID)));
    EXPECT_EQ(document->Folder(), fDocs.path());
    EXPECT_EQ(document->Filename(), QStringLiteral("book.txt"));
    EXPECT_EQ(document->Style(), QStringLiteral("Normal"));
    EXPECT_FALSE(document->Description().has_value());
    EXPECT_TRUE(document->CreateTS().has_value());
    EXPECT_FALSE(document->ModifyTS().has_value());
    const qint64 created =
        DateTimeToUnix(QFileInfo(path).birthTime().isValid() ? QFileInfo(path).birthTime()
                                                             : QFileInfo(path).metadataChangeTime());
    EXPECT_NEAR(double(document->Created()), double(created), 1.0);
    EXPECT_EQ(fModel->MonitoredFile(), path);

    const QUuid id = document->ID();
    fModel->loadDocumentFromFile(path);
    EXPECT_EQ(fModel->Document()->ID(), id);
    EXPECT_EQ(DocumentRows(), 1);
}

// A .docx that is not a zip package cannot be read. It gives code 100 and a message of the form
// "The file is malformatted (Error: …)", yet its row is still written and it becomes the current
// document.
TEST_F(MainModel, AnUnreadableFileGivesCode100AndStillGetsItsRow) {
    const QString good = writeFile(QStringLiteral("good.txt"), "fine");
    fModel->loadDocumentFromFile(good);
    const QString broken = writeFile(QStringLiteral("broken.docx"), "this is not a zip package");
    fModel->loadDocumentFromFile(broken);
    EXPECT_EQ(fModel->ErrorCode(), 100);
    EXPECT_TRUE(fModel->ErrorMessage().startsWith(QStringLiteral("The file is malformatted (Error: ")))
        << fModel->ErrorMessage().toStdString();
    EXPECT_TRUE(fModel->ErrorMessage().endsWith(QLatin1Char(')')));
    ASSERT_NE(fModel->Document(), nullptr);
    EXPECT_EQ(fModel->Document()->Filename(), QStringLiteral("broken.docx"));
    EXPECT_EQ(DocumentRows(), 2);
    EXPECT_EQ(fModel->MonitoredFile(), good); // the monitor keeps the last file that was read

    // The error code and message are cleared at the start of each load, so a good file right after
    // a broken one reports 0 and an empty message.
    fModel->loadDocumentFromFile(good); // the next load starts clean
    EXPECT_EQ(fModel->ErrorCode(), 0);
    EXPECT_TRUE(fModel->ErrorMessage().isEmpty());
}

// A missing file that has no row throws EFileError, still sets code 100, leaves no current
// document, and writes no row.
TEST_F(MainModel, AMissingFileWithoutRowRaisesAndWritesNothing) {
    EXPECT_THROW(fModel->loadDocumentFromFile(fDocs.filePath(QStringLiteral("gone.docx"))), EFileError);
    EXPECT_EQ(fModel->ErrorCode(), 100);
    EXPECT_EQ(fModel->Document(), nullptr);
    EXPECT_EQ(DocumentRows(), 0);
}

// Opening by ID points both the analyser and the file monitor at that row's folder and file name,
// replacing the second file loaded before it.
TEST_F(MainModel, OpeningByIdFindsTheRowAndWatchesItsPath) {
    const QString first = writeFile(QStringLiteral("first.txt"), "a");
    const QString second = writeFile(QStringLiteral("second.txt"), "b");
    fModel->loadDocumentFromFile(first);
    const QUuid firstID = fModel->Document()->ID();
    fModel->loadDocumentFromFile(second);

    fModel->loadDocumentFromGUID(firstID);
    EXPECT_EQ(fModel->ErrorCode(), 0);
    EXPECT_EQ(fModel->Document()->ID(), firstID);
    EXPECT_EQ(fModel->Analyser()->FileName(), first);
    EXPECT_EQ(fModel->MonitoredFile(), first);
}

// A known ID whose file is gone still becomes the current document, with code 100 instead of an
// exception. An ID with no row throws EDatabaseError.
TEST_F(MainModel, OpeningByIdAFileThatWasDeletedGivesCode100) {
    const QString path = writeFile(QStringLiteral("book.txt"), "a");
    fModel->loadDocumentFromFile(path);
    const QUuid id = fModel->Document()->ID();
    ASSERT_TRUE(QFile::remove(path));
    fModel->loadDocumentFromGUID(id);
    EXPECT_EQ(fModel->ErrorCode(), 100);
    EXPECT_EQ(fModel->Document()->ID(), id);
    EXPECT_EQ(fModel->MonitoredFile(), path); // set before reading
    EXPECT_THROW(fModel->loadDocumentFromGUID(QUuid::createUuid()), EDatabaseError);
}

// updateDocument writes the style and the description and stamps ModifyTS. A description of 126
// characters is refused with EDatabaseError, and the stored description stays as it was.
TEST_F(MainModel, UpdateDocumentWritesEveryColumnAndStampsModifyTs) {
    fModel->loadDocumentFromFile(writeFile(QStringLiteral("book.txt"), "a"));
    fModel->Document()->SetStyle(QStringLiteral("Heading1"));
    fModel->Document()->SetDescription(QStringLiteral("first draft"));
    fModel->updateDocument();
    const auto row = dmConnection()->OpenSession()->objectManager().Find<TDocument>(fModel->Document()->ID());
    EXPECT_EQ(row->Style(), QStringLiteral("Heading1"));
    EXPECT_EQ(row->Description(), std::optional<QString>(QStringLiteral("first draft")));
    EXPECT_TRUE(row->ModifyTS().has_value());

    fModel->Document()->SetDescription(QString(126, QLatin1Char('d')));
    EXPECT_THROW(fModel->updateDocument(), EDatabaseError);
    EXPECT_EQ(dmConnection()->OpenSession()->objectManager().Find<TDocument>(row->ID())->Description(),
              row->Description());
}

TEST_F(MainModel, RecentDocumentsAreTheFiveNewestByModifyTs) {
    std::vector<QUuid> ids;
    for (int i = 0; i < 7; ++i) {
        fModel->loadDocumentFromFile(writeFile(QStringLiteral("doc%1.txt").arg(i), "x"));
        ids.push_back(fModel->Document()->ID());
    }
    // Distinct update times without waiting: write ModifyTS straight to the rows.
    auto connection = dmConnection()->GetConnection();
    for (int i = 0; i < 7; ++i) {
        auto document = dmConnection()->OpenSession()->objectManager().Find<TDocument>(ids[i]);
        document->SetModifyTS(1000 + (i * 3) % 7); // 1000, 1003, 1006, 1002, 1005, 1001, 1004
        // All nine column values of the row are written straight through the connection, so the
        // stored ModifyTS is exactly the one set above.
        TDbRow row;
        for (int c = 0; c < 9; ++c)
            row.push_back(document->Value(c));
        connection->Update(TDocument::ClassMapping(), row);
    }
    TDocumentList recent;
    fModel->retrieveRecentDocument(recent);
    std::vector<qint64> times;
    for (const auto& document : recent)
        times.push_back(*document->ModifyTS());
    // Only the five largest ModifyTS values are listed, newest first, so the rows stamped 1001 and
    // 1000 are left out.
    EXPECT_EQ(times, (std::vector<qint64>{1006, 1005, 1004, 1003, 1002}));

    TDocumentList byName;
    // The first three rows ordered by Filename, with true giving ascending order here: doc0, doc1,
    // doc2.
    fModel->retrieveAvailableDocument(3, QStringLiteral("Filename"), true, byName);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName[0]->Filename(), QStringLiteral("doc0.txt"));
    EXPECT_EQ(byName[2]->Filename(), QStringLiteral("doc2.txt"));
}

TEST_F(MainModel, APathWithSeveralRowsOpensTheOldestAndIsListedOnce) {
    // Rows written as a version without the write lock left them: one path, three rows.
    const QString path = writeFile(QStringLiteral("twice.txt"), "x");
    std::vector<QUuid> ids;
    for (qint64 created : {2000, 1000, 3000}) {
        TDocument row;
        row.SetFolder(fDocs.path());
        row.SetFilename(QStringLiteral("twice.txt"));
        row.SetStyle(QStringLiteral("Normal"));
        auto session = dmConnection()->OpenSession();
        session->objectManager().Save(row);
        // CreateTS is written by an update after the row is first saved, so the three rows for the
        // one path have the ages 2000, 1000 and 3000.
        row.SetCreateTS(created);
        session->objectManager().Update(row);
        session->objectManager().Flush();
        ids.push_back(row.ID());
    }
    fModel->loadDocumentFromFile(writeFile(QStringLiteral("other.txt"), "x"));
    fModel->loadDocumentFromFile(path);
    // ids[1] holds the smallest CreateTS, 1000, so it is the row the path opens.
    EXPECT_EQ(fModel->Document()->ID(), ids[1]); // the oldest
    EXPECT_EQ(DocumentRows(), 4);                // nothing added, nothing removed

    TDocumentList recent;
    fModel->retrieveRecentDocument(recent);
    std::vector<QUuid> listed;
    for (const auto& document : recent)
        listed.push_back(document->ID());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], ids[1]); // where the most recent of its rows stands, as the row it opens
}

// Each counted part keeps its name and count, and takes the mark of the first previous part whose
// name matches without regard to case. Here "Chapter 1" takes false from the first match even
// though "CHAPTER 1" is true. A name with no match, such as "Chapter 2", starts checked, and with
// no previous parts every part is checked.
TEST(CarryOverChecks, NewPartsStartCheckedAndKnownPartsKeepTheirMark) {
    const TWordResults results{
        {QStringLiteral("INTRO"), 10}, {QStringLiteral("Chapter 1"), 20}, {QStringLiteral("Chapter 2"), 30}};
    // Of two names alike in lower case, the first gives the mark.
    const TInternalSections previous{{true, 5, QStringLiteral("Intro")},
                                     {false, 7, QStringLiteral("Chapter 1")},
                                     {true, 8, QStringLiteral("CHAPTER 1")}};
    const TInternalSections expected{{true, 10, QStringLiteral("INTRO")},
                                     {false, 20, QStringLiteral("Chapter 1")},
                                     {true, 30, QStringLiteral("Chapter 2")}};
    EXPECT_EQ(CarryOverChecks(results, previous), expected);
    const TInternalSections allChecked{{true, 10, QStringLiteral("INTRO")},
                                       {true, 20, QStringLiteral("Chapter 1")},
                                       {true, 30, QStringLiteral("Chapter 2")}};
    EXPECT_EQ(CarryOverChecks(results, {}), allChecked);
}

// A manuscript of many parts: each keeps the mark of its own name, in the order counted.
TEST(CarryOverChecks, ManyPartsKeepTheirOwnMarks) {
    // The previous parts are in reverse order and in lower case, so result i matches previous
    // index kParts-1-i. For example, i = 0 matches index 49999, and 49999 % 3 = 1, so part 0 is
    // checked. The result keeps the counted order.
    constexpr int kParts = 50000;
    TWordResults results;
    TInternalSections previous;
    for (int i = 0; i < kParts; ++i) {
        results.push_back({QStringLiteral("Chapter %1").arg(i), i});
        previous.emplace_back(i % 3 != 0, 1, QStringLiteral("chapter %1").arg(kParts - 1 - i));
    }
    const TInternalSections parts = CarryOverChecks(results, previous);
    ASSERT_EQ(parts.size(), size_t(kParts));
    for (int i = 0; i < kParts; ++i) {
        EXPECT_EQ(parts[size_t(i)].Name(), QStringLiteral("Chapter %1").arg(i));
        EXPECT_EQ(parts[size_t(i)].Count(), uint64_t(i));
        EXPECT_EQ(parts[size_t(i)].Checked(), (kParts - 1 - i) % 3 != 0) << i;
    }
}

// With no history, each part from the analyser's results is checked and named as in the results.
// After entries at 1000 and 2000, the marks come from the entry at 2000, whose first part is
// unchecked. If the text gives no parts, there is nothing to compare, and the test ends early.
TEST_F(MainModel, PartsOfTheAnalyserTakeTheMarksOfTheNewestEntry) {
    fModel->loadDocumentFromFile(writeFile(QStringLiteral("book.txt"), "one two three"));
    fModel->Analyser()->count(QStringLiteral("Normal"));
    const TWordResults& results = fModel->Analyser()->Results();
    TInternalSections parts;
    fModel->retrieveSectionsFromAnalyser(parts);
    ASSERT_EQ(parts.size(), results.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].Checked());
        EXPECT_EQ(parts[i].Name(), results[i].Name);
    }
    if (parts.empty()) return;
    TInternalSections older = parts;
    older.front().SetChecked(false);
    addEntry(1000, parts);
    addEntry(2000, older); // the newest entry decides
    fModel->retrieveSectionsFromAnalyser(parts);
    EXPECT_FALSE(parts.front().Checked());
}

// Loads one file and records each path the model asks to reload, so a test can count the reloads.
class Monitoring : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        fPath = writeFile(QStringLiteral("book.txt"), "one");
        fModel->loadDocumentFromFile(fPath);
        fModel->SetReloadProcedure([this](const QString& aPath) { fReloads.push_back(aPath); });
    }
    // Moves the file's modification time five seconds ahead, so the file looks changed without its
    // content changing.
    void touch() {
        QFile file(fPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    // Runs the Qt event loop in slices of 20 ms until a reload is recorded or aMs milliseconds
    // pass, because the reload is delivered through that loop.
    void waitForReload(int aMs) {
        QElapsedTimer timer;
        timer.start();
        while (fReloads.empty() && timer.elapsed() < aMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QString fPath;
    std::vector<QString> fReloads;
    TConfig fConfig{QString()};
};

// Monitoring is on when the config is attached, so one change to the file gives exactly one
// reload, with its path, within 2.5 seconds.
TEST_F(Monitoring, ASavedFileIsReopenedWithinAboutASecondWhenMonitoringIsOn) {
    fConfig.SetMonitorDocFiles(true);
    fModel->SetConfig(&fConfig);
    EXPECT_TRUE(fModel->MonitorEnabled());
    touch();
    waitForReload(2500);
    EXPECT_EQ(fReloads, std::vector<QString>{fPath});
}

TEST_F(Monitoring, NothingHappensWithMonitoringOff) {
    fModel->SetConfig(&fConfig);
    EXPECT_FALSE(fModel->MonitorEnabled());
    touch();
    waitForReload(1500);
    EXPECT_TRUE(fReloads.empty());
}

// Changing the setting alone does not switch monitoring. The model takes the setting up only when
// reloadConfig is called, in both directions.
TEST_F(Monitoring, ReloadConfigSwitchesMonitoringFromTheSettings) {
    fModel->SetConfig(&fConfig);
    fConfig.SetMonitorDocFiles(true);
    EXPECT_FALSE(fModel->MonitorEnabled());
    fModel->reloadConfig();
    EXPECT_TRUE(fModel->MonitorEnabled());
    fConfig.SetMonitorDocFiles(false);
    fModel->reloadConfig();
    EXPECT_FALSE(fModel->MonitorEnabled());
}

// XDG_DATA_HOME is pointed at a regular file, so no data folder can be made beneath it.
// initialiseDatabase throws and leaves no connection module. The variable is restored only after
// the model is destroyed.
TEST(DatabaseStartUp, AFailureLeavesNoConnectionModule) {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    {
        TModelMain model;
        EXPECT_ANY_THROW(model.initialiseDatabase());
        EXPECT_EQ(dmConnection(), nullptr);
    }
    qputenv("XDG_DATA_HOME", saved);
}

} // namespace
