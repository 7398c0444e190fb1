/*
 * Sets up each window test. Both update addresses point, through the environment, at a local HTTP
 * server, and startWindow builds the window on demand with its start-up update timer stopped and
 * the test's key trusted. The helpers then act as a user would: they write the sample from the
 * resources, open it through the scripted file dialog and pick styles. They can also write history
 * rows straight through the object manager. TearDown releases the window before it unsets the
 * addresses.
 */
#include "MainWindowFixture.h"

#include "Source/Core/Core.Database.ObjectManager.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/Core/Update/Core.Update.AppUpdate.h"
#include "Source/DataModules/DM.Connection.Base.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Frame.WordCount.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

void MainWindowFixture::SetUp() {
    server = std::make_unique<TLocalHttpServer>();
    qputenv("QUILLSTAT_UPDATE_URL", server->baseUrl().toUtf8());
    qputenv("QUILLSTAT_SITE_URL", server->baseUrl().toUtf8());
}

void MainWindowFixture::TearDown() {
    window.reset();
    qunsetenv("QUILLSTAT_UPDATE_URL");
    qunsetenv("QUILLSTAT_SITE_URL");
}

TFormMain& MainWindowFixture::startWindow() {
    // The old window is destroyed before the new one is made, so two windows on the same profile
    // never exist at once, and a second call plays a program restart.
    window.reset();
    window = std::make_unique<TFormMain>();
    // Stopped at once, so an update check only runs when a test starts this timer itself.
    window->tmrAppUpdate()->stop();
    window->appUpdate()->setPublicKey(updateKeys.publicKey());
    window->show();
    return *window;
}

QString MainWindowFixture::writeSample(const QString& relativePath) {
    const QString path = QDir(profile.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile resource(QStringLiteral(":/sample_file"));
    // EXPECT, not ASSERT: if the copy fails the path is still returned, and the calling test fails
    // at its own checks.
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(resource.readAll());
    return path;
}

void MainWindowFixture::openThroughDialog(const QString& path) {
    // The path is queued before the click, so the file dialog that the button opens is answered
    // with it.
    dialogs.files.push_back(path);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("btnSelectFile")), Qt::LeftButton);
}

void MainWindowFixture::pickStyle(const QString& style) {
    QComboBox* styles = window->frameWordCount()->pbStyles();
    const int index = styles->findText(style);
    // findText gives -1 for a style the combo box lacks. The assertion then ends this helper and
    // fails the test, naming the style.
    ASSERT_GE(index, 0) << style.toStdString();
    styles->setCurrentIndex(index);
}

void MainWindowFixture::saveHistory(int aCount, const std::function<QDateTime(int)>& aTime,
                                    const std::function<TInternalSections(int)>& aParts) {
    TModelMain& model = *window->model();
    const QUuid document = model.Document()->ID();
    // The document's creation time becomes entry 0's time and is stored through updateDocument
    // before any entry is written.
    model.Document()->SetCreated(DateTimeToUnix(aTime(0)));
    model.updateDocument();
    IDatabaseSessionRef session = dmConnection()->OpenSession();
    TObjectManager& manager = session->objectManager();
    for (int i = 0; i < aCount; ++i) {
        const TInternalSections parts = aParts(i);
        uint32_t total = 0;
        // The total counts every part, ticked or not: parts of 5 and 3 words give TotalWords 8.
        for (const TInternalSection& part : parts)
            total += static_cast<uint32_t>(part.Count());
        TSections entry;
        entry.SetFileID(document);
        // The Unix time is narrowed to 32 bits, the width the entry stores.
        entry.SetDateTimeTS(static_cast<int32_t>(DateTimeToUnix(aTime(i))));
        entry.SetSections(SectionsToStored(parts));
        entry.SetTotalWords(static_cast<int32_t>(total));
        manager.Save(entry);
    }
    // A single Flush follows all the saves of the loop.
    manager.Flush();
}

QStringList MainWindowFixture::column(const QAbstractItemView* grid, int col) {
    const QAbstractItemModel* rows = grid->model();
    QStringList out;
    for (int row = 0; row < rows->rowCount(); ++row)
        out << rows->index(row, col).data().toString();
    return out;
}
