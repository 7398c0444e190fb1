#pragma once

#include <QString>
#include <optional>

class QWidget;

// What a question to the user looks like; every confirmation of the program is one of these.
struct TQuestion {
    enum class TIcon { Question, Warning };
    enum class TNoButton { No, Cancel };
    QString title;
    QString instruction;
    QString content;      // may hold simple HTML
    QString expandedText; // shown below the content (HTML), empty when none
    TIcon icon = TIcon::Question;
    TNoButton noButton = TNoButton::No;
};

// The one-line input of the description dialog.
struct TTextInput {
    QString title;
    QString instruction;
    QString preset;
};

// Every message box, question, input and file dialog goes through this object, so that the windows
// read the same on a desktop and under test (where a scripted replacement answers).
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;
    virtual void information(QWidget* parent, const QString& text);
    virtual void error(QWidget* parent, const QString& text);
    // True exactly when the user answered Yes.
    virtual bool ask(QWidget* parent, const TQuestion& question);
    // The text when the user pressed OK, nothing on Cancel.
    virtual std::optional<QString> inputText(QWidget* parent, const TTextInput& input);
    // The picked file's full path, empty when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter);
};

// The questions of the update check, asked wherever it runs (start-up or the settings dialog).
bool askDownloadNewVersion(QWidget* parent);
bool askRestartAfterUpdate(QWidget* parent);

// The dialogs in use: the desktop ones unless a replacement was installed.
TUserDialogs& userDialogs();
// Installs a replacement (not owned; the caller keeps it alive until it installs nullptr again).
void setUserDialogs(TUserDialogs* dialogs);
