#pragma once

#include "Source/Views/View.ChartLabels.h"
#include "Source/Views/View.Dialogs.h"
#include "tests/Source/Core/Update/UpdateServer.h"
#include "tests/Source/Core/WaitUntil.h"

#include <QByteArray>
#include <QStringList>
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

// Chart labels that can be read: each inside aArea, none touching another.
void expectReadableLabels(const std::vector<TChartLabel>& aLabels, const QRectF& aArea);
// Whether a distance between ticks is round: 1, 2, 2.5 or 5 times a power of ten, in whole words.
bool isRoundStep(double aStep);
