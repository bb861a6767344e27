#include "tests/TorvexTestServer/ClientRequestAnswers.h"

#include "tests/TorvexTestServer/Fixture.h"

#include <QDateTime>

namespace TorvexTestServer {

namespace {

// Status of a job-detail record: ready, or not ready yet (asked for again).
constexpr int kReady = 0;
constexpr int kNotReady = 2;

void addText(QDomDocument &document, QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QStringList prefixesOf(const QDomElement &data)
{
    return data.firstChildElement(QStringLiteral("JobPrefixList")).text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool visibleTo(const JobFixture &job, const QString &user)
{
    return job.visibleTo.isEmpty() || job.visibleTo == user;
}

// Counts down a not-ready knob; true while the answer is still "not ready".
bool notReadyYet(int &rounds)
{
    if (rounds <= 0)
        return false;
    --rounds;
    return true;
}

QDomElement flowsLayout(QDomDocument &document, QDomElement result, const QString &user, const Fixture &fixture)
{
    QDomElement layout = document.createElement(QStringLiteral("FlowsLayout"));
    QDomElement list = document.createElement(QStringLiteral("SubmitPointList"));
    for (const SubmitPointFixture &point : fixture.submitPoints) {
        QDomElement item = document.createElement(QStringLiteral("SubmitPointItem"));
        addText(document, item, QStringLiteral("PointId"), point.pointId);
        addText(document, item, QStringLiteral("PointName"), point.pointName);
        addText(document, item, QStringLiteral("FlowId"), point.flowId);
        addText(document, item, QStringLiteral("FlowName"), point.flowName);
        addText(document, item, QStringLiteral("DisplayName"), point.displayName);
        addText(document, item, QStringLiteral("DisplayThumbnail"), QString::fromLatin1(point.thumbnailPng.toBase64()));
        addText(document, item, QStringLiteral("MetadataXmlString"), point.metadataXml);
        list.appendChild(item);
    }
    layout.appendChild(list);
    result.appendChild(layout);
    QStringList available;
    QStringList alert;
    for (const JobFixture &job : fixture.jobs) {
        if (!visibleTo(job, user))
            continue;
        available << job.prefix;
        if (job.alert)
            alert << job.prefix;
    }
    addText(document, result, QStringLiteral("AvailablePrefixList"), available.join(QLatin1Char(';')));
    addText(document, result, QStringLiteral("AlertPrefixList"), alert.join(QLatin1Char(';')));
    return result;
}

void addUserJob(QDomDocument &document, QDomElement &list, const JobFixture &job)
{
    QDomElement record = document.createElement(QStringLiteral("UserJobs"));
    const auto text = [&](const char *name, const QString &value) {
        addText(document, record, QLatin1String(name), value);
    };
    text("Prefix", job.prefix);
    text("Type", QString::number(job.type));
    text("PointId", job.pointId);
    text("PointName", job.pointName);
    text("FlowId", job.flowId);
    text("FlowName", job.flowName);
    text("Name", job.name);
    text("FileType", job.fileType);
    text("FileSize", QString::number(job.fileSize));
    text("FilesCount", QString::number(job.filesCount));
    text("Pages", QString::number(job.pages));
    text("DimentionHor", QString::number(job.dimensionHor));
    text("DimentionVer", QString::number(job.dimensionVer));
    text("Modified", answerDateTime(job.modified));
    text("OnHoldSince", answerDateTime(job.onHoldSince));
    text("UserName", job.userName);
    text("SubmittedTo", job.submittedTo);
    text("Initiated", answerDateTime(job.initiated));
    text("CheckPointName", job.checkPointName);
    text("OnAlertSince", answerDateTime(job.onAlertSince));
    text("State", job.state);
    text("InStateSince", answerDateTime(job.inStateSince));
    text("ClientLock", job.lockOwner);
    text("FamilyStarter", job.familyStarter);
    text("MetadataXmlString", job.metadataXml);
    text("IsRequiresMetadata", flag(job.isRequiresMetadata));
    text("IsAllowMultipleOutputs", flag(job.isAllowMultipleOutputs));
    text("IsEnableReportViewing", flag(job.isEnableReportViewing));
    text("ReportFileName", job.reportFileName);
    text("IsAllowReplacingJob", flag(job.isAllowReplacingJob));
    text("IsJobAccessible", flag(job.isJobAccessible));
    text("IsAdditionalDataComplete", flag(job.isAdditionalDataComplete));
    text("IsMetadataComplete", flag(job.isMetadataComplete));
    QDomElement connections = document.createElement(QStringLiteral("PushConnectionList"));
    for (const PushConnectionFixture &connection : job.pushConnections) {
        QDomElement item = document.createElement(QStringLiteral("PushConnection"));
        item.setAttribute(QStringLiteral("PushConnectionId"), connection.id);
        item.setAttribute(QStringLiteral("PushConnectionName"), connection.name);
        connections.appendChild(item);
    }
    record.appendChild(connections);
    list.appendChild(record);
}

QDomElement userJobs(QDomDocument &document, QDomElement result, const QDomElement &data, const QString &user,
                     const Fixture &fixture)
{
    QStringList obsolete;
    QDomElement list = document.createElement(QStringLiteral("UserJobsList"));
    for (const QString &prefix : prefixesOf(data)) {
        const JobFixture *job = fixture.findJob(prefix);
        if (job && visibleTo(*job, user) && !fixture.obsoletePrefixes.contains(prefix))
            addUserJob(document, list, *job);
        else
            obsolete << prefix;
    }
    addText(document, result, QStringLiteral("ObsoletePrefixList"), obsolete.join(QLatin1Char(';')));
    result.appendChild(list);
    return result;
}

QDomElement additionalData(QDomDocument &document, QDomElement result, const QDomElement &data, Fixture &fixture)
{
    QDomElement list = document.createElement(QStringLiteral("AdditionalDataList"));
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        QDomElement record = document.createElement(QStringLiteral("AdditionalData"));
        addText(document, record, QStringLiteral("JobPrefix"), prefix);
        const bool ready = job && !notReadyYet(job->additionalDataNotReady);
        addText(document, record, QStringLiteral("Status"), QString::number(ready ? kReady : kNotReady));
        if (ready) {
            addText(document, record, QStringLiteral("AddDataFileType"), job->fileType);
            addText(document, record, QStringLiteral("AddDataSize"), QString::number(job->fileSize));
            addText(document, record, QStringLiteral("AddDataFiles"), QString::number(job->filesCount));
            addText(document, record, QStringLiteral("AddDataModified"), answerDateTime(job->modified));
        }
        list.appendChild(record);
    }
    result.appendChild(list);
    return result;
}

QDomElement metadata(QDomDocument &document, QDomElement result, const QDomElement &data, Fixture &fixture)
{
    QDomElement list = document.createElement(QStringLiteral("MetadataInfoList"));
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        QDomElement record = document.createElement(QStringLiteral("MetadataInfo"));
        addText(document, record, QStringLiteral("JobPrefix"), prefix);
        const bool ready = job && !notReadyYet(job->metadataNotReady);
        addText(document, record, QStringLiteral("Status"), QString::number(ready ? kReady : kNotReady));
        if (ready)
            addText(document, record, QStringLiteral("MetadataXmlString"), job->metadataXml);
        list.appendChild(record);
    }
    result.appendChild(list);
    return result;
}

QDomElement heavyInfo(QDomDocument &document, QDomElement result, const QDomElement &data, const Fixture &fixture)
{
    const QString prefix = data.firstChildElement(QStringLiteral("JobPrefix")).text();
    const JobFixture *job = fixture.findJob(prefix);
    QDomElement list = document.createElement(QStringLiteral("HeavyInfoList"));
    if (job) {
        QDomElement record = document.createElement(QStringLiteral("HeavyInfo"));
        addText(document, record, QStringLiteral("HeavyInfoStamp"), answerDateTime(job->modified));
        addText(document, record, QStringLiteral("HeavyInfoThumbnail"), QString::fromLatin1(job->thumbnailPng.toBase64()));
        addText(document, record, QStringLiteral("HeavyInfoPages"), QString::number(job->pages));
        addText(document, record, QStringLiteral("HeavyInfoDimensionHor"), QString::number(job->dimensionHor));
        addText(document, record, QStringLiteral("HeavyInfoDimensionVer"), QString::number(job->dimensionVer));
        list.appendChild(record);
    }
    result.appendChild(list);
    return result;
}

} // namespace

QString answerDateTime(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'")) : QString();
}

QDomElement clientRequestResult(QDomDocument &document, int kind, const QDomElement &data, const QString &user,
                                Fixture &fixture)
{
    QDomElement result = document.createElement(QStringLiteral("Result"));
    switch (kind) {
    case FlowsLayoutKind: return flowsLayout(document, result, user, fixture);
    case UserJobsKind: return userJobs(document, result, data, user, fixture);
    case AdditionalDataKind: return additionalData(document, result, data, fixture);
    case MetadataKind: return metadata(document, result, data, fixture);
    case HeavyInfoKind: return heavyInfo(document, result, data, fixture);
    default: return QDomElement();
    }
}

} // namespace TorvexTestServer
