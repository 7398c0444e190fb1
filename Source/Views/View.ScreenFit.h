#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScrollArea;
class QWidget;

// Keeping windows usable on small and scaled screens: a window never asks for more than the screen it opens
// on can show, and content that does not fit scrolls instead of being cut off.

// The area of the screen the widget is on (the primary screen when it has none) that windows may use.
QRect availableArea(const QWidget* aWidget);

// Sizes a top-level window to aPreferred, bounded by the available area, and centres it there; once it is
// shown and its frame is known, it is fitted again, its minimum size lowered where frame and minimum would
// not fit together.
void fitToScreen(QWidget* aWindow, const QSize& aPreferred);

// The minimum size a window may ask for: aWanted, bounded by the available area.
QSize boundedMinimum(const QWidget* aWindow, const QSize& aWanted);

// Puts aContent into a frameless scroll area that gives it all the room there is and scrolls once there is
// less than it needs.
QScrollArea* scrollable(QWidget* aContent, const QString& aObjectName);
