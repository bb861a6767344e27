/*
 * Assembles a Fixture in memory, either from single hand-made entries or in bulk, and writes the
 * XML and PNG pieces such entries carry. The builder's calls append to or overwrite parts of one
 * shared fixture and return the builder, so they chain. Their order matters: generate() reads the
 * users and submit points already there, lockAlertJobs() marks the jobs already there, and
 * generateLogMessages() copies the server name and refers to existing jobs. Generated values
 * derive from loop positions and a fixed start time, so the same calls give the same fixture.
 */
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>

namespace TorvexTestServer {

namespace {

// Fixed and in UTC, so generated dates do not depend on the clock or the time zone of the machine.
// The odd milliseconds make a lost fraction show: the first log time ends in 05:06:07.089Z.
const QDateTime kBaseTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC);

} // namespace

QByteArray thumbnailPng(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer, unlike a file, has no suffix to derive it from.
    image.save(&buffer, "PNG");
    return bytes;
}

QString metadataFieldSetXml(const QList<MetadataFieldFixture> &fields)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ValueDescription"));
    root.setAttribute(QStringLiteral("Type"), QStringLiteral("metadatafields"));
    document.appendChild(root);
    const auto yesNo = [](bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); };
    for (const MetadataFieldFixture &field : fields) {
        QDomElement element = document.createElement(field.name);
        element.setAttribute(QStringLiteral("LocalizedTagName"), field.label);
        element.setAttribute(QStringLiteral("Tooltip"), field.toolTip);
        element.setAttribute(QStringLiteral("Type"), field.type);
        element.setAttribute(QStringLiteral("Editor"), field.editors);
        // The current editor is the first key of the list: "inline;dropdown" gives the Subtype
        // "inline", and a list of one key gives that key.
        element.setAttribute(QStringLiteral("Subtype"), field.editors.section(QLatin1Char(';'), 0, 0));
        if (!field.defaultValue.isEmpty())
            element.setAttribute(QStringLiteral("Default"), field.defaultValue);
        element.setAttribute(QStringLiteral("ReadOnly"), yesNo(false));
        element.setAttribute(QStringLiteral("DisplayField"), yesNo(true));
        element.setAttribute(QStringLiteral("ValueIsRequired"), yesNo(field.required));
        element.setAttribute(QStringLiteral("RememberLastValue"), yesNo(false));
        // As a text node the value is escaped when the document is written, so "A & B" or "<x>"
        // comes back unchanged when the XML is parsed.
        element.appendChild(document.createTextNode(field.value));
        root.appendChild(element);
    }
    return document.toString(1);
}

// Reads the direct children of the root whatever the root is called. A document without a root
// gives an empty map, and of two fields with the same name the later one wins.
QMap<QString, QString> metadataValuesAndDefaults(const QString &metadataXml)
{
    QDomDocument document;
    document.setContent(metadataXml);
    QMap<QString, QString> values;
    for (QDomElement field = document.documentElement().firstChildElement(); !field.isNull();
         field = field.nextSiblingElement()) {
        values.insert(field.tagName(), field.text());
        // A slash cannot occur in an XML name, so this key never collides with a field's own. A
        // field without the attribute gets an empty entry: a missing and an empty Default look the
        // same here.
        values.insert(field.tagName() + QStringLiteral("/Default"), field.attribute(QStringLiteral("Default")));
    }
    return values;
}

// Job types as the client reads them: its job statuses.
constexpr int kSubmittedType = 1;
constexpr int kProcessingType = 4;
constexpr int kOnHoldType = 5;
constexpr int kAlertType = 6;
constexpr int kCompletedType = 7;

// The message types of a server's log, by the number a fixture gives them.
constexpr int kLogTypes = 8;

QString logTypeName(int type)
{
    static const char *const names[kLogTypes] = {"info", "warning", "error", "debug", "assert", "start", "progress", "end"};
    // The range check guards the array access; a number outside it is written as digits, so 9
    // gives "9".
    return type >= 0 && type < kLogTypes ? QLatin1String(names[type]) : QString::number(type);
}

QString logEntryXml(const LogEntryFixture &entry)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("LogMessage"));
    // The Z in the time format is literal text and nothing is converted, so an entry's time has to
    // be in UTC already. Attributes for which the entry has no field are still written, with empty
    // values, so each message carries the same set.
    const QList<QPair<const char *, QString>> attributes = {
        {"time", entry.time.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"))},
        {"type", logTypeName(entry.type)},
        {"module", entry.module},
        {"operation", entry.operation},
        {"argument", entry.argument},
        {"ticket", entry.ticket},
        {"flow", entry.flow},
        {"element", QString()},
        {"user", QString()},
        {"folder", QString()},
        {"outfolder", QString()},
        {"file", entry.file},
        {"outfile", QString()}};
    for (const auto &attribute : attributes)
        element.setAttribute(QLatin1String(attribute.first), attribute.second);
    document.appendChild(element);
    // An indent of -1 adds no whitespace, which keeps the message on one line.
    return document.toString(-1);
}

FixtureBuilder &FixtureBuilder::user(const QString &name, const QString &password, Role role)
{
    // The first user added becomes the owner of the jobs that generate() makes, so add users
    // before calling it.
    m_fixture.users << UserAccount{name, password, role};
    return *this;
}

FixtureBuilder &FixtureBuilder::serverName(const QString &name)
{
    m_fixture.status.serverName = name;
    return *this;
}

FixtureBuilder &FixtureBuilder::releaseVersion(int version)
{
    m_fixture.status.releaseVersion = version;
    return *this;
}

FixtureBuilder &FixtureBuilder::compressUploads(bool compress)
{
    m_fixture.status.compressClientJobs = compress;
    return *this;
}

FixtureBuilder &FixtureBuilder::submitPoint(const SubmitPointFixture &point)
{
    m_fixture.submitPoints << point;
    return *this;
}

FixtureBuilder &FixtureBuilder::job(const JobFixture &job)
{
    // The caller keeps prefixes unique, as nothing is compared here; generate() takes J0001 and
    // upwards.
    m_fixture.jobs << job;
    return *this;
}

FixtureBuilder &FixtureBuilder::logMessage(const LogMessageFixture &message)
{
    m_fixture.logMessages << message;
    return *this;
}

FixtureBuilder &FixtureBuilder::pendingPolls(int kind, int polls)
{
    // A second call for the same kind replaces the first number.
    m_fixture.pendingPolls[kind] = polls;
    return *this;
}

FixtureBuilder &FixtureBuilder::generate(int flows, int submitPoints, int jobs, int alertJobs)
{
    const QByteArray pointPicture = thumbnailPng(16, 16, Qt::darkCyan);
    // Without flows no point is made, which also keeps the modulo below from dividing by zero.
    for (int i = 0; i < submitPoints && flows > 0; ++i) {
        SubmitPointFixture point;
        // Flow numbers start at 1 and go round: 3 flows and 5 points give the flows 1, 2, 3, 1, 2.
        const int flow = i % flows + 1;
        point.flowId = QString::number(flow);
        point.flowName = QStringLiteral("Flow %1").arg(flow);
        point.pointId = QStringLiteral("SP%1").arg(i + 1);
        point.pointName = QStringLiteral("Submit point %1").arg(i + 1);
        point.displayName = QStringLiteral("Submit %1").arg(i + 1);
        point.thumbnailPng = pointPicture;
        point.metadataXml = metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Customer"), QString(), true},
                                                 {QStringLiteral("Order"), QStringLiteral("Order number"), QString(), false}});
        m_fixture.submitPoints << point;
    }
    const QByteArray jobPicture = thumbnailPng(32, 24, Qt::darkYellow);
    // Points added by hand before this call take part as well. With no point at all there are no
    // jobs, since each job copies its flow from one.
    for (int i = 0; i < jobs && !m_fixture.submitPoints.isEmpty(); ++i) {
        const SubmitPointFixture &point = m_fixture.submitPoints.at(i % m_fixture.submitPoints.size());
        JobFixture job;
        // Padded to four digits, so J0001 to J9999 sort as text in number order; job 10000 becomes
        // J10000.
        job.prefix = QStringLiteral("J%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        // The job type is the status the client shows; the other jobs go round the server's statuses.
        const bool alert = i < alertJobs;
        // Counts from the first job that is not an alert, so with 20 alert jobs J0021 is
        // Processing and J0022 Submitted. For alert jobs the result can be negative (i = 3 gives
        // -1), so it may index the tables only when alert is false.
        const int other = (i - alertJobs) % 4;
        static const int kOtherTypes[] = {kProcessingType, kSubmittedType, kOnHoldType, kCompletedType};
        static const char *const kOtherStates[] = {"Processing", "Waiting", "On hold", "Completed"};
        job.type = alert ? kAlertType : kOtherTypes[other];
        job.flowId = point.flowId;
        job.flowName = point.flowName;
        job.name = QStringLiteral("job%1.pdf").arg(i + 1);
        job.fileType = QStringLiteral("pdf");
        job.fileSize = 1024 * (i + 1);
        job.pages = 1 + i % 4;
        job.dimensionHor = i % 2 ? 800 : 595;
        job.dimensionVer = i % 2 ? 600 : 842;
        // One minute apart, so a sort by date gives the same order as a sort by prefix.
        job.modified = kBaseTime.addSecs(60 * i);
        job.initiated = job.modified;
        job.inStateSince = job.modified;
        job.userName = m_fixture.users.isEmpty() ? QString() : m_fixture.users.first().name;
        job.submittedTo = point.pointName;
        job.state = alert ? QStringLiteral("Waiting") : QLatin1String(kOtherStates[other]);
        if (!alert && job.type == kOnHoldType)
            job.onHoldSince = job.modified;
        job.alert = alert;
        if (job.alert) {
            // The check point is derived from the flow, so the alert jobs of one flow share it:
            // flow 2 has CP2.
            job.pointId = QStringLiteral("CP%1").arg(point.flowId);
            job.pointName = QStringLiteral("Check point %1").arg(point.flowId);
            job.checkPointName = job.pointName;
            job.onAlertSince = job.modified;
            job.isAllowReplacingJob = true;
            job.isEnableReportViewing = true;
            job.reportFileName = job.name + QStringLiteral(".report.pdf");
            job.report.generated = GeneratedFile{job.reportFileName, 2048, quint32(i)};
            job.pushConnections = {{QStringLiteral("C1"), QStringLiteral("Approved")},
                                   {QStringLiteral("C2"), QStringLiteral("Rejected")}};
        } else {
            job.pointId = point.pointId;
            job.pointName = point.pointName;
        }
        job.metadataXml = metadataFieldSetXml(
            {{QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("Customer %1").arg(i), true}});
        job.thumbnailPng = jobPicture;
        // The content has the size the job states, so a download can be checked against fileSize.
        // The position serves as the seed, which makes a repeated call describe the same content.
        job.content.generated = GeneratedFile{job.name, job.fileSize, quint32(i)};
        m_fixture.jobs << job;
    }
    return *this;
}

FixtureBuilder &FixtureBuilder::lockAlertJobs(int count, const QString &owner)
{
    // Walks from the end, so with 20 generated alert jobs and a count of 2, J0020 and J0019 are
    // locked. If there are fewer alert jobs than count, all of them are locked; jobs added later
    // are not touched.
    for (auto job = m_fixture.jobs.rbegin(); job != m_fixture.jobs.rend() && count > 0; ++job) {
        if (job->alert) {
            job->lockOwner = owner;
            --count;
        }
    }
    return *this;
}

FixtureBuilder &FixtureBuilder::generateLogMessages(int count, int illFormedEvery)
{
    for (int i = 0; i < count; ++i) {
        LogMessageFixture message;
        // Numbers go on from the messages already present: a second call after 10 messages starts
        // at 11. An ill-formed message takes a number too.
        message.id = m_fixture.logMessages.size() + 1;
        message.serverName = m_fixture.status.serverName;
        // Counted within this call: a value of 3 breaks its messages 3, 6, 9 and so on. Testing
        // for a positive value first avoids a modulo by zero.
        if (illFormedEvery > 0 && (i + 1) % illFormedEvery == 0) {
            message.message = QStringLiteral("<LogMessage time=\"broken");
            m_fixture.logMessages << message;
            continue;
        }
        LogEntryFixture entry;
        // The type follows the loop position, so a broken message uses up its type: with every 8th
        // broken, "end" does not appear.
        entry.type = i % kLogTypes;
        entry.time = kBaseTime.addSecs(i);
        entry.module = QStringLiteral("Flow element");
        // The placeholder stays in the text on purpose; what belongs in it travels apart, in the
        // argument attribute.
        entry.operation = QStringLiteral("Moved job to '%1'");
        entry.argument = QStringLiteral("Folder %1").arg(message.id);
        // Without jobs the ticket, flow and file stay empty, so make the jobs before the messages
        // that should refer to them.
        if (!m_fixture.jobs.isEmpty()) {
            const JobFixture &job = m_fixture.jobs.at(i % m_fixture.jobs.size());
            entry.ticket = job.prefix;
            entry.flow = job.flowName;
            // Both values are filled in by one arg() call, so a job name that itself contains "%1"
            // is left alone. The first generated job gives "_J0001_job1.pdf".
            entry.file = QStringLiteral("_%1_%2").arg(job.prefix, job.name);
        }
        message.message = logEntryXml(entry);
        m_fixture.logMessages << message;
    }
    return *this;
}

} // namespace TorvexTestServer
