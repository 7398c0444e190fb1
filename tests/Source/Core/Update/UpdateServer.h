#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on 127.0.0.1 for the update tests.
class TLocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct TResponse {
        int status = 200;
        QByteArray body;
        QByteArray location; // for redirects
        int dripMs = 0;      // when set, the body is sent one byte at a time, this far apart
    };

    TLocalHttpServer();
    QString baseUrl() const;
    void route(const QString& path, TResponse response) { fRoutes[path] = std::move(response); }
    // Stops listening: from now on a connection is refused.
    void close() { fServer.close(); }
    QStringList requests; // paths asked for, in order

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    QHash<QTcpSocket*, QByteArray> fBuffers;
    QHash<QString, TResponse> fRoutes;
    // Last, so that it goes first: connections still open then report to the buffers above.
    QTcpServer fServer;
};

// A URL on 127.0.0.1 where nothing listens.
QString unreachableUrl();

// An Ed25519 key pair made for the test: it signs update control files as the maintainers' key does.
class TUpdateKeys {
public:
    TUpdateKeys();
    QByteArray publicKey() const { return fPublic; }
    // The detached signature of aMessage.
    QByteArray sign(const QByteArray& aMessage) const;

private:
    QByteArray fPublic;
    QByteArray fSecret;
};

// Serves aControl at aPath with its signature at aPath + ".sig".
void publishSigned(TLocalHttpServer& aServer, const QString& aPath, const QByteArray& aControl,
                   const TUpdateKeys& aKeys);
