#include "Source/Views/View.ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

// The room the window system's frame takes around a window: known once the window is on screen.
QSize frameOf(const QWidget* aWindow) {
    return aWindow->frameGeometry().size() - aWindow->geometry().size();
}

void placeWithin(QWidget* aWindow, const QSize& aPreferred) {
    const QRect area = availableArea(aWindow);
    const QSize room = area.size() - frameOf(aWindow);
    const QSize minimum = aWindow->minimumSize().boundedTo(room);
    if (minimum != aWindow->minimumSize()) aWindow->setMinimumSize(minimum);
    const QSize size = aPreferred.boundedTo(room).expandedTo(aWindow->minimumSize());
    aWindow->resize(size);
    const QSize outer = size + frameOf(aWindow);
    aWindow->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                  area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

// Fits the window again when it is first shown, now that its frame is known.
class TFitOnShow : public QObject {
public:
    TFitOnShow(QWidget* aWindow, const QSize& aPreferred) : QObject(aWindow), fPreferred(aPreferred) {}

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Show && aWatched == parent()) {
            placeWithin(static_cast<QWidget*>(aWatched), fPreferred);
            deleteLater();
        }
        return false;
    }

private:
    QSize fPreferred;
};

} // namespace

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
