// Service declaration of the Torvex server's web service, read by soapcpp2 at build time.
//
// The order of the classes and operations is the service's own: member order is element
// order on the wire, and the operations follow the proxy's slot order. Every member element
// is unqualified; only the request and response elements carry the service prefix.
// The client and the test server are both generated from this one file.

//gsoap sarvolt service name:      Service
//gsoap sarvolt service style:     document
//gsoap sarvolt service encoding:  literal
//gsoap sarvolt service namespace: http://tempuri.org/sarvolt.xsd
//gsoap sarvolt schema namespace:  http://tempuri.org/sarvolt.xsd
//gsoap sarvolt schema form:       unqualified

#import "stlvector.h"

// Binary content, inline base64 or a DIME attachment; the generator expects these five names
// (data, length, attachment id, attachment type, attachment options).
class xsd__base64Binary
{
public:
    unsigned char *__ptr;
    int __size;
    char *id;
    char *type;
    char *options;
};

class Status
{
public:
    std::wstring mServerName;
    std::wstring mStatus;
    std::wstring mFlavourName;
    int mReleaseVersionNumber;
    std::wstring mReleaseType;
    int mReleaseTypeNumber;
    int mUpdateVersionNumber;
    std::wstring mOperatingSystemName;
};

class EntryPoint
{
public:
    int mId;
    std::wstring mName;
    std::wstring mDescription;
};

class Selection
{
public:
    std::wstring mName;
    std::wstring mDescription;
};

// The two optional lists are shared, not owned: copies point to the same lists.
class UserSelection
{
public:
    std::wstring mJobId;
    std::wstring mName;
    std::wstring mDescription;
    std::vector<Selection> *mChoices;
    std::vector<std::wstring> *mChoicesMade;
    bool mExclusive;
    bool mCouldDownload;
    bool mCouldUpload;
};

class SubmitEntry
{
public:
    std::wstring flowId;
    std::wstring submitPointId;
    std::wstring jobName;
    std::wstring jobOrigin;
    std::wstring metadataXmlStr;
};

class ReplaceEntry
{
public:
    std::wstring flowId;
    std::wstring checkPointId;
    std::wstring jobId;
    std::wstring fileName;
};

class ConnectionState
{
public:
    std::wstring connectionId;
    std::wstring connectionName;
};

class MetadataToFillClass
{
public:
    std::wstring mtfLabel;
    std::wstring mtfDescription;
    std::wstring mtfDataType;
    std::wstring mtfDataFormat;
    bool mtfValueIsRequired;
    bool mtfRememberLastValue;
    std::wstring mtfValue;
};

class MetadataToDisplayClass
{
public:
    std::wstring mtdLabel;
    std::wstring mtdDescription;
    std::wstring mtdDataType;
    std::wstring mtdValue;
};

class JobStatus
{
public:
    bool jobAllowMultipleOutputs;
    bool jobEnableReportViewing;
    bool jobAllowReplacingJob;
    std::wstring jobName;
    std::wstring jobReportName;
    std::wstring fullUserName;
    int jobSize;
    std::wstring jobSubmitTime;
    std::wstring jobWaitingTime;
    std::vector<ConnectionState> connections;
    std::vector<MetadataToDisplayClass> jobMetadata;
    bool jobRequiresMetadata;
    std::vector<MetadataToFillClass> jobRequiredMetadata;
};

class JobIdStatus
{
public:
    std::wstring jobId;
    std::vector<JobStatus> jobInfo;
};

class PushJobStatus
{
public:
    std::vector<MetadataToFillClass> jobRequiredMetadata;
    std::wstring metadataXmlStr;
    std::vector<std::wstring> connectionIds;
    std::wstring jobName;
};

class SubmitPointData
{
public:
    std::wstring name;
    std::wstring displayName;
    std::wstring displayThumbnailBase64;
    std::wstring metadataXmlStr;
    std::vector<MetadataToFillClass> metadata;
};

class LoggedRecord
{
public:
    int recId;
    std::wstring timeStamp;
    std::wstring module;
    std::wstring serverName;
    std::wstring flowName;
    std::wstring jobName;
    std::wstring message;
    std::wstring type;
};

class ProgressRecord
{
public:
    std::wstring fullUserName;
    std::wstring jobName;
    std::wstring serverName;
    std::wstring flowName;
    std::wstring submitPoint;
    std::wstring submittedTime;
    std::wstring state;
    std::wstring enteredState;
    std::wstring onHold;
    std::wstring checkpoint;
};

class FlowInfo07
{
public:
    std::wstring flowId;
    std::wstring flowName;
};

class SubmitPointInfo07
{
public:
    std::wstring spId;
    SubmitPointData spData;
};

class SubmitPoints07
{
public:
    std::wstring flowId;
    std::vector<SubmitPointInfo07> submitPoints;
};

class CheckPointInfo07
{
public:
    std::wstring cpId;
    std::wstring cpName;
    int cpJobsCount;
    std::vector<JobIdStatus> cpJobs;
};

class CheckPoints07
{
public:
    std::wstring flowId;
    std::vector<CheckPointInfo07> checkPoints;
};

// Operations, in the proxy's slot order. A single output parameter is wrapped in the
// operation's Response element. The int and bool results named with a leading underscore are
// written as "param-1" to "param-5" and read from the first child, whatever its name.

int sarvolt__SubmitFile10(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
                          std::vector<MetadataToFillClass> metadata, std::wstring &outJobId);

int sarvolt__GetCheckpointJobs10(std::wstring flowId, std::wstring checkPointId,
                                 std::vector<std::wstring> &jobIds);

int sarvolt__GetLogData10(std::wstring lastTime, std::vector<LoggedRecord> &logs);

int sarvolt__CheckConnect(int &_param_1);

int sarvolt__GetCompressClientJobs(bool &_param_2);

int sarvolt__CheckUserNameAndPass(int &_param_3);

int sarvolt__CloseConnection(int &_param_4);

int sarvolt__GetStatus(std::vector<Status> &res);

int sarvolt__SubmitFile(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
                        std::vector<MetadataToFillClass> metadata, std::wstring &outJobId);

int sarvolt__ReplaceFile(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
                         PushJobStatus jobInfo, int &isReplaced);

int sarvolt__DownloadFile(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                          xsd__base64Binary &inSubmitData);

int sarvolt__GetFlowList(std::vector<std::wstring> &flowList);

int sarvolt__GetFlowName(std::wstring flowId, std::wstring &flowName);

int sarvolt__GetFlowState(std::wstring flowId, int &FlowState);

int sarvolt__GetSubmitPoints(std::wstring flowId, std::vector<std::wstring> &submitPoints);

int sarvolt__GetCheckPoints(std::wstring flowId, std::vector<std::wstring> &checkPoints);

int sarvolt__GetSubmitPointName(std::wstring flowId, std::wstring submitPointId,
                                std::vector<SubmitPointData> &submitPointData);

int sarvolt__GetCheckPointName(std::wstring flowId, std::wstring checkPointId,
                               std::wstring &checkPointName);

int sarvolt__GetCheckpointJobsCount(std::wstring flowId, std::wstring checkPointId, int &jobs);

int sarvolt__GetCheckpointJobs(std::wstring flowId, std::wstring checkPointId,
                               std::vector<std::wstring> &jobIds);

int sarvolt__GetCheckpointJobInfo(std::wstring flowId, std::wstring checkPointId,
                                  std::wstring jobId, std::vector<JobStatus> &jobInfo);

int sarvolt__GetCheckpointJobsInfo(std::wstring flowId, std::wstring checkPointId,
                                   std::vector<JobIdStatus> &jobInfos);

int sarvolt__PushCheckpointJob(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                               PushJobStatus jobInfo, int &_param_5);

int sarvolt__GetLogData(std::wstring lastTime, std::vector<LoggedRecord> &logs);

int sarvolt__GetProgressData(int lastHours, std::vector<ProgressRecord> &logs);

int sarvolt__GetJobLockStatus(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                              std::wstring &userName);

int sarvolt__SetJobLockStatus(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                              int lockStatus, int &isSet);

int sarvolt__GetFlowList07(std::vector<FlowInfo07> &flowList);

int sarvolt__GetSubmitPoints07(std::vector<std::wstring> flowIds,
                               std::vector<SubmitPoints07> &submitPoints);

int sarvolt__GetCheckPoints07(std::vector<std::wstring> flowIds, int withJobs,
                              std::vector<CheckPoints07> &checkPoints);

int sarvolt__DownloadFile07(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                            int downloadType, xsd__base64Binary &inSubmitData);

int sarvolt__GetLogData07(std::wstring lastTime, std::vector<LoggedRecord> &logs);

int sarvolt__DownloadFile08(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                            int downloadType, xsd__base64Binary &inSubmitData);

int sarvolt__ReplaceFile08(ReplaceEntry inEntry, xsd__base64Binary inSubmitData,
                           PushJobStatus jobInfo, LONG64 fullSubmitSize, int &isReplaced);

int sarvolt__SubmitFile08(SubmitEntry inEntry, xsd__base64Binary inSubmitData,
                          std::vector<MetadataToFillClass> metadata, LONG64 fullSubmitSize,
                          std::wstring &outJobId);

class ConnectionInfo
{
public:
    std::wstring connId;
    std::wstring connName;
};

class UserJob
{
public:
    int jobType;
    std::wstring pointId;
    std::wstring pointName;
    std::wstring flowId;
    bool isRequiresMetadata;
    bool isAllowMultipleOutputs;
    std::vector<ConnectionInfo> pushConnections;
    bool isEnableReportViewing;
    std::wstring reportFileName;
    bool isAllowReplacingJob;
    std::wstring prefix;
    std::wstring name;
    std::wstring fileType;
    LONG64 size;
    int files;
    int pages;
    int dimensionHor;
    int dimensionVer;
    std::wstring modified;
    std::wstring flowName;
    ConnectionInfo holdConnection;
    std::wstring onHoldSince;
    std::wstring userName;
    std::wstring submittedTo;
    std::wstring initiated;
    std::wstring checkpointName;
    std::wstring onAlertSince;
    std::wstring state;
    std::wstring inStateSince;
    std::wstring clientLock;
    std::wstring familyStarter;
    std::vector<MetadataToDisplayClass> dispMetadata;
    std::vector<MetadataToFillClass> fillMetadata;
    std::wstring metadataXmlStr;
    bool backingItemAccessible;
    bool additionalDataComplete;
    bool metadataComplete;
    int internalError;
};

class HeavyInfoID
{
public:
    std::wstring stamp;
    std::wstring jobId;
    bool retrieveThumbnail;
    int thumbnailSize;
    bool retrievePages;
    bool retrieveDimHor;
    bool retrieveDimVer;
};

class HeavyInfo
{
public:
    int status;
    std::wstring stamp;
    std::wstring jobId;
    std::wstring thumbnailBase64;
    int pages;
    int dimensionHor;
    int dimensionVer;
};

class AdditionalInfoID
{
public:
    std::wstring jobId;
};

class AdditionalInfo
{
public:
    int status;
    std::wstring jobId;
    std::wstring fileType;
    LONG64 size;
    int files;
    std::wstring modified;
};

class MetadataInfoID
{
public:
    std::wstring jobId;
};

class MetadataInfo
{
public:
    int status;
    std::wstring jobId;
    std::vector<MetadataToDisplayClass> dispMetadata;
    std::vector<MetadataToFillClass> fillMetadata;
    std::wstring metadataXmlStr;
};

class LogInfoID
{
public:
    int requestType;
    std::wstring queryStr;
};

// The GetLogData09 answer: its element is the Body's element itself, named "LogInfo".
class LogInfo
{
public:
    int totalNum;
    int minRecId;
    int maxRecId;
    bool isExistRec;
    std::vector<LoggedRecord> recList;
};

int sarvolt__GetUserJobs(int hours, int flags, std::vector<UserJob> &userJobs);

int sarvolt__DownloadFile09(std::wstring jobId, xsd__base64Binary &inSubmitData);

int sarvolt__GetLogData09(LogInfoID inLogId, LogInfo &result);

int sarvolt__GetJobsHeavyInfo(std::vector<HeavyInfoID> jobsId, std::vector<HeavyInfo> &jobsInfo);

int sarvolt__GetJobsAdditionalInfo(std::vector<AdditionalInfoID> jobsId,
                                   std::vector<AdditionalInfo> &jobsInfo);

int sarvolt__GetJobsMetadataInfo(std::vector<MetadataInfoID> jobsId,
                                 std::vector<MetadataInfo> &jobsInfo);

class RequestInfo
{
public:
    int requestId;
};

// The client-request answers are documents of their own, up to tens of megabytes: they are read as
// UTF-8 text into the context (contexts read and write strings in UTF-8), never widened. Their text
// is an xsd:string with a reader of the binding's own (AnswerText.h), which passes over plain text a
// run at a time instead of a character at a time.
extern typedef char *xsd__answerText;

int sarvolt__AbortClientRequest(std::vector<RequestInfo> inRequestInfoList,
                                xsd__answerText &resultStr);

int sarvolt__SendClientRequest(std::wstring requestStr, xsd__answerText &resultStr);

int sarvolt__CheckClientRequestStatus(std::vector<RequestInfo> inRequestInfoList,
                                      xsd__answerText &resultStr);

int sarvolt__GetUsersList(std::wstring &resultStr);

int sarvolt__DownloadReport(std::wstring flowId, std::wstring checkPointId, std::wstring jobId,
                            xsd__base64Binary &inSubmitData);
