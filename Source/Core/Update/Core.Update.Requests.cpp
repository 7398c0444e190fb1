/*
 * Fetches update files over the network, one request at a time per object. get sets the transfer
 * timeout, the user agent and the redirect policy, records the reply as in flight and clears the
 * last stop reason. fetch adds a byte cap, collects the body and reports through aDone. stop keeps
 * the first reason it is given and aborts the reply. The single-shot deadline timer calls stop
 * with the reason set by startDeadline.
 */
#include "Source/Core/Update/Core.Update.Requests.h"

#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.Failure.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

namespace {

constexpr qint64 kReadBuffer = 256 * 1024; // what the network layer holds for us before it waits

} // namespace

bool isSecureUpdateUrl(const QUrl& aUrl) {
    if (!aUrl.isValid() || aUrl.host().isEmpty()) return false;
    const QString scheme = aUrl.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    if (aUrl.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(aUrl.host());
    // A host name such as example.org gives a null address, so it fails over http.
    return !address.isNull() && address.isLoopback();
}

QString secondsText(int aMs) {
    // For example, 1500 ms gives "1.5" and 30000 ms gives "30".
    return QString::number(aMs / 1000.0);
}

TUpdateRequests::TUpdateRequests(QNetworkAccessManager& aNetwork, int aTransferTimeoutMs, QObject* aParent)
    : QObject(aParent), fNetwork(aNetwork), fTransferTimeoutMs(aTransferTimeoutMs) {
    fDeadline.setSingleShot(true);
    // The reason is read when the timer fires, so a later startDeadline replaces both the time and
    // the reason.
    connect(&fDeadline, &QTimer::timeout, this, [this] { stop(fDeadlineReason); });
}

TUpdateRequests::~TUpdateRequests() {
    if (fReply) {
        // Disconnecting first keeps this object's handlers from running for a reply that is
        // aborted while its owner is destroyed.
        disconnect(fReply, nullptr, this, nullptr);
        fReply->abort();
        fReply->deleteLater();
    }
}

void TUpdateRequests::startDeadline(int aMs, const QString& aWhy) {
    fDeadlineReason = aWhy;
    fDeadline.start(aMs);
}

void TUpdateRequests::stop(const QString& aWhy) {
    // If the cap is exceeded and the deadline then fires, the cap's reason stays.
    if (fStopped.isEmpty()) fStopped = aWhy;
    if (fReply) fReply->abort();
}

QNetworkReply* TUpdateRequests::get(const QUrl& aUrl, bool aSecure) {
    QNetworkRequest request(aUrl);
    // Update files only ever come from secure addresses, also after a redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         aSecure ? QNetworkRequest::UserVerifiedRedirectPolicy
                                 : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(fTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quillstat/") + QLatin1String(kQuillstatVersion));
    QNetworkReply* reply = fNetwork.get(request);
    reply->setReadBufferSize(kReadBuffer);
    fReply = reply;
    // Cleared for each request, so a stop reason from the previous request does not carry over.
    fStopped.clear();
    if (aSecure) {
        connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
            if (isSecureUpdateUrl(to)) {
                emit reply->redirectAllowed();
                return;
            }
            stop(QStringLiteral("the server sent the request on to %1, which is not an https address")
                     .arg(to.toString()));
        });
    }
    return reply;
}

void TUpdateRequests::fetch(const QUrl& aUrl, qint64 aCap, const QString& aWhat, TDone aDone) {
    QNetworkReply* reply = get(aUrl, true);
    auto body = std::make_shared<QByteArray>();
    // The cap holds for the bytes that arrive, whatever the server announced.
    auto take = [this, reply, body, aCap, aWhat] {
        *body += reply->read(aCap + 1 - body->size());
        if (body->size() > aCap && fStopped.isEmpty())
            stop(QStringLiteral("%1 is larger than %2 bytes").arg(aWhat).arg(aCap));
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, take, aWhat, aDone] {
        // The reply is released before aDone runs, so busy() is false and the callback can start
        // the next request.
        reply->deleteLater();
        done();
        // The final take collects any bytes still buffered. It is skipped after a stop or an
        // error.
        if (fStopped.isEmpty() && reply->error() == QNetworkReply::NoError) take();
        QString error = fStopped;
        if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
            error =
                requestFailureInWords(*reply, QStringLiteral("the update server"), aWhat, fTransferTimeoutMs);
        // The body is passed even when there is an error, and it may be partial.
        aDone(*body, error, reply->url());
    });
}
