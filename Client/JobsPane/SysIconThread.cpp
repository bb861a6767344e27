/*
 * Looks up the MIME type of queued file types on a worker thread and emits the icon names. The
 * mutex guards the queue and both flags; m_looping says whether a run will still look at the
 * queue, which decides if enqueue has to start one.
 */
#include "Client/JobsPane/SysIconThread.h"

#include "Client/JobsPane/FileTypeIcons.h"

#include <QMimeType>

namespace Client09 {

SysIconThread::SysIconThread(QObject* parent)
    : QThread(parent)
{
}

SysIconThread::~SysIconThread()
{
    stop();
}

void SysIconThread::enqueue(const QString& fileType)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        m_queue.append(fileType);
        if (m_looping)
            return;
        m_looping = true;
    }
    // A loop that decided to end may still be leaving run(): start() would be ignored until then.
    wait();
    start(QThread::InheritPriority);
}

void SysIconThread::stop()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_stopped = true;
    }
    wait();
}

bool SysIconThread::takeNext(QString& fileType)
{
    const QMutexLocker lock(&m_mutex);
    // Stopping goes before the queue: types still waiting are not looked at any more.
    if (m_stopped || m_queue.isEmpty()) {
        m_looping = false;
        return false;
    }
    fileType = m_queue.takeFirst();
    return true;
}

void SysIconThread::run()
{
    QString fileType;
    while (takeNext(fileType)) {
        const QMimeType mimeType = mimeTypeOfFileType(fileType);
        emit ready(fileType, mimeType.iconName(), mimeType.genericIconName());
    }
}

} // namespace Client09
