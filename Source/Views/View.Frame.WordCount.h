#pragma once

#include <QLocale>
#include <QWidget>

#include "Source/Models/Model.Sections.h"

class QComboBox;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class TFrameWordReport;
class TModelMain;

// The "Word Count" tab: the style that marks the part headings, the parts with check boxes and the total
// of the selected ones, select or unselect all, save as a history entry, and the report beside them.
class TFrameWordCount : public QWidget {
    Q_OBJECT
public:
    explicit TFrameWordCount(QWidget* parent = nullptr);

    void initialiseFrame();
    void addModel(TModelMain* aModel);

    void showStyles();
    void showResults();

    const TInternalSections& sections() const { return fSections; }
    // The footer's total: the words of the selected parts.
    double footerTotal() const;

    QComboBox* pbStyles() const { return fPbStyles; }
    QTableWidget* gridResults() const { return fGridResults; }
    // The one fixed row under the parts, always in view: the total of the selected parts in column 2.
    QTableWidget* gridFooter() const { return fGridFooter; }
    QToolButton* btnSelect() const { return fBtnSelect; }
    QToolButton* btnSaveWordCount() const { return fBtnSaveWordCount; }
    TFrameWordReport* report() const { return fReport; }

private:
    void pbStylesChange(int index);
    void gridResultsCellCheckBoxClick(QTableWidgetItem* item);
    void setPartChecked(int row, bool checked);
    void gridResultsColumnCalc();
    void btnSelectClick();
    void btnSaveWordCountClick();
    void setSelectIconStyle(const QString& style);
    bool anyPartChecked() const;
    // Save is enabled exactly when a count is shown and at least one of its parts is ticked.
    void updateSaveEnabled();
    void clearResults();
    void buildFooter();
    int partRows() const;

    TModelMain* fModel = nullptr; // not owned; the main window keeps it for the frame's life
    TInternalSections fSections;
    bool fSectionsCreated = false;
    QLocale fFS;
    QComboBox* fPbStyles;
    QTableWidget* fGridResults;
    QTableWidget* fGridFooter;
    QToolButton* fBtnSelect;
    QToolButton* fBtnSaveWordCount;
    TFrameWordReport* fReport;
    bool fFilling = false; // rows are being written by the frame, not clicked by the user
};
