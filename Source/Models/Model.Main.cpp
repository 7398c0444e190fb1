#include "Models/Model.Main.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

#include "Core/Core.Database.ObjectManager.h"
#include "Core/Core.Directories.h"
#include "Core/Core.Errors.h"
#include "Core/Core.FileMonitor.h"
#include "Core/Core.Utilities.h"
#include "DataModules/DM.Connection.SQLite.h"

namespace {

constexpr int kMonitorIntervalMs = 1000;

const QString kID = QStringLiteral("ID");
const QString kFileID = QStringLiteral("FileID");
const QString kDateTimeTS = QStringLiteral("DateTimeTS");

QString ReasonOf(const std::exception& aError) {
    if (const auto* own = dynamic_cast<const Exception*>(&aError))
        return QString::fromStdU16String(own->Message());
    return QString::fromUtf8(aError.what());
}

// The file's creation time; file systems that keep none give the last status change.
QDateTime CreationTime(const QString& aFullPath) {
    const QFileInfo info(aFullPath);
    if (!info.exists())
        throw EFileError(
            QStringLiteral("Cannot read the creation time of \"%1\": the file was not found").arg(aFullPath));
    QDateTime created = info.birthTime();
    if (!created.isValid()) created = info.metadataChangeTime();
    if (!created.isValid()) created = info.lastModified();
    return created.toLocalTime();
}

void Pause(int aMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(aMilliseconds));
}

} // namespace

QString MalformattedMessage(const QString& aReason) {
    return QStringLiteral("The file is malformatted (Error: ") + aReason + QLatin1Char(')');
}

TInternalSections CarryOverChecks(const TWordResults& aResults, const TInternalSections& aPrevious) {
    const QLocale locale = QLocale::system();
    std::vector<QString> previousKeys;
    previousKeys.reserve(aPrevious.size());
    for (const TInternalSection& part : aPrevious)
        previousKeys.push_back(locale.toLower(part.Name()));
    TInternalSections parts;
    parts.reserve(aResults.size());
    for (const TWordResult& result : aResults) {
        TInternalSection part(true, static_cast<uint32_t>(result.Words), result.Name);
        const QString key = locale.toLower(result.Name);
        for (size_t i = 0; i < aPrevious.size(); ++i) {
            if (previousKeys[i] == key) {
                part.SetChecked(aPrevious[i].Checked());
                break;
            }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

TModelMain::TModelMain() {
    fFileMonitor = std::make_unique<TFileMonitor>(kMonitorIntervalMs,
                                                  [this](TMonitorNotify aChange) { onFileChange(aChange); });
}

TModelMain::~TModelMain() {
    fDocument.reset();
    fWordAnalyser.reset();
    SetDmConnection(nullptr);
    fFileMonitor.reset();
}

IDatabaseSessionRef TModelMain::openSession() const {
    TdmConnectionBase* module = dmConnection();
    QS_ASSERT(module);
    IDatabaseSessionRef session = module->OpenSession();
    session->objectManager().SetOwnsObjects(false);
    return session;
}

void TModelMain::initialiseDatabase() {
    const QString folder = DataFolder();
    try {
        SetDmConnection(std::make_unique<TdmConnectionSQLite>(folder));
        TdmConnectionBase* module = dmConnection();
        module->SetUseConnectionPool(false);
        module->SetProfileID(QUuid::fromString(QLatin1String(kProfileGUID)));
        module->SetUsername(QStringLiteral("admin"));
        module->initialiseConnection();
        if (!module->Connected()) module->connect();
    } catch (...) {
        SetDmConnection(nullptr);
        throw;
    }
}

void TModelMain::SetDocument(std::unique_ptr<TDocument> aDocument) {
    QS_ASSERT(aDocument);
    fDocument = std::move(aDocument);
}

void TModelMain::loadDocumentFromFile(const QString& aFullPath) {
    QS_ASSERT(!aFullPath.isEmpty());
    fErrorCode = 0;
    fErrorMessage.clear();
    fDocument.reset();
    fWordAnalyser.reset();
    try {
        fWordAnalyser = std::make_unique<TWordAnalyser>(aFullPath);
        fWordAnalyser->process();
        fFileMonitor->SetFileName(aFullPath);
    } catch (const std::exception& error) {
        setReadingError(ReasonOf(error));
    } catch (...) {
        setReadingError(QStringLiteral("Unknown error"));
    }

    const QString folder = ExtractFileDir(aFullPath);
    const QString filename = ExtractFileName(aFullPath);
    IDatabaseSessionRef session = openSession();
    TObjectManager& manager = session->objectManager();
    auto found = manager.Find<TDocument>()
                     .Add(Linq::Eq(QStringLiteral("Folder"), folder))
                     .Add(Linq::Eq(QStringLiteral("Filename"), filename))
                     .UniqueResult();
    if (found) {
        fDocument = std::move(found);
        return;
    }
    // The row is written even when reading failed, so the file keeps its history; a file that does not exist
    // gets no row (and leaves no half-made current document).
    auto document = std::make_unique<TDocument>();
    document->SetProfileID(dmConnection()->ProfileID());
    document->SetFolder(folder);
    document->SetFilename(filename);
    document->SetCreated(DateTimeToUnix(CreationTime(aFullPath)));
    document->SetDescription(std::nullopt);
    document->SetStyle(QStringLiteral("Normal"));
    manager.Save(*document);
    manager.Flush();
    fDocument = std::move(document);
}

void TModelMain::loadDocumentFromGUID(const QUuid& aGUID) {
    QS_ASSERT(!aGUID.isNull());
    fErrorCode = 0;
    fErrorMessage.clear();
    fDocument.reset();
    {
        IDatabaseSessionRef session = openSession();
        fDocument = session->objectManager().Find<TDocument>(aGUID);
    }
    if (!fDocument)
        throw EDatabaseError(
            QStringLiteral("The history database holds no document with the ID %1").arg(GuidToString(aGUID)));
    const QString fullPath = JoinPath(fDocument->Folder(), fDocument->Filename());
    fWordAnalyser.reset();
    fWordAnalyser = std::make_unique<TWordAnalyser>(fullPath);
    fFileMonitor->SetFileName(fullPath);
    try {
        fWordAnalyser->process();
    } catch (const std::exception& error) {
        setReadingError(ReasonOf(error));
    } catch (...) {
        setReadingError(QStringLiteral("Unknown error"));
    }
}

void TModelMain::retrieveSectionsFromAnalyser(TInternalSections& aList) {
    aList.clear();
    if (!fWordAnalyser) return;
    TInternalSections previous;
    TSectionsList entries;
    retrieveSections(entries);
    if (!entries.empty()) retrieveInternalSections(entries.front()->ID(), previous);

    aList = CarryOverChecks(fWordAnalyser->Results(), previous);
}

void TModelMain::updateDocument() {
    QS_ASSERT(fDocument);
    IDatabaseSessionRef session = openSession();
    session->objectManager().Update(*fDocument);
    session->objectManager().Flush();
}

void TModelMain::retrieveAvailableDocument(int aNum, const QString& aSortProperty, bool aAscending,
                                           TDocumentList& aList) {
    IDatabaseSessionRef session = openSession();
    aList = session->objectManager().Find<TDocument>().OrderBy(aSortProperty, aAscending).Take(aNum).List();
}

void TModelMain::retrieveRecentDocument(TDocumentList& aList) {
    retrieveAvailableDocument(5, QStringLiteral("ModifyTS"), false, aList);
}

void TModelMain::saveSections(const TInternalSections& aList) {
    if (aList.empty()) return;
    QS_ASSERT(fDocument);
    uint32_t total = 0; // 32-bit arithmetic, as the column holds
    for (const TInternalSection& part : aList)
        total += static_cast<uint32_t>(part.Count());
    TSections entry;
    entry.SetFileID(fDocument->ID());
    entry.SetDateTimeTS(static_cast<int32_t>(NowUnix()));
    entry.SetSections(SectionsToStored(aList));
    entry.SetTotalWords(static_cast<int32_t>(total));
    IDatabaseSessionRef session = openSession();
    session->objectManager().Save(entry);
    session->objectManager().Flush();
}

void TModelMain::tideSections() {
    // Only the open document's entries are trimmed: the entries kept per day are counted per document.
    if (!fConfig || !fConfig->MonitorDocFiles() || !fDocument) return;
    const QDate today = QDate::currentDate();
    const auto start = static_cast<int32_t>(DateTimeToUnix(QDateTime(today, QTime(0, 0, 0, 0))));
    const auto end = static_cast<int32_t>(DateTimeToUnix(QDateTime(today, QTime(23, 59, 59, 0))));
    IDatabaseSessionRef session = openSession();
    TObjectManager& manager = session->objectManager();
    const TSectionsList entries = manager.Find<TSections>()
                                      .Add(Linq::Eq(kFileID, fDocument->ID()))
                                      .Add(Linq::Ge(kDateTimeTS, start))
                                      .Add(Linq::Le(kDateTimeTS, end))
                                      .OrderBy(kDateTimeTS, true)
                                      .List();
    const size_t keep = fConfig->KeepHistoryPerDay();
    if (entries.size() <= keep) return;
    for (size_t i = 0; i < entries.size() - keep; ++i)
        manager.Remove(*entries[i]);
    manager.Flush();
}

void TModelMain::deleteHistory(const QUuid& aDocumentID, const QUuid& aSessionID) {
    IDatabaseSessionRef session = openSession();
    TObjectManager& manager = session->objectManager();
    TSectionsList entries;
    if (aSessionID.isNull()) {
        entries = manager.Find<TSections>().Add(Linq::Eq(kFileID, aDocumentID)).List();
    } else if (auto entry = manager.Find<TSections>(aSessionID)) {
        entries.push_back(std::move(entry));
    }
    for (const auto& entry : entries)
        manager.Remove(*entry);
    manager.Flush();
}

void TModelMain::retrieveSections(TSectionsList& aList) {
    QS_ASSERT(fDocument);
    IDatabaseSessionRef session = openSession();
    aList = session->objectManager()
                .Find<TSections>()
                .Add(Linq::Eq(kFileID, fDocument->ID()))
                .OrderBy(kDateTimeTS, false)
                .List();
}

void TModelMain::retrieveInternalSections(const QUuid& ID, TInternalSections& aList) {
    QS_ASSERT(!ID.isNull());
    IDatabaseSessionRef session = openSession();
    const auto entry = session->objectManager().Find<TSections>(ID);
    if (!entry || entry->Sections().isNull()) return;
    aList = SectionsFromStored(entry->Sections());
}

void TModelMain::generateSampleHistory() {
    QS_ASSERT(fDocument);
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime t = now.addMonths(-25);
    QS_ASSERT(dmConnection());
    IDatabaseSessionRef session = dmConnection()->OpenSession();
    TObjectManager& manager = session->objectManager(); // owns the entries it saves until it ends
    while (t < now) {
        auto entry = std::make_unique<TSections>();
        entry->SetFileID(fDocument->ID());
        entry->SetDateTimeTS(static_cast<int32_t>(DateTimeToUnix(t)));
        const quint32 a = random.bounded(3000u);
        const quint32 b = random.bounded(6000u);
        const quint32 c = random.bounded(3000u);
        const QString json = QStringLiteral("[{\"Checked\": true,\"Count\": %1,\"Name\": \"Introduction\"},"
                                            "{\"Checked\": true,\"Count\": %2,\"Name\": \"Chapter\"},"
                                            "{\"Checked\": true,\"Count\": %3,\"Name\": \"Conclusion\"}]")
                                 .arg(a)
                                 .arg(b)
                                 .arg(c);
        entry->SetSections(TextToStored(json));
        entry->SetTotalWords(static_cast<int32_t>(a + b + c));
        manager.Save(std::unique_ptr<TEntity>(std::move(entry)));
        t = t.addDays(random.bounded(25));
    }
    manager.Flush();
}

void TModelMain::transferHistory(const QUuid& aSource, const QUuid& aTarget, bool aDeleteTargetHistory) {
    setProgress(QString(), 0);
    setProgress(QStringLiteral("Checking source..."), 0);
    Pause(500);

    IDatabaseSessionRef session = openSession();
    TObjectManager& manager = session->objectManager();
    setProgress(QStringLiteral("Retrieving source history..."), 0);
    TSectionsList source = manager.Find<TSections>().Add(Linq::Eq(kFileID, aSource)).List();
    Pause(100);

    setProgress(QStringLiteral("Found %1 history entries").arg(source.size()), 0);
    Pause(100);

    setProgress(QStringLiteral("Checking target history..."), 0);
    const TSectionsList target = manager.Find<TSections>().Add(Linq::Eq(kFileID, aTarget)).List();
    Pause(100);

    if (aDeleteTargetHistory) {
        setProgressMessage(QStringLiteral("Deleting target history..."));
        Pause(100);
        const size_t m = target.size();
        for (size_t i = 1; i <= m; ++i) {
            manager.Remove(*target[i - 1]);
            setProgress(QStringLiteral("Removing %1 history entry...").arg(i), double(i) / double(m) * 100.0);
            Pause(100);
        }
        // The removals are written together with the copies below, so a failure leaves both histories as
        // they were.
    }

    setProgress(QStringLiteral("Copying source history entries..."), 0);
    Pause(100);

    const size_t n = source.size();
    for (size_t i = 1; i <= n; ++i) {
        TSections& entry = *source[i - 1];
        entry.SetID(QUuid());
        entry.SetFileID(aTarget);
        manager.Save(entry);
        setProgress(QStringLiteral("Transferring %1/%2 history entry...").arg(i).arg(n),
                    double(i) / double(n) * 100.0);
        Pause(100);
    }

    manager.Flush();
    setProgress(QStringLiteral("Done"), 100);
}

void TModelMain::setReadingError(const QString& aReason) {
    fErrorCode = kErrorMalformatted;
    fErrorMessage = MalformattedMessage(aReason);
}

std::pair<QString, double> TModelMain::progressSnapshot() const {
    std::lock_guard<std::mutex> guard(fProgressLock);
    return {fProgressMessage, fProgressValue};
}

void TModelMain::setProgress(const QString& aMessage, double aValue) {
    std::lock_guard<std::mutex> guard(fProgressLock);
    fProgressMessage = aMessage;
    fProgressValue = aValue;
}

void TModelMain::setProgressMessage(const QString& aMessage) {
    std::lock_guard<std::mutex> guard(fProgressLock);
    fProgressMessage = aMessage;
}

void TModelMain::SetConfig(TConfig* aConfig) {
    fConfig = aConfig;
    applyMonitoring();
}

void TModelMain::reloadConfig() {
    applyMonitoring();
}

void TModelMain::applyMonitoring() {
    fFileMonitor->SetEnabled(fConfig && fConfig->MonitorDocFiles());
}

QString TModelMain::MonitoredFile() const {
    return fFileMonitor->FileName();
}

bool TModelMain::MonitorEnabled() const {
    return fFileMonitor->Enabled();
}

void TModelMain::onFileChange(TMonitorNotify aChange) {
    if (aChange != TMonitorNotify::mnFileModified || !fReloadProcedure || !fDocument) return;
    fReloadProcedure(JoinPath(fDocument->Folder(), fDocument->Filename()));
}
