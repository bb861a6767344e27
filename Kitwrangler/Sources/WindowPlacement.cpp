/*
 * Centres a window on its screen's available area, cutting it to that area first.
 */
#include "Kitwrangler/Sources/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace Korvane {

QRect WhollyOnScreen(const QSize& size, const QRect& available)
{
    const QSize bounded = size.boundedTo(available.size());
    // A 1000x400 window on an 800x600 area at (0, 0) opens as 800x400 at (0, 100).
    return QRect(available.left() + (available.width() - bounded.width()) / 2,
        available.top() + (available.height() - bounded.height()) / 2, bounded.width(), bounded.height());
}

void PlaceWhollyOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    window->setGeometry(WhollyOnScreen(window->size().expandedTo(window->minimumSizeHint()), screen->availableGeometry()));
}

} // namespace Korvane
