#include "AnswerFuzzing.h"

#include "MemoryTransport.h"

#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/ContextSettings.h"
#include "ServiceBinding/Service.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace sarvolt;

namespace {

constexpr std::uint8_t kWellFormedHttp = 0x80;
constexpr std::uint8_t kDimeContent = 0x40;

// A download's content that came inline stays within a transfer answer's bound.
void checkInlineContent(int code, const xsd__base64Binary& content)
{
    if (code == kCallOk && std::uint64_t(content.__size) > kTransferAnswerLimit) {
        std::fprintf(stderr, "inline content of %d bytes was read\n", content.__size);
        std::abort();
    }
}

struct Operation
{
    ContextUse use;
    std::function<int(Service&)> call;
};

// Every operation the engine calls, on the kind of proxy it calls it on, and GetUserJobs; the
// first five keep the places the committed corpus was written for.
const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {ContextUse::Calls, [](Service& s) { std::vector<Status> r; return s.GetStatus(r); }},
        {ContextUse::Calls, [](Service& s) { std::vector<UserJob> r; return s.GetUserJobs(24, 0, r); }},
        {ContextUse::Calls, [](Service& s) { LogInfo r; return s.GetLogData09(LogInfoID(), r); }},
        {ContextUse::Transfer, [](Service& s) {
             xsd__base64Binary r;
             const int code = s.DownloadFile08(L"f", L"c", L"j", 0, r);
             checkInlineContent(code, r);
             return code;
         }},
        {ContextUse::Calls, [](Service& s) { int r; return s.CheckConnect(r); }},
        {ContextUse::Calls, [](Service& s) { std::string r; return s.SendClientRequest(L"<RequestList/>", r); }},
        {ContextUse::Calls, [](Service& s) { std::string r; return s.CheckClientRequestStatus({RequestInfo()}, r); }},
        {ContextUse::Calls, [](Service& s) { std::string r; return s.AbortClientRequest({RequestInfo()}, r); }},
        {ContextUse::Calls, [](Service& s) { int r; return s.CheckUserNameAndPass(r); }},
        {ContextUse::Calls, [](Service& s) { int r; return s.CloseConnection(r); }},
        {ContextUse::Calls, [](Service& s) { bool r; return s.GetCompressClientJobs(r); }},
        {ContextUse::Calls, [](Service& s) { std::wstring r; return s.GetJobLockStatus(L"f", L"c", L"j", r); }},
        {ContextUse::Calls, [](Service& s) { int r; return s.SetJobLockStatus(L"f", L"c", L"j", 1, r); }},
        {ContextUse::Calls, [](Service& s) { int r; return s.PushCheckpointJob(L"f", L"c", L"j", PushJobStatus(), r); }},
        {ContextUse::Transfer, [](Service& s) {
             std::wstring r;
             return s.SubmitFile08(SubmitEntry(), xsd__base64Binary(), {}, 0, r);
         }},
        {ContextUse::Transfer, [](Service& s) {
             int r;
             return s.ReplaceFile08(ReplaceEntry(), xsd__base64Binary(), PushJobStatus(), 0, r);
         }},
    };
    return all;
}

} // namespace

void readArbitraryAnswer(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint8_t selector = data[0];
    const QByteArray rest(
        reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const Operation& operation = operations()[(selector & 0x3F) % operations().size()];
    Service service(operation.use);
    MemoryTransport transport(service.context());
    if (selector & kWellFormedHttp)
        transport.setAnswerBody(rest, selector & kDimeContent ? "application/dime" : "text/xml");
    else
        transport.setAnswer(rest);
    operation.call(service);
}
