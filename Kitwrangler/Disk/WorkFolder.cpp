#include "Kitwrangler/Disk/WorkFolder.h"

#include "Foundation/QtBridge/GflRunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>


namespace Korvane {

namespace {

const QString kWorkFolderPrefix = QStringLiteral("Kitwrangler-");
const QString kWorkFolderLockSuffix = QStringLiteral(".lock");
const int kWorkFolderNameAttempts = 100;

QString workFolderLockPath(const QString& folder)
{
    return folder + kWorkFolderLockSuffix;
}

// The work folder of this process and the lock that tells it is live.
class RunWorkFolder
{
public:
    RunWorkFolder()
    {
        static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const QDir temporary(QDir::tempPath());
        for (int attempt = 0; attempt < kWorkFolderNameAttempts && m_path.isEmpty(); ++attempt) {
            QString name = kWorkFolderPrefix;
            for (int i = 0; i < 6; ++i)
                name += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof(characters)) - 1)]);
            const QString path = temporary.filePath(name);
            // The lock comes first, so that a run killed at any moment leaves a lock another start can
            // take. Taking it writes nothing into the lock file, and the system gives it up when the
            // run ends, so a full disk never keeps an ended run's folder from being removed. A name
            // that is taken (a new file or mkdir never follows a link or reuses an entry) means: try
            // the next.
            QFile lockFile(workFolderLockPath(path));
            if (!lockFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                continue;
            lockFile.close();
            if (m_lock.tryLockFile(lockFile.fileName()) != GflRunLock::Result::Taken
                || !temporary.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
                m_lock.unlock();
                QFile::remove(lockFile.fileName());
                continue;
            }
            m_path = path;
        }
    }

    ~RunWorkFolder()
    {
        if (m_path.isEmpty())
            return;
        QDir(m_path).removeRecursively();
        // After the folder, and while it is held.
        QFile::remove(workFolderLockPath(m_path));
        m_lock.unlock();
    }

    RunWorkFolder(const RunWorkFolder&) = delete;
    RunWorkFolder& operator=(const RunWorkFolder&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    GflRunLock m_lock;
};

} // namespace

QString WorkFolder()
{
    // A unique name of mode 0700: another user cannot plant files or links in it, and two running
    // instances never share or remove each other's.
    static const RunWorkFolder folder;
    return folder.path();
}

QString NewWorkSubfolder()
{
    const QString folder = WorkFolder();
    if (folder.isEmpty())
        return QString();
    QTemporaryDir subfolder(folder + QStringLiteral("/XXXXXX"));
    if (!subfolder.isValid())
        return QString();
    subfolder.setAutoRemove(false); // goes with the work folder
    return subfolder.path();
}

void RemoveEndedRunsWorkFolders()
{
    static const QRegularExpression name(QStringLiteral("^Kitwrangler-[A-Za-z0-9]{6}$"));
    const QDir temporary(QDir::tempPath());
    const QString own = WorkFolder();
    QSet<QString> seen;
    const QStringList entries = temporary.entryList({kWorkFolderPrefix + QLatin1Char('*')},
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString folderName = entry.endsWith(kWorkFolderLockSuffix) ? entry.chopped(kWorkFolderLockSuffix.size()) : entry;
        const QString path = temporary.filePath(folderName);
        if (!name.match(folderName).hasMatch() || path == own || seen.contains(folderName))
            continue;
        seen.insert(folderName);
        // Without a lock it is not known to have ended (an earlier version made none).
        if (!QFileInfo::exists(workFolderLockPath(path)))
            continue;
        GflRunLock lock;
        if (lock.tryLockFile(workFolderLockPath(path)) != GflRunLock::Result::Taken)
            continue; // a live run's, or another user's
        const QFileInfo folder(path);
        if (folder.isDir() && !folder.isSymLink())
            QDir(path).removeRecursively(); // links inside are removed, never followed
        QFile::remove(workFolderLockPath(path));
    }
}

} // namespace Korvane
