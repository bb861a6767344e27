#include "Kitwrangler/Journal/RunLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace Korvane {

QString RunLockFailure(const QString& lockFile, const QString& systemText)
{
    const QFileInfo entry(lockFile);
    if (entry.isSymLink())
        return QObject::tr("a symbolic link is in its place");
    if (entry.isDir())
        return QObject::tr("a folder is in its place");
    if (entry.exists() && !entry.isFile())
        return QObject::tr("a FIFO, a socket or a device is in its place");
    return QObject::tr("opening and locking it failed: %1").arg(systemText);
}

InstallJournal::Start StartWhenFree(InstallJournal& journal, int waitMs,
    const std::function<void(const QString&)>& waiting, const std::function<bool(int)>& pause)
{
    const int kTryEveryMs = 250;
    const QString folder = QDir::toNativeSeparators(journal.m_baseFolder);
    const int minutes = std::max(1, (waitMs + 59999) / 60000);
    QElapsedTimer waited;
    waited.start();
    InstallJournal::Start start = journal.TryStart();
    if (start != InstallJournal::Start::Busy)
        return start;
    waiting(QObject::tr("Waiting for another installation in %1 to end (at most %2 min).").arg(folder).arg(minutes));
    while (start == InstallJournal::Start::Busy) {
        if (waited.elapsed() >= waitMs) {
            journal.m_startError
                = QObject::tr("Another installation in %1 did not end within %2 min: nothing was changed.")
                      .arg(folder)
                      .arg(minutes);
            return InstallJournal::Start::Failed;
        }
        if (!pause(int(std::min<qint64>(kTryEveryMs, waitMs - waited.elapsed()))))
            return InstallJournal::Start::Busy;
        start = journal.TryStart();
    }
    return start;
}

} // namespace Korvane
