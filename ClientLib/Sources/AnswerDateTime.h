#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace ClientLib09 {

// Reads the date-times of data-request answers: "yyyy-MM-ddThh:mm:ss.zzzZ", the T and the Z literal
// and the value taken as local time (no conversion from UTC). The fixed form is read by hand: a
// user-jobs answer carries five dates per job, for thousands of jobs.
class AnswerDateReader
{
public:
    AnswerDateReader();

    // On success gives the system locale's short date-time text and the seconds since 1970
    // (0xFFFFFFFF when they do not fit 32 unsigned bits); otherwise leaves both untouched.
    bool read(QStringView text, QString& display, uint& seconds) const;

private:
    QLocale m_locale;
    QString m_shortFormat;
};

} // namespace ClientLib09
