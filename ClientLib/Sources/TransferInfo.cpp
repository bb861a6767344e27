#include "ClientLib/Sources/TransferInfo.h"

#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"

namespace ClientLib09 {

namespace {

void endUnsent(TransferedFile* file)
{
    if (!file)
        return;
    file->cancel();
    file->setStatus(TransferedFile::Error);
}

} // namespace

TransferInfo::TransferInfo(const QString& name) : m_name(name)
{
}

TransferInfo::~TransferInfo() = default;

void TransferInfo::scheduleRetry(int delayMs)
{
    ++m_failedAttempts;
    m_retryAt.setRemainingTime(delayMs);
}

void TransferInfo::sendAgain()
{
    m_mayBeHeld = false;
    m_awaitingChoice = false;
    m_retryAt.setRemainingTime(0);
}

SubmitInfo::SubmitInfo(const QString& flowId, const QString& submitPointId,
    const QString& metadataXml, TransferedFile* file, const QString& name, std::unique_ptr<OwnedUploadFile> owner)
    : TransferInfo(name)
    , m_flowId(flowId)
    , m_submitPointId(submitPointId)
    , m_metadataXml(metadataXml)
    , m_file(file)
    , m_owner(std::move(owner))
{
}

SubmitInfo::~SubmitInfo() = default;

void SubmitInfo::perform(TransferThread& thread)
{
    thread.submitUpload(*this);
}

void SubmitInfo::cancel()
{
    if (m_file)
        m_file->cancel();
}

void SubmitInfo::dropUnsent()
{
    endUnsent(m_file);
}

bool SubmitInfo::isCancelled() const
{
    return m_file && m_file->isCancelled();
}

bool SubmitInfo::releaseOwner()
{
    if (!m_owner)
        return false;
    m_owner->release();
    m_owner.reset();
    return true;
}

DownloadInfo::DownloadInfo(const QString& flowId, const QString& checkPointId,
    const QString& jobId, const QString& name, bool report)
    : TransferInfo(name)
    , m_flowId(flowId)
    , m_checkPointId(checkPointId)
    , m_jobId(jobId)
    , m_report(report)
{
}

void DownloadInfo::perform(TransferThread& thread)
{
    thread.download(*this);
}

ReplaceInfo::ReplaceInfo(const PushJobRecord& record, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner)
    : TransferInfo(record.jobPrefix), m_record(record), m_file(file), m_owner(std::move(owner))
{
}

ReplaceInfo::~ReplaceInfo() = default;

void ReplaceInfo::perform(TransferThread& thread)
{
    thread.replaceUpload(*this);
}

void ReplaceInfo::cancel()
{
    if (m_file)
        m_file->cancel();
}

void ReplaceInfo::dropUnsent()
{
    endUnsent(m_file);
}

bool ReplaceInfo::isCancelled() const
{
    return m_file && m_file->isCancelled();
}

} // namespace ClientLib09
