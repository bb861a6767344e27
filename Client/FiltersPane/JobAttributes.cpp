#include "Client/FiltersPane/JobAttributes.h"

#include "Client/FiltersPane/FilterValueTexts.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/TransferProgressor.h"

#include <QObject>

namespace Client09 {

const std::array<JobAttributeDefinition, kJobAttributeCount>& jobAttributeDefinitions()
{
    static const std::array<JobAttributeDefinition, kJobAttributeCount> definitions = {{
        {JobAttribute::JobName, "Job Name", "String", QT_TRANSLATE_NOOP("QObject", "Job Name")},
        {JobAttribute::Status, "Status", "Choice", QT_TRANSLATE_NOOP("QObject", "Status")},
        {JobAttribute::Refreshed, "Refreshed", "Date", QT_TRANSLATE_NOOP("QObject", "Refreshed")},
        {JobAttribute::Server, "Server", "String", QT_TRANSLATE_NOOP("QObject", "Server")},
        {JobAttribute::Type, "Type", "String", QT_TRANSLATE_NOOP("QObject", "Type")},
        {JobAttribute::Size, "Size", "Units", QT_TRANSLATE_NOOP("QObject", "Size")},
        {JobAttribute::Files, "Files", "Int", QT_TRANSLATE_NOOP("QObject", "Files")},
        {JobAttribute::Pages, "Pages", "Int", QT_TRANSLATE_NOOP("QObject", "Pages")},
        {JobAttribute::Dimensions, "Dimensions", "String", QT_TRANSLATE_NOOP("QObject", "Dimensions")},
        {JobAttribute::Modified, "Modified", "Date", QT_TRANSLATE_NOOP("QObject", "Modified")},
        {JobAttribute::Flow, "Flow", "String", QT_TRANSLATE_NOOP("QObject", "Flow")},
        {JobAttribute::OnHoldSince, "On Hold Since", "Date", QT_TRANSLATE_NOOP("QObject", "On Hold Since")},
        {JobAttribute::User, "User", "String", QT_TRANSLATE_NOOP("QObject", "User")},
        {JobAttribute::SubmittedTo, "Submitted To", "String", QT_TRANSLATE_NOOP("QObject", "Submitted to")},
        {JobAttribute::Initiated, "Initiated", "Date", QT_TRANSLATE_NOOP("QObject", "Initiated")},
        {JobAttribute::Checkpoint, "Checkpoint", "String", QT_TRANSLATE_NOOP("QObject", "Checkpoint")},
        {JobAttribute::OnAlertSince, "On Alert Since", "Date", QT_TRANSLATE_NOOP("QObject", "On Alert Since")},
        {JobAttribute::Transferred, "Transferred", "String", QT_TRANSLATE_NOOP("QObject", "Transferred")},
        {JobAttribute::State, "State", "String", QT_TRANSLATE_NOOP("QObject", "State")},
        {JobAttribute::InStateSince, "In State Since", "Date", QT_TRANSLATE_NOOP("QObject", "In State Since")},
        {JobAttribute::LockedState, "Locked State", "String", QT_TRANSLATE_NOOP("QObject", "Locked State")},
        {JobAttribute::FamilyStarter, "Family Starter", "String", QT_TRANSLATE_NOOP("QObject", "Family Starter")},
        {JobAttribute::Metadata, "Metadata", "Choice", QT_TRANSLATE_NOOP("QObject", "Metadata")},
    }};
    return definitions;
}

bool findJobAttribute(QStringView key, JobAttribute* attribute)
{
    for (const JobAttributeDefinition& definition : jobAttributeDefinitions()) {
        if (key == QLatin1String(definition.key)) {
            *attribute = definition.attribute;
            return true;
        }
    }
    return false;
}

bool jobAttributeTime(const JobInfo09& job, JobAttribute attribute, uint* seconds)
{
    switch (attribute) {
    case JobAttribute::Refreshed: *seconds = job.refreshedTime; return true;
    case JobAttribute::Modified: *seconds = job.fileInfo.modifiedTime; return true;
    case JobAttribute::OnHoldSince: *seconds = job.onHoldSinceTime; return true;
    case JobAttribute::Initiated: *seconds = job.initiatedTime; return true;
    case JobAttribute::OnAlertSince: *seconds = job.onAlertSinceTime; return true;
    case JobAttribute::InStateSince: *seconds = job.inStateSinceTime; return true;
    default: return false;
    }
}

QString jobAttributeText(const JobInfo09& job, JobAttribute attribute)
{
    uint seconds = 0;
    if (jobAttributeTime(job, attribute, &seconds))
        return seconds == 0 ? QString() : filterDateText(QDateTime::fromSecsSinceEpoch(seconds));

    switch (attribute) {
    case JobAttribute::JobName: return job.name;
    case JobAttribute::Status: return ClientCore::statusName(job.status);
    case JobAttribute::Server: return job.serverName;
    case JobAttribute::Type:
        return job.fileInfo.fileType == QLatin1String("<UNKNOWN>") ? QString() : job.fileInfo.fileType;
    case JobAttribute::Size: return QString::number(job.fileInfo.size);
    case JobAttribute::Files: return QString::number(job.fileInfo.filesCount);
    case JobAttribute::Pages: return QString::number(uint(job.heavyInfo.pages));
    case JobAttribute::Dimensions:
        return QStringLiteral("%1 x %2").arg(uint(job.heavyInfo.width)).arg(uint(job.heavyInfo.height));
    case JobAttribute::Flow: return job.flowName;
    case JobAttribute::User: return job.userName;
    case JobAttribute::SubmittedTo: return job.submittedTo;
    case JobAttribute::Checkpoint: return job.checkpointName;
    case JobAttribute::Transferred:
        return job.transferProgressor ? job.transferProgressor->statusText() : QString();
    case JobAttribute::State: return job.state;
    case JobAttribute::LockedState: return job.clientLock;
    case JobAttribute::FamilyStarter: return job.familyStarter;
    case JobAttribute::Metadata: return job.metadataXml.isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes");
    default: return QString();
    }
}

} // namespace Client09
