// The calls of the messages pane and of job locking, which the main thread makes itself.
#include "ClientLib/Sources/ServerConnection.h"

#include "ClientLib/Sources/LogMessageReader.h"
#include "Mantlelib/Logging/LogRecord.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QDebug>
#include <QMutexLocker>

void ServerConnection::getLogData(
    int requestType, const QString& query, int& number, bool& exists, QList<LogRecord>& records)
{
    QMutexLocker service(&m_serviceMutex);
    sarvolt::LogInfoID request;
    request.requestType = requestType;
    request.queryStr = sarvolt::toWide(query);
    sarvolt::LogInfo answer;
    sarvolt::Service* proxy = activeServiceForCall();
    const bool ok = proxy && proxy->GetLogData09(request, answer) == sarvolt::kCallOk;
    service.unlock();
    if (!ok) {
        noteCallFailed();
        return;
    }
    switch (requestType) {
    case 0:
    case 1: {
        ClientLib09::LogMessageReader reader;
        for (const sarvolt::LoggedRecord& logged : answer.recList) {
            LogRecord record;
            record.id = logged.recId;
            record.serverId = m_id;
            record.serverName = sarvolt::fromWide(logged.serverName);
            if (reader.read(sarvolt::fromWide(logged.message), record))
                records.append(record);
        }
        break;
    }
    case 2:
        number = answer.totalNum;
        break;
    case 3:
        exists = answer.isExistRec;
        break;
    case 4:
        number = answer.minRecId;
        break;
    case 5:
        number = answer.maxRecId;
        break;
    default:
        break;
    }
}

QString ServerConnection::getJobLockOwner(const QString& flowId, const QString& checkPointId, const QString& jobId)
{
    QMutexLocker service(&m_serviceMutex);
    std::wstring owner;
    sarvolt::Service* proxy = activeServiceForCall();
    const bool ok = proxy
        && proxy->GetJobLockStatus(sarvolt::toWide(flowId), sarvolt::toWide(checkPointId), sarvolt::toWide(jobId), owner)
            == sarvolt::kCallOk;
    service.unlock();
    if (!ok) {
        // The job then looks free; the log keeps the difference visible.
        qWarning().noquote() << "Could not read the lock of job" << jobId << "on server" << m_id;
        noteCallFailed();
        return QString();
    }
    noteCallSucceeded();
    return sarvolt::fromWide(owner);
}

bool ServerConnection::setJobLockStatus(
    const QString& flowId, const QString& checkPointId, const QString& jobId, int lockStatus)
{
    QMutexLocker service(&m_serviceMutex);
    int isSet = 0;
    sarvolt::Service* proxy = activeServiceForCall();
    const bool ok = proxy
        && proxy->SetJobLockStatus(
               sarvolt::toWide(flowId), sarvolt::toWide(checkPointId), sarvolt::toWide(jobId), lockStatus, isSet)
            == sarvolt::kCallOk;
    service.unlock();
    if (!ok) {
        noteCallFailed();
        return false;
    }
    noteCallSucceeded();
    return isSet != 0;
}
