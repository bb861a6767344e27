#include "Client/FiltersPane/FilterValueTexts.h"

namespace Client09 {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yy h:m AP");

} // namespace

QString filterDateText(const QDateTime& dateTime)
{
    // Date formats name AM and PM in English, whatever the locale.
    return dateTime.toString(kDateFormat);
}

QDateTime readFilterDate(const QString& text)
{
    // A two-digit year reads as 1900 to 1999.
    return QDateTime::fromString(text, kDateFormat).addYears(100);
}

QStringList filterValueParts(const QString& text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

qint64 readFilterNumber(const QString& text)
{
    return text.toLongLong();
}

qint64 filterUnitFactor(const QString& unit)
{
    if (unit == QLatin1String("GB"))
        return qint64(1) << 30;
    if (unit == QLatin1String("MB"))
        return qint64(1) << 20;
    if (unit == QLatin1String("KB"))
        return 1024;
    return 1;
}

} // namespace Client09
