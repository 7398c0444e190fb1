/*
 * Desktop implementation of the shared dialog object on Qt message, input and file dialogs, plus
 * the two update questions and the switch to an installed replacement. Every caller goes through
 * userDialogs(), which reads the file-level pointer on each call, so a replacement takes effect
 * from the next dialog shown.
 */
#include "Source/Views/View.Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

TUserDialogs* gInstalled = nullptr;

// Joins the two parts with an HTML break only when both are present, so an empty part adds no
// blank line.
QString questionText(const TQuestion& q) {
    if (q.content.isEmpty()) return q.expandedText;
    if (q.expandedText.isEmpty()) return q.content;
    return q.content + QStringLiteral("<br>") + q.expandedText;
}

} // namespace

void TUserDialogs::information(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quillstat"), text, QMessageBox::Ok, parent);
    box.exec();
}

void TUserDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillstat"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool TUserDialogs::ask(QWidget* parent, const TQuestion& question) {
    const auto icon =
        question.icon == TQuestion::TIcon::Warning ? QMessageBox::Warning : QMessageBox::Question;
    const auto no = question.noButton == TQuestion::TNoButton::Cancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(icon, question.title.isEmpty() ? QStringLiteral("Quillstat") : question.title,
                    question.instruction, QMessageBox::Yes | no, parent);
    box.setTextFormat(Qt::RichText);
    const QString info = questionText(question);
    // Without an instruction the joined content becomes the main text; with one, the content goes
    // below it as informative text and is skipped when empty.
    if (question.instruction.isEmpty())
        box.setText(info);
    else if (!info.isEmpty())
        box.setInformativeText(info);
    // No or Cancel is the default button, so pressing Enter declines.
    box.setDefaultButton(no);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> TUserDialogs::inputText(QWidget* parent, const TTextInput& input) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, input.title, input.instruction, QLineEdit::Normal, input.preset, &ok);
    // Cancel is told apart from an empty entry by the ok flag, not by the text.
    if (!ok) return std::nullopt;
    return text;
}

QString TUserDialogs::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

bool askDownloadNewVersion(QWidget* parent) {
    TQuestion question;
    question.content =
        QStringLiteral("A new version has been found.<br>Would you like to download and install it?");
    return userDialogs().ask(parent, question);
}

bool askRestartAfterUpdate(QWidget* parent) {
    TQuestion question;
    question.content = QStringLiteral("Update complete. Would you like to restart the application?");
    return userDialogs().ask(parent, question);
}

// The static desktop instance is built on first use and serves whenever no replacement is
// installed.
TUserDialogs& userDialogs() {
    static TUserDialogs desktop;
    return gInstalled ? *gInstalled : desktop;
}

void setUserDialogs(TUserDialogs* dialogs) {
    gInstalled = dialogs;
}
