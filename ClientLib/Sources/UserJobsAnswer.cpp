/*
 * Turns a server's user-jobs answer into job records in one forward pass, without building a
 * document tree. Control goes down level by level: the result element, the job list in it, a
 * record, then the fields of that record. All levels pull from the same reader, so each must use
 * up the element it was handed before its caller asks for the next one. A single record reader
 * serves the whole answer and carries the field look-up position, the shared texts and the refresh
 * time from record to record. Obsolete prefixes, and the prefixes of records whose data is not
 * complete, are gathered beside the jobs.
 */
#include "ClientLib/Sources/UserJobsAnswer.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/JobKey.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include "Mantlelib/Requests/AnswerReader.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDateTime>

#include <array>
#include <limits>
#include <vector>

namespace ClientLib09 {

namespace {

using QVCore::AnswerReader;
using QVCore::XMLKey;

// The values also index the shared texts of the record reader, whose array is sized from the last
// one, so PushConnectionList has to stay last. A new field needs an enumerator before it, a row in
// the name table with the table's size raised, and a case in setField.
enum class Field {
    Prefix, Type, PointId, PointName, FlowId, FlowName, Name, FileType, FileSize, FilesCount, Pages,
    DimensionHor, DimensionVer, Modified, OnHoldSince, UserName, SubmittedTo, Initiated, CheckPointName,
    OnAlertSince, State, InStateSince, ClientLock, FamilyStarter, MetadataXml, IsRequiresMetadata,
    IsAllowMultipleOutputs, IsEnableReportViewing, ReportFileName, IsAllowReplacingJob, IsJobAccessible,
    IsAdditionalDataComplete, IsMetadataComplete, PushConnectionList
};

struct FieldName
{
    QByteArray name; // UTF-8, as the reader gives names
    Field field;
};

// In the order servers write them, so the look-up below mostly hits on its first comparison.
const std::array<FieldName, 34>& fieldNames()
{
    // Built on the first call and kept, so the names are converted to UTF-8 once. The size must
    // match the rows: with a row too few, the array would be filled up with an entry of empty name
    // that maps to Prefix, the enumerator of value zero.
    static const std::array<FieldName, 34> names = {{
        {XMLKey::RK_UJ_PREFIX.toUtf8(), Field::Prefix},
        {XMLKey::RK_UJ_TYPE.toUtf8(), Field::Type},
        {XMLKey::RK_UJ_POINTID.toUtf8(), Field::PointId},
        {XMLKey::RK_UJ_POINTNAME.toUtf8(), Field::PointName},
        {XMLKey::RK_UJ_FLOWID.toUtf8(), Field::FlowId},
        {XMLKey::RK_UJ_FLOWNAME.toUtf8(), Field::FlowName},
        {XMLKey::RK_UJ_NAME.toUtf8(), Field::Name},
        {XMLKey::RK_UJ_FILETYPE.toUtf8(), Field::FileType},
        {XMLKey::RK_UJ_FILESIZE.toUtf8(), Field::FileSize},
        {XMLKey::RK_UJ_FILESCOUNT.toUtf8(), Field::FilesCount},
        {XMLKey::RK_UJ_PAGES.toUtf8(), Field::Pages},
        {XMLKey::RK_UJ_DIMENSIONS_HOR.toUtf8(), Field::DimensionHor},
        {XMLKey::RK_UJ_DIMENSIONS_VER.toUtf8(), Field::DimensionVer},
        {XMLKey::RK_UJ_MODIFIED.toUtf8(), Field::Modified},
        {XMLKey::RK_UJ_ONHOLDSINCE.toUtf8(), Field::OnHoldSince},
        {XMLKey::RK_UJ_USERNAME.toUtf8(), Field::UserName},
        {XMLKey::RK_UJ_SUBMITTEDTO.toUtf8(), Field::SubmittedTo},
        {XMLKey::RK_UJ_INITIATED.toUtf8(), Field::Initiated},
        {XMLKey::RK_UJ_CHECKPOINTNAME.toUtf8(), Field::CheckPointName},
        {XMLKey::RK_UJ_ONALERTSINCE.toUtf8(), Field::OnAlertSince},
        {XMLKey::RK_UJ_STATE.toUtf8(), Field::State},
        {XMLKey::RK_UJ_INSTATESINCE.toUtf8(), Field::InStateSince},
        {XMLKey::RK_UJ_CLIENTLOCK.toUtf8(), Field::ClientLock},
        {XMLKey::RK_UJ_FAMILYSTARTER.toUtf8(), Field::FamilyStarter},
        {XMLKey::RK_METADATA_XML_STRING.toUtf8(), Field::MetadataXml},
        {XMLKey::RK_UJ_ISREQUIRESMETADATA.toUtf8(), Field::IsRequiresMetadata},
        {XMLKey::RK_UJ_MULTIPLEOUTPUTS.toUtf8(), Field::IsAllowMultipleOutputs},
        {XMLKey::RK_UJ_ISENABLEREPORTVIEWING.toUtf8(), Field::IsEnableReportViewing},
        {XMLKey::RK_UJ_REPORTFILENAME.toUtf8(), Field::ReportFileName},
        {XMLKey::RK_UJ_ISALLOWREPLACINGJOB.toUtf8(), Field::IsAllowReplacingJob},
        {XMLKey::RK_UJ_ISJOBACCESSIBLE.toUtf8(), Field::IsJobAccessible},
        {XMLKey::RK_UJ_ISADDITIONALDATACOMPLETE.toUtf8(), Field::IsAdditionalDataComplete},
        {XMLKey::RK_UJ_ISMETADATACOMPLETE.toUtf8(), Field::IsMetadataComplete},
        {XMLKey::RK_UJ_PUSHCONNECTIONLIST.toUtf8(), Field::PushConnectionList},
    }};
    return names;
}

// Finds a field name, starting after the one found last (fields usually come in table order).
class FieldLookup
{
public:
    // Tries the names in a circle from m_next. After Prefix (row 0) the search starts at row 1, so
    // Type hits at once, and when Type is left out PointId hits on the second comparison. A hit on
    // row 33 sets m_next to 34, which the remainder turns into 0 for the next record's Prefix. An
    // unknown name costs all 34 comparisons and leaves both m_next and field as they were.
    bool find(QByteArrayView name, Field& field)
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

// The texts of one field that jobs of an answer share (flows, points, user, states): each made once
// and then shared, which spares a conversion and an allocation per job. Keeps the last few
// distinct texts, since servers interleave jobs of several flows.
class SharedFieldTexts
{
public:
    QString text(QByteArrayView bytes)
    {
        // Empty texts are made as they come, so that a null text and an empty one stay apart.
        if (bytes.isEmpty())
            return QString::fromUtf8(bytes);
        // A plain scan is enough, as there are at most eight entries to compare.
        for (const Entry& entry : m_entries) {
            if (entry.bytes == bytes)
                return entry.text;
        }
        // The bytes are copied because the entry outlives the view, which points into memory this
        // class does not own.
        Entry made{bytes.toByteArray(), QString::fromUtf8(bytes)};
        if (m_entries.size() < kMostSharedFieldTexts) {
            m_entries.push_back(made);
        } else {
            // The oldest entry makes room, however often it was used: the ninth distinct text
            // replaces entry 0, the tenth entry 1, and after entry 7 it starts at 0 again. Texts
            // handed out before stay valid, since a QString keeps its own share of the data.
            m_entries[m_replaceNext] = made;
            m_replaceNext = (m_replaceNext + 1) % kMostSharedFieldTexts;
        }
        return made.text;
    }

private:
    static constexpr size_t kMostSharedFieldTexts = 8;

    struct Entry
    {
        QByteArray bytes;
        QString text;
    };

    std::vector<Entry> m_entries;
    size_t m_replaceNext = 0;
};

// Reads the records of one user-jobs answer.
class RecordReader
{
public:
    RecordReader(AnswerReader& reader, ulong serverId, const QString& serverName)
        : m_reader(reader), m_serverId(serverId), m_serverName(serverName)
    {
        // The time is taken once, so that all jobs of an answer carry the same refresh moment and
        // its text is formatted once.
        const QDateTime now = QDateTime::currentDateTime();
        m_refreshed = gflShortDateTimeText(now);
        m_refreshedTime = uint(now.toSecsSinceEpoch());
    }

    // The reader stands on a record's start tag; leaves it on the record's end tag.
    void readRecord(JobInfo09& job)
    {
        // Each child element is used up here in one of three ways: skipped when unknown, walked as
        // a push connection list, or read as text. This keeps the loop on the record's direct
        // children, so an unknown element's inner elements are not taken for fields of the job.
        while (m_reader.readNextStartElement()) {
            Field field;
            if (!m_lookup.find(m_reader.name(), field)) {
                m_reader.skipCurrentElement();
                continue;
            }
            if (field == Field::PushConnectionList)
                readPushConnections(job);
            else
                setField(job, field, m_reader.readElementText());
        }
        // Worked out after the loop because width and height come as separate elements in whatever
        // order. Both must be positive: a width of 210 with a height of 0 gives no dimensions.
        const HeavyJobInfo09& heavy = job.heavyInfo;
        job.heavyInfo.hasDimensions = heavy.width > 0 && heavy.height > 0;
    }

private:
    // A connection's id and name are attributes of its element, so they are read while the reader
    // still stands on the start tag, before the skip moves past it. Connections are appended, so a
    // list without elements adds nothing.
    void readPushConnections(JobInfo09& job)
    {
        static const QByteArray idName = XMLKey::RK_UJ_PUSHCONNECTIONID.toUtf8();
        static const QByteArray nameName = XMLKey::RK_UJ_PUSHCONNECTIONNAME.toUtf8();
        while (m_reader.readNextStartElement()) {
            job.pushConnections.append({QString::fromUtf8(m_reader.attribute(idName)),
                                        QString::fromUtf8(m_reader.attribute(nameName))});
            m_reader.skipCurrentElement();
        }
    }

    void readDate(QByteArrayView text, QString& display, uint& seconds)
    {
        m_dates.read(text, display, seconds);
    }

    // The texts stay bytes until a field needs a string: numbers, booleans and dates are read from
    // the bytes.
    void setField(JobInfo09& job, Field field, QByteArrayView bytes)
    {
        // Neither lambda converts anything until a case calls it. The shared one picks the cache
        // by field, so that many distinct flow names cannot push the point names out of theirs.
        const auto text = [bytes] { return QString::fromUtf8(bytes); };
        const auto shared = [this, bytes, field] { return m_sharedTexts[size_t(field)].text(bytes); };
        switch (field) {
        // The prefix brings the job's whole identity with it: the key is made from the server id
        // and the prefix, and the server and refresh values are set in the same place. A record
        // without this element gets none of them.
        case Field::Prefix:
            job.prefix = text();
            job.id = jobKey(m_serverId, job.prefix);
            job.connectionId = uint(m_serverId);
            job.serverName = m_serverName;
            job.refreshed = m_refreshed;
            job.refreshedTime = m_refreshedTime;
            break;
        // The type element fills status, while the state element further down fills the text in
        // state; the two are separate values. Text that is not a number gives 0.
        case Field::Type: job.status = bytes.toInt(); break;
        case Field::PointId: job.pointId = shared(); break;
        case Field::PointName: job.pointName = shared(); break;
        case Field::FlowId: job.flowId = shared(); break;
        case Field::FlowName: job.flowName = shared(); break;
        case Field::Name: job.name = text(); break;
        case Field::FileType: job.fileInfo.fileType = shared(); break;
        // Read in 64 bits: files above 4 GiB keep their size.
        case Field::FileSize: job.fileInfo.setSize(bytes.toLongLong()); break;
        // A negative count means that the number of files is not known, and is kept as a flag
        // beside a count of 0. So 12 gives 12 and known, -1 gives 0 and unknown, and 0 or
        // unreadable text gives 0 and known.
        case Field::FilesCount: {
            const int count = bytes.toInt();
            job.fileInfo.filesCount = count > 0 ? count : 0;
            job.fileInfo.filesCountUnknown = count < 0;
            break;
        }
        // Unreadable text converts to 0 and is dropped together with a real 0, so hasPages is set
        // only with a usable number. The upper bound protects the cast: 3000000000 fits a uint but
        // not an int, and is ignored.
        case Field::Pages: {
            const uint pages = bytes.toUInt();
            if (pages > 0 && pages <= uint(std::numeric_limits<int>::max())) {
                job.heavyInfo.pages = int(pages);
                job.heavyInfo.hasPages = true;
            }
            break;
        }
        case Field::DimensionHor: setDimension(job.heavyInfo.width, bytes); break;
        case Field::DimensionVer: setDimension(job.heavyInfo.height, bytes); break;
        case Field::Modified: readDate(bytes, job.fileInfo.modified, job.fileInfo.modifiedTime); break;
        case Field::OnHoldSince: readDate(bytes, job.onHoldSince, job.onHoldSinceTime); break;
        case Field::UserName: job.userName = shared(); break;
        case Field::SubmittedTo: job.submittedTo = shared(); break;
        case Field::Initiated: readDate(bytes, job.initiated, job.initiatedTime); break;
        case Field::CheckPointName: job.checkpointName = shared(); break;
        case Field::OnAlertSince: readDate(bytes, job.onAlertSince, job.onAlertSinceTime); break;
        case Field::State: job.state = shared(); break;
        case Field::InStateSince: readDate(bytes, job.inStateSince, job.inStateSinceTime); break;
        case Field::ClientLock: job.clientLock = shared(); break;
        case Field::FamilyStarter: job.familyStarter = text(); break;
        case Field::MetadataXml: job.metadataXml = text(); break;
        case Field::IsRequiresMetadata: job.isRequiresMetadata = isTrue(bytes); break;
        case Field::IsAllowMultipleOutputs: job.isAllowMultipleOutputs = isTrue(bytes); break;
        case Field::IsEnableReportViewing: job.isEnableReportViewing = isTrue(bytes); break;
        case Field::ReportFileName: job.reportFileName = text(); break;
        case Field::IsAllowReplacingJob: job.isAllowReplacingJob = isTrue(bytes); break;
        case Field::IsJobAccessible: job.isJobAccessible = isTrue(bytes); break;
        case Field::IsAdditionalDataComplete: job.isAdditionalDataComplete = isTrue(bytes); break;
        case Field::IsMetadataComplete: job.isMetadataComplete = isTrue(bytes); break;
        // Nothing to do: readRecord sends this field to readPushConnections, as it holds elements
        // and not text. The case keeps every enumerator named in the switch.
        case Field::PushConnectionList: break;
        }
    }

    // The match is exact: "True", "1" and an empty text all count as false.
    static bool isTrue(QByteArrayView text) { return text == "true"; }

    // Leaves the dimension untouched when the text is unreadable, zero or above the largest int,
    // so a bad value does not overwrite an earlier one.
    static void setDimension(int& dimension, QByteArrayView text)
    {
        const uint value = text.toUInt();
        if (value > 0 && value <= uint(std::numeric_limits<int>::max()))
            dimension = int(value);
    }

    // The same reader the list and result loops use, held by reference: it must outlive this
    // object, and reading a record moves it for them too.
    AnswerReader& m_reader;
    const ulong m_serverId;
    const QString m_serverName;
    AnswerDateReader m_dates;
    FieldLookup m_lookup;
    // One cache for each field, indexed by the enumerator's value. Those of fields that are not
    // read through the shared texts stay empty.
    std::array<SharedFieldTexts, size_t(Field::PushConnectionList) + 1> m_sharedTexts;
    QString m_refreshed;
    uint m_refreshedTime = 0;
};

void readJobsList(AnswerReader& reader, UserJobsAnswer& answer, RecordReader& records)
{
    static const QByteArray recordName = XMLKey::RK_USERJOBS_DATA.toUtf8();
    bool firstSeen = false;
    while (reader.readNextStartElement()) {
        // The first "UserJobs" starts the records; every element after it is one, whatever its name.
        firstSeen = firstSeen || reader.name() == recordName;
        // Only elements ahead of the first record name are passed over. With the children A,
        // UserJobs, A, the first A is skipped and the second is read as a record.
        if (!firstSeen) {
            reader.skipCurrentElement();
            continue;
        }
        // Filled in place: a job record is large, and its assignment merges.
        JobInfo09& job = answer.jobs.emplaceBack();
        // The reference is good only until the list grows again, so the record is filled and
        // checked within this one pass of the loop.
        records.readRecord(job);
        // Checked after the whole record is read, since the prefix and the flags may come in any
        // order. A record can land in both lists.
        if (!job.isAdditionalDataComplete)
            answer.additionalDataPrefixes.append(job.prefix);
        if (!job.isMetadataComplete)
            answer.metadataPrefixes.append(job.prefix);
    }
}

// The obsolete prefixes and the job list may come in either order, and either may be missing. The
// first of each counts; a repeated one falls through to the last branch and is skipped with the
// unknown elements.
void readResult(AnswerReader& reader, UserJobsAnswer& answer, RecordReader& records)
{
    static const QByteArray obsoleteName = XMLKey::RK_OBSOLETE_PREFIX_LIST.toUtf8();
    static const QByteArray listName = XMLKey::RK_USERJOBS_LIST.toUtf8();
    bool obsoleteSeen = false;
    bool jobsSeen = false;
    while (reader.readNextStartElement()) {
        if (!obsoleteSeen && reader.name() == obsoleteName) {
            obsoleteSeen = true;
            answer.obsoletePrefixes = RequestTexts::splitPrefixes(QString::fromUtf8(reader.readElementText()));
        } else if (!jobsSeen && reader.name() == listName) {
            jobsSeen = true;
            readJobsList(reader, answer, records);
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

// The result element must be among the elements the reader meets at its current level, since
// others are skipped with all they contain. When there is none, the answer comes back with
// hasResult false, which tells it apart from a result that holds no jobs.
UserJobsAnswer readUserJobsAnswer(AnswerReader& reader, ulong serverId, const QString& serverName)
{
    static const QByteArray resultName = XMLKey::RK_REQUEST_RESULT.toUtf8();
    UserJobsAnswer answer;
    RecordReader records(reader, serverId, serverName);
    while (reader.readNextStartElement()) {
        if (answer.hasResult || reader.name() != resultName) {
            reader.skipCurrentElement();
            continue;
        }
        // Set before the content is read: it says that the result element was there, not what it
        // held. It also makes the loop skip any later result element.
        answer.hasResult = true;
        readResult(reader, answer, records);
    }
    return answer;
}

} // namespace ClientLib09
