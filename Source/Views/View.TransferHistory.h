#pragma once

#include <QDialog>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

#include "Source/Core/Core.Database.Entities.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class TModelMain;

// Copies the history of one known document to another (after a file was moved or renamed), on a worker
// thread, showing the transfer's progress. It cannot be closed while the transfer runs.
class TFormTransferHistory : public QDialog {
    Q_OBJECT
public:
    explicit TFormTransferHistory(QWidget* parent = nullptr);
    ~TFormTransferHistory() override;

    void addModel(TModelMain* aModel);
    void initialiseForm();

    bool transferRunning() const { return fWorker != nullptr; }

    QComboBox* pbSource() const { return fPbSource; }
    QComboBox* pbTarget() const { return fPbTarget; }
    QCheckBox* cbDeleteHistory() const { return fCbDeleteHistory; }
    QWidget* layoutStart() const { return fLayoutStart; }
    QPushButton* btnStart() const { return fBtnStart; }
    QWidget* layoutProgress() const { return fLayoutProgress; }
    QProgressBar* progTransfer() const { return fProgTransfer; }
    QLabel* lblProgress() const { return fLblProgress; }
    QPushButton* btnClose() const { return fBtnClose; }
    QTimer* tmrProgressUpdate() const { return fTmrProgressUpdate; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pbSourceChange(int index);
    void pbTargetChange(int index);
    void btnStartClick();
    void tmrProgressUpdateTimer();
    void transferCompleted();
    void setControlsEnabled(bool enabled);
    void btnCloseClick();
    TDocument* documentAt(const QComboBox* list, int index) const;

    TModelMain* fModel = nullptr; // not owned; the main window outlives the dialog
    TDocumentList fList;
    QComboBox* fPbSource;
    QComboBox* fPbTarget;
    QCheckBox* fCbDeleteHistory;
    QWidget* fLayoutStart;
    QPushButton* fBtnStart;
    QWidget* fLayoutProgress;
    QProgressBar* fProgTransfer;
    QLabel* fLblProgress;
    QPushButton* fBtnClose;
    QTimer* fTmrProgressUpdate;
    QThread* fWorker = nullptr; // the running transfer; joined and deleted by the completion step
    std::optional<QString> fFailure;            // the cause, when the running transfer failed
    std::pair<QString, QString> fTransferNames; // the file names of its source and target
};
