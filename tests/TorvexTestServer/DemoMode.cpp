#include "tests/TorvexTestServer/DemoMode.h"

#include "tests/TorvexTestServer/SubmittedJobs.h"
#include "tests/TorvexTestServer/TestServer.h"

namespace TorvexTestServer {

namespace {

const QString kSubmitted = QStringLiteral("Submitted");
const QString kProcessing = QStringLiteral("Processing");
const QString kOnHold = QStringLiteral("On hold");
const QString kCompleted = QStringLiteral("Completed");

void setStatus(JobFixture &job, const QString &status, const QDateTime &now)
{
    demoStatus(status, &job.type, &job.state);
    job.inStateSince = now;
    job.onHoldSince = status == kOnHold ? now : QDateTime();
}

} // namespace

bool demoStatus(const QString &name, int *type, QString *state)
{
    // The job types are the statuses the client shows; the state is the server's own word.
    static const QMap<QString, QPair<int, QString>> statuses = {{kSubmitted, {1, QStringLiteral("Waiting")}},
                                                               {kProcessing, {4, kProcessing}},
                                                               {kOnHold, {5, kOnHold}},
                                                               {kCompleted, {7, kCompleted}}};
    const auto it = statuses.constFind(name);
    if (it == statuses.cend())
        return false;
    *type = it->first;
    *state = it->second;
    return true;
}

DemoMode::DemoMode(TestServer &server, const DemoSetup &setup)
    : m_server(server), m_setup(setup)
{
}

void DemoMode::advance(const QDateTime &now)
{
    const QList<PushRecord> pushes = m_server.journal().pushes();
    const QList<UploadRecord> uploads = m_server.journal().uploads();
    m_server.updateFixture([&](Fixture &fixture) {
        for (; m_pushesSeen < pushes.size(); ++m_pushesSeen)
            route(fixture, pushes.at(m_pushesSeen), now);
        for (; m_uploadsSeen < uploads.size(); ++m_uploadsSeen) {
            const UploadRecord &upload = uploads.at(m_uploadsSeen);
            if (!upload.streamComplete)
                continue;
            // The server made a job of the submission (SubmittedJobs.h): it moves on from there.
            if (upload.operation == QLatin1String("SubmitFile08"))
                plan(QStringLiteral("S%1").arg(m_uploadsSeen + 1), {kProcessing, kCompleted}, now);
            else if (upload.operation == QLatin1String("ReplaceFile08"))
                replace(fixture, upload, now);
        }
        moveOn(fixture, now);
    });
}

void DemoMode::route(Fixture &fixture, const PushRecord &push, const QDateTime &now)
{
    JobFixture *job = fixture.findJob(push.jobId);
    // A push the server refused, or of a job no longer waiting, changes nothing.
    if (!job || !job->alert || job->pushResult != 0)
        return;
    QString target = kCompleted;
    for (const PushConnectionFixture &connection : std::as_const(job->pushConnections)) {
        if (push.connectionIds.contains(connection.id) && m_setup.routes.contains(connection.name)) {
            target = m_setup.routes.value(connection.name);
            break;
        }
    }
    leaveCheckPoint(*job, push.jobName, push.metadataXml);
    // The job leaves the check point for the element behind it, which works on it first.
    const bool throughProcessing = target == kCompleted;
    setStatus(*job, throughProcessing ? kProcessing : target, now);
    plan(job->prefix, throughProcessing ? QStringList{target} : QStringList(), now);
}

void DemoMode::replace(Fixture &fixture, const UploadRecord &upload, const QDateTime &now)
{
    const QString jobId = upload.fields.value(QStringLiteral("jobId"));
    JobFixture *job = fixture.findJob(jobId);
    // A replacement the server refused, or of a job no longer waiting, changes nothing.
    if (!job || !job->alert || job->replaceResult == 0)
        return;
    takeFiles(*job, upload, upload.fields.value(QStringLiteral("fileName")), now);
    // The route sent with the replacement takes the job on as a push would; without one it waits on.
    if (upload.connectionIds.isEmpty())
        return;
    PushRecord push;
    push.flowId = upload.fields.value(QStringLiteral("flowId"));
    push.checkPointId = upload.fields.value(QStringLiteral("checkPointId"));
    push.jobId = jobId;
    push.jobName = upload.fields.value(QStringLiteral("jobName"));
    push.metadataXml = upload.fields.value(QStringLiteral("metadataXmlStr"));
    push.connectionIds = upload.connectionIds;
    route(fixture, push, now);
}

void DemoMode::plan(const QString &prefix, const QStringList &later, const QDateTime &now)
{
    QList<Step> steps;
    for (int i = 0; i < later.size(); ++i)
        steps << Step{now.addSecs(qint64(m_setup.stepSeconds) * (i + 1)), later.at(i)};
    if (steps.isEmpty())
        m_plans.remove(prefix);
    else
        m_plans.insert(prefix, steps);
}

void DemoMode::moveOn(Fixture &fixture, const QDateTime &now)
{
    for (auto it = m_plans.begin(); it != m_plans.end();) {
        JobFixture *job = fixture.findJob(it.key());
        QList<Step> &steps = it.value();
        while (job && !steps.isEmpty() && steps.first().due <= now) {
            setStatus(*job, steps.first().status, steps.first().due);
            steps.removeFirst();
        }
        if (!job || steps.isEmpty())
            it = m_plans.erase(it);
        else
            ++it;
    }
}

} // namespace TorvexTestServer
