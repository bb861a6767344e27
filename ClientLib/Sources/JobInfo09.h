#pragma once

#include "ClientLib/Sources/HeavyJobInfo09.h"
#include "ClientLib/Sources/JobFileInfo.h"
#include "ClientLib/Sources/PushConnection.h"

#include <QList>
#include <QMetaType>
#include <QString>

class TransferedFile;
class TransferProgressor;

// The value of JobInfo09::status.
enum JobStatusCode {
    JobStatusSubmitted = 1,
    JobStatusSubmitting = 2,
    JobStatusReplacing = 3,
    JobStatusProcessing = 4,
    JobStatusOnHold = 5,
    JobStatusAlert = 6,
    JobStatusCompleted = 7
};

// The record of one job as the client knows it. Assignment merges rather than overwrites, so values a
// server sends only now and then (pages, dimensions, size, file count) and the stored thumbnail
// survive refreshes that do not carry them. Copy construction copies everything; move construction
// takes everything and leaves the source empty. There is no move assignment: assigning a temporary
// merges like any assignment.
class JobInfo09
{
public:
    JobInfo09() = default;
    JobInfo09(const JobInfo09& other) = default;
    JobInfo09(JobInfo09&& other) noexcept = default;
    JobInfo09& operator=(const JobInfo09& other);
    ~JobInfo09() = default;

    // Submitting and replacing last, alerts before them, the rest first; within a rank by
    // modification time, then by name.
    bool operator<(const JobInfo09& other) const;

    // Alert job that its card can route on its own: few connections, no metadata, one output.
    bool canRouteFromCard() const;

    // Whether assigning other to this record would change it: what the merge keeps counts as the
    // same. Lets a holder skip the assignment and tell its views only about records that changed.
    bool assignmentChanges(const JobInfo09& other) const;

    bool heavyInfoReceived = false;
    bool isNewAlert = false;
    bool isLocked = false;
    QString id;
    QString prefix;
    int status = 0;
    QString pointId;
    QString pointName;
    QString flowId;
    // The upload of a local submission or replacement; borrowed, never owned.
    TransferedFile* transferedFile = nullptr;
    TransferProgressor* transferProgressor = nullptr;
    uint connectionId = 0;
    bool isRequiresMetadata = false;
    bool isAllowMultipleOutputs = false;
    QList<PushConnection> pushConnections;
    bool isEnableReportViewing = false;
    QString reportFileName;
    bool isAllowReplacingJob = false;
    bool isJobAccessible = false;
    bool isAdditionalDataComplete = false;
    bool isMetadataComplete = false;
    QString name;
    QString refreshed;
    QString serverName;
    JobFileInfo fileInfo;
    HeavyJobInfo09 heavyInfo;
    QString metadataXml;
    QString flowName;
    PushConnection holdConnection;
    QString onHoldSince;
    QString userName;
    QString submittedTo;
    QString initiated;
    QString checkpointName;
    QString onAlertSince;
    QString state;
    QString inStateSince;
    QString clientLock;
    QString familyStarter;
    uint refreshedTime = 0;
    uint onHoldSinceTime = 0;
    uint initiatedTime = 0;
    uint onAlertSinceTime = 0;
    uint inStateSinceTime = 0;
};

// Every member is a pointer, a number or an implicitly shared Qt value, so a record may be moved in
// memory: lists relocate it instead of shifting it with (merging) assignments.
Q_DECLARE_TYPEINFO(JobInfo09, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(JobInfo09)
