/*
 * Supplies the one Qt style sheet every window shares, as a raw-string literal; the selectors
 * reach widgets by type, object name or property.
 */
#include "Source/DataModules/DM.Support.h"

// Qt style sheet selectors: #name matches a widget's objectName, .heading and .explanation match
// widgets whose class property holds that value, and [tag] matches push buttons that have a tag
// property at all.
QString TdmSupport::StyleSheet() {
    // Object names below are the component names the windows give their widgets.
    return QStringLiteral(R"(
QMainWindow, QDialog { background: #fafafa; }
QLabel#lblHeader, QLabel#lblSettingsHeader { font-size: 16pt; font-weight: bold; }
QLabel.heading { font-size: 12pt; font-weight: bold; color: #303030; }
QLabel.explanation { color: #606060; }
QWidget#toolBar { background: #eeeeee; border-top: 1px solid #d0d0d0; }
QTableWidget { background: #ffffff; border: 1px solid #d8d8d8; gridline-color: #ececec; }
QTableWidget#gridReport { border: none; }
QHeaderView::section { background: #f0f0f0; border: none; border-bottom: 1px solid #d0d0d0;
                       padding: 4px; font-weight: bold; }
QTabWidget::pane { border: 1px solid #d8d8d8; background: #ffffff; }
QTabBar::tab { padding: 6px 18px; background: #eeeeee; border: 1px solid #d8d8d8; border-bottom: none; }
QTabBar::tab:selected { background: #ffffff; font-weight: bold; }
QPushButton { padding: 5px 12px; }
QPushButton[tag] { padding: 4px 0px; }
QToolButton { padding: 3px; }
QPushButton#btnTransferHistory, QPushButton#btnInstallSample, QPushButton#btnStart { min-width: 160px; }
QProgressBar { border: 1px solid #c8c8c8; border-radius: 3px; text-align: center; background: #ffffff; }
QProgressBar::chunk { background: #00ac99; }
)");
}
