#include "ClientLib/Sources/ClientRequestCalls.h"

#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

namespace ClientLib09 {

namespace {

std::vector<sarvolt::RequestInfo> requestInfos(const QList<int>& requestIds)
{
    std::vector<sarvolt::RequestInfo> infos;
    for (int id : requestIds) {
        sarvolt::RequestInfo info;
        info.requestId = id;
        infos.push_back(info);
    }
    return infos;
}

int textAnswer(int code, const std::string& result, QByteArray& answer)
{
    if (code == sarvolt::kCallOk)
        answer = QByteArray::fromStdString(result);
    return code;
}

} // namespace

int sendClientRequest(sarvolt::Service& proxy, const QString& request, QByteArray& answer)
{
    std::string result;
    return textAnswer(proxy.SendClientRequest(sarvolt::toWide(request), result), result, answer);
}

int checkClientRequestStatus(sarvolt::Service& proxy, const QList<int>& requestIds, QByteArray& answer)
{
    std::string result;
    return textAnswer(proxy.CheckClientRequestStatus(requestInfos(requestIds), result), result, answer);
}

int abortClientRequests(sarvolt::Service& proxy, const QList<int>& requestIds, QByteArray& answer)
{
    std::string result;
    return textAnswer(proxy.AbortClientRequest(requestInfos(requestIds), result), result, answer);
}

} // namespace ClientLib09
