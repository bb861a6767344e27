#include "ClientLib/Sources/UserJobsAnswer.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"

#include "XmlVocabulary/XMLKey.h"

#include <QDateTime>
#include <QLocale>
#include <QXmlStreamReader>

#include <array>
#include <limits>

namespace ClientLib09 {

namespace {

using QVCore::XMLKey;

enum class Field {
    Prefix, Type, PointId, PointName, FlowId, FlowName, Name, FileType, FileSize, FilesCount, Pages,
    DimensionHor, DimensionVer, Modified, OnHoldSince, UserName, SubmittedTo, Initiated, CheckPointName,
    OnAlertSince, State, InStateSince, ClientLock, FamilyStarter, MetadataXml, IsRequiresMetadata,
    IsAllowMultipleOutputs, IsEnableReportViewing, ReportFileName, IsAllowReplacingJob, IsJobAccessible,
    IsAdditionalDataComplete, IsMetadataComplete, PushConnectionList
};

struct FieldName
{
    const QString& name;
    Field field;
};

// In the order servers write them, so the look-up below mostly hits on its first comparison.
const std::array<FieldName, 34>& fieldNames()
{
    static const std::array<FieldName, 34> names = {{
        {XMLKey::RK_UJ_PREFIX, Field::Prefix},
        {XMLKey::RK_UJ_TYPE, Field::Type},
        {XMLKey::RK_UJ_POINTID, Field::PointId},
        {XMLKey::RK_UJ_POINTNAME, Field::PointName},
        {XMLKey::RK_UJ_FLOWID, Field::FlowId},
        {XMLKey::RK_UJ_FLOWNAME, Field::FlowName},
        {XMLKey::RK_UJ_NAME, Field::Name},
        {XMLKey::RK_UJ_FILETYPE, Field::FileType},
        {XMLKey::RK_UJ_FILESIZE, Field::FileSize},
        {XMLKey::RK_UJ_FILESCOUNT, Field::FilesCount},
        {XMLKey::RK_UJ_PAGES, Field::Pages},
        {XMLKey::RK_UJ_DIMENSIONS_HOR, Field::DimensionHor},
        {XMLKey::RK_UJ_DIMENSIONS_VER, Field::DimensionVer},
        {XMLKey::RK_UJ_MODIFIED, Field::Modified},
        {XMLKey::RK_UJ_ONHOLDSINCE, Field::OnHoldSince},
        {XMLKey::RK_UJ_USERNAME, Field::UserName},
        {XMLKey::RK_UJ_SUBMITTEDTO, Field::SubmittedTo},
        {XMLKey::RK_UJ_INITIATED, Field::Initiated},
        {XMLKey::RK_UJ_CHECKPOINTNAME, Field::CheckPointName},
        {XMLKey::RK_UJ_ONALERTSINCE, Field::OnAlertSince},
        {XMLKey::RK_UJ_STATE, Field::State},
        {XMLKey::RK_UJ_INSTATESINCE, Field::InStateSince},
        {XMLKey::RK_UJ_CLIENTLOCK, Field::ClientLock},
        {XMLKey::RK_UJ_FAMILYSTARTER, Field::FamilyStarter},
        {XMLKey::RK_METADATA_XML_STRING, Field::MetadataXml},
        {XMLKey::RK_UJ_ISREQUIRESMETADATA, Field::IsRequiresMetadata},
        {XMLKey::RK_UJ_MULTIPLEOUTPUTS, Field::IsAllowMultipleOutputs},
        {XMLKey::RK_UJ_ISENABLEREPORTVIEWING, Field::IsEnableReportViewing},
        {XMLKey::RK_UJ_REPORTFILENAME, Field::ReportFileName},
        {XMLKey::RK_UJ_ISALLOWREPLACINGJOB, Field::IsAllowReplacingJob},
        {XMLKey::RK_UJ_ISJOBACCESSIBLE, Field::IsJobAccessible},
        {XMLKey::RK_UJ_ISADDITIONALDATACOMPLETE, Field::IsAdditionalDataComplete},
        {XMLKey::RK_UJ_ISMETADATACOMPLETE, Field::IsMetadataComplete},
        {XMLKey::RK_UJ_PUSHCONNECTIONLIST, Field::PushConnectionList},
    }};
    return names;
}

// Finds a field name, starting after the one found last (fields usually come in table order).
class FieldLookup
{
public:
    bool find(QStringView name, Field& field)
    {
        const auto& names = fieldNames();
        for (size_t step = 0; step < names.size(); ++step) {
            const size_t at = (m_next + step) % names.size();
            if (names[at].name == name) {
                field = names[at].field;
                m_next = at + 1;
                return true;
            }
        }
        return false;
    }

private:
    size_t m_next = 0;
};

// Reads the records of one user-jobs answer.
class RecordReader
{
public:
    RecordReader(QXmlStreamReader& reader, ulong serverId, const QString& serverName)
        : m_reader(reader), m_serverId(serverId), m_serverName(serverName)
    {
        const QDateTime now = QDateTime::currentDateTime();
        m_refreshed = QLocale::system().toString(now, QLocale::ShortFormat);
        m_refreshedTime = uint(now.toSecsSinceEpoch());
    }

    // The reader stands on a record's start tag; leaves it on the record's end tag.
    void readRecord(JobInfo09& job)
    {
        while (m_reader.readNextStartElement()) {
            Field field;
            if (!m_lookup.find(m_reader.name(), field)) {
                m_reader.skipCurrentElement();
                continue;
            }
            if (field == Field::PushConnectionList)
                readPushConnections(job);
            else
                setField(job, field, m_reader.readElementText(QXmlStreamReader::IncludeChildElements));
        }
        const HeavyJobInfo09& heavy = job.heavyInfo;
        job.heavyInfo.hasDimensions = heavy.width > 0 && heavy.height > 0;
    }

private:
    void readPushConnections(JobInfo09& job)
    {
        while (m_reader.readNextStartElement()) {
            const QXmlStreamAttributes attributes = m_reader.attributes();
            job.pushConnections.append({attributes.value(XMLKey::RK_UJ_PUSHCONNECTIONID).toString(),
                                        attributes.value(XMLKey::RK_UJ_PUSHCONNECTIONNAME).toString()});
            m_reader.skipCurrentElement();
        }
    }

    void readDate(const QString& text, QString& display, uint& seconds)
    {
        m_dates.read(text, display, seconds);
    }

    void setField(JobInfo09& job, Field field, const QString& text)
    {
        switch (field) {
        case Field::Prefix:
            job.prefix = text;
            job.id = RequestTexts::jobKey(m_serverId, text);
            job.connectionId = uint(m_serverId);
            job.serverName = m_serverName;
            job.refreshed = m_refreshed;
            job.refreshedTime = m_refreshedTime;
            break;
        case Field::Type: job.status = text.toInt(); break;
        case Field::PointId: job.pointId = text; break;
        case Field::PointName: job.pointName = text; break;
        case Field::FlowId: job.flowId = text; break;
        case Field::FlowName: job.flowName = text; break;
        case Field::Name: job.name = text; break;
        case Field::FileType: job.fileInfo.fileType = text; break;
        // Read in 64 bits: files above 4 GiB keep their size.
        case Field::FileSize: job.fileInfo.setSize(text.toLongLong()); break;
        case Field::FilesCount: {
            const int count = text.toInt();
            job.fileInfo.filesCount = count > 0 ? count : 0;
            job.fileInfo.filesCountUnknown = count < 0;
            break;
        }
        case Field::Pages: {
            const uint pages = text.toUInt();
            if (pages > 0 && pages <= uint(std::numeric_limits<int>::max())) {
                job.heavyInfo.pages = int(pages);
                job.heavyInfo.hasPages = true;
            }
            break;
        }
        case Field::DimensionHor: setDimension(job.heavyInfo.width, text); break;
        case Field::DimensionVer: setDimension(job.heavyInfo.height, text); break;
        case Field::Modified: readDate(text, job.fileInfo.modified, job.fileInfo.modifiedTime); break;
        case Field::OnHoldSince: readDate(text, job.onHoldSince, job.onHoldSinceTime); break;
        case Field::UserName: job.userName = text; break;
        case Field::SubmittedTo: job.submittedTo = text; break;
        case Field::Initiated: readDate(text, job.initiated, job.initiatedTime); break;
        case Field::CheckPointName: job.checkpointName = text; break;
        case Field::OnAlertSince: readDate(text, job.onAlertSince, job.onAlertSinceTime); break;
        case Field::State: job.state = text; break;
        case Field::InStateSince: readDate(text, job.inStateSince, job.inStateSinceTime); break;
        case Field::ClientLock: job.clientLock = text; break;
        case Field::FamilyStarter: job.familyStarter = text; break;
        case Field::MetadataXml: job.metadataXml = text; break;
        case Field::IsRequiresMetadata: job.isRequiresMetadata = RequestTexts::isTrue(text); break;
        case Field::IsAllowMultipleOutputs: job.isAllowMultipleOutputs = RequestTexts::isTrue(text); break;
        case Field::IsEnableReportViewing: job.isEnableReportViewing = RequestTexts::isTrue(text); break;
        case Field::ReportFileName: job.reportFileName = text; break;
        case Field::IsAllowReplacingJob: job.isAllowReplacingJob = RequestTexts::isTrue(text); break;
        case Field::IsJobAccessible: job.isJobAccessible = RequestTexts::isTrue(text); break;
        case Field::IsAdditionalDataComplete: job.isAdditionalDataComplete = RequestTexts::isTrue(text); break;
        case Field::IsMetadataComplete: job.isMetadataComplete = RequestTexts::isTrue(text); break;
        case Field::PushConnectionList: break;
        }
    }

    static void setDimension(int& dimension, const QString& text)
    {
        const uint value = text.toUInt();
        if (value > 0 && value <= uint(std::numeric_limits<int>::max()))
            dimension = int(value);
    }

    QXmlStreamReader& m_reader;
    const ulong m_serverId;
    const QString m_serverName;
    AnswerDateReader m_dates;
    FieldLookup m_lookup;
    QString m_refreshed;
    uint m_refreshedTime = 0;
};

void readJobsList(QXmlStreamReader& reader, UserJobsAnswer& answer, RecordReader& records)
{
    bool firstSeen = false;
    while (reader.readNextStartElement()) {
        // The first "UserJobs" starts the records; every element after it is one, whatever its name.
        firstSeen = firstSeen || reader.name() == XMLKey::RK_USERJOBS_DATA;
        if (!firstSeen) {
            reader.skipCurrentElement();
            continue;
        }
        // Filled in place: a job record is large, and its assignment merges.
        JobInfo09& job = answer.jobs.emplaceBack();
        records.readRecord(job);
        if (!job.isAdditionalDataComplete)
            answer.additionalDataPrefixes.append(job.prefix);
        if (!job.isMetadataComplete)
            answer.metadataPrefixes.append(job.prefix);
    }
}

void readResult(QXmlStreamReader& reader, UserJobsAnswer& answer, RecordReader& records)
{
    bool obsoleteSeen = false;
    bool jobsSeen = false;
    while (reader.readNextStartElement()) {
        if (!obsoleteSeen && reader.name() == XMLKey::RK_OBSOLETE_PREFIX_LIST) {
            obsoleteSeen = true;
            answer.obsoletePrefixes =
                RequestTexts::splitPrefixes(reader.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (!jobsSeen && reader.name() == XMLKey::RK_USERJOBS_LIST) {
            jobsSeen = true;
            readJobsList(reader, answer, records);
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

UserJobsAnswer readUserJobsAnswer(QXmlStreamReader& reader, ulong serverId, const QString& serverName)
{
    UserJobsAnswer answer;
    RecordReader records(reader, serverId, serverName);
    while (reader.readNextStartElement()) {
        if (answer.hasResult || reader.name() != XMLKey::RK_REQUEST_RESULT) {
            reader.skipCurrentElement();
            continue;
        }
        answer.hasResult = true;
        readResult(reader, answer, records);
    }
    return answer;
}

} // namespace ClientLib09
