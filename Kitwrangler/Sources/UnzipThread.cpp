/*
 * Extracts a pack into the target folder on its own thread and asks for a choice when an entry
 * fails. The run walks the whole archive for refusals before anything is written, then starts the
 * walk again to extract. After a failure it emits the error and sleeps until Answer, called from
 * another thread, hands over a choice through m_choice and m_hasChoice, which m_lock guards.
 * Replaced files stay aside until the loop is over, so that Revert can still bring them back.
 */
#include "Kitwrangler/Sources/UnzipThread.h"

#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ReplacedFiles.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Korvane {

UnzipThread::UnzipThread(const QString& archivePath, const QString& targetFolder, QObject* parent)
    : QThread(parent)
    , m_archive(archivePath)
    , m_targetFolder(targetFolder)
{
}

UnzipThread::~UnzipThread()
{
    // Blocks until run has returned, since run uses the members; a question still open must be
    // answered first.
    wait();
}

void UnzipThread::Answer(int choice)
{
    const QMutexLocker lock(&m_lock);
    m_choice = choice;
    m_hasChoice = true;
    m_answered.wakeAll();
}

int UnzipThread::waitForChoice(const QString& error)
{
    QMutexLocker lock(&m_lock);
    // Cleared under the lock before the question goes out: an answer that comes at once blocks in
    // Answer until the wait releases the lock, so it cannot be lost.
    m_hasChoice = false;
    emit NotifyError(error);
    while (!m_hasChoice)
        m_answered.wait(&m_lock);
    return m_choice;
}

QString UnzipThread::refusalOfPack()
{
    for (m_archive.StartIterate(); !m_archive.AtEnd(); m_archive.Next()) {
        const QString name = m_archive.CurrentName();
        if (name.isNull())
            continue; // unreadable entries fail when they are extracted
        const QString refusal = m_archive.CurrentEntryRefusal(m_targetFolder);
        if (!refusal.isEmpty())
            return refusal;
        if (!ZipEntryRelativePath(name).startsWith(PackEntryRoot(), Qt::CaseInsensitive))
            return tr("Refused the entry %1: pack entries must lie below %2.").arg(name, PackEntryRoot());
    }
    return QString();
}

void UnzipThread::run()
{
    ReplacedFiles replaced;
    QStringList extracted;
    bool stopped = false;
    const QString refusal = refusalOfPack();
    const int count = m_archive.StartIterate();
    emit InitProgress(count);
    if (!refusal.isEmpty()) {
        waitForChoice(refusal);
        m_archive.StopIterate();
        stopped = true;
    }
    while (!m_archive.AtEnd()) {
        const QString name = m_archive.CurrentName();
        emit Progress(m_archive.CurrentIndex(), name);
        if (m_archive.ExtractCurrentToFolder(m_targetFolder, QString(), &replaced)) {
            extracted.append(name);
            m_archive.Next();
            continue;
        }
        switch (waitForChoice(m_archive.LastError())) {
        case Skip:
            m_archive.Next();
            break;
        case Abort:
            m_archive.StopIterate();
            stopped = true;
            break;
        case Revert:
            revert(extracted, replaced);
            m_archive.StopIterate();
            stopped = true;
            break;
        default:
            break; // the same entry again
        }
    }
    replaced.DiscardAll();
    // Skipped entries do not count against completion; only a refusal, Abort or Revert does.
    m_completed = !stopped;
    emit DoneProgress();
}

void UnzipThread::revert(const QStringList& extracted, ReplacedFiles& replaced)
{
    QStringList names = extracted;
    names.removeDuplicates();
    // Descending order puts "a/b/c" before "a/b/", so a folder is reached after its contents;
    // rmdir then removes it only if nothing else lies in it.
    std::sort(names.begin(), names.end(), std::greater<QString>());
    int index = int(names.size());
    for (const QString& name : std::as_const(names)) {
        emit Progress(--index, name);
        const QString path = QFileInfo(m_targetFolder + QLatin1Char('/') + ZipEntryRelativePath(name)).absoluteFilePath();
        const QFileInfo item(path);
        if (item.isFile() && !item.isSymLink()) {
            if (QFile::remove(path))
                replaced.Restore(path);
        } else if (item.isDir() && !item.isSymLink()) {
            QDir().rmdir(path);
        }
    }
}

} // namespace Korvane
