#include "Source/Views/View.ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

TFrameReport& frameReport() {
    static TFrameReport report;
    return report;
}

QSize sizeOf(const QMargins& aFrame) {
    return QSize(aFrame.left() + aFrame.right(), aFrame.top() + aFrame.bottom());
}

void placeWithin(QWidget* aWindow, const QSize& aPreferred) {
    const QRect area = availableArea(aWindow);
    const QMargins frame = frameOf(aWindow);
    const QSize room = area.size() - sizeOf(frame);
    const QSize minimum = aWindow->minimumSize().boundedTo(room);
    if (minimum != aWindow->minimumSize()) aWindow->setMinimumSize(minimum);
    const QSize size = aPreferred.boundedTo(room).expandedTo(aWindow->minimumSize());
    const QSize outer = size + sizeOf(frame);
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    // Placed by its inside, which every platform takes as given, whatever it knows of the frame.
    aWindow->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
}

bool fitsWithFrame(const QWidget* aWindow) {
    return availableArea(aWindow).contains(aWindow->geometry().marginsAdded(frameOf(aWindow)));
}

// Fits the window at its first show, and again while its frame settles: a window manager frames it some
// time after the show, moving or resizing it then. Stops after a while, so that it never undoes what the
// user does with the window.
class TFitOnShow : public QObject {
public:
    TFitOnShow(QWidget* aWindow, const QSize& aPreferred) : QObject(aWindow), fPreferred(aPreferred) {
        fSettle.setInterval(kSettleTick);
        connect(&fSettle, &QTimer::timeout, this, [this] {
            refit();
            if (++fTicks >= kSettleTicks) {
                fSettle.stop();
                window()->removeEventFilter(this);
                deleteLater();
            }
        });
    }

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aWatched != parent()) return false;
        switch (aEvent->type()) {
        case QEvent::Show:
            if (!fSettle.isActive() && fTicks == 0) {
                placeWithin(window(), fPreferred);
                fFitted = frameOf(window());
                fSettle.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (fSettle.isActive()) refit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kSettleTick = 100;  // ms
    static constexpr int kSettleTicks = 30; // three seconds after the first show

    QWidget* window() const { return static_cast<QWidget*>(parent()); }

    void refit() {
        const QMargins frame = frameOf(window());
        if (frame == fFitted) return;
        fFitted = frame;
        if (!fitsWithFrame(window())) placeWithin(window(), fPreferred);
    }

    QSize fPreferred;
    QMargins fFitted; // the frame the window was last fitted with
    QTimer fSettle;
    int fTicks = 0;
};

} // namespace

void setFrameReport(TFrameReport aReport) {
    frameReport() = std::move(aReport);
}

QMargins frameOf(const QWidget* aWindow) {
    if (frameReport()) return frameReport()(aWindow);
    // Asked of the platform each time: the widget's own idea of its frame is renewed only when it moves.
    const QWindow* handle = aWindow->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect availableArea(const QWidget* aWidget) {
    const QScreen* screen = aWidget ? aWidget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

void fitToScreen(QWidget* aWindow, const QSize& aPreferred) {
    placeWithin(aWindow, aPreferred);
    aWindow->installEventFilter(new TFitOnShow(aWindow, aPreferred));
}

QSize boundedMinimum(const QWidget* aWindow, const QSize& aWanted) {
    return aWanted.boundedTo(availableArea(aWindow).size());
}

QScrollArea* scrollable(QWidget* aContent, const QString& aObjectName) {
    auto* area = new QScrollArea;
    area->setObjectName(aObjectName);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the controls inside, not to the area
    area->setWidget(aContent);
    // The window's own background shows through, as it did before the content scrolled.
    area->viewport()->setAutoFillBackground(false);
    aContent->setAutoFillBackground(false);
    return area;
}
