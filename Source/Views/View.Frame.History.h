#pragma once

#include <QLocale>
#include <QUuid>
#include <QWidget>

class QTableView;
class QToolButton;
class TFrameWordReport;
class THistoryListModel;
class TModelMain;

// The "History" tab: the open document's saved entries, newest first, each with a delete icon, a button
// that deletes the whole history, and the report of the selected entry.
class TFrameHistory : public QWidget {
    Q_OBJECT
public:
    explicit TFrameHistory(QWidget* parent = nullptr);

    void initialiseFrame();
    void addModel(TModelMain* aModel);
    void updateFrame();

    QTableView* gridResults() const { return fGridResults; }
    QToolButton* btnDeleteAll() const { return fBtnDeleteAll; }
    TFrameWordReport* report() const { return fReport; }

private:
    void gridResultsSelectedCell(int row);
    void gridResultsCellClick(int row, int column);
    void btnDeleteAllClick();
    bool confirmDelete();
    // Deletes one entry (aEntry not null) or the whole history after the user confirmed.
    void deleteHistory(const QUuid& aEntry);

    TModelMain* fModel = nullptr; // not owned; the main window keeps it for the frame's life
    QLocale fFS;
    THistoryListModel* fEntries; // the grid's rows
    QTableView* fGridResults;
    QToolButton* fBtnDeleteAll;
    TFrameWordReport* fReport;
};
