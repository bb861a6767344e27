#include "tests/TorvexTestServer/ServiceHandler.h"

#include "tests/TorvexTestServer/ClientRequestHandler.h"

#include <QThread>

namespace TorvexTestServer {

namespace {

QString fromWide(const std::wstring &text)
{
    return QString::fromStdWString(text);
}

std::wstring toWide(const QString &text)
{
    return text.toStdWString();
}

const char *const kLoggedIn = "Connected";
const char *const kWrongLogIn = "Wrong user or password";

} // namespace

ServiceHandler::ServiceHandler(struct soap *context, ServerState &state, ClientRequestHandler &requests)
    : ServiceService(context), m_state(state), m_requests(requests)
{
    context->user = static_cast<DimeEndpoint *>(this);
    installDimeCallbacks(context);
}

ServiceHandler::~ServiceHandler()
{
    soap->user = nullptr;
}

sarvolt::ServiceService *ServiceHandler::copy()
{
    // Connections are handed out by the listener, each with a handler of its own.
    return nullptr;
}

bool ServiceHandler::logInIsGood(QString *user) const
{
    *user = soap->userid ? QString::fromUtf8(soap->userid) : QString();
    const QString password = soap->passwd ? QString::fromUtf8(soap->passwd) : QString();
    QMutexLocker lock(&m_state.fixtureMutex);
    const UserAccount *account = m_state.fixture.findUser(*user);
    return account && soap->userid && soap->passwd && account->password == password;
}

QString ServiceHandler::peerAddress() const
{
    return QString::fromLatin1(soap->host);
}

int ServiceHandler::begin(const char *operation, bool needsLogIn, const QString &detail)
{
    const QString name = QString::fromLatin1(operation);
    const OperationFaults faults = m_state.faults.peek(name);
    if (faults.delayMs > 0)
        QThread::msleep(ulong(faults.delayMs));
    CallRecord call;
    call.operation = name;
    call.detail = detail;
    call.authorised = logInIsGood(&call.user);
    m_state.journal.addCall(call);
    FaultKind kind;
    if (m_state.faults.takeFailure(name, &kind))
        return fail(kind);
    if (needsLogIn && !call.authorised) {
        soap->authrealm = "Torvex";
        return 401;
    }
    return SOAP_OK;
}

int ServiceHandler::fail(FaultKind kind)
{
    switch (kind) {
    case FaultKind::SoapFault:
        return soap_receiverfault("Injected failure", nullptr);
    case FaultKind::Http500:
        soap_send_empty_response(soap, 500);
        return SOAP_STOP;
    case FaultKind::Drop:
        dropConnection(soap);
        return SOAP_STOP;
    }
    return SOAP_STOP;
}

int ServiceHandler::unsupported(const char *operation)
{
    const int code = begin(operation);
    if (code != SOAP_OK)
        return code;
    return soap_senderfault("Operation not offered by this server", nullptr);
}

int ServiceHandler::CheckConnect(int &result)
{
    const int code = begin("CheckConnect", false);
    result = 1;
    return code;
}

int ServiceHandler::GetCompressClientJobs(bool &result)
{
    const int code = begin("GetCompressClientJobs");
    QMutexLocker lock(&m_state.fixtureMutex);
    result = m_state.fixture.status.compressClientJobs;
    return code;
}

int ServiceHandler::CheckUserNameAndPass(int &result)
{
    const int code = begin("CheckUserNameAndPass");
    if (code != SOAP_OK)
        return code;
    QMutexLocker lock(&m_state.fixtureMutex);
    const UserAccount *account = m_state.fixture.findUser(QString::fromUtf8(soap->userid));
    result = account ? int(account->role) : 0;
    return SOAP_OK;
}

int ServiceHandler::CloseConnection(int &result)
{
    result = 1;
    return begin("CloseConnection");
}

int ServiceHandler::GetStatus(std::vector<sarvolt::Status> &res)
{
    const int code = begin("GetStatus", false);
    if (code != SOAP_OK)
        return code;
    QString user;
    const bool loggedIn = logInIsGood(&user);
    QMutexLocker lock(&m_state.fixtureMutex);
    const ServerStatusFixture &fixture = m_state.fixture.status;
    sarvolt::Status status;
    status.mServerName = toWide(fixture.serverName);
    status.mStatus = toWide(QString::fromLatin1(loggedIn ? kLoggedIn : kWrongLogIn));
    status.mFlavourName = toWide(fixture.flavourName);
    status.mReleaseVersionNumber = fixture.releaseVersion;
    status.mReleaseType = toWide(fixture.releaseType);
    status.mReleaseTypeNumber = fixture.releaseTypeNumber;
    status.mUpdateVersionNumber = fixture.updateVersion;
    status.mOperatingSystemName = toWide(fixture.operatingSystem);
    res.push_back(status);
    return SOAP_OK;
}

UploadSession *ServiceHandler::openUpload(const char *id, const char *type, const char *options)
{
    QString user;
    if (!logInIsGood(&user)) {
        soap->authrealm = "Torvex";
        soap->error = 401;
        return nullptr;
    }
    const QByteArray document = dimeOptionContent(options);
    // The options tell a replacement (request type 14) from a submission.
    const QString operation = document.contains("requestType=\"14\"") ? QStringLiteral("ReplaceFile08")
                                                                       : QStringLiteral("SubmitFile08");
    const OperationFaults faults = m_state.faults.peek(operation);
    QString folder;
    SinkMode mode;
    {
        QMutexLocker lock(&m_state.fixtureMutex);
        mode = m_state.sinkMode;
        folder = QStringLiteral("%1/upload-%2").arg(m_state.sinkFolder).arg(m_state.nextJobNumber++);
    }
    m_upload = std::make_unique<UploadSession>(mode, folder);
    UploadRecord &record = m_upload->record;
    record.operation = operation;
    record.user = user;
    record.dimeId = QString::fromLatin1(id);
    record.dimeType = QString::fromLatin1(type);
    if (options)
        record.dimeOptions = QByteArray(options, 4 + document.size());
    record.clientDimeOptions = QString::fromLatin1(document);
    record.compressed = soap->zlib_in != SOAP_ZLIB_NONE;
    m_upload->dropAfterBytes = faults.dropAfterBytes;
    m_upload->slowReadMs = faults.slowReadMs;
    return m_upload.get();
}

int ServiceHandler::finishUpload(const char *operation, UploadRecord &record)
{
    if (m_upload) {
        record.dimeId = m_upload->record.dimeId;
        record.dimeType = m_upload->record.dimeType;
        record.dimeOptions = m_upload->record.dimeOptions;
        record.clientDimeOptions = m_upload->record.clientDimeOptions;
        record.compressed = m_upload->record.compressed;
        record.streamBytes = m_upload->record.streamBytes;
        record.streamComplete = m_upload->record.streamComplete;
        record.streamError = m_upload->record.streamError;
        record.entries = m_upload->sink.entries();
        record.sinkProblems = m_upload->sink.problems();
        m_upload.reset();
    } else {
        record.streamError = QStringLiteral("No attachment");
    }
    record.operation = QString::fromLatin1(operation);
    QString user;
    logInIsGood(&user);
    record.user = user;
    m_state.journal.addUpload(record);
    return record.streamComplete ? SOAP_OK : soap_senderfault("Incomplete files stream", nullptr);
}

int ServiceHandler::SubmitFile08(const sarvolt::SubmitEntry &inEntry, const sarvolt::xsd__base64Binary &,
                                 std::vector<sarvolt::MetadataToFillClass>, LONG64 fullSubmitSize,
                                 std::wstring &outJobId)
{
    const int code = begin("SubmitFile08");
    if (code != SOAP_OK)
        return code;
    UploadRecord record;
    record.fullSubmitSize = fullSubmitSize;
    record.fields = {{QStringLiteral("flowId"), fromWide(inEntry.flowId)},
                     {QStringLiteral("submitPointId"), fromWide(inEntry.submitPointId)},
                     {QStringLiteral("jobName"), fromWide(inEntry.jobName)},
                     {QStringLiteral("jobOrigin"), fromWide(inEntry.jobOrigin)},
                     {QStringLiteral("metadataXmlStr"), fromWide(inEntry.metadataXmlStr)}};
    const int result = finishUpload("SubmitFile08", record);
    if (result == SOAP_OK)
        outJobId = toWide(QStringLiteral("S%1").arg(m_state.journal.uploads().size()));
    return result;
}

int ServiceHandler::ReplaceFile08(const sarvolt::ReplaceEntry &inEntry, const sarvolt::xsd__base64Binary &,
                                  const sarvolt::PushJobStatus &jobInfo, LONG64 fullSubmitSize, int &isReplaced)
{
    const int code = begin("ReplaceFile08");
    if (code != SOAP_OK)
        return code;
    UploadRecord record;
    record.fullSubmitSize = fullSubmitSize;
    QStringList connections;
    for (const std::wstring &id : jobInfo.connectionIds)
        connections << fromWide(id);
    record.fields = {{QStringLiteral("flowId"), fromWide(inEntry.flowId)},
                     {QStringLiteral("checkPointId"), fromWide(inEntry.checkPointId)},
                     {QStringLiteral("jobId"), fromWide(inEntry.jobId)},
                     {QStringLiteral("fileName"), fromWide(inEntry.fileName)},
                     {QStringLiteral("metadataXmlStr"), fromWide(jobInfo.metadataXmlStr)},
                     {QStringLiteral("jobName"), fromWide(jobInfo.jobName)},
                     {QStringLiteral("connectionIds"), connections.join(QLatin1Char(';'))}};
    const int result = finishUpload("ReplaceFile08", record);
    if (result == SOAP_OK) {
        QMutexLocker lock(&m_state.fixtureMutex);
        const JobFixture *job = m_state.fixture.findJob(fromWide(inEntry.jobId));
        isReplaced = job ? job->replaceResult : 0;
    }
    return result;
}

int ServiceHandler::DownloadFile08(const std::wstring &flowId, const std::wstring &, const std::wstring &jobId,
                                   int downloadType, sarvolt::xsd__base64Binary &inSubmitData)
{
    const int code = begin("DownloadFile08", true, fromWide(flowId) + QLatin1Char('/') + fromWide(jobId));
    if (code != SOAP_OK)
        return code;
    ContentFixture content;
    {
        QMutexLocker lock(&m_state.fixtureMutex);
        const JobFixture *job = m_state.fixture.findJob(fromWide(jobId));
        if (job)
            content = downloadType == 1 ? job->report : job->content;
    }
    if (content.isEmpty())
        return soap_senderfault("No such job", nullptr);
    auto source = content.path.isEmpty() ? std::make_unique<FilesStreamSource>(content.generated)
                                         : std::make_unique<FilesStreamSource>(content.path);
    if (!source->isValid() || source->totalSize() > INT_MAX)
        return soap_receiverfault("Job content unavailable", nullptr);
    m_download = std::make_unique<DownloadSession>(std::move(source));
    m_download->dropAfterBytes = m_state.faults.peek(QStringLiteral("DownloadFile08")).dropAfterBytes;
    inSubmitData.__ptr = reinterpret_cast<unsigned char *>(m_download.get());
    inSubmitData.__size = int(m_download->source->totalSize());
    inSubmitData.id = nullptr;
    inSubmitData.type = soap_strdup(soap, "streamer");
    inSubmitData.options = nullptr;
    // Without the DIME mode the content would be written inline, read from the handle as bytes.
    soap->omode |= SOAP_ENC_DIME;
    return SOAP_OK;
}

int ServiceHandler::PushCheckpointJob(const std::wstring &flowId, const std::wstring &checkPointId,
                                      const std::wstring &jobId, const sarvolt::PushJobStatus &jobInfo, int &result)
{
    const int code = begin("PushCheckpointJob");
    if (code != SOAP_OK)
        return code;
    PushRecord push;
    push.flowId = fromWide(flowId);
    push.checkPointId = fromWide(checkPointId);
    push.jobId = fromWide(jobId);
    push.jobName = fromWide(jobInfo.jobName);
    push.metadataXml = fromWide(jobInfo.metadataXmlStr);
    for (const std::wstring &id : jobInfo.connectionIds)
        push.connectionIds << fromWide(id);
    m_state.journal.addPush(push);
    QMutexLocker lock(&m_state.fixtureMutex);
    const JobFixture *job = m_state.fixture.findJob(push.jobId);
    result = job ? job->pushResult : 1;
    return SOAP_OK;
}

int ServiceHandler::GetJobLockStatus(const std::wstring &, const std::wstring &, const std::wstring &jobId,
                                     std::wstring &userName)
{
    const int code = begin("GetJobLockStatus", true, fromWide(jobId));
    if (code != SOAP_OK)
        return code;
    QMutexLocker lock(&m_state.fixtureMutex);
    const JobFixture *job = m_state.fixture.findJob(fromWide(jobId));
    userName = toWide(job ? job->lockOwner : QString());
    return SOAP_OK;
}

int ServiceHandler::SetJobLockStatus(const std::wstring &, const std::wstring &, const std::wstring &jobId,
                                     int lockStatus, int &isSet)
{
    const int code = begin("SetJobLockStatus", true, fromWide(jobId));
    if (code != SOAP_OK)
        return code;
    const QString prefix = fromWide(jobId);
    m_state.journal.addLockChange(prefix, lockStatus);
    const QString owner = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(soap->userid), peerAddress());
    QMutexLocker lock(&m_state.fixtureMutex);
    JobFixture *job = m_state.fixture.findJob(prefix);
    isSet = 0;
    if (!job || (!job->lockOwner.isEmpty() && job->lockOwner != owner))
        return SOAP_OK; // unknown, or held by somebody else
    job->lockOwner = lockStatus == 0 ? QString() : owner;
    isSet = 1;
    return SOAP_OK;
}

int ServiceHandler::GetLogData09(const sarvolt::LogInfoID &inLogId, sarvolt::LogInfo &)
{
    const QString query = fromWide(inLogId.queryStr);
    const int code = begin("GetLogData09", true, QStringLiteral("%1:%2").arg(inLogId.requestType).arg(query));
    if (code != SOAP_OK)
        return code;
    QList<LogMessageFixture> messages;
    {
        QMutexLocker lock(&m_state.fixtureMutex);
        messages = m_state.fixture.logMessages; // the query is recorded, not evaluated
    }
    sarvolt::LogInfo answer;
    answer.soap_default(soap);
    answer.totalNum = int(messages.size());
    answer.isExistRec = !messages.isEmpty();
    answer.minRecId = messages.isEmpty() ? -1 : messages.first().id;
    answer.maxRecId = answer.minRecId;
    for (const LogMessageFixture &message : std::as_const(messages)) {
        answer.minRecId = qMin(answer.minRecId, message.id);
        answer.maxRecId = qMax(answer.maxRecId, message.id);
        if (inLogId.requestType != 0 && inLogId.requestType != 1)
            continue;
        sarvolt::LoggedRecord record;
        record.recId = message.id;
        record.serverName = toWide(message.serverName);
        record.message = toWide(message.message);
        answer.recList.push_back(record);
    }
    return sendLogInfo(answer);
}

int ServiceHandler::sendLogInfo(sarvolt::LogInfo &answer)
{
    // This answer has no response wrapper: the body element is "LogInfo" itself, which the
    // generated skeleton would wrap. It is written here and the skeleton is told to stop.
    soap->encodingStyle = nullptr;
    soap_serializeheader(soap);
    answer.soap_serialize(soap);
    const auto writeEnvelope = [&] {
        return soap_envelope_begin_out(soap) || soap_putheader(soap) || soap_body_begin_out(soap)
            || answer.soap_out(soap, "LogInfo", -1, "") || soap_body_end_out(soap) || soap_envelope_end_out(soap);
    };
    if (soap_begin_count(soap) || ((soap->mode & SOAP_IO_LENGTH) && writeEnvelope()) || soap_end_count(soap)
        || soap_response(soap, SOAP_OK) || writeEnvelope() || soap_end_send(soap))
        return soap->error;
    soap_closesock(soap);
    return SOAP_STOP;
}

int ServiceHandler::SendClientRequest(const std::wstring &requestStr, std::wstring &resultStr)
{
    const int code = begin("SendClientRequest");
    if (code != SOAP_OK)
        return code;
    QString answer;
    if (!m_requests.send(fromWide(requestStr), QString::fromUtf8(soap->userid), &answer))
        return soap_senderfault("Malformed client request", nullptr);
    resultStr = toWide(answer);
    return SOAP_OK;
}

int ServiceHandler::CheckClientRequestStatus(std::vector<sarvolt::RequestInfo> inRequestInfoList,
                                             std::wstring &resultStr)
{
    const int code = begin("CheckClientRequestStatus");
    if (code != SOAP_OK)
        return code;
    QList<int> ids;
    for (const sarvolt::RequestInfo &info : inRequestInfoList)
        ids << info.requestId;
    resultStr = toWide(m_requests.checkStatus(ids));
    return SOAP_OK;
}

int ServiceHandler::AbortClientRequest(std::vector<sarvolt::RequestInfo> inRequestInfoList, std::wstring &resultStr)
{
    const int code = begin("AbortClientRequest");
    if (code != SOAP_OK)
        return code;
    QList<int> ids;
    for (const sarvolt::RequestInfo &info : inRequestInfoList)
        ids << info.requestId;
    resultStr = toWide(m_requests.abort(ids));
    return SOAP_OK;
}

int ServiceHandler::SubmitFile10(const sarvolt::SubmitEntry &, const sarvolt::xsd__base64Binary &,
                                 std::vector<sarvolt::MetadataToFillClass>, std::wstring &)
{
    return unsupported("SubmitFile10");
}
int ServiceHandler::GetCheckpointJobs10(const std::wstring &, const std::wstring &, std::vector<std::wstring> &)
{
    return unsupported("GetCheckpointJobs10");
}
int ServiceHandler::GetLogData10(const std::wstring &, std::vector<sarvolt::LoggedRecord> &)
{
    return unsupported("GetLogData10");
}
int ServiceHandler::SubmitFile(const sarvolt::SubmitEntry &, const sarvolt::xsd__base64Binary &,
                               std::vector<sarvolt::MetadataToFillClass>, std::wstring &)
{
    return unsupported("SubmitFile");
}
int ServiceHandler::ReplaceFile(const sarvolt::ReplaceEntry &, const sarvolt::xsd__base64Binary &,
                                const sarvolt::PushJobStatus &, int &)
{
    return unsupported("ReplaceFile");
}
int ServiceHandler::DownloadFile(const std::wstring &, const std::wstring &, const std::wstring &,
                                 sarvolt::xsd__base64Binary &)
{
    return unsupported("DownloadFile");
}
int ServiceHandler::GetFlowList(std::vector<std::wstring> &)
{
    return unsupported("GetFlowList");
}
int ServiceHandler::GetFlowName(const std::wstring &, std::wstring &)
{
    return unsupported("GetFlowName");
}
int ServiceHandler::GetFlowState(const std::wstring &, int &)
{
    return unsupported("GetFlowState");
}
int ServiceHandler::GetSubmitPoints(const std::wstring &, std::vector<std::wstring> &)
{
    return unsupported("GetSubmitPoints");
}
int ServiceHandler::GetCheckPoints(const std::wstring &, std::vector<std::wstring> &)
{
    return unsupported("GetCheckPoints");
}
int ServiceHandler::GetSubmitPointName(const std::wstring &, const std::wstring &,
                                       std::vector<sarvolt::SubmitPointData> &)
{
    return unsupported("GetSubmitPointName");
}
int ServiceHandler::GetCheckPointName(const std::wstring &, const std::wstring &, std::wstring &)
{
    return unsupported("GetCheckPointName");
}
int ServiceHandler::GetCheckpointJobsCount(const std::wstring &, const std::wstring &, int &)
{
    return unsupported("GetCheckpointJobsCount");
}
int ServiceHandler::GetCheckpointJobs(const std::wstring &, const std::wstring &, std::vector<std::wstring> &)
{
    return unsupported("GetCheckpointJobs");
}
int ServiceHandler::GetCheckpointJobInfo(const std::wstring &, const std::wstring &, const std::wstring &,
                                         std::vector<sarvolt::JobStatus> &)
{
    return unsupported("GetCheckpointJobInfo");
}
int ServiceHandler::GetCheckpointJobsInfo(const std::wstring &, const std::wstring &,
                                          std::vector<sarvolt::JobIdStatus> &)
{
    return unsupported("GetCheckpointJobsInfo");
}
int ServiceHandler::GetLogData(const std::wstring &, std::vector<sarvolt::LoggedRecord> &)
{
    return unsupported("GetLogData");
}
int ServiceHandler::GetProgressData(int, std::vector<sarvolt::ProgressRecord> &)
{
    return unsupported("GetProgressData");
}
int ServiceHandler::GetFlowList07(std::vector<sarvolt::FlowInfo07> &)
{
    return unsupported("GetFlowList07");
}
int ServiceHandler::GetSubmitPoints07(std::vector<std::wstring>, std::vector<sarvolt::SubmitPoints07> &)
{
    return unsupported("GetSubmitPoints07");
}
int ServiceHandler::GetCheckPoints07(std::vector<std::wstring>, int, std::vector<sarvolt::CheckPoints07> &)
{
    return unsupported("GetCheckPoints07");
}
int ServiceHandler::DownloadFile07(const std::wstring &, const std::wstring &, const std::wstring &, int,
                                   sarvolt::xsd__base64Binary &)
{
    return unsupported("DownloadFile07");
}
int ServiceHandler::GetLogData07(const std::wstring &, std::vector<sarvolt::LoggedRecord> &)
{
    return unsupported("GetLogData07");
}
int ServiceHandler::GetUserJobs(int, int, std::vector<sarvolt::UserJob> &)
{
    return unsupported("GetUserJobs");
}
int ServiceHandler::DownloadFile09(const std::wstring &, sarvolt::xsd__base64Binary &)
{
    return unsupported("DownloadFile09");
}
int ServiceHandler::GetJobsHeavyInfo(std::vector<sarvolt::HeavyInfoID>, std::vector<sarvolt::HeavyInfo> &)
{
    return unsupported("GetJobsHeavyInfo");
}
int ServiceHandler::GetJobsAdditionalInfo(std::vector<sarvolt::AdditionalInfoID>,
                                          std::vector<sarvolt::AdditionalInfo> &)
{
    return unsupported("GetJobsAdditionalInfo");
}
int ServiceHandler::GetJobsMetadataInfo(std::vector<sarvolt::MetadataInfoID>, std::vector<sarvolt::MetadataInfo> &)
{
    return unsupported("GetJobsMetadataInfo");
}
int ServiceHandler::GetUsersList(std::wstring &)
{
    return unsupported("GetUsersList");
}
int ServiceHandler::DownloadReport(const std::wstring &, const std::wstring &, const std::wstring &,
                                   sarvolt::xsd__base64Binary &)
{
    return unsupported("DownloadReport");
}

} // namespace TorvexTestServer
