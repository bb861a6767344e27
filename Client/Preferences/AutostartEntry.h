#pragma once

#include <QString>
#include <QStringList>

namespace Client09 {

// Launch at log-in: the entry that makes the system start a program, with its arguments, when the
// user logs in.
//   - Linux: the desktop entry "<name>.desktop" in "$XDG_CONFIG_HOME/autostart" (Type=Application,
//     Name=the display name, Exec=the program's path quoted and escaped by freedesktop.org's
//     desktop-entry rules, then the arguments).
//   - Windows: the value <name> of the user's Run key, the program's native path in double quotes
//     followed by the arguments.
// The name is that of one entry in that place: separators in it become '_', so the entry never
// lies elsewhere. Writes are complete or nothing. Main thread.
class AutostartEntry
{
public:
    AutostartEntry(const QString& name, const QString& displayName);

    // Writes the entry, replacing one of the same name; false when it could not be written.
    bool set(const QString& programPath, const QStringList& arguments) const;
    // Removes the entry; true when there is none afterwards.
    bool remove() const;

private:
    QString m_name;
    QString m_displayName;
};

} // namespace Client09
