#pragma once

#include "Source/Core/Update/Core.Update.ControlFile.h"
#include "Source/Core/Update/Core.Update.Requests.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

// One update check: the plain request sent to the web site before it, then the control file and its
// signature. It has its own requests and its own deadline, so that two checks at once (the start-up check
// still pending when the user asks for one) each wait their own time and say so. It deletes itself after
// it has reported.
class TUpdateCheck : public QObject {
    Q_OBJECT
public:
    enum class TResult { Failed, Latest, NewVersion };
    Q_ENUM(TResult)

    struct TSettings {
        QUrl preCheck; // the plain request to the web site
        QUrl controlFile;
        QString installDir;   // where a file the control file names must be a plain file, or absent
        QByteArray publicKey; // the Ed25519 key the control file's signature must verify against
        int deadlineMs = 0;   // for the pre-check request, and for the control file with its signature
        int transferTimeoutMs = 0;
    };

    // aNetwork must outlive the check.
    TUpdateCheck(QNetworkAccessManager& aNetwork, TSettings aSettings, QObject* aParent = nullptr);

    // The whole check: the pre-check request, then checkForNewVersion once the site has answered (any HTTP
    // answer will do); a site that cannot be reached ends the check as Failed.
    void run();
    // Fetches the control file and its signature. A control file that is unsigned or whose signature does
    // not verify is ignored, and so is one naming a file that is not a plain file in the install folder:
    // the result is Failed with the reason.
    void checkForNewVersion();
    // The newer version found, with its files, when the result was NewVersion.
    const std::optional<TUpdateInfo>& offered() const { return fOffered; }

signals:
    // The check has ended; the error is empty unless the result is Failed.
    void finished(TUpdateCheck::TResult result, const QString& error);

private:
    void onSignature(const QByteArray& control, const QByteArray& signature, const QString& error);
    // Ends the check as Failed: "The update check failed: <reason>."
    void fail(const QString& reason);
    void finish(TResult result, const QString& error);

    TSettings fSettings;
    TUpdateRequests fRequests;
    QUrl fControlFileFinal; // where the control file came from after redirects: files are fetched beside it
    std::optional<TUpdateInfo> fOffered;
    bool fFinished = false;
};
