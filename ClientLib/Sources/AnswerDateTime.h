#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>

class QDate;
class QTime;

namespace ClientLib09 {

// Reads the date-times of data-request answers: "yyyy-MM-ddThh:mm:ss.zzzZ", the T and the Z literal
// and the value taken as local time (no conversion from UTC). A user-jobs answer carries five dates
// per job for thousands of jobs, so the fixed form is read by hand, and the local-time conversion
// is made once per hour of local time with no change of offset in or next to it.
class AnswerDateReader
{
public:
    AnswerDateReader();

    // On success gives the system locale's short date-time text and the seconds since 1970
    // (0xFFFFFFFF when they do not fit 32 unsigned bits); otherwise leaves both untouched. The text
    // as UTF-16 or as the UTF-8 bytes of an answer.
    bool read(QStringView text, QString& display, uint& seconds);
    bool read(QByteArrayView text, QString& display, uint& seconds);

private:
    template <class Text>
    bool readFixedForm(Text text, QString& display, uint& seconds);
    qint64 secondsSinceEpoch(const QDate& date, const QTime& time);
    QString displayText(const QDate& date, const QTime& time);

    QLocale m_locale;
    QString m_shortFormat;
    // The format shows no time zone, so it can be applied to the date and time as they are.
    bool m_formatWithoutZone;
    // Seconds since 1970 at the start of an hour of local time (key: Julian day * 24 + hour),
    // for hours with no change of offset in or next to them.
    QHash<qint64, qint64> m_hourStarts;
    // The texts made so far (key: milliseconds from the start of the Julian day count): jobs of one
    // answer share dates, and then the texts themselves.
    QHash<qint64, QString> m_displays;
    // The last text read well and what it gave: a job's dates are often one and the same.
    QByteArray m_lastText;
    QString m_lastDisplay;
    uint m_lastSeconds = 0;
};

} // namespace ClientLib09
