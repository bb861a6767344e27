#pragma once

#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

class TransferedFile;

namespace ClientLib09 {

class TransferThread;

// One waiting, running or finished transfer of a transfer manager. Its name is what the interface
// knows it by: what a cancellation names and what the release events carry.
class TransferInfo
{
public:
    virtual ~TransferInfo();

    // Runs the transfer on the given thread.
    virtual void perform(TransferThread& thread) = 0;
    // Asks a running or waiting transfer to stop at its next step.
    virtual void cancel() = 0;
    // Taken off the queue before it ran (again): an upload ends there, cancelled and not sent, as
    // one cancelled before it started does.
    virtual void dropUnsent() {}
    // Whether the work reached the server whole (an upload answered Sent). Kept here, not read from
    // the interface's file, which the interface may let go once the upload's release told it so.
    bool delivered() const { return m_delivered; }
    void setDelivered(bool delivered) { m_delivered = delivered; }

    QString name() const { return m_name; }

    // Set by a failed upload that should be tried again.
    bool retry() const { return m_retry; }
    void setRetry(bool retry) { m_retry = retry; }

    // The manager's bookkeeping of failed attempts: the next attempt waits until the deadline; a
    // cancelled one need not wait to end. One that waits for the user's choice is not due.
    void scheduleRetry(int delayMs);
    int failedAttempts() const { return m_failedAttempts; }
    bool isDue() const { return (m_retryAt.hasExpired() && !m_awaitingChoice) || isCancelled(); }

    // An upload whose bytes all went out on an earlier attempt (or on one a restart cannot tell
    // about) and whose answer was lost: the server may have it, so before it is sent again the
    // server is asked. Set and read by the thread that runs it, or before it runs.
    bool mayBeHeld() const { return m_mayBeHeld; }
    void setMayBeHeld(bool mayBeHeld) { m_mayBeHeld = mayBeHeld; }
    // The server could not tell: the upload waits, not due, until the user chooses (sendAgain, or a
    // cancel). Any thread under its manager's lock.
    bool awaitsChoice() const { return m_awaitingChoice; }
    void setAwaitingChoice(bool awaiting) { m_awaitingChoice = awaiting; }
    // The user chose to send it again: it goes at the next dispatch, without asking the server.
    void sendAgain();
    // The job prefixes the server was known to hold before the attempt that may have reached it
    // (null when none were known): a job of the upload's making is one of the others.
    const std::shared_ptr<const QSet<QString>>& jobsBefore() const { return m_jobsBefore; }
    void setJobsBefore(std::shared_ptr<const QSet<QString>> jobs) { m_jobsBefore = std::move(jobs); }
    virtual bool isCancelled() const { return false; }
    // The file an upload sends; null for a download.
    virtual TransferedFile* file() const { return nullptr; }

    // Set by its thread just before the event that ends the transfer is posted (any thread reads it).
    void markEnded() { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    // An upload the engine made (a reloaded submission's) lets the interface own its file from now
    // on; true when it had an owner to let go of.
    virtual bool releaseOwner() { return false; }

    TransferInfo(const TransferInfo&) = delete;
    TransferInfo& operator=(const TransferInfo&) = delete;

protected:
    explicit TransferInfo(const QString& name);

private:
    QString m_name;
    bool m_retry = false;
    bool m_delivered = false;
    int m_failedAttempts = 0;
    QDeadlineTimer m_retryAt{0};
    std::atomic<bool> m_ended{false};
    bool m_mayBeHeld = false;
    std::atomic<bool> m_awaitingChoice{false};
    std::shared_ptr<const QSet<QString>> m_jobsBefore;
};

// The upload of one file or folder to a submit point: the interface's file, or one the engine
// made (given with its owner, which the transfer then keeps until it is deleted).
class SubmitInfo : public TransferInfo
{
public:
    SubmitInfo(const QString& flowId, const QString& submitPointId, const QString& metadataXml,
        TransferedFile* file, const QString& name, std::unique_ptr<OwnedUploadFile> owner = nullptr);
    ~SubmitInfo() override;

    void perform(TransferThread& thread) override;
    void cancel() override;
    void dropUnsent() override;
    bool isCancelled() const override;
    bool releaseOwner() override;

    QString flowId() const { return m_flowId; }
    QString submitPointId() const { return m_submitPointId; }
    QString metadataXml() const { return m_metadataXml; }
    TransferedFile* file() const override { return m_file; }
    // The submit point's name, by which the server's job tells where it was submitted; may be empty.
    QString submitPointName() const { return m_submitPointName; }
    void setSubmitPointName(const QString& name) { m_submitPointName = name; }

private:
    QString m_flowId;
    QString m_submitPointId;
    QString m_submitPointName;
    QString m_metadataXml;
    TransferedFile* m_file;
    std::unique_ptr<OwnedUploadFile> m_owner; // the file's, when the engine made it
};

// The download of a job, or of its report.
class DownloadInfo : public TransferInfo
{
public:
    DownloadInfo(const QString& flowId, const QString& checkPointId, const QString& jobId,
        const QString& name, bool report);

    void perform(TransferThread& thread) override;
    // A download is not cancelled by its info; stopping its thread cuts its call.
    void cancel() override {}

    QString flowId() const { return m_flowId; }
    QString checkPointId() const { return m_checkPointId; }
    QString jobId() const { return m_jobId; }
    bool isReport() const { return m_report; }

private:
    QString m_flowId;
    QString m_checkPointId;
    QString m_jobId;
    bool m_report;
};

// The upload of a local copy that replaces a job waiting at a check point; named by the job prefix.
class ReplaceInfo : public TransferInfo
{
public:
    // With an owner, the file is the transfer's until it is deleted.
    ReplaceInfo(const PushJobRecord& record, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner = nullptr);
    ~ReplaceInfo() override;

    void perform(TransferThread& thread) override;
    void cancel() override;
    void dropUnsent() override;
    bool isCancelled() const override;

    const PushJobRecord& record() const { return m_record; }
    TransferedFile* file() const override { return m_file; }

private:
    PushJobRecord m_record;
    TransferedFile* m_file; // the interface's, unless the owner holds it
    std::unique_ptr<OwnedUploadFile> m_owner;
};

} // namespace ClientLib09
