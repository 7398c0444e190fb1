#pragma once

#include "Source/Views/View.ChartLabels.h"
#include "Source/Views/View.Dialogs.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <deque>
#include <functional>

// Answers every dialog of the program from a script and records what was shown.
class TScriptedDialogs : public TUserDialogs {
public:
    TScriptedDialogs() { setUserDialogs(this); }
    ~TScriptedDialogs() override { setUserDialogs(nullptr); }

    void information(QWidget*, const QString& text) override { messages << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    bool ask(QWidget* parent, const TQuestion& question) override;
    std::optional<QString> inputText(QWidget*, const TTextInput& input) override;
    QString openFileName(QWidget*, const QString& filter) override;

    QStringList messages;                     // information boxes, in order
    QStringList errors;                       // error boxes, in order
    std::vector<TQuestion> questions;         // questions asked, in order
    std::vector<QWidget*> askedBy;            // the window each question was asked over, in order
    std::vector<TTextInput> inputs;           // inputs asked, in order
    QStringList filters;                      // file dialog filters, in order
    std::deque<bool> answers;                 // answers to the next questions; No when empty
    std::deque<std::optional<QString>> texts; // answers to the next inputs; Cancel when empty
    std::deque<QString> files;                // files picked in the next file dialogs; cancelled when empty
    std::function<void()> onQuestion;         // runs while a question is open (before it is answered)
};

// A fresh profile: XDG_DATA_HOME points into a temporary folder for the fixture's life.
class TTempProfile {
public:
    TTempProfile();
    ~TTempProfile();
    QString path() const { return fDir.path(); }
    QString applicationFolder() const;

private:
    QTemporaryDir fDir;
    QByteArray fOldValue;
    bool fHadValue;
};

// Processes events until the condition holds or the time is up; the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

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

// Chart labels that can be read: each inside aArea, none touching another.
void expectReadableLabels(const std::vector<TChartLabel>& aLabels, const QRectF& aArea);
// Whether a distance between ticks is round: 1, 2, 2.5 or 5 times a power of ten, in whole words.
bool isRoundStep(double aStep);
