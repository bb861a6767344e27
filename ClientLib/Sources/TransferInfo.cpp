#include "ClientLib/Sources/TransferInfo.h"

#include "ClientLib/Sources/TransferThread.h"

namespace ClientLib09 {

TransferInfo::TransferInfo(const QString& name) : m_name(name)
{
}

TransferInfo::~TransferInfo() = default;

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

} // namespace ClientLib09
