// Submitting: the placeholders of separate jobs or of one job folder, handed to the engine and the
// jobs pane.
#include "Client/Submitting/SubmittingDialog.h"

#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/PlainMessageBox.h"
#include "Client/Submitting/JobFolder.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace Client09 {

using ClientLib09::ServerProxy;
using ClientLib09::SubmitPointRecord;

namespace {

// A new upload of the path with a progressor of its own; the engine and then the jobs pane own both.
TransferedFile* newUpload(const QString& path)
{
    return new TransferedFile(path, new TransferProgressor);
}

// The upload's placeholder in status Submitting, under the upload's name.
JobInfo09 placeholder(const SubmitPointRecord& point, TransferedFile* file)
{
    return ServerProxy::makeSubmitJobInfo(point, file, static_cast<TransferProgressor*>(file->progressor()));
}

} // namespace

void SubmittingDialog::startSubmit()
{
    // A point whose connection went meanwhile goes with it: the dialog stays open, OK off saying why.
    const bool hadCurrent = isCurrentValid();
    dropPointsOfGoneConnections();
    if (!isCurrentValid()) {
        if (!hadCurrent)
            accept();
        return;
    }
    SubmitPointRecord point = m_points.at(m_currentIndex);
    point.metadataXml = m_explorer->values();
    QList<JobInfo09> jobs;
    if (isOneJobFolder()) {
        // A job folder that could not be made leaves the dialog open with nothing queued.
        if (!jobFolderJob(point, jobs))
            return;
    } else {
        jobs = separateJobs(point);
    }
    if (!jobs.isEmpty()) {
        ServerProxy::instance()->submitFiles(point, jobs);
        if (m_pane)
            m_pane->addJobs(jobs);
    }
    accept();
}

QList<JobInfo09> SubmittingDialog::separateJobs(const SubmitPointRecord& point) const
{
    const bool deleteOriginals = m_keepOrDelete->currentIndex() == DeleteOriginals;
    const QString jobName = m_jobName->text();
    // Only a single path can be "1 Job" here: it takes the job name, keeping a file's suffix.
    const bool named = !jobName.isEmpty() && m_submitAs->currentIndex() == OneJob;
    QList<JobInfo09> jobs;
    for (const QString& path : m_files) {
        TransferedFile* file = newUpload(path);
        file->setRemoveAfterTransfer(deleteOriginals);
        if (named) {
            const QFileInfo info(path);
            const QString suffix = info.isDir() ? QString() : info.suffix();
            file->setName(suffix.isEmpty() ? jobName : jobName + QLatin1Char('.') + suffix);
        }
        jobs.append(placeholder(point, file));
    }
    return jobs;
}

bool SubmittingDialog::jobFolderJob(const SubmitPointRecord& point, QList<JobInfo09>& jobs)
{
    const QString privateFolder = JobFolder::privateFolder(applicationDataPath());
    const QString folder = JobFolder::create(privateFolder);
    if (folder.isEmpty()) {
        showCantSubmit(tr("Failed to create a job folder in %1")
                           .arg(privateFolder.isEmpty() ? applicationDataPath() : privateFolder));
        return false;
    }
    QString failed;
    if (!JobFolder::copyInto(folder, m_files, &failed)) {
        // Copies made so far go with the folder; no original is touched.
        JobFolder::remove(folder);
        showCantSubmit(tr("Failed to copy %1 to %2").arg(failed, folder));
        return false;
    }
    TransferedFile* file = newUpload(folder);
    // The folder is the client's own copy; the originals go with it once the upload was sent.
    file->setRemoveAfterTransfer(true);
    if (m_keepOrDelete->currentIndex() == DeleteOriginals)
        file->setAlsoRemoveAfterTransfer(m_files);
    // Never the folder's own temporary name.
    const QString jobName = m_jobName->text().isEmpty() ? proposedJobName(m_files) : m_jobName->text();
    if (!jobName.isEmpty())
        file->setName(jobName);
    jobs.append(placeholder(point, file));
    return true;
}

void SubmittingDialog::showCantSubmit(const QString& text)
{
    // The paths in the texts are shown as they are.
    showPlainMessage(this, QMessageBox::Critical, tr("Can't submit job"), text);
}

} // namespace Client09
