// Launch at log-in on Windows: a value of the user's Run key, written through QSettings.
#include "Client/Preferences/AutostartEntry.h"

#include <QDir>
#include <QSettings>

namespace Client09 {

namespace {

// The user's Run key: Software\Microsoft\Windows\CurrentVersion\Run.
QSettings runKey()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Microsoft"),
                     QStringLiteral("Windows\\CurrentVersion\\Run"));
}

// The value's name; QSettings would read a separator as a sub-key.
QString valueName(const QString& name)
{
    QString value = name;
    return value.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

// An argument of a command line: quoted when it holds a blank or a quote.
QString commandArgument(const QString& argument)
{
    if (!argument.isEmpty() && !argument.contains(QLatin1Char(' ')) && !argument.contains(QLatin1Char('\t'))
        && !argument.contains(QLatin1Char('"'))) {
        return argument;
    }
    QString escaped = argument;
    return QLatin1Char('"') + escaped.replace(QLatin1Char('"'), QStringLiteral("\\\"")) + QLatin1Char('"');
}

} // namespace

AutostartEntry::AutostartEntry(const QString& name, const QString& displayName)
    : m_name(name)
    , m_displayName(displayName)
{
}

bool AutostartEntry::set(const QString& programPath, const QStringList& arguments) const
{
    // Unquoted, a path with blanks could start another program.
    QString command = QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QLatin1Char('"');
    for (const QString& argument : arguments)
        command += QLatin1Char(' ') + commandArgument(argument);
    QSettings run = runKey();
    run.setValue(valueName(m_name), command);
    run.sync();
    return run.status() == QSettings::NoError;
}

bool AutostartEntry::remove() const
{
    QSettings run = runKey();
    run.remove(valueName(m_name));
    run.sync();
    return run.status() == QSettings::NoError;
}

} // namespace Client09
