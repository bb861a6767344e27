#pragma once

#include "Foundation/Localization/GProgressor.h"

#include <QMutex>
#include <QString>

#include <atomic>

// Why an upload failed, or why one whose answer was lost waits, when the client knows a reason the
// user can act on.
enum class TransferFailure {
    Unknown,
    // The file or folder to send is no longer there.
    SourceGone,
    // The server connection it was submitted to is no longer registered (the user removed it).
    ConnectionGone,
    // Not confirmed: the server could not tell whether it has the upload; the user chooses between
    // sending it again and dropping it.
    MayBeHeld
};

// The text of an upload's progress in the jobs pane: "Waiting for connection...", the percentage
// sent, "Finished" or "Error", an error followed by its reason when one is known, or that the server
// has not confirmed an upload it may have. Written by a
// transfer thread, read by the main thread.
class TransferProgressor : public GProgressor
{
public:
    TransferProgressor() = default;

    // The failure counts only with the status Error.
    void setStatus(int status, TransferFailure failure = TransferFailure::Unknown);
    QString statusText() const;

protected:
    void progressChanged() override;
    void totalChanged() override;
    void statusChanged() override;
    virtual void updateStatusText();

private:
    mutable QMutex m_mutex;
    int m_status = 0;
    TransferFailure m_failure = TransferFailure::Unknown;
    QString m_statusText;
    // What the text shows: the status with its failure and, while sending, the percentage (else -1).
    // The percentage is also read without the mutex, by the thread that moves the progress.
    int m_shownStatus = 0;
    TransferFailure m_shownFailure = TransferFailure::Unknown;
    std::atomic<qint64> m_shownPercent{-1};
};
