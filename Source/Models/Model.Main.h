// The application model: opens documents, builds their parts, keeps their history.
//
// Everything runs on the UI thread except transferHistory, which is meant for a worker thread. Nothing here
// touches the network. Notifications to the views are callbacks: ReloadProcedure, called on the UI thread
// when the monitored file was saved.
#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <QSet>

#include "Core/Core.Config.h"
#include "Core/Core.Database.Entities.h"
#include "Core/Core.Database.Session.Types.h"
#include "Models/Model.Analyser.h"
#include "Models/Model.Sections.h"

class TFileMonitor;
enum class TMonitorNotify;

// Error code of a failed reading.
inline constexpr int kErrorMalformatted = 100;
// The message of a failed reading: "The file is malformatted (Error: <reason>)".
QString MalformattedMessage(const QString& aReason);
// The fixed profile GUID of the connection module.
inline constexpr const char* kProfileGUID = "{E4F6D2FA-E0BD-4014-B438-79DC6D65E13A}";

// The analyser's parts, each checked unless a part of aPrevious with the same name (lower-cased in the user's
// locale) was unchecked.
TInternalSections CarryOverChecks(const TWordResults& aResults, const TInternalSections& aPrevious);

using TReloadProcedure = std::function<void(const QString& aFullPath)>;
// Says to the user that a history entry cannot be read (the text names the entry and its document).
using TDamageReport = std::function<void(const QString& aMessage)>;
class TObjectManager;

class TModelMain {
public:
    // No document; creates the file monitor (1000 ms, disabled).
    TModelMain();
    // Frees the document, the analyser, the global connection module and the file monitor.
    ~TModelMain();
    TModelMain(const TModelMain&) = delete;
    TModelMain& operator=(const TModelMain&) = delete;

    // Database start-up: data folder, the global SQLite module (profile GUID, user "admin"), schema created
    // or updated. Raises on any failure.
    void initialiseDatabase();

    // Opening a document. A reading failure sets ErrorCode 100 and ErrorMessage "The file is malformatted
    // (Error: <reason>)"; the Document row is found or created in any case, in one write transaction, and a
    // path with several rows takes the oldest. Database errors and a missing file's creation time raise.
    void loadDocumentFromFile(const QString& aFullPath);
    void loadDocumentFromGUID(const QUuid& aGUID);

    // The analyser's parts, check marks carried over from the newest history entry (new parts checked).
    void retrieveSectionsFromAnalyser(TInternalSections& aList);
    // Writes the current Document entity back to its row (stamps ModifyTS).
    void updateDocument();
    // At most aNum Document rows ordered by the named property; replaces aList.
    void retrieveAvailableDocument(int aNum, const QString& aSortProperty, bool aAscending,
                                   TDocumentList& aList);
    // The 5 paths with the newest ModifyTS, each once, as the row opening it by path takes.
    void retrieveRecentDocument(TDocumentList& aList);

    // History operations.
    void saveSections(const TInternalSections& aList);
    // Trims today's entries of the current document to KeepHistoryPerDay (oldest first); other documents'
    // entries are never touched. Does nothing unless monitoring is on.
    void tideSections();
    // An empty aSessionID removes every entry of aDocumentID.
    void deleteHistory(const QUuid& aDocumentID, const QUuid& aSessionID);
    // The current document's entries, newest first, with ID, FileID, DateTimeTS and TotalWords only (the
    // parts come from retrieveInternalSections); replaces aList.
    void retrieveSections(TSectionsList& aList);
    // The parts stored in entry ID; a missing entry leaves aList unchanged. False (and aList empty) when the
    // entry's parts cannot be read.
    bool retrieveInternalSections(const QUuid& ID, TInternalSections& aList);

    // History entries whose stored parts cannot be read are reported once each (through DamageReport) and
    // then treated as absent: counting, the lists and the statistics pass over them.
    // The parts of an entry of the current document; none when they cannot be read.
    std::optional<TInternalSections> readParts(const TSections& aEntry);
    // The newest entry of the current document whose parts can be read, its parts in aParts; none when
    // there is no such entry.
    std::unique_ptr<TSections> newestReadableEntry(TObjectManager& aManager, TInternalSections& aParts);
    // Reports entry aEntry (stored time aTime) of the current document as unreadable, the first time only.
    void reportDamagedEntry(const QUuid& aEntry, uint32_t aTime, const std::exception& aError);
    bool isDamagedEntry(const QUuid& aEntry) const { return fDamagedEntries.contains(aEntry); }
    void SetDamageReport(TDamageReport aReport) { fDamageReport = std::move(aReport); }
    void generateSampleHistory();
    // Worker thread: copies every entry of aSource to aTarget with progress messages.
    void transferHistory(const QUuid& aSource, const QUuid& aTarget, bool aDeleteTargetHistory);

    TDocument* Document() const { return fDocument.get(); }
    void SetDocument(std::unique_ptr<TDocument> aDocument);
    TWordAnalyser* Analyser() const { return fWordAnalyser.get(); }
    TConfig* Config() const { return fConfig; }
    // Not owned. Enables monitoring exactly when MonitorDocFiles is on.
    void SetConfig(TConfig* aConfig);
    // Re-applies MonitorDocFiles after the settings were saved.
    void reloadConfig();
    const TReloadProcedure& ReloadProcedure() const { return fReloadProcedure; }
    void SetReloadProcedure(TReloadProcedure aProcedure) { fReloadProcedure = std::move(aProcedure); }

    int ErrorCode() const { return fErrorCode; }
    const QString& ErrorMessage() const { return fErrorMessage; }

    // Progress of the running transfer; the pair is one consistent snapshot.
    std::pair<QString, double> progressSnapshot() const;
    QString ProgressMessage() const { return progressSnapshot().first; }
    double ProgressValue() const { return progressSnapshot().second; }

    // Watched file and monitoring state (for the views and tests).
    QString MonitoredFile() const;
    bool MonitorEnabled() const;

private:
    IDatabaseSessionRef openSession() const;
    void setReadingError(const QString& aReason);
    void setProgress(const QString& aMessage, double aValue);
    void setProgressMessage(const QString& aMessage);
    void onFileChange(TMonitorNotify aChange);
    void applyMonitoring();

    std::unique_ptr<TDocument> fDocument;
    int fErrorCode = 0;
    QString fErrorMessage;
    mutable std::mutex fProgressLock;
    QString fProgressMessage;
    double fProgressValue = 0;
    std::unique_ptr<TWordAnalyser> fWordAnalyser;
    TConfig* fConfig = nullptr; // owned by the main window, which outlives the model
    std::unique_ptr<TFileMonitor> fFileMonitor;
    TReloadProcedure fReloadProcedure;
    TDamageReport fDamageReport;
    QSet<QUuid> fDamagedEntries; // reported already
};
