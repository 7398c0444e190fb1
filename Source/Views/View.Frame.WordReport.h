#pragma once

#include <QLocale>
#include <QWidget>

#include "Source/Models/Model.Sections.h"

class QLabel;
class QTableWidget;

// The report of a list of parts: the selected and the unselected parts with their totals and the grand
// total, under a title with the time of the report. Shown beside the word-count grid and for a saved
// history entry.
class TFrameWordReport : public QWidget {
    Q_OBJECT
public:
    // Rule drawn along a cell's bottom edge.
    enum TRuleMark { rmNone = 0, rmSingle = 1, rmDouble = 2 };
    // Item data role that holds a cell's rule mark.
    static constexpr int kRuleMarkRole = Qt::UserRole + 1;
    // The title; %s is the date and time of the report.
    static const QString kTitleFormat;

    explicit TFrameWordReport(QWidget* parent = nullptr);

    void showReport(const TInternalSections& aList);
    void setTitle(const QString& html);
    // The title as set (the label shows it through displayHtml).
    QString title() const { return fTitle; }
    // The title filled with the given date and time.
    static QString titleFor(const QString& dateTime);

    QLabel* lblTitle() const { return fLblTitle; }
    QTableWidget* gridReport() const { return fGridReport; }

private:
    void addGroup(const QString& group, const TInternalSections& parts);
    int addRow();
    void setCell(int row, int column, const QString& text, bool bold, bool italic, TRuleMark mark = rmNone);

    QString fTitle;
    QLabel* fLblTitle;
    QTableWidget* fGridReport;
    QLocale fFS;
};
