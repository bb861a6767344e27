/*
 * Tests the test server at two levels: the fixture reader and job lookup directly in this process,
 * and the built program over HTTP. The first tests pass JSON to readServerSetup() and compare the
 * resulting ServerSetup, or look for the offending path in the error text. The lookup tests change
 * a Fixture between two rounds of findJob(). The last test writes kFixture to disk, starts the
 * program on it, learns the port from its output and talks to it through ServiceClient and plain
 * network requests. kFixture therefore serves two tests, and a change to its numbers has to be
 * followed in both.
 */
#include "ServiceClient.h"

#include "tests/TorvexTestServer/FixtureJson.h"

#include <algorithm>
#include <functional>

#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace TorvexTestServer;

namespace {

// The user op with password pw is also the login that fetch() and the ServiceClient use. The one
// job written out comes on top of the 500 generated ones, and the GetFlowList fault is what the
// program test runs into.
const char kFixture[] = R"({
  "status": {"serverName": "Demo", "releaseVersion": 12},
  "users": [{"name": "op", "password": "pw", "role": "Administrator"}],
  "generate": {"flows": 3, "submitPoints": 5, "jobs": 500, "alertJobs": 20},
  "logMessages": {"count": 30, "illFormedEvery": 7},
  "jobs": [{"prefix": "X1", "name": "x.pdf", "alert": true, "content": {"size": 5000, "seed": 3},
            "pushResult": 1, "pushConnections": [{"id": "C1", "name": "Approved"}]}],
  "pendingPolls": {"101": 1},
  "faults": {"GetFlowList": {"failNext": 1, "kind": "http500"}}
})";

// The attributes of a field set's fields that say how each is edited: name, editor list, current
// editor and type, one text per field.
QStringList fieldEditors(const QString &metadataXml)
{
    QDomDocument document;
    // Text that doesn't parse gives a single entry that equals no expected field, so the
    // comparison fails and shows the reason instead of an empty list.
    if (!document.setContent(metadataXml))
        return {QStringLiteral("unreadable")};
    QStringList fields;
    for (QDomElement field = document.documentElement().firstChildElement(); !field.isNull();
         field = field.nextSiblingElement()) {
        // Empty attributes and text keep their place between the bars, so a field without a value
        // ends in a bar, as in "Note|Note|description|description|string|".
        fields << QStringList{field.tagName(), field.attribute(QStringLiteral("LocalizedTagName")),
                              field.attribute(QStringLiteral("Editor")), field.attribute(QStringLiteral("Subtype")),
                              field.attribute(QStringLiteral("Type")), field.text()}
                      .join(QLatin1Char('|'));
    }
    return fields;
}

using FixtureChange = std::function<void(Fixture &)>;

} // namespace

// QFETCH and addColumn need a metatype to carry a std::function. The macro specialises a template
// of the global namespace, so it has to stand outside the unnamed namespace and ahead of the first
// use.
Q_DECLARE_METATYPE(FixtureChange)

class tst_TestServerProgram : public QObject
{
    Q_OBJECT

private slots:
    void readsFixture();
    void readsSubmitPoints();
    void demoFixtureHoldsWhatTheDemoShows();
    void rejectsBadFixtures_data();
    void rejectsBadFixtures();
    void findJobFollowsChangedJobs_data();
    void findJobFollowsChangedJobs();
    void programServesFixtureAndRawBodies();

private:
    QByteArray fetch(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &verb,
                     const QByteArray &body, int *status);
};

void tst_TestServerProgram::readsFixture()
{
    ServerSetup setup;
    QString error;
    QVERIFY2(readServerSetup(kFixture, QStringLiteral("/base"), &setup, &error), qPrintable(error));
    QCOMPARE(setup.fixture.status.serverName, QStringLiteral("Demo"));
    QCOMPARE(setup.fixture.users.size(), 1);
    QCOMPARE(setup.fixture.users.first().role, Role::Administrator);
    QCOMPARE(setup.fixture.submitPoints.size(), 5);
    // 500 generated jobs and the one written out. The written job comes after the generated ones,
    // which is why last() below finds its content size of 5000.
    QCOMPARE(setup.fixture.jobs.size(), 501);
    QCOMPARE(setup.fixture.jobs.last().content.generated.size, qint64(5000));
    QCOMPARE(setup.fixture.logMessages.size(), 30);
    // The JSON key is the text "101", but the lookup is by number.
    QCOMPARE(setup.fixture.pendingPolls.value(101), 1);
    QCOMPARE(setup.faults.value(QStringLiteral("GetFlowList")).kind, FaultKind::Http500);
    // Only a fixture that asks for it moves jobs on.
    QVERIFY(!setup.demo.enabled);
}

// Submit points written out, after the generated ones, with fields of their own editors.
void tst_TestServerProgram::readsSubmitPoints()
{
    const QByteArray json = R"({
      "generate": {"flows": 1, "submitPoints": 1, "jobs": 2},
      "submitPoints": [
        {"pointId": "SP-E", "pointName": "Editors", "flowId": "7", "flowName": "Seven",
         "metadataFields": [{"name": "Due", "label": "Due date", "editors": "calendardate;inline", "value": "2026-01-02",
                             "tooltip": "When it is due", "default": "2026-01-01"},
                            {"name": "Note", "editors": "description", "type": "string", "required": true}]},
        {"pointId": "SP-Bare"}
      ]})";
    ServerSetup setup;
    QString error;
    QVERIFY2(readServerSetup(json, QString(), &setup, &error), qPrintable(error));
    // One generated point at index 0, then the two written ones at 1 and 2 in the order of the
    // JSON.
    QCOMPARE(setup.fixture.submitPoints.size(), 3);
    // Generated jobs belong to the generated point only; points written out in the fixture get
    // none of them.
    for (const JobFixture &job : std::as_const(setup.fixture.jobs))
        QCOMPARE(job.pointId, QStringLiteral("SP1"));

    const SubmitPointFixture &editors = setup.fixture.submitPoints.at(1);
    QCOMPARE(editors.pointId, QStringLiteral("SP-E"));
    QCOMPARE(editors.pointName, QStringLiteral("Editors"));
    // The JSON gives no display name, so the point name stands in for it.
    QCOMPARE(editors.displayName, QStringLiteral("Editors"));
    QCOMPARE(editors.flowId, QStringLiteral("7"));
    QCOMPARE(editors.flowName, QStringLiteral("Seven"));
    QVERIFY(!editors.thumbnailPng.isEmpty());
    // The first editor of the list becomes the current one, so "calendardate;inline" yields
    // calendardate. Note has no label and falls back to its name, and Due has no type and falls
    // back to string.
    QCOMPARE(fieldEditors(editors.metadataXml),
             (QStringList{QStringLiteral("Due|Due date|calendardate;inline|calendardate|string|2026-01-02"),
                          QStringLiteral("Note|Note|description|description|string|")}));
    QVERIFY(editors.metadataXml.contains(QLatin1String("ValueIsRequired=\"Yes\"")));
    QVERIFY(editors.metadataXml.contains(QLatin1String("Tooltip=\"When it is due\"")));
    QVERIFY(editors.metadataXml.contains(QLatin1String("Default=\"2026-01-01\"")));
    // A field without a default writes none.
    QCOMPARE(editors.metadataXml.count(QLatin1String("Default=")), 1);

    // A point with nothing but an id takes the id as its name and flow "1", and without
    // metadataFields its XML stays empty rather than holding an empty field set.
    const SubmitPointFixture &bare = setup.fixture.submitPoints.at(2);
    QCOMPARE(bare.pointName, QStringLiteral("SP-Bare"));
    QCOMPARE(bare.flowId, QStringLiteral("1"));
    QCOMPARE(bare.metadataXml, QString());
}

// The fixture of scripts/run's demo: its user logs in with an empty password, and there is
// something to see in every pane.
void tst_TestServerProgram::demoFixtureHoldsWhatTheDemoShows()
{
    ServerSetup setup;
    QString error;
    // DEMO_FIXTURE is a macro holding the path, so the test reads the demo's own file and fails
    // when an edit there drops something the demo relies on.
    QVERIFY2(readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error), qPrintable(error));
    const UserAccount *administrator = setup.fixture.findUser(QStringLiteral("Administrator"));
    QVERIFY(administrator);
    QVERIFY(administrator->password.isEmpty());
    QCOMPARE(administrator->role, Role::Administrator);
    QVERIFY(!setup.fixture.submitPoints.isEmpty());
    for (const SubmitPointFixture &point : std::as_const(setup.fixture.submitPoints))
        QVERIFY(point.metadataXml.contains(QLatin1String("metadatafields")));
    const auto alerts = std::count_if(setup.fixture.jobs.cbegin(), setup.fixture.jobs.cend(),
                                      [](const JobFixture &job) { return job.alert; });
    // Both bounds are strict, so there has to be at least one alert job and at least one job that
    // isn't.
    QVERIFY(alerts > 0 && alerts < setup.fixture.jobs.size());
    // Jobs in every status a server sends (the job type is the status the client shows: 1
    // Submitted, 4 Processing, 5 On hold, 6 Alert, 7 Completed), each with what a card shows.
    QSet<int> types;
    int locked = 0;
    for (const JobFixture &job : std::as_const(setup.fixture.jobs)) {
        types.insert(job.type);
        // Type 6 and the alert flag are separate members that have to agree in both directions: no
        // alert job of another type, and no type 6 job without the flag.
        QCOMPARE(job.type == 6, job.alert);
        QVERIFY(!job.thumbnailPng.isEmpty() && job.pages > 0 && job.dimensionHor > 0 && job.dimensionVer > 0);
        if (job.alert) {
            QVERIFY(!job.pushConnections.isEmpty() && !job.metadataXml.isEmpty() && !job.checkPointName.isEmpty());
            locked += job.lockOwner.isEmpty() ? 0 : 1;
        }
    }
    QCOMPARE(types, (QSet<int>{1, 4, 5, 6, 7}));
    // Only alert jobs are counted in locked, so this asks for alert jobs with a lock owner as well
    // as alert jobs without one.
    QVERIFY(locked > 0 && locked < alerts);
    // A few hundred log messages of every type.
    QVERIFY(setup.fixture.logMessages.size() >= 200);
    for (const char *type : {"info", "warning", "error", "debug", "assert", "start", "progress", "end"}) {
        // The search includes the attribute name and quotes, so a word such as "start" or "end" in
        // the message text doesn't count as a type.
        const QString attribute = QStringLiteral("type=\"%1\"").arg(QLatin1String(type));
        QVERIFY2(std::any_of(setup.fixture.logMessages.cbegin(), setup.fixture.logMessages.cend(),
                             [&](const LogMessageFixture &message) { return message.message.contains(attribute); }),
                 type);
    }
    QVERIFY(!setup.tls);
    // A submit point whose fields open the dialog editors.
    const auto editors = std::find_if(setup.fixture.submitPoints.cbegin(), setup.fixture.submitPoints.cend(),
                                      [](const SubmitPointFixture &point) { return point.pointId == QLatin1String("SP-Editors"); });
    // Has to come before the iterator is dereferenced below, since find_if returns the end when no
    // point has this id.
    QVERIFY(editors != setup.fixture.submitPoints.cend());
    const QStringList fields = fieldEditors(editors->metadataXml);
    for (const char *field : {"DueDate|Due date|calendardate|calendardate|string|", "Note|Note|description|description|string|",
                              "Artwork|Artwork file|choosefile|choosefile|string|"})
        QVERIFY2(fields.contains(QLatin1String(field)), field);
    // Fields of other kinds beside them.
    for (const char *type : {"|number|", "|bool|"})
        QVERIFY2(!fields.filter(QLatin1String(type)).isEmpty(), type);

    // The tour of the editors: one field per editor, each with a label, a tool tip and a value, and
    // the FTP server's fields beside the remote folder, whose browser reads them.
    const auto tour = std::find_if(setup.fixture.submitPoints.cbegin(), setup.fixture.submitPoints.cend(),
                                   [](const SubmitPointFixture &point) { return point.pointName == QLatin1String("Editors tour"); });
    QVERIFY(tour != setup.fixture.submitPoints.cend());
    QDomDocument tourFields;
    QVERIFY(tourFields.setContent(tour->metadataXml));
    QStringList tourEditors;
    for (QDomElement field = tourFields.documentElement().firstChildElement(); !field.isNull();
         field = field.nextSiblingElement()) {
        tourEditors << field.attribute(QStringLiteral("Editor"));
        QVERIFY2(!field.attribute(QStringLiteral("LocalizedTagName")).isEmpty(), qPrintable(field.tagName()));
        QVERIFY2(!field.attribute(QStringLiteral("Tooltip")).isEmpty(), qPrintable(field.tagName()));
        // A field with the external editor may start without a value; every other one needs some
        // text.
        QVERIFY2(!field.text().isEmpty() || field.attribute(QStringLiteral("Editor")) == QLatin1String("external"),
                 qPrintable(field.tagName()));
    }
    // Each editor once, and the FTP server's four inline fields.
    QCOMPARE(tourEditors.count(QStringLiteral("inline")), 4);
    // Four inline fields count once in the set, which accounts for a surplus of 3. With 10 other
    // editors there would be 14 fields and 11 distinct names, and 14 - 3 = 11; any other editor
    // used twice would break the equation.
    QCOMPARE(tourEditors.size() - 3, QSet<QString>(tourEditors.cbegin(), tourEditors.cend()).size());
    for (const char *ftp : {"FTPServer", "FTPPort", "FTPLogin", "FTPPassword"})
        QCOMPARE(tourFields.documentElement().firstChildElement(QLatin1String(ftp)).attribute(QStringLiteral("Editor")),
                 QStringLiteral("inline"));
    QCOMPARE(tourFields.documentElement().firstChildElement(QStringLiteral("FTPDirectory")).attribute(QStringLiteral("Editor")),
             QStringLiteral("choosedir"));
    // The demo mode, with the routes of the generated alert jobs and uploads kept as files.
    QVERIFY(setup.demo.enabled);
    // A route leads from the name of a connection to the name of a status. The reader checks the
    // status name, as the row "route to no status" below shows.
    QCOMPARE(setup.demo.routes.value(QStringLiteral("Approved")), QStringLiteral("Completed"));
    QCOMPARE(setup.demo.routes.value(QStringLiteral("Rejected")), QStringLiteral("On hold"));
    QCOMPARE(setup.sinkMode, SinkMode::File);
}

// Each row breaks one thing and names the text its error has to contain. For wrong values that is
// the path to the spot, with list positions counted from 0, so a fixture's author can find it:
// "submitPoints[0].metadataFields[0].name" is the first field of the first point.
void tst_TestServerProgram::rejectsBadFixtures_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << QByteArray("{users:") << QStringLiteral("Not JSON");
    QTest::newRow("array") << QByteArray("[]") << QStringLiteral("JSON object");
    QTest::newRow("bad role") << QByteArray(R"({"users":[{"name":"a","role":"King"}]})") << QStringLiteral("users[0].role");
    QTest::newRow("negative count") << QByteArray(R"({"generate":{"jobs":-3}})") << QStringLiteral("generate.jobs");
    QTest::newRow("job without prefix") << QByteArray(R"({"jobs":[{"name":"a"}]})") << QStringLiteral("jobs[0].prefix");
    QTest::newRow("bad fault kind") << QByteArray(R"({"faults":{"GetStatus":{"kind":"boom"}}})")
                                    << QStringLiteral("faults.GetStatus.kind");
    QTest::newRow("bad date") << QByteArray(R"({"jobs":[{"prefix":"A","modified":"yesterday"}]})")
                              << QStringLiteral("jobs[0].modified");
    QTest::newRow("submit point without id") << QByteArray(R"({"submitPoints":[{"pointName":"a"}]})")
                                             << QStringLiteral("submitPoints[0].pointId");
    QTest::newRow("field without name")
        << QByteArray(R"({"submitPoints":[{"pointId":"a","metadataFields":[{"label":"b"}]}]})")
        << QStringLiteral("submitPoints[0].metadataFields[0].name");
    QTest::newRow("fields not a list") << QByteArray(R"({"submitPoints":[{"pointId":"a","metadataFields":{}}]})")
                                       << QStringLiteral("submitPoints[0].metadataFields");
    QTest::newRow("route to no status") << QByteArray(R"({"demo":{"routes":{"Approved":"Done"}}})")
                                        << QStringLiteral("demo.routes.Approved");
    QTest::newRow("demo not an object") << QByteArray(R"({"demo":true})") << QStringLiteral("fixture.demo must be an object");
}

void tst_TestServerProgram::rejectsBadFixtures()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    ServerSetup setup;
    QString error;
    QVERIFY(!readServerSetup(json, QString(), &setup, &error));
    // Compares by contains() so that the wording around the path can change without touching the
    // rows.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Sends one request and blocks until it finishes or 30 seconds have passed. The login goes out
// with the first request, so no challenge has to be answered. Without an HTTP answer the status
// attribute is empty and *status becomes 0, which makes the callers' comparison with 200 fail. The
// request is taken by value because the header is added to it.
QByteArray tst_TestServerProgram::fetch(QNetworkAccessManager &network, QNetworkRequest request,
                                        const QByteArray &verb, const QByteArray &body, int *status)
{
    request.setRawHeader("Authorization", "Basic " + QByteArray("op:pw").toBase64());
    QNetworkReply *reply = network.sendCustomRequest(request, verb, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(30000);
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

// Every row starts from J1 "one", J2 "two" and J3 "three", applies its change and looks up one
// prefix. The changes are chosen so that a position remembered from the earlier lookups would be
// wrong or out of range.
void tst_TestServerProgram::findJobFollowsChangedJobs_data()
{
    QTest::addColumn<FixtureChange>("change");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name"); // empty: no job
    const FixtureChange none = [](Fixture &) {};
    QTest::newRow("unchanged") << none << "J2" << "two";
    QTest::newRow("unknown prefix") << none << "J9" << "";
    // The explicit FixtureChange is needed because a bare lambda has a type of its own, which
    // wouldn't match the column's type.
    QTest::newRow("appended") << FixtureChange([](Fixture &fixture) {
        JobFixture job;
        job.prefix = QStringLiteral("J4");
        job.name = QStringLiteral("four");
        fixture.jobs << job;
    }) << "J4" << "four";
    // J3 moves from index 2 to index 1, so its old position now lies past the end.
    QTest::newRow("one before removed") << FixtureChange([](Fixture &fixture) { fixture.jobs.removeFirst(); })
                                        << "J3" << "three";
    QTest::newRow("removed") << FixtureChange([](Fixture &fixture) { fixture.jobs.removeLast(); }) << "J3" << "";
    // The number of jobs and their positions stay the same here, so a lookup that only watched the
    // size of the list would still return "two" for J2.
    QTest::newRow("prefix changed, old") << FixtureChange([](Fixture &fixture) { fixture.jobs[1].prefix = QStringLiteral("J8"); })
                                         << "J2" << "";
    QTest::newRow("prefix changed, new") << FixtureChange([](Fixture &fixture) { fixture.jobs[1].prefix = QStringLiteral("J8"); })
                                         << "J8" << "two";
    // The copy is made after the first lookups and then loses J1, so J2 sits at index 0 once it is
    // assigned back. Nothing remembered for the original may answer for it.
    QTest::newRow("copied fixture") << FixtureChange([](Fixture &fixture) {
        Fixture copy = fixture;
        copy.jobs.removeFirst();
        fixture = copy;
    }) << "J2" << "two";
}

// Every job looked up once first, so that the lookups after the change meet what was indexed before.
void tst_TestServerProgram::findJobFollowsChangedJobs()
{
    QFETCH(FixtureChange, change);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    Fixture fixture;
    const QStringList names{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    for (int i = 0; i < names.size(); ++i) {
        JobFixture job;
        job.prefix = QStringLiteral("J%1").arg(i + 1);
        job.name = names.at(i);
        fixture.jobs << job;
    }
    for (const JobFixture &job : std::as_const(fixture.jobs))
        QCOMPARE(fixture.findJob(job.prefix)->name, job.name);
    change(fixture);
    // This lookup goes through a const reference, while the ones before the change used the
    // mutable fixture.
    const JobFixture *found = std::as_const(fixture).findJob(prefix);
    // No job found becomes a null QString, which compares equal to the empty name in the rows.
    QCOMPARE(found ? found->name : QString(), name);
}

void tst_TestServerProgram::programServesFixtureAndRawBodies()
{
    QTemporaryDir folder;
    QFile fixture(folder.filePath(QStringLiteral("fixture.json")));
    QVERIFY(fixture.open(QIODevice::WriteOnly));
    fixture.write(kFixture);
    // Closing flushes the buffered text, so the program finds the complete JSON when it opens the
    // file.
    fixture.close();

    // Declared after the folder and so destroyed before it. If a check below fails and returns
    // early, the QProcess destructor kills the program.
    QProcess program;
    program.start(QStringLiteral(TEST_SERVER_PROGRAM),
                  {QStringLiteral("--fixture"), fixture.fileName(), QStringLiteral("--port-file"),
                   folder.filePath(QStringLiteral("port"))});
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForReadyRead(10000));
    // The first line of output is the bare port number. Text that isn't a number gives 0 and fails
    // the next check.
    const int port = program.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    // The file is read once without waiting, so the program has to have written it by the time the
    // line shows up on its output.
    QFile portFile(folder.filePath(QStringLiteral("port")));
    QVERIFY(portFile.open(QIODevice::ReadOnly));
    QCOMPARE(portFile.readAll().trimmed().toInt(), port);

    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    ServiceClient client(url, QStringLiteral("op"), QStringLiteral("pw"));
    std::vector<sarvolt::Status> status;
    QCOMPARE(client.service().GetStatus(status), 0);
    QCOMPARE(status.at(0).mReleaseVersionNumber, 12);
    int role = 0;
    QCOMPARE(client.service().CheckUserNameAndPass(role), 0);
    QCOMPARE(role, int(Role::Administrator));
    std::vector<std::wstring> flows;
    // The fixture's fault has failNext 1, so this has to be the first GetFlowList call of the
    // test.
    QVERIFY(client.service().GetFlowList(flows) != 0); // the planned HTTP 500

    QNetworkAccessManager network;
    int code = 0;
    const QByteArray body = fetch(network, QNetworkRequest(QUrl(url + QStringLiteral("/raw/300000"))), "GET", {}, &code);
    QCOMPARE(code, 200);
    // The path asks for 300000 bytes, and the body has to match what GeneratedFile yields for that
    // size with seed 0. Comparing hashes keeps a failure message short.
    QCOMPARE(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex(),
             (GeneratedFile{QString(), 300000, 0}.sha256()));
    const QByteArray upload(200000, 'u');
    const QByteArray answer = fetch(network, QNetworkRequest(QUrl(url + QStringLiteral("/raw/in"))), "PUT", upload, &code);
    QCOMPARE(code, 200);
    // The answer to an upload is the hex SHA-256 of the received body, a space and its length in
    // bytes, so both content and size are checked.
    QCOMPARE(answer.trimmed(), QCryptographicHash::hash(upload, QCryptographicHash::Sha256).toHex() + " 200000");

    // The program is stopped by force, and waiting for its end makes sure it is gone before the
    // temporary folder is removed.
    program.kill();
    program.waitForFinished();
}

// QSignalSpy::wait() and the network classes need an event loop, which the QCoreApplication of
// this macro provides without a display.
QTEST_GUILESS_MAIN(tst_TestServerProgram)
#include "tst_TestServerProgram.moc"
