// A main model over a real SQLite database in a temporary data folder (XDG_DATA_HOME points there).
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Core/Core.Database.ObjectManager.h"
#include "DataModules/DM.Connection.Base.h"
#include "Models/Model.Main.h"
#include "tests/Source/Core/QtPrinters.h"

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fSavedHome = qgetenv("XDG_DATA_HOME");
        fHadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", fDataHome.path().toUtf8());
        fModel = std::make_unique<TModelMain>();
        fModel->initialiseDatabase();
    }
    void TearDown() override {
        fModel.reset();
        if (fHadHome)
            qputenv("XDG_DATA_HOME", fSavedHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // A file in the documents folder.
    QString writeFile(const QString& aName, const QByteArray& aBytes) const {
        const QString path = fDocs.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }

    // Every entry of a document, oldest first, straight from the database.
    TSectionsList entriesOf(const QUuid& aDocument) const {
        return dmConnection()
            ->OpenSession()
            ->objectManager()
            .Find<TSections>()
            .Add(Linq::Eq(QStringLiteral("FileID"), aDocument))
            .OrderBy(QStringLiteral("DateTimeTS"))
            .List();
    }

    // Stores an entry of the current document with the given time and parts.
    QUuid addEntry(uint32_t aTime, const TInternalSections& aParts, const QUuid& aDocument = QUuid()) const {
        TSections entry;
        entry.SetFileID(aDocument.isNull() ? fModel->Document()->ID() : aDocument);
        entry.SetDateTimeTS(static_cast<int32_t>(aTime));
        entry.SetSections(SectionsToStored(aParts));
        uint32_t total = 0;
        for (const auto& part : aParts)
            total += static_cast<uint32_t>(part.Count());
        entry.SetTotalWords(static_cast<int32_t>(total));
        auto session = dmConnection()->OpenSession();
        session->objectManager().Save(entry);
        session->objectManager().Flush();
        return entry.ID();
    }

    QTemporaryDir fDataHome;
    QTemporaryDir fDocs;
    QByteArray fSavedHome;
    bool fHadHome = false;
    std::unique_ptr<TModelMain> fModel;
};
