/*
 * Turns the fixture's jobs and submit points into the XML result of one client request. The entry
 * function opens the result, picks a writer function by kind and closes the result again; each
 * writer function leaves the elements it opened closed. Flow layouts and job lists depend on the
 * user who asks, while additional data, metadata and heavy info are looked up by job prefix alone.
 * Additional data and metadata also count down per-job counters in the fixture, so the same
 * request can get a different answer next time, and callers sharing a fixture between threads must
 * lock it.
 */
#include "tests/TorvexTestServer/ClientRequestAnswers.h"

#include "tests/TorvexTestServer/AnswerTextWriter.h"
#include "tests/TorvexTestServer/Fixture.h"

#include <QDomElement>

#include <cstdio>
#include <cstdlib>

namespace TorvexTestServer {

namespace {

// Status of a job-detail record: ready, or not ready yet (asked for again).
constexpr int kReady = 0;
constexpr int kNotReady = 2;

QStringView answerFlag(bool value)
{
    return value ? u"true" : u"false";
}

QStringList prefixesOf(const QDomElement &data)
{
    // A missing list element is a null element with empty text, which gives an empty list. Empty
    // parts are dropped, so "A;;B;" yields A and B.
    return data.firstChildElement(QStringLiteral("JobPrefixList")).text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool visibleTo(const JobFixture &job, const QString &user)
{
    // A job that names no user is visible to everyone; otherwise the name must match exactly,
    // including case.
    return job.visibleTo.isEmpty() || job.visibleTo == user;
}

// Counts down a not-ready knob; true while the answer is still "not ready".
bool notReadyYet(int &rounds)
{
    // The counter stops at zero. Starting from 2, two calls return true and leave 1 and then 0;
    // the third and later calls return false.
    if (rounds <= 0)
        return false;
    --rounds;
    return true;
}

void writeFlowsLayout(AnswerTextWriter &writer, const QString &user, const Fixture &fixture)
{
    writer.startElement("FlowsLayout");
    writer.startElement("SubmitPointList");
    for (const SubmitPointFixture &point : fixture.submitPoints) {
        writer.startElement("SubmitPointItem");
        writer.textElement("PointId", point.pointId);
        writer.textElement("PointName", point.pointName);
        writer.textElement("FlowId", point.flowId);
        writer.textElement("FlowName", point.flowName);
        writer.textElement("DisplayName", point.displayName);
        // Image bytes cannot stand in XML text, so they travel as Base64, which is plain ASCII.
        writer.textElement("DisplayThumbnail", QString::fromLatin1(point.thumbnailPng.toBase64()));
        writer.textElement("MetadataXmlString", point.metadataXml);
        writer.endElement();
    }
    writer.endElement();
    writer.endElement();
    // Both prefix lists are written after the layout element is closed, as its siblings inside the
    // result. The alert list is a subset of the available one, because jobs hidden from the user
    // are skipped before either list is filled.
    QStringList available;
    QStringList alert;
    for (const JobFixture &job : fixture.jobs) {
        if (!visibleTo(job, user))
            continue;
        available << job.prefix;
        if (job.alert)
            alert << job.prefix;
    }
    writer.textElement("AvailablePrefixList", available.join(QLatin1Char(';')));
    writer.textElement("AlertPrefixList", alert.join(QLatin1Char(';')));
}

void writeUserJob(AnswerTextWriter &writer, const JobFixture &job)
{
    writer.startElement("UserJobs");
    // Shortens the long run of fields below; each call writes one complete child element, in the
    // order of the calls.
    const auto text = [&writer](const char *name, QStringView value) { writer.textElement(name, value); };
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
    text("IsRequiresMetadata", answerFlag(job.isRequiresMetadata));
    text("IsAllowMultipleOutputs", answerFlag(job.isAllowMultipleOutputs));
    text("IsEnableReportViewing", answerFlag(job.isEnableReportViewing));
    text("ReportFileName", job.reportFileName);
    text("IsAllowReplacingJob", answerFlag(job.isAllowReplacingJob));
    text("IsJobAccessible", answerFlag(job.isJobAccessible));
    text("IsAdditionalDataComplete", answerFlag(job.isAdditionalDataComplete));
    text("IsMetadataComplete", answerFlag(job.isMetadataComplete));
    // The list element is written even for a job without connections, and then comes out empty.
    writer.startElement("PushConnectionList");
    for (const PushConnectionFixture &connection : job.pushConnections) {
        writer.startElement("PushConnection");
        writer.attribute("PushConnectionId", connection.id);
        writer.attribute("PushConnectionName", connection.name);
        writer.endElement();
    }
    // Closes the connection list; the next call closes the job record.
    writer.endElement();
    writer.endElement();
}

void writeUserJobs(AnswerTextWriter &writer, const QDomElement &data, const QString &user, const Fixture &fixture)
{
    // The obsolete prefixes come first in the answer, so the records are picked before writing.
    QStringList obsolete;
    // The pointers refer to jobs inside the fixture, which is const here, so they stay valid until
    // the records are written.
    QList<const JobFixture *> records;
    for (const QString &prefix : prefixesOf(data)) {
        const JobFixture *job = fixture.findJob(prefix);
        // A prefix counts as obsolete when no job has it, when its job is hidden from this user,
        // or when the fixture lists it as obsolete. Every requested prefix therefore ends up in
        // exactly one of the two lists, in the order of the request.
        if (job && visibleTo(*job, user) && !fixture.obsoletePrefixes.contains(prefix))
            records << job;
        else
            obsolete << prefix;
    }
    writer.textElement("ObsoletePrefixList", obsolete.join(QLatin1Char(';')));
    writer.startElement("UserJobsList");
    for (const JobFixture *job : std::as_const(records))
        writeUserJob(writer, *job);
    writer.endElement();
}

void writeAdditionalData(AnswerTextWriter &writer, const QDomElement &data, Fixture &fixture)
{
    writer.startElement("AdditionalDataList");
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        writer.startElement("AdditionalData");
        writer.textElement("JobPrefix", prefix);
        // An unknown prefix stops at the null check, uses up no round and is reported as not
        // ready. With a counter of 1, the first answer has status 2 and no details, the next one
        // status 0 with the four detail fields. A prefix given twice in one request uses two
        // rounds.
        const bool ready = job && !notReadyYet(job->additionalDataNotReady);
        writer.textElement("Status", QString::number(ready ? kReady : kNotReady));
        if (ready) {
            writer.textElement("AddDataFileType", job->fileType);
            writer.textElement("AddDataSize", QString::number(job->fileSize));
            writer.textElement("AddDataFiles", QString::number(job->filesCount));
            writer.textElement("AddDataModified", answerDateTime(job->modified));
        }
        writer.endElement();
    }
    writer.endElement();
}

void writeMetadata(AnswerTextWriter &writer, const QDomElement &data, Fixture &fixture)
{
    writer.startElement("MetadataInfoList");
    for (const QString &prefix : prefixesOf(data)) {
        JobFixture *job = fixture.findJob(prefix);
        writer.startElement("MetadataInfo");
        writer.textElement("JobPrefix", prefix);
        // Metadata has a counter of its own, so asking for additional data does not bring it
        // closer to ready.
        const bool ready = job && !notReadyYet(job->metadataNotReady);
        writer.textElement("Status", QString::number(ready ? kReady : kNotReady));
        if (ready)
            writer.textElement("MetadataXmlString", job->metadataXml);
        writer.endElement();
    }
    writer.endElement();
}

void writeHeavyInfo(AnswerTextWriter &writer, const QDomElement &data, const Fixture &fixture)
{
    // Unlike the other lookups by prefix, this one reads a single prefix and has no status: an
    // unknown job gives an empty list.
    const QString prefix = data.firstChildElement(QStringLiteral("JobPrefix")).text();
    const JobFixture *job = fixture.findJob(prefix);
    writer.startElement("HeavyInfoList");
    if (job) {
        writer.startElement("HeavyInfo");
        writer.textElement("HeavyInfoStamp", answerDateTime(job->modified));
        writer.textElement("HeavyInfoThumbnail", QString::fromLatin1(job->thumbnailPng.toBase64()));
        writer.textElement("HeavyInfoPages", QString::number(job->pages));
        writer.textElement("HeavyInfoDimensionHor", QString::number(job->dimensionHor));
        writer.textElement("HeavyInfoDimensionVer", QString::number(job->dimensionVer));
        writer.endElement();
    }
    writer.endElement();
}

} // namespace

QString answerDateTime(const QDateTime &time)
{
    // A null string becomes an empty element in the answers, which is how a job without, say, a
    // hold time is written.
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    const QTime clock = time.time();
    // Four digits of the year at least, the sign before them, as the date-time format gives.
    char text[48];
    // The sign is written apart from the digits because %04d would count it in the width: year -44
    // becomes "-0044". A ten-digit year with its sign still needs only 31 characters, so the text
    // is not cut and the returned length is the length written.
    const int length = std::snprintf(text, sizeof text, "%s%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                                     date.year() < 0 ? "-" : "", std::abs(date.year()), date.month(), date.day(),
                                     clock.hour(), clock.minute(), clock.second(), clock.msec());
    return QString::fromLatin1(text, length);
}

// Keep this list in step with the switch in writeClientRequestResult(): a kind accepted here but
// not handled there would get an empty result.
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

void writeClientRequestResult(AnswerTextWriter &writer, int kind, const QDomElement &data, const QString &user,
                              Fixture &fixture)
{
    writer.startElement("Result");
    switch (kind) {
    // The layout takes no request data; it depends on the user and the fixture only.
    case FlowsLayoutKind: writeFlowsLayout(writer, user, fixture); break;
    case UserJobsKind: writeUserJobs(writer, data, user, fixture); break;
    case AdditionalDataKind: writeAdditionalData(writer, data, fixture); break;
    case MetadataKind: writeMetadata(writer, data, fixture); break;
    case HeavyInfoKind: writeHeavyInfo(writer, data, fixture); break;
    default: break;
    }
    writer.endElement();
}

} // namespace TorvexTestServer
