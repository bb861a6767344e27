#include "AnswerFuzzing.h"

#include "MemoryTransport.h"

#include "ServiceBinding/Service.h"

using namespace sarvolt;

namespace {

constexpr std::uint8_t kWellFormedHttp = 0x80;

int callOperation(Service& service, std::uint8_t selector)
{
    switch (selector % 5) {
    case 0: {
        std::vector<Status> status;
        return service.GetStatus(status);
    }
    case 1: {
        std::vector<UserJob> jobs;
        return service.GetUserJobs(24, 0, jobs);
    }
    case 2: {
        LogInfo log;
        return service.GetLogData09(LogInfoID(), log);
    }
    case 3: {
        xsd__base64Binary content;
        return service.DownloadFile08(L"f", L"c", L"j", 0, content);
    }
    default: {
        int result;
        return service.CheckConnect(result);
    }
    }
}

} // namespace

void readArbitraryAnswer(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint8_t selector = data[0];
    const QByteArray rest(
        reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    Service service;
    MemoryTransport transport(service.context());
    if (selector & kWellFormedHttp)
        transport.setAnswerBody(rest, selector & 0x40 ? "application/dime" : "text/xml");
    else
        transport.setAnswer(rest);
    callOperation(service, selector);
}
