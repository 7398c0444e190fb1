/*
 * Lets the user pick a source and a target document from the model's list and copies the source's
 * history onto the target on a worker thread. initialiseForm fills the source list; choosing a
 * source rebuilds the target list without that path, and choosing a target enables Start.
 * btnStartClick asks for confirmation, then starts a QThread that calls the model's
 * transferHistory while a 100 ms timer polls the model's progressSnapshot. The thread's finished
 * signal, queued to this thread, runs transferCompleted, which joins and deletes the worker and
 * reports the stored failure, if any. A non-null fWorker is what makes the Close button, Escape
 * and the window's close box do nothing.
 */
#include "Source/Views/View.TransferHistory.h"

#include "Source/Core/Core.Errors.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/Models/Model.Main.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.ScreenFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcTransfer, "quillstat.transfer")

} // namespace

// fBtnStart is a child of fLayoutStart and the progress widgets of fLayoutProgress, so enabling or
// hiding those containers acts on their children too.
TFormTransferHistory::TFormTransferHistory(QWidget* parent)
    : QDialog(parent), fPbSource(new QComboBox(this)), fPbTarget(new QComboBox(this)),
      fCbDeleteHistory(new QCheckBox(QStringLiteral("Delete Current History in Target"), this)),
      fLayoutStart(new QWidget(this)),
      fBtnStart(new QPushButton(QStringLiteral("Start Transfer"), fLayoutStart)),
      fLayoutProgress(new QWidget(this)), fProgTransfer(new QProgressBar(fLayoutProgress)),
      fLblProgress(new QLabel(fLayoutProgress)), fBtnClose(new QPushButton(QStringLiteral("Close"), this)),
      fTmrProgressUpdate(new QTimer(this)) {
    setObjectName(QStringLiteral("FormTransferHistory"));
    setWindowTitle(QStringLiteral("Transfer History"));
    fPbSource->setObjectName(QStringLiteral("pbSource"));
    fPbTarget->setObjectName(QStringLiteral("pbTarget"));
    fCbDeleteHistory->setObjectName(QStringLiteral("cbDeleteHistory"));
    fLayoutStart->setObjectName(QStringLiteral("layoutStart"));
    fBtnStart->setObjectName(QStringLiteral("btnStart"));
    fLayoutProgress->setObjectName(QStringLiteral("layoutProgress"));
    fProgTransfer->setObjectName(QStringLiteral("progTransfer"));
    fLblProgress->setObjectName(QStringLiteral("lblProgress"));
    fBtnClose->setObjectName(QStringLiteral("btnClose"));
    fTmrProgressUpdate->setObjectName(QStringLiteral("tmrProgressUpdate"));

    // The timer rounds the model's progress value straight into this 0 to 100 range.
    fProgTransfer->setRange(0, 100);
    fProgTransfer->setFormat(QStringLiteral("%p%"));
    fTmrProgressUpdate->setInterval(100);
    fPbSource->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fPbTarget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* start = new QHBoxLayout(fLayoutStart);
    start->setContentsMargins(0, 0, 0, 0);
    start->addStretch(1);
    start->addWidget(fBtnStart);
    start->addStretch(1);
    auto* progress = new QVBoxLayout(fLayoutProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(fProgTransfer);
    progress->addWidget(fLblProgress);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(fBtnClose);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel(QStringLiteral("Transfer History"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(header);
    auto* explanation = new QLabel(
        QStringLiteral(
            "Moved or renamed a file? Copy the history of word count from the old file to the new one."),
        this);
    explanation->setWordWrap(true);
    explanation->setProperty("class", QStringLiteral("explanation"));
    layout->addWidget(explanation);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Select Source File"), this));
    layout->addWidget(fPbSource);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Select Target File"), this));
    layout->addWidget(fPbTarget);
    layout->addSpacing(8);
    layout->addWidget(fCbDeleteHistory);
    layout->addSpacing(16);
    layout->addWidget(fLayoutStart);
    layout->addSpacing(16);
    layout->addWidget(fLayoutProgress);
    layout->addStretch(1);
    // On a small screen the dialog scrolls; Close stays in view.
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(scrollable(content, QStringLiteral("scrollTransfer")), 1);
    outer->addLayout(bottom);
    fitToScreen(this, QSize(396, 604));

    // These handlers are kept from firing by signal blockers wherever a list is cleared and
    // refilled in code.
    connect(fPbSource, &QComboBox::currentIndexChanged, this, &TFormTransferHistory::pbSourceChange);
    connect(fPbTarget, &QComboBox::currentIndexChanged, this, &TFormTransferHistory::pbTargetChange);
    connect(fBtnStart, &QPushButton::clicked, this, &TFormTransferHistory::btnStartClick);
    connect(fBtnClose, &QPushButton::clicked, this, &TFormTransferHistory::btnCloseClick);
    connect(fTmrProgressUpdate, &QTimer::timeout, this, &TFormTransferHistory::tmrProgressUpdateTimer);
}

TFormTransferHistory::~TFormTransferHistory() {
    // Closing is refused while a transfer runs; should the dialog still be destroyed, wait for the worker
    // rather than leave it writing into a freed model.
    if (fWorker) {
        fWorker->wait();
        delete fWorker;
    }
}

void TFormTransferHistory::addModel(TModelMain* aModel) {
    QS_ASSERT(aModel != nullptr);
    fModel = aModel;
}

// Index 0 is always the placeholder item, so it gives null. Item data holds the row in fList, not
// the combo index: with the source at row 2 removed from the target list, target index 3 holds row
// 3 and index 2 holds row 1. An out-of-range row also gives null.
TDocument* TFormTransferHistory::documentAt(const QComboBox* list, int index) const {
    if (index <= 0) return nullptr;
    const auto row = list->itemData(index).toULongLong();
    return row < fList.size() ? fList[row].get() : nullptr;
}

// Everything starts disabled and the progress area hidden; the model must have been set with
// addModel first.
void TFormTransferHistory::initialiseForm() {
    fPbSource->setEnabled(false);
    fPbTarget->setEnabled(false);
    fLayoutStart->setEnabled(false);
    fLayoutProgress->hide();
    fModel->retrieveAvailableDocument(5000, QStringLiteral("Filename"), true, fList);
    // Blocked so the clear, the adds and setCurrentIndex do not call pbSourceChange once per
    // change.
    const QSignalBlocker block(fPbSource);
    fPbSource->clear();
    fPbSource->addItem(QStringLiteral("Select source"));
    for (std::size_t i = 0; i < fList.size(); ++i)
        fPbSource->addItem(JoinPath(fList[i]->Folder(), fList[i]->Filename()),
                           QVariant::fromValue<qulonglong>(i));
    fPbSource->setCurrentIndex(0);
    // A list holding only the placeholder stays disabled.
    fPbSource->setEnabled(!fList.empty());
}

void TFormTransferHistory::pbSourceChange(int index) {
    {
        // Scoped so clearing the target does not reach pbTargetChange; Start is disabled
        // explicitly instead.
        const QSignalBlocker block(fPbTarget);
        fPbTarget->clear();
    }
    fPbTarget->setEnabled(false);
    fLayoutStart->setEnabled(false);
    if (index <= 0) return;
    const QString source = fPbSource->itemText(index);
    const QSignalBlocker block(fPbTarget);
    fPbTarget->addItem(QStringLiteral("Select target"));
    for (std::size_t i = 0; i < fList.size(); ++i) {
        const QString path = JoinPath(fList[i]->Folder(), fList[i]->Filename());
        // Entries are compared by displayed path, so the source and any document with the same
        // path are left out; the stored row lets documentAt map back to fList.
        if (path != source) fPbTarget->addItem(path, QVariant::fromValue<qulonglong>(i));
    }
    fPbTarget->setCurrentIndex(0);
    // Enabled only when at least one real target follows the placeholder.
    fPbTarget->setEnabled(fPbTarget->count() > 1);
}

void TFormTransferHistory::pbTargetChange(int index) {
    fLayoutStart->setEnabled(index > 0);
}

void TFormTransferHistory::setControlsEnabled(bool enabled) {
    fPbSource->setEnabled(enabled);
    fPbTarget->setEnabled(enabled);
    fLayoutStart->setEnabled(enabled);
    fCbDeleteHistory->setEnabled(enabled);
}

void TFormTransferHistory::btnStartClick() {
    fLblProgress->setText(QStringLiteral("Confirming..."));
    fProgTransfer->setValue(0);
    fLayoutProgress->show();
    // Controls are disabled before the question so nothing can change the selection while it is
    // open.
    setControlsEnabled(false);

    TQuestion question;
    question.title = QStringLiteral("Confirmation");
    question.instruction = QStringLiteral("Are you sure you want to continue?");
    question.icon = TQuestion::TIcon::Warning;
    question.expandedText = QStringLiteral("This operation will copy the history of <br><b>") +
                            ExtractFileName(fPbSource->currentText()) + QStringLiteral("</b> to <br><b>") +
                            ExtractFileName(fPbTarget->currentText()) + QStringLiteral("</b><br>");
    if (fCbDeleteHistory->isChecked())
        question.expandedText +=
            QStringLiteral("<br><br><b>ATTENTION: </b>The current history in the target will be deleted");

    const TDocument* source = documentAt(fPbSource, fPbSource->currentIndex());
    const TDocument* target = documentAt(fPbTarget, fPbTarget->currentIndex());
    // A refusal or an unresolved document restores the form; the timer has not been started yet on
    // this path, so stopping it changes nothing.
    if (!userDialogs().ask(this, question) || !source || !target) {
        fTmrProgressUpdate->stop();
        setControlsEnabled(true);
        fLayoutProgress->hide();
        return;
    }

    // The worker gets copies; it shares with this thread only the progress pair and the failure, which it
    // writes before it ends and this thread reads after joining it.
    const QUuid sourceID = source->ID();
    const QUuid targetID = target->ID();
    const bool deleteTarget = fCbDeleteHistory->isChecked();
    TModelMain* model = fModel;
    fTransferNames = {ExtractFileName(fPbSource->currentText()), ExtractFileName(fPbTarget->currentText())};
    fFailure.reset();
    // The worker writes through this pointer, which stays valid because the destructor waits for
    // the worker before the member goes away.
    std::optional<QString>* failure = &fFailure;
    fTmrProgressUpdate->start();
    fWorker = QThread::create([model, sourceID, targetID, deleteTarget, failure] {
        // No exception may leave the thread's function, so each kind is turned into a message for
        // transferCompleted.
        try {
            model->transferHistory(sourceID, targetID, deleteTarget);
        } catch (const std::exception& e) {
            *failure = QString::fromUtf8(e.what());
        } catch (...) {
            *failure = QStringLiteral("Unknown error");
        }
    });
    // Connected before start so a fast transfer's end is not missed; queued so transferCompleted
    // runs in this thread's event loop rather than in the worker.
    connect(fWorker, &QThread::finished, this, &TFormTransferHistory::transferCompleted,
            Qt::QueuedConnection);
    fWorker->start();
}

void TFormTransferHistory::tmrProgressUpdateTimer() {
    // Widgets are set only on change, so each 100 ms tick with unchanged progress leaves them as
    // they are; 42.5 rounds to 43.
    const auto [message, value] = fModel->progressSnapshot();
    if (fLblProgress->text() != message) fLblProgress->setText(message);
    const int percent = static_cast<int>(std::lround(value));
    if (fProgTransfer->value() != percent) fProgTransfer->setValue(percent);
}

void TFormTransferHistory::transferCompleted() {
    fTmrProgressUpdate->stop();
    // The last step reached stays visible under the message.
    tmrProgressUpdateTimer();
    // The thread has emitted finished, so this wait is brief; it must come before fFailure is
    // read. Clearing fWorker makes transferRunning false, so closing is allowed again.
    fWorker->wait();
    delete fWorker;
    fWorker = nullptr;
    if (fFailure) {
        // The transfer is one transaction, rolled back when any of it failed.
        qCWarning(lcTransfer) << "history transfer failed:" << *fFailure;
        userDialogs().error(this, QStringLiteral("History Transfer from \"%1\" to \"%2\" failed.\n\n%3\n\nBoth "
                                                 "histories are as they were.")
                                      .arg(fTransferNames.first, fTransferNames.second, AsSentence(*fFailure)));
    } else {
        // Set to 100 on success whatever the last snapshot showed.
        fProgTransfer->setValue(100);
        userDialogs().information(this, QStringLiteral("History Transfer completed"));
    }
    setControlsEnabled(true);
    fLayoutProgress->hide();
}

void TFormTransferHistory::btnCloseClick() {
    if (!transferRunning()) accept();
}

// Escape reaches the dialog through reject, so it is refused while a transfer runs, as are the
// Close button and the window's close box.
void TFormTransferHistory::reject() {
    if (!transferRunning()) QDialog::reject();
}

void TFormTransferHistory::closeEvent(QCloseEvent* event) {
    if (transferRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
