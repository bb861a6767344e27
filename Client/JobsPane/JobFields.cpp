#include "Client/JobsPane/JobFields.h"

#include "Client/JobsPane/JobModel.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QCoreApplication>

#include <iterator>

namespace Client09 {

namespace {

constexpr const char* kContext = "Client09::JobModel";

constexpr const char* kColumnKeys[] = {
    QT_TRANSLATE_NOOP("Client09::JobModel", "Job Name"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Status"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Refreshed"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Server"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Type"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Size"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Files"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Pages"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Dimensions"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Modified"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Flow"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "On Hold Since"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "User"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Submitted to"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Initiated"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Checkpoint"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "On Alert Since"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Transferred"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "State"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "In State Since"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Locked State"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Family Starter"),
    QT_TRANSLATE_NOOP("Client09::JobModel", "Metadata"),
};
static_assert(std::size(kColumnKeys) == JobColumnCount, "one name per job column");

const QString kUnknownType = QStringLiteral("<UNKNOWN>");

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString typeText(const JobInfo09& job)
{
    const QString& type = job.fileInfo.fileType;
    return type == kUnknownType ? translated(QT_TRANSLATE_NOOP("Client09::JobModel", "undefined")) : type;
}

QString transferText(const JobInfo09& job)
{
    return job.transferProgressor ? job.transferProgressor->statusText() : QString();
}

QString metadataText(const JobInfo09& job)
{
    return job.metadataXml.isEmpty() ? translated(QT_TRANSLATE_NOOP("Client09::JobModel", "No"))
                                     : translated(QT_TRANSLATE_NOOP("Client09::JobModel", "Yes"));
}

// Pages and dimensions are shown and sorted as unsigned numbers.
quint64 unsignedValue(int value)
{
    return quint64(uint(value));
}

// The columns whose sort value is not their display text.
QVariant numericSortValue(const JobInfo09& job, int column)
{
    switch (column) {
    case RefreshedColumn:
        return job.refreshedTime;
    case SizeColumn:
        return job.fileInfo.size;
    case FilesColumn:
        return job.fileInfo.filesCount;
    case PagesColumn:
        return unsignedValue(job.heavyInfo.pages);
    case DimensionsColumn:
        return unsignedValue(job.heavyInfo.width);
    case ModifiedColumn:
        return job.fileInfo.modifiedTime;
    case OnHoldSinceColumn:
        return job.onHoldSinceTime;
    case InitiatedColumn:
        return job.initiatedTime;
    case OnAlertSinceColumn:
        return job.onAlertSinceTime;
    case InStateSinceColumn:
        return job.inStateSinceTime;
    default:
        return QVariant();
    }
}

} // namespace

QStringList jobColumnKeys()
{
    QStringList keys;
    for (const char* key : kColumnKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

QStringList jobColumnTitles()
{
    QStringList titles;
    for (const char* key : kColumnKeys)
        titles << translated(key);
    return titles;
}

QVariant jobDisplayValue(const JobInfo09& job, int column)
{
    switch (column) {
    case JobNameColumn:
        return job.name;
    case StatusColumn:
        return ClientCore::localizedStatusName(job.status);
    case RefreshedColumn:
        return job.refreshed;
    case ServerColumn:
        return job.serverName;
    case TypeColumn:
        return typeText(job);
    case SizeColumn:
        return QVCore::BaseFileHandler::GetInstance()->sizeToString(job.fileInfo.size);
    case FilesColumn:
        return QString::number(job.fileInfo.filesCount);
    case PagesColumn:
        return QString::number(unsignedValue(job.heavyInfo.pages));
    case DimensionsColumn:
        return QStringLiteral("%1 x %2")
            .arg(unsignedValue(job.heavyInfo.width))
            .arg(unsignedValue(job.heavyInfo.height));
    case ModifiedColumn:
        return job.fileInfo.modified;
    case FlowColumn:
        return job.flowName;
    case OnHoldSinceColumn:
        return job.onHoldSince;
    case UserColumn:
        return job.userName;
    case SubmittedToColumn:
        return job.submittedTo;
    case InitiatedColumn:
        return job.initiated;
    case CheckpointColumn:
        return job.checkpointName;
    case OnAlertSinceColumn:
        return job.onAlertSince;
    case TransferredColumn:
        return transferText(job);
    case StateColumn:
        return job.state;
    case InStateSinceColumn:
        return job.inStateSince;
    case LockedStateColumn:
        return job.clientLock;
    case FamilyStarterColumn:
        return job.familyStarter;
    case MetadataColumn:
        return metadataText(job);
    default:
        return QVariant();
    }
}

QVariant jobSortValue(const JobInfo09& job, int column)
{
    const QVariant number = numericSortValue(job, column);
    return number.isValid() ? number : jobDisplayValue(job, column);
}

} // namespace Client09
