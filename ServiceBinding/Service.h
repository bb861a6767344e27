#pragma once

#include "ServiceBinding/ContextSettings.h"

#include "sarvoltH.h"

#include <memory>
#include <string>
#include <vector>

namespace sarvolt {

class CallListener;
class ServiceProxy;

// What a TLS client set-up uses: the key file (with the client certificate; empty for none), its
// passphrase and the CA file, as native file names.
struct TlsClientSetup
{
    std::string keyFile;
    std::string keyPassword;
    std::string caFile;
};

// The client's proxy of the Torvex server's web service: one SOAP context, one endpoint and one
// operation per service call. Each operation sends one request and reads its answer; it returns
// 0 on success (kCallOk), 20 when the proxy has no context (kNoContext: nothing is sent, the
// out-parameter is not touched), otherwise the toolkit's error code (see outcomeOf).
//
// Answers are released after each call once the result is copied out. Binary content results
// (the downloads) point into the context: they stay valid until the next call on this proxy
// ends or the proxy is destroyed. What the caller allocates on the context for a request (DIME
// options) lives until the end of that call.
class Service
{
public:
    explicit Service(ContextUse use = ContextUse::Calls);
    virtual ~Service();

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // The toolkit context, for the binding's own functions and its tests; null when it could not be
    // created. Code outside the binding uses the operations below instead.
    struct soap* context() const { return m_context; }
    bool hasContext() const { return m_context != nullptr; }

    // Seconds a connect waits on one address of the host before it tries the next one beside it (0:
    // the next one once it failed). A connect is bounded only by the receive time-out, as a whole,
    // its TLS handshake included; without one it waits as long as the system tries (CallConnect.h).
    void setConnectTimeout(int seconds);
    // Seconds one send and one receive on the socket may wait with nothing moving (a call that keeps
    // moving is never cut for its length; there is no total time-out); 0 waits without a limit.
    void setIdleTimeouts(int sendSeconds, int receiveSeconds);
    // TCP keep-alive on the proxy's connections: after idleSeconds with nothing moving the system asks
    // the peer's system every intervalSeconds, and ends the connection once count questions went
    // unanswered; a live peer's system answers them however long its program takes. 0 for none.
    void setKeepAlive(int idleSeconds, int intervalSeconds, int count);

    // Sets the proxy up for TLS: the server's certificate must verify against the CA file alone (no
    // system CA paths) and name the host that was asked for. The key file (empty for none) holds the
    // client's key and certificate; its passphrase is always handed over, so OpenSSL never asks for it
    // on the terminal. False, with the toolkit's reason, when the files cannot be used; the proxy must
    // then not be used for TLS calls.
    bool setUpTlsClient(const TlsClientSetup& setUp, std::string& reason);

    const char* endpoint() const { return m_endpoint.c_str(); }
    void setEndpoint(const char* url) { m_endpoint = url ? url : ""; }

    // Told of each call as it begins and once it has ended (see CallListener); none by default.
    void setCallListener(std::shared_ptr<CallListener> listener) { m_listener = std::move(listener); }
    const std::shared_ptr<CallListener>& callListener() const { return m_listener; }

    // HTTP Basic credentials sent with every following call. The toolkit forgets them after
    // each request, so the proxy keeps its own copy and hands it over before each call.
    void setCredentials(const std::string& userId, const std::string& password);
    void clearCredentials();

    // Operations in slot order.
    virtual int SubmitFile10(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
        std::vector<MetadataToFillClass> metadata, std::wstring& outJobId);
    virtual int GetCheckpointJobs10(
        std::wstring flowId, std::wstring checkPointId, std::vector<std::wstring>& jobIds);
    virtual int GetLogData10(std::wstring lastTime, std::vector<LoggedRecord>& logs);
    virtual int CheckConnect(int& result);
    virtual int GetCompressClientJobs(bool& result);
    virtual int CheckUserNameAndPass(int& result);
    virtual int CloseConnection(int& result);
    virtual int GetStatus(std::vector<Status>& res);
    virtual int SubmitFile(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
        std::vector<MetadataToFillClass> metadata, std::wstring& outJobId);
    virtual int ReplaceFile(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
        PushJobStatus jobInfo, int& isReplaced);
    virtual int DownloadFile(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
        xsd__base64Binary& inSubmitData);
    virtual int GetFlowList(std::vector<std::wstring>& flowList);
    virtual int GetFlowName(std::wstring flowId, std::wstring& flowName);
    virtual int GetFlowState(std::wstring flowId, int& FlowState);
    virtual int GetSubmitPoints(std::wstring flowId, std::vector<std::wstring>& submitPoints);
    virtual int GetCheckPoints(std::wstring flowId, std::vector<std::wstring>& checkPoints);
    virtual int GetSubmitPointName(std::wstring flowId, std::wstring submitPointId,
        std::vector<SubmitPointData>& submitPointData);
    virtual int GetCheckPointName(
        std::wstring flowId, std::wstring checkPointId, std::wstring& checkPointName);
    virtual int GetCheckpointJobsCount(std::wstring flowId, std::wstring checkPointId, int& jobs);
    virtual int GetCheckpointJobs(
        std::wstring flowId, std::wstring checkPointId, std::vector<std::wstring>& jobIds);
    virtual int GetCheckpointJobInfo(std::wstring flowId, std::wstring checkPointId,
        std::wstring jobId, std::vector<JobStatus>& jobInfo);
    virtual int GetCheckpointJobsInfo(
        std::wstring flowId, std::wstring checkPointId, std::vector<JobIdStatus>& jobInfos);
    virtual int PushCheckpointJob(std::wstring flowId, std::wstring checkPointId,
        std::wstring jobId, PushJobStatus jobInfo, int& result);
    virtual int GetLogData(std::wstring lastTime, std::vector<LoggedRecord>& logs);
    virtual int GetProgressData(int lastHours, std::vector<ProgressRecord>& logs);
    virtual int GetJobLockStatus(
        std::wstring flowId, std::wstring checkPointId, std::wstring jobId, std::wstring& userName);
    virtual int SetJobLockStatus(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
        int lockStatus, int& isSet);
    virtual int GetFlowList07(std::vector<FlowInfo07>& flowList);
    virtual int GetSubmitPoints07(
        std::vector<std::wstring> flowIds, std::vector<SubmitPoints07>& submitPoints);
    virtual int GetCheckPoints07(
        std::vector<std::wstring> flowIds, int withJobs, std::vector<CheckPoints07>& checkPoints);
    virtual int DownloadFile07(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
        int downloadType, xsd__base64Binary& inSubmitData);
    virtual int GetLogData07(std::wstring lastTime, std::vector<LoggedRecord>& logs);
    virtual int DownloadFile08(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
        int downloadType, xsd__base64Binary& inSubmitData);
    virtual int ReplaceFile08(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
        PushJobStatus jobInfo, LONG64 fullSubmitSize, int& isReplaced);
    virtual int SubmitFile08(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
        std::vector<MetadataToFillClass> metadata, LONG64 fullSubmitSize, std::wstring& outJobId);
    virtual int GetUserJobs(int hours, int flags, std::vector<UserJob>& userJobs);
    virtual int DownloadFile09(std::wstring jobId, xsd__base64Binary& inSubmitData);
    virtual int GetLogData09(LogInfoID inLogId, LogInfo& result);
    virtual int GetJobsHeavyInfo(std::vector<HeavyInfoID> jobsId, std::vector<HeavyInfo>& jobsInfo);
    virtual int GetJobsAdditionalInfo(
        std::vector<AdditionalInfoID> jobsId, std::vector<AdditionalInfo>& jobsInfo);
    virtual int GetJobsMetadataInfo(
        std::vector<MetadataInfoID> jobsId, std::vector<MetadataInfo>& jobsInfo);
    // The client-request answers come as UTF-8 text, copied once out of the context.
    virtual int AbortClientRequest(
        std::vector<RequestInfo> inRequestInfoList, std::string& resultStr);
    virtual int SendClientRequest(std::wstring requestStr, std::string& resultStr);
    virtual int CheckClientRequestStatus(
        std::vector<RequestInfo> inRequestInfoList, std::string& resultStr);
    virtual int GetUsersList(std::wstring& resultStr);
    virtual int DownloadReport(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
        xsd__base64Binary& inSubmitData);

protected:
    // Takes ownership of the context; a null context makes every operation return 20.
    Service(struct soap* context, ContextUse use);

private:
    // Copied out and released with the call, kept in the context until the next call, or a text
    // answer (kept in the context, under the text answers' size limit).
    enum class Answer { Copied, SharesContextMemory, Text };

    template <typename Send, typename Receive>
    int call(Send send, Receive receive, Answer answer = Answer::Copied);
    // One operation: the generated proxy's send and receive halves with the request's parts and the
    // result they fill.
    template <typename Send, typename Receive, typename Result, typename... Parts>
    int exchange(Send send, Receive receive, Result& result, const Parts&... parts);
    template <typename Send, typename Receive, typename Result, typename... Parts>
    int download(Send send, Receive receive, Result& result, const Parts&... parts);
    template <typename Send, typename Receive, typename... Parts>
    int text(Send send, Receive receive, std::string& result, const Parts&... parts);
    template <typename Send, typename Receive, typename Result, typename... Parts>
    int upload(const xsd__base64Binary& content, Send send, Receive receive, Result& result,
        const Parts&... parts);
    int receiveLogInfo(LogInfo& result);
    void releaseAnswers();

    struct soap* m_context;
    const ContextUse m_use;
    std::unique_ptr<ServiceProxy> m_proxy;
    std::string m_endpoint;
    std::string m_userId;
    std::string m_password;
    bool m_hasCredentials = false;
    std::shared_ptr<CallListener> m_listener;
    // The toolkit keeps pointers to the TLS file names and passphrase for the life of the context.
    TlsClientSetup m_tls;
};

} // namespace sarvolt
