/*
 * Scrolls a view by sending wheel events straight to its viewport and reading the vertical scroll
 * bar after each one; a bar already at its maximum gets no event.
 */
#include "tests/GuiTestSupport/WheelScrolling.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace GuiTest {

bool wheelToTheEnd(QAbstractScrollArea* area)
{
    QScrollBar* bar = area->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        const int before = bar->value();
        const QPoint inside = area->viewport()->rect().center();
        QWheelEvent notch(inside, area->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area->viewport(), &notch);
        // Without this check, a view that ignores the wheel would keep the loop running forever.
        if (bar->value() <= before)
            return false;
    }
    return true;
}

} // namespace GuiTest
