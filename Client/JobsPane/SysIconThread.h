#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

namespace Client09 {

// The worker that finds out which icon a file type has: for each queued type it takes the MIME
// type from the extension (no file is read or made) and reports the names of its icon and generic
// icon, with the type as queued; the main thread makes the picture. The thread runs while types
// wait and ends when none does; enqueue starts it again. Whether to go on and the end of the loop
// are decided under the queue's mutex, and enqueue waits for a loop that has decided to end before
// starting a new one, so no type queued meanwhile is lost. stop() ends it for good and waits; the
// destructor stops it.
class SysIconThread : public QThread
{
    Q_OBJECT

public:
    explicit SysIconThread(QObject* parent = nullptr);
    ~SysIconThread() override;

    // Main thread. Ignored once stopped.
    void enqueue(const QString& fileType);
    // Ends the loop after the type at hand and waits for the thread.
    void stop();

signals:
    void ready(const QString& fileType, const QString& iconName, const QString& genericIconName);

protected:
    void run() override;

private:
    // The next type to look at, or false when the loop ends.
    bool takeNext(QString& fileType);

    QMutex m_mutex;
    QStringList m_queue;
    bool m_looping = false;
    bool m_stopped = false;
};

} // namespace Client09
