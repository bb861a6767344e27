#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QDate;
class QTime;

namespace ClientLib09 {

// Reads the date-times of data-request answers: "yyyy-MM-ddThh:mm:ss.zzzZ", the T and the Z literal
// and the value taken as local time (no conversion from UTC). A user-jobs answer carries five dates
// per job for thousands of jobs, so the fixed form is read by hand, and the local-time conversion
// is made once per hour of local time with no change of offset in or next to it.
//
// Every answer gets a reader of its own, and a large start-up reads thousands of answers one after
// another on one thread. So the readers of a thread share the interface language's format, the hour
// starts and the display texts while the system time zone stays the same, for a few seconds
// (kSharedLifetimeMs): any other change of the zone's rules shows in the answers read once that
// time has passed since they were taken. A reader is used on the thread that made it.
class AnswerDateReader
{
public:
    static constexpr int kSharedLifetimeMs = 5000;

    AnswerDateReader();

    // On success gives the short date-time text of the interface's language (gflShortDateTimeText)
    // and the seconds since 1970 (0xFFFFFFFF when they do not fit 32 unsigned bits); otherwise leaves
    // both untouched. The text as UTF-16 or as the UTF-8 bytes of an answer.
    bool read(QStringView text, QString& display, uint& seconds);
    bool read(QByteArrayView text, QString& display, uint& seconds);

private:
    struct Shared;
    static Shared& sharedForThisThread();

    template <class Text>
    bool readFixedForm(Text text, QString& display, uint& seconds);
    qint64 secondsSinceEpoch(const QDate& date, const QTime& time);
    QString displayText(const QDate& date, const QTime& time);

    Shared& m_shared;
    // The last text read well and what it gave: a job's dates are often one and the same.
    QByteArray m_lastText;
    QString m_lastDisplay;
    uint m_lastSeconds = 0;
};

} // namespace ClientLib09
