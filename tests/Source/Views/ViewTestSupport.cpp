#include "ViewTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sodium.h>

bool TScriptedDialogs::ask(QWidget* parent, const TQuestion& question) {
    questions.push_back(question);
    askedBy.push_back(parent);
    if (onQuestion) onQuestion();
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> TScriptedDialogs::inputText(QWidget*, const TTextInput& input) {
    inputs.push_back(input);
    if (texts.empty()) return std::nullopt;
    const bool pressedOk = texts.front().has_value();
    const QString text = pressedOk ? *texts.front() : QString();
    texts.pop_front();
    if (!pressedOk) return std::nullopt;
    return text;
}

QString TScriptedDialogs::openFileName(QWidget*, const QString& filter) {
    filters << filter;
    if (files.empty()) return {};
    QString file = files.front();
    files.pop_front();
    return file;
}

TTempProfile::TTempProfile()
    : fOldValue(qgetenv("XDG_DATA_HOME")), fHadValue(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", fDir.path().toUtf8());
}

TTempProfile::~TTempProfile() {
    if (fHadValue)
        qputenv("XDG_DATA_HOME", fOldValue);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString TTempProfile::applicationFolder() const {
    return QDir(fDir.path()).filePath(QStringLiteral("Quillstat"));
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

TLocalHttpServer::TLocalHttpServer() {
    fServer.listen(QHostAddress::LocalHost, 0);
    connect(&fServer, &QTcpServer::newConnection, this, &TLocalHttpServer::onConnection);
}

QString TLocalHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(fServer.serverPort());
}

void TLocalHttpServer::onConnection() {
    while (QTcpSocket* socket = fServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { fBuffers.remove(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }
}

void TLocalHttpServer::onReadyRead(QTcpSocket* socket) {
    QByteArray& buffer = fBuffers[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    requests << path;
    const auto it = fRoutes.constFind(path);
    const TResponse response = it != fRoutes.constEnd() ? *it : TResponse{404, "not found", {}};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    if (!response.location.isEmpty()) out += "Location: " + response.location + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (response.dripMs > 0) {
        socket->write(out);
        auto* timer = new QTimer(socket); // goes with the connection, also when the client gives up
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
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(fPublic.data()),
                        reinterpret_cast<unsigned char*>(fSecret.data()));
}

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

void expectReadableLabels(const std::vector<TChartLabel>& aLabels, const QRectF& aArea) {
    for (std::size_t i = 0; i < aLabels.size(); ++i) {
        EXPECT_TRUE(aArea.contains(aLabels[i].box)) << aLabels[i].text.toStdString() << " leaves the chart";
        for (std::size_t j = i + 1; j < aLabels.size(); ++j)
            EXPECT_FALSE(aLabels[i].box.intersects(aLabels[j].box))
                << aLabels[i].text.toStdString() << " lies on " << aLabels[j].text.toStdString();
    }
}

bool isRoundStep(double aStep) {
    if (aStep < 1 || aStep != std::floor(aStep)) return false;
    const double mantissa = aStep / std::pow(10.0, std::floor(std::log10(aStep)));
    return mantissa == 1 || mantissa == 2 || mantissa == 2.5 || mantissa == 5;
}
