// The calls of the messages pane and of job locking, which the connection's query thread makes, each
// on a proxy of its own (callServer), so that one a live server holds holds up no other. While the
// server is not responding they fail at once, without a call, so the queries queued behind one that
// found the server hung do not each wait for it again.
#include "ClientLib/Sources/ServerConnection.h"

#include "ClientLib/Sources/LogMessageReader.h"
#include "Mantlelib/Logging/LogRecord.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QDebug>
#include <QMutexLocker>

template <typename Call>
int ServerConnection::queryCall(Call call)
{
    if (!mayQuery())
        return sarvolt::kNoContext;
    const int code = callServer(call);
    if (code != sarvolt::kCallOk)
        noteCallFailed(code);
    return code;
}

bool ServerConnection::getLogData(
    int requestType, const QString& query, int& number, bool& exists, QList<LogRecord>& records)
{
    sarvolt::LogInfoID request;
    request.requestType = requestType;
    request.queryStr = sarvolt::toWide(query);
    sarvolt::LogInfo answer;
    if (queryCall([&](sarvolt::Service& proxy) { return proxy.GetLogData09(request, answer); }) != sarvolt::kCallOk)
        return false;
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
    return true;
}

QString ServerConnection::getJobLockOwner(
    const QString& flowId, const QString& checkPointId, const QString& jobId, bool* answered)
{
    std::wstring owner;
    const int code = queryCall([&](sarvolt::Service& proxy) {
        return proxy.GetJobLockStatus(sarvolt::toWide(flowId), sarvolt::toWide(checkPointId), sarvolt::toWide(jobId), owner);
    });
    if (answered)
        *answered = code == sarvolt::kCallOk;
    if (code != sarvolt::kCallOk) {
        // Not an empty owner: the caller learns through `answered` that the lock is unknown.
        qWarning().noquote() << "Could not read the lock of job" << jobId << "on server" << m_id;
        return QString();
    }
    noteCallSucceeded();
    return sarvolt::fromWide(owner);
}

bool ServerConnection::setJobLockStatus(
    const QString& flowId, const QString& checkPointId, const QString& jobId, int lockStatus, bool* answered)
{
    int isSet = 0;
    const int code = queryCall([&](sarvolt::Service& proxy) {
        return proxy.SetJobLockStatus(
            sarvolt::toWide(flowId), sarvolt::toWide(checkPointId), sarvolt::toWide(jobId), lockStatus, isSet);
    });
    // The server's refusal is its word too: the lock did not change.
    if (answered)
        *answered = sarvolt::speakerOf(code) == sarvolt::Speaker::Server;
    if (code != sarvolt::kCallOk)
        return false;
    noteCallSucceeded();
    return isSet != 0;
}
