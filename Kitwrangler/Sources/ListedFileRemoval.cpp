#include "Kitwrangler/Sources/ListedFileRemoval.h"

#include "Kitwrangler/Sources/InstallJournal.h"
#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

namespace {

QString refusalOf(const QString& commonFolder, const QString& relative)
{
    if (!IsContainedRelativePath(relative) || !relative.startsWith(PackEntryRoot(), Qt::CaseInsensitive))
        return QObject::tr("it does not lie below %1").arg(PackEntryRoot());
    if (!FirstLinkBelow(commonFolder, relative).isEmpty())
        return QObject::tr("its path passes through a symbolic link");
    return QString();
}

} // namespace

bool RemoveListedFile(const QString& commonFolder, const QString& entry, InstallJournal* journal)
{
    const QString relative = ZipEntryRelativePath(entry);
    const QString refusal = refusalOf(commonFolder, relative);
    if (!refusal.isEmpty()) {
        LogMessage(LogLevelError, QObject::tr("Refused to delete the listed file %1: %2.").arg(entry, refusal));
        return false;
    }
    const QString path = commonFolder + QLatin1Char('/') + relative;
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    if (!file.isFile())
        return false;
    if (journal)
        return journal->Announce(path, QString(), true) && journal->MoveAside(path);
    return QFile::remove(path);
}

void RemoveEmptyFoldersUpTo(const QString& folder, const QString& limit)
{
    const QString limitPath = QDir::cleanPath(QFileInfo(limit).absoluteFilePath());
    const QString root = limitPath + QLatin1Char('/');
    QString current = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!current.startsWith(root) || !FirstLinkBelow(limitPath, current.mid(root.size())).isEmpty())
        return;
    while (current.startsWith(root) && current.size() > root.size()) {
        const QFileInfo info(current);
        if (!info.isDir() || !QDir().rmdir(current))
            return;
        current = QFileInfo(current).path();
    }
}

} // namespace Korvane
