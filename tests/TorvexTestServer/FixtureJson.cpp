/*
 * Turns a JSON description into a ServerSetup: the fixture itself plus TLS, upload sink, planned
 * faults and demo mode. readServerSetupFile() loads the text and passes the file's folder on as
 * the base for relative paths; readServerSetup() then takes the sections one by one and feeds them
 * to a FixtureBuilder in the order its generating calls depend on. The helpers share one Reader,
 * which supplies fallbacks for absent keys and keeps the first error while reading goes on.
 * Success is therefore decided only at the end, after the setup has been filled.
 */
#include "tests/TorvexTestServer/FixtureJson.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace TorvexTestServer {

namespace {

// Collects the first problem met; later reads keep going but change nothing that matters.
class Reader
{
public:
    // Empty as long as nothing went wrong; readServerSetup() takes its result from this alone, so
    // a problem not recorded here goes unreported.
    QString error;

    // The constant false lets a helper report and leave in one statement, as readRole() and
    // readFault() do. Once a message is set, later ones are dropped.
    bool fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }
    // An absent key is fine and gives an empty object, whose own reads then all yield their
    // fallbacks. A value of another type, null included, is an error and gives an empty object as
    // well, so callers need no check of their own.
    QJsonObject object(const QJsonObject &parent, const char *key, const QString &where)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isObject())
            fail(QStringLiteral("%1.%2 must be an object").arg(where, QLatin1String(key)));
        return value.toObject();
    }
    // Follows the same rules as object(): absent gives an empty array silently, another type gives
    // an empty array and an error.
    QJsonArray array(const QJsonObject &parent, const char *key, const QString &where)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isArray())
            fail(QStringLiteral("%1.%2 must be an array").arg(where, QLatin1String(key)));
        return value.toArray();
    }
    // The fallback stands in for an absent key, not for an empty string: "name": "" stays empty. A
    // value of the wrong type is an error and yields the fallback.
    QString text(const QJsonObject &parent, const char *key, const QString &where, const QString &fallback = {})
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            fail(QStringLiteral("%1.%2 must be a string").arg(where, QLatin1String(key)));
        return value.toString(fallback);
    }
    qint64 number(const QJsonObject &parent, const char *key, const QString &where, qint64 fallback,
                  qint64 minimum = 0)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, about 9.007e15.
        // The upper limit of 1e15 stays below that, so an accepted whole number reaches qint64
        // unchanged.
        if (!value.isDouble() || value.toDouble() < double(minimum) || value.toDouble() > 1e15)
            fail(QStringLiteral("%1.%2 must be a number not below %3").arg(where, QLatin1String(key)).arg(minimum));
        // A fraction is cut off, so 2.7 gives 2. A number that failed the range check is still
        // returned; the recorded error is what makes the whole read fail.
        return value.isDouble() ? qint64(value.toDouble()) : fallback;
    }
    bool flag(const QJsonObject &parent, const char *key, const QString &where, bool fallback)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        // Only the JSON literals count: 1 or "true" is an error and yields the fallback.
        if (!value.isBool())
            fail(QStringLiteral("%1.%2 must be true or false").arg(where, QLatin1String(key)));
        return value.toBool(fallback);
    }
};

// Names are matched exactly, including case. On an unknown name *role keeps what the caller put
// there.
bool readRole(Reader &reader, const QString &name, const QString &where, Role *role)
{
    static const QMap<QString, Role> roles = {{QStringLiteral("Operator"), Role::Operator},
                                              {QStringLiteral("JobManager"), Role::JobManager},
                                              {QStringLiteral("Administrator"), Role::Administrator},
                                              {QStringLiteral("Customer"), Role::Customer}};
    if (!roles.contains(name))
        return reader.fail(QStringLiteral("%1.role must be Operator, JobManager, Administrator or Customer").arg(where));
    *role = roles.value(name);
    return true;
}

// A path takes precedence over a size, and with neither the content stays empty. The name
// parameter is what a generated file is called when the object gives no name of its own.
ContentFixture readContent(Reader &reader, const QJsonObject &object, const QString &where, const QString &name,
                           const QString &baseFolder)
{
    ContentFixture content;
    const QString path = reader.text(object, "path", where);
    if (!path.isEmpty()) {
        // Relative paths are resolved against the base folder: "files/a.pdf" under /srv/fx becomes
        // /srv/fx/files/a.pdf. An absolute path is kept.
        content.path = QDir(baseFolder).absoluteFilePath(path);
        return content;
    }
    // The presence of the key decides, not its value: a size of 0 with a name describes an empty
    // file, which ContentFixture::isEmpty() does not count as missing content.
    if (object.contains(QLatin1String("size")))
        content.generated = GeneratedFile{reader.text(object, "name", where, name),
                                          reader.number(object, "size", where, 0),
                                          quint32(reader.number(object, "seed", where, 1))};
    return content;
}

// An absent or empty text means "no time" and gives a null date-time without an error.
QDateTime readTime(Reader &reader, const QJsonObject &object, const char *key, const QString &where)
{
    const QString text = reader.text(object, key, where);
    if (text.isEmpty())
        return {};
    // Accepts a fraction of a second, as in 2026-03-04T05:06:07.089Z. A text without Z or an
    // offset is taken as local time, so its moment depends on the machine.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        reader.fail(QStringLiteral("%1.%2 is not an ISO date-time").arg(where, QLatin1String(key)));
    return time;
}

JobFixture readJob(Reader &reader, const QJsonObject &object, const QString &where, const QString &baseFolder)
{
    JobFixture job;
    job.prefix = reader.text(object, "prefix", where);
    if (job.prefix.isEmpty())
        reader.fail(QStringLiteral("%1.prefix is missing").arg(where));
    // Read before the content, which falls back to this name: a job with only the prefix "A1" is
    // called A1, and so is its generated file.
    job.name = reader.text(object, "name", where, job.prefix);
    job.type = int(reader.number(object, "type", where, 0));
    job.flowId = reader.text(object, "flowId", where);
    job.flowName = reader.text(object, "flowName", where);
    job.pointId = reader.text(object, "pointId", where);
    job.pointName = reader.text(object, "pointName", where);
    job.checkPointName = reader.text(object, "checkPointName", where);
    job.state = reader.text(object, "state", where);
    job.userName = reader.text(object, "userName", where);
    job.fileType = reader.text(object, "fileType", where);
    job.fileSize = reader.number(object, "fileSize", where, 0);
    // The minimum is lowered to -1 because that value marks a single file, so a fixture may also
    // write it out.
    job.filesCount = int(reader.number(object, "filesCount", where, -1, -1));
    job.pages = int(reader.number(object, "pages", where, 0));
    job.modified = readTime(reader, object, "modified", where);
    job.onAlertSince = readTime(reader, object, "onAlertSince", where);
    job.metadataXml = reader.text(object, "metadataXml", where);
    job.alert = reader.flag(object, "alert", where, false);
    // Replacing is allowed by default for alert jobs, so the alert flag has to be read first:
    // "alert": true alone sets both.
    job.isAllowReplacingJob = reader.flag(object, "allowReplacing", where, job.alert);
    job.isEnableReportViewing = reader.flag(object, "enableReportViewing", where, false);
    job.reportFileName = reader.text(object, "reportFileName", where);
    job.isJobAccessible = reader.flag(object, "accessible", where, true);
    job.isAdditionalDataComplete = reader.flag(object, "additionalDataComplete", where, false);
    job.isMetadataComplete = reader.flag(object, "metadataComplete", where, false);
    job.visibleTo = reader.text(object, "visibleTo", where);
    job.additionalDataNotReady = int(reader.number(object, "additionalDataNotReady", where, 0));
    job.metadataNotReady = int(reader.number(object, "metadataNotReady", where, 0));
    job.lockOwner = reader.text(object, "lockOwner", where);
    job.pushResult = int(reader.number(object, "pushResult", where, 0));
    job.replaceResult = int(reader.number(object, "replaceResult", where, 1));
    // The longer position text makes errors point at the nested key, for example
    // "jobs[2].content.size must be a number not below 0".
    job.content = readContent(reader, reader.object(object, "content", where), where + QStringLiteral(".content"),
                              job.name, baseFolder);
    // The report's name falls back to reportFileName, which therefore has to be set by now.
    job.report = readContent(reader, reader.object(object, "report", where), where + QStringLiteral(".report"),
                             job.reportFileName, baseFolder);
    const QJsonArray connections = reader.array(object, "pushConnections", where);
    for (const QJsonValue &value : connections) {
        const QJsonObject connection = value.toObject();
        job.pushConnections << PushConnectionFixture{reader.text(connection, "id", where),
                                                     reader.text(connection, "name", where)};
    }
    return job;
}

MetadataFieldFixture readMetadataField(Reader &reader, const QJsonObject &object, const QString &where)
{
    MetadataFieldFixture field;
    // The name becomes the tag of an XML element in metadataFieldSetXml(), so a field cannot do
    // without it.
    field.name = reader.text(object, "name", where);
    if (field.name.isEmpty())
        reader.fail(QStringLiteral("%1.name is missing").arg(where));
    field.label = reader.text(object, "label", where, field.name);
    field.value = reader.text(object, "value", where);
    field.required = reader.flag(object, "required", where, false);
    // The field's own initial value serves as the fallback, so the defaults for editors and type
    // are kept in one place, the struct.
    field.editors = reader.text(object, "editors", where, field.editors);
    field.type = reader.text(object, "type", where, field.type);
    field.toolTip = reader.text(object, "tooltip", where);
    field.defaultValue = reader.text(object, "default", where);
    return field;
}

SubmitPointFixture readSubmitPoint(Reader &reader, const QJsonObject &object, const QString &where)
{
    SubmitPointFixture point;
    point.pointId = reader.text(object, "pointId", where);
    if (point.pointId.isEmpty())
        reader.fail(QStringLiteral("%1.pointId is missing").arg(where));
    // Each fallback builds on a value read just before, so the order matters. A point with only
    // "pointId": "SP9" gets SP9 as point name and display name, and flow 1 called "Flow 1".
    point.pointName = reader.text(object, "pointName", where, point.pointId);
    point.displayName = reader.text(object, "displayName", where, point.pointName);
    point.flowId = reader.text(object, "flowId", where, QStringLiteral("1"));
    point.flowName = reader.text(object, "flowName", where, QStringLiteral("Flow %1").arg(point.flowId));
    // The JSON has no key for a picture; such points get the same one as generated points.
    point.thumbnailPng = thumbnailPng(16, 16, Qt::darkCyan);
    QList<MetadataFieldFixture> fields;
    const QJsonArray fieldObjects = reader.array(object, "metadataFields", where);
    for (int i = 0; i < fieldObjects.size(); ++i)
        fields << readMetadataField(reader, fieldObjects.at(i).toObject(), where + QStringLiteral(".metadataFields[%1]").arg(i));
    // Without fields the text stays empty instead of holding a field set with no elements.
    point.metadataXml = fields.isEmpty() ? QString() : metadataFieldSetXml(fields);
    return point;
}

// An unknown kind returns before anything is written, so *faults keeps its initial values. An
// absent kind means soapFault.
bool readFault(Reader &reader, const QJsonObject &object, const QString &where, OperationFaults *faults)
{
    static const QMap<QString, FaultKind> kinds = {{QStringLiteral("soapFault"), FaultKind::SoapFault},
                                                   {QStringLiteral("http500"), FaultKind::Http500},
                                                   {QStringLiteral("drop"), FaultKind::Drop},
                                                   {QStringLiteral("malformed"), FaultKind::Malformed},
                                                   {QStringLiteral("reset"), FaultKind::Reset}};
    const QString kind = reader.text(object, "kind", where, QStringLiteral("soapFault"));
    if (!kinds.contains(kind))
        return reader.fail(QStringLiteral("%1.kind must be soapFault, http500, drop, malformed or reset").arg(where));
    faults->kind = kinds.value(kind);
    faults->failNext = int(reader.number(object, "failNext", where, 0));
    faults->delayMs = int(reader.number(object, "delayMs", where, 0));
    // Here -1 is both the fallback and the lowest number allowed, so a fixture can spell out the
    // default.
    faults->dropAfterBytes = reader.number(object, "dropAfterBytes", where, -1, -1);
    faults->slowReadMs = int(reader.number(object, "slowReadMs", where, 0));
    return true;
}

DemoSetup readDemo(Reader &reader, const QJsonObject &object)
{
    const QString where = QStringLiteral("demo");
    DemoSetup demo;
    // Calling this is what turns the demo on; an empty object is enough and keeps the default step
    // time.
    demo.enabled = true;
    demo.stepSeconds = int(reader.number(object, "stepSeconds", where, demo.stepSeconds));
    const QJsonObject routes = reader.object(object, "routes", where);
    for (auto it = routes.begin(); it != routes.end(); ++it) {
        const QString status = it.value().toString();
        int type = 0;
        QString state;
        // demoStatus() serves as a check here: the type and state it fills in are dropped, and the
        // route keeps the status by name.
        if (!demoStatus(status, &type, &state))
            reader.fail(QStringLiteral("demo.routes.%1 must be Submitted, Processing, On hold or Completed").arg(it.key()));
        demo.routes.insert(it.key(), status);
    }
    return demo;
}

} // namespace

// A text that is not a JSON object returns before *setup is touched. A later error leaves *setup
// partly or wholly filled, so use it only when the result is true. On success *error is emptied.
bool readServerSetup(const QByteArray &json, const QString &baseFolder, ServerSetup *setup, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Covers two cases: a syntax error gives a null document, and a valid text such as [1] gives
    // an array. The parse error tells them apart for the message.
    if (!document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? QStringLiteral("Not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset)
                     : QStringLiteral("The fixture must be a JSON object");
        return false;
    }
    Reader reader;
    const QJsonObject root = document.object();
    const QString top = QStringLiteral("fixture");
    FixtureBuilder builder;

    const QJsonObject status = reader.object(root, "status", top);
    // The name is set before any log messages are generated, because each message copies it.
    builder.serverName(reader.text(status, "serverName", QStringLiteral("status"), QStringLiteral("Torvex Test Server")))
        .releaseVersion(int(reader.number(status, "releaseVersion", QStringLiteral("status"), 13)))
        .compressUploads(reader.flag(status, "compressClientJobs", QStringLiteral("status"), false));

    // Users come before "generate", as the first of them becomes the owner of the generated jobs.
    const QJsonArray users = reader.array(root, "users", top);
    for (int i = 0; i < users.size(); ++i) {
        const QString where = QStringLiteral("users[%1]").arg(i);
        const QJsonObject user = users.at(i).toObject();
        Role role = Role::Operator;
        // The result can be ignored: an unknown role leaves Operator in place and the reader holds
        // the error.
        readRole(reader, reader.text(user, "role", where, QStringLiteral("Operator")), where, &role);
        builder.user(reader.text(user, "name", where), reader.text(user, "password", where), role);
    }

    const QJsonObject generate = reader.object(root, "generate", top);
    // An empty object counts as absent. Any key turns generation on, with one flow and one submit
    // point unless told otherwise: {"jobs": 5} gives five jobs on one point.
    if (!generate.isEmpty()) {
        const QString where = QStringLiteral("generate");
        builder.generate(int(reader.number(generate, "flows", where, 1)),
                         int(reader.number(generate, "submitPoints", where, 1)),
                         int(reader.number(generate, "jobs", where, 0)),
                         int(reader.number(generate, "alertJobs", where, 0)));
        // Runs before the jobs of the "jobs" section are added, so only generated alert jobs are
        // locked; those from the section state their own lockOwner.
        builder.lockAlertJobs(int(reader.number(generate, "lockedAlertJobs", where, 0)),
                              reader.text(generate, "lockOwner", where, QStringLiteral("Another user (192.0.2.7)")));
    }
    // After the generated ones, so the generated jobs spread over the same submit points.
    const QJsonArray points = reader.array(root, "submitPoints", top);
    for (int i = 0; i < points.size(); ++i)
        builder.submitPoint(readSubmitPoint(reader, points.at(i).toObject(), QStringLiteral("submitPoints[%1]").arg(i)));
    // Placed between the generated jobs and those of the "jobs" section, so messages refer to
    // generated jobs only. Without "generate" their ticket, flow and file are empty.
    const QJsonObject logs = reader.object(root, "logMessages", top);
    if (!logs.isEmpty())
        builder.generateLogMessages(int(reader.number(logs, "count", QStringLiteral("logMessages"), 0)),
                                    int(reader.number(logs, "illFormedEvery", QStringLiteral("logMessages"), 0)));

    const QJsonArray jobs = reader.array(root, "jobs", top);
    for (int i = 0; i < jobs.size(); ++i)
        builder.job(readJob(reader, jobs.at(i).toObject(), QStringLiteral("jobs[%1]").arg(i), baseFolder));

    const QJsonObject pending = reader.object(root, "pendingPolls", top);
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        bool isNumber = false;
        // JSON keys are text, so a kind is written as "3": 2, meaning two pending polls for kind
        // 3.
        const int kind = it.key().toInt(&isNumber);
        if (!isNumber)
            reader.fail(QStringLiteral("pendingPolls keys must be request kinds"));
        // The temporary Latin-1 copy of the key lives until the end of this statement, long enough
        // for number() to read through the pointer.
        builder.pendingPolls(kind, int(reader.number(pending, it.key().toLatin1().constData(), QStringLiteral("pendingPolls"), 0)));
    }

    setup->fixture = builder.build();
    setup->tls = reader.flag(root, "tls", top, false);
    static const QMap<QString, SinkMode> sinks = {{QStringLiteral("file"), SinkMode::File},
                                                  {QStringLiteral("sha256"), SinkMode::Sha256},
                                                  {QStringLiteral("discard"), SinkMode::Discard}};
    const QString sink = reader.text(root, "uploadSink", top, QStringLiteral("sha256"));
    if (!sinks.contains(sink))
        reader.fail(QStringLiteral("uploadSink must be file, sha256 or discard"));
    // The second argument keeps the mode defined even for an unknown name, which has already been
    // recorded as an error.
    setup->sinkMode = sinks.value(sink, SinkMode::Sha256);
    const QString folder = reader.text(root, "uploadFolder", top);
    // An empty name would resolve to the base folder itself, so "no folder given" is kept as an
    // empty text.
    setup->sinkFolder = folder.isEmpty() ? QString() : QDir(baseFolder).absoluteFilePath(folder);

    const QJsonObject faults = reader.object(root, "faults", top);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        OperationFaults planned;
        // The entry's key goes into the position text, so a wrong kind under GetStatus is reported
        // as "faults.GetStatus.kind must be ...". The key itself is not checked here.
        readFault(reader, it.value().toObject(), QStringLiteral("faults.") + it.key(), &planned);
        setup->faults.insert(it.key(), planned);
    }
    // Tests for the key rather than for content, unlike "generate" and "logMessages", because
    // "demo": {} is a valid way to turn the demo on.
    if (root.contains(QLatin1String("demo")))
        setup->demo = readDemo(reader, reader.object(root, "demo", top));
    *error = reader.error;
    return reader.error.isEmpty();
}

// If the file cannot be opened, *setup is left untouched. Errors from the content get the path put
// in front, so the message names the file as well as the key.
bool readServerSetupFile(const QString &path, ServerSetup *setup, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    // Relative paths follow the fixture file, not the working directory: with /srv/tests/a.json,
    // an uploadFolder of "up" means /srv/tests/up.
    if (readServerSetup(file.readAll(), QFileInfo(file).absolutePath(), setup, error))
        return true;
    *error = QStringLiteral("%1: %2").arg(path, *error);
    return false;
}

} // namespace TorvexTestServer
