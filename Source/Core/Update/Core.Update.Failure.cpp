/*
 * Turns update failures into words a user can act on. updateFailure wraps a reason in a sentence
 * naming the stage. causeInWords gives a clause, starting with a comma, for errno values, which
 * the installer appends directly to its own message. requestFailureInWords and writeFailureInWords
 * explain failed network replies and failed file writes.
 */
#include "Source/Core/Update/Core.Update.Failure.h"

#include "Source/Core/Core.Utilities.h"

#include <QFileDevice>
#include <cerrno>

QString updateFailure(const char* aStage, const QString& aReason) {
    // For example, stage "download" and reason "the disk is full" give "The update download
    // failed: the disk is full", passed to AsSentence.
    return AsSentence(QStringLiteral("The update %1 failed: %2").arg(QLatin1String(aStage), aReason));
}

// Any other errno gives an empty string, so appending it leaves the message as it was.
QString causeInWords(int aErrno) {
    switch (aErrno) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral(", as the disk is full");
    case EROFS:
        return QStringLiteral(", as the disk can only be read");
    case EACCES:
    case EPERM:
        return QStringLiteral(", as Quillstat may not write to its folder");
    case EIO:
        return QStringLiteral(", as the disk reported an error");
    default:
        return QString();
    }
}

QString requestFailureInWords(const QNetworkReply& aReply, const QString& aServer, const QString& aWhat,
                              int aTimeoutMs) {
    // Network-level errors are handled first. Any other error falls through to the HTTP status
    // below.
    switch (aReply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("there is no connection to %1").arg(aServer);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("%1 cannot be found; is this computer connected to the internet?").arg(aServer);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("%1 closed the connection").arg(aServer);
    // A request given up for its time without a byte ends as cancelled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // Milliseconds become seconds with no fixed decimals, so 15000 reads "15" and 2500 reads
        // "2.5".
        return QStringLiteral("%1 did not answer within %2 seconds").arg(aServer).arg(aTimeoutMs / 1000.0);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the identity of %1 cannot be verified (its certificate was not accepted)")
            .arg(aServer);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("the proxy server does not let the request through to %1").arg(aServer);
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("%1 does not have %2").arg(aServer, aWhat);
    default:
        break;
    }
    // A status here means the server did answer, but with an error code, for example 503. A 404
    // was already handled as ContentNotFoundError.
    const QVariant status = aReply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        return QStringLiteral("%1 answered the request for %2 with error %3")
            .arg(aServer, aWhat)
            .arg(status.toInt());
    // With no HTTP status, falls back to Qt's own error text.
    return QStringLiteral("%1 cannot be reached (%2)").arg(aServer, aReply.errorString());
}

QString writeFailureInWords(const QFileDevice& aFile) {
    // A ResourceError is reported as a full disk. Other errors name the file and give Qt's error
    // string.
    if (aFile.error() == QFileDevice::ResourceError) return QStringLiteral("the disk is full");
    return QStringLiteral("%1 cannot be written (%2)").arg(aFile.fileName(), aFile.errorString());
}
