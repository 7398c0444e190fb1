/*
 * The main window: a stack with the home page (recent files, history transfer, sample) at index 0
 * and the document page (title and word-count, statistics and history tabs) at index 1, above a
 * tool bar. The constructor builds the widgets, then FormCreate adds the frames, opens the
 * database model, loads the settings, hooks the model's callbacks and starts the delayed update
 * check. Opening a file goes through tryOpen, whose generation number lets a newer open or reload
 * cancel pending retries. Going back to the home page lists the recent files again, once start-up
 * has completed.
 */
#include "Source/Views/View.Main.h"

#include "Source/Core/Core.Config.h"
#include "Source/Core/Core.Directories.h"
#include "Source/Core/Core.Errors.h"
#include "Source/Core/Core.Utilities.h"
#include "Source/Core/Core.Version.h"
#include "Source/Core/Update/Core.Update.AppUpdate.h"
#include "Source/Models/Model.Main.h"
#include "Source/Models/Model.Statistics.h"
#include "Source/Views/View.About.h"
#include "Source/Views/View.Application.h"
#include "Source/Views/View.Dialogs.h"
#include "Source/Views/View.Formats.h"
#include "Source/Views/View.Frame.History.h"
#include "Source/Views/View.Frame.Statistics.h"
#include "Source/Views/View.Frame.WordCount.h"
#include "Source/Views/View.KeyActivation.h"
#include "Source/Views/View.ScreenFit.h"
#include "Source/Views/View.Settings.h"
#include "Source/Views/View.TransferHistory.h"
#include "Source/Views/View.WaitCursor.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

// The resources are compiled into a static library, so they are registered by hand.
static void initialiseResources() {
    Q_INIT_RESOURCE(quillstat);
}

namespace {

// Warnings and notes from this window are logged under this category, so they can be filtered by
// its name.
Q_LOGGING_CATEGORY(lcMain, "quillstat.main")

// Every format the document component reads, Word documents first; other files can still be picked.
const QString kOpenFilter =
    QStringLiteral("Documents (*.docx *.odt *.rtf *.htm *.html *.txt);;All files (*)");

// A monitored file that cannot be read is usually still being written by the word processor: it is read
// again this many times, this far apart (about two seconds in all), before the failure is shown.
constexpr int kReloadAttempts = 5;
// Worked through tryOpen: a reload starts at attempt 1, so failures at attempts 1 to 4 each wait
// 500 ms and try again, four waits or two seconds, and a failure at attempt 5 is shown.
constexpr int kReloadRetryMs = 500;

// The recent-files list: the five most recent documents, each on a row of this height.
constexpr int kRecentRows = 5;
// 5 rows of 52 pixels make the grid 260 pixels high plus its frame.
constexpr int kRecentRowHeight = 52;

// Two %s slots, filled by fillPlaceholders: the name in large bold, then the folder in grey.
const QString kTitleFormat =
    QStringLiteral("<FONT size=\"16\"><b>%s</b></FONT><br><FONT color=\"#808080\">%s</FONT>");

// Cells whose text is simple HTML (the recent files' name and folder).
class THtmlDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the cell's background with the text cleared, so raw markup never shows; the
    // HTML is then laid out in a QTextDocument and drawn 4 pixels in from the left, centred
    // vertically.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString html = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setHtml(html);
        doc.setDocumentMargin(2);
        painter->save();
        painter->translate(opt.rect.left() + 4,
                           opt.rect.top() + std::max(0.0, (opt.rect.height() - doc.size().height()) / 2));
        doc.drawContents(painter, QRectF(0, 0, opt.rect.width() - 4, opt.rect.height()));
        painter->restore();
    }

    // The hint lays the HTML out the same way and adds 8 pixels of width and 4 of height around
    // it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setHtml(index.data().toString());
        return {static_cast<int>(doc.idealWidth()) + 8, static_cast<int>(doc.size().height()) + 4};
    }
};

// The second slot is searched for only after the inserted text, so a "%s" inside first is left
// alone. Example: "A %s B %s" with first "x%s": at is 2, the text becomes "A x%s B %s", and the
// search from 5 finds the real slot at 8.
QString fillPlaceholders(QString format, const QString& first, const QString& second) {
    const auto at = format.indexOf(QStringLiteral("%s"));
    format.replace(at, 2, first);
    const auto next = format.indexOf(QStringLiteral("%s"), at + first.size());
    format.replace(next, 2, second);
    return format;
}

// A flat, auto-raised tool button showing a standard style icon at 24 by 24 pixels.
QToolButton* iconButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// fAppUpdate exists before buildUi and FormCreate, which hand it handlers and connect to it.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), fAppUpdate(std::make_unique<TAppUpdate>()) {
    initialiseResources();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Quillstat"));
    buildUi();
    FormCreate();
}

TFormMain::~TFormMain() {
    // The frames keep plain pointers to the models: take the frames down first.
    delete takeCentralWidget();
    // The statistics model is built on fModel's pointer, so it is released first.
    fModelStatistics.reset();
    fModel.reset();
}

QString TFormMain::sampleDocumentPath() {
    return JoinPath(ApplicationFolder(), QStringLiteral("Sample - Document.docx"));
}

// Page 0 is the home page inside a scroll area and page 1 the document page; setCurrentIndex(0)
// and (1) elsewhere rely on this order.
void TFormMain::buildUi() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fPcMain = new QStackedWidget(central);
    fPcMain->setObjectName(QStringLiteral("pcMain"));
    fPcMain->addWidget(scrollable(buildHomePage(), QStringLiteral("scrollHome")));
    fPcMain->addWidget(buildMainPage());
    layout->addWidget(fPcMain, 1);
    layout->addWidget(buildToolBar());
    setCentralWidget(central);

    fTmrAppUpdate = new QTimer(this);
    fTmrAppUpdate->setObjectName(QStringLiteral("tmrAppUpdate"));
    // One shot, two seconds after FormCreate starts it, so the update check runs once the window
    // is up.
    fTmrAppUpdate->setInterval(2000);
    fTmrAppUpdate->setSingleShot(true);

    connect(fPcMain, &QStackedWidget::currentChanged, this, &TFormMain::pcMainChangePage);
    connect(fTcMain, &QTabWidget::currentChanged, this, &TFormMain::tcMainChange);
    connect(fGridRecentFiles, &QTableWidget::cellDoubleClicked, this,
            &TFormMain::gridRecentFilesCellDblClick);
    // Enter on a recent file does what a double click does; the handler ignores the column.
    onRowKey(fGridRecentFiles, {Qt::Key_Return, Qt::Key_Enter},
             [this](int row) { gridRecentFilesCellDblClick(row, 1); });
    connect(fBtnSelectFile, &QToolButton::clicked, this, &TFormMain::btnSelectFileClick);
    connect(fBtnTransferHistory, &QPushButton::clicked, this, &TFormMain::btnTransferHistoryClick);
    connect(fBtnInstallSample, &QPushButton::clicked, this, &TFormMain::btnInstallSampleClick);
    // Back only switches the stack; pcMainChangePage then relists the home page.
    connect(fBtnBack, &QPushButton::clicked, this, [this] { fPcMain->setCurrentIndex(0); });
    connect(fBtnDescription, &QToolButton::clicked, this, &TFormMain::btnDescriptionClick);
    connect(fBtnSettings, &QToolButton::clicked, this, &TFormMain::btnSettingsClick);
    connect(fBtnAbout, &QToolButton::clicked, this, &TFormMain::btnAboutClick);
    connect(fTmrAppUpdate, &QTimer::timeout, this, &TFormMain::tmrAppUpdateTimer);

    // Laptops and scaled screens have less room than the window would like: it never asks for more than the
    // screen has, and its pages scroll.
    setMinimumSize(boundedMinimum(this, QSize(800, 600)));
    fitToScreen(this, QSize(1000, 800));
}

QWidget* TFormMain::buildHomePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Home"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(40, 30, 40, 20);

    auto* selectRow = new QHBoxLayout;
    auto* selectLabel = new QLabel(QStringLiteral("Select a file"), page);
    selectLabel->setProperty("class", QStringLiteral("heading"));
    fBtnSelectFile = iconButton(page, QStringLiteral("btnSelectFile"), QStyle::SP_DialogOpenButton,
                                QStringLiteral("Select a file"));
    fBtnSelectFile->setIconSize(QSize(40, 40));
    selectRow->addWidget(selectLabel);
    selectRow->addWidget(fBtnSelectFile);
    selectRow->addStretch(1);
    layout->addLayout(selectRow);
    layout->addSpacing(16);

    auto* recentLabel = new QLabel(QStringLiteral("Recent Files"), page);
    recentLabel->setProperty("class", QStringLiteral("heading"));
    layout->addWidget(recentLabel);
    // Column 0 is a blank 16-pixel margin, 1 the HTML name and folder, 2 the description, 3 the
    // modification time.
    fGridRecentFiles = new QTableWidget(0, 4, page);
    fGridRecentFiles->setObjectName(QStringLiteral("gridRecentFiles"));
    fGridRecentFiles->horizontalHeader()->hide();
    fGridRecentFiles->verticalHeader()->hide();
    fGridRecentFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are never selected, but the current cell still moves with the arrow keys, and onRowKey
    // acts on its row.
    fGridRecentFiles->setSelectionMode(QAbstractItemView::NoSelection);
    // Arrow keys move within the grid; Tab goes on to the next control.
    fGridRecentFiles->setTabKeyNavigation(false);
    fGridRecentFiles->setShowGrid(false);
    fGridRecentFiles->setItemDelegateForColumn(1, new THtmlDelegate(fGridRecentFiles));
    fGridRecentFiles->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    fGridRecentFiles->setColumnWidth(0, 16);
    fGridRecentFiles->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fGridRecentFiles->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    fGridRecentFiles->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // Room for every row it can hold: the five most recent files.
    fGridRecentFiles->verticalHeader()->setDefaultSectionSize(kRecentRowHeight);
    fGridRecentFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Example: with a 1-pixel frame the grid is 5 × 52 + 2 = 262 pixels high.
    fGridRecentFiles->setFixedHeight(kRecentRows * kRecentRowHeight + 2 * fGridRecentFiles->frameWidth());
    layout->addWidget(fGridRecentFiles);
    layout->addSpacing(24);

    auto* transferRow = new QHBoxLayout;
    fBtnTransferHistory = new QPushButton(QStringLiteral("Transfer History"), page);
    fBtnTransferHistory->setObjectName(QStringLiteral("btnTransferHistory"));
    transferRow->addWidget(fBtnTransferHistory);
    transferRow->addWidget(
        new QLabel(QStringLiteral("Moved or renamed a file? Transfer the history of word count"), page));
    transferRow->addStretch(1);
    layout->addLayout(transferRow);

    auto* sampleRow = new QHBoxLayout;
    fBtnInstallSample = new QPushButton(QStringLiteral("Add Sample Document"), page);
    fBtnInstallSample->setObjectName(QStringLiteral("btnInstallSample"));
    sampleRow->addWidget(fBtnInstallSample);
    sampleRow->addWidget(new QLabel(QStringLiteral("Add a sample document and history"), page));
    sampleRow->addStretch(1);
    layout->addLayout(sampleRow);
    layout->addStretch(1);
    return page;
}

QWidget* TFormMain::buildMainPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Main"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 8);
    fLblMainTitle = new QLabel(page);
    fLblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
    fLblMainTitle->setTextFormat(Qt::RichText);
    // A long folder wraps or is cut at the right rather than widening the window past the screen.
    fLblMainTitle->setWordWrap(true);
    fLblMainTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(fLblMainTitle);

    fTcMain = new QTabWidget(page);
    fTcMain->setObjectName(QStringLiteral("tcMain"));
    // Each tab starts as an empty page with a zero-margin layout; FormCreate later adds its frame
    // through tab->layout().
    auto tab = [this](const QString& name, const QString& caption) {
        auto* widget = new QWidget;
        widget->setObjectName(name);
        auto* l = new QVBoxLayout(widget);
        l->setContentsMargins(0, 0, 0, 0);
        fTcMain->addTab(widget, caption);
        return widget;
    };
    fTiCount = tab(QStringLiteral("tiCount"), QStringLiteral("Word Count"));
    fTiStatistics = tab(QStringLiteral("tiStatistics"), QStringLiteral("Statistics"));
    fTiHistory = tab(QStringLiteral("tiHistory"), QStringLiteral("History"));
    layout->addWidget(fTcMain, 1);
    return page;
}

QWidget* TFormMain::buildToolBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("toolBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);
    fBtnBack = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), bar);
    fBtnBack->setObjectName(QStringLiteral("btnBack"));
    fBtnDescription = iconButton(bar, QStringLiteral("btnDescription"), QStyle::SP_FileDialogDetailedView,
                                 QStringLiteral("Description"));
    // Settings and About get their tooltips in FormCreate.
    fBtnSettings =
        iconButton(bar, QStringLiteral("btnSettings"), QStyle::SP_FileDialogContentsView, QString());
    fBtnAbout = iconButton(bar, QStringLiteral("btnAbout"), QStyle::SP_MessageBoxInformation, QString());
    layout->addWidget(fBtnBack);
    layout->addStretch(1);
    layout->addWidget(fBtnDescription);
    layout->addWidget(fBtnSettings);
    layout->addWidget(fBtnAbout);
    return bar;
}

void TFormMain::FormCreate() {
    setWindowTitle(windowTitle() + QStringLiteral(" v.") + QLatin1String(kQuillstatVersion));
    fFS = defaultFormatSettings();
    fPcMain->setCurrentIndex(0);
    // The stack already shows page 0, so setCurrentIndex emits no signal; the handler is called by
    // hand to hide Back and Description. fStarted is still false, so the home page is not listed
    // yet.
    pcMainChangePage(0);
    fGridRecentFiles->setRowCount(0);

    auto place = [](QWidget* tab, QWidget* frame) {
        tab->layout()->addWidget(scrollable(frame, frame->objectName() + QStringLiteral("Scroll")));
    };
    // Frames are placed and initialised before any model exists; they receive their models only
    // after the database opens.
    fFrameWordCount = new TFrameWordCount;
    place(fTiCount, fFrameWordCount);
    fFrameWordCount->initialiseFrame();
    fFrameHistory = new TFrameHistory;
    place(fTiHistory, fFrameHistory);
    fFrameHistory->initialiseFrame();
    fFrameStatistics = new TFrameStatistics;
    fTiStatistics->layout()->addWidget(fFrameStatistics); // it scrolls by itself
    fFrameStatistics->initialiseFrame();
    keepToolBarLastInTabOrder();

    fBtnBack->setToolTip(QStringLiteral("Back"));
    fBtnAbout->setToolTip(QStringLiteral("About"));
    fBtnSettings->setToolTip(QStringLiteral("Settings"));

    fModel = std::make_unique<TModelMain>();
    // Either failure ends FormCreate here: no frame gets a model, no settings are loaded, the
    // update timer does not start and fStarted stays false; tcMainChange checks for a missing
    // model.
    try {
        fModel->initialiseDatabase();
    } catch (const ENewerDatabase& e) {
        // Nothing is wrong with it: this version cannot use it.
        qCWarning(lcMain) << "database start-up refused:" << e.what();
        userDialogs().error(this, e.Text());
        return;
    } catch (const std::exception& e) {
        qCWarning(lcMain) << "database start-up failed:" << e.what();
        // The cause names the database file and the engine's finding, so the user can act on it.
        userDialogs().error(this, QStringLiteral("Something went wrong with the database.\n\n") +
                                      QString::fromUtf8(e.what()));
        return;
    }

    // The statistics model is built on fModel, so it must come after fModel.
    fFrameWordCount->addModel(fModel.get());
    fFrameHistory->addModel(fModel.get());
    fModelStatistics = std::make_unique<TModelStatistics>(fModel.get());
    fFrameStatistics->addModel(fModelStatistics.get());

    initialiseHome();

    fConfig = std::make_unique<TConfig>(JoinPath(ApplicationFolder(), QStringLiteral("quillstat.cfg")));
    try {
        fConfig->Load();
    } catch (const std::exception& e) {
        // A damaged settings file is left as it is for the user to see; the program runs on the defaults.
        fConfig->DefaultValues();
        userDialogs().error(this, QString::fromUtf8(e.what()));
    }
    // The model gets the settings after initialiseHome has already listed the recent files.
    fModel->SetConfig(fConfig.get());
    // The model asks for a reload through reloadDocument, which allows up to five attempts.
    fModel->SetReloadProcedure([this](const QString& path) { reloadDocument(path); });
    // Said once the work that found the damage is over, not in the middle of it.
    fModel->SetDamageReport([this](const QString& message) {
        // The queued call shows the dialog only after the current event has been handled.
        QMetaObject::invokeMethod(
            this, [this, message] { userDialogs().error(this, message); }, Qt::QueuedConnection);
    });

    fAppUpdate->setRestartHandler([this] { return askRestartAfterUpdate(this); });
    // An update that was cut short is completed or undone first, and the user is told, as at start-up.
    connect(fAppUpdate.get(), &TAppUpdate::earlierUpdateRecovered, this,
            [this](const QString& message) { userDialogs().information(this, message); });
    // From here on, going back to the home page lists the recent files again.
    fTmrAppUpdate->start();
    fStarted = true;
}

// The loop follows the focus chain from fBtnAbout to the last widget before it wraps to the
// window, then links the four tool bar buttons after that widget, so they come last.
void TFormMain::keepToolBarLastInTabOrder() {
    // The frames joined the window after the tool bar; the keyboard reaches a tab's content right after the
    // tabs, and the tool bar last.
    QWidget* last = fBtnAbout;
    for (QWidget* w = fBtnAbout->nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        last = w;
    QWidget::setTabOrder(last, fBtnBack);
    QWidget::setTabOrder(fBtnBack, fBtnDescription);
    QWidget::setTabOrder(fBtnDescription, fBtnSettings);
    QWidget::setTabOrder(fBtnSettings, fBtnAbout);
}

void TFormMain::initialiseHome() {
    // fGUIDList runs parallel to the grid: row i opens fGUIDList[i] on double click or Enter.
    fGUIDList.clear();
    TDocumentList documents;
    fModel->retrieveRecentDocument(documents);
    fGridRecentFiles->setRowCount(0);
    for (const auto& document : documents) {
        const int row = fGridRecentFiles->rowCount();
        fGridRecentFiles->insertRow(row);
        fGridRecentFiles->setItem(row, 0, new QTableWidgetItem);
        // Markup read by the HTML delegate: the file name in bold, an empty paragraph as the
        // break, then the folder.
        fGridRecentFiles->setItem(row, 1,
                                  new QTableWidgetItem(QStringLiteral("<b>") + document->Filename() +
                                                       QStringLiteral("</b><p></p>") + document->Folder()));
        fGridRecentFiles->setItem(row, 2, new QTableWidgetItem(document->Description().value_or(QString())));
        const QString modified =
            document->ModifyTS() ? FormatStoredTime(static_cast<uint32_t>(*document->ModifyTS())) : QString();
        fGridRecentFiles->setItem(row, 3, new QTableWidgetItem(modified));
        fGUIDList.append(document->ID());
    }
    // Transfer is offered only while at least one document is listed.
    fBtnTransferHistory->setEnabled(fGridRecentFiles->rowCount() > 0);
    fTcMain->setCurrentWidget(fTiCount);
}

void TFormMain::showLoadError() {
    // The model's error code and message, as left by the last load.
    userDialogs().error(this,
                        QString::number(fModel->ErrorCode()) + QStringLiteral(": ") + fModel->ErrorMessage());
}

void TFormMain::openDocument(const QString& aFullPath) {
    // What the user opens is read once, a failure shown at once; it wins over a reload still waiting to try
    // again.
    tryOpen(aFullPath, kReloadAttempts, ++fReloadGeneration);
}

void TFormMain::reloadDocument(const QString& aFullPath) {
    // Starting at 1 allows four retries, 500 ms apart, before the failure is shown.
    tryOpen(aFullPath, 1, ++fReloadGeneration);
}

void TFormMain::tryOpen(const QString& aFullPath, int aAttempt, quint64 aGeneration) {
    // Retries already scheduled for an older generation end here without reading.
    if (aGeneration != fReloadGeneration) return; // another open or reload came since
    {
        // The block ends the wait cursor before a retry is scheduled or the error is shown.
        const TWaitCursor busy;
        fModel->loadDocumentFromFile(aFullPath);
        if (fModel->ErrorCode() == 0) {
            showDocument();
            return;
        }
    }
    if (aAttempt < kReloadAttempts) {
        qCInfo(lcMain) << "reloading" << aFullPath << "failed, trying again:" << fModel->ErrorMessage();
        // The timer is bound to this window, so a pending retry is dropped if the window is
        // destroyed.
        QTimer::singleShot(kReloadRetryMs, this, [this, aFullPath, aAttempt, aGeneration] {
            tryOpen(aFullPath, aAttempt + 1, aGeneration);
        });
        return;
    }
    showLoadError();
}

void TFormMain::showDocument() {
    // A load without a document leaves the current page as it is.
    if (!fModel->Document()) return;
    fPcMain->setCurrentIndex(1);
    updateTitle();
    fFrameWordCount->showStyles();
    fTcMain->setCurrentWidget(fTiCount);
}

void TFormMain::updateTitle() {
    const TDocument* document = fModel->Document();
    QString title = document->Filename();
    if (document->Description())
        title += QStringLiteral(" (") + trimBlanks(*document->Description()) + QStringLiteral(")");
    // fMainTitle keeps the raw HTML; the label is given its displayHtml form.
    fMainTitle = fillPlaceholders(kTitleFormat, title, document->Folder());
    fLblMainTitle->setText(displayHtml(fMainTitle));
}

void TFormMain::btnSelectFileClick() {
    const QString path = userDialogs().openFileName(this, kOpenFilter);
    if (!path.isEmpty()) openDocument(path);
}

void TFormMain::gridRecentFilesCellDblClick(int row, int) {
    if (row < 0 || row >= fGUIDList.size()) return;
    // Raising the generation drops any file reload still waiting to retry; a load by ID is tried
    // once.
    ++fReloadGeneration;
    {
        const TWaitCursor busy;
        fModel->loadDocumentFromGUID(fGUIDList[row]);
        if (fModel->ErrorCode() == 0) {
            showDocument();
            return;
        }
    }
    showLoadError();
}

void TFormMain::tcMainChange(int index) {
    // Nothing is refreshed before a document is open or when start-up stopped early.
    if (!fModel || !fModel->Document() || !fModelStatistics) return;
    const QWidget* page = fTcMain->widget(index);
    // A long history takes a while to list or to compute statistics of.
    const TWaitCursor busy;
    // Only the history and statistics tabs are refreshed on a tab change; the word-count tab is
    // not.
    if (page == fTiHistory)
        fFrameHistory->updateFrame();
    else if (page == fTiStatistics)
        fFrameStatistics->updateFrame();
}

void TFormMain::pcMainChangePage(int index) {
    fBtnBack->setVisible(index != 0);
    fBtnDescription->setVisible(index != 0);
    // Opening documents, counting them and transferring histories change what the home page lists.
    if (index == 0 && fStarted) initialiseHome();
}

void TFormMain::btnDescriptionClick() {
    TDocument* document = fModel->Document();
    if (!document) return;
    TTextInput input;
    input.title = QStringLiteral("Description");
    input.instruction = QStringLiteral("Enter a description");
    input.preset = document->Description() ? trimBlanks(*document->Description()) : QString();
    std::optional<QString> description;
    // Asks until the user cancels, leaving the description unchanged, or gives one that fits. A
    // blank answer clears the description, and the length is checked after trimming.
    for (;;) {
        const std::optional<QString> answer = userDialogs().inputText(this, input);
        if (!answer) return;
        description.reset();
        if (!answer->isEmpty()) description = trimBlanks(*answer);
        if (!description || description->size() <= kMaxDescription) break;
        // The typed text comes back in the dialog, so that shortening it does not mean typing it again.
        userDialogs().error(this, QStringLiteral("The description is too long: it has %1 characters, and at "
                                                 "most %2 can be kept. Please shorten it.")
                                      .arg(description->size())
                                      .arg(kMaxDescription));
        // The untrimmed answer is offered again, just as it was typed.
        input.preset = *answer;
    }
    document->SetDescription(description);
    // The change is saved first, then the title is rebuilt to show it.
    fModel->updateDocument();
    updateTitle();
}

void TFormMain::btnSettingsClick() {
    TFormSettings dialog(fAppUpdate.get(), this);
    dialog.setConfig(fConfig.get());
    // The settings are re-read only when the dialog was accepted.
    if (dialog.exec() == QDialog::Accepted) fModel->reloadConfig();
}

void TFormMain::btnTransferHistoryClick() {
    TFormTransferHistory dialog(this);
    dialog.addModel(fModel.get());
    {
        const TWaitCursor busy; // every known document is listed
        // The wait cursor covers only the listing, not the time the dialog is open.
        dialog.initialiseForm();
    }
    dialog.exec();
}

void TFormMain::btnAboutClick() {
    TFormAbout dialog(this);
    dialog.exec();
}

void TFormMain::btnInstallSampleClick() {
    TQuestion question;
    question.content =
        QStringLiteral("A sample document and history will be installed.\r\nWould you like to continue?");
    if (!userDialogs().ask(this, question)) return;
    const QString path = sampleDocumentPath();
    QFile resource(QStringLiteral(":/sample_file"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any file already at the path as it was.
    QSaveFile out(path);
    if (!resource.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(resource.readAll()) < 0 || !out.commit()) {
        userDialogs().error(this, QStringLiteral("Writing %1 failed: %2").arg(path, out.errorString()));
        return;
    }
    // A single attempt, as for any file the user opens; the sample history is generated
    // afterwards.
    openDocument(path);
    {
        const TWaitCursor busy;
        fModel->generateSampleHistory();
    }
    userDialogs().information(this, QStringLiteral("Sample document and history installed"));
    // The document page is shown even when showDocument has already switched to it.
    fPcMain->setCurrentIndex(1);
}

void TFormMain::tmrAppUpdateTimer() {
    fTmrAppUpdate->stop();
    if (!fConfig || !fConfig->CheckUpdatesAtStartup()) {
        // startupUpdateCheckDone is emitted on every path, including when checks are turned off.
        emit startupUpdateCheckDone();
        return;
    }
    // Nothing here waits on the network: the check goes on when each answer arrives, and a failure ends it
    // quietly, since the user did not ask for it.
    TUpdateCheck* check = fAppUpdate->newCheck();
    // The new version is downloaded only if the user agrees; the done signal follows in every
    // case.
    connect(check, &TUpdateCheck::finished, this, [this](TUpdateCheck::TResult result, const QString& error) {
        if (!error.isEmpty()) qCInfo(lcMain) << "start-up update check:" << error;
        if (result == TUpdateCheck::TResult::NewVersion && askDownloadNewVersion(this))
            fAppUpdate->startUpdate();
        emit startupUpdateCheckDone();
    });
    check->run();
}
