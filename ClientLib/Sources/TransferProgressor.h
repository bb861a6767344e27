#pragma once

#include "Foundation/Localization/GProgressor.h"

#include <QMutex>
#include <QString>

#include <atomic>

// The text of an upload's progress in the jobs pane: "Waiting for connection...", the percentage
// sent, "Finished" or "Error". Written by a transfer thread, read by the main thread.
class TransferProgressor : public GProgressor
{
public:
    TransferProgressor() = default;

    void setStatus(int status);
    QString statusText() const;

protected:
    void progressChanged() override;
    void totalChanged() override;
    void statusChanged() override;
    virtual void updateStatusText();

private:
    mutable QMutex m_mutex;
    int m_status = 0;
    QString m_statusText;
    // What the text shows: the status and, while sending, the percentage (else -1). The percentage is
    // also read without the mutex, by the thread that moves the progress.
    int m_shownStatus = 0;
    std::atomic<qint64> m_shownPercent{-1};
};
