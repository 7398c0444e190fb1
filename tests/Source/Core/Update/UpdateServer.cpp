/*
 * Serves canned HTTP responses on a loopback port, signs test control files with a throwaway
 * Ed25519 key, and finds a loopback port where nothing listens. Each connection's bytes build up
 * in a buffer kept per socket until the header block ends. The requested path is then recorded and
 * answered from the route table, or with a 404, either all at once or one body byte per timer
 * tick. publishSigned routes a control file and its detached signature side by side.
 */
#include "UpdateServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <sodium.h>

TLocalHttpServer::TLocalHttpServer() {
    // Port 0 lets the system choose a free port, which baseUrl reads back, so several servers can
    // run at once.
    fServer.listen(QHostAddress::LocalHost, 0);
    connect(&fServer, &QTcpServer::newConnection, this, &TLocalHttpServer::onConnection);
}

QString TLocalHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(fServer.serverPort());
}

void TLocalHttpServer::onConnection() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = fServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The buffer entry is dropped when the socket object is destroyed, so no entry outlives
        // its socket pointer.
        connect(socket, &QObject::destroyed, this, [this, socket] { fBuffers.remove(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }
}

void TLocalHttpServer::onReadyRead(QTcpSocket* socket) {
    QByteArray& buffer = fBuffers[socket];
    buffer += socket->readAll();
    // Waits for the blank line that ends the headers; only the request line is used, and any
    // request body is ignored.
    if (!buffer.contains("\r\n\r\n")) return;
    // From "GET /control HTTP/1.1", the second space-separated field "/control" is the path; a
    // line with no space gives an empty path.
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    requests << path;
    const auto it = fRoutes.constFind(path);
    const TResponse response = it != fRoutes.constEnd() ? *it : TResponse{404, "not found", {}};
    // The reason phrase is a fixed placeholder; only the status number varies.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    if (!response.location.isEmpty()) out += "Location: " + response.location + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    // The headers go out at once with the full Content-Length, then one body byte per tick: a
    // 3-byte body at 100 ms takes about 300 ms, and the close follows on the tick after that.
    if (response.dripMs > 0) {
        socket->write(out);
        auto* timer = new QTimer(socket); // goes with the connection, also when the client gives up
        // Shared, because the lambda is copied into the connection and must keep its position from
        // tick to tick.
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, body = response.body, sent] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(response.dripMs);
        return;
    }
    out += response.body;
    socket->write(out);
    socket->disconnectFromHost();
}

QString unreachableUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

TUpdateKeys::TUpdateKeys()
    : fPublic(crypto_sign_PUBLICKEYBYTES, '\0'), fSecret(crypto_sign_SECRETKEYBYTES, '\0') {
    // sodium_init returns 1 when libsodium is already initialised, and that still passes this
    // check.
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(fPublic.data()),
                        reinterpret_cast<unsigned char*>(fSecret.data()));
}

// The null length pointer skips reporting the signature's length, which is always
// crypto_sign_BYTES.
QByteArray TUpdateKeys::sign(const QByteArray& aMessage) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(aMessage.constData()),
                         static_cast<unsigned long long>(aMessage.size()),
                         reinterpret_cast<const unsigned char*>(fSecret.constData()));
    return signature;
}

void publishSigned(TLocalHttpServer& aServer, const QString& aPath, const QByteArray& aControl,
                   const TUpdateKeys& aKeys) {
    aServer.route(aPath, {200, aControl, {}});
    aServer.route(aPath + QStringLiteral(".sig"), {200, aKeys.sign(aControl), {}});
}
