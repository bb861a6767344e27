#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QDateEdit;

namespace GuiLib {

// Picks a date on a calendar ("Select date"), or typed into the date field under it (digits typed on
// the calendar go there too); both show the one date OK gives back, and only dates that ISO 8601
// text holds can be reached. Turning the calendar to another month or year selects the same day
// there. Return on the calendar, as in the field, presses OK. Run it with exec() and read
// selectedDate() after an accepted run. Main thread only. Object names: "calendar", "dateField",
// "buttonBox".
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    // With an invalid `date` the dialog starts with no date (a secret's value is never shown): the
    // calendar shows this month without a day marked, the field says "No date chosen", and OK is
    // off until the user picks a date (DateFields::startWithoutDate). Callers of a value replace an
    // invalid stored date by today's.
    CalendarDialog(QWidget* parent, const QDate& date);

    // The date OK gives; none while no date is picked.
    QDate selectedDate() const;

private:
    QCalendarWidget* m_calendar;
    QDateEdit* m_dateField;
};

} // namespace GuiLib
