#include "tests/TorvexTestServer/SubmissionOutcomes.h"

#include "tests/TorvexTestServer/DemoMode.h"
#include "tests/TorvexTestServer/DimeStreams.h"
#include "tests/TorvexTestServer/ServerState.h"
#include "tests/TorvexTestServer/SubmittedJobs.h"

#include "stdsoap2.h"

#include <QFileInfo>

#include <algorithm>

namespace TorvexTestServer {

namespace {

// A replacement that routes its job on takes effect: the job takes the replacing file and leaves its
// check point.
void routeReplacement(Fixture &fixture, const UploadRecord &upload)
{
    JobFixture *job = fixture.findJob(upload.fields.value(QStringLiteral("jobId")));
    if (!job || !job->alert || job->replaceResult == 0)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    takeFiles(*job, upload, upload.fields.value(QStringLiteral("fileName")), now);
    leaveCheckPoint(*job, upload.fields.value(QStringLiteral("jobName")),
                    upload.fields.value(QStringLiteral("metadataXmlStr")));
    demoStatus(QStringLiteral("Processing"), &job->type, &job->state);
    job->inStateSince = now;
}

} // namespace

void SubmissionOutcomes::loseAnswersOf(const QString &originContains, AnswerLoss when, bool held)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_losses << Loss{originContains, when, held};
}

void SubmissionOutcomes::takeLater(bool later)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_later = later;
}

void SubmissionOutcomes::routeAtOnce(bool atOnce)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routeAtOnce = atOnce;
}

int SubmissionOutcomes::releaseLater()
{
    QList<std::function<void(Fixture &)>> changes;
    ServerState *state = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        changes.swap(m_laterChanges);
        state = m_laterState;
    }
    if (state) {
        QMutexLocker lock(&state->fixtureMutex);
        for (const auto &change : std::as_const(changes))
            change(state->fixture);
    }
    return int(changes.size());
}

void SubmissionOutcomes::holdAnswers(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = hold;
    }
    if (!hold)
        releaseAnswers();
}

void SubmissionOutcomes::releaseAnswers()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_releases;
    }
    m_released.notify_all();
}

int SubmissionOutcomes::heldAnswers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

void SubmissionOutcomes::renameAtPoint(const QString &pointId, const QString &suffix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_renames.insert(pointId, suffix);
}

void SubmissionOutcomes::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
}

void SubmissionOutcomes::waitForRelease(std::unique_lock<std::mutex> &lock)
{
    ++m_held;
    const quint64 releases = m_releases;
    m_released.wait(lock, [&] { return m_releases != releases || m_stopping; });
    --m_held;
}

int SubmissionOutcomes::keepForLater(ServerState &state, struct soap *context, std::unique_lock<std::mutex> &lock,
                                     std::function<void(Fixture &)> change)
{
    m_laterChanges << std::move(change);
    m_laterState = &state;
    lock.unlock();
    dropConnection(context);
    return SOAP_STOP;
}

int SubmissionOutcomes::take(ServerState &state, struct soap *context, const UploadRecord &upload, int number,
                             std::wstring &jobId)
{
    JobFixture job;
    {
        QMutexLocker lock(&state.fixtureMutex);
        job = submittedJob(state.fixture, upload, number, QDateTime::currentDateTime());
    }
    const QString origin = upload.fields.value(QStringLiteral("jobOrigin"));
    std::unique_lock<std::mutex> lock(m_mutex);
    const QString suffix = m_renames.value(job.pointId);
    if (!suffix.isEmpty())
        job.name = QFileInfo(job.name).completeBaseName() + suffix;
    if (m_later)
        return keepForLater(state, context, lock, [job](Fixture &fixture) { fixture.jobs << job; });
    const auto planned = std::find_if(m_losses.cbegin(), m_losses.cend(),
                                      [&origin](const Loss &loss) { return origin.contains(loss.originContains); });
    const bool losing = planned != m_losses.cend();
    const Loss loss = losing ? *planned : Loss{};
    if (losing)
        m_losses.erase(planned);
    if (losing && loss.when == AnswerLoss::BeforeJob) {
        if (loss.held)
            waitForRelease(lock);
        lock.unlock();
        dropConnection(context);
        return SOAP_STOP;
    }
    {
        // The job is the server's from now on, whether or not the answer reaches the client.
        QMutexLocker fixtureLock(&state.fixtureMutex);
        state.fixture.jobs << job;
    }
    if (losing) {
        if (loss.held)
            waitForRelease(lock);
        lock.unlock();
        dropConnection(context);
        return SOAP_STOP;
    }
    if (m_hold)
        waitForRelease(lock);
    jobId = job.prefix.toStdWString();
    return SOAP_OK;
}

int SubmissionOutcomes::takeReplacement(ServerState &state, struct soap *context, const UploadRecord &upload)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (upload.connectionIds.isEmpty())
        return SOAP_OK;
    // Routed on later, or before the answer goes.
    if (m_later)
        return keepForLater(state, context, lock, [upload](Fixture &fixture) { routeReplacement(fixture, upload); });
    if (m_routeAtOnce) {
        lock.unlock();
        QMutexLocker fixtureLock(&state.fixtureMutex);
        routeReplacement(state.fixture, upload);
    }
    return SOAP_OK;
}

void SubmissionOutcomes::takePush(ServerState &state, const PushRecord &push, int result)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_routeAtOnce || result != 0)
            return;
    }
    QMutexLocker fixtureLock(&state.fixtureMutex);
    JobFixture *job = state.fixture.findJob(push.jobId);
    if (!job || !job->alert)
        return;
    leaveCheckPoint(*job, push.jobName, push.metadataXml);
    demoStatus(QStringLiteral("Processing"), &job->type, &job->state);
    job->inStateSince = QDateTime::currentDateTime();
}

JobFixture jobOfAnotherClient(const Fixture &fixture, const QString &user, const QString &pointId,
                              const QString &name, qint64 size, const QDateTime &initiated)
{
    JobFixture job;
    job.prefix = QStringLiteral("O%1").arg(fixture.jobs.size() + 1);
    for (const SubmitPointFixture &point : fixture.submitPoints) {
        if (point.pointId == pointId) {
            job.flowId = point.flowId;
            job.flowName = point.flowName;
            job.pointId = point.pointId;
            job.pointName = point.pointName;
            job.submittedTo = point.pointName;
        }
    }
    job.name = name;
    job.userName = user;
    job.fileSize = size;
    job.fileType = QFileInfo(name).suffix().toLower();
    job.initiated = initiated;
    job.modified = initiated;
    demoStatus(QStringLiteral("Submitted"), &job.type, &job.state);
    job.inStateSince = initiated;
    return job;
}

} // namespace TorvexTestServer
