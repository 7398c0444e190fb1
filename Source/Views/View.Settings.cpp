/*
 * A modal settings dialog that loads its values from a TConfig given through setConfig and writes
 * them back only on Save. btnSaveClick writes through fConfig, so setConfig must have been called
 * before Save can be clicked. A manual update check runs its own TUpdateCheck and takes over the
 * TAppUpdate restart handler. The handler it replaced is remembered on the first check and handed
 * back by the destructor. onCheckFinished routes each result, and finishCheck resets the button
 * and progress bar, reports any error and emits updateCheckDone.
 */
#include "Source/Views/View.Settings.h"

#include "Source/Core/Core.Config.h"
#include "Source/Core/Core.Directories.h"
#include "Source/Core/Update/Core.Update.AppUpdate.h"
#include "Source/Views/View.Application.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.ScreenFit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

// The monitoring controls are children of fLayoutMonitorFiles, so enabling or disabling that one
// widget covers all of them.
TFormSettings::TFormSettings(TAppUpdate* update, QWidget* parent)
    : QDialog(parent), fUpdate(update),
      fCbCheckUpdatesAtStartUp(new QCheckBox(QStringLiteral("Check for updates at startup"), this)),
      fBtnCheckUpdate(new QPushButton(QStringLiteral("Check Update"), this)),
      fPbDownload(new QProgressBar(this)),
      fCbMonitorDocFiles(new QCheckBox(QStringLiteral("Monitor document files"), this)),
      fLayoutMonitorFiles(new QWidget(this)), fLblMonitorExplanations(new QLabel(fLayoutMonitorFiles)),
      fEfHistoryDays(new QLineEdit(fLayoutMonitorFiles)), fBtnDown(new QToolButton(fLayoutMonitorFiles)),
      fBtnUp(new QToolButton(fLayoutMonitorFiles)),
      fCbMinimiseToTray(
          new QCheckBox(QStringLiteral("Minimise application to system tray"), fLayoutMonitorFiles)),
      fLblDataFolder(new QLabel(this)), fBtnSave(new QPushButton(QStringLiteral("Save"), this)),
      fBtnCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    fCbCheckUpdatesAtStartUp->setObjectName(QStringLiteral("cbCheckUpdatesAtStartUp"));
    fBtnCheckUpdate->setObjectName(QStringLiteral("btnCheckUpdate"));
    fPbDownload->setObjectName(QStringLiteral("pbDownload"));
    fCbMonitorDocFiles->setObjectName(QStringLiteral("cbMonitorDocFiles"));
    fLayoutMonitorFiles->setObjectName(QStringLiteral("layoutMonitorFiles"));
    fLblMonitorExplanations->setObjectName(QStringLiteral("lblMonitorExplanations"));
    fEfHistoryDays->setObjectName(QStringLiteral("efHistoryDays"));
    fBtnDown->setObjectName(QStringLiteral("SpinEditButton1Down"));
    fBtnUp->setObjectName(QStringLiteral("SpinEditButton1Up"));
    fCbMinimiseToTray->setObjectName(QStringLiteral("cbMinimiseToTray"));
    fLblDataFolder->setObjectName(QStringLiteral("lblDataFolder"));
    fBtnSave->setObjectName(QStringLiteral("btnSave"));
    fBtnCancel->setObjectName(QStringLiteral("btnCancel"));

    // FormCreate
    fPbDownload->hide();
    fLblMonitorExplanations->setText(QStringLiteral(
        "* If enabled, every time you save a document that is open in this application, a new history entry "
        "will be recorded.\r\n\r\nThe application needs to keep running in the background. You can minimise "
        "the main window to the taskbar"));
    fLblMonitorExplanations->setWordWrap(true);
    fLblMonitorExplanations->setProperty("class", QStringLiteral("explanation"));
    // The tray checkbox is hidden, but its value is still loaded and saved.
    fCbMinimiseToTray->hide();
    fLblDataFolder->setText(DataFolder());
    fLblDataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The count cannot be typed in; it changes only through the arrow buttons and setConfig, both
    // of which write it with QString::number.
    fEfHistoryDays->setReadOnly(true);
    fEfHistoryDays->setAlignment(Qt::AlignRight);
    fEfHistoryDays->setFixedWidth(70);
    fBtnDown->setArrowType(Qt::DownArrow);
    fBtnUp->setArrowType(Qt::UpArrow);

    auto* header = new QLabel(QStringLiteral("Settings"), this);
    header->setObjectName(QStringLiteral("lblSettingsHeader"));

    auto* updateRow = new QHBoxLayout;
    updateRow->addWidget(fCbCheckUpdatesAtStartUp);
    updateRow->addStretch(1);
    updateRow->addWidget(fBtnCheckUpdate);

    auto* monitor = new QVBoxLayout(fLayoutMonitorFiles);
    monitor->setContentsMargins(20, 0, 0, 0);
    monitor->addWidget(fLblMonitorExplanations);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(
        new QLabel(QStringLiteral("Keep this many history entries per day"), fLayoutMonitorFiles));
    keepRow->addStretch(1);
    keepRow->addWidget(fEfHistoryDays);
    keepRow->addWidget(fBtnDown);
    keepRow->addWidget(fBtnUp);
    monitor->addLayout(keepRow);
    monitor->addWidget(fCbMinimiseToTray);

    auto* folderCaption = new QLabel(QStringLiteral("Data Folder"), this);
    folderCaption->setProperty("class", QStringLiteral("heading"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fBtnSave);
    buttons->addWidget(fBtnCancel);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addSpacing(8);
    layout->addLayout(updateRow);
    layout->addWidget(fPbDownload);
    layout->addSpacing(8);
    layout->addWidget(fCbMonitorDocFiles);
    layout->addWidget(fLayoutMonitorFiles);
    layout->addSpacing(8);
    layout->addWidget(folderCaption);
    layout->addWidget(fLblDataFolder);
    layout->addStretch(1);
    // On a small screen the settings scroll; Save and Cancel stay in view.
    auto* outer = new QVBoxLayout(this);
    // The scroll area gets all the stretch, so the button row stays at the bottom at its natural
    // height.
    outer->addWidget(scrollable(content, QStringLiteral("scrollSettings")), 1);
    outer->addLayout(buttons);
    // The preferred size is 520 by 420, shrunk to the available screen area and centred there.
    fitToScreen(this, QSize(520, 420));

    // Enter saves, Escape cancels; checking for an update is only ever asked for on purpose.
    fBtnCheckUpdate->setAutoDefault(false);
    // Save becomes the default button, so Enter clicks it, and autoDefault off keeps Check Update
    // from taking Enter when it has focus.
    fBtnSave->setDefault(true);

    connect(fCbMonitorDocFiles, &QCheckBox::toggled, this, &TFormSettings::cbMonitorDocFilesChange);
    connect(fBtnDown, &QToolButton::clicked, this, &TFormSettings::spinEditButtonDownClick);
    connect(fBtnUp, &QToolButton::clicked, this, &TFormSettings::spinEditButtonUpClick);
    connect(fBtnSave, &QPushButton::clicked, this, &TFormSettings::btnSaveClick);
    connect(fBtnCancel, &QPushButton::clicked, this, &TFormSettings::reject);
    connect(fBtnCheckUpdate, &QPushButton::clicked, this, &TFormSettings::btnCheckUpdateClick);
}

// The handler is restored only when a check in this dialog replaced it.
TFormSettings::~TFormSettings() {
    // The update may still finish after the dialog is gone: its restart question goes back to the window
    // that asked it before.
    if (fPreviousRestartHandler) fUpdate->setRestartHandler(*fPreviousRestartHandler);
}

void TFormSettings::setConfig(TConfig* value) {
    fConfig = value;
    fCbCheckUpdatesAtStartUp->setChecked(fConfig->CheckUpdatesAtStartup());
    fCbMonitorDocFiles->setChecked(fConfig->MonitorDocFiles());
    fEfHistoryDays->setText(QString::number(fConfig->KeepHistoryPerDay()));
    fCbMinimiseToTray->setChecked(fConfig->MinimiseToTray());
    // Called directly because setChecked emits toggled only when the state changes. A false
    // setting on the already-unchecked box would otherwise leave the panel enabled.
    cbMonitorDocFilesChange();
}

void TFormSettings::cbMonitorDocFilesChange() {
    fLayoutMonitorFiles->setEnabled(fCbMonitorDocFiles->isChecked());
}

uint32_t TFormSettings::historyDays() const {
    // toUInt gives 0 for empty or unparsable text.
    return fEfHistoryDays->text().toUInt();
}

void TFormSettings::spinEditButtonDownClick() {
    const uint32_t days = historyDays();
    // Stops at 0 so the unsigned count never wraps around to 4294967295.
    fEfHistoryDays->setText(QString::number(days > 0 ? days - 1 : 0));
}

void TFormSettings::spinEditButtonUpClick() {
    // There is no upper limit on the count.
    fEfHistoryDays->setText(QString::number(historyDays() + 1));
}

void TFormSettings::btnSaveClick() {
    fConfig->SetCheckUpdatesAtStartup(fCbCheckUpdatesAtStartUp->isChecked());
    fConfig->SetMonitorDocFiles(fCbMonitorDocFiles->isChecked());
    fConfig->SetKeepHistoryPerDay(historyDays());
    fConfig->SetMinimiseToTray(fCbMinimiseToTray->isChecked());
    fConfig->Save();
    accept();
}

void TFormSettings::btnCheckUpdateClick() {
    // A second click while a check is running does nothing.
    if (fChecking) return;
    fChecking = true;
    fBtnCheckUpdate->setEnabled(false);
    // A maximum of 0 makes the bar show as busy rather than as a percentage.
    fPbDownload->setMaximum(0);
    fPbDownload->setValue(0);
    fPbDownload->show();
    // UniqueConnection keeps a repeated check from connecting the progress slot twice.
    connect(fUpdate, &TAppUpdate::fileProgress, this, &TFormSettings::onFileProgress, Qt::UniqueConnection);
    // Only the first check stores the handler. A later one would otherwise store this dialog's own
    // handler as the one to restore.
    if (!fPreviousRestartHandler) fPreviousRestartHandler = fUpdate->restartHandler();
    // The lambda holds this dialog, and the destructor swaps the handler back.
    fUpdate->setRestartHandler([this] { return askRestartAfterUpdate(this); });
    // A check of its own: one still pending from start-up keeps its own requests and deadline.
    TUpdateCheck* check = fUpdate->newCheck();
    connect(check, &TUpdateCheck::finished, this, [this](TUpdateCheck::TResult result, const QString& e) {
        onCheckFinished(static_cast<int>(result), e);
    });
    check->run();
}

void TFormSettings::onCheckFinished(int result, const QString& error) {
    switch (static_cast<TAppUpdate::TCheckResult>(result)) {
    case TAppUpdate::TCheckResult::Failed:
        finishCheck(error);
        return;
    case TAppUpdate::TCheckResult::Latest:
        userDialogs().information(this, QStringLiteral("You are running the latest version"));
        finishCheck(QString());
        return;
    case TAppUpdate::TCheckResult::NewVersion: {
        // Declining the download ends the check with no error.
        if (!askDownloadNewVersion(this)) {
            finishCheck(QString());
            return;
        }
        // Asked for on purpose, so a download or installation that fails says why; the check ends when the
        // update does.
        connect(
            fUpdate, &TAppUpdate::updateFinished, this,
            [this](bool, const QString& error) { finishCheck(error); }, Qt::SingleShotConnection);
        // SingleShotConnection drops the link after the first updateFinished, so a later update
        // does not call finishCheck on this dialog again.
        fUpdate->startUpdate();
        return;
    }
    }
}

void TFormSettings::onFileProgress(const QString&, qint64 received, qint64 total) {
    // QProgressBar takes ints, so sizes over INT_MAX are clamped. A 3 GB total would show as
    // 2147483647.
    fPbDownload->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
    fPbDownload->setValue(static_cast<int>(std::min<qint64>(received, INT_MAX)));
    // The bar is hidden once everything is received and shown again while bytes are still due.
    fPbDownload->setVisible(received != total);
}

void TFormSettings::finishCheck(const QString& error) {
    // The bar is left in a determinate state; the next check sets its maximum to 0 again.
    fPbDownload->setMaximum(100);
    fPbDownload->setValue(100);
    fPbDownload->hide();
    fBtnCheckUpdate->setEnabled(true);
    fChecking = false;
    // An error is reported only when one was given: Latest and a declined download pass an empty
    // string.
    if (!error.isEmpty()) TApplication::reportError(error);
    // Emitted for every outcome that reaches finishCheck, including failures.
    emit updateCheckDone();
}
