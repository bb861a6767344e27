#include "ClientLib/Sources/AnswerDateTime.h"

#include <QDateTime>

#include <cstring>
#include <limits>

namespace ClientLib09 {

namespace {

constexpr qsizetype kLength = 24; // yyyy-MM-ddThh:mm:ss.zzzZ

// The character at a position, as a number (UTF-16 unit or byte).
char32_t charAt(QStringView text, qsizetype at)
{
    return text[at].unicode();
}

char32_t charAt(QByteArrayView text, qsizetype at)
{
    return static_cast<unsigned char>(text[at]);
}

// The decimal value of `count` digits at `at`; -1 when one of them is not a digit.
template <class Text>
int digits(Text text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t c = charAt(text, at + i);
        if (c < U'0' || c > U'9')
            return -1;
        value = value * 10 + int(c - U'0');
    }
    return value;
}

template <class Text>
bool separators(Text text)
{
    return charAt(text, 4) == U'-' && charAt(text, 7) == U'-' && charAt(text, 10) == U'T' && charAt(text, 13) == U':'
        && charAt(text, 16) == U':' && charAt(text, 19) == U'.' && charAt(text, 23) == U'Z';
}

} // namespace

AnswerDateReader::AnswerDateReader()
    : m_locale(QLocale::system()),
      m_shortFormat(m_locale.dateTimeFormat(QLocale::ShortFormat)),
      m_formatWithoutZone(!m_shortFormat.contains(QLatin1Char('t')))
{
}

template <class Text>
bool AnswerDateReader::readFixedForm(Text text, QString& display, uint& seconds)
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
    const qint64 sinceEpoch = secondsSinceEpoch(date, time);
    const bool fits = sinceEpoch >= 0 && sinceEpoch < qint64(std::numeric_limits<uint>::max());
    seconds = fits ? uint(sinceEpoch) : std::numeric_limits<uint>::max();
    display = displayText(date, time);
    return true;
}

bool AnswerDateReader::read(QStringView text, QString& display, uint& seconds)
{
    return readFixedForm(text, display, seconds);
}

bool AnswerDateReader::read(QByteArrayView text, QString& display, uint& seconds)
{
    if (!m_lastText.isEmpty() && text == m_lastText) {
        display = m_lastDisplay;
        seconds = m_lastSeconds;
        return true;
    }
    if (!readFixedForm(text, display, seconds))
        return false;
    m_lastText.resize(text.size());
    std::memcpy(m_lastText.data(), text.data(), size_t(text.size()));
    m_lastDisplay = display;
    m_lastSeconds = seconds;
    return true;
}

qint64 AnswerDateReader::secondsSinceEpoch(const QDate& date, const QTime& time)
{
    const qint64 key = date.toJulianDay() * 24 + time.hour();
    auto found = m_hourStarts.constFind(key);
    if (found == m_hourStarts.constEnd()) {
        const int hour = time.hour();
        const QDateTime start(date, QTime(hour, 0));
        const QDateTime last(date, QTime(hour, 59, 59));
        const QDateTime before(hour == 0 ? date.addDays(-1) : date, QTime((hour + 23) % 24, 59, 59));
        const QDateTime after(hour == 23 ? date.addDays(1) : date, QTime((hour + 1) % 24, 0));
        const int offset = start.offsetFromUtc();
        // An hour next to a change of offset (skipped or repeated local times) is converted date by
        // date.
        const bool steady = start.isValid() && last.isValid() && before.isValid() && after.isValid()
            && last.offsetFromUtc() == offset && before.offsetFromUtc() == offset && after.offsetFromUtc() == offset;
        if (!steady)
            return QDateTime(date, time).toSecsSinceEpoch();
        found = m_hourStarts.insert(key, start.toSecsSinceEpoch());
    }
    return found.value() + time.minute() * 60 + time.second();
}

QString AnswerDateReader::displayText(const QDate& date, const QTime& time)
{
    constexpr qsizetype kMostTexts = 4096;
    const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    const auto found = m_displays.constFind(key);
    if (found != m_displays.constEnd())
        return found.value();
    // Formatting a local date-time asks the system for the zone; without a zone in the format the
    // same fields come out of the plain date and time.
    const QString text = m_formatWithoutZone ? m_locale.toString(QDateTime(date, time, Qt::UTC), m_shortFormat)
                                             : m_locale.toString(QDateTime(date, time), m_shortFormat);
    if (m_displays.size() >= kMostTexts)
        m_displays.clear();
    m_displays.insert(key, text);
    return text;
}

} // namespace ClientLib09
