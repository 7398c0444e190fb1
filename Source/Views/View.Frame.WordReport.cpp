/*
 * Builds the word count report: a rich-text title stamped with the current time, and a four-column
 * table with a Selected group, an Unselected group and a grand total, each group listing its parts
 * and their total. Columns 0 and 3 are 16 pixel margins, column 1 holds the names and column 2 the
 * right-aligned counts. The underlines are not grid lines: setCell stores a rule mark in each
 * item's data under kRuleMarkRole, and TRuleDelegate draws it after painting the cell. showReport
 * rebuilds the whole table on every call.
 */
#include "Source/Views/View.Frame.WordReport.h"

#include "Source/Views/View.Formats.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Draws a cell's rule mark after the cell itself.
class TRuleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base paint comes first, so the rule lies on top of the cell's background.
        QStyledItemDelegate::paint(painter, option, index);
        gridReportCellAfterDraw(painter, option.rect, index.data(TFrameWordReport::kRuleMarkRole).toInt());
    }

private:
    // Single draws a 2 pixel black band on the cell's last two pixel rows. Double draws two 1
    // pixel lines, one at the bottom and one 3 pixels above it, leaving a 2 pixel gap.
    // Antialiasing is off to keep the lines sharp, and save/restore keep that change from reaching
    // other cells.
    static void gridReportCellAfterDraw(QPainter* painter, const QRect& cell, int mark) {
        if (mark == TFrameWordReport::rmNone) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        if (mark == TFrameWordReport::rmSingle) {
            painter->fillRect(QRect(cell.left(), cell.bottom() - 1, cell.width(), 2), Qt::black);
        } else {
            painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), Qt::black);
            painter->fillRect(QRect(cell.left(), cell.bottom() - 3, cell.width(), 1), Qt::black);
        }
        painter->restore();
    }
};

// Copies the parts whose Checked equals checked, keeping their order.
TInternalSections partsWhere(const TInternalSections& list, bool checked) {
    TInternalSections out;
    for (const auto& part : list)
        if (part.Checked() == checked) out.push_back(part);
    return out;
}

// A 64-bit unsigned sum of all the counts in the list, whether ticked or not.
uint64_t sumOf(const TInternalSections& list) {
    uint64_t sum = 0;
    for (const auto& part : list)
        sum += part.Count();
    return sum;
}

} // namespace

const QString TFrameWordReport::kTitleFormat = QStringLiteral(
    "<FONT size=\"20\"><B>Word Count Report</B></FONT> <P align=\"left\"></P><FONT color=\"#808080\"  "
    "size=\"16\" size=\"18\"><I>as of %s</I></FONT>");

TFrameWordReport::TFrameWordReport(QWidget* parent)
    : QWidget(parent), fLblTitle(new QLabel(this)), fGridReport(new QTableWidget(this)),
      fFS(defaultFormatSettings()) {
    setObjectName(QStringLiteral("frameWordReport"));
    fLblTitle->setObjectName(QStringLiteral("lblTitle"));
    fLblTitle->setTextFormat(Qt::RichText);
    fGridReport->setObjectName(QStringLiteral("gridReport"));
    fGridReport->setColumnCount(4);
    fGridReport->horizontalHeader()->hide();
    fGridReport->verticalHeader()->hide();
    fGridReport->setShowGrid(false);
    fGridReport->setFrameShape(QFrame::NoFrame);
    fGridReport->setSelectionMode(QAbstractItemView::NoSelection);
    fGridReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGridReport->setFocusPolicy(Qt::NoFocus);
    fGridReport->setItemDelegate(new TRuleDelegate(fGridReport));
    auto* header = fGridReport->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::Fixed);
    fGridReport->setColumnWidth(0, 16);
    fGridReport->setColumnWidth(3, 16);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(fLblTitle);
    layout->addWidget(fGridReport, 1);
}

// Puts dateTime in place of the format's %s by plain text replacement, since QString::arg does not
// match %s.
QString TFrameWordReport::titleFor(const QString& dateTime) {
    return QString(kTitleFormat).replace(QStringLiteral("%s"), dateTime);
}

// fTitle keeps the html as given, while the label shows the form that displayHtml returns.
void TFrameWordReport::setTitle(const QString& html) {
    fTitle = html;
    fLblTitle->setText(displayHtml(html));
}

// Appends an empty row and returns its index.
int TFrameWordReport::addRow() {
    const int row = fGridReport->rowCount();
    fGridReport->setRowCount(row + 1);
    return row;
}

// Each call replaces the cell's item. The font starts from the grid's font, so only bold and
// italic differ.
void TFrameWordReport::setCell(int row, int column, const QString& text, bool bold, bool italic,
                               TRuleMark mark) {
    auto* item = new QTableWidgetItem(text);
    QFont font = fGridReport->font();
    font.setBold(bold);
    font.setItalic(italic);
    item->setFont(font);
    item->setData(kRuleMarkRole, static_cast<int>(mark));
    if (column == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fGridReport->setItem(row, column, item);
}

// Writes a heading row ruled once, one row per part with a rule under the last of them, and an
// unruled total row; for example, 2 parts take 4 rows.
void TFrameWordReport::addGroup(const QString& group, const TInternalSections& parts) {
    int row = addRow();
    setCell(row, 1, QStringLiteral("Parts (%1)").arg(group), true, true, rmSingle);
    setCell(row, 2, QStringLiteral("Words "), true, true, rmSingle);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        row = addRow();
        const TRuleMark mark = i + 1 == parts.size() ? rmSingle : rmNone;
        setCell(row, 1, parts[i].Name(), false, false, mark);
        setCell(row, 2, formatWords(static_cast<double>(parts[i].Count()), fFS), false, false, mark);
    }
    row = addRow();
    setCell(row, 1, QStringLiteral("Total (%1)").arg(group), true, true);
    setCell(row, 2, formatWords(static_cast<double>(sumOf(parts)), fFS), true, false);
}

void TFrameWordReport::showReport(const TInternalSections& aList) {
    // The time stamp is taken at each rebuild, so it shows the moment of the last change.
    setTitle(titleFor(formatDateTime(QDateTime::currentDateTime())));
    const TInternalSections selected = partsWhere(aList, true);
    const TInternalSections unselected = partsWhere(aList, false);

    // Each group is preceded by an empty spacer row and is left out when it has no parts.
    fGridReport->setRowCount(0);
    if (!selected.empty()) {
        addRow();
        addGroup(QStringLiteral("Selected"), selected);
    }
    if (!unselected.empty()) {
        addRow();
        addGroup(QStringLiteral("Unselected"), unselected);
    }
    const uint64_t selectedSum = sumOf(selected);
    const uint64_t unselectedSum = sumOf(unselected);
    // The grand total appears only when some part has words; an empty list gives just the title,
    // and parts that all have 0 words give the groups without a total.
    if (selectedSum != 0 || unselectedSum != 0) {
        addRow();
        int row = addRow();
        // The heading is ruled once across both columns, and the sum under it gets the double
        // rule.
        setCell(row, 1, QStringLiteral("Grant Total"), true, true, rmSingle);
        setCell(row, 2, QString(), false, false, rmSingle);
        row = addRow();
        setCell(row, 1, QStringLiteral("Words "), false, true);
        setCell(row, 2, formatWords(static_cast<double>(selectedSum + unselectedSum), fFS), true, false,
                rmDouble);
    }
}
