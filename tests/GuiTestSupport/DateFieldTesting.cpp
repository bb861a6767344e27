/*
 * Drives a date field's calendar popup with simulated mouse and key events, from the opening click
 * to the closing Return.
 */
#include "tests/GuiTestSupport/DateFieldTesting.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>

namespace GuiTest {

bool typeOnCalendarPopup(QDateTimeEdit* field, const QString& keys)
{
    // The field's arrow, at its right end.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
    QCalendarWidget* popup = field->calendarWidget();
    // The popup may show only after some turns of the event loop, which qWaitFor runs until then
    // or its timeout.
    if (!popup || !QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    auto* days = popup->findChild<QAbstractItemView*>();
    if (!days)
        return false;
    QTest::keyClicks(days, keys);
    QTest::keyClick(days, Qt::Key_Return);
    return true;
}

} // namespace GuiTest
