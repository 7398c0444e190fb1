// The windows on small and scaled screens. The screen of a test program is fixed when it starts, so each
// screen is tried in a child run of this program on an offscreen screen of that size and scale.
#include "MainWindowFixture.h"
#include "Source/Views/View.About.h"
#include "Source/Views/View.ScreenFit.h"
#include "Source/Views/View.Settings.h"
#include "Source/Views/View.TransferHistory.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const kProbe = "ScreenFitProbe.DISABLED_EveryControlIsReachable";
const char* const kFrameProbe = "ScreenFitProbe.DISABLED_TheFramedWindowFits";

// Widgets that are parts of another control (a combo box's list, a tab bar's arrows, a grid's cells).
bool insideAControl(const QWidget* w, const QWidget* top) {
    for (const QWidget* a = w->parentWidget(); a && a != top; a = a->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(a) || qobject_cast<const QComboBox*>(a) ||
            qobject_cast<const QTabBar*>(a) || qobject_cast<const QAbstractSpinBox*>(a))
            return true;
    return false;
}

bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Buttons and fields squeezed below the size they need show only part of themselves.
bool squeezed(const QWidget* w) {
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w)) return false;
    const QSize need = w->minimumSize().isNull() ? w->minimumSizeHint() : w->minimumSize();
    return w->width() < need.width() || w->height() < need.height();
}

// The part of the widget its ancestors leave in view, in global coordinates.
QRect shownPart(const QWidget* w) {
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* a = w; !a->isWindow();) {
        a = a->parentWidget();
        shown &= QRect(a->mapToGlobal(QPoint(0, 0)), a->size());
    }
    return shown;
}

QString describe(const QWidget* w) {
    const QRect shown = shownPart(w);
    return QStringLiteral("%1 \"%2\" (%3x%4, shown %5x%6 at %7,%8)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(w->width())
        .arg(w->height())
        .arg(shown.width())
        .arg(shown.height())
        .arg(shown.x())
        .arg(shown.y());
}

// Every control the window shows now that cannot be brought into view on the screen, scrolling the areas
// that hold it as a user would.
QStringList unreachableControls(QWidget& top) {
    QStringList out;
    const QRect area = top.screen()->availableGeometry();
    if (!area.contains(top.frameGeometry()))
        out << QStringLiteral("the window (%1,%2 %3x%4) is larger than the screen")
                   .arg(top.frameGeometry().x())
                   .arg(top.frameGeometry().y())
                   .arg(top.frameGeometry().width())
                   .arg(top.frameGeometry().height());
    for (QWidget* w : top.findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(&top) || insideAControl(w, &top)) continue;
        for (QWidget* a = w->parentWidget(); a && a != &top; a = a->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(a)) scroll->ensureWidgetVisible(w, 0, 0);
        QCoreApplication::processEvents();
        const QRect shown = shownPart(w);
        const bool visible = shown.width() >= std::min(w->width(), 24) &&
                             shown.height() >= std::min(w->height(), 12) && area.contains(shown.center());
        if (!visible || squeezed(w)) out << describe(w);
    }
    return out;
}

void expectReachable(QWidget& top, const char* what) {
    QTest::qWait(50); // layouts settle
    const QStringList problems = unreachableControls(top);
    EXPECT_TRUE(problems.isEmpty()) << what << ": " << problems.join(QStringLiteral("; ")).toStdString();
}

using ScreenFitProbe = MainWindowFixture;

// Run only as the child of ScreenFit.EveryControlIsReachableOnSmallAndScaledScreens.
TEST_F(ScreenFitProbe, DISABLED_EveryControlIsReachable) {
    if (qEnvironmentVariableIsEmpty("QS_SCREEN_FIT_PROBE")) GTEST_SKIP() << "run by ScreenFit tests";
    TFormMain& w = startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    EXPECT_LE(w.minimumWidth(), std::min(800, area.width()));
    EXPECT_LE(w.minimumHeight(), std::min(600, area.height()));
    expectReachable(w, "home page");

    dialogs.answers = {true};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnInstallSample")), Qt::LeftButton);
    ASSERT_EQ(w.pcMain()->currentIndex(), 1);
    for (const int size : {0, 1}) {
        if (size == 1) w.resize(w.minimumSize()); // the user made the window as small as it goes
        for (const char* tab : {"tiCount", "tiStatistics", "tiHistory"}) {
            w.tcMain()->setCurrentWidget(w.findChild<QWidget*>(QString::fromLatin1(tab)));
            expectReachable(w, tab);
        }
    }
    w.pcMain()->setCurrentIndex(0);
    expectReachable(w, "home page at the smallest size");

    TFormSettings settings(w.appUpdate(), &w);
    settings.setConfig(w.config());
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    expectReachable(settings, "settings");
    TFormTransferHistory transfer(&w);
    transfer.addModel(w.model());
    transfer.initialiseForm();
    transfer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&transfer));
    expectReachable(transfer, "transfer");
    TFormAbout about(&w);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    expectReachable(about, "about");
}

// A window manager's frame, which it puts around a window some time after the window is shown: a title bar
// and thin borders.
constexpr QMargins kManagersFrame(1, 25, 1, 1);

// Run only as the child of ScreenFitFirstShow.TheFramedMainWindowIsOnTheScreen.
TEST_F(ScreenFitProbe, DISABLED_TheFramedWindowFits) {
    if (qEnvironmentVariableIsEmpty("QS_SCREEN_FIT_PROBE")) GTEST_SKIP() << "run by ScreenFit tests";
    bool framed = false;
    setFrameReport([&](const QWidget*) { return framed ? kManagersFrame : QMargins(); });
    TFormMain& w = startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    framed = true; // the window manager has put its frame around the shown window
    const QRect area = w.screen()->availableGeometry();
    // The whole window, frame included, is on the screen, and as large as the screen lets it be.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(w.geometry().marginsAdded(kManagersFrame)); }, 2000))
        << w.geometry().x() << "," << w.geometry().y() << " " << w.width() << "x" << w.height();
    EXPECT_EQ(w.height(), area.height() - kManagersFrame.top() - kManagersFrame.bottom());
    setFrameReport({});
}

struct TScreen {
    const char* name;
    int width;
    int height;
    const char* scale;
};

// Runs the probe test aProbe of this program in a child run on an offscreen screen of that size and scale.
void runProbe(const TScreen& screen, const char* probe) {
    QTemporaryDir dir;
    const QString config = QDir(dir.path()).filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"%1\", \"x\": 0, \"y\": 0, \"width\": %2, "
                              "\"height\": %3, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(QLatin1String(screen.name))
                   .arg(screen.width)
                   .arg(screen.height)
                   .toUtf8());
    file.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(screen.scale));
    env.insert(QStringLiteral("QS_SCREEN_FIT_PROBE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QLatin1String(probe)});
    ASSERT_TRUE(child.waitForFinished(300000)) << "the probe did not finish";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

class ScreenFit : public testing::TestWithParam<TScreen> {};

TEST_P(ScreenFit, EveryControlIsReachable) {
    runProbe(GetParam(), kProbe);
}

TEST(ScreenFitFirstShow, TheFramedMainWindowIsOnTheScreen) {
    runProbe(TScreen{"laptop", 1366, 768, "1"}, kFrameProbe);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         testing::Values(TScreen{"laptop", 1366, 768, "1"},
                                         TScreen{"laptop_scaled", 1366, 768, "2"},
                                         TScreen{"small", 800, 600, "1"}),
                         [](const testing::TestParamInfo<TScreen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
