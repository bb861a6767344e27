#include "TorvexSupportCommon/Properties/PropertyValidators.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace TorvexSupportCommon {

QValidator::State URLValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Acceptable;
    return QUrl(input, QUrl::TolerantMode).isValid() ? Acceptable : Intermediate;
}

QValidator::State TimeValidator::validate(QString& input, int&) const
{
    if (input.isEmpty() || input == QLatin1String(":") || input == QLatin1String("  :  "))
        return Acceptable;
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2})+:+([0-9]{2})")));
    if (!shape.match(input).hasMatch())
        return Intermediate;
    const QStringList parts = input.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // An hour of more digits than an int holds does not read (rather than reading as 0).
    bool hourRead = false;
    const int hour = parts.at(0).toInt(&hourRead);
    const int minute = parts.at(1).toInt();
    return hourRead && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 ? Acceptable : Intermediate;
}

EmailsValidator::EmailsValidator(const QString& separator, QObject* parent)
    : QValidator(parent),
      m_separator(separator)
{
}

QValidator::State EmailsValidator::validate(QString& input, int&) const
{
    // The top-level domain is a run of two or more of its characters. Written as the equivalent
    // "([a-zA-Z0-9:]{2,4})+" the pattern backtracks exponentially on a long run that fails to
    // match, which would stall typing.
    static const QRegularExpression address(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9_'+*$%^&!.\\-]+@([a-zA-Z0-9\\-]+\\.)+[a-zA-Z0-9:]{2,}")));
    const QStringList parts = input.split(m_separator, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!address.match(part).hasMatch())
            return Intermediate;
    }
    return Acceptable;
}

QValidator::State FilePatternsValidator::validate(QString& input, int&) const
{
    static const QString forbidden = QStringLiteral("\\/:<>|\"");
    const QStringList lines = input.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const bool hasWildcard = line.contains(QLatin1Char('*')) || line.contains(QLatin1Char('?'));
        const bool hasForbidden = std::any_of(forbidden.cbegin(), forbidden.cend(),
                                              [&](QChar c) { return line.contains(c); });
        if (!hasWildcard || hasForbidden)
            return Invalid;
    }
    return Acceptable;
}

} // namespace TorvexSupportCommon
