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
        m_looping = false;
        return false;
    }
    item = m_queue.takeFirst();
    return true;
}

void SaveThread::run()
{
    QStringList errors;
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    SaveItem item;
    while (takeNext(item)) {
        if (!save(item))
            errors.append(item.name);
        if (!item.removeDownload)
            continue;
        files->removeFolder(item.folder, files->tempRoot());
        QMetaObject::invokeMethod(m_context, [released = m_released, item] { released(item); }, Qt::QueuedConnection);
    }
    if (!errors.isEmpty())
        emit saveError(errors);
}

bool SaveThread::save(const SaveItem& item) const
{
    if (item.target.isEmpty())
        return false;
    const QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    if (!item.inFolder)
        return files->copy(item.path, item.target, true, false);
    const QFileInfo target(item.target);
    const QString free = freeTargetInFolder(target.absolutePath(), target.fileName());
    return !free.isEmpty() && files->copy(item.path, free, false, false);
}

} // namespace Client09
