#include "ClientLib/Sources/AnswerDateTime.h"

#include "Foundation/QtBridge/GflTranslators.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QLocale>
#include <QTimeZone>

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

struct AnswerDateReader::Shared
{
    QLocale locale;
    QString shortFormat;
    // The format shows no time zone, so it can be applied to the date and time as they are.
    bool formatWithoutZone = true;
    // Seconds since 1970 at the start of an hour of local time (key: Julian day * 24 + hour),
    // for hours with no change of offset in or next to them.
    QHash<qint64, qint64> hourStarts;
    // The texts made so far (key: milliseconds from the start of the Julian day count): jobs share
    // dates, and the detail answers repeat their jobs' dates.
    QHash<qint64, QString> displays;
    // A default deadline has passed: the first reader of a thread takes everything afresh.
    QDeadlineTimer renewal;
    QByteArray zone;

    void renew(const QByteArray& systemZone)
    {
        zone = systemZone;
        locale = gflInterfaceLocale();
        shortFormat = locale.dateTimeFormat(QLocale::ShortFormat);
        formatWithoutZone = !shortFormat.contains(QLatin1Char('t'));
        hourStarts.clear();
        displays.clear();
        renewal.setRemainingTime(kSharedLifetimeMs);
    }
};

AnswerDateReader::Shared& AnswerDateReader::sharedForThisThread()
{
    thread_local Shared shared;
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (shared.renewal.hasExpired() || zone != shared.zone)
        shared.renew(zone);
    return shared;
}

AnswerDateReader::AnswerDateReader()
    : m_shared(sharedForThisThread())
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
    auto found = m_shared.hourStarts.constFind(key);
    if (found == m_shared.hourStarts.constEnd()) {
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
        found = m_shared.hourStarts.insert(key, start.toSecsSinceEpoch());
    }
    return found.value() + time.minute() * 60 + time.second();
}

QString AnswerDateReader::displayText(const QDate& date, const QTime& time)
{
    constexpr qsizetype kMostTexts = 4096;
    const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    const auto found = m_shared.displays.constFind(key);
    if (found != m_shared.displays.constEnd())
        return found.value();
    // Formatting a local date-time asks the system for the zone; without a zone in the format the
    // same fields come out of the plain date and time.
    const QString text = m_shared.formatWithoutZone
        ? m_shared.locale.toString(QDateTime(date, time, Qt::UTC), m_shared.shortFormat)
        : m_shared.locale.toString(QDateTime(date, time), m_shared.shortFormat);
    if (m_shared.displays.size() >= kMostTexts)
        m_shared.displays.clear();
    m_shared.displays.insert(key, text);
    return text;
}

} // namespace ClientLib09
