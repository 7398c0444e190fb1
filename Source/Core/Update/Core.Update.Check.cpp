/*
 * Runs one update check. run sends a pre-check request, and any HTTP answer leads to
 * checkForNewVersion. That step requires an https control file and a full-size public key, then
 * fetches the control file and its signature from beside the address the control file finally came
 * from. onSignature verifies the signature, parses the file and compares versions before setting
 * the offer. Every path ends in finish, which emits finished once and then deletes the check.
 */
#include "Source/Core/Update/Core.Update.Check.h"

#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.Failure.h"
#include "Source/Core/Update/Core.Update.Installer.h"
#include "Source/Core/Update/Core.Update.Signature.h"

#include <QLoggingCategory>
#include <QNetworkReply>

namespace {

Q_LOGGING_CATEGORY(lcCheck, "quillstat.update")

constexpr qint64 kMaxSignatureFile = 1024;

// The signature lies beside the control file, under its name with ".sig" added.
QUrl signatureUrl(QUrl control) {
    control.setPath(control.path() + QStringLiteral(".sig"));
    // Query and fragment are cleared so that the suffix goes on the path alone: "/c/u.inf?x=1"
    // becomes "/c/u.inf.sig".
    control.setQuery(QString());
    control.setFragment(QString());
    return control;
}

} // namespace

TUpdateCheck::TUpdateCheck(QNetworkAccessManager& aNetwork, TSettings aSettings, QObject* aParent)
    : QObject(aParent), fSettings(std::move(aSettings)), fRequests(aNetwork, fSettings.transferTimeoutMs) {}

void TUpdateCheck::run() {
    QNetworkReply* reply = fRequests.get(fSettings.preCheck, false);
    fRequests.startDeadline(fSettings.deadlineMs,
                            QStringLiteral("the Quillstat web site did not answer within %1 seconds")
                                .arg(secondsText(fSettings.deadlineMs)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        fRequests.done();
        // The pre-check's deadline is stopped here, before checkForNewVersion starts its own.
        fRequests.stopDeadline();
        // Any HTTP answer will do, an error page included; only a site that cannot be reached fails.
        if (fRequests.stopped().isEmpty() &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            checkForNewVersion();
            return;
        }
        // A stop reason, such as the deadline's message, is preferred over the reply's own error.
        fail(!fRequests.stopped().isEmpty()
                 ? fRequests.stopped()
                 : requestFailureInWords(*reply, QStringLiteral("the Quillstat web site"),
                                         QStringLiteral("its home page"), fRequests.transferTimeout()));
    });
}

void TUpdateCheck::checkForNewVersion() {
    // Cleared first, so a failing check leaves no offer behind.
    fOffered.reset();
    if (!isSecureUpdateUrl(fSettings.controlFile)) {
        fail(
            QStringLiteral("updates are only fetched over https, and %1 is not an https address; nothing was "
                           "fetched")
                .arg(fSettings.controlFile.toString()));
        return;
    }
    if (fSettings.publicKey.size() != kUpdatePublicKeyBytes) {
        fail(QStringLiteral("this copy of Quillstat holds no key to verify updates with, so no update "
                            "information is used"));
        return;
    }
    // This single deadline covers the control file and its signature together.
    fRequests.startDeadline(
        fSettings.deadlineMs,
        QStringLiteral("it took longer than %1 seconds").arg(secondsText(fSettings.deadlineMs)));
    fRequests.fetch(fSettings.controlFile, kMaxControlFile, QStringLiteral("the update control file"),
                    [this](const QByteArray& control, const QString& error, const QUrl& finalUrl) {
                        if (!error.isEmpty()) {
                            fail(error);
                            return;
                        }
                        // The address after redirects is kept, because the signature is fetched
                        // beside it and the offered files later resolve against it.
                        fControlFileFinal = finalUrl;
                        fRequests.fetch(
                            signatureUrl(finalUrl), kMaxSignatureFile, QStringLiteral("the signature"),
                            [this, control](const QByteArray& signature, const QString& sigError,
                                            const QUrl&) { onSignature(control, signature, sigError); });
                    });
}

void TUpdateCheck::onSignature(const QByteArray& control, const QByteArray& signature, const QString& error) {
    if (!error.isEmpty()) {
        fail(QStringLiteral("the update information was ignored, as its signature could not be fetched (%1)")
                 .arg(error));
        return;
    }
    if (!verifyUpdateSignature(control, signature, fSettings.publicKey)) {
        fail(QStringLiteral("the update information was ignored, as its signature does not match, so it may "
                            "not come from the makers of Quillstat"));
        return;
    }
    QString parseError;
    const auto info = parseUpdateControlFile(control, &parseError);
    if (!info) {
        fail(parseError);
        return;
    }
    // A version that is not newer, or a newer one that lists no files, leaves fOffered empty and
    // ends as Latest.
    if (info->version > runningVersion()) {
        // Only plain files are ever replaced: anything else under an offered name refuses the whole update.
        for (const TUpdateFile& file : std::as_const(info->files))
            if (const QString reason = whyNotReplaceable(fSettings.installDir, file.name);
                !reason.isEmpty()) {
                fail(reason);
                return;
            }
        if (!info->files.isEmpty()) {
            fOffered = info;
            fOffered->source = fControlFileFinal;
        }
    }
    finish(fOffered ? TResult::NewVersion : TResult::Latest, QString());
}

void TUpdateCheck::fail(const QString& reason) {
    const QString error = updateFailure("check", reason);
    qCInfo(lcCheck) << error;
    finish(TResult::Failed, error);
}

void TUpdateCheck::finish(TResult result, const QString& error) {
    fRequests.stopDeadline();
    // The deadline is stopped on every call, but finished is emitted at most once.
    if (fFinished) return;
    fFinished = true;
    emit finished(result, error);
    // The check removes itself once it has reported its result.
    deleteLater();
}
