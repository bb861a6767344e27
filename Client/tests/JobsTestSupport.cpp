/*
 * Builds job records and upload objects with fixed, predictable values. A placeholder job is made
 * in two steps: newUpload() creates the file and its progressor, and placeholder() stores those
 * same pointers in the record.
 */
#include "JobsTestSupport.h"

#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

namespace JobsTest {

JobInfo09 serverJob(ulong connectionId, const QString& prefix, int status)
{
    JobInfo09 job;
    // Connection 101 with prefix "A1" gives the id "101_A1".
    job.id = QStringLiteral("%1_%2").arg(connectionId).arg(prefix);
    job.prefix = prefix;
    job.connectionId = uint(connectionId);
    job.status = status;
    job.name = prefix + QStringLiteral(".pdf");
    job.userName = QStringLiteral("operator");
    job.fileInfo.fileType = QStringLiteral("pdf");
    job.isJobAccessible = true;
    return job;
}

Upload newUpload(int status)
{
    Upload upload;
    // The progressor comes first because the file takes it in its constructor; both then get the
    // same status.
    upload.progressor = new TransferProgressor;
    upload.file = new TransferedFile(QStringLiteral("/nonexistent/upload.pdf"), upload.progressor);
    upload.file->setStatus(status);
    upload.progressor->setStatus(status);
    return upload;
}

JobInfo09 placeholder(ulong connectionId, int number, const Upload& upload)
{
    JobInfo09 job;
    job.id = QStringLiteral("%1_%2").arg(connectionId).arg(number);
    job.connectionId = uint(connectionId);
    job.status = JobStatusSubmitting;
    job.name = QStringLiteral("upload.pdf");
    // Only the pointers are copied, so two placeholders made from one upload would share its
    // objects.
    job.transferedFile = upload.file;
    job.transferProgressor = upload.progressor;
    return job;
}

} // namespace JobsTest
