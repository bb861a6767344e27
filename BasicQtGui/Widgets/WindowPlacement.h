#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Windows wholly on their screen, so that no part of one opens where the user cannot reach it: the
// rule of both programs' windows. A window's frame, title bar included, lies on the available area of
// its screen (without panels) as it shows, and so does its smallest size: a window whose content needs
// more than the area has it scroll (its own code puts it in a scroll area, its buttons outside), so
// it is never made larger than the area. Main thread only.
namespace WindowPlacement {

// Watches every window of the application from now on (both programs run it as their application
// object is made, and so does the GUI test bench; keepOnScreen runs it too); a second call does
// nothing. Each time a window shows, and again as it is first exposed after that (by when an X
// window manager has framed it), its smallest size is made no larger than the available area leaves
// for it (its own layout's least size excepted, which only its ScrollingContent can make smaller) and
// the window is fitted onto the area as keepOnScreen does. After that the user's moves are the user's.
// Popups, tool tips, maximised and full-screen windows are left as they are.
void install();

// Where a window of that size opens on the area: centred on it and wholly on it; a window larger
// than the area is cut to it.
QRect centredOnScreen(const QSize& size, const QRect& available);

// The rectangle cut to the area's size where it is larger and moved the least onto the area; a
// rectangle that lies wholly on it, unchanged.
QRect keptOnScreen(const QRect& wanted, const QRect& available);

// The frame around the window: what the window system told, or, while it has told nothing (a window
// not framed yet, or a window system without decorations), what a window manager's title bar and
// borders take (the style's title bar height above, its frame width elsewhere). None for a window
// without a frame (popups, tool tips, frameless windows) and for widgets that are not windows.
QMargins frameMarginsOf(const QWidget* window);

// The window's frame, title bar included, in global coordinates: what the window system told; while
// it has told nothing, the window's place (where QWidget::move puts a frame) and its size grown by
// frameMarginsOf.
QRect frameOf(const QWidget* window);

// The available area of the screen the window lies on (the screen under the middle of its frame,
// else its own), at a fractional scale factor a pixel narrower and lower (what the rounding of the
// window and its frame to device pixels may add); empty for a window without a screen.
QRect availableAreaOf(const QWidget* window);

// Places the window's frame (frameOf), before the window is first shown, centred and wholly on its
// screen as centredOnScreen, at its size or its minimum size where that is larger (showing would
// widen it from its left edge), so that no window manager's placement leaves part of it off the
// screen. A window without a screen stays put.
void placeCentred(QWidget* window);

// Moves the window, and makes it smaller where it is larger, so that its frame (frameOf) lies wholly
// on the available area of the screen it opens on (keptOnScreen); a window not shown yet is fitted
// again as it shows (install). A window that lies on it already, a maximised or full-screen one, and
// one without a screen are left as they are.
void keepOnScreen(QWidget* window);

} // namespace WindowPlacement
