/*
 * Drives a TestServer through real client calls and checks both what comes back and what the
 * server writes in its journal. One server and one generated fixture serve nearly all the tests;
 * the journal and the planned faults are emptied before each test, but changes to the fixture or
 * the upload sink stay until a test undoes them. Request tests build an XML envelope, send it
 * through a ServiceClient and walk the parsed answer by element name. Upload and download tests
 * plan a fault or a sink first, run the transfer, then read the journal or the received entries.
 */
#include "ServiceClient.h"

#include "tests/TorvexTestServer/ClientRequestAnswers.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Files/StaticFileManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace TorvexTestServer;

namespace {

// The fixture's user and the clients' default login both come from these two constants, so they
// always agree. The name also stands as plain text in the UserName elements of several requests
// and in the lock owner expected by jobLocks(), which have to change with it.
const QString kRequestUser = QStringLiteral("operator");
const QString kRequestPassword = QStringLiteral("s3cret");

// Texts that need escaping, a carriage return and characters beyond ASCII.
const QString kAwkwardName = QStringLiteral("R&D <draft> \"final\" 'v2' ]]> Größe 日本 \U0001F600");
// XML parsers turn a raw carriage return and line feed into a single line feed, so this text comes
// back equal only if the carriage return is sent as a character reference. The "]]>" inside it
// also means that one plain CDATA section around the whole text would end too early.
const QString kAwkwardMetadata =
    QStringLiteral("<?xml version=\"1.0\"?>\r\n<Field Name=\"a&amp;b\">x ]]> y < é</Field>\r\n<![CDATA[z]]>");

// Numbers the requests from 1 in list order; tests that poll afterwards rely on these ids. The
// data text goes in as it stands, so it must already be valid XML content. It is also the last
// argument filled in, so a percent sign followed by a digit inside it is not taken for a
// placeholder.
QString envelope(const QList<QPair<int, QString>> &requests)
{
    QString text = QStringLiteral("<RequestList MajorVersion=\"9\" ReleaseType=\"\" BuildNumber=\"1\" UpdateNumber=\"0\">");
    int id = 1;
    for (const auto &request : requests)
        text += QStringLiteral("<Request Id=\"%1\" Type=\"%2\"><Data>%3</Data></Request>")
                    .arg(id++)
                    .arg(request.first)
                    .arg(request.second);
    return text + QStringLiteral("</RequestList>");
}

// Parses into the caller's document so that the tree outlives this call. The empty text that
// send() returns for a failed call gives a null element, whose attributes and children read as
// empty, so the test fails on its next comparison and does not crash.
QDomElement firstRequest(QDomDocument &document, const std::string &answer)
{
    document.setContent(QByteArray::fromStdString(answer));
    return document.documentElement().firstChildElement(QStringLiteral("Request"));
}

} // namespace

// QTest runs the private slots in the order they are declared, so a fixture change left behind by
// one test is seen by those below it. Slots ending in _data are not tests themselves: they fill
// the table for the slot of the same name, which then runs once for each row.
class tst_TestServerRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void flowsLayout();
    void userJobsCarryEveryKey();
    void additionalDataNotReadyThenReady();
    void pendingThenDoneAndConcurrency();
    void journalStampsOnTheSteadyClock();
    void heavyInfoThumbnailIsPng();
    void answersCarryTextsExactly_data();
    void answersCarryTextsExactly();
    void answerDateTimeForm_data();
    void answerDateTimeForm();
    void malformedEnvelopeIsAFault();
    void formatsReadByMantlelib();
    void failNextCalls_data();
    void failNextCalls();
    void downloadCutMidBody();
    void downloadOfFolderTree();
    void uploadCutMidBody();
    void uploadWithWrongPasswordIsRefused();
    void replaceIsRecorded();
    void compressedUploadIsRecorded();
    void uploadSinks_data();
    void uploadSinks();
    void slowReadsAndDelaysStillComplete();
    void jobLocks();
    void pushRecordsAndAnswers();
    void logData_data();
    void logData();
    void logFollowsTheFixtureAndRefusesBadQueries();

private:
    std::string send(const QString &request);
    ServiceClient client(const QString &user = kRequestUser, const QString &password = kRequestPassword);
    // Shared by the whole class and started once in initTestCase(). A test that needs a very
    // different fixture starts a local server, as answersCarryTextsExactly() does.
    TestServer m_server;
};

void tst_TestServerRequests::initTestCase()
{
    // The generated sizes come back as expected values elsewhere: 5 submit points, 500 job
    // prefixes and 20 alert prefixes in flowsLayout(), and log ids 1 to 12 with every fourth
    // message malformed in logData_data(). Changing a number here means changing those tests too.
    Fixture fixture = FixtureBuilder()
                          .user(kRequestUser, kRequestPassword, Role::JobManager)
                          .user(QStringLiteral("other"), QStringLiteral("pw"))
                          .generate(3, 5, 500, 20)
                          .generateLogMessages(12, 4)
                          .build();
    // The first job is J0001. pushRecordsAndAnswers() expects 1 for it and 0 for J0002, which
    // keeps the generated value.
    fixture.jobs[0].pushResult = 1;
    m_server.setFixture(fixture);
    QString error;
    QVERIFY2(m_server.start(&error), qPrintable(error));
}

// Runs before every test and again before every data row, so counts such as callCount() and
// positions such as uploads().first() refer to the current row alone. The fixture is not restored
// here.
void tst_TestServerRequests::init()
{
    m_server.journal().clear();
    m_server.faults().clear();
}

ServiceClient tst_TestServerRequests::client(const QString &user, const QString &password)
{
    return ServiceClient(m_server.url(), user, password);
}

// Folds any failed call into an empty string, which suits tests that only look at the answer.
// Tests that care about the result code call the service directly.
std::string tst_TestServerRequests::send(const QString &request)
{
    std::string answer;
    ServiceClient c = client();
    const int result = c.service().SendClientRequest(request.toStdWString(), answer);
    return result == 0 ? answer : std::string();
}

void tst_TestServerRequests::flowsLayout()
{
    QDomDocument document;
    const QDomElement request = firstRequest(
        document, send(envelope({{FlowsLayoutKind, "<InformationPeriod>24</InformationPeriod><UserName>operator</UserName>"}})));
    QCOMPARE(request.attribute("Status"), QStringLiteral("Complete"));
    const QDomElement result = request.firstChildElement("Result");
    const QDomElement list = result.firstChildElement("FlowsLayout").firstChildElement("SubmitPointList");
    // elementsByTagName() finds descendants at any depth, so the count covers all the items under
    // the list and not just its first level.
    QCOMPARE(list.elementsByTagName("SubmitPointItem").size(), 5);
    const QDomElement item = list.firstChildElement("SubmitPointItem");
    QCOMPARE(item.firstChildElement("FlowName").text(), QStringLiteral("Flow 1"));
    QVERIFY(!QImage::fromData(QByteArray::fromBase64(item.firstChildElement("DisplayThumbnail").text().toLatin1())).isNull());
    // Splitting an empty text gives one empty part, not none, so a missing list would count as 1
    // here and still fail against 500.
    QCOMPARE(result.firstChildElement("AvailablePrefixList").text().split(';').size(), 500);
    QCOMPARE(result.firstChildElement("AlertPrefixList").text().split(';').size(), 20);
}

void tst_TestServerRequests::userJobsCarryEveryKey()
{
    QDomDocument document;
    const QDomElement request = firstRequest(
        document, send(envelope({{UserJobsKind, "<JobPrefixList>J0001;J0100;GONE</JobPrefixList><UserName>operator</UserName>"
                                                "<InformationPeriod>24</InformationPeriod><IsNewMetadataFormat>true</IsNewMetadataFormat>"}})));
    const QDomElement result = request.firstChildElement("Result");
    QCOMPARE(result.firstChildElement("ObsoletePrefixList").text(), QStringLiteral("GONE"));
    const QDomNodeList jobs = result.firstChildElement("UserJobsList").elementsByTagName("UserJobs");
    QCOMPARE(jobs.size(), 2);
    const QDomElement alert = jobs.at(0).toElement();
    // The tags are matched exactly as spelled here, so a name that looks misspelled is still what
    // the client reads. Only presence is checked: an element with no text passes.
    const QStringList keys = {"Prefix", "Type", "PointId", "PointName", "FlowId", "FlowName", "Name", "FileType",
                              "FileSize", "FilesCount", "Pages", "DimentionHor", "DimentionVer", "Modified",
                              "OnHoldSince", "UserName", "SubmittedTo", "Initiated", "CheckPointName",
                              "OnAlertSince", "State", "InStateSince", "ClientLock", "FamilyStarter",
                              "MetadataXmlString", "IsRequiresMetadata", "IsAllowMultipleOutputs",
                              "IsEnableReportViewing", "ReportFileName", "IsAllowReplacingJob", "IsJobAccessible",
                              "IsAdditionalDataComplete", "IsMetadataComplete", "PushConnectionList"};
    for (const QString &key : keys)
        QVERIFY2(!alert.firstChildElement(key).isNull(), qPrintable(key));
    QCOMPARE(alert.firstChildElement("Modified").text(), QStringLiteral("2026-03-04T05:06:07.089Z"));
    QCOMPARE(alert.firstChildElement("IsAllowReplacingJob").text(), QStringLiteral("true"));
    const QDomElement push = alert.firstChildElement("PushConnectionList").firstChildElement();
    QCOMPARE(push.attribute("PushConnectionName"), QStringLiteral("Approved"));
}

void tst_TestServerRequests::additionalDataNotReadyThenReady()
{
    // One not-ready answer is planned for J0003, so the first request reads status 2 and the
    // identical second request reads 0. The loop builds a new document each time, so no element
    // from the first answer is looked at twice.
    m_server.updateFixture([](Fixture &fixture) { fixture.findJob("J0003")->additionalDataNotReady = 1; });
    const QString request = envelope({{AdditionalDataKind, "<JobPrefixList>J0003</JobPrefixList>"}});
    for (const char *expected : {"2", "0"}) {
        QDomDocument document;
        const QDomElement record = firstRequest(document, send(request))
                                       .firstChildElement("Result")
                                       .firstChildElement("AdditionalDataList")
                                       .firstChildElement("AdditionalData");
        QCOMPARE(record.firstChildElement("Status").text(), QString::fromLatin1(expected));
    }
}

void tst_TestServerRequests::pendingThenDoneAndConcurrency()
{
    // The count is the poll that delivers the result. With 2, the answer to the sending call is
    // Pending, the first status check is still Pending and the second one is Complete.
    m_server.updateFixture([](Fixture &fixture) { fixture.pendingPolls[MetadataKind] = 2; });
    const QString data = QStringLiteral("<IsNewMetadataFormat>true</IsNewMetadataFormat><JobPrefixList>J0001</JobPrefixList>");
    QDomDocument document;
    QCOMPARE(firstRequest(document, send(envelope({{MetadataKind, data}, {MetadataKind, data}}))).attribute("Status"),
             QStringLiteral("Pending"));
    // Both requests travel in one envelope and neither is finished by the first answer, so the
    // server has two of this kind open at the same time.
    QCOMPARE(m_server.journal().maxConcurrentRequests(MetadataKind), 2);

    // The status checks come from a different client than the one that sent the requests, so the
    // pending state has to live in the server and be found by request id. The ids 1 and 2 are
    // those that envelope() gave out.
    ServiceClient poller = client();
    std::vector<sarvolt::RequestInfo> ids(2);
    ids[0].requestId = 1;
    ids[1].requestId = 2;
    std::string answer;
    QCOMPARE(poller.service().CheckClientRequestStatus(ids, answer), 0);
    QCOMPARE(firstRequest(document, answer).attribute("Status"), QStringLiteral("Pending"));
    QCOMPARE(poller.service().CheckClientRequestStatus(ids, answer), 0);
    const QDomElement done = firstRequest(document, answer);
    QCOMPARE(done.attribute("Status"), QStringLiteral("Complete"));
    QVERIFY(!done.firstChildElement("Result").firstChildElement("MetadataInfoList").isNull());
    // init() leaves the fixture alone, so without this later metadata requests to the shared
    // server would be answered Pending as well.
    m_server.updateFixture([](Fixture &fixture) { fixture.pendingPolls.clear(); });
}

// Benchmarks compare the journal's times with those of another process on the steady clock: each call
// and each request of a document is stamped as the server takes it, in that order.
void tst_TestServerRequests::journalStampsOnTheSteadyClock()
{
    const QString data = QStringLiteral("<IsNewMetadataFormat>true</IsNewMetadataFormat><JobPrefixList>J0001</JobPrefixList>");
    // Reading the clock on both sides of the call brackets the server's stamps. This works only
    // because Journal::now() and the records use the same clock.
    const qint64 before = Journal::now();
    send(envelope({{MetadataKind, data}, {MetadataKind, data}}));
    const qint64 after = Journal::now();
    const QList<CallRecord> calls = m_server.journal().calls();
    const QList<ClientRequestRecord> requests = m_server.journal().clientRequests();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(requests.size(), 2);
    // The comparisons allow equality because two stamps taken in quick succession may fall on the
    // same clock value; only a step backwards is an error.
    QVERIFY(before <= calls.first().receivedNs);
    QVERIFY(calls.first().receivedNs <= requests.at(0).receivedNs);
    QVERIFY(requests.at(0).receivedNs <= requests.at(1).receivedNs);
    QVERIFY(requests.at(1).receivedNs <= after);
}

void tst_TestServerRequests::heavyInfoThumbnailIsPng()
{
    QDomDocument document;
    const QDomElement heavy = firstRequest(document, send(envelope({{HeavyInfoKind, "<JobPrefix>J0002</JobPrefix>"}})))
                                  .firstChildElement("Result")
                                  .firstChildElement("HeavyInfoList")
                                  .firstChildElement("HeavyInfo");
    const QImage image = QImage::fromData(QByteArray::fromBase64(heavy.firstChildElement("HeavyInfoThumbnail").text().toLatin1()), "PNG");
    // The size check covers a failed decode too, because a null image has the size 0 by 0.
    QCOMPARE(image.size(), QSize(32, 24));
    QCOMPARE(heavy.firstChildElement("HeavyInfoPages").text(), QStringLiteral("2"));
}

void tst_TestServerRequests::answersCarryTextsExactly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    // This is the status of the first answer. A row with Pending makes the test poll once and
    // expect Complete before it follows the path.
    QTest::addColumn<QString>("status");
    // Element names leading down from the Request element. An empty path stays on Request itself,
    // which is how the error row compares the message text.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("expected");
    const QString prefixes = QStringLiteral("<JobPrefixList>J0001</JobPrefixList>");
    QTest::newRow("user jobs name") << int(UserJobsKind) << prefixes << "Complete"
                                    << QStringList{"Result", "UserJobsList", "UserJobs", "Name"} << kAwkwardName;
    QTest::newRow("user jobs metadata") << int(UserJobsKind) << prefixes << "Complete"
                                        << QStringList{"Result", "UserJobsList", "UserJobs", "MetadataXmlString"}
                                        << kAwkwardMetadata;
    QTest::newRow("flows layout")
        << int(FlowsLayoutKind) << "<InformationPeriod>24</InformationPeriod>" << "Complete"
        << QStringList{"Result", "FlowsLayout", "SubmitPointList", "SubmitPointItem", "MetadataXmlString"}
        << kAwkwardMetadata;
    QTest::newRow("pending, then status") << int(MetadataKind) << prefixes << "Pending"
                                          << QStringList{"Result", "MetadataInfoList", "MetadataInfo", "MetadataXmlString"}
                                          << kAwkwardMetadata;
    QTest::newRow("unknown kind") << 999 << prefixes << "Error" << QStringList() << "Unknown request type 999";
}

void tst_TestServerRequests::answersCarryTextsExactly()
{
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(QString, status);
    QFETCH(QStringList, path);
    QFETCH(QString, expected);
    // A local fixture and server keep the awkward texts and the pending poll away from the tests
    // that share m_server. The sizes are the smallest that serve the rows: one submit point for
    // the layout row, and J0001 for the others.
    Fixture fixture = FixtureBuilder().user(kRequestUser, kRequestPassword).generate(1, 1, 2, 0).build();
    fixture.jobs[0].name = kAwkwardName;
    fixture.jobs[0].metadataXml = kAwkwardMetadata;
    // The layout row reads its metadata from the submit point and the job rows read theirs from
    // the job, so both need the text.
    fixture.submitPoints[0].metadataXml = kAwkwardMetadata;
    // With 1, the sending call answers Pending and the very first status check delivers the
    // result. It concerns metadata requests alone, so the other rows are answered at once.
    fixture.pendingPolls[MetadataKind] = 1;
    TestServer server(fixture);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    ServiceClient c(server.url(), kRequestUser, kRequestPassword);

    std::string answer;
    QCOMPARE(c.service().SendClientRequest(envelope({{kind, data}}).toStdWString(), answer), 0);
    QDomDocument document;
    QVERIFY(document.setContent(QByteArray::fromStdString(answer)));
    QDomElement element = document.documentElement().firstChildElement(QStringLiteral("Request"));
    QCOMPARE(element.attribute(QStringLiteral("Status")), status);
    if (status == QLatin1String("Pending")) {
        std::vector<sarvolt::RequestInfo> ids(1);
        // The envelope holds a single request, so its id is 1.
        ids[0].requestId = 1;
        QCOMPARE(c.service().CheckClientRequestStatus(ids, answer), 0);
        QVERIFY(document.setContent(QByteArray::fromStdString(answer)));
        element = document.documentElement().firstChildElement(QStringLiteral("Request"));
        QCOMPARE(element.attribute(QStringLiteral("Status")), QStringLiteral("Complete"));
    }
    for (const QString &name : std::as_const(path))
        element = element.firstChildElement(name);
    // A missing element would also give an empty text, so this check tells a wrong path apart from
    // wrong content.
    QVERIFY(!element.isNull());
    QCOMPARE(element.text(), expected);
}

void tst_TestServerRequests::answerDateTimeForm_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("invalid") << QDateTime() << QString();
    QTest::newRow("utc") << QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1, 42), Qt::UTC)
                         << QStringLiteral("2024-03-07T09:05:01.042Z");
    // The local time is written with a Z although its offset is one hour: 23:59:59.999 stays as it
    // is, where a conversion to UTC would give 22:59:59.999.
    QTest::newRow("own offset, not converted")
        << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, 3600)
        << QStringLiteral("2023-12-31T23:59:59.999Z");
    // Years are padded to four digits, and the minus sign of the next row stands in front of the
    // padding: 7 becomes 0007 and -44 becomes -0044.
    QTest::newRow("short year") << QDateTime(QDate(7, 1, 2), QTime(0, 0), Qt::UTC)
                                << QStringLiteral("0007-01-02T00:00:00.000Z");
    QTest::newRow("year before the era") << QDateTime(QDate(-44, 3, 15), QTime(12, 0), Qt::UTC)
                                         << QStringLiteral("-0044-03-15T12:00:00.000Z");
}

void tst_TestServerRequests::answerDateTimeForm()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(answerDateTime(time), expected);
    // Qt's own formatter with the same pattern serves as a second reference, so answerDateTime()
    // has to match both the fixed texts and Qt.
    if (time.isValid())
        QCOMPARE(answerDateTime(time), time.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'")));
}

void tst_TestServerRequests::malformedEnvelopeIsAFault()
{
    std::string answer;
    ServiceClient c = client();
    // The text is well-formed XML with a root other than RequestList, so what is refused is the
    // envelope and not the syntax. The service is called directly because send() would hide the
    // result code.
    QVERIFY(c.service().SendClientRequest(L"<NotAList/>", answer) != 0);
}

void tst_TestServerRequests::formatsReadByMantlelib()
{
    // Works on a copy of the fixture and sends nothing: the point is that Mantlelib's own readers
    // accept the generated metadata, log entries and file names.
    const Fixture fixture = m_server.fixture();
    const MetadataFields pointFields(fixture.submitPoints.first().metadataXml);
    QVERIFY(pointFields.isValid());
    QCOMPARE(pointFields.getFields().size(), 2);
    QCOMPARE(pointFields.getField("Customer").getProperty("ValueIsRequired"), QStringLiteral("Yes"));
    // The list index counts from zero and here equals the customer number, while the log message
    // at index 1 names job2.pdf.
    const MetadataFields jobFields(fixture.jobs.at(7).metadataXml);
    QCOMPARE(jobFields.getField("Customer").getValue(), QStringLiteral("Customer 7"));

    QDomDocument document;
    QVERIFY(document.setContent(fixture.logMessages.at(1).message));
    const QDomElement entry = document.documentElement();
    QCOMPARE(entry.attribute("type"), QStringLiteral("warning"));
    // The file attribute holds the ticket's prefix and the plain name together. The two helpers
    // have to split it so that the prefix equals the ticket and job2.pdf is left.
    QCOMPARE(QVCore::StaticFileManager::getPrefix(entry.attribute("file")), entry.attribute("ticket"));
    QCOMPARE(QVCore::StaticFileManager::fileNameWithoutPrefix(entry.attribute("file")), QStringLiteral("job2.pdf"));
}

void tst_TestServerRequests::failNextCalls_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("SOAP fault") << int(FaultKind::SoapFault);
    QTest::newRow("HTTP 500") << int(FaultKind::Http500);
    QTest::newRow("dropped") << int(FaultKind::Drop);
    QTest::newRow("malformed answer") << int(FaultKind::Malformed);
}

void tst_TestServerRequests::failNextCalls()
{
    QFETCH(int, kind);
    // Exactly two calls are to fail, so the third must succeed with nothing reset in between.
    m_server.faults().failNext(QStringLiteral("GetStatus"), 2, FaultKind(kind));
    std::vector<sarvolt::Status> status;
    // Each call gets a new client, so a connection broken by one fault, as in the dropped row,
    // cannot influence the next call.
    ServiceClient c1 = client();
    QVERIFY(c1.service().GetStatus(status) != 0);
    ServiceClient c2 = client();
    QVERIFY(c2.service().GetStatus(status) != 0);
    ServiceClient c3 = client();
    QCOMPARE(c3.service().GetStatus(status), 0);
    // Calls that ended in a fault are journalled as well: two failures and one success make 3.
    QCOMPARE(m_server.journal().callCount(QStringLiteral("GetStatus")), 3);
}

void tst_TestServerRequests::downloadCutMidBody()
{
    m_server.faults().setDropAfterBytes(QStringLiteral("DownloadFile08"), 100);
    ServiceClient c = client();
    QVERIFY(c.download(QStringLiteral("J0500"), 0) != 0);
    // A cut transfer has to show in both places, the result code and the completeness of the
    // received stream.
    QVERIFY(!c.downloadComplete());
    // -1 lifts the limit. It has to be done by hand because init() clears faults only between
    // tests, and the second download belongs to this one.
    m_server.faults().setDropAfterBytes(QStringLiteral("DownloadFile08"), -1);
    ServiceClient again = client();
    // The second argument picks what is fetched: 1 brings the report, as the file name below
    // shows, while the other downloads in these tests pass 0 for the job's content.
    QCOMPARE(again.download(QStringLiteral("J0001"), 1), 0);
    // value(0) returns a default entry when nothing was received, so an empty list fails the
    // comparison without being indexed out of range.
    QCOMPARE(again.downloadedEntries().value(0).header.name, QStringLiteral("job1.pdf.report.pdf"));
}

void tst_TestServerRequests::downloadOfFolderTree()
{
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("Order"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/fonts")));
    QFile file(root + QStringLiteral("/a.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4000, 'a'));
    // Closing flushes the 4000 bytes to disk before the server opens the file for the download.
    file.close();
    m_server.updateFixture([&](Fixture &fixture) { fixture.findJob("J0005")->content = ContentFixture{root, {}}; });
    ServiceClient c = client();
    QCOMPARE(c.download(QStringLiteral("J0005"), 0), 0);
    QVERIFY(c.downloadComplete());
    QStringList names;
    for (const ReceivedEntry &entry : c.downloadedEntries())
        names << entry.header.name;
    // Names start at the folder itself and use forward slashes, and folders have entries of their
    // own. That is why the empty fonts folder still appears.
    QCOMPARE(names, (QStringList{"Order", "Order/a.pdf", "Order/fonts"}));
}

void tst_TestServerRequests::uploadCutMidBody()
{
    // The connection ends after 1000 bytes of an upload whose file alone has 100000, so the server
    // cannot have seen the whole stream. The journal must not list such a partial upload.
    m_server.faults().setDropAfterBytes(QStringLiteral("SubmitFile08"), 1000);
    FilesStreamSource source(GeneratedFile{QStringLiteral("a.bin"), 100000, 1});
    ServiceClient c = client();
    QVERIFY(c.submit(source, QStringLiteral("<ClientDimeOptions requestType=\"2\"/>"), QStringLiteral("a.bin")) != 0);
    QVERIFY(m_server.journal().uploads().isEmpty());
}

void tst_TestServerRequests::replaceIsRecorded()
{
    // J0002 is set to refuse the replacement. The call itself still succeeds with 0; the refusal
    // arrives in the output value.
    m_server.updateFixture([](Fixture &fixture) { fixture.findJob("J0002")->replaceResult = 0; });
    const QString options = QStringLiteral("<ClientDimeOptions requestType=\"14\" flowId=\"1\" cpId=\"CP1\" jobPrefix=\"J0001\"/>");
    FilesStreamSource first(GeneratedFile{QStringLiteral("replacement.pdf"), 3000, 5});
    ServiceClient c = client();
    // Starting from -1 shows that the first call really wrote the output. The second call starts
    // from the 1 left by the first, so its 0 must have been written too.
    int isReplaced = -1;
    QCOMPARE(c.replace(first, options, QStringLiteral("J0001"), &isReplaced), 0);
    QCOMPARE(isReplaced, 1);
    FilesStreamSource second(GeneratedFile{QStringLiteral("replacement.pdf"), 3000, 5});
    ServiceClient again = client();
    // The options still name J0001 while the call names J0002. The answer 0 shows that the server
    // goes by the job id of the call.
    QCOMPARE(again.replace(second, options, QStringLiteral("J0002"), &isReplaced), 0);
    QCOMPARE(isReplaced, 0);
    const UploadRecord upload = m_server.journal().uploads().first();
    QCOMPARE(upload.operation, QStringLiteral("ReplaceFile08"));
    QCOMPARE(upload.fields.value("jobId"), QStringLiteral("J0001"));
    QCOMPARE(upload.fields.value("connectionIds"), QStringLiteral("C1"));
    QCOMPARE(upload.clientDimeOptions, options);
    // The expected hash comes from a generated file with no name: the content depends on the size
    // and the third value, not on the name.
    QCOMPARE(upload.entries.first().dataSha256, (GeneratedFile{QString(), 3000, 5}.sha256()));
}

void tst_TestServerRequests::compressedUploadIsRecorded()
{
    FilesStreamSource source(GeneratedFile{QStringLiteral("z.bin"), 500000, 9});
    ServiceClient c = client();
    c.compressUploads();
    QCOMPARE(c.submit(source, QStringLiteral("<ClientDimeOptions requestType=\"2\"/>"), QStringLiteral("z.bin")), 0);
    const UploadRecord upload = m_server.journal().uploads().first();
    QVERIFY(upload.compressed);
    QVERIFY(upload.streamComplete);
    // The hash equals that of the uncompressed data, so the server has to unpack the stream before
    // hashing and not hash the bytes as they arrive.
    QCOMPARE(upload.entries.first().dataSha256, (GeneratedFile{QString(), 500000, 9}.sha256()));
}

void tst_TestServerRequests::uploadSinks_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("file") << int(SinkMode::File);
    QTest::newRow("sha256") << int(SinkMode::Sha256);
    QTest::newRow("discard") << int(SinkMode::Discard);
}

void tst_TestServerRequests::uploadSinks()
{
    QFETCH(int, mode);
    QTemporaryDir folder;
    // The three sinks differ in what they leave behind: File keeps a hash and a stored path,
    // Sha256 keeps a hash only, and Discard keeps neither. The received byte count is recorded in
    // all three.
    m_server.setUploadSink(SinkMode(mode), folder.path());
    FilesStreamSource source(GeneratedFile{QStringLiteral("s.bin"), 70000, 4});
    ServiceClient c = client();
    QCOMPARE(c.submit(source, QStringLiteral("<ClientDimeOptions requestType=\"2\"/>"), QStringLiteral("s.bin")), 0);
    // The sink belongs to the shared server and is not reset by init(). It is switched back before
    // the checks, so a failing comparison, which returns at once, does not leave later uploads
    // pointing at the temporary folder.
    m_server.setUploadSink(SinkMode::Sha256);
    const ReceivedEntry entry = m_server.journal().uploads().first().entries.first();
    QCOMPARE(entry.dataReceived, qint64(70000));
    QCOMPARE(entry.dataSha256.isEmpty(), SinkMode(mode) == SinkMode::Discard);
    QCOMPARE(entry.storedPath.isEmpty(), SinkMode(mode) != SinkMode::File);
    if (SinkMode(mode) == SinkMode::File) {
        QFile stored(entry.storedPath);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Hashing the stored file again ties the recorded hash to what was actually written to
        // disk.
        QCOMPARE(QCryptographicHash::hash(stored.readAll(), QCryptographicHash::Sha256).toHex(), entry.dataSha256);
        QVERIFY(entry.storedPath.startsWith(folder.path()));
    }
}

void tst_TestServerRequests::slowReadsAndDelaysStillComplete()
{
    m_server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 5);
    m_server.faults().setDelay(QStringLiteral("SubmitFile08"), 20);
    FilesStreamSource source(GeneratedFile{QStringLiteral("slow.bin"), 200000, 2});
    ServiceClient c = client();
    QCOMPARE(c.submit(source, QStringLiteral("<ClientDimeOptions requestType=\"2\"/>"), QStringLiteral("slow.bin")), 0);
    // Compared with the total of the source's stream and not with 200000, the size of the file's
    // data, because streamBytes counts the stream.
    QCOMPARE(m_server.journal().uploads().first().streamBytes, source.totalSize());
}

void tst_TestServerRequests::uploadWithWrongPasswordIsRefused()
{
    FilesStreamSource source(GeneratedFile{QStringLiteral("a.bin"), 100000, 1});
    ServiceClient c = client(kRequestUser, QStringLiteral("wrong"));
    QVERIFY(c.submit(source, QStringLiteral("<ClientDimeOptions requestType=\"2\"/>"), QStringLiteral("a.bin")) != 0);
    // A refused upload leaves no record, so uploads() lists accepted transfers and cannot be used
    // to count attempts.
    QVERIFY(m_server.journal().uploads().isEmpty());
}

void tst_TestServerRequests::jobLocks()
{
    ServiceClient mine = client();
    int isSet = 0;
    // The fourth argument asks for the lock with 1 and gives it up with 0. The result code only
    // tells whether the call worked; isSet tells whether the lock was granted.
    QCOMPARE(mine.service().SetJobLockStatus(L"1", L"CP1", L"J0004", 1, isSet), 0);
    QCOMPARE(isSet, 1);
    std::wstring owner;
    QCOMPARE(mine.service().GetJobLockStatus(L"1", L"CP1", L"J0004", owner), 0);
    // The owner is the user name followed by the client's address in brackets; the test talks to
    // the server over loopback.
    QCOMPARE(QString::fromStdWString(owner), QStringLiteral("operator (127.0.0.1)"));

    ServiceClient theirs = client(QStringLiteral("other"), QStringLiteral("pw"));
    QCOMPARE(theirs.service().SetJobLockStatus(L"1", L"CP1", L"J0004", 1, isSet), 0);
    // A lock held by someone else is a normal answer and not a failed call: the code is 0 and
    // isSet is 0.
    QCOMPARE(isSet, 0);

    QCOMPARE(mine.service().SetJobLockStatus(L"1", L"CP1", L"J0004", 0, isSet), 0);
    QCOMPARE(mine.service().GetJobLockStatus(L"1", L"CP1", L"J0004", owner), 0);
    // owner still held the text of the earlier query, so finding it empty shows that the call
    // cleared it.
    QVERIFY(owner.empty());
    // Three set calls were made, and the refused one counts as well. The two queries are not lock
    // changes.
    QCOMPARE(m_server.journal().lockChanges().size(), 3);

    // A job the fixture has locked by another user is listed with its owner.
    m_server.updateFixture([](Fixture &fixture) { fixture.findJob(QStringLiteral("J0005"))->lockOwner = QStringLiteral("someone (192.0.2.7)"); });
    QDomDocument document;
    const QDomElement request = firstRequest(
        document, send(envelope({{UserJobsKind, "<JobPrefixList>J0005</JobPrefixList><UserName>operator</UserName>"
                                                "<InformationPeriod>24</InformationPeriod><IsNewMetadataFormat>true</IsNewMetadataFormat>"}})));
    const QDomElement job = request.firstChildElement("Result").firstChildElement("UserJobsList").firstChildElement("UserJobs");
    QCOMPARE(job.firstChildElement("ClientLock").text(), QStringLiteral("someone (192.0.2.7)"));
    // Puts J0005 back to unlocked, since the fixture is carried over to the tests that follow.
    m_server.updateFixture([](Fixture &fixture) { fixture.findJob(QStringLiteral("J0005"))->lockOwner.clear(); });
}

void tst_TestServerRequests::pushRecordsAndAnswers()
{
    ServiceClient c = client();
    sarvolt::PushJobStatus status;
    status.jobName = L"job1.pdf";
    // Deliberately not in sorted order, so the comparison at the end shows that the journal keeps
    // the order sent.
    status.connectionIds = {L"C2", L"C1"};
    int result = -1;
    QCOMPARE(c.service().PushCheckpointJob(L"1", L"CP1", L"J0001", status, result), 0);
    // The answer is the job's pushResult: 1 for J0001 from initTestCase(), 0 for J0002. Both
    // pushes are recorded whatever the answer.
    QCOMPARE(result, 1);
    QCOMPARE(c.service().PushCheckpointJob(L"1", L"CP1", L"J0002", status, result), 0);
    QCOMPARE(result, 0);
    const QList<PushRecord> pushes = m_server.journal().pushes();
    QCOMPARE(pushes.size(), 2);
    QCOMPARE(pushes.first().connectionIds, (QStringList{"C2", "C1"}));
}

// The log runs each query text on its SQLite table; ids 4, 8 and 12 are not well-formed (no type),
// ids 3 and 9 are errors.
void tst_TestServerRequests::logData_data()
{
    QTest::addColumn<int>("requestType");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("ids");
    // One column serves three request types: the total for 2, the lowest id for 4 and the highest
    // id for 5. Other types ignore it and expect the defaults.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("exists");
    const QList<int> none;
    const QString all = QStringLiteral("SELECT id, type FROM logmessages ORDER BY id");
    QTest::newRow("all rows") << 0 << all << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 0 << false;
    QTest::newRow("rows of a type, newest first")
        << 1 << QStringLiteral("SELECT id FROM logmessages WHERE ( type='error' ) ORDER BY id DESC") << QList<int>{11, 3}
        << 0 << false;
    // The quoted 10 has to be compared as a number. Compared as text, ids 2 to 9 would also come
    // after '10' and be listed.
    QTest::newRow("rows after an id") << 0 << QStringLiteral("SELECT id FROM logmessages WHERE ( id>'10' ) ORDER BY id")
                                      << QList<int>{11, 12} << 0 << false;
    QTest::newRow("count") << 2 << QStringLiteral("select count(id) from logmessages WHERE ( type='error' )") << none
                           << 2 << false;
    QTest::newRow("exists") << 3 << QStringLiteral("select * from logmessages where id = '9'") << none << 0 << true;
    QTest::newRow("does not exist") << 3 << QStringLiteral("select * from logmessages where id = '99'") << none << 0
                                    << false;
    QTest::newRow("lowest id") << 4 << QStringLiteral("select min(id) from logmessages") << none << 1 << false;
    QTest::newRow("highest id") << 5 << QStringLiteral("select max(id) from logmessages") << none << 12 << false;
}

void tst_TestServerRequests::logData()
{
    QFETCH(int, requestType);
    QFETCH(QString, query);
    QFETCH(QList<int>, ids);
    QFETCH(int, number);
    QFETCH(bool, exists);
    ServiceClient c = client();
    sarvolt::LogInfoID request;
    request.requestType = requestType;
    request.queryStr = query.toStdWString();
    sarvolt::LogInfo info;
    QCOMPARE(c.service().GetLogData09(request, info), 0);
    QList<int> answered;
    for (const sarvolt::LoggedRecord &record : info.recList)
        answered << record.recId;
    QCOMPARE(answered, ids);
    // Each answer fills only the field of its own type. Even the row that returns all 12 records
    // leaves totalNum at 0, and an id that was not asked for stays at -1.
    QCOMPARE(info.totalNum, requestType == 2 ? number : 0);
    QCOMPARE(info.minRecId, requestType == 4 ? number : -1);
    QCOMPARE(info.maxRecId, requestType == 5 ? number : -1);
    QCOMPARE(bool(info.isExistRec), exists);
    // True only for the row that lists everything, where the records at index 0 and 3 are known to
    // exist. Index 3 is id 4, the first malformed message. The query names just id and type, yet
    // the records carry their messages.
    if (ids.size() == 12) {
        QDomDocument document;
        QVERIFY(document.setContent(QString::fromStdWString(info.recList[0].message)));
        QCOMPARE(document.documentElement().attribute("type"), QStringLiteral("info"));
        QVERIFY(!document.setContent(QString::fromStdWString(info.recList[3].message)));
    }
    QCOMPARE(m_server.journal().calls().last().detail, QStringLiteral("%1:%2").arg(requestType).arg(query));
}

// Messages added while the server runs are found by the next query; a text that is not SQL is a
// fault, journalled like any other.
void tst_TestServerRequests::logFollowsTheFixtureAndRefusesBadQueries()
{
    // Returns -2 for a failed call, which keeps it apart from the -1 that an empty log gives.
    const auto highest = [this] {
        ServiceClient c = client();
        sarvolt::LogInfoID request;
        request.requestType = 5;
        request.queryStr = L"select max(id) from logmessages";
        sarvolt::LogInfo info;
        return c.service().GetLogData09(request, info) == 0 ? info.maxRecId : -2;
    };
    const Fixture before = m_server.fixture();
    QCOMPARE(highest(), 12);
    m_server.updateFixture([](Fixture &fixture) {
        LogMessageFixture added = fixture.logMessages.last();
        // The new id leaves a gap after 12, so the answer 40 must come from the ids themselves and
        // not from the number of messages.
        added.id = 40;
        fixture.logMessages << added;
    });
    QCOMPARE(highest(), 40);
    m_server.updateFixture([](Fixture &fixture) { fixture.logMessages.clear(); });
    QCOMPARE(highest(), -1);
    // Restores the whole fixture saved above, because the log was emptied. The next query also
    // shows that setFixture() reaches the log table just as updateFixture() does.
    m_server.setFixture(before);
    QCOMPARE(highest(), 12);

    ServiceClient c = client();
    sarvolt::LogInfoID request;
    request.requestType = 0;
    request.queryStr = L"not a query";
    sarvolt::LogInfo info;
    QVERIFY(c.service().GetLogData09(request, info) != 0);
    QCOMPARE(m_server.journal().calls().last().detail, QStringLiteral("0:not a query"));
}

// Runs on a QCoreApplication without a display; the QImage decoding done here needs no more than
// that.
QTEST_GUILESS_MAIN(tst_TestServerRequests)
#include "tst_TestServerRequests.moc"
