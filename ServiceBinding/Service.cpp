#include "ServiceBinding/Service.h"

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
    , m_endpoint(kDefaultEndpoint)
{
    if (!m_context)
        return;
    m_proxy = std::make_unique<ServiceProxy>(m_context);
    soap_set_namespaces(m_context, namespaces);
    applyContextSettings(m_context, use);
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

void Service::releaseAnswers()
{
    soap_destroy(m_context);
    soap_end(m_context);
}

template <typename Send, typename Receive>
int Service::call(Send send, Receive receive, Answer answer)
{
    if (!m_context)
        return SOAP_EOM;
    m_context->userid = m_hasCredentials ? m_userId.c_str() : nullptr;
    m_context->passwd = m_hasCredentials ? m_password.c_str() : nullptr;
    int result = send();
    if (result == SOAP_OK)
        result = receive();
    m_context->userid = nullptr;
    m_context->passwd = nullptr;
    if (answer == Answer::Copied)
        releaseAnswers();
    return result;
}

// An attachment goes out only in a DIME message, and one streamed through the read callbacks
// (length 0) only with chunked output; otherwise the toolkit sends an empty element or an empty
// attachment and the call still succeeds, losing the upload.
template <typename Send, typename Receive>
int Service::upload(const xsd__base64Binary& content, Send send, Receive receive)
{
    if (!m_context || !isAttachment(content))
        return call(send, receive);
    const soap_mode outputMode = m_context->omode;
    m_context->omode |= SOAP_ENC_DIME;
    if (content.__size == 0 && m_context->fdimeread)
        m_context->omode = (m_context->omode & ~SOAP_IO) | SOAP_IO_CHUNK;
    const int result = call(send, receive);
    m_context->omode = outputMode;
    return result;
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
    return upload(
        inSubmitData,
        [&] {
            return m_proxy->send_SubmitFile10(
                endpoint(), kSoapAction, inEntry, inSubmitData, metadata);
        },
        [&] { return m_proxy->recv_SubmitFile10(outJobId); });
}

int Service::GetCheckpointJobs10(
    std::wstring flowId, std::wstring checkPointId, std::vector<std::wstring>& jobIds)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckpointJobs10(endpoint(), kSoapAction, flowId, checkPointId);
        },
        [&] { return m_proxy->recv_GetCheckpointJobs10(jobIds); });
}

int Service::GetLogData10(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return call([&] { return m_proxy->send_GetLogData10(endpoint(), kSoapAction, lastTime); },
        [&] { return m_proxy->recv_GetLogData10(logs); });
}

int Service::CheckConnect(int& result)
{
    return call([&] { return m_proxy->send_CheckConnect(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_CheckConnect(result); });
}

int Service::GetCompressClientJobs(bool& result)
{
    return call([&] { return m_proxy->send_GetCompressClientJobs(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_GetCompressClientJobs(result); });
}

int Service::CheckUserNameAndPass(int& result)
{
    return call([&] { return m_proxy->send_CheckUserNameAndPass(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_CheckUserNameAndPass(result); });
}

int Service::CloseConnection(int& result)
{
    return call([&] { return m_proxy->send_CloseConnection(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_CloseConnection(result); });
}

int Service::GetStatus(std::vector<Status>& res)
{
    return call([&] { return m_proxy->send_GetStatus(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_GetStatus(res); });
}

int Service::SubmitFile(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
    std::vector<MetadataToFillClass> metadata, std::wstring& outJobId)
{
    return upload(
        inSubmitData,
        [&] {
            return m_proxy->send_SubmitFile(
                endpoint(), kSoapAction, inEntry, inSubmitData, metadata);
        },
        [&] { return m_proxy->recv_SubmitFile(outJobId); });
}

int Service::ReplaceFile(
    ReplaceEntry inEntry, xsd__base64Binary inSubmitData, PushJobStatus jobInfo, int& isReplaced)
{
    return upload(
        inSubmitData,
        [&] {
            return m_proxy->send_ReplaceFile(
                endpoint(), kSoapAction, inEntry, inSubmitData, jobInfo);
        },
        [&] { return m_proxy->recv_ReplaceFile(isReplaced); });
}

int Service::DownloadFile(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    xsd__base64Binary& inSubmitData)
{
    return call(
        [&] {
            return m_proxy->send_DownloadFile(endpoint(), kSoapAction, flowId, checkPointId, jobId);
        },
        [&] { return m_proxy->recv_DownloadFile(inSubmitData); }, Answer::SharesContextMemory);
}

int Service::GetFlowList(std::vector<std::wstring>& flowList)
{
    return call([&] { return m_proxy->send_GetFlowList(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_GetFlowList(flowList); });
}

int Service::GetFlowName(std::wstring flowId, std::wstring& flowName)
{
    return call([&] { return m_proxy->send_GetFlowName(endpoint(), kSoapAction, flowId); },
        [&] { return m_proxy->recv_GetFlowName(flowName); });
}

int Service::GetFlowState(std::wstring flowId, int& FlowState)
{
    return call([&] { return m_proxy->send_GetFlowState(endpoint(), kSoapAction, flowId); },
        [&] { return m_proxy->recv_GetFlowState(FlowState); });
}

int Service::GetSubmitPoints(std::wstring flowId, std::vector<std::wstring>& submitPoints)
{
    return call([&] { return m_proxy->send_GetSubmitPoints(endpoint(), kSoapAction, flowId); },
        [&] { return m_proxy->recv_GetSubmitPoints(submitPoints); });
}

int Service::GetCheckPoints(std::wstring flowId, std::vector<std::wstring>& checkPoints)
{
    return call([&] { return m_proxy->send_GetCheckPoints(endpoint(), kSoapAction, flowId); },
        [&] { return m_proxy->recv_GetCheckPoints(checkPoints); });
}

int Service::GetSubmitPointName(
    std::wstring flowId, std::wstring submitPointId, std::vector<SubmitPointData>& submitPointData)
{
    return call(
        [&] {
            return m_proxy->send_GetSubmitPointName(endpoint(), kSoapAction, flowId, submitPointId);
        },
        [&] { return m_proxy->recv_GetSubmitPointName(submitPointData); });
}

int Service::GetCheckPointName(
    std::wstring flowId, std::wstring checkPointId, std::wstring& checkPointName)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckPointName(endpoint(), kSoapAction, flowId, checkPointId);
        },
        [&] { return m_proxy->recv_GetCheckPointName(checkPointName); });
}

int Service::GetCheckpointJobsCount(std::wstring flowId, std::wstring checkPointId, int& jobs)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckpointJobsCount(
                endpoint(), kSoapAction, flowId, checkPointId);
        },
        [&] { return m_proxy->recv_GetCheckpointJobsCount(jobs); });
}

int Service::GetCheckpointJobs(
    std::wstring flowId, std::wstring checkPointId, std::vector<std::wstring>& jobIds)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckpointJobs(endpoint(), kSoapAction, flowId, checkPointId);
        },
        [&] { return m_proxy->recv_GetCheckpointJobs(jobIds); });
}

int Service::GetCheckpointJobInfo(std::wstring flowId, std::wstring checkPointId,
    std::wstring jobId, std::vector<JobStatus>& jobInfo)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckpointJobInfo(
                endpoint(), kSoapAction, flowId, checkPointId, jobId);
        },
        [&] { return m_proxy->recv_GetCheckpointJobInfo(jobInfo); });
}

int Service::GetCheckpointJobsInfo(
    std::wstring flowId, std::wstring checkPointId, std::vector<JobIdStatus>& jobInfos)
{
    return call(
        [&] {
            return m_proxy->send_GetCheckpointJobsInfo(
                endpoint(), kSoapAction, flowId, checkPointId);
        },
        [&] { return m_proxy->recv_GetCheckpointJobsInfo(jobInfos); });
}

int Service::PushCheckpointJob(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    PushJobStatus jobInfo, int& result)
{
    return call(
        [&] {
            return m_proxy->send_PushCheckpointJob(
                endpoint(), kSoapAction, flowId, checkPointId, jobId, jobInfo);
        },
        [&] { return m_proxy->recv_PushCheckpointJob(result); });
}

int Service::GetLogData(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return call([&] { return m_proxy->send_GetLogData(endpoint(), kSoapAction, lastTime); },
        [&] { return m_proxy->recv_GetLogData(logs); });
}

int Service::GetProgressData(int lastHours, std::vector<ProgressRecord>& logs)
{
    return call([&] { return m_proxy->send_GetProgressData(endpoint(), kSoapAction, lastHours); },
        [&] { return m_proxy->recv_GetProgressData(logs); });
}

int Service::GetJobLockStatus(
    std::wstring flowId, std::wstring checkPointId, std::wstring jobId, std::wstring& userName)
{
    return call(
        [&] {
            return m_proxy->send_GetJobLockStatus(
                endpoint(), kSoapAction, flowId, checkPointId, jobId);
        },
        [&] { return m_proxy->recv_GetJobLockStatus(userName); });
}

int Service::SetJobLockStatus(
    std::wstring flowId, std::wstring checkPointId, std::wstring jobId, int lockStatus, int& isSet)
{
    return call(
        [&] {
            return m_proxy->send_SetJobLockStatus(
                endpoint(), kSoapAction, flowId, checkPointId, jobId, lockStatus);
        },
        [&] { return m_proxy->recv_SetJobLockStatus(isSet); });
}

int Service::GetFlowList07(std::vector<FlowInfo07>& flowList)
{
    return call([&] { return m_proxy->send_GetFlowList07(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_GetFlowList07(flowList); });
}

int Service::GetSubmitPoints07(
    std::vector<std::wstring> flowIds, std::vector<SubmitPoints07>& submitPoints)
{
    return call([&] { return m_proxy->send_GetSubmitPoints07(endpoint(), kSoapAction, flowIds); },
        [&] { return m_proxy->recv_GetSubmitPoints07(submitPoints); });
}

int Service::GetCheckPoints07(
    std::vector<std::wstring> flowIds, int withJobs, std::vector<CheckPoints07>& checkPoints)
{
    return call(
        [&] { return m_proxy->send_GetCheckPoints07(endpoint(), kSoapAction, flowIds, withJobs); },
        [&] { return m_proxy->recv_GetCheckPoints07(checkPoints); });
}

int Service::DownloadFile07(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    int downloadType, xsd__base64Binary& inSubmitData)
{
    return call(
        [&] {
            return m_proxy->send_DownloadFile07(
                endpoint(), kSoapAction, flowId, checkPointId, jobId, downloadType);
        },
        [&] { return m_proxy->recv_DownloadFile07(inSubmitData); }, Answer::SharesContextMemory);
}

int Service::GetLogData07(std::wstring lastTime, std::vector<LoggedRecord>& logs)
{
    return call([&] { return m_proxy->send_GetLogData07(endpoint(), kSoapAction, lastTime); },
        [&] { return m_proxy->recv_GetLogData07(logs); });
}

int Service::DownloadFile08(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    int downloadType, xsd__base64Binary& inSubmitData)
{
    return call(
        [&] {
            return m_proxy->send_DownloadFile08(
                endpoint(), kSoapAction, flowId, checkPointId, jobId, downloadType);
        },
        [&] { return m_proxy->recv_DownloadFile08(inSubmitData); }, Answer::SharesContextMemory);
}

int Service::ReplaceFile08(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
    PushJobStatus jobInfo, LONG64 fullSubmitSize, int& isReplaced)
{
    return upload(
        inSubmitData,
        [&] {
            return m_proxy->send_ReplaceFile08(
                endpoint(), kSoapAction, inEntry, inSubmitData, jobInfo, fullSubmitSize);
        },
        [&] { return m_proxy->recv_ReplaceFile08(isReplaced); });
}

int Service::SubmitFile08(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
    std::vector<MetadataToFillClass> metadata, LONG64 fullSubmitSize, std::wstring& outJobId)
{
    return upload(
        inSubmitData,
        [&] {
            return m_proxy->send_SubmitFile08(
                endpoint(), kSoapAction, inEntry, inSubmitData, metadata, fullSubmitSize);
        },
        [&] { return m_proxy->recv_SubmitFile08(outJobId); });
}

int Service::GetUserJobs(int hours, int flags, std::vector<UserJob>& userJobs)
{
    return call([&] { return m_proxy->send_GetUserJobs(endpoint(), kSoapAction, hours, flags); },
        [&] { return m_proxy->recv_GetUserJobs(userJobs); });
}

int Service::DownloadFile09(std::wstring jobId, xsd__base64Binary& inSubmitData)
{
    return call([&] { return m_proxy->send_DownloadFile09(endpoint(), kSoapAction, jobId); },
        [&] { return m_proxy->recv_DownloadFile09(inSubmitData); }, Answer::SharesContextMemory);
}

int Service::GetLogData09(LogInfoID inLogId, LogInfo& result)
{
    return call([&] { return m_proxy->send_GetLogData09(endpoint(), kSoapAction, inLogId); },
        [&] { return receiveLogInfo(result); });
}

int Service::GetJobsHeavyInfo(std::vector<HeavyInfoID> jobsId, std::vector<HeavyInfo>& jobsInfo)
{
    return call([&] { return m_proxy->send_GetJobsHeavyInfo(endpoint(), kSoapAction, jobsId); },
        [&] { return m_proxy->recv_GetJobsHeavyInfo(jobsInfo); });
}

int Service::GetJobsAdditionalInfo(
    std::vector<AdditionalInfoID> jobsId, std::vector<AdditionalInfo>& jobsInfo)
{
    return call(
        [&] { return m_proxy->send_GetJobsAdditionalInfo(endpoint(), kSoapAction, jobsId); },
        [&] { return m_proxy->recv_GetJobsAdditionalInfo(jobsInfo); });
}

int Service::GetJobsMetadataInfo(
    std::vector<MetadataInfoID> jobsId, std::vector<MetadataInfo>& jobsInfo)
{
    return call([&] { return m_proxy->send_GetJobsMetadataInfo(endpoint(), kSoapAction, jobsId); },
        [&] { return m_proxy->recv_GetJobsMetadataInfo(jobsInfo); });
}

int Service::AbortClientRequest(std::vector<RequestInfo> inRequestInfoList, std::wstring& resultStr)
{
    return call(
        [&] {
            return m_proxy->send_AbortClientRequest(endpoint(), kSoapAction, inRequestInfoList);
        },
        [&] { return m_proxy->recv_AbortClientRequest(resultStr); });
}

int Service::SendClientRequest(std::wstring requestStr, std::wstring& resultStr)
{
    return call(
        [&] { return m_proxy->send_SendClientRequest(endpoint(), kSoapAction, requestStr); },
        [&] { return m_proxy->recv_SendClientRequest(resultStr); });
}

int Service::CheckClientRequestStatus(
    std::vector<RequestInfo> inRequestInfoList, std::wstring& resultStr)
{
    return call(
        [&] {
            return m_proxy->send_CheckClientRequestStatus(
                endpoint(), kSoapAction, inRequestInfoList);
        },
        [&] { return m_proxy->recv_CheckClientRequestStatus(resultStr); });
}

int Service::GetUsersList(std::wstring& resultStr)
{
    return call([&] { return m_proxy->send_GetUsersList(endpoint(), kSoapAction); },
        [&] { return m_proxy->recv_GetUsersList(resultStr); });
}

int Service::DownloadReport(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
    xsd__base64Binary& inSubmitData)
{
    return call(
        [&] {
            return m_proxy->send_DownloadReport(
                endpoint(), kSoapAction, flowId, checkPointId, jobId);
        },
        [&] { return m_proxy->recv_DownloadReport(inSubmitData); }, Answer::SharesContextMemory);
}

} // namespace sarvolt
