#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace Korvane {

// Where a window of that size opens on a screen whose available area (without panels) is given:
// centred on it and wholly on it; a window larger than the area is cut to it.
QRect WhollyOnScreen(const QSize& size, const QRect& available);

// Places the window, before it is first shown, wholly on its screen as above, at its size or its
// minimum size where that is larger (showing would widen it from its left edge), so that no window
// manager's placement leaves part of it off the screen. A window without a screen stays put.
void PlaceWhollyOnScreen(QWidget* window);

} // namespace Korvane
