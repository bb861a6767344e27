#pragma once

#include <QDate>
#include <QString>

class QCalendarWidget;
class QDateTimeEdit;
class QLocale;

// Calendars and date fields that give back the date they show. Qt's calendar takes a date typed on
// it through an entry of its own that misreads it (it starts from today and turns a month it cannot
// read into the calendar's first date, which no ISO 8601 text holds), and its year field lets Return
// through to the dialog, which closes before the year is taken. Main thread only.
namespace DateFields {

// The first and the last date that ISO 8601 text (Qt::ISODate) holds: years 1 to 9999. A field or
// calendar whose date is stored that way keeps to them.
QDate firstIsoDate();
QDate lastIsoDate();

// The locale's short date format with the year in four digits, so that every year of a field's
// range can be typed and read.
QString shortFormatWithFullYear(const QLocale& locale);

// A date (or date and time) field: Return while its text is no whole date of its range does nothing,
// so that no dialog closes over a date half typed. With a calendar popup (set it before), a date is
// typed into the field, never on the popup's calendar.
void guardField(QDateTimeEdit* field);

// A calendar whose selected date is a dialog's value, and the field beside it in which that date is
// typed: both show one date, the calendar keeps to the field's range, and digits typed on the
// calendar go into the field, from its first part. The selected date stays on the month shown:
// turning to another month or year (by the calendar's arrows, its month menu or its year field)
// selects the same day there, or the month's last when it is shorter. Return in the year field takes
// the year and goes no further. The field is guarded (guardField).
void pairWithField(QCalendarWidget* calendar, QDateTimeEdit* field);

} // namespace DateFields
