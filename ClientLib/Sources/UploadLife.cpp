#include "ClientLib/Sources/UploadLife.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ServiceBinding/CallResult.h"

#include <QFileInfo>

#include <algorithm>

namespace ClientLib09 {

namespace {

// A job that may be the upload's, whatever became of its name and size: the user's, in the flow,
// submitted to the point.
bool couldBe(const SentUpload& upload, const JobInfo09& job)
{
    return job.userName == upload.userName && job.flowId == upload.flowId
        && (upload.pointName.isEmpty() || job.submittedTo == upload.pointName);
}

// A job that shows exactly what the upload sent: its name, and its size and file count where the
// record carries them.
bool showsExactly(const SentUpload& upload, const JobInfo09& job)
{
    if (!couldBe(upload, job) || job.name != upload.jobName)
        return false;
    if (job.fileInfo.sizeKnown && upload.contentSize >= 0 && job.fileInfo.size != upload.contentSize)
        return false;
    return upload.filesCount < 0 || job.fileInfo.filesCountUnknown || job.fileInfo.filesCount == upload.filesCount;
}

} // namespace

QString jobOfUpload(const SentUpload& upload, const QList<JobInfo09>& jobsSince, const QSet<QString>& claimed,
    const QList<SentUpload>& others)
{
    const auto sentByAnother = [&others](const JobInfo09& job) {
        return std::any_of(others.cbegin(), others.cend(), [&job](const SentUpload& other) { return showsExactly(other, job); });
    };
    QList<const JobInfo09*> left;
    for (const JobInfo09& job : jobsSince) {
        if (claimed.contains(job.prefix) || !couldBe(upload, job))
            continue;
        if (sentByAnother(job) && !showsExactly(upload, job))
            continue;
        left.append(&job);
    }
    if (left.size() != 1 || !showsExactly(upload, *left.first()) || sentByAnother(*left.first()))
        return QString();
    return left.first()->prefix;
}

bool replacementTookEffect(const PushJobRecord& record, const SentUpload& upload, const QList<JobInfo09>& jobs)
{
    for (const JobInfo09& job : jobs) {
        if (job.prefix != record.jobPrefix)
            continue;
        if (waitsAtCheckPoint(record, job))
            return false;
        if (!job.fileInfo.sizeKnown || upload.contentSize < 0 || job.fileInfo.size != upload.contentSize)
            return false;
        const QString type = QFileInfo(upload.jobName).suffix();
        return type.isEmpty() || job.fileInfo.fileType.isEmpty()
            || type.compare(job.fileInfo.fileType, Qt::CaseInsensitive) == 0;
    }
    return false;
}

UploadLife::UploadLife(const QString& name, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner)
    : TransferInfo(name), m_file(file), m_owner(std::move(owner)), m_timings(TransferTimings::current())
{
}

UploadLife::~UploadLife()
{
    // A stopped upload's thread has ended: the interface may have let the file go meanwhile.
    if (m_heldWhileStopped)
        letGoStoppedUpload(m_file);
}

bool UploadLife::isCancelled() const
{
    return m_file && m_file->isCancelled();
}

void UploadLife::cancel()
{
    // Once ended, the interface may have deleted the file.
    if (m_file && !hasEnded())
        m_file->cancel();
}

void UploadLife::holdWhileStopped()
{
    if (m_heldWhileStopped || !m_file || hasEnded())
        return;
    m_heldWhileStopped = true;
    holdStoppedUpload(m_file);
}

bool UploadLife::releaseOwner()
{
    if (!m_owner)
        return false;
    m_owner->release();
    m_owner.reset();
    return true;
}

UploadLife::Step UploadLife::nextStep() const
{
    const bool due = m_dueAt.hasExpired();
    switch (m_state) {
    case State::ToList:
        return isCancelled() ? Step::Send : due ? Step::ListJobs : Step::None;
    case State::ToSend:
        return due || isCancelled() ? Step::Send : Step::None;
    case State::ToAsk:
    case State::Unsure:
        // A cancelled one ends at its next turn, without a call.
        if (isCancelled())
            return m_questionOut ? Step::None : Step::Send;
        if (m_questionOut || !due || (m_state == State::Unsure && !m_keepsAsking))
            return Step::None;
        return Step::Ask;
    case State::Listing:
    case State::Running:
    case State::Ended:
        break;
    }
    return Step::None;
}

void UploadLife::listingAsked(bool compress)
{
    m_state = State::Listing;
    m_file->setStatus(compress ? TransferedFile::SendingCompressed : TransferedFile::Sending);
}

void UploadLife::jobsListed(std::shared_ptr<const QSet<QString>> jobs)
{
    if (m_state != State::Listing)
        return;
    m_jobsBefore = std::move(jobs);
    m_state = State::ToSend;
}

void UploadLife::listingFailed()
{
    if (m_state == State::Listing)
        m_state = State::ToList;
}

std::shared_ptr<ServerJobsQuestion> UploadLife::question(ServerJobsQuestion::Reply reply)
{
    m_questionOut = true;
    return makeQuestion(std::move(reply));
}

bool UploadLife::serverAnswered(const ServerJobs& answer, const OtherUploads& besides)
{
    m_questionOut = false;
    // The user chose meanwhile, or it was cancelled.
    if ((m_state != State::ToAsk && m_state != State::Unsure) || isCancelled())
        return false;
    if (!answer.answered) {
        backOff();
        return false;
    }
    QString prefix;
    if (isItsOwn(answer, besides, &prefix)) {
        m_jobPrefix = prefix;
        end(TransferedFile::Sent);
        return true;
    }
    waitForUser();
    return false;
}

bool UploadLife::sendAgain()
{
    if (m_state != State::Unsure)
        return false;
    m_state = State::ToList;
    m_keepsAsking = false;
    m_backOffs = 0;
    m_dueAt.setRemainingTime(0);
    // Queued for its turn as a new upload is: the user's choice is made, no longer offered.
    m_file->setStatus(TransferedFile::WaitingForConnection);
    return true;
}

void UploadLife::handsOver(const QString& userName)
{
    m_mayHaveMadeJob = true;
    m_sentAs = describe(userName);
}

void UploadLife::startWaitingForUser(const QString& userName)
{
    handsOver(userName);
    waitForUser();
}

void UploadLife::dropUnsent()
{
    m_state = State::Ended;
    if (!m_file || hasEnded())
        return;
    m_file->cancel();
    m_file->setStatus(TransferedFile::Error);
    markEnded();
}

void UploadLife::perform(TransferThread& thread)
{
    if (!m_file) {
        m_state = State::Ended;
        return;
    }
    m_state = State::Running;
    if (isCancelled()) {
        end(TransferedFile::Error);
        return;
    }
    // Nothing to send: the interface shows why. Tried again, as any failed attempt, in case it comes
    // back (a drive attached again).
    if (!QFileInfo::exists(m_file->path())) {
        failed(TransferedFile::Error, TransferFailure::SourceGone);
        return;
    }
    attemptEnded(sendOn(thread));
}

void UploadLife::attemptEnded(const Attempt& attempt)
{
    if (attempt.result == sarvolt::kCallOk) {
        m_jobPrefix = attempt.jobId;
        end(answeredAsSent(attempt) ? TransferedFile::Sent : TransferedFile::Error);
        return;
    }
    if (isCancelled()) {
        end(TransferedFile::Error);
        return;
    }
    // The server had every byte and gave no verdict (a gateway's page is not its word): it may hold it,
    // or still be reading or storing it. Sent again, it could make a second job.
    if (attempt.wentWhole && sarvolt::speakerOf(attempt.result) != sarvolt::Speaker::Server && mayMakeJob()) {
        m_file->releaseStream();
        m_keepsAsking = canAsk();
        if (!m_keepsAsking) {
            waitForUser();
            return;
        }
        m_file->setStatus(TransferedFile::Unconfirmed);
        m_state = State::ToAsk;
        m_dueAt.setRemainingTime(0);
        return;
    }
    failed(TransferedFile::Error, TransferFailure::Unknown);
}

void UploadLife::failed(int status, TransferFailure failure)
{
    m_file->setStatus(status, failure);
    // The next attempt starts with a fresh packer; the path stays for it.
    m_file->releaseStream();
    m_state = State::ToList;
    backOff();
}

void UploadLife::waitForUser()
{
    m_state = State::Unsure;
    m_file->setStatus(TransferedFile::Unconfirmed, TransferFailure::MayBeHeld);
    if (m_keepsAsking)
        backOff();
}

void UploadLife::end(int status)
{
    m_state = State::Ended;
    m_delivered = status == TransferedFile::Sent;
    m_file->setStatus(status);
    // From the release on the interface may delete the file: a cancel no longer reaches it.
    markEnded();
    postResultEvent(new ReleaseTransferedJobEvent(releaseName()));
}

void UploadLife::backOff()
{
    m_dueAt.setRemainingTime(m_timings.retryDelayMs(++m_backOffs));
}

SubmitInfo::SubmitInfo(const QString& flowId, const QString& submitPointId, const QString& metadataXml,
    TransferedFile* file, const QString& name, std::unique_ptr<OwnedUploadFile> owner)
    : UploadLife(name, file, std::move(owner))
    , m_flowId(flowId)
    , m_submitPointId(submitPointId)
    , m_metadataXml(metadataXml)
{
}

SentUpload UploadLife::describeFile(const QString& userName, const QString& flowId, const QString& pointName) const
{
    SentUpload sent {userName, flowId, pointName, QString(), -1, -1};
    if (m_file) {
        sent.jobName = m_file->name();
        sent.contentSize = m_file->contentSize();
        sent.filesCount = m_file->isFile() ? -1 : m_file->contentFileCount();
    }
    return sent;
}

SentUpload SubmitInfo::describe(const QString& userName) const
{
    return describeFile(userName, m_flowId, m_submitPointName);
}

UploadLife::Attempt SubmitInfo::sendOn(TransferThread& thread)
{
    return thread.submitUpload(*this);
}

bool SubmitInfo::answeredAsSent(const Attempt&) const
{
    return true;
}

std::shared_ptr<ServerJobsQuestion> SubmitInfo::makeQuestion(ServerJobsQuestion::Reply reply) const
{
    return ServerJobsQuestion::jobsBesides(jobsBefore(), std::move(reply));
}

bool SubmitInfo::isItsOwn(const ServerJobs& answer, const OtherUploads& besides, QString* prefix) const
{
    *prefix = jobOfUpload(sentAs(), answer.jobs, besides.claimed, besides.others);
    return !prefix->isEmpty();
}

ReplaceInfo::ReplaceInfo(const PushJobRecord& record, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner)
    : UploadLife(record.jobPrefix, file, std::move(owner)), m_record(record)
{
}

SentUpload ReplaceInfo::describe(const QString& userName) const
{
    return describeFile(userName, m_record.flowId, QString());
}

UploadLife::Attempt ReplaceInfo::sendOn(TransferThread& thread)
{
    return thread.replaceUpload(*this);
}

QString ReplaceInfo::releaseName() const
{
    return jobKey(ulong(m_record.serverId), m_record.jobPrefix);
}

bool ReplaceInfo::answeredAsSent(const Attempt& attempt) const
{
    return attempt.isReplaced != 0;
}

std::shared_ptr<ServerJobsQuestion> ReplaceInfo::makeQuestion(ServerJobsQuestion::Reply reply) const
{
    return ServerJobsQuestion::records({m_record.jobPrefix}, std::move(reply));
}

bool ReplaceInfo::isItsOwn(const ServerJobs& answer, const OtherUploads&, QString* prefix) const
{
    if (!replacementTookEffect(m_record, sentAs(), answer.jobs))
        return false;
    *prefix = m_record.jobPrefix;
    return true;
}

} // namespace ClientLib09
