#include "ClientLib/Sources/JobInfo09.h"

namespace {

void mergeHeavyInfo(HeavyJobInfo09& target, const HeavyJobInfo09& source)
{
    // The thumbnail stays: it arrives on its own and a refresh never carries it.
    target.stamp = source.stamp;
    target.pictureShadow = source.pictureShadow;
    if (source.pages != 0) {
        target.pages = source.pages;
        target.hasPages = true;
    }
    if (source.width != 0 && source.height != 0) {
        target.width = source.width;
        target.height = source.height;
        target.hasDimensions = true;
    }
}

// Whether mergeHeavyInfo(target, source) would change target.
bool heavyInfoMergeChanges(const HeavyJobInfo09& target, const HeavyJobInfo09& source)
{
    const bool takesPages = source.pages != 0 && (source.pages != target.pages || !target.hasPages);
    const bool takesDimensions = source.width != 0 && source.height != 0
        && (source.width != target.width || source.height != target.height || !target.hasDimensions);
    return target.stamp != source.stamp || target.pictureShadow != source.pictureShadow || takesPages
        || takesDimensions;
}

int rank(const JobInfo09& job)
{
    switch (job.status) {
    case JobStatusSubmitting:
    case JobStatusReplacing:
        return 2;
    case JobStatusAlert:
        return 1;
    default:
        return 0;
    }
}

} // namespace

JobInfo09& JobInfo09::operator=(const JobInfo09& other)
{
    if (this == &other)
        return *this;
    heavyInfoReceived = other.heavyInfoReceived;
    isNewAlert = other.isNewAlert;
    isLocked = other.isLocked;
    id = other.id;
    prefix = other.prefix;
    status = other.status;
    pointId = other.pointId;
    pointName = other.pointName;
    flowId = other.flowId;
    transferedFile = other.transferedFile;
    transferProgressor = other.transferProgressor;
    connectionId = other.connectionId;
    isRequiresMetadata = other.isRequiresMetadata;
    isAllowMultipleOutputs = other.isAllowMultipleOutputs;
    pushConnections = other.pushConnections;
    isEnableReportViewing = other.isEnableReportViewing;
    reportFileName = other.reportFileName;
    isAllowReplacingJob = other.isAllowReplacingJob;
    isJobAccessible = other.isJobAccessible;
    isAdditionalDataComplete = other.isAdditionalDataComplete;
    isMetadataComplete = other.isMetadataComplete;
    name = other.name;
    refreshed = other.refreshed;
    serverName = other.serverName;
    fileInfo = other.fileInfo;
    mergeHeavyInfo(heavyInfo, other.heavyInfo);
    metadataXml = other.metadataXml;
    flowName = other.flowName;
    holdConnection = other.holdConnection;
    onHoldSince = other.onHoldSince;
    userName = other.userName;
    submittedTo = other.submittedTo;
    initiated = other.initiated;
    checkpointName = other.checkpointName;
    onAlertSince = other.onAlertSince;
    state = other.state;
    inStateSince = other.inStateSince;
    clientLock = other.clientLock;
    familyStarter = other.familyStarter;
    refreshedTime = other.refreshedTime;
    onHoldSinceTime = other.onHoldSinceTime;
    initiatedTime = other.initiatedTime;
    onAlertSinceTime = other.onAlertSinceTime;
    inStateSinceTime = other.inStateSinceTime;
    return *this;
}

bool JobInfo09::assignmentChanges(const JobInfo09& other) const
{
    // Every field operator= copies, numbers and flags first; then the two merged records.
    return heavyInfoReceived != other.heavyInfoReceived || isNewAlert != other.isNewAlert
        || isLocked != other.isLocked || status != other.status || connectionId != other.connectionId
        || transferedFile != other.transferedFile || transferProgressor != other.transferProgressor
        || isRequiresMetadata != other.isRequiresMetadata || isAllowMultipleOutputs != other.isAllowMultipleOutputs
        || isEnableReportViewing != other.isEnableReportViewing || isAllowReplacingJob != other.isAllowReplacingJob
        || isJobAccessible != other.isJobAccessible || isAdditionalDataComplete != other.isAdditionalDataComplete
        || isMetadataComplete != other.isMetadataComplete || refreshedTime != other.refreshedTime
        || onHoldSinceTime != other.onHoldSinceTime || initiatedTime != other.initiatedTime
        || onAlertSinceTime != other.onAlertSinceTime || inStateSinceTime != other.inStateSinceTime
        || id != other.id || prefix != other.prefix || pointId != other.pointId || pointName != other.pointName
        || flowId != other.flowId || pushConnections != other.pushConnections || reportFileName != other.reportFileName
        || name != other.name || refreshed != other.refreshed || serverName != other.serverName
        || metadataXml != other.metadataXml || flowName != other.flowName || holdConnection != other.holdConnection
        || onHoldSince != other.onHoldSince || userName != other.userName || submittedTo != other.submittedTo
        || initiated != other.initiated || checkpointName != other.checkpointName || onAlertSince != other.onAlertSince
        || state != other.state || inStateSince != other.inStateSince || clientLock != other.clientLock
        || familyStarter != other.familyStarter || fileInfo.assignmentChanges(other.fileInfo)
        || heavyInfoMergeChanges(heavyInfo, other.heavyInfo);
}

bool JobInfo09::canRouteFromCard() const
{
    return status == JobStatusAlert && pushConnections.size() < 4 && metadataXml.isEmpty()
        && !isAllowMultipleOutputs;
}

bool JobInfo09::operator<(const JobInfo09& other) const
{
    const int ownRank = rank(*this);
    const int otherRank = rank(other);
    if (ownRank != otherRank)
        return ownRank < otherRank;
    if (fileInfo.modifiedTime != other.fileInfo.modifiedTime)
        return fileInfo.modifiedTime < other.fileInfo.modifiedTime;
    return name < other.name;
}
