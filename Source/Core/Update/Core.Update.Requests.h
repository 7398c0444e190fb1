#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Whether updates may be fetched from aUrl: https, or plain http on this machine (a loopback address,
// for tests).
bool isSecureUpdateUrl(const QUrl& aUrl);

// The requests of one update task (a check, or a download): one at a time, each given up after a time
// without a byte, all under the task's own overall deadline. Every task has its own, so that tasks that
// run at the same time (the start-up check and a check the user asked for) never share a reply, a deadline
// or the reason one was stopped.
class TUpdateRequests : public QObject {
    Q_OBJECT
public:
    // The body, the reason when the request failed, and the address the answer came from after redirects.
    using TDone = std::function<void(const QByteArray& body, const QString& error, const QUrl& finalUrl)>;

    // aNetwork must outlive the requests.
    TUpdateRequests(QNetworkAccessManager& aNetwork, int aTransferTimeoutMs, QObject* aParent = nullptr);
    ~TUpdateRequests() override;

    // A GET. A secure one follows a redirect only to a secure address.
    QNetworkReply* get(const QUrl& aUrl, bool aSecure);
    // A GET of at most aCap bytes (aWhat names it in messages) from a secure address.
    void fetch(const QUrl& aUrl, qint64 aCap, const QString& aWhat, TDone aDone);
    // The request in flight has ended (its reply is the caller's to delete).
    void done() { fReply.clear(); }
    // From now on the task ends aMs later: the request in flight is stopped, for the reason aWhy.
    void startDeadline(int aMs, const QString& aWhy);
    void stopDeadline() { fDeadline.stop(); }
    // Stops the request in flight, for the reason aWhy (only the first reason is kept).
    void stop(const QString& aWhy);
    // Why the request in flight was stopped, or empty.
    const QString& stopped() const { return fStopped; }
    bool busy() const { return !fReply.isNull(); }
    int transferTimeout() const { return fTransferTimeoutMs; }
    void setTransferTimeout(int aMs) { fTransferTimeoutMs = aMs; }

private:
    QNetworkAccessManager& fNetwork;
    QPointer<QNetworkReply> fReply; // the request in flight, owned by the network manager
    QTimer fDeadline;
    QString fDeadlineReason;
    QString fStopped;
    int fTransferTimeoutMs;
};

// "N" seconds, as the messages state a time given in milliseconds.
QString secondsText(int aMs);
