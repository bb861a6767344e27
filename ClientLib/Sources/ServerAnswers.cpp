/*
 * Matches answers broadcast by the engine's signals to the questions asked here. Each question
 * first connects to the engine, then files its function under the ticket the engine returns, in a
 * table for its kind of question. An answer's ticket takes the function out again; a ticket not in
 * the table, such as another asker's, is ignored.
 */
#include "ClientLib/Sources/ServerAnswers.h"

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerProxy.h"

namespace ClientLib09 {

namespace {

// The function waiting for the ticket, taken off the table; null when nothing waits for it.
template <typename Answer>
std::function<void(const Answer&)> take(QHash<quint64, std::function<void(const Answer&)>>& waiting, quint64 ticket)
{
    // For an unknown ticket QHash::take returns a default-constructed value, here an empty
    // function that tests false.
    return waiting.take(ticket);
}

} // namespace

ServerAnswers::ServerAnswers(QObject* parent) : QObject(parent) { }

ServerAnswers::~ServerAnswers() = default;

// Each question listens to the engine that answers it: a test may install another engine between
// questions.
void ServerAnswers::listen()
{
    ServerProxy* engine = ServerProxy::instance();
    // Unique, or every further question to the same engine would add another connection.
    connect(engine, &ServerProxy::logQueried, this, &ServerAnswers::logQueried, Qt::UniqueConnection);
    connect(engine, &ServerProxy::jobLockQueried, this, &ServerAnswers::jobLockQueried, Qt::UniqueConnection);
    connect(engine, &ServerProxy::jobLockChanged, this, &ServerAnswers::jobLockChanged, Qt::UniqueConnection);
}

void ServerAnswers::queryJobLock(const JobInfo09& job, std::function<void(const JobLockAnswer&)> answered)
{
    listen();
    // The ticket exists only once the call returns, so an answer emitted within the call would
    // find no function.
    m_locks.insert(ServerProxy::instance()->queryJobLock(job), std::move(answered));
}

void ServerAnswers::changeJobLock(
    const JobInfo09& job, int lockStatus, std::function<void(const JobLockChange&)> answered)
{
    listen();
    m_changes.insert(ServerProxy::instance()->changeJobLock(job, lockStatus), std::move(answered));
}

void ServerAnswers::queryLog(
    ulong serverId, LogQueryKind kind, const QString& query, std::function<void(const LogQueryAnswer&)> answered)
{
    listen();
    m_logs.insert(ServerProxy::instance()->queryLog(serverId, kind, query), std::move(answered));
}

int ServerAnswers::waitingCount() const
{
    // An answer being handled no longer counts: with two waiting, the first one's function sees 1.
    return int(m_logs.size() + m_locks.size() + m_changes.size());
}

void ServerAnswers::forget()
{
    // The connections stay; late answers simply find no ticket.
    m_logs.clear();
    m_locks.clear();
    m_changes.clear();
}

void ServerAnswers::logQueried(const LogQueryAnswer& answer)
{
    // Taken out before it runs, so the function may ask again or forget the rest.
    if (const auto answered = take(m_logs, answer.ticket))
        answered(answer);
}

void ServerAnswers::jobLockQueried(const JobLockAnswer& answer)
{
    if (const auto answered = take(m_locks, answer.ticket))
        answered(answer);
}

void ServerAnswers::jobLockChanged(const JobLockChange& change)
{
    if (const auto answered = take(m_changes, change.ticket))
        answered(change);
}

} // namespace ClientLib09
