#include "ClientLib/Sources/SubmitJobInfo.h"

#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <atomic>

namespace ClientLib09 {

namespace {

// Submission placeholders are numbered across every server for the life of the process.
std::atomic<int> s_placeholderCount {0};

} // namespace

JobInfo09 makeSubmitJobInfo(const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor)
{
    return submitJobInfo(point, jobKey(ulong(point.serverId), QString::number(++s_placeholderCount)), file, progressor);
}

JobInfo09 submitJobInfo(
    const SubmitPointRecord& point, const QString& id, TransferedFile* file, TransferProgressor* progressor)
{
    JobInfo09 job;
    job.id = id;
    job.status = JobStatusSubmitting;
    job.pointId = point.pointId;
    job.pointName = point.pointName;
    job.flowId = point.flowId;
    job.transferedFile = file;
    job.transferProgressor = progressor;
    job.connectionId = ulong(point.serverId);
    job.serverName = point.serverName;
    job.flowName = point.flowName;
    if (file) {
        job.name = file->name();
        job.fileInfo.setSize(file->size());
    }
    job.isJobAccessible = false;
    return job;
}

} // namespace ClientLib09
