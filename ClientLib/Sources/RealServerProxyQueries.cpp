// The facade's queries that wait for the server on the main thread: log data and job locks.
#include "ClientLib/Sources/RealServerProxy.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/HostAddressCache.h"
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

} // namespace

int RealServerProxy::getLogRecordCount(const QString& query, ulong id)
{
    int count = -1;
    bool exists = false;
    QList<LogRecord> records;
    if (ServerConnection* connection = logServer(id))
        connection->getLogData(2, query, count, exists, records);
    return count;
}

bool RealServerProxy::hasLogRecords(const QString& query, ulong id)
{
    int number = -1;
    bool exists = false;
    QList<LogRecord> records;
    if (ServerConnection* connection = logServer(id))
        connection->getLogData(3, query, number, exists, records);
    return exists;
}

int RealServerProxy::getLogRecordId(const QString& query, bool minimum, ulong id)
{
    int recordId = -1;
    bool exists = false;
    QList<LogRecord> records;
    if (ServerConnection* connection = logServer(id))
        connection->getLogData(minimum ? 4 : 5, query, recordId, exists, records);
    return recordId;
}

void RealServerProxy::getLogRecords(const QMap<ulong, QString>& queries, QMap<ulong, QList<LogRecord>>& results)
{
    for (auto query = queries.constBegin(); query != queries.constEnd(); ++query) {
        ServerConnection* connection = logServer(query.key());
        if (!connection)
            continue;
        int number = -1;
        bool exists = false;
        connection->getLogData(0, query.value(), number, exists, results[query.key()]);
    }
}

bool RealServerProxy::setJobLock(JobInfo09* job, int lockStatus)
{
    ServerConnection* connection = job ? ConnectionManager::instance()->findConnection(job->connectionId) : nullptr;
    return connection && connection->setJobLockStatus(job->flowId, job->pointId, job->prefix, lockStatus);
}

bool RealServerProxy::isJobLockedByOther(JobInfo09* job, QString& owner, bool ownLockIsFree)
{
    ServerConnection* connection = job ? ConnectionManager::instance()->findConnection(job->connectionId) : nullptr;
    if (!connection)
        return false;
    const QString answer = connection->getJobLockOwner(job->flowId, job->pointId, job->prefix);
    if (answer.isEmpty())
        return false;
    owner = answer;
    const int open = int(answer.indexOf(QLatin1Char('(')));
    const QString lockUser = open < 0 ? answer : answer.left(open).chopped(open > 0 ? 1 : 0);
    const ConnectionSettings settings = connection->editedSettings();
    if (lockUser != settings.userName)
        return true;
    const QString lockAddress = open < 0 ? QString() : answer.mid(open + 1).section(QLatin1Char(')'), 0, 0);
    const QList<QHostAddress> own = ownIPv4Addresses();
    for (const QHostAddress& address : own) {
        if (address.toString() == lockAddress)
            return !ownLockIsFree;
    }
    if (lockAddress != kServerMachine)
        return true;
    // Taken on the server's own machine: this machine when the server runs here.
    const QHostAddress server = firstIPv4(HostAddressCache::instance().addresses(settings.host));
    const QString serverText = server.isNull() ? QString() : server.toString();
    const bool thisMachine = !serverText.isEmpty()
        && ((!own.isEmpty() && serverText == own.first().toString()) || serverText == kServerMachine);
    owner.replace(kServerMachine, settings.host);
    return !(thisMachine && ownLockIsFree);
}

} // namespace ClientLib09
