#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Windows wholly on their screen, so that no part of one opens where the user cannot reach it: the
// rule of both programs' windows, for a window placed before it first shows (the pack installer's
// main window) and for every size and place put back from the settings (GeometryHelper, whatever
// screen or scale factor they were kept at). The area is a screen's available area (without panels).
// Main thread only.
namespace WindowPlacement {

// Where a window of that size opens on the area: centred on it and wholly on it; a window larger
// than the area is cut to it.
QRect centredOnScreen(const QSize& size, const QRect& available);

// The rectangle cut to the area's size where it is larger and moved the least onto the area; a
// rectangle that lies wholly on it, unchanged.
QRect keptOnScreen(const QRect& wanted, const QRect& available);

// Places the window, before it is first shown, centred and wholly on its screen as centredOnScreen,
// at its size or its minimum size where that is larger (showing would widen it from its left edge),
// so that no window manager's placement leaves part of it off the screen. A window without a
// screen stays put.
void placeCentred(QWidget* window);

// Moves the window, and makes it smaller where it is larger, so that it lies wholly on the available
// area of the screen it opens on (keptOnScreen): the screen under the middle of its frame, else its
// own. Its frame counts as far as the window system told it: a window not shown yet is fitted
// again as it first shows and as it is first exposed, by when its frame is known (an X window
// manager tells it once it has framed the mapped window); after that the user's moves are the
// user's. A window that lies on it already, a maximised or full-screen one, and one without a screen
// are left as they are.
void keepOnScreen(QWidget* window);

} // namespace WindowPlacement
