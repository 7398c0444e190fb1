/*
 * Tests run against a real SQLite file in a temporary folder through TdmConnectionSQLite. They
 * cover schema creation and upgrade, how the object manager stamps, checks, queues and flushes
 * entity changes, criteria queries, transactions and two sessions at once. raw opens the file with
 * sqlite3 directly, past the object manager, to see what was actually stored. Save, Update,
 * Remove, RemoveWhere and CopyWhere only queue work; nothing reaches the file until Flush or
 * Commit, and several tests rely on that.
 */
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Database.SchemaManager.h"
#include "Core/Core.Errors.h"
#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.SQLite.h"
#include "tests/Source/Core/QtPrinters.h"

namespace {

// Set on the module before each test; inserts stamp this ID into ProfileID, and the insert test
// compares the row against its text form.
const QUuid kProfile = QUuid::fromString(QStringLiteral("{E4F6D2FA-E0BD-4014-B438-79DC6D65E13A}"));

// A SQLite module over a temporary folder, with the schema in place.
class Database : public ::testing::Test {
protected:
    // initialiseConnection creates the schema, so every test starts with the three tables and the
    // history index in place.
    void SetUp() override {
        fModule = std::make_unique<TdmConnectionSQLite>(fDir.path());
        fModule->SetProfileID(kProfile);
        fModule->initialiseConnection();
    }

    // Runs a query straight on the file and returns the first column of every row as text.
    std::vector<QString> raw(const char* aSql) const {
        // A fresh connection per call. Statements that return no rows, such as ALTER or DROP, give
        // an empty vector, so raw also serves to change the file behind the manager's back.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(fModule->DatabasePath().toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, aSql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::vector<QString> result;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            // SQL NULL is turned into the text "NULL" so rows can be compared as plain strings.
            result.push_back(text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                  : QStringLiteral("NULL"));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    // Fills the columns mapped NOT NULL (Folder, Filename, Created, Style) and leaves Description
    // unset and the ID null, so Save assigns one.
    TDocument newDocument(const QString& aFilename) const {
        TDocument document;
        document.SetFolder(QStringLiteral("/home/ann"));
        document.SetFilename(aFilename);
        document.SetCreated(1688472000);
        document.SetStyle(QStringLiteral("Normal"));
        return document;
    }

    QTemporaryDir fDir;
    std::unique_ptr<TdmConnectionSQLite> fModule;
};

// ORDER BY name gives Document, Sections, Settings. A second initialiseConnection must leave the
// stored CREATE statements identical, and the file must be in WAL journal mode.
TEST_F(Database, FirstStartCreatesTheThreeTablesAndTheSecondChangesNothing) {
    const char* schemaQuery = "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name";
    const std::vector<QString> first = raw(schemaQuery);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("CREATE TABLE \"Document\"")));
    EXPECT_TRUE(first[1].startsWith(QStringLiteral("CREATE TABLE \"Sections\"")));
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("CREATE TABLE \"Settings\"")));
    fModule->initialiseConnection();
    EXPECT_EQ(raw(schemaQuery), first);
    EXPECT_EQ(raw("PRAGMA journal_mode"), std::vector<QString>{QStringLiteral("wal")});
}

// Each row reads "name type notnull pk". In Document only ID is the key, and only Description,
// CreateTS and ModifyTS may be NULL.
TEST_F(Database, ColumnsNullabilityAndSizesAreThoseOfTheMapping) {
    EXPECT_EQ(raw("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk FROM "
                  "pragma_table_info('Document')"),
              (std::vector<QString>{"ID CHAR(38) 1 1", "ProfileID CHAR(38) 1 0", "Folder VARCHAR(1000) 1 0",
                                    "Filename VARCHAR(500) 1 0", "Created BIGINT 1 0",
                                    "Description VARCHAR(125) 0 0", "Style VARCHAR(500) 1 0",
                                    "CreateTS BIGINT 0 0", "ModifyTS BIGINT 0 0"}));
    EXPECT_EQ(
        raw("SELECT name || ' ' || type || ' ' || \"notnull\" FROM pragma_table_info('Sections')"),
        (std::vector<QString>{"ID CHAR(38) 1", "FileID CHAR(38) 1", "DateTimeTS INTEGER 1", "Sections BLOB 1",
                              "TotalWords INTEGER 1", "CreateTS BIGINT 0", "ModifyTS BIGINT 0"}));
    EXPECT_EQ(raw("SELECT name || ' ' || type || ' ' || \"notnull\" FROM pragma_table_info('Settings')"),
              (std::vector<QString>{"ID CHAR(38) 1", "Key VARCHAR(1000) 1", "Value VARCHAR(1000) 0",
                                    "CreateTS BIGINT 0", "ModifyTS BIGINT 0"}));
}

// The row is saved in an inner scope so the session is gone before raw alters the table.
TEST_F(Database, MissingColumnsAreAddedAndRowsKept) {
    {
        auto session = fModule->OpenSession();
        TDocument document = newDocument(QStringLiteral("a.docx"));
        session->objectManager().Save(document);
        session->objectManager().Flush();
    }
    raw("ALTER TABLE \"Document\" DROP COLUMN \"Description\"");
    raw("ALTER TABLE \"Document\" DROP COLUMN \"Style\"");
    fModule->initialiseConnection();
    // In SQLite, concatenating with NULL gives NULL. The result "a.docx||NULL" therefore shows
    // that the re-added Style holds an empty, non-NULL value on the old row, while the re-added
    // Description is NULL.
    EXPECT_EQ(raw("SELECT Filename || '|' || Style || '|' || ifnull(Description, 'NULL') FROM Document"),
              std::vector<QString>{QStringLiteral("a.docx||NULL")});
}

TEST_F(Database, InsertStampsIdCreateTsAndProfileAndLeavesModifyTsNull) {
    auto session = fModule->OpenSession();
    TDocument document = newDocument(QStringLiteral("a.docx"));
    // Taken before Save, so CreateTS must fall between this and the time read after Flush.
    const uint32_t before = NowUnix();
    session->objectManager().Save(document);
    session->objectManager().Flush();
    ASSERT_FALSE(document.ID().isNull());
    EXPECT_EQ(document.ProfileID(), kProfile);
    ASSERT_TRUE(document.CreateTS().has_value());
    EXPECT_GE(*document.CreateTS(), qint64(before));
    EXPECT_LE(*document.CreateTS(), qint64(NowUnix()));
    EXPECT_FALSE(document.ModifyTS().has_value());
    EXPECT_EQ(raw("SELECT ID || ' ' || ProfileID || ' ' || ifnull(ModifyTS, 'NULL') FROM Document"),
              std::vector<QString>{GuidToString(document.ID()) +
                                   QStringLiteral(" {E4F6D2FA-E0BD-4014-B438-79DC6D65E13A} NULL")});

    auto found = session->objectManager().Find<TDocument>(document.ID());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Filename(), QStringLiteral("a.docx"));
    EXPECT_EQ(found->CreateTS(), document.CreateTS());
    EXPECT_FALSE(found->Description().has_value());

    // The update goes through a found copy. Reading it back in a new session shows that ModifyTS
    // was stamped and Description stored.
    found->SetDescription(QStringLiteral("draft"));
    session->objectManager().Update(*found);
    session->objectManager().Flush();
    auto updated = fModule->OpenSession()->objectManager().Find<TDocument>(document.ID());
    EXPECT_TRUE(updated->ModifyTS().has_value());
    EXPECT_EQ(updated->Description(), std::optional<QString>(QStringLiteral("draft")));
}

// 125 characters fit the column exactly and are accepted; 126 must be refused, not shortened.
TEST_F(Database, TextsLongerThanTheirColumnAreRefusedNotCut) {
    auto session = fModule->OpenSession();
    TDocument document = newDocument(QStringLiteral("a.docx"));
    document.SetDescription(QString(125, QLatin1Char('x')));
    session->objectManager().Save(document);
    session->objectManager().Flush();

    document.SetDescription(QString(126, QLatin1Char('x')));
    const auto modifyBefore = document.ModifyTS();
    try {
        session->objectManager().Update(document);
        ADD_FAILURE() << "a 126-character description was accepted";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(
            error.Text(),
            QStringLiteral(
                "The text of \"Document.Description\" is 126 characters long; the column holds at most 125"));
    }
    // A refused Update leaves ModifyTS unstamped and queues nothing. The stored row still holds
    // 125 characters.
    EXPECT_EQ(document.ModifyTS(), modifyBefore);
    EXPECT_FALSE(session->objectManager().HasPendingChanges());
    EXPECT_EQ(raw("SELECT length(Description) FROM Document"), std::vector<QString>{QStringLiteral("125")});

    // A 501-character Filename exceeds its 500-character column, so Save throws at once. The ID
    // stays null, so no key is given to a refused entity.
    TDocument other = newDocument(QString(501, QLatin1Char('n')));
    EXPECT_THROW(session->objectManager().Save(other), EDatabaseError);
    EXPECT_TRUE(other.ID().isNull());
}

TEST_F(Database, CriteriaFilterOrderAndLimit) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    const QUuid file = QUuid::createUuid();
    // Times 30, 10, 20 and 40, where 40 has another FileID. Filtering by file gives 10, 20, 30.
    // Descending over all rows and taking 2 gives 40, 30. The inclusive range 20 to 30 gives 20,
    // 30.
    for (int32_t time : {30, 10, 20, 40}) {
        TSections entry;
        entry.SetFileID(time == 40 ? QUuid::createUuid() : file);
        entry.SetDateTimeTS(time);
        entry.SetSections(QByteArray("[]"));
        entry.SetTotalWords(time);
        manager.Save(entry);
    }
    manager.Flush();
    auto times = [](const TSectionsList& aList) {
        std::vector<int32_t> result;
        for (const auto& entry : aList)
            result.push_back(entry->DateTimeTS());
        return result;
    };
    EXPECT_EQ(times(manager.Find<TSections>().Add(Linq::Eq("FileID", file)).OrderBy("DateTimeTS").List()),
              (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(times(manager.Find<TSections>().OrderBy("DateTimeTS", false).Take(2).List()),
              (std::vector<int32_t>{40, 30}));
    EXPECT_EQ(times(manager.Find<TSections>()
                        .Add(Linq::Ge("DateTimeTS", 20))
                        .Add(Linq::Le("DateTimeTS", 30))
                        .OrderBy("DateTimeTS")
                        .List()),
              (std::vector<int32_t>{20, 30}));
    // UniqueResult throws on more than one match and gives nullptr on none. An unknown property in
    // a criterion throws EAssertionFailed when the query runs.
    EXPECT_THROW(manager.Find<TSections>().Add(Linq::Eq("FileID", file)).UniqueResult(), EDatabaseError);
    EXPECT_EQ(manager.Find<TSections>().Add(Linq::Eq("DateTimeTS", 10)).UniqueResult()->TotalWords(), 10);
    EXPECT_EQ(manager.Find<TSections>().Add(Linq::Eq("DateTimeTS", 99)).UniqueResult(), nullptr);
    EXPECT_EQ(manager.Find<TSections>(QUuid::createUuid()), nullptr);
    EXPECT_THROW(manager.Find<TSections>().Add(Linq::Eq("NoSuchProperty", 1)).List(), EAssertionFailed);
}

TEST_F(Database, AFlushThatFailsHalfwayLeavesTheHistoryUnchanged) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    TSections kept;
    kept.SetFileID(QUuid::createUuid());
    kept.SetSections(QByteArray("[]"));
    manager.Save(kept);
    manager.Flush();

    // fresh copies kept with its ID cleared, so Save gives it a new ID. duplicate then takes that
    // same ID, so the queue holds insert fresh, delete kept, insert duplicate, and the third step
    // collides.
    TSections fresh = kept;
    fresh.SetID(QUuid());
    manager.Save(fresh);
    manager.Remove(kept);
    TSections duplicate = kept; // same ID again: the insert fails after the first two changes
    duplicate.SetID(fresh.ID());
    manager.Save(duplicate);
    EXPECT_THROW(manager.Flush(), EDatabaseError);
    // After the failed Flush only kept remains: the insert and the delete made before the failure
    // were rolled back with it.
    EXPECT_EQ(raw("SELECT ID FROM Sections"), std::vector<QString>{GuidToString(kept.ID())});
}

// The session is destroyed with a Save still queued and no Flush, so nothing reaches the file.
TEST_F(Database, UnflushedChangesAreDroppedWithTheSession) {
    {
        auto session = fModule->OpenSession();
        TDocument document = newDocument(QStringLiteral("a.docx"));
        session->objectManager().Save(document);
    }
    EXPECT_TRUE(raw("SELECT ID FROM Document").empty());
}

// Saving a unique_ptr hands the entity to the manager, which returns it with an ID. Once
// SetOwnsObjects(false) is set, the same call throws, but the entity adopted earlier is still
// written at Flush.
TEST_F(Database, TheSessionCanAdoptEntitiesOnlyWhenItOwnsObjects) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    TEntity* adopted = manager.Save(std::make_unique<TDocument>(newDocument(QStringLiteral("a.docx"))));
    ASSERT_NE(adopted, nullptr);
    EXPECT_FALSE(adopted->ID().isNull());
    manager.SetOwnsObjects(false);
    EXPECT_THROW(manager.Save(std::make_unique<TDocument>(newDocument(QStringLiteral("b.docx")))),
                 EAssertionFailed);
    manager.Flush();
    EXPECT_EQ(raw("SELECT Filename FROM Document"), std::vector<QString>{QStringLiteral("a.docx")});
}

// Updating an ID that has no row is only queued; the error comes at Flush.
TEST_F(Database, UpdatingARowThatIsGoneFails) {
    auto session = fModule->OpenSession();
    TDocument document = newDocument(QStringLiteral("a.docx"));
    document.SetID(QUuid::createUuid());
    session->objectManager().Update(document);
    EXPECT_THROW(session->objectManager().Flush(), EDatabaseError);
}

// Both sessions hold pending inserts and flush in reverse order of opening. Both rows must land,
// so one session's open work does not block the other's write.
TEST_F(Database, TwoConnectionsWriteAtTheSameTime) {
    auto first = fModule->OpenSession();
    auto second = fModule->OpenSession();
    TDocument a = newDocument(QStringLiteral("a.docx"));
    TDocument b = newDocument(QStringLiteral("b.docx"));
    first->objectManager().Save(a);
    second->objectManager().Save(b);
    second->objectManager().Flush();
    first->objectManager().Flush();
    EXPECT_EQ(raw("SELECT Filename FROM Document ORDER BY Filename"),
              (std::vector<QString>{QStringLiteral("a.docx"), QStringLiteral("b.docx")}));
}

TEST_F(Database, RowsAreCountedRemovedAndCopiedByConditionInOneStatementEach) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    const QUuid source = QUuid::createUuid();
    const QUuid target = QUuid::createUuid();
    // Source has rows at 10 and 20, and target one at 5. After the flush, target's row is removed
    // and replaced by copies of source's two rows, giving four rows in all.
    for (const auto& [file, time] :
         std::vector<std::pair<QUuid, int32_t>>{{source, 10}, {source, 20}, {target, 5}}) {
        TSections entry;
        entry.SetFileID(file);
        entry.SetDateTimeTS(time);
        entry.SetSections(QByteArray("[]", 2));
        entry.SetTotalWords(time * 2);
        entry.SetModifyTS(time + 1);
        manager.Save(entry);
    }
    manager.Flush();
    EXPECT_EQ(manager.Find<TSections>().Add(Linq::Eq("FileID", source)).Count(), 2);

    const qint64 before = NowUnix();
    manager.RemoveWhere<TSections>({Linq::Eq("FileID", target)});
    manager.CopyWhere<TSections>({Linq::Eq("FileID", source)}, {{"FileID", target}});
    EXPECT_EQ(raw("SELECT count(*) FROM Sections"), std::vector<QString>{"3"}); // nothing before the flush
    manager.Flush();

    const TSectionsList copies =
        manager.Find<TSections>().Add(Linq::Eq("FileID", target)).OrderBy("DateTimeTS").List();
    const TSectionsList originals =
        manager.Find<TSections>().Add(Linq::Eq("FileID", source)).OrderBy("DateTimeTS").List();
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(originals.size(), 2u);
    // Lists are ordered by DateTimeTS, so copies[i] pairs with originals[i]. Each copy gets a new
    // ID and keeps every other value, ModifyTS included.
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NE(copies[i]->ID(), originals[i]->ID());
        EXPECT_FALSE(copies[i]->ID().isNull());
        EXPECT_EQ(copies[i]->DateTimeTS(), originals[i]->DateTimeTS());
        EXPECT_EQ(copies[i]->TotalWords(), originals[i]->TotalWords());
        EXPECT_EQ(copies[i]->Sections(), originals[i]->Sections());
        EXPECT_EQ(copies[i]->ModifyTS(), originals[i]->ModifyTS());
        ASSERT_TRUE(copies[i]->CreateTS().has_value()); // stamped as any insert
        EXPECT_GE(*copies[i]->CreateTS(), before);
    }
    // The copies' IDs are written as every key is.
    EXPECT_EQ(raw("SELECT count(*) FROM Sections WHERE ID = upper(ID) AND length(ID) = 38 AND ID LIKE '{%}'"),
              std::vector<QString>{"4"});
}

// Columns limits the load to the key plus the named properties. The others keep the values of a
// new entity: a null blob, a null FileID and no CreateTS.
TEST_F(Database, AProjectionLoadsOnlyTheKeyAndTheNamedProperties) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    TSections entry;
    entry.SetFileID(QUuid::createUuid());
    entry.SetDateTimeTS(42);
    entry.SetSections(QByteArray("[]", 2));
    entry.SetTotalWords(7);
    manager.Save(entry);
    manager.Flush();
    const TSectionsList rows = manager.Find<TSections>().Columns({"DateTimeTS", "TotalWords"}).List();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->ID(), entry.ID());
    EXPECT_EQ(rows[0]->DateTimeTS(), 42);
    EXPECT_EQ(rows[0]->TotalWords(), 7);
    EXPECT_TRUE(rows[0]->Sections().isNull());
    EXPECT_TRUE(rows[0]->FileID().isNull());
    EXPECT_FALSE(rows[0]->CreateTS().has_value());
}

// Of rows that tie, the one written last counts as the latest: last in an ascending order, first in a
// descending one.
TEST_F(Database, RowsThatTieOnTheOrderComeInTheOrderTheyWereWrittenReversedWhenDescending) {
    auto session = fModule->OpenSession();
    TObjectManager& manager = session->objectManager();
    std::vector<QUuid> written;
    // All five rows share a null FileID and time 100, so only the write order can tell them apart.
    // The totals falling from 5 to 1 mean that an order taken from the index would come out
    // reversed.
    for (int i = 0; i < 5; ++i) {
        TSections entry;
        entry.SetFileID(QUuid());
        entry.SetDateTimeTS(100);
        entry.SetSections(QByteArray("[]", 2));
        entry.SetTotalWords(5 - i); // the index holds the total before the key
        manager.Save(entry);
        written.push_back(entry.ID());
    }
    manager.Flush();
    for (bool ascending : {true, false}) {
        std::vector<QUuid> listed;
        for (const auto& row : manager.Find<TSections>().OrderBy("DateTimeTS", ascending).List())
            listed.push_back(row->ID());
        // The descending list is reversed so both directions compare against the same write order.
        if (!ascending) std::reverse(listed.begin(), listed.end());
        EXPECT_EQ(listed, written) << (ascending ? "ascending" : "descending");
    }
}

// A Flush inside a transaction that is destroyed without Commit writes nothing. In the second
// half, Commit alone, with no Flush, writes the queued Save.
TEST_F(Database, ATransactionWritesEverythingAtCommitOrNothing) {
    {
        auto session = fModule->OpenSession();
        TTransaction transaction(session->objectManager());
        TDocument document = newDocument(QStringLiteral("dropped.docx"));
        session->objectManager().Save(document);
        session->objectManager().Flush(); // inside the transaction: not yet committed
    }
    EXPECT_TRUE(raw("SELECT Filename FROM Document").empty());
    auto session = fModule->OpenSession();
    TTransaction transaction(session->objectManager());
    TDocument document = newDocument(QStringLiteral("kept.docx"));
    session->objectManager().Save(document);
    transaction.Commit();
    EXPECT_EQ(raw("SELECT Filename FROM Document"), std::vector<QString>{"kept.docx"});
}

TEST_F(Database, TheHistoryIndexIsAddedToAnExistingDatabaseWithItsRowsUntouched) {
    // The index columns in seqno order are FileID, DateTimeTS, TotalWords and then ID.
    const char* indexQuery =
        "SELECT name FROM pragma_index_info('IX_Sections_FileID_DateTimeTS') ORDER BY seqno";
    const std::vector<QString> columns{"FileID", "DateTimeTS", "TotalWords", "ID"};
    EXPECT_EQ(raw(indexQuery), columns);
    {
        auto session = fModule->OpenSession();
        TSections entry;
        entry.SetFileID(QUuid::createUuid());
        entry.SetSections(QByteArray("[1]", 3));
        session->objectManager().Save(entry);
        session->objectManager().Flush();
    }
    // The stored row is captured as text before the index is dropped. Recreating the index on the
    // next initialiseConnection must leave its ID, FileID and blob bytes unchanged.
    const std::vector<QString> rows = raw("SELECT ID || FileID || hex(Sections) FROM Sections");
    raw("DROP INDEX IX_Sections_FileID_DateTimeTS");
    EXPECT_TRUE(raw(indexQuery).empty());
    fModule->initialiseConnection();
    EXPECT_EQ(raw(indexQuery), columns);
    EXPECT_EQ(raw("SELECT ID || FileID || hex(Sections) FROM Sections"), rows);
}

TEST(DatabaseFile, AnUnopenableFileNamesItself) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("quillstat.db"));
    // A folder at the database's path makes opening fail. The error text must contain that path.
    ASSERT_TRUE(QDir().mkpath(blocked)); // a folder where the file should be
    TdmConnectionSQLite module(dir.path());
    try {
        module.initialiseConnection();
        ADD_FAILURE() << "opened a folder as a database";
    } catch (const EDatabaseError& error) {
        EXPECT_TRUE(error.Text().contains(blocked)) << error.what();
    }
}

} // namespace
