// The facade's queries from the interface: log data and job locks. Each runs on its server's query
// thread, in the order asked, and its answer comes back to the main thread as a signal: the window
// never waits for a server, and a server that keeps its answers delays only its own queries.
#include "ClientLib/Sources/RealServerProxy.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/HostAddressCache.h"
#include "ClientLib/Sources/QueryThread.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace ClientLib09 {

namespace {

const QLatin1String kServerMachine("127.0.0.1");

// Known, enabled, not a Customer and answered at least one status check.
ServerConnection* logServer(ulong id)
{
    ServerConnection* connection = ConnectionManager::instance()->findConnection(id);
    if (!connection || !connection->editedSettings().enabled || connection->role() == ConnectionInfo::CustomerRole
        || !connection->isStatusKnown())
        return nullptr;
    return connection;
}

QList<QHostAddress> ownIPv4Addresses()
{
    QList<QHostAddress> own;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            own.append(address);
    }
    return own;
}

QHostAddress firstIPv4(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    return QHostAddress();
}

// On the query thread: who holds the lock, and whether that is somebody else than this user on
// this machine.
void readJobLock(ServerConnection& connection, const QString& flowId, const QString& pointId, const QString& prefix,
    JobLockAnswer& answer)
{
    const QString owner = connection.getJobLockOwner(flowId, pointId, prefix, &answer.answered);
    if (owner.isEmpty())
        return;
    answer.owner = owner;
    const int open = int(owner.indexOf(QLatin1Char('(')));
    const QString lockUser = open < 0 ? owner : owner.left(open).chopped(open > 0 ? 1 : 0);
    const ConnectionSettings settings = connection.editedSettings();
    answer.lockedByOther = true;
    if (lockUser != settings.userName)
        return;
    const QString lockAddress = open < 0 ? QString() : owner.mid(open + 1).section(QLatin1Char(')'), 0, 0);
    const QList<QHostAddress> own = ownIPv4Addresses();
    for (const QHostAddress& address : own) {
        if (address.toString() == lockAddress) {
            answer.lockedByOther = false;
            return;
        }
    }
    if (lockAddress != kServerMachine)
        return;
    // Taken on the server's own machine: this machine when the server runs here.
    const QHostAddress server = firstIPv4(HostAddressCache::instance().lookUp(settings.host));
    const QString serverText = server.isNull() ? QString() : server.toString();
    const bool thisMachine = !serverText.isEmpty()
        && ((!own.isEmpty() && serverText == own.first().toString()) || serverText == kServerMachine);
    answer.owner.replace(kServerMachine, settings.host);
    answer.lockedByOther = !thisMachine;
}

} // namespace

template <typename Answer>
quint64 RealServerProxy::ask(Answer unanswered, std::function<void(ServerConnection&, Answer&)> run)
{
    unanswered.ticket = nextTicket();
    waiting(unanswered).insert(unanswered.ticket, unanswered);
    QueryThread* thread = run ? ConnectionManager::instance()->queryThread(unanswered.serverId) : nullptr;
    const std::shared_ptr<AnswerRoute> route = m_answers;
    const bool posted = thread && thread->post([this, route, unanswered, run](ServerConnection& connection) {
        Answer answer = unanswered;
        run(connection, answer);
        route->post([this, answer] { deliver(answer); });
    });
    // Answered all the same, and never before the asker has its ticket.
    if (!posted)
        QMetaObject::invokeMethod(this, [this, unanswered] { deliver(unanswered); }, Qt::QueuedConnection);
    return unanswered.ticket;
}

template <typename Answer>
void RealServerProxy::deliver(const Answer& answer)
{
    // Answered already: its server went before the answer came.
    if (waiting(answer).remove(answer.ticket) == 0)
        return;
    emitAnswer(answer);
}

void RealServerProxy::answerWaitingQueries(ulong id)
{
    const auto answerNow = [this, id](auto& queries) {
        for (auto query = queries.begin(); query != queries.end();) {
            if (query->serverId != id) {
                ++query;
                continue;
            }
            const auto unanswered = *query;
            query = queries.erase(query);
            QMetaObject::invokeMethod(this, [this, unanswered] { emitAnswer(unanswered); }, Qt::QueuedConnection);
        }
    };
    answerNow(m_logQueries);
    answerNow(m_lockQueries);
    answerNow(m_lockChanges);
}

quint64 RealServerProxy::queryLog(ulong id, LogQueryKind kind, const QString& query)
{
    LogQueryAnswer unanswered;
    unanswered.serverId = id;
    unanswered.kind = kind;
    std::function<void(ServerConnection&, LogQueryAnswer&)> run;
    if (logServer(id)) {
        run = [kind, query](ServerConnection& connection, LogQueryAnswer& answer) {
            answer.answered = connection.getLogData(int(kind), query, answer.number, answer.exists, answer.records);
        };
    }
    return ask(unanswered, run);
}

quint64 RealServerProxy::queryJobLock(const JobInfo09& job)
{
    JobLockAnswer unanswered;
    unanswered.serverId = job.connectionId;
    unanswered.jobId = job.id;
    std::function<void(ServerConnection&, JobLockAnswer&)> run;
    if (ConnectionManager::instance()->findConnection(job.connectionId)) {
        run = [flowId = job.flowId, pointId = job.pointId, prefix = job.prefix](
                  ServerConnection& connection, JobLockAnswer& answer) {
            readJobLock(connection, flowId, pointId, prefix, answer);
        };
    }
    return ask(unanswered, run);
}

quint64 RealServerProxy::changeJobLock(const JobInfo09& job, int lockStatus)
{
    JobLockChange unanswered;
    unanswered.serverId = job.connectionId;
    unanswered.jobId = job.id;
    unanswered.lockStatus = lockStatus;
    std::function<void(ServerConnection&, JobLockChange&)> run;
    if (ConnectionManager::instance()->findConnection(job.connectionId)) {
        run = [flowId = job.flowId, pointId = job.pointId, prefix = job.prefix, lockStatus](
                  ServerConnection& connection, JobLockChange& change) {
            change.done = connection.setJobLockStatus(flowId, pointId, prefix, lockStatus, &change.answered);
        };
    }
    return ask(unanswered, run);
}

} // namespace ClientLib09
