#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TAppUpdate;
class TConfig;

// Edits the user settings and checks for a new version on request.
class TFormSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormSettings(TAppUpdate* update, QWidget* parent = nullptr);
    ~TFormSettings() override;

    // Keeps the settings (not owned) and shows them.
    void setConfig(TConfig* value);
    TConfig* config() const { return fConfig; }

    QCheckBox* cbCheckUpdatesAtStartUp() const { return fCbCheckUpdatesAtStartUp; }
    QPushButton* btnCheckUpdate() const { return fBtnCheckUpdate; }
    QProgressBar* pbDownload() const { return fPbDownload; }
    QCheckBox* cbMonitorDocFiles() const { return fCbMonitorDocFiles; }
    QWidget* layoutMonitorFiles() const { return fLayoutMonitorFiles; }
    QLineEdit* efHistoryDays() const { return fEfHistoryDays; }
    QCheckBox* cbMinimiseToTray() const { return fCbMinimiseToTray; }
    QLabel* lblDataFolder() const { return fLblDataFolder; }
    QPushButton* btnSave() const { return fBtnSave; }
    QPushButton* btnCancel() const { return fBtnCancel; }

    // True while a manual update check runs (the button is disabled meanwhile).
    bool checkingUpdate() const { return fChecking; }

signals:
    // The manual check has ended and the button and bar are restored.
    void updateCheckDone();

private:
    void cbMonitorDocFilesChange();
    void spinEditButtonDownClick();
    void spinEditButtonUpClick();
    void btnSaveClick();
    void btnCheckUpdateClick();
    void onCheckFinished(int result, const QString& error);
    void onFileProgress(const QString& name, qint64 received, qint64 total);
    void finishCheck(const QString& error);
    uint32_t historyDays() const;

    TConfig* fConfig = nullptr; // not owned; the main window owns the settings
    TAppUpdate* fUpdate;        // not owned; the main window owns the update component
    bool fChecking = false;
    // The restart question the update component asked before this dialog took it over.
    std::optional<std::function<bool()>> fPreviousRestartHandler;
    QCheckBox* fCbCheckUpdatesAtStartUp;
    QPushButton* fBtnCheckUpdate;
    QProgressBar* fPbDownload;
    QCheckBox* fCbMonitorDocFiles;
    QWidget* fLayoutMonitorFiles;
    QLabel* fLblMonitorExplanations;
    QLineEdit* fEfHistoryDays;
    QToolButton* fBtnDown;
    QToolButton* fBtnUp;
    QCheckBox* fCbMinimiseToTray;
    QLabel* fLblDataFolder;
    QPushButton* fBtnSave;
    QPushButton* fBtnCancel;
};
