#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Client09 {

// The stored forms of custom filter values, shared by the editor that writes them and the rules
// that read them. A date is stored "dd/MM/yy h:m AP" (two-digit day, month and year, hour 1 to 12
// and minute without leading zeros, English AM/PM), whatever the locale.

// The date and time in the stored form, to the minute.
QString filterDateText(const QDateTime& dateTime);
// Reads the stored form; the two-digit year lands in 2000 to 2099. Invalid for any other text.
QDateTime readFilterDate(const QString& text);

// The parts of a value between ";" separators, empty parts dropped.
QStringList filterValueParts(const QString& text);
// A signed 64-bit decimal number; 0 when the text is not one.
qint64 readFilterNumber(const QString& text);
// The bytes of one unit of a stored size: "GB" 2^30, "MB" 2^20, "KB" 1024; any other unit
// ("bytes", "days", ...) 1.
qint64 filterUnitFactor(const QString& unit);

} // namespace Client09
