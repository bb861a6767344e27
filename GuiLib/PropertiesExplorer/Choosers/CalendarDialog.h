#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QDateEdit;

namespace GuiLib {

// Picks a date on a calendar ("Select date"), or typed into the date field under it (digits typed on
// the calendar go there too); both show the one date OK gives back, and only dates that ISO 8601
// text holds can be reached. Turning the calendar to another month or year selects the same day
// there. Run it with exec() and read selectedDate() after an accepted run. Main thread only.
// Object names: "calendar", "dateField".
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    // `date` must be valid (callers replace an invalid stored date by today's).
    CalendarDialog(QWidget* parent, const QDate& date);

    QDate selectedDate() const;

private:
    QCalendarWidget* m_calendar;
    QDateEdit* m_dateField;
};

} // namespace GuiLib
