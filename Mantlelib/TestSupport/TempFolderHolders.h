#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs of the temporary-folder holder (the program TempFolderHolder, whose path a test gets as the
// definition TEMP_FOLDER_HOLDER): clients whose temporary folders a later start finds.
namespace TempFolderHolders {

// Starts a holder; its temporary folder once it has made it, else empty.
inline QString start(QProcess& holder, int waitMs)
{
    holder.setProcessChannelMode(QProcess::SeparateChannels);
    holder.setReadChannel(QProcess::StandardOutput);
    holder.start(QStringLiteral(TEMP_FOLDER_HOLDER), {});
    QDeadlineTimer deadline(waitMs);
    while (!holder.canReadLine() && holder.state() != QProcess::NotRunning && !deadline.hasExpired())
        holder.waitForReadyRead(100);
    return holder.canReadLine() ? QString::fromLocal8Bit(holder.readLine()).trimmed() : QString();
}

// Ends a holder as a client quits.
inline bool quit(QProcess& holder, int waitMs)
{
    holder.write("quit\n");
    return holder.waitForFinished(waitMs) && holder.exitStatus() == QProcess::NormalExit && holder.exitCode() == 0;
}

// The entries of a temporary folder, hidden ones included, sorted.
inline QStringList entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The entry of the folder that holds the edited copy; empty when none does.
inline QString editedIn(const QString& root)
{
    for (const QString& name : entriesOf(root)) {
        if (QFileInfo::exists(root + QLatin1Char('/') + name + QStringLiteral("/letter.odt")))
            return name;
    }
    return QString();
}

} // namespace TempFolderHolders
