#pragma once

#include "tests/TorvexTestServer/DimeStreams.h"
#include "tests/TorvexTestServer/ServerState.h"

#include "sarvoltServiceService.h"

#include <memory>

namespace TorvexTestServer {

class ClientRequestHandler;

// The service as the test server offers it, for one connection: answers from the shared fixture,
// records into the journal, and applies the planned faults. Credentials are checked on every
// operation but the connect probe; GetStatus answers a bad log-in with the status text
// "Wrong user or password", every other operation with HTTP 401.
class ServiceHandler : public sarvolt::ServiceService, public DimeEndpoint
{
public:
    ServiceHandler(struct soap *context, ServerState &state, ClientRequestHandler &requests);
    ~ServiceHandler() override;

    ServiceService *copy() override;
    UploadSession *openUpload(const char *id, const char *type, const char *options) override;

    int CheckConnect(int &result) override;
    int GetCompressClientJobs(bool &result) override;
    int CheckUserNameAndPass(int &result) override;
    int CloseConnection(int &result) override;
    int GetStatus(std::vector<sarvolt::Status> &res) override;
    int SubmitFile08(const sarvolt::SubmitEntry &inEntry, const sarvolt::xsd__base64Binary &inSubmitData,
                     std::vector<sarvolt::MetadataToFillClass> metadata, LONG64 fullSubmitSize,
                     std::wstring &outJobId) override;
    int ReplaceFile08(const sarvolt::ReplaceEntry &inEntry, const sarvolt::xsd__base64Binary &inSubmitData,
                      const sarvolt::PushJobStatus &jobInfo, LONG64 fullSubmitSize, int &isReplaced) override;
    int DownloadFile08(const std::wstring &flowId, const std::wstring &checkPointId, const std::wstring &jobId,
                       int downloadType, sarvolt::xsd__base64Binary &inSubmitData) override;
    int PushCheckpointJob(const std::wstring &flowId, const std::wstring &checkPointId, const std::wstring &jobId,
                          const sarvolt::PushJobStatus &jobInfo, int &result) override;
    int GetJobLockStatus(const std::wstring &flowId, const std::wstring &checkPointId, const std::wstring &jobId,
                         std::wstring &userName) override;
    int SetJobLockStatus(const std::wstring &flowId, const std::wstring &checkPointId, const std::wstring &jobId,
                         int lockStatus, int &isSet) override;
    int GetLogData09(const sarvolt::LogInfoID &inLogId, sarvolt::LogInfo &result) override;
    int SendClientRequest(const std::wstring &requestStr, char *&resultStr) override;
    int CheckClientRequestStatus(std::vector<sarvolt::RequestInfo> inRequestInfoList,
                                 char *&resultStr) override;
    int AbortClientRequest(std::vector<sarvolt::RequestInfo> inRequestInfoList, char *&resultStr) override;

    // Operations the client never calls: answered with a SOAP Fault.
    int SubmitFile10(const sarvolt::SubmitEntry &, const sarvolt::xsd__base64Binary &,
                     std::vector<sarvolt::MetadataToFillClass>, std::wstring &) override;
    int GetCheckpointJobs10(const std::wstring &, const std::wstring &, std::vector<std::wstring> &) override;
    int GetLogData10(const std::wstring &, std::vector<sarvolt::LoggedRecord> &) override;
    int SubmitFile(const sarvolt::SubmitEntry &, const sarvolt::xsd__base64Binary &,
                   std::vector<sarvolt::MetadataToFillClass>, std::wstring &) override;
    int ReplaceFile(const sarvolt::ReplaceEntry &, const sarvolt::xsd__base64Binary &,
                    const sarvolt::PushJobStatus &, int &) override;
    int DownloadFile(const std::wstring &, const std::wstring &, const std::wstring &,
                     sarvolt::xsd__base64Binary &) override;
    int GetFlowList(std::vector<std::wstring> &) override;
    int GetFlowName(const std::wstring &, std::wstring &) override;
    int GetFlowState(const std::wstring &, int &) override;
    int GetSubmitPoints(const std::wstring &, std::vector<std::wstring> &) override;
    int GetCheckPoints(const std::wstring &, std::vector<std::wstring> &) override;
    int GetSubmitPointName(const std::wstring &, const std::wstring &, std::vector<sarvolt::SubmitPointData> &) override;
    int GetCheckPointName(const std::wstring &, const std::wstring &, std::wstring &) override;
    int GetCheckpointJobsCount(const std::wstring &, const std::wstring &, int &) override;
    int GetCheckpointJobs(const std::wstring &, const std::wstring &, std::vector<std::wstring> &) override;
    int GetCheckpointJobInfo(const std::wstring &, const std::wstring &, const std::wstring &,
                             std::vector<sarvolt::JobStatus> &) override;
    int GetCheckpointJobsInfo(const std::wstring &, const std::wstring &, std::vector<sarvolt::JobIdStatus> &) override;
    int GetLogData(const std::wstring &, std::vector<sarvolt::LoggedRecord> &) override;
    int GetProgressData(int, std::vector<sarvolt::ProgressRecord> &) override;
    int GetFlowList07(std::vector<sarvolt::FlowInfo07> &) override;
    int GetSubmitPoints07(std::vector<std::wstring>, std::vector<sarvolt::SubmitPoints07> &) override;
    int GetCheckPoints07(std::vector<std::wstring>, int, std::vector<sarvolt::CheckPoints07> &) override;
    int DownloadFile07(const std::wstring &, const std::wstring &, const std::wstring &, int,
                       sarvolt::xsd__base64Binary &) override;
    int GetLogData07(const std::wstring &, std::vector<sarvolt::LoggedRecord> &) override;
    int GetUserJobs(int, int, std::vector<sarvolt::UserJob> &) override;
    int DownloadFile09(const std::wstring &, sarvolt::xsd__base64Binary &) override;
    int GetJobsHeavyInfo(std::vector<sarvolt::HeavyInfoID>, std::vector<sarvolt::HeavyInfo> &) override;
    int GetJobsAdditionalInfo(std::vector<sarvolt::AdditionalInfoID>, std::vector<sarvolt::AdditionalInfo> &) override;
    int GetJobsMetadataInfo(std::vector<sarvolt::MetadataInfoID>, std::vector<sarvolt::MetadataInfo> &) override;
    int GetUsersList(std::wstring &) override;
    int DownloadReport(const std::wstring &, const std::wstring &, const std::wstring &,
                       sarvolt::xsd__base64Binary &) override;

private:
    static ServiceHandler *handlerOf(struct soap *context);
    int rawGet();
    int rawPut();
    // Start of every operation: delay, journal, planned failure, credentials. SOAP_OK lets the
    // operation go on; anything else is returned as the operation's result.
    int begin(const char *operation, bool needsLogIn = true, const QString &detail = QString());
    int fail(FaultKind kind);
    int unsupported(const char *operation);
    // Whether the Basic credentials name a user of the fixture with that password; user and
    // password get what arrived.
    bool logInIsGood(QString *user, QString *password) const;
    QString peerAddress() const;
    // Journals the upload that arrived with this call (with the route a replacement carries), as
    // record, its number in the journal in number; a fault when its stream was incomplete.
    int finishUpload(const char *operation, const QMap<QString, QString> &fields, qint64 fullSubmitSize,
                     UploadRecord &record, int &number, const QStringList &connectionIds = QStringList());
    int sendLogInfo(sarvolt::LogInfo &answer);

    ServerState &m_state;
    ClientRequestHandler &m_requests;
    std::unique_ptr<UploadSession> m_upload;
    std::unique_ptr<DownloadSession> m_download;
};

} // namespace TorvexTestServer
