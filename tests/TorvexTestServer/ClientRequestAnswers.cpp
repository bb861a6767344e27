#include "tests/TorvexTestServer/ClientRequestAnswers.h"

#include "tests/TorvexTestServer/Fixture.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>

namespace TorvexTestServer {

namespace {

// Status of a job-detail record: ready, or not ready yet (asked for again).
constexpr int kReady = 0;
constexpr int kNotReady = 2;

// A text element. A carriage return is written as a character reference: a reader turns a
// literal one into a line feed, and the texts (metadata XML above all) must arrive unchanged.
void writeAnswerText(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    if (!text.contains(QLatin1Char('\r'))) {
        writer.writeTextElement(name, text);
        return;
    }
    writer.writeStartElement(name);
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#xd"));
        if (!lines[i].isEmpty())
            writer.writeCharacters(lines[i]);
    }
    writer.writeEndElement();
}

QString answerFlag(bool value)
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

void writeFlowsLayout(QXmlStreamWriter &writer, const QString &user, const Fixture &fixture)
{
    writer.writeStartElement(QStringLiteral("FlowsLayout"));
    writer.writeStartElement(QStringLiteral("SubmitPointList"));
    for (const SubmitPointFixture &point : fixture.submitPoints) {
        writer.writeStartElement(QStringLiteral("SubmitPointItem"));
        writeAnswerText(writer, QStringLiteral("PointId"), point.pointId);
        writeAnswerText(writer, QStringLiteral("PointName"), point.pointName);
        writeAnswerText(writer, QStringLiteral("FlowId"), point.flowId);
        writeAnswerText(writer, QStringLiteral("FlowName"), point.flowName);
        writeAnswerText(writer, QStringLiteral("DisplayName"), point.displayName);
        writeAnswerText(writer, QStringLiteral("DisplayThumbnail"), QString::fromLatin1(point.thumbnailPng.toBase64()));
        writeAnswerText(writer, QStringLiteral("MetadataXmlString"), point.metadataXml);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    QStringList available;
    QStringList alert;
    for (const JobFixture &job : fixture.jobs) {
        if (!visibleTo(job, user))
            continue;
        available << job.prefix;
        if (job.alert)
            alert << job.prefix;
    }
    writeAnswerText(writer, QStringLiteral("AvailablePrefixList"), available.join(QLatin1Char(';')));
    writeAnswerText(writer, QStringLiteral("AlertPrefixList"), alert.join(QLatin1Char(';')));
}

void writeUserJob(QXmlStreamWriter &writer, const JobFixture &job)
{
    writer.writeStartElement(QStringLiteral("UserJobs"));
    const auto text = [&writer](const QString &name, const QString &value) { writeAnswerText(writer, name, value); };
    text(QStringLiteral("Prefix"), job.prefix);
    text(QStringLiteral("Type"), QString::number(job.type));
    text(QStringLiteral("PointId"), job.pointId);
    text(QStringLiteral("PointName"), job.pointName);
    text(QStringLiteral("FlowId"), job.flowId);
    text(QStringLiteral("FlowName"), job.flowName);
    text(QStringLiteral("Name"), job.name);
    text(QStringLiteral("FileType"), job.fileType);
    text(QStringLiteral("FileSize"), QString::number(job.fileSize));
    text(QStringLiteral("FilesCount"), QString::number(job.filesCount));
    text(QStringLiteral("Pages"), QString::number(job.pages));
    text(QStringLiteral("DimentionHor"), QString::number(job.dimensionHor));
    text(QStringLiteral("DimentionVer"), QString::number(job.dimensionVer));
    text(QStringLiteral("Modified"), answerDateTime(job.modified));
    text(QStringLiteral("OnHoldSince"), answerDateTime(job.onHoldSince));
    text(QStringLiteral("UserName"), job.userName);
    text(QStringLiteral("SubmittedTo"), job.submittedTo);
    text(QStringLiteral("Initiated"), answerDateTime(job.initiated));
    text(QStringLiteral("CheckPointName"), job.checkPointName);
    text(QStringLiteral("OnAlertSince"), answerDateTime(job.onAlertSince));
    text(QStringLiteral("State"), job.state);
    text(QStringLiteral("InStateSince"), answerDateTime(job.inStateSince));
    text(QStringLiteral("ClientLock"), job.lockOwner);
    text(QStringLiteral("FamilyStarter"), job.familyStarter);
    text(QStringLiteral("MetadataXmlString"), job.metadataXml);
    text(QStringLiteral("IsRequiresMetadata"), answerFlag(job.isRequiresMetadata));
    text(QStringLiteral("IsAllowMultipleOutputs"), answerFlag(job.isAllowMultipleOutputs));
    text(QStringLiteral("IsEnableReportViewing"), answerFlag(job.isEnableReportViewing));
    text(QStringLiteral("ReportFileName"), job.reportFileName);
    text(QStringLiteral("IsAllowReplacingJob"), answerFlag(job.isAllowReplacingJob));
    text(QStringLiteral("IsJobAccessible"), answerFlag(job.isJobAccessible));
    text(QStringLiteral("IsAdditionalDataComplete"), answerFlag(job.isAdditionalDataComplete));
    text(QStringLiteral("IsMetadataComplete"), answerFlag(job.isMetadataComplete));
    writer.writeStartElement(QStringLiteral("PushConnectionList"));
    for (const PushConnectionFixture &connection : job.pushConnections) {
        writer.writeEmptyElement(QStringLiteral("PushConnection"));
        writer.writeAttribute(QStringLiteral("PushConnectionId"), connection.id);
        writer.writeAttribute(QStringLiteral("PushConnectionName"), connection.name);
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

void writeUserJobs(QXmlStreamWriter &writer, const QDomElement &data, const QString &user, const Fixture &fixture)
{
    // The obsolete prefixes come first in the answer, so the records are picked before writing.
    QStringList obsolete;
    QList<const JobFixture *> records;
    for (const QString &prefix : prefixesOf(data)) {
        const JobFixture *job = fixture.findJob(prefix);
        if (job && visibleTo(*job, user) && !fixture.obsoletePrefixes.contains(prefix))
            records << job;
        else
            obsolete << prefix;
    }
    writeAnswerText(writer, QStringLiteral("ObsoletePrefixList"), obsolete.join(QLatin1Char(';')));
    writer.writeStartElement(QStringLiteral("UserJobsList"));
    for (const JobFixture *job : std::as_const(records))
        writeUserJob(writer, *job);
    writer.writeEndElement();
}

void writeAdditionalData(QXmlStreamWriter &writer, const QDomElement &data, Fixture &fixture)
{
    writer.writeStartElement(QStringLiteral("AdditionalDataList"));
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        writer.writeStartElement(QStringLiteral("AdditionalData"));
        writeAnswerText(writer, QStringLiteral("JobPrefix"), prefix);
        const bool ready = job && !notReadyYet(job->additionalDataNotReady);
        writeAnswerText(writer, QStringLiteral("Status"), QString::number(ready ? kReady : kNotReady));
        if (ready) {
            writeAnswerText(writer, QStringLiteral("AddDataFileType"), job->fileType);
            writeAnswerText(writer, QStringLiteral("AddDataSize"), QString::number(job->fileSize));
            writeAnswerText(writer, QStringLiteral("AddDataFiles"), QString::number(job->filesCount));
            writeAnswerText(writer, QStringLiteral("AddDataModified"), answerDateTime(job->modified));
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeMetadata(QXmlStreamWriter &writer, const QDomElement &data, Fixture &fixture)
{
    writer.writeStartElement(QStringLiteral("MetadataInfoList"));
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        writer.writeStartElement(QStringLiteral("MetadataInfo"));
        writeAnswerText(writer, QStringLiteral("JobPrefix"), prefix);
        const bool ready = job && !notReadyYet(job->metadataNotReady);
        writeAnswerText(writer, QStringLiteral("Status"), QString::number(ready ? kReady : kNotReady));
        if (ready)
            writeAnswerText(writer, QStringLiteral("MetadataXmlString"), job->metadataXml);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeHeavyInfo(QXmlStreamWriter &writer, const QDomElement &data, const Fixture &fixture)
{
    const QString prefix = data.firstChildElement(QStringLiteral("JobPrefix")).text();
    const JobFixture *job = fixture.findJob(prefix);
    writer.writeStartElement(QStringLiteral("HeavyInfoList"));
    if (job) {
        writer.writeStartElement(QStringLiteral("HeavyInfo"));
        writeAnswerText(writer, QStringLiteral("HeavyInfoStamp"), answerDateTime(job->modified));
        writeAnswerText(writer, QStringLiteral("HeavyInfoThumbnail"), QString::fromLatin1(job->thumbnailPng.toBase64()));
        writeAnswerText(writer, QStringLiteral("HeavyInfoPages"), QString::number(job->pages));
        writeAnswerText(writer, QStringLiteral("HeavyInfoDimensionHor"), QString::number(job->dimensionHor));
        writeAnswerText(writer, QStringLiteral("HeavyInfoDimensionVer"), QString::number(job->dimensionVer));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace

QString answerDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    const QTime clock = time.time();
    // Four digits of the year at least, the sign before them, as the date-time format gives.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%s%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                                     date.year() < 0 ? "-" : "", std::abs(date.year()), date.month(), date.day(),
                                     clock.hour(), clock.minute(), clock.second(), clock.msec());
    return QString::fromLatin1(text, length);
}

bool isClientRequestKind(int kind)
{
    switch (kind) {
    case FlowsLayoutKind:
    case UserJobsKind:
    case AdditionalDataKind:
    case MetadataKind:
    case HeavyInfoKind: return true;
    default: return false;
    }
}

void writeClientRequestResult(QXmlStreamWriter &writer, int kind, const QDomElement &data, const QString &user,
                              Fixture &fixture)
{
    writer.writeStartElement(QStringLiteral("Result"));
    switch (kind) {
    case FlowsLayoutKind: writeFlowsLayout(writer, user, fixture); break;
    case UserJobsKind: writeUserJobs(writer, data, user, fixture); break;
    case AdditionalDataKind: writeAdditionalData(writer, data, fixture); break;
    case MetadataKind: writeMetadata(writer, data, fixture); break;
    case HeavyInfoKind: writeHeavyInfo(writer, data, fixture); break;
    default: break;
    }
    writer.writeEndElement();
}

} // namespace TorvexTestServer
