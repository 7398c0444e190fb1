#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QScrollArea;
class QWidget;

// Keeping windows usable on small and scaled screens: a window never asks for more than the screen it opens
// on can show, and content that does not fit scrolls instead of being cut off.

// The area of the screen the widget is on (the primary screen when it has none) that windows may use.
QRect availableArea(const QWidget* aWidget);

// Sizes a top-level window to aPreferred, bounded by the available area, and centres it there, frame
// included. A window manager frames a window only after it is shown, so for a while after the first show
// the window is fitted again whenever its frame changes and the framed window no longer fits; its minimum
// size is lowered where frame and minimum would not fit together.
void fitToScreen(QWidget* aWindow, const QSize& aPreferred);

// The frame around a top-level window. By default what the platform reports (nothing until a window
// manager has framed the window); a platform without a window manager can be given one here (an empty
// function restores the default).
using TFrameReport = std::function<QMargins(const QWidget*)>;
void setFrameReport(TFrameReport aReport);
QMargins frameOf(const QWidget* aWindow);

// The minimum size a window may ask for: aWanted, bounded by the available area.
QSize boundedMinimum(const QWidget* aWindow, const QSize& aWanted);

// Puts aContent into a frameless scroll area that gives it all the room there is and scrolls once there is
// less than it needs.
QScrollArea* scrollable(QWidget* aContent, const QString& aObjectName);
