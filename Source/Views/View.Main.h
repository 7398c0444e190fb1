#pragma once

#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QUuid>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class TAppUpdate;
class TConfig;
class TFrameHistory;
class TFrameStatistics;
class TFrameWordCount;
class TModelMain;
class TModelStatistics;

// The program's one main window: the home page with the recent files, the document page with the word
// count, statistics and history tabs, and the buttons that open the other dialogs. It creates the models
// and the frames and connects them.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // False when the database could not be started: the program then ends.
    bool started() const { return fStarted; }

    // Opens a file and shows it.
    void openDocument(const QString& aFullPath);
    // The model's reload callback: opens the monitored file again and shows it. A file that cannot be read
    // is tried again a few times over about two seconds (a save may still be under way) before the
    // failure is shown.
    void reloadDocument(const QString& aFullPath);

    TModelMain* model() const { return fModel.get(); }
    TConfig* config() const { return fConfig.get(); }
    TAppUpdate* appUpdate() const { return fAppUpdate.get(); }
    TFrameWordCount* frameWordCount() const { return fFrameWordCount; }
    TFrameHistory* frameHistory() const { return fFrameHistory; }
    TFrameStatistics* frameStatistics() const { return fFrameStatistics; }
    QStackedWidget* pcMain() const { return fPcMain; }
    QTabWidget* tcMain() const { return fTcMain; }
    QTableWidget* gridRecentFiles() const { return fGridRecentFiles; }
    QLabel* lblMainTitle() const { return fLblMainTitle; }
    QTimer* tmrAppUpdate() const { return fTmrAppUpdate; }
    const QList<QUuid>& guidList() const { return fGUIDList; }
    // The document page's title as set (the label shows it through displayHtml).
    QString mainTitle() const { return fMainTitle; }

    // The file the sample document is installed to.
    static QString sampleDocumentPath();
    // The longest description the Document table keeps.
    static constexpr int kMaxDescription = 125;

signals:
    // The start-up update check has ended (whatever its outcome).
    void startupUpdateCheckDone();

private:
    void buildUi();
    QWidget* buildHomePage();
    QWidget* buildMainPage();
    QWidget* buildToolBar();
    void FormCreate();
    void keepToolBarLastInTabOrder();
    void initialiseHome();
    void showDocument();
    void updateTitle();
    void btnSelectFileClick();
    void gridRecentFilesCellDblClick(int row, int column);
    void tcMainChange(int index);
    void pcMainChangePage(int index);
    void btnDescriptionClick();
    void btnSettingsClick();
    void btnTransferHistoryClick();
    void btnAboutClick();
    void btnInstallSampleClick();
    void tmrAppUpdateTimer();
    void showLoadError();
    // Reads the file and shows it; a failure before the last attempt is tried again a little later.
    void tryOpen(const QString& aFullPath, int aAttempt, quint64 aGeneration);

    std::unique_ptr<TModelMain> fModel;
    std::unique_ptr<TModelStatistics> fModelStatistics;
    std::unique_ptr<TConfig> fConfig;
    std::unique_ptr<TAppUpdate> fAppUpdate;
    QLocale fFS;
    QList<QUuid> fGUIDList;
    bool fStarted = false;
    quint64 fReloadGeneration = 0; // bumped by every open; a pending retry of an older one gives up
    QString fMainTitle;

    QStackedWidget* fPcMain = nullptr;
    QTableWidget* fGridRecentFiles = nullptr;
    QPushButton* fBtnTransferHistory = nullptr;
    QPushButton* fBtnInstallSample = nullptr;
    QToolButton* fBtnSelectFile = nullptr;
    QLabel* fLblMainTitle = nullptr;
    QTabWidget* fTcMain = nullptr;
    QWidget* fTiCount = nullptr;
    QWidget* fTiStatistics = nullptr;
    QWidget* fTiHistory = nullptr;
    QPushButton* fBtnBack = nullptr;
    QToolButton* fBtnDescription = nullptr;
    QToolButton* fBtnSettings = nullptr;
    QToolButton* fBtnAbout = nullptr;
    QTimer* fTmrAppUpdate = nullptr;
    TFrameWordCount* fFrameWordCount = nullptr;
    TFrameHistory* fFrameHistory = nullptr;
    TFrameStatistics* fFrameStatistics = nullptr;
};
