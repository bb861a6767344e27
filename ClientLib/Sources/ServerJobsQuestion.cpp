/*
 * Asks one server which job prefixes it has, which job records belong to given prefixes, or for
 * the records of the prefixes the caller does not know yet, and hands one result to a callback. A
 * question for unknown prefixes runs in two steps, the prefix list and then batches of record
 * requests; the other two kinds need one step. The requests hold the question by shared pointer
 * and report to it from their destructors, so it lives as long as one of them is pending.
 */
#include "ClientLib/Sources/ServerJobsQuestion.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/FlowsLayoutRequest.h"
#include "ClientLib/Sources/UserJobsRequest.h"

#include "Mantlelib/Requests/BasicRequestCollector.h"

#include <QMetaObject>

namespace ClientLib09 {

namespace {

// The prefix list of a flows-layout answer, kept instead of posted to the panes. The collector deletes
// a request once it is let go, answered or not: its end is told then.
class PrefixListQuestionRequest : public FlowsLayoutRequest
{
public:
    PrefixListQuestionRequest(const JobsAsker& asker, std::shared_ptr<ServerJobsQuestion> question)
        : FlowsLayoutRequest(asker.userName, asker.informationPeriod, asker.serverName, asker.serverId, nullptr)
        , m_question(std::move(question))
    {
        // The asking upload handles a failure; the user is not told of it.
        setReportErrors(false);
    }
    ~PrefixListQuestionRequest() override
    {
        m_question->prefixListEnded(m_delivered && getStatus() == Complete, m_available);
    }

protected:
    void deliver(const QList<SubmitPointRecord>&, const QStringList* available, const QStringList&) override
    {
        // Without a prefix list the request stays undelivered, so the question fails even if the
        // status is Complete.
        if (!available)
            return;
        m_delivered = true;
        m_available = *available;
    }

private:
    std::shared_ptr<ServerJobsQuestion> m_question;
    bool m_delivered = false;
    QStringList m_available;
};

// The records of a user-jobs answer, kept instead of posted; not part of the panes' progress.
class RecordsQuestionRequest : public UserJobsRequest
{
public:
    RecordsQuestionRequest(const JobsAsker& asker, const QStringList& prefixes, std::shared_ptr<ServerJobsQuestion> question)
        : UserJobsRequest(asker.userName, asker.informationPeriod, asker.serverName, asker.serverId, prefixes, nullptr)
        , m_question(std::move(question))
    {
        setReportErrors(false);
        setForThePane(false);
    }
    ~RecordsQuestionRequest() override
    {
        m_question->recordsEnded(m_delivered && getStatus() == Complete, m_jobs);
    }

    void deliverCompleteAnswer() override
    {
        // An answer without a result counts as a failed batch, not as an empty one.
        if (!answer().hasResult)
            return;
        m_delivered = true;
        m_jobs = answer().jobs;
    }

private:
    std::shared_ptr<ServerJobsQuestion> m_question;
    bool m_delivered = false;
    QList<JobInfo09> m_jobs;
};

} // namespace

// A job in alert at another checkpoint of the same prefix does not count.
bool waitsAtCheckPoint(const PushJobRecord& record, const JobInfo09& job)
{
    return job.prefix == record.jobPrefix && job.status == JobStatusAlert && job.pointId == record.checkPointId;
}

ServerJobsQuestion::ServerJobsQuestion(Kind kind, Reply reply) : m_kind(kind), m_reply(std::move(reply))
{
}

ServerJobsQuestion::~ServerJobsQuestion()
{
    // Dropped before it ended (its thread went first): nothing is known.
    if (m_reply)
        m_reply(ServerJobs());
}

std::shared_ptr<ServerJobsQuestion> ServerJobsQuestion::prefixList(Reply reply)
{
    return std::shared_ptr<ServerJobsQuestion>(new ServerJobsQuestion(Kind::PrefixList, std::move(reply)));
}

std::shared_ptr<ServerJobsQuestion> ServerJobsQuestion::jobsBesides(
    std::shared_ptr<const QSet<QString>> known, Reply reply)
{
    std::shared_ptr<ServerJobsQuestion> question(new ServerJobsQuestion(Kind::JobsBesides, std::move(reply)));
    question->m_known = std::move(known);
    return question;
}

std::shared_ptr<ServerJobsQuestion> ServerJobsQuestion::records(const QStringList& prefixes, Reply reply)
{
    std::shared_ptr<ServerJobsQuestion> question(new ServerJobsQuestion(Kind::Records, std::move(reply)));
    question->m_recordPrefixes = prefixes;
    return question;
}

// The question must already be owned by a shared pointer, as the factories make it. With an empty
// list of record prefixes the reply runs before this returns.
void ServerJobsQuestion::ask(QVCore::BasicRequestCollector& collector, const JobsAsker& asker)
{
    m_collector = &collector;
    m_asker = asker;
    if (m_kind == Kind::Records)
        askRecords(m_recordPrefixes);
    else
        collector.addRequest(new PrefixListQuestionRequest(asker, shared_from_this()));
}

void ServerJobsQuestion::prefixListEnded(bool answered, const QStringList& prefixes)
{
    if (!answered) {
        finish(false);
        return;
    }
    m_answer.prefixes = prefixes;
    if (m_kind == Kind::PrefixList) {
        finish(true);
        return;
    }
    QStringList besides;
    for (const QString& prefix : prefixes) {
        // With A, B and an empty prefix listed and A known, only B is asked for; without a known
        // set, A and B are.
        if (!prefix.isEmpty() && !(m_known && m_known->contains(prefix)))
            besides.append(prefix);
    }
    // Told while the collector lets the request go: the records are asked for once it is done.
    std::shared_ptr<ServerJobsQuestion> self = shared_from_this();
    // The captured pointer keeps the question alive until the queued call runs. If the collector
    // goes first, Qt drops the call and the destructor replies instead.
    QMetaObject::invokeMethod(m_collector, [self, besides] { self->askRecords(besides); }, Qt::QueuedConnection);
}

void ServerJobsQuestion::askRecords(const QStringList& prefixes)
{
    const QList<QStringList> batches = RequestTexts::batches(prefixes, UserJobsRequest::kMostPrefixes);
    if (batches.isEmpty()) {
        // Nothing left to ask is a success with no jobs, for example when the caller knows each
        // listed prefix.
        finish(true);
        return;
    }
    // Set before the requests are handed over, since each one that ends counts it down.
    m_recordsPending = int(batches.size());
    QList<QVCore::BasicRequest*> requests;
    for (const QStringList& batch : batches)
        requests.append(new RecordsQuestionRequest(m_asker, batch, shared_from_this()));
    m_collector->addRequests(requests);
}

void ServerJobsQuestion::recordsEnded(bool answered, const QList<JobInfo09>& jobs)
{
    if (answered)
        m_answer.jobs.append(jobs);
    else
        m_recordsFailed = true;
    // The reply waits for the last batch even after a failure: with three batches and the second
    // failed, the count goes 2, 1, 0 and the question then fails as a whole.
    if (--m_recordsPending == 0)
        finish(!m_recordsFailed);
}

void ServerJobsQuestion::finish(bool answered)
{
    if (!m_reply)
        return;
    m_answer.answered = answered;
    // A failure also discards the prefixes and jobs gathered so far, so the caller gets no partial
    // answer.
    if (!answered)
        m_answer = ServerJobs();
    // The callback is emptied before it is called, so neither a further finish nor the destructor
    // can reply again.
    const Reply reply = std::move(m_reply);
    m_reply = nullptr;
    reply(m_answer);
}

} // namespace ClientLib09
