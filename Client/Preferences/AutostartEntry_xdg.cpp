// Launch at log-in on Linux and other XDG desktops: a desktop entry in the user's autostart folder.
#include "Client/Preferences/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace Client09 {

namespace {

// Characters that oblige an Exec argument to be quoted.
const QString kReservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

// An Exec argument as the quoting rule wants it: inside double quotes, '"', '`', '$' and '\' take a
// backslash; '%' is doubled (field codes) inside or outside quotes.
QString execArgument(const QString& argument, bool alwaysQuoted)
{
    QString escaped;
    const bool quoted = alwaysQuoted || argument.isEmpty()
        || std::any_of(argument.cbegin(), argument.cend(),
                       [](QChar character) { return kReservedCharacters.contains(character); });
    for (const QChar character : argument) {
        if (quoted && QStringLiteral("\"`$\\").contains(character))
            escaped += QLatin1Char('\\');
        else if (character == QLatin1Char('%'))
            escaped += QLatin1Char('%');
        escaped += character;
    }
    return quoted ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
}

// A value of type string in a desktop entry: backslash and control characters escaped.
QString entryString(const QString& text)
{
    QString escaped;
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

// The entry's file, always directly in the autostart folder.
QString entryFile(const QString& name)
{
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return autostartFolder() + QLatin1Char('/') + fileName + QStringLiteral(".desktop");
}

} // namespace

AutostartEntry::AutostartEntry(const QString& name, const QString& displayName)
    : m_name(name)
    , m_displayName(displayName)
{
}

bool AutostartEntry::set(const QString& programPath, const QStringList& arguments) const
{
    QString exec = execArgument(programPath, true);
    for (const QString& argument : arguments)
        exec += QLatin1Char(' ') + execArgument(argument, false);
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n")
                              .arg(entryString(m_displayName), entryString(exec));

    if (!QDir().mkpath(autostartFolder()))
        return false;
    QSaveFile file(entryFile(m_name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = entry.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

bool AutostartEntry::remove() const
{
    QFile file(entryFile(m_name));
    return !file.exists() || file.remove();
}

} // namespace Client09
