#pragma once

#include <QDate>
#include <QString>

#include <functional>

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
// the year and goes no further; Return on the calendar's days is Return in the field (the dialog's
// default button, or nothing while the field's text is no whole date). The field is guarded
// (guardField).
void pairWithField(QCalendarWidget* calendar, QDateTimeEdit* field);

// A pair (pairWithField) that starts with no date at all: the field says `noDateText` and takes no
// step, the calendar shows the month of its date and marks no day, until the user picks a date: a
// day clicked, or moved to or chosen with the keys on the calendar, a key typed into the field (or
// on the calendar, which goes there). From then on it is the pair of pairWithField, from the day the
// calendar was on; `picked` is told then. Turning the calendar's page picks nothing.
void startWithoutDate(QCalendarWidget* calendar, QDateTimeEdit* field, const QString& noDateText,
                      const std::function<void()>& picked);
// Whether the pair has a date (startWithoutDate's has none until one is picked).
bool hasDate(const QDateTimeEdit* field);

} // namespace DateFields
