/*
 * Works through a queue of copies on a thread that ends when the queue is empty. enqueue adds an
 * item and starts a run if no loop is active; run saves item by item, collects the failures and
 * emits them at its end. The mutex guards only the queue and m_looping, so adding an item does not
 * wait for a copy in progress.
 */
#include "Client/JobsPane/SaveThread.h"

#include "Client/JobsPane/SaveTargetNames.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>

namespace Client09 {

SaveThread::SaveThread(QObject* context, std::function<void(const SaveItem&)> released)
    : m_context(context), m_released(std::move(released))
{
}

SaveThread::~SaveThread()
{
    // A QThread must not be destroyed while it runs; items still queued are saved first.
    wait();
}

void SaveThread::enqueue(const SaveItem& item)
{
    {
        QMutexLocker lock(&m_mutex);
        m_queue.append(item);
        if (m_looping)
            return;
        m_looping = true;
    }
    // A run that has left its loop may still be finishing; start() would do nothing then.
    wait();
    start(InheritPriority);
}

bool SaveThread::takeNext(SaveItem& item)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty()) {
        // Cleared under the same lock as the empty check, so an item added right after it finds
        // false and starts a new run.
        m_looping = false;
        return false;
    }
    item = m_queue.takeFirst();
    return true;
}

void SaveThread::run()
{
    QList<SaveFailure> errors;
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    SaveItem item;
    while (takeNext(item)) {
        const QVCore::WriteFailure failure = save(item);
        if (failure.failed())
            errors.append({item.name, failure.text(), item.report});
        if (!item.removeDownload)
            continue;
        files->removeFolder(item.folder, files->tempRoot());
        // The call carries its own copies of the callback and the item, so it needs nothing of
        // this thread object when it runs.
        QMetaObject::invokeMethod(m_context, [released = m_released, item] { released(item); }, Qt::QueuedConnection);
    }
    if (!errors.isEmpty())
        emit saveError(errors);
}

QVCore::WriteFailure SaveThread::save(const SaveItem& item) const
{
    const QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    QString target = item.target;
    // The free name is chosen just before the copy, so a second item of the same name sees the
    // file saved by the first.
    if (item.inFolder && !target.isEmpty()) {
        const QFileInfo named(item.target);
        target = freeTargetInFolder(named.absolutePath(), named.fileName());
    }
    if (target.isEmpty())
        return QVCore::WriteFailure(QVCore::WriteFailure::Other);
    QVCore::WriteFailure failure;
    // A copy that fails without giving a reason still has to count as failed in run().
    if (!files->copy(item.path, target, !item.inFolder, false, &failure) && !failure.failed())
        failure = QVCore::WriteFailure(QVCore::WriteFailure::Other);
    return failure;
}

} // namespace Client09
