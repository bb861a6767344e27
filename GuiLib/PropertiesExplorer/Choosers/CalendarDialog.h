#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace GuiLib {

// Picks a date on a calendar ("Select date"). Run it with exec() and read selectedDate() after an
// accepted run. Main thread only.
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    // `date` must be valid (callers replace an invalid stored date by today's).
    CalendarDialog(QWidget* parent, const QDate& date);

    QDate selectedDate() const;

private:
    QCalendarWidget* m_calendar;
};

} // namespace GuiLib
