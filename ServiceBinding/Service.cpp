#include "ServiceBinding/Service.h"

#include "ServiceBinding/AnswerBounds.h"
#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/ChunkedSend.h"
#include "ServiceBinding/StreamedUpload.h"
#include "ServiceBinding/WireForm.h"

#include "sarvoltServiceProxy.h"

namespace sarvolt {

namespace {

constexpr const char* kDefaultEndpoint = "http://localhost:80";

// The service tells operations apart by the request element; the header goes out as
// SOAPAction: "".
constexpr const char* kSoapAction = "";

bool isAttachment(const xsd__base64Binary& content)
{
    return content.__ptr && (content.id || content.type);
}

} // namespace

Service::Service(ContextUse use)
    : Service(soap_new(), use)
{
}

Service::Service(struct soap* context, ContextUse use)
    : m_context(context)
    , m_use(use)
    , m_endpoint(kDefaultEndpoint)
{
    if (!m_context)
        return;
    m_proxy = std::make_unique<ServiceProxy>(m_context);
    soap_set_namespaces(m_context, namespaces);
    applyContextSettings(m_context, use);
    // Only when memory runs out can this fail; the requests then keep the toolkit's own form.
    attachWireForm(m_context);
    // Likewise: without it the toolkit sends the same bytes in more system calls.
    attachChunkedSend(m_context);
    // No answer is read unbounded: without the bounds (memory ran out) the service has no context.
    if (!attachAnswerBounds(m_context)) {
        m_proxy.reset();
        soap_free(m_context);
        m_context = nullptr;
    }
}

Service::~Service()
{
    m_proxy.reset();
    if (m_context) {
        soap_destroy(m_context);
        soap_end(m_context);
        soap_free(m_context);
    }
}

void Service::setCredentials(const std::string& userId, const std::string& password)
{
    m_userId = userId;
    m_password = password;
    m_hasCredentials = true;
}

void Service::clearCredentials()
{
    m_userId.clear();
    m_password.clear();
    m_hasCredentials = false;
}

void Service::setConnectTimeout(int seconds)
{
    if (m_context)
        m_context->connect_timeout = seconds;
}

void Service::setIdleTimeouts(int sendSeconds, int receiveSeconds)
{
    if (!m_context)
        return;
    m_context->send_timeout = sendSeconds;
    m_context->recv_timeout = receiveSeconds;
}

void Service::setKeepAlive(int idleSeconds, int intervalSeconds, int count)
{
    if (!m_context)
        return;
    m_context->tcp_keep_alive = idleSeconds > 0 && intervalSeconds > 0 && count > 0 ? 1 : 0;
    m_context->tcp_keep_idle = unsigned(idleSeconds > 0 ? idleSeconds : 0);
    m_context->tcp_keep_intvl = unsigned(intervalSeconds > 0 ? intervalSeconds : 0);
    m_context->tcp_keep_cnt = unsigned(count > 0 ? count : 0);
}

void Service::releaseAnswers()
{
    soap_destroy(m_context);
    soap_end(m_context);
}

template <typename Send, typename Receive>
int Service::call(Send send, Receive receive, Answer answer)
{
    if (!m_context)
        return kNoContext;
    // A proxy cut for good, or whose calls were cancelled before this one began, sends nothing.
    if (!beginWatchedCall(m_context))
        return watchedCallResult(m_context, SOAP_TCP_ERROR);
    // The listener hears of the call's end however it ends.
    struct Told
    {
        Service& service;
        CallListener* listener;
        ~Told()
        {
            if (listener)
                listener->callEnded(service);
        }
    } told {*this, m_listener.get()};
    if (told.listener)
        told.listener->callStarted(*this);
    m_context->userid = m_hasCredentials ? m_userId.c_str() : nullptr;
    m_context->passwd = m_hasCredentials ? m_password.c_str() : nullptr;
    // The context's own answer limit, except for a transfer (bounded until its attachment streams;
    // the sink lifts the limit) and a text answer (which costs less memory per byte).
    const std::uint64_t contextLimit = m_context->recv_maxlength;
    if (m_use == ContextUse::Transfer)
        m_context->recv_maxlength = kTransferAnswerLimit;
    else if (answer == Answer::Text)
        m_context->recv_maxlength = kTextAnswerSizeLimit;
    int result = send();
    if (result == SOAP_OK) {
        result = receive();
        if (result != SOAP_OK && answerBoundsRefusal(m_context) != SOAP_OK)
            result = answerBoundsRefusal(m_context);
    }
    result = watchedCallResult(m_context, result);
    m_context->recv_maxlength = contextLimit;
    m_context->userid = nullptr;
    m_context->passwd = nullptr;
    if (answer == Answer::Copied)
        releaseAnswers();
    return result;
}

template <typename Send, typename Receive, typename Result, typename... Parts>
int Service::exchange(Send send, Receive receive, Result& result, const Parts&... parts)
{
    return call([&] { return (m_proxy.get()->*send)(endpoint(), kSoapAction, parts...); },
        [&] { return (m_proxy.get()->*receive)(result); });
}

// The result points into the context (a download's content): it is released with the next call.
template <typename Send, typename Receive, typename Result, typename... Parts>
int Service::download(Send send, Receive receive, Result& result, const Parts&... parts)
{
    return call([&] { return (m_proxy.get()->*send)(endpoint(), kSoapAction, parts...); },
        [&] { return (m_proxy.get()->*receive)(result); }, Answer::SharesContextMemory);
}

// A text answer is read into the context as UTF-8 (the toolkit keeps it once after gathering it)
// and copied out once; the answers go before the call returns. The result is set only on success
// (empty for a nil answer).
template <typename Send, typename Receive, typename... Parts>
int Service::text(Send send, Receive receive, std::string& result, const Parts&... parts)
{
    char* answer = nullptr;
    const int code = call([&] { return (m_proxy.get()->*send)(endpoint(), kSoapAction, parts...); },
        [&] { return (m_proxy.get()->*receive)(answer); }, Answer::Text);
    if (code == SOAP_OK)
        result.assign(answer ? answer : "");
    if (m_context)
        releaseAnswers();
    return code;
}

// An attachment goes out only in a DIME message, and one streamed through the read callbacks
// (length 0) only with chunked output; otherwise the toolkit sends an empty element or an empty
// attachment and the call still succeeds, losing the upload.
template <typename Send, typename Receive, typename Result, typename... Parts>
int Service::upload(const xsd__base64Binary& content, Send send, Receive receive, Result& result,
    const Parts&... parts)
{
    if (!m_context || !isAttachment(content))
        return exchange(send, receive, result, parts...);
    const soap_mode outputMode = m_context->omode;
    m_context->omode |= SOAP_ENC_DIME;
    if (content.__size == 0 && m_context->fdimeread)
        m_context->omode = (m_context->omode & ~SOAP_IO) | SOAP_IO_CHUNK;
    const int code = exchange(send, receive, result, parts...);
    m_context->omode = outputMode;
    return code == SOAP_OK && streamedSourceFailed(m_context, content) ? SOAP_DIME_ERROR : code;
}

// The GetLogData09 answer has no Response wrapper: the Body's element is "LogInfo" itself, in
// any namespace, read straight into the caller's record.
int Service::receiveLogInfo(LogInfo& result)
{
    result.soap_default(m_context);
    if (soap_begin_recv(m_context) || soap_envelope_begin_in(m_context)
        || soap_recv_header(m_context) || soap_body_begin_in(m_context))
        return soap_closesock(m_context);
    if (!result.soap_get(m_context, "LogInfo", "") || m_context->error)
        return soap_recv_fault(m_context, 0);
    if (!soap_body_end_in(m_context) && !soap_envelope_end_in(m_context))
        soap_end_recv(m_context);
    return soap_closesock(m_context);
}

int Service::SubmitFile10(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
    std::vector<MetadataToFillClass> metadata, std::wstring& outJobId)
{
    return upload(inSubmitData, &ServiceProxy::send_SubmitFile10, &ServiceProxy::recv_SubmitFile10,
        outJobId, inEntry, inSubmitData, metadata);
}

int Service::GetCheckpointJobs10(std::wstring flowId, std::wstring checkPointId,
    std::vector<std::wstring>& jobIds)
{
    return exchange(&ServiceProxy::send_GetCheckpointJobs10,
        &ServiceProxy::recv_GetCheckpointJobs10, jobIds, flowId, checkPointId);
}

int Service::GetLogData10(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return exchange(&ServiceProxy::send_GetLogData10, &ServiceProxy::recv_GetLogData10, logs,
        lastTime);
}

int Service::CheckConnect(int& result)
{
    return exchange(&ServiceProxy::send_CheckConnect, &ServiceProxy::recv_CheckConnect, result);
}

int Service::GetCompressClientJobs(bool& result)
{
    return exchange(&ServiceProxy::send_GetCompressClientJobs,
        &ServiceProxy::recv_GetCompressClientJobs, result);
}

int Service::CheckUserNameAndPass(int& result)
{
    return exchange(&ServiceProxy::send_CheckUserNameAndPass,
        &ServiceProxy::recv_CheckUserNameAndPass, result);
}

int Service::CloseConnection(int& result)
{
    return exchange(&ServiceProxy::send_CloseConnection, &ServiceProxy::recv_CloseConnection,
        result);
}

int Service::GetStatus(std::vector<Status>& res)
{
    return exchange(&ServiceProxy::send_GetStatus, &ServiceProxy::recv_GetStatus, res);
}

int Service::SubmitFile(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
    std::vector<MetadataToFillClass> metadata, std::wstring& outJobId)
{
    return upload(inSubmitData, &ServiceProxy::send_SubmitFile, &ServiceProxy::recv_SubmitFile,
        outJobId, inEntry, inSubmitData, metadata);
}

int Service::ReplaceFile(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
    PushJobStatus jobInfo, int& isReplaced)
{
    return upload(inSubmitData, &ServiceProxy::send_ReplaceFile, &ServiceProxy::recv_ReplaceFile,
        isReplaced, inEntry, inSubmitData, jobInfo);
}

int Service::DownloadFile(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    xsd__base64Binary& inSubmitData)
{
    return download(&ServiceProxy::send_DownloadFile, &ServiceProxy::recv_DownloadFile,
        inSubmitData, flowId, checkPointId, jobId);
}

int Service::GetFlowList(std::vector<std::wstring>& flowList)
{
    return exchange(&ServiceProxy::send_GetFlowList, &ServiceProxy::recv_GetFlowList, flowList);
}

int Service::GetFlowName(std::wstring flowId, std::wstring& flowName)
{
    return exchange(&ServiceProxy::send_GetFlowName, &ServiceProxy::recv_GetFlowName, flowName,
        flowId);
}

int Service::GetFlowState(std::wstring flowId, int& FlowState)
{
    return exchange(&ServiceProxy::send_GetFlowState, &ServiceProxy::recv_GetFlowState, FlowState,
        flowId);
}

int Service::GetSubmitPoints(std::wstring flowId, std::vector<std::wstring>& submitPoints)
{
    return exchange(&ServiceProxy::send_GetSubmitPoints, &ServiceProxy::recv_GetSubmitPoints,
        submitPoints, flowId);
}

int Service::GetCheckPoints(std::wstring flowId, std::vector<std::wstring>& checkPoints)
{
    return exchange(&ServiceProxy::send_GetCheckPoints, &ServiceProxy::recv_GetCheckPoints,
        checkPoints, flowId);
}

int Service::GetSubmitPointName(std::wstring flowId, std::wstring submitPointId,
    std::vector<SubmitPointData>& submitPointData)
{
    return exchange(&ServiceProxy::send_GetSubmitPointName, &ServiceProxy::recv_GetSubmitPointName,
        submitPointData, flowId, submitPointId);
}

int Service::GetCheckPointName(std::wstring flowId, std::wstring checkPointId,
    std::wstring& checkPointName)
{
    return exchange(&ServiceProxy::send_GetCheckPointName, &ServiceProxy::recv_GetCheckPointName,
        checkPointName, flowId, checkPointId);
}

int Service::GetCheckpointJobsCount(std::wstring flowId, std::wstring checkPointId, int& jobs)
{
    return exchange(&ServiceProxy::send_GetCheckpointJobsCount,
        &ServiceProxy::recv_GetCheckpointJobsCount, jobs, flowId, checkPointId);
}

int Service::GetCheckpointJobs(std::wstring flowId, std::wstring checkPointId,
    std::vector<std::wstring>& jobIds)
{
    return exchange(&ServiceProxy::send_GetCheckpointJobs, &ServiceProxy::recv_GetCheckpointJobs,
        jobIds, flowId, checkPointId);
}

int Service::GetCheckpointJobInfo(std::wstring flowId, std::wstring checkPointId,
    std::wstring jobId, std::vector<JobStatus>& jobInfo)
{
    return exchange(&ServiceProxy::send_GetCheckpointJobInfo,
        &ServiceProxy::recv_GetCheckpointJobInfo, jobInfo, flowId, checkPointId, jobId);
}

int Service::GetCheckpointJobsInfo(std::wstring flowId, std::wstring checkPointId,
    std::vector<JobIdStatus>& jobInfos)
{
    return exchange(&ServiceProxy::send_GetCheckpointJobsInfo,
        &ServiceProxy::recv_GetCheckpointJobsInfo, jobInfos, flowId, checkPointId);
}

int Service::PushCheckpointJob(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    PushJobStatus jobInfo, int& result)
{
    return exchange(&ServiceProxy::send_PushCheckpointJob, &ServiceProxy::recv_PushCheckpointJob,
        result, flowId, checkPointId, jobId, jobInfo);
}

int Service::GetLogData(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return exchange(&ServiceProxy::send_GetLogData, &ServiceProxy::recv_GetLogData, logs, lastTime);
}

int Service::GetProgressData(int lastHours, std::vector<ProgressRecord>& logs)
{
    return exchange(&ServiceProxy::send_GetProgressData, &ServiceProxy::recv_GetProgressData, logs,
        lastHours);
}

int Service::GetJobLockStatus(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    std::wstring& userName)
{
    return exchange(&ServiceProxy::send_GetJobLockStatus, &ServiceProxy::recv_GetJobLockStatus,
        userName, flowId, checkPointId, jobId);
}

int Service::SetJobLockStatus(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    int lockStatus, int& isSet)
{
    return exchange(&ServiceProxy::send_SetJobLockStatus, &ServiceProxy::recv_SetJobLockStatus,
        isSet, flowId, checkPointId, jobId, lockStatus);
}

int Service::GetFlowList07(std::vector<FlowInfo07>& flowList)
{
    return exchange(&ServiceProxy::send_GetFlowList07, &ServiceProxy::recv_GetFlowList07, flowList);
}

int Service::GetSubmitPoints07(std::vector<std::wstring> flowIds,
    std::vector<SubmitPoints07>& submitPoints)
{
    return exchange(&ServiceProxy::send_GetSubmitPoints07, &ServiceProxy::recv_GetSubmitPoints07,
        submitPoints, flowIds);
}

int Service::GetCheckPoints07(std::vector<std::wstring> flowIds, int withJobs,
    std::vector<CheckPoints07>& checkPoints)
{
    return exchange(&ServiceProxy::send_GetCheckPoints07, &ServiceProxy::recv_GetCheckPoints07,
        checkPoints, flowIds, withJobs);
}

int Service::DownloadFile07(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    int downloadType, xsd__base64Binary& inSubmitData)
{
    return download(&ServiceProxy::send_DownloadFile07, &ServiceProxy::recv_DownloadFile07,
        inSubmitData, flowId, checkPointId, jobId, downloadType);
}

int Service::GetLogData07(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return exchange(&ServiceProxy::send_GetLogData07, &ServiceProxy::recv_GetLogData07, logs,
        lastTime);
}

int Service::DownloadFile08(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    int downloadType, xsd__base64Binary& inSubmitData)
{
    return download(&ServiceProxy::send_DownloadFile08, &ServiceProxy::recv_DownloadFile08,
        inSubmitData, flowId, checkPointId, jobId, downloadType);
}

int Service::ReplaceFile08(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
    PushJobStatus jobInfo, LONG64 fullSubmitSize, int& isReplaced)
{
    return upload(inSubmitData, &ServiceProxy::send_ReplaceFile08,
        &ServiceProxy::recv_ReplaceFile08, isReplaced, inEntry, inSubmitData, jobInfo,
        fullSubmitSize);
}

int Service::SubmitFile08(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
    std::vector<MetadataToFillClass> metadata, LONG64 fullSubmitSize, std::wstring& outJobId)
{
    return upload(inSubmitData, &ServiceProxy::send_SubmitFile08, &ServiceProxy::recv_SubmitFile08,
        outJobId, inEntry, inSubmitData, metadata, fullSubmitSize);
}

int Service::GetUserJobs(int hours, int flags, std::vector<UserJob>& userJobs)
{
    return exchange(&ServiceProxy::send_GetUserJobs, &ServiceProxy::recv_GetUserJobs, userJobs,
        hours, flags);
}

int Service::DownloadFile09(std::wstring jobId, xsd__base64Binary& inSubmitData)
{
    return download(&ServiceProxy::send_DownloadFile09, &ServiceProxy::recv_DownloadFile09,
        inSubmitData, jobId);
}

int Service::GetLogData09(LogInfoID inLogId, LogInfo& result)
{
    return call([&] { return m_proxy->send_GetLogData09(endpoint(), kSoapAction, inLogId); },
        [&] { return receiveLogInfo(result); });
}

int Service::GetJobsHeavyInfo(std::vector<HeavyInfoID> jobsId, std::vector<HeavyInfo>& jobsInfo)
{
    return exchange(&ServiceProxy::send_GetJobsHeavyInfo, &ServiceProxy::recv_GetJobsHeavyInfo,
        jobsInfo, jobsId);
}

int Service::GetJobsAdditionalInfo(std::vector<AdditionalInfoID> jobsId,
    std::vector<AdditionalInfo>& jobsInfo)
{
    return exchange(&ServiceProxy::send_GetJobsAdditionalInfo,
        &ServiceProxy::recv_GetJobsAdditionalInfo, jobsInfo, jobsId);
}

int Service::GetJobsMetadataInfo(std::vector<MetadataInfoID> jobsId,
    std::vector<MetadataInfo>& jobsInfo)
{
    return exchange(&ServiceProxy::send_GetJobsMetadataInfo,
        &ServiceProxy::recv_GetJobsMetadataInfo, jobsInfo, jobsId);
}

int Service::AbortClientRequest(std::vector<RequestInfo> inRequestInfoList, std::string& resultStr)
{
    return text(&ServiceProxy::send_AbortClientRequest, &ServiceProxy::recv_AbortClientRequest, resultStr,
        inRequestInfoList);
}

int Service::SendClientRequest(std::wstring requestStr, std::string& resultStr)
{
    return text(&ServiceProxy::send_SendClientRequest, &ServiceProxy::recv_SendClientRequest, resultStr,
        requestStr);
}

int Service::CheckClientRequestStatus(std::vector<RequestInfo> inRequestInfoList,
    std::string& resultStr)
{
    return text(&ServiceProxy::send_CheckClientRequestStatus, &ServiceProxy::recv_CheckClientRequestStatus,
        resultStr, inRequestInfoList);
}

int Service::GetUsersList(std::wstring& resultStr)
{
    return exchange(&ServiceProxy::send_GetUsersList, &ServiceProxy::recv_GetUsersList, resultStr);
}

int Service::DownloadReport(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    xsd__base64Binary& inSubmitData)
{
    return download(&ServiceProxy::send_DownloadReport, &ServiceProxy::recv_DownloadReport,
        inSubmitData, flowId, checkPointId, jobId);
}

} // namespace sarvolt
