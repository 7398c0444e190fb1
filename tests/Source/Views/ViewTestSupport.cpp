/*
 * Provides scripted dialogs, a temporary data profile and two chart checks for view tests. Each
 * dialog method records its call, replays the next queued answer from the front, and gives a
 * cancel-like result once its queue is empty. TTempProfile points XDG_DATA_HOME at fDir's folder
 * for its lifetime and restores or unsets the variable on destruction.
 */
#include "ViewTestSupport.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

bool TScriptedDialogs::ask(QWidget* parent, const TQuestion& question) {
    questions.push_back(question);
    askedBy.push_back(parent);
    if (onQuestion) onQuestion();
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

// A queued nullopt stands for Cancel and is consumed like any other answer.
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

void expectReadableLabels(const std::vector<TChartLabel>& aLabels, const QRectF& aArea) {
    for (std::size_t i = 0; i < aLabels.size(); ++i) {
        EXPECT_TRUE(aArea.contains(aLabels[i].box)) << aLabels[i].text.toStdString() << " leaves the chart";
        // Each pair is compared once, with j always above i.
        for (std::size_t j = i + 1; j < aLabels.size(); ++j)
            EXPECT_FALSE(aLabels[i].box.intersects(aLabels[j].box))
                << aLabels[i].text.toStdString() << " lies on " << aLabels[j].text.toStdString();
    }
}

bool isRoundStep(double aStep) {
    if (aStep < 1 || aStep != std::floor(aStep)) return false;
    const double mantissa = aStep / std::pow(10.0, std::floor(std::log10(aStep)));
    // For example, 250 gives mantissa 2.5 and passes, 300 gives 3 and fails, and 0.5 fails the
    // first check.
    return mantissa == 1 || mantissa == 2 || mantissa == 2.5 || mantissa == 5;
}
