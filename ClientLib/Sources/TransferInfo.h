#pragma once

#include <QString>

#include <atomic>

class TransferedFile;

namespace ClientLib09 {

class TransferThread;
class UploadLife;

// One waiting, running or finished transfer of a transfer manager. Its name is what the interface
// knows it by: what a cancellation names and what the release events carry. An upload is an
// UploadLife (UploadLife.h), which decides its own course; a download runs once.
class TransferInfo
{
public:
    virtual ~TransferInfo();

    // Runs the transfer on the given thread.
    virtual void perform(TransferThread& thread) = 0;
    // Asks a running or waiting transfer to stop at its next step.
    virtual void cancel() = 0;
    // The upload's life; null for a download.
    virtual UploadLife* asUpload() { return nullptr; }
    // The file an upload sends; null for a download.
    virtual TransferedFile* file() const { return nullptr; }
    // Whether the work reached the server whole (an upload that ended Sent). Kept here, not read from
    // the interface's file, which the interface may let go once the upload's release told it so.
    virtual bool delivered() const { return false; }
    // Stopped while its thread still runs: an upload keeps its file from the interface's deleteUpload
    // until the transfer is deleted.
    virtual void holdWhileStopped() {}

    QString name() const { return m_name; }

    // Set by its thread just before the event that ends the transfer is posted (any thread reads it).
    void markEnded() { m_ended = true; }
    bool hasEnded() const { return m_ended; }

    TransferInfo(const TransferInfo&) = delete;
    TransferInfo& operator=(const TransferInfo&) = delete;

protected:
    explicit TransferInfo(const QString& name);

private:
    QString m_name;
    std::atomic<bool> m_ended{false};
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

} // namespace ClientLib09
