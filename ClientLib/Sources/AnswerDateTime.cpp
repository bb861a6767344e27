#include "ClientLib/Sources/AnswerDateTime.h"

#include <QDateTime>

#include <limits>

namespace ClientLib09 {

namespace {

constexpr qsizetype kLength = 24; // yyyy-MM-ddThh:mm:ss.zzzZ

// The decimal value of `count` digits at `at`; -1 when one of them is not a digit.
int digits(QStringView text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool separators(QStringView text)
{
    return text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':' && text[16] == u':'
        && text[19] == u'.' && text[23] == u'Z';
}

} // namespace

AnswerDateReader::AnswerDateReader()
    : m_locale(QLocale::system()), m_shortFormat(m_locale.dateTimeFormat(QLocale::ShortFormat))
{
}

bool AnswerDateReader::read(QStringView text, QString& display, uint& seconds) const
{
    if (text.size() != kLength || !separators(text))
        return false;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    const int millisecond = digits(text, 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || millisecond < 0)
        return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return false;
    const QDateTime local(date, time);
    const qint64 sinceEpoch = local.toSecsSinceEpoch();
    const bool fits = sinceEpoch >= 0 && sinceEpoch < qint64(std::numeric_limits<uint>::max());
    seconds = fits ? uint(sinceEpoch) : std::numeric_limits<uint>::max();
    display = m_locale.toString(local, m_shortFormat);
    return true;
}

} // namespace ClientLib09
