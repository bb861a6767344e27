#pragma once

#include "Mantlelib/Files/WriteFailure.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>

#include <functional>

namespace Client09 {

// One downloaded copy to be saved where the user chose.
struct SaveItem
{
    QString id;
    QString name;
    // The download's own temporary folder (removed after the copy when `removeDownload`).
    QString folder;
    QString path;
    // The file chosen in the save dialog (replaced when it exists), or with `inFolder` a name in
    // the folder chosen for several jobs (a free name is taken when it is in use). Empty: no place.
    QString target;
    bool inFolder = false;
    bool report = false;
    // The copy was downloaded only to be saved: it goes once saved, or once the save failed.
    bool removeDownload = false;
};

// A job, or its report, that could not be saved, and why (as the user is told).
struct SaveFailure
{
    QString name;
    QString reason;
    bool report = false;
};

// Copies downloaded jobs to their targets away from the main thread. Items are enqueued from the
// main thread; the thread runs while its queue holds items. Whether the loop ends is decided under
// the queue's mutex, and a start that finds the previous run still finishing waits for it, so no
// item is ever left behind. A target holds the whole job or nothing of it. The jobs that could not
// be saved, with why, reach the main thread through a queued saveError, one list per run.
class SaveThread : public QThread
{
    Q_OBJECT

public:
    // `released` runs on the main thread (a queued call on `context`) for each removed download.
    SaveThread(QObject* context, std::function<void(const SaveItem&)> released);
    ~SaveThread() override;

    // Adds the item and starts the thread when it is not running. Main thread only.
    void enqueue(const SaveItem& item);

signals:
    void saveError(const QList<Client09::SaveFailure>& failures);

protected:
    void run() override;

private:
    bool takeNext(SaveItem& item);
    // Why the item could not be saved; a failure of reason None when it was.
    QVCore::WriteFailure save(const SaveItem& item) const;

    QList<SaveItem> m_queue;
    bool m_looping = false;
    QMutex m_mutex;
    QObject* m_context;
    std::function<void(const SaveItem&)> m_released;
};

} // namespace Client09

Q_DECLARE_METATYPE(Client09::SaveFailure)
