#include "Models/Model.Main.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <set>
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
const QString kTotalWords = QStringLiteral("TotalWords");
const QString kFolder = QStringLiteral("Folder");
const QString kFilename = QStringLiteral("Filename");

// The steps of a transfer pause so that the user can follow them, yet the pauses never add up to more than
// kPacingBudget, however long the history: each of n steps lasts at least min(100 ms, kPacingBudget / n).
constexpr std::chrono::microseconds kStepPause{100000};
constexpr std::chrono::microseconds kPacingBudget{2000000};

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

// Paces aSteps steps evenly over their share of the budget; a step that ran late does not pause.
class TPacer {
public:
    explicit TPacer(size_t aSteps)
        : fPause(aSteps == 0 ? kStepPause
                             : std::min(kStepPause, kPacingBudget / static_cast<std::int64_t>(aSteps))),
          fStart(std::chrono::steady_clock::now()) {}
    // Pauses until step aStep (1-based) is due to end.
    void StepDone(size_t aStep) const {
        std::this_thread::sleep_until(fStart + fPause * static_cast<std::int64_t>(aStep));
    }

private:
    std::chrono::microseconds fPause;
    std::chrono::steady_clock::time_point fStart;
};

// The row of a file: the oldest when a version that could make two for one path did.
std::unique_ptr<TDocument> FindDocumentByPath(TObjectManager& aManager, const QString& aFolder,
                                              const QString& aFilename) {
    TDocumentList rows = aManager.Find<TDocument>()
                             .Add(Linq::Eq(kFolder, aFolder))
                             .Add(Linq::Eq(kFilename, aFilename))
                             .OrderBy(QStringLiteral("CreateTS"), true)
                             .Take(1)
                             .List();
    return rows.empty() ? nullptr : std::move(rows.front());
}

// The bar of a transfer moves in about this many steps, however long the history: each step is one
// statement over a run of entries, not one per entry.
constexpr size_t kTransferSteps = 100;

// A run of a document's entries in time order: those with aFirst <= time <= aLast, and how many entries
// there are up to the run's end.
struct TTimeRun {
    int32_t First = 0;
    int32_t Last = 0;
    size_t Done = 0;
};

// A document's entries cut into about kTransferSteps runs of equal size, oldest first. Entries that share a
// time stay in one run, so that a run is a range of the time index, which the engine reads in order.
std::vector<TTimeRun> TimeRuns(TObjectManager& aManager, const QUuid& aDocument) {
    const TSectionsList keys = aManager.Find<TSections>()
                                   .Columns({kDateTimeTS})
                                   .Add(Linq::Eq(kFileID, aDocument))
                                   .OrderBy(kDateTimeTS, true)
                                   .List();
    const size_t size = std::max<size_t>(1, (keys.size() + kTransferSteps - 1) / kTransferSteps);
    std::vector<TTimeRun> runs;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int32_t time = keys[i]->DateTimeTS();
        if (runs.empty() || (runs.back().Done >= runs.size() * size && runs.back().Last != time))
            runs.push_back({time, time, 0});
        runs.back().Last = time;
        runs.back().Done = i + 1;
    }
    return runs;
}

std::vector<TDbCondition> EntriesOf(const QUuid& aDocument, const TTimeRun& aRun) {
    return {Linq::Eq(kFileID, aDocument), Linq::Ge(kDateTimeTS, aRun.First),
            Linq::Le(kDateTimeTS, aRun.Last)};
}

// The part of a transfer's bar left for writing the transaction to the disk, in percent.
constexpr double kSavingShare = 10.0;

double Percent(size_t aDone, size_t aAll) {
    return double(aDone) / double(aAll) * 100.0;
}

} // namespace

QString MalformattedMessage(const QString& aReason) {
    return QStringLiteral("The file is malformatted (Error: ") + aReason + QLatin1Char(')');
}

TInternalSections CarryOverChecks(const TWordResults& aResults, const TInternalSections& aPrevious) {
    // By name, through a hash: a manuscript of many thousand parts costs one look-up a part.
    const QLocale locale = QLocale::system();
    QHash<QString, bool> previousChecks; // the first of the names that are the same in lower case
    previousChecks.reserve(static_cast<qsizetype>(aPrevious.size()));
    for (const TInternalSection& part : aPrevious) {
        const QString key = locale.toLower(part.Name());
        if (!previousChecks.contains(key)) previousChecks.insert(key, part.Checked());
    }
    TInternalSections parts;
    parts.reserve(aResults.size());
    for (const TWordResult& result : aResults)
        parts.emplace_back(previousChecks.value(locale.toLower(result.Name), true),
                           static_cast<uint32_t>(result.Words), result.Name);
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
    if (auto found = FindDocumentByPath(manager, folder, filename)) {
        fDocument = std::move(found);
        return;
    }
    // Looked for again under the write lock: another program opening the same new file creates the row
    // first, or waits and finds it.
    TTransaction transaction(manager);
    if (auto found = FindDocumentByPath(manager, folder, filename)) {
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
    transaction.Commit();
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
    QS_ASSERT(fDocument);
    TInternalSections previous;
    IDatabaseSessionRef session = openSession();
    newestReadableEntry(session->objectManager(), previous);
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
    constexpr size_t kRecent = 5;
    IDatabaseSessionRef session = openSession();
    TObjectManager& manager = session->objectManager();
    TDocumentList rows = manager.Find<TDocument>().OrderBy(QStringLiteral("ModifyTS"), false).List();
    // A path with several rows shows once, where its most recent row stands, as the row opening it by path
    // takes.
    std::set<std::pair<QString, QString>> paths;
    aList.clear();
    for (auto& row : rows) {
        if (aList.size() == kRecent) break;
        if (!paths.insert({row->Folder(), row->Filename()}).second) continue;
        auto oldest = FindDocumentByPath(manager, row->Folder(), row->Filename());
        aList.push_back(oldest ? std::move(oldest) : std::move(row));
    }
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
    // Removing needs the keys alone: the parts stay unread.
    const TSectionsList entries = manager.Find<TSections>()
                                      .Columns({kDateTimeTS})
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
    if (aSessionID.isNull())
        manager.RemoveWhere<TSections>({Linq::Eq(kFileID, aDocumentID)});
    else
        manager.RemoveWhere<TSections>({Linq::Eq(kID, aSessionID)});
    manager.Flush();
}

void TModelMain::retrieveSections(TSectionsList& aList) {
    QS_ASSERT(fDocument);
    IDatabaseSessionRef session = openSession();
    // What the list shows, from the index alone; an entry's parts are read when its report is shown.
    aList = session->objectManager()
                .Find<TSections>()
                .Columns({kFileID, kDateTimeTS, kTotalWords})
                .Add(Linq::Eq(kFileID, fDocument->ID()))
                .OrderBy(kDateTimeTS, false)
                .List();
}

bool TModelMain::retrieveInternalSections(const QUuid& ID, TInternalSections& aList) {
    QS_ASSERT(!ID.isNull());
    IDatabaseSessionRef session = openSession();
    const auto entry = session->objectManager().Find<TSections>(ID);
    if (!entry || entry->Sections().isNull()) return true;
    std::optional<TInternalSections> parts = readParts(*entry);
    aList = parts ? std::move(*parts) : TInternalSections();
    return parts.has_value();
}

std::optional<TInternalSections> TModelMain::readParts(const TSections& aEntry) {
    if (aEntry.Sections().isNull()) return TInternalSections();
    try {
        return SectionsFromStored(aEntry.Sections());
    } catch (const EUnreadableData& error) {
        reportDamagedEntry(aEntry.ID(), static_cast<uint32_t>(aEntry.DateTimeTS()), error);
        return std::nullopt;
    }
}

std::unique_ptr<TSections> TModelMain::newestReadableEntry(TObjectManager& aManager,
                                                           TInternalSections& aParts) {
    QS_ASSERT(fDocument);
    auto newest = [&](TCriteria<TSections> aCriteria) {
        return aCriteria.Add(Linq::Eq(kFileID, fDocument->ID())).OrderBy(kDateTimeTS, false);
    };
    TSectionsList first = newest(aManager.Find<TSections>()).Take(1).List();
    if (first.empty()) return nullptr;
    if (auto parts = readParts(*first.front())) {
        aParts = std::move(*parts);
        return std::move(first.front());
    }
    // The newest entry is damaged: the others are tried newest first, from the index.
    for (const auto& key : newest(aManager.Find<TSections>()).Columns({kDateTimeTS}).List()) {
        if (isDamagedEntry(key->ID())) continue;
        auto entry = aManager.Find<TSections>(key->ID());
        if (!entry) continue;
        if (auto parts = readParts(*entry)) {
            aParts = std::move(*parts);
            return entry;
        }
    }
    return nullptr;
}

void TModelMain::reportDamagedEntry(const QUuid& aEntry, uint32_t aTime, const std::exception& aError) {
    if (fDamagedEntries.contains(aEntry)) return;
    fDamagedEntries.insert(aEntry);
    if (!fDamageReport) return;
    const QString document =
        fDocument ? JoinPath(fDocument->Folder(), fDocument->Filename()) : GuidToString(aEntry);
    fDamageReport(QStringLiteral("The history entry of %1 of \"%2\" cannot be read and is left out: %3 "
                                 "(entry %4).")
                      .arg(FormatStoredTime(aTime), document, ReasonOf(aError), GuidToString(aEntry)));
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
    const auto n = static_cast<size_t>(manager.Find<TSections>().Add(Linq::Eq(kFileID, aSource)).Count());
    Pause(100);

    setProgress(QStringLiteral("Found %1 history entries").arg(n), 0);
    Pause(100);

    // The target's entries are read inside the transaction below, with the removals that depend on them.
    setProgress(QStringLiteral("Checking target history..."), 0);
    Pause(100);

    // Removals and copies are one transaction, so a failure leaves both histories as they were; each run
    // of entries is written in a step of its own, which the progress reports when it is done.
    TTransaction transaction(manager);
    const std::vector<TTimeRun> removals =
        aDeleteTargetHistory ? TimeRuns(manager, aTarget) : std::vector<TTimeRun>();
    const std::vector<TTimeRun> copies = TimeRuns(manager, aSource);
    const size_t paced = copies.size() + removals.size();
    // The bar shows the whole write, so it only goes forward: the entries removed and copied fill it up to
    // where the saving starts, which then holds it until the end.
    const size_t removed = removals.empty() ? 0 : removals.back().Done;
    const size_t copied = copies.empty() ? 0 : copies.back().Done;
    auto reached = [work = removed + copied](size_t aDone) {
        return work == 0 ? 0.0 : Percent(aDone, work) * (100.0 - kSavingShare) / 100.0;
    };
    if (aDeleteTargetHistory) {
        setProgressMessage(QStringLiteral("Deleting target history..."));
        Pause(100);
        const TPacer pacer(paced);
        for (size_t i = 0; i < removals.size(); ++i) {
            manager.RemoveWhere<TSections>(EntriesOf(aTarget, removals[i]));
            manager.Flush();
            setProgress(QStringLiteral("Removing %1 history entry...").arg(removals[i].Done),
                        reached(removals[i].Done));
            pacer.StepDone(i + 1);
        }
    }

    setProgressMessage(QStringLiteral("Copying source history entries..."));
    Pause(100);
    const TPacer pacer(paced);
    for (size_t i = 0; i < copies.size(); ++i) {
        // Copied inside the database: a new ID and insert stamp; time, parts, total and ModifyTS as they are.
        // In the order they were written, so that the copies of entries with equal times keep their order.
        manager.CopyWhere<TSections>(EntriesOf(aSource, copies[i]), {{kFileID, aTarget}},
                                     TDbOrder{kDateTimeTS, true});
        manager.Flush();
        setProgress(QStringLiteral("Transferring %1/%2 history entry...").arg(copies[i].Done).arg(copied),
                    reached(removed + copies[i].Done));
        pacer.StepDone(i + 1);
    }
    // A step of its own, shown before it starts; the bar stays where the copying left it until the end is
    // reached.
    setProgressMessage(QStringLiteral("Saving target history..."));
    Pause(100);
    transaction.Commit();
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
