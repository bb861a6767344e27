#include "ClientLib/Sources/HeldUploadLookup.h"

#include "ClientLib/Sources/ClientRequestCalls.h"
#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/FlowsLayoutRequest.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/UserJobsRequest.h"

#include "Mantlelib/Requests/BasicRequestCollector.h"
#include "ServiceBinding/CallResult.h"

#include <QEventLoop>

namespace ClientLib09 {

namespace {

// The available prefixes of a prefix-list answer; the events of the pane's own request are not sent.
class PrefixListRequest : public FlowsLayoutRequest
{
public:
    PrefixListRequest(const LookupAsker& asker, bool& answered, QStringList& available)
        : FlowsLayoutRequest(asker.userName, asker.informationPeriod, asker.serverName, asker.serverId, nullptr)
        , m_answered(answered)
        , m_available(available)
    {
    }

protected:
    void deliver(const QList<SubmitPointRecord>&, const QStringList* available, const QStringList&) override
    {
        if (!available)
            return;
        m_answered = true;
        m_available = *available;
    }

private:
    bool& m_answered;
    QStringList& m_available;
};

// The job records of a user-jobs answer, kept instead of posted.
class JobRecordsRequest : public UserJobsRequest
{
public:
    JobRecordsRequest(const LookupAsker& asker, const QStringList& prefixes, int& answered, QList<JobInfo09>& jobs)
        : UserJobsRequest(asker.userName, asker.informationPeriod, asker.serverName, asker.serverId, prefixes, nullptr)
        , m_answered(answered)
        , m_jobs(jobs)
    {
    }

    void deliverCompleteAnswer() override
    {
        if (!answer().hasResult)
            return;
        ++m_answered;
        m_jobs.append(answer().jobs);
    }

private:
    int& m_answered;
    QList<JobInfo09>& m_jobs;
};

// A scheduler that sends its rounds through one proxy, in the calling thread, and runs until the
// requests given to run are let go.
class LookupCollector : public QVCore::BasicRequestCollector
{
public:
    explicit LookupCollector(sarvolt::Service& proxy)
        : QVCore::BasicRequestCollector(RequestTexts::clientMajorVersion(), RequestTexts::clientReleaseType(),
            RequestTexts::clientBuildNumber(), RequestTexts::clientUpdateNumber())
        , m_proxy(proxy)
    {
        setPollInterval(ConnectionTimings::current().requestPollIntervalMs);
    }

    // Takes the requests; false when one of them failed.
    bool run(const QList<QVCore::BasicRequest*>& requests)
    {
        m_pending = int(requests.size());
        m_failed = false;
        addRequests(requests);
        if (m_pending > 0)
            m_loop.exec();
        return !m_failed;
    }

protected:
    bool sendRequest(const QString& request, QByteArray& answer) override
    {
        return sendClientRequest(m_proxy, request, answer) == sarvolt::kCallOk;
    }
    bool checkRequestStatus(const QList<int>& requestIds, QByteArray& answer) override
    {
        return checkClientRequestStatus(m_proxy, requestIds, answer) == sarvolt::kCallOk;
    }
    bool abortRequests(const QList<int>& requestIds, QByteArray& answer) override
    {
        return abortClientRequests(m_proxy, requestIds, answer) == sarvolt::kCallOk;
    }
    void requestRemoved(QVCore::BasicRequest* request) override
    {
        if (request->getStatus() != QVCore::BasicRequest::Complete)
            m_failed = true;
        if (--m_pending == 0)
            m_loop.quit();
    }

private:
    sarvolt::Service& m_proxy;
    QEventLoop m_loop;
    int m_pending = 0;
    bool m_failed = false;
};

// The records of the prefixes' jobs; false when an answer did not come.
bool readJobs(sarvolt::Service& proxy, const LookupAsker& asker, const QStringList& prefixes, QList<JobInfo09>& jobs)
{
    int answered = 0;
    LookupCollector collector(proxy);
    QList<QVCore::BasicRequest*> requests;
    for (const QStringList& batch : RequestTexts::batches(prefixes, UserJobsRequest::kMostPrefixes))
        requests.append(new JobRecordsRequest(asker, batch, answered, jobs));
    return collector.run(requests) && answered == requests.size();
}

} // namespace

Held findSubmittedJob(sarvolt::Service& proxy, const LookupAsker& asker, const SentSubmission& sent,
    const QSet<QString>* jobsBefore, QString* prefix)
{
    bool listed = false;
    QStringList available;
    {
        LookupCollector collector(proxy);
        if (!collector.run({new PrefixListRequest(asker, listed, available)}) || !listed)
            return Held::NoAnswer;
    }
    QStringList newer;
    for (const QString& candidate : std::as_const(available)) {
        if (!candidate.isEmpty() && !(jobsBefore && jobsBefore->contains(candidate)))
            newer.append(candidate);
    }
    if (newer.isEmpty())
        return Held::No;
    QList<JobInfo09> jobs;
    if (!readJobs(proxy, asker, newer, jobs))
        return Held::NoAnswer;
    const QString user = RequestTexts::sentUserName(asker.userName);
    QStringList matches;
    for (const JobInfo09& job : std::as_const(jobs)) {
        if (job.name == sent.jobName && job.flowId == sent.flowId && job.userName == user
            && (sent.pointName.isEmpty() || job.submittedTo == sent.pointName))
            matches.append(job.prefix);
    }
    if (matches.isEmpty())
        return Held::No;
    if (!jobsBefore || matches.size() > 1)
        return Held::NotKnown;
    if (prefix)
        *prefix = matches.first();
    return Held::Yes;
}

Held findReplacedJob(sarvolt::Service& proxy, const LookupAsker& asker, const PushJobRecord& record)
{
    QList<JobInfo09> jobs;
    if (!readJobs(proxy, asker, {record.jobPrefix}, jobs))
        return Held::NoAnswer;
    for (const JobInfo09& job : std::as_const(jobs)) {
        if (job.prefix == record.jobPrefix && job.status == JobStatusAlert && job.pointId == record.checkPointId)
            return Held::No;
    }
    return Held::Yes;
}

} // namespace ClientLib09
