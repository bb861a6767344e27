// The data requests: what each kind sends, and what it delivers from an answer.
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/DetailRequests.h"
#include "ClientLib/Sources/FlowsLayoutRequest.h"
#include "ClientLib/Sources/HeavyInfoRequest.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/UserJobsRequest.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include "Foundation/QtBridge/GflTranslators.h"
#include "Mantlelib/Requests/AnswerReader.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <memory>

using namespace ClientLib09;

namespace {

constexpr ulong kServerId = 7;

QString dataOf(ClientRequest& request)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Request"));
    document.appendChild(element);
    request.fillRequestData(document, element);
    QString text;
    QTextStream stream(&text);
    element.firstChildElement().save(stream, -1);
    return text;
}

QString completeAnswer(const QString& inside)
{
    return QStringLiteral("<Request Id=\"1\" Status=\"Complete\">") + inside + QStringLiteral("</Request>");
}

// Hands the answer to the request as the scheduler does: read from the stream, then delivered.
void answer(ClientRequest& request, const QString& inside)
{
    QVCore::AnswerReader reader(completeAnswer(inside).toUtf8());
    QVERIFY(reader.readNextStartElement());
    request.readCompleteAnswer(reader);
    QVERIFY(!reader.hasError());
    request.deliverCompleteAnswer();
    QCoreApplication::sendPostedEvents();
}

QString pngBase64(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

std::unique_ptr<UserJobsRequest> userJobsRequest()
{
    return std::make_unique<UserJobsRequest>(QStringLiteral("anna"), 24, QStringLiteral("Server A"), kServerId,
                                             QStringList(), nullptr);
}

QString userJobsResult(const QString& records)
{
    return QStringLiteral("<Result><UserJobsList>") + records + QStringLiteral("</UserJobsList></Result>");
}

} // namespace

class tst_ClientRequests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_receiver.clear(); }

    void requestData_data();
    void requestData();

    void flowsLayoutDeliversSubmitPointsAndPrefixes();
    void flowsLayoutPrefixLists_data();
    void flowsLayoutPrefixLists();

    void userJobRecordIsReadWhole();
    void userJobNumbers_data();
    void userJobNumbers();
    void userJobsListReadsEveryElementAfterTheFirstRecord();
    void userJobTextsRepeatedAcrossJobs_data();
    void userJobTextsRepeatedAcrossJobs();
    void userJobsAnswerWithOnlyObsoletePrefixes();
    void userJobsAnswerWithoutResultPostsNothing();
    void userJobsTreeIsReadLikeTheStream();
    void detailTreesAreReadLikeTheStream();

    void answerDates_data();
    void answerDates();
    void answerDateIsTakenAsLocalTime();
    void answerDatesReadOneAfterAnother_data();
    void answerDatesReadOneAfterAnother();
    void answerDatesAroundOffsetChanges_data();
    void answerDatesAroundOffsetChanges();
    void answerDatesFollowAChangeOfZone();

    void additionalDataRecords();
    void additionalDataNotReadyPostsNothing();
    void metadataRecords();
    void heavyInformation();
    void heavyInformationWithEmptyRecord();
    void thumbnails_data();
    void thumbnails();

private:
    ResultEventRecorder m_receiver;
};

void tst_ClientRequests::requestData_data()
{
    QTest::addColumn<std::shared_ptr<ClientRequest>>("request");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    const QStringList prefixes {QStringLiteral("A1"), QStringLiteral("B2")};
    QTest::newRow("flows layout, user name cut at ';'")
        << std::shared_ptr<ClientRequest>(new FlowsLayoutRequest(QStringLiteral("a;b"), 48, QStringLiteral("S"),
                                                                  kServerId, nullptr))
        << 104 << "<Data><InformationPeriod>48</InformationPeriod><UserName>a</UserName></Data>";
    QTest::newRow("user jobs, user name cut at ';'")
        << std::shared_ptr<ClientRequest>(new UserJobsRequest(QStringLiteral("a;b"), 24, QStringLiteral("S"),
                                                               kServerId, prefixes, nullptr))
        << 103
        << "<Data><JobPrefixList>A1;B2</JobPrefixList><UserName>a</UserName><InformationPeriod>24</InformationPeriod>"
           "<IsNewMetadataFormat>true</IsNewMetadataFormat></Data>";
    QTest::newRow("user jobs, no prefixes")
        << std::shared_ptr<ClientRequest>(new UserJobsRequest(QStringLiteral("anna"), 24, QStringLiteral("S"),
                                                               kServerId, QStringList(), nullptr))
        << 103
        << "<Data><JobPrefixList></JobPrefixList><UserName>anna</UserName><InformationPeriod>24</InformationPeriod>"
           "<IsNewMetadataFormat>true</IsNewMetadataFormat></Data>";
    QTest::newRow("additional data")
        << std::shared_ptr<ClientRequest>(new AdditionalDataRequest(prefixes, kServerId, nullptr)) << 100
        << "<Data><JobPrefixList>A1;B2</JobPrefixList></Data>";
    QTest::newRow("metadata")
        << std::shared_ptr<ClientRequest>(new MetadataRequest(prefixes, kServerId, nullptr)) << 101
        << "<Data><IsNewMetadataFormat>true</IsNewMetadataFormat><JobPrefixList>A1;B2</JobPrefixList></Data>";
    QTest::newRow("heavy information")
        << std::shared_ptr<ClientRequest>(new HeavyInfoRequest(QStringLiteral("7_ABC"), true, nullptr)) << 102
        << "<Data><JobPrefix>ABC</JobPrefix></Data>";
    QTest::newRow("heavy information, key with a second '_'")
        << std::shared_ptr<ClientRequest>(new HeavyInfoRequest(QStringLiteral("7_A_B"), true, nullptr)) << 102
        << "<Data><JobPrefix>A</JobPrefix></Data>";
}

void tst_ClientRequests::requestData()
{
    QFETCH(std::shared_ptr<ClientRequest>, request);
    QFETCH(int, kind);
    QFETCH(QString, data);
    QCOMPARE(request->getType(), kind);
    QCOMPARE(dataOf(*request), data);
}

void tst_ClientRequests::flowsLayoutDeliversSubmitPointsAndPrefixes()
{
    FlowsLayoutRequest request(QStringLiteral("anna"), 24, QStringLiteral("Server A"), kServerId, nullptr);
    answer(request, QStringLiteral("<Result><FlowsLayout><SubmitPointList>"
                                   "<SubmitPointItem><PointId>P1</PointId><PointName>In</PointName><FlowId>F1</FlowId>"
                                   "<FlowName>Brochures</FlowName><DisplayName>Brochures in</DisplayName>"
                                   "<DisplayThumbnail>AAEC</DisplayThumbnail>"
                                   "<MetadataXmlString>&lt;ValueDescription/&gt;</MetadataXmlString></SubmitPointItem>"
                                   "<Other><PointId>P2</PointId></Other>"
                                   "</SubmitPointList></FlowsLayout>"
                                   "<AvailablePrefixList>A;B;C</AvailablePrefixList>"
                                   "<AlertPrefixList>B</AlertPrefixList></Result>"));
    const auto points = m_receiver.eventsOf<SubmitPointsArrivedEvent>();
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.first()->serverId(), kServerId);
    const QList<SubmitPointRecord> records = points.first()->submitPoints();
    QCOMPARE(records.size(), 2);
    const SubmitPointRecord& first = records.first();
    QCOMPARE(first.pointId, QStringLiteral("P1"));
    QCOMPARE(first.pointName, QStringLiteral("In"));
    QCOMPARE(first.flowId, QStringLiteral("F1"));
    QCOMPARE(first.flowName, QStringLiteral("Brochures"));
    QCOMPARE(first.displayName, QStringLiteral("Brochures in"));
    QCOMPARE(first.thumbnail, QByteArray("\x00\x01\x02", 3));
    QCOMPARE(first.metadataXml, QStringLiteral("<ValueDescription/>"));
    QCOMPARE(first.serverName, QStringLiteral("Server A"));
    QCOMPARE(first.serverId, int(kServerId));
    QCOMPARE(records.at(1).pointId, QStringLiteral("P2"));

    const auto prefixes = m_receiver.eventsOf<AvailablePrefixListArrivedEvent>();
    QCOMPARE(prefixes.size(), 1);
    QCOMPARE(prefixes.first()->availablePrefixes(), QStringList({"A", "B", "C"}));
    QCOMPARE(prefixes.first()->alertPrefixes(), QStringList({"B"}));
}

void tst_ClientRequests::flowsLayoutPrefixLists_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("submitPointEvents");
    QTest::addColumn<bool>("prefixEvent");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("alert");
    QTest::newRow("empty available list") << "<AvailablePrefixList/>" << 0 << true << QStringList({""})
                                          << QStringList();
    QTest::newRow("alert list without available list") << "<AlertPrefixList>A</AlertPrefixList>" << 0 << false
                                                       << QStringList() << QStringList();
    QTest::newRow("submit point list without items")
        << "<FlowsLayout><SubmitPointList/></FlowsLayout><AvailablePrefixList>A</AvailablePrefixList>" << 0 << true
        << QStringList({"A"}) << QStringList();
}

void tst_ClientRequests::flowsLayoutPrefixLists()
{
    QFETCH(QString, result);
    QFETCH(int, submitPointEvents);
    QFETCH(bool, prefixEvent);
    QFETCH(QStringList, available);
    QFETCH(QStringList, alert);
    FlowsLayoutRequest request(QStringLiteral("anna"), 24, QStringLiteral("Server A"), kServerId, nullptr);
    answer(request, QStringLiteral("<Result>") + result + QStringLiteral("</Result>"));
    QCOMPARE(m_receiver.eventsOf<SubmitPointsArrivedEvent>().size(), submitPointEvents);
    const auto prefixes = m_receiver.eventsOf<AvailablePrefixListArrivedEvent>();
    QCOMPARE(prefixes.size(), prefixEvent ? 1 : 0);
    if (prefixEvent) {
        QCOMPARE(prefixes.first()->availablePrefixes(), available);
        QCOMPARE(prefixes.first()->alertPrefixes(), alert);
    }
}

void tst_ClientRequests::userJobRecordIsReadWhole()
{
    auto request = userJobsRequest();
    answer(*request, userJobsResult(QStringLiteral(
        "<UserJobs><Prefix>0A1B2</Prefix><Type>6</Type><PointId>P1</PointId><PointName>Check</PointName>"
        "<FlowId>F1</FlowId><FlowName>Brochures</FlowName><Name>Spring.pdf</Name><FileType>PDF</FileType>"
        "<FileSize>1234</FileSize><FilesCount>3</FilesCount><Pages>12</Pages><DimentionHor>800</DimentionHor>"
        "<DimentionVer>600</DimentionVer><Modified>2011-03-04T05:06:07.089Z</Modified>"
        "<OnHoldSince>2011-03-05T00:00:00.000Z</OnHoldSince><UserName>bob</UserName><SubmittedTo>Inbox</SubmittedTo>"
        "<Initiated>2011-03-01T10:00:00.000Z</Initiated><CheckPointName>Approve</CheckPointName>"
        "<OnAlertSince>2011-03-06T00:00:00.000Z</OnAlertSince><State>Waiting</State>"
        "<InStateSince>2011-03-07T00:00:00.000Z</InStateSince><ClientLock>carl</ClientLock>"
        "<FamilyStarter>0A1B0</FamilyStarter><MetadataXmlString>&lt;ValueDescription/&gt;</MetadataXmlString>"
        "<IsRequiresMetadata>true</IsRequiresMetadata><IsAllowMultipleOutputs>true</IsAllowMultipleOutputs>"
        "<IsEnableReportViewing>TRUE</IsEnableReportViewing><ReportFileName>r.xml</ReportFileName>"
        "<IsAllowReplacingJob>true</IsAllowReplacingJob><IsJobAccessible>true</IsJobAccessible>"
        "<IsAdditionalDataComplete>true</IsAdditionalDataComplete><IsMetadataComplete>false</IsMetadataComplete>"
        "<PushConnectionList><PushConnection PushConnectionId=\"c1\" PushConnectionName=\"Print\"/>"
        "<Any PushConnectionId=\"c2\"/></PushConnectionList><Unknown>x</Unknown></UserJobs>")));
    const auto events = m_receiver.eventsOf<UserJobsArrivedEvent>();
    QCOMPARE(events.size(), 1);
    const UserJobsArrivedEvent& event = *events.first();
    QCOMPARE(event.serverId(), kServerId);
    QCOMPARE(event.userName(), QStringLiteral("anna"));
    QCOMPARE(event.additionalDataPrefixes(), QStringList());
    QCOMPARE(event.metadataPrefixes(), QStringList({"0A1B2"}));
    QCOMPARE(event.jobs().size(), 1);
    const JobInfo09& job = event.jobs().first();
    QCOMPARE(job.id, QStringLiteral("7_0A1B2"));
    QCOMPARE(job.prefix, QStringLiteral("0A1B2"));
    QCOMPARE(job.connectionId, uint(kServerId));
    QCOMPARE(job.serverName, QStringLiteral("Server A"));
    QVERIFY(!job.refreshed.isEmpty());
    QVERIFY(job.refreshedTime > 0);
    QCOMPARE(job.status, 6);
    QCOMPARE(job.pointId, QStringLiteral("P1"));
    QCOMPARE(job.pointName, QStringLiteral("Check"));
    QCOMPARE(job.flowId, QStringLiteral("F1"));
    QCOMPARE(job.flowName, QStringLiteral("Brochures"));
    QCOMPARE(job.name, QStringLiteral("Spring.pdf"));
    QCOMPARE(job.fileInfo.fileType, QStringLiteral("PDF"));
    QCOMPARE(job.fileInfo.size, qint64(1234));
    QVERIFY(job.fileInfo.sizeKnown);
    QCOMPARE(job.fileInfo.filesCount, qint64(3));
    QVERIFY(!job.fileInfo.filesCountUnknown);
    QCOMPARE(job.heavyInfo.pages, 12);
    QVERIFY(job.heavyInfo.hasPages);
    QCOMPARE(job.heavyInfo.width, 800);
    QCOMPARE(job.heavyInfo.height, 600);
    QVERIFY(job.heavyInfo.hasDimensions);
    QCOMPARE(job.fileInfo.modifiedTime, uint(QDateTime(QDate(2011, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch()));
    QVERIFY(!job.fileInfo.modified.isEmpty());
    QCOMPARE(job.onHoldSinceTime, uint(QDateTime(QDate(2011, 3, 5), QTime(0, 0)).toSecsSinceEpoch()));
    QCOMPARE(job.initiatedTime, uint(QDateTime(QDate(2011, 3, 1), QTime(10, 0)).toSecsSinceEpoch()));
    QCOMPARE(job.onAlertSinceTime, uint(QDateTime(QDate(2011, 3, 6), QTime(0, 0)).toSecsSinceEpoch()));
    QCOMPARE(job.inStateSinceTime, uint(QDateTime(QDate(2011, 3, 7), QTime(0, 0)).toSecsSinceEpoch()));
    QCOMPARE(job.userName, QStringLiteral("bob"));
    QCOMPARE(job.submittedTo, QStringLiteral("Inbox"));
    QCOMPARE(job.checkpointName, QStringLiteral("Approve"));
    QCOMPARE(job.state, QStringLiteral("Waiting"));
    QCOMPARE(job.clientLock, QStringLiteral("carl"));
    QCOMPARE(job.familyStarter, QStringLiteral("0A1B0"));
    QCOMPARE(job.metadataXml, QStringLiteral("<ValueDescription/>"));
    QVERIFY(job.isRequiresMetadata);
    QVERIFY(job.isAllowMultipleOutputs);
    QVERIFY(!job.isEnableReportViewing); // only the exact text "true" is true
    QCOMPARE(job.reportFileName, QStringLiteral("r.xml"));
    QVERIFY(job.isAllowReplacingJob);
    QVERIFY(job.isJobAccessible);
    QVERIFY(job.isAdditionalDataComplete);
    QVERIFY(!job.isMetadataComplete);
    QCOMPARE(job.pushConnections.size(), 2);
    QCOMPARE(job.pushConnections.at(0).id, QStringLiteral("c1"));
    QCOMPARE(job.pushConnections.at(0).name, QStringLiteral("Print"));
    QCOMPARE(job.pushConnections.at(1).id, QStringLiteral("c2"));
    QCOMPARE(job.pushConnections.at(1).name, QString());
}

void tst_ClientRequests::userJobNumbers_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sizeKnown");
    QTest::addColumn<qint64>("filesCount");
    QTest::addColumn<bool>("filesCountUnknown");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hasDimensions");
    QTest::addColumn<int>("status");
    QTest::newRow("files count -1 is unknown") << "<FilesCount>-1</FilesCount>" << qint64(0) << false << qint64(0)
                                               << true << 0 << false << 0;
    QTest::newRow("files count 0 is known") << "<FilesCount>0</FilesCount>" << qint64(0) << false << qint64(0)
                                            << false << 0 << false << 0;
    QTest::newRow("horizontal dimension alone") << "<DimentionHor>800</DimentionHor>" << qint64(0) << false
                                                << qint64(0) << true << 800 << false << 0;
    QTest::newRow("5 GiB file") << "<FileSize>5368709120</FileSize>" << qint64(5368709120LL) << true << qint64(0)
                                << true << 0 << false << 0;
    QTest::newRow("size 0") << "<FileSize>0</FileSize>" << qint64(0) << false << qint64(0) << true << 0 << false
                            << 0;
    QTest::newRow("numbers that do not parse") << "<FileSize>big</FileSize><Type>x</Type><DimentionHor>-3</DimentionHor>"
                                               << qint64(0) << false << qint64(0) << true << 0 << false << 0;
}

void tst_ClientRequests::userJobNumbers()
{
    QFETCH(QString, fields);
    auto request = userJobsRequest();
    answer(*request, userJobsResult(QStringLiteral("<UserJobs><Prefix>P</Prefix>") + fields
                                    + QStringLiteral("</UserJobs>")));
    const auto events = m_receiver.eventsOf<UserJobsArrivedEvent>();
    QCOMPARE(events.size(), 1);
    const JobInfo09& job = events.first()->jobs().first();
    QTEST(job.fileInfo.size, "size");
    QTEST(job.fileInfo.sizeKnown, "sizeKnown");
    QTEST(job.fileInfo.filesCount, "filesCount");
    QTEST(job.fileInfo.filesCountUnknown, "filesCountUnknown");
    QTEST(job.heavyInfo.width, "width");
    QTEST(job.heavyInfo.hasDimensions, "hasDimensions");
    QTEST(job.status, "status");
}

void tst_ClientRequests::userJobTextsRepeatedAcrossJobs_data()
{
    QTest::addColumn<QStringList>("texts");
    QStringList interleaved;
    for (int round = 0; round < 3; ++round) {
        for (int flow = 0; flow < 11; ++flow)
            interleaved << QStringLiteral("Flow %1").arg(flow);
    }
    QTest::newRow("the same text") << QStringList({"Waiting", "Waiting", "Waiting"});
    QTest::newRow("more distinct texts than are kept, interleaved") << interleaved;
    QTest::newRow("one text the start of another") << QStringList({"Print", "Printer", "Print", "Printe"});
    QTest::newRow("empty between equal texts") << QStringList({"A", "", "A", "", ""});
    QTest::newRow("non-ASCII texts") << QStringList({"Grüße", "Grüsse", "Grüße", "見本", "見本"});
}

void tst_ClientRequests::userJobTextsRepeatedAcrossJobs()
{
    QFETCH(QStringList, texts);
    QString records;
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts.at(i).toHtmlEscaped();
        records += QStringLiteral("<UserJobs><Prefix>P%1</Prefix><FlowName>%2</FlowName><State>%2</State>"
                                  "<UserName>%2</UserName><FileType>%2</FileType></UserJobs>")
                       .arg(i)
                       .arg(text);
    }
    auto request = userJobsRequest();
    answer(*request, userJobsResult(records));
    const UserJobsArrivedEvent& event = *m_receiver.eventsOf<UserJobsArrivedEvent>().first();
    QCOMPARE(event.jobs().size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const JobInfo09& job = event.jobs().at(i);
        QCOMPARE(job.prefix, QStringLiteral("P%1").arg(i));
        QCOMPARE(job.flowName, texts.at(i));
        QCOMPARE(job.state, texts.at(i));
        QCOMPARE(job.userName, texts.at(i));
        QCOMPARE(job.fileInfo.fileType, texts.at(i));
        // Fields the record does not carry stay as a new record has them.
        QVERIFY(job.clientLock.isNull());
    }
}

void tst_ClientRequests::userJobsListReadsEveryElementAfterTheFirstRecord()
{
    auto request = userJobsRequest();
    answer(*request, userJobsResult(QStringLiteral("<Header><Prefix>H</Prefix></Header>"
                                                   "<UserJobs><Prefix>A</Prefix></UserJobs>"
                                                   "<Other><Prefix>B</Prefix><IsMetadataComplete>true</IsMetadataComplete></Other>"
                                                   "<UserJobs><Name>no prefix</Name></UserJobs>")));
    const UserJobsArrivedEvent& event = *m_receiver.eventsOf<UserJobsArrivedEvent>().first();
    QCOMPARE(event.jobs().size(), 3);
    QCOMPARE(event.jobs().at(1).prefix, QStringLiteral("B"));
    QCOMPARE(event.jobs().at(2).id, QString());
    QCOMPARE(event.additionalDataPrefixes(), QStringList({"A", "B", ""}));
    QCOMPARE(event.metadataPrefixes(), QStringList({"A", ""}));
}

void tst_ClientRequests::userJobsAnswerWithOnlyObsoletePrefixes()
{
    auto request = userJobsRequest();
    answer(*request, QStringLiteral("<Result><ObsoletePrefixList>X;;Y</ObsoletePrefixList></Result>"));
    const auto events = m_receiver.eventsOf<UserJobsArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()->obsoletePrefixes(), QStringList({"X", "", "Y"}));
    QVERIFY(events.first()->jobs().isEmpty());
    QVERIFY(events.first()->additionalDataPrefixes().isEmpty());
    QVERIFY(events.first()->metadataPrefixes().isEmpty());
}

void tst_ClientRequests::userJobsAnswerWithoutResultPostsNothing()
{
    auto request = userJobsRequest();
    answer(*request, QStringLiteral("<Other/>"));
    QVERIFY(m_receiver.eventsOf<UserJobsArrivedEvent>().isEmpty());
}

void tst_ClientRequests::userJobsTreeIsReadLikeTheStream()
{
    QDomDocument document;
    QVERIFY(document.setContent(completeAnswer(userJobsResult(QStringLiteral("<UserJobs><Prefix>A</Prefix></UserJobs>")))));
    auto request = userJobsRequest();
    request->processRelults(document.documentElement());
    QCoreApplication::sendPostedEvents();
    const auto events = m_receiver.eventsOf<UserJobsArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()->jobs().first().id, QStringLiteral("7_A"));
}

// The first list of the first result, its records from the first of their name on, a field's text
// with that of its children.
void tst_ClientRequests::detailTreesAreReadLikeTheStream()
{
    QDomDocument document;
    QVERIFY(document.setContent(completeAnswer(QStringLiteral(
        "<Other><AdditionalDataList><AdditionalData><JobPrefix>X</JobPrefix><Status>0</Status></AdditionalData>"
        "</AdditionalDataList></Other>"
        "<Result><Note/><AdditionalDataList><Other><JobPrefix>Y</JobPrefix><Status>0</Status></Other>"
        "<AdditionalData><JobPrefix>A</JobPrefix><Status>0</Status><AddDataFileType>P<b>D</b>F</AddDataFileType>"
        "</AdditionalData><Other><JobPrefix>B</JobPrefix><Status>2</Status></Other></AdditionalDataList>"
        "<AdditionalDataList><AdditionalData><JobPrefix>Z</JobPrefix><Status>0</Status></AdditionalData>"
        "</AdditionalDataList></Result>"
        "<Result><AdditionalDataList><AdditionalData><JobPrefix>W</JobPrefix><Status>0</Status></AdditionalData>"
        "</AdditionalDataList></Result>"))));
    AdditionalDataRequest additional({"A", "B"}, kServerId, nullptr);
    additional.processRelults(document.documentElement());
    QVERIFY(document.setContent(completeAnswer(QStringLiteral(
        "<Result><MetadataInfoList><MetadataInfo><JobPrefix>M</JobPrefix><Status>0</Status>"
        "<MetadataXmlString>&lt;ValueDescription/&gt;</MetadataXmlString></MetadataInfo></MetadataInfoList></Result>"))));
    MetadataRequest metadata({"M"}, kServerId, nullptr);
    metadata.processRelults(document.documentElement());
    QCoreApplication::sendPostedEvents();

    const auto files = m_receiver.eventsOf<AdditionalDataArrivedEvent>();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first()->files().keys(), QStringList({"7_A"}));
    QCOMPARE(files.first()->files().value(QStringLiteral("7_A")).fileType, QStringLiteral("PDF"));
    QCOMPARE(files.first()->askAgain(), QStringList({"B"}));
    const auto texts = m_receiver.eventsOf<MetadataArrivedEvent>();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first()->metadata().value(QStringLiteral("7_M")), QStringLiteral("<ValueDescription/>"));
}

void tst_ClientRequests::answerDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("the answer form") << "2011-03-04T05:06:07.089Z" << true;
    QTest::newRow("without the Z") << "2011-03-04T05:06:07.089" << false;
    QTest::newRow("without milliseconds") << "2011-03-04T05:06:07Z" << false;
    QTest::newRow("month 13") << "2011-13-04T05:06:07.089Z" << false;
    QTest::newRow("30 February") << "2011-02-30T05:06:07.089Z" << false;
    QTest::newRow("hour 24") << "2011-03-04T24:06:07.089Z" << false;
    QTest::newRow("a letter for a digit") << "2011-03-04T05:O6:07.089Z" << false;
    QTest::newRow("a space for the T") << "2011-03-04 05:06:07.089Z" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ClientRequests::answerDates()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QString display = QStringLiteral("untouched");
    uint seconds = 42;
    QCOMPARE(AnswerDateReader().read(text, display, seconds), read);
    if (!read) {
        QCOMPARE(display, QStringLiteral("untouched"));
        QCOMPARE(seconds, 42u);
    }
}

void tst_ClientRequests::answerDateIsTakenAsLocalTime()
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    QString display;
    uint seconds = 0;
    const bool read = AnswerDateReader().read(u"2011-03-04T05:06:07.089Z", display, seconds);
    const QDateTime local(QDate(2011, 3, 4), QTime(5, 6, 7, 89));
    const QString expectedDisplay = gflShortDateTimeText(local);
    qputenv("TZ", zone);
    QVERIFY(read);
    // 05:06:07 in Berlin (UTC+1 in March) is 04:06:07 UTC: the Z does not make it UTC.
    QCOMPARE(seconds, uint(QDateTime(QDate(2011, 3, 4), QTime(4, 6, 7), Qt::UTC).toSecsSinceEpoch()));
    QCOMPARE(display, expectedDisplay);
}

void tst_ClientRequests::answerDatesReadOneAfterAnother_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("a job's dates, the same text") << QStringList({"2011-03-04T05:06:07.089Z", "2011-03-04T05:06:07.089Z",
                                                                   "2011-03-04T05:06:07.089Z"});
    QTest::newRow("differing in the last digit") << QStringList({"2011-03-04T05:06:07.089Z", "2011-03-04T05:06:07.088Z",
                                                                  "2011-03-04T05:06:07.089Z"});
    QTest::newRow("a broken text between equal ones")
        << QStringList({"2011-03-04T05:06:07.089Z", "2011-03-04T05:06:07.089", "", "2011-03-04T05:06:07.089Z"});
    QTest::newRow("a broken text again") << QStringList({"2011-02-30T05:06:07.089Z", "2011-02-30T05:06:07.089Z"});
}

// One reader reads the texts in turn as an answer's bytes; each must give what a fresh reader gives.
void tst_ClientRequests::answerDatesReadOneAfterAnother()
{
    QFETCH(QStringList, texts);
    AnswerDateReader reader;
    for (const QString& text : std::as_const(texts)) {
        const QByteArray bytes = text.toUtf8();
        QString display = QStringLiteral("untouched");
        uint seconds = 42;
        QString freshDisplay = display;
        uint freshSeconds = seconds;
        const bool freshRead = AnswerDateReader().read(QByteArrayView(bytes), freshDisplay, freshSeconds);
        QCOMPARE(reader.read(QByteArrayView(bytes), display, seconds), freshRead);
        QCOMPARE(display, freshDisplay);
        QCOMPARE(seconds, freshSeconds);
    }
}

void tst_ClientRequests::answerDatesAroundOffsetChanges_data()
{
    QTest::addColumn<QStringList>("texts");
    // One reader for all, in this order, so hours converted before serve the later dates.
    QTest::newRow("Berlin, spring and autumn 2011")
        << QStringList({"2011-03-27T01:30:00.000Z", "2011-03-27T01:59:59.999Z", "2011-03-27T02:30:00.000Z",
                        "2011-03-27T03:00:00.000Z", "2011-03-27T03:30:00.000Z", "2011-10-30T01:59:59.000Z",
                        "2011-10-30T02:00:00.000Z", "2011-10-30T02:30:00.000Z", "2011-10-30T03:00:00.000Z",
                        "2011-10-30T02:45:10.000Z", "2011-03-27T03:45:10.000Z", "1969-12-31T23:59:59.000Z",
                        "2200-01-01T00:00:00.000Z"});
}

// The hour-by-hour conversion gives what a conversion of each date gives.
void tst_ClientRequests::answerDatesAroundOffsetChanges()
{
    QFETCH(QStringList, texts);
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    AnswerDateReader reader;
    for (const QString& text : texts) {
        QString display;
        uint seconds = 0;
        QVERIFY(reader.read(text, display, seconds));
        const QDateTime local(QDate::fromString(text.left(10), Qt::ISODate),
                              QTime::fromString(text.mid(11, 12), QStringLiteral("hh:mm:ss.zzz")));
        const qint64 expected = local.toSecsSinceEpoch();
        const uint expectedSeconds = expected >= 0 && expected < 0xFFFFFFFFLL ? uint(expected) : 0xFFFFFFFFu;
        QCOMPARE(seconds, expectedSeconds);
        // A time the clocks skipped is still shown as sent.
        if (local.isValid())
            QCOMPARE(display, gflShortDateTimeText(local));
        else
            QVERIFY(display.contains(gflInterfaceLocale().toString(QTime::fromString(text.mid(11, 5), QStringLiteral("hh:mm")), QLocale::ShortFormat)));
    }
    qputenv("TZ", zone);
}

// The readers of one thread share what they converted, but not across a change of time zone: the
// next reader after it converts afresh.
void tst_ClientRequests::answerDatesFollowAChangeOfZone()
{
    const QByteArray zone = qgetenv("TZ");
    const QDateTime sent(QDate(2011, 3, 4), QTime(5, 6, 7, 89));
    for (const char* name : {"Europe/Berlin", "America/New_York", "Europe/Berlin"}) {
        qputenv("TZ", name);
        QString display;
        uint seconds = 0;
        QVERIFY(AnswerDateReader().read(QByteArrayView("2011-03-04T05:06:07.089Z"), display, seconds));
        QCOMPARE(seconds, uint(sent.toSecsSinceEpoch()));
    }
    qputenv("TZ", zone);
}

void tst_ClientRequests::additionalDataRecords()
{
    AdditionalDataRequest request({"A", "B", "C", "D", "E"}, kServerId, nullptr);
    answer(request, QStringLiteral(
        "<Result><AdditionalDataList>"
        "<AdditionalData><JobPrefix>A</JobPrefix><Status>0</Status><AddDataFileType>PDF</AddDataFileType>"
        "<AddDataSize>5368709120</AddDataSize><AddDataFiles>4</AddDataFiles>"
        "<AddDataModified>2011-03-04T05:06:07.089Z</AddDataModified></AdditionalData>"
        "<AdditionalData><JobPrefix>B</JobPrefix></AdditionalData>"
        "<AdditionalData><JobPrefix>C</JobPrefix><Status>0</Status></AdditionalData>"
        "<AdditionalData><JobPrefix>D</JobPrefix><Status>2</Status></AdditionalData>"
        "<AdditionalData><Status>0</Status></AdditionalData>"
        "<AdditionalData><JobPrefix>E</JobPrefix><Status>0</Status><AddDataSize>-5</AddDataSize>"
        "<AddDataFiles>-1</AddDataFiles></AdditionalData>"
        "</AdditionalDataList></Result>"));
    const auto events = m_receiver.eventsOf<AdditionalDataArrivedEvent>();
    QCOMPARE(events.size(), 1);
    const AdditionalDataArrivedEvent& event = *events.first();
    QCOMPARE(event.serverId(), kServerId);
    QCOMPARE(event.files().keys(), QStringList({"7_A", "7_C", "7_E"}));
    QCOMPARE(event.askAgain(), QStringList({"B", "D"}));
    const JobFileInfo a = event.files().value(QStringLiteral("7_A"));
    QCOMPARE(a.fileType, QStringLiteral("PDF"));
    QCOMPARE(a.size, qint64(5368709120LL));
    QVERIFY(a.sizeKnown);
    QCOMPARE(a.filesCount, qint64(4));
    QVERIFY(!a.filesCountUnknown);
    QCOMPARE(a.modifiedTime, uint(QDateTime(QDate(2011, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch()));
    const JobFileInfo c = event.files().value(QStringLiteral("7_C"));
    QVERIFY(c.fileType.isEmpty());
    QVERIFY(!c.sizeKnown);
    QVERIFY(c.filesCountUnknown);
    QCOMPARE(c.modifiedTime, 0u);
    const JobFileInfo e = event.files().value(QStringLiteral("7_E"));
    QVERIFY(!e.sizeKnown);
    QCOMPARE(e.filesCount, qint64(-1));
    QVERIFY(e.filesCountUnknown);
}

void tst_ClientRequests::additionalDataNotReadyPostsNothing()
{
    AdditionalDataRequest request({"A", "B"}, kServerId, nullptr);
    answer(request, QStringLiteral("<Result><AdditionalDataList>"
                                   "<AdditionalData><JobPrefix>A</JobPrefix><Status>2</Status></AdditionalData>"
                                   "<AdditionalData><JobPrefix>B</JobPrefix><Status>-1</Status></AdditionalData>"
                                   "</AdditionalDataList></Result>"));
    QVERIFY(m_receiver.eventsOf<AdditionalDataArrivedEvent>().isEmpty());
}

void tst_ClientRequests::metadataRecords()
{
    MetadataRequest request({"A", "B", "C"}, kServerId, nullptr);
    answer(request, QStringLiteral("<Result><MetadataInfoList>"
                                   "<MetadataInfo><JobPrefix>A</JobPrefix><Status>0</Status>"
                                   "<MetadataXmlString>&lt;ValueDescription/&gt;</MetadataXmlString></MetadataInfo>"
                                   "<MetadataInfo><JobPrefix>B</JobPrefix><Status>2</Status></MetadataInfo>"
                                   "<MetadataInfo><JobPrefix>C</JobPrefix><Status>0</Status></MetadataInfo>"
                                   "</MetadataInfoList></Result>"));
    const auto events = m_receiver.eventsOf<MetadataArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()->metadata().keys(), QStringList({"7_A"}));
    QCOMPARE(events.first()->metadata().value(QStringLiteral("7_A")), QStringLiteral("<ValueDescription/>"));
    QCOMPARE(events.first()->askAgain(), QStringList({"B"}));
}

void tst_ClientRequests::heavyInformation()
{
    HeavyInfoRequest request(QStringLiteral("7_ABC"), true, nullptr);
    QCOMPARE(request.jobId, QStringLiteral("7_ABC"));
    answer(request, QStringLiteral("<Result><HeavyInfoList><HeavyInfo><HeavyInfoStamp>s1</HeavyInfoStamp>"
                                   "<HeavyInfoThumbnail>%1</HeavyInfoThumbnail><HeavyInfoPages>3</HeavyInfoPages>"
                                   "<HeavyInfoDimensionHor>-4</HeavyInfoDimensionHor>"
                                   "<HeavyInfoDimensionVer>60</HeavyInfoDimensionVer></HeavyInfo>"
                                   "<HeavyInfo><HeavyInfoStamp>s2</HeavyInfoStamp></HeavyInfo>"
                                   "</HeavyInfoList></Result>")
                        .arg(pngBase64(QSize(16, 8))));
    const auto events = m_receiver.eventsOf<HeavyInfoArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()->jobKey(), QStringLiteral("7_ABC"));
    const HeavyJobInfo09& heavy = events.first()->heavyInfo();
    QCOMPARE(heavy.stamp, QStringLiteral("s1"));
    QCOMPARE(heavy.thumbnail.size(), QSize(16, 8));
    QCOMPARE(heavy.pages, 3);
    QCOMPARE(heavy.width, -4);
    QCOMPARE(heavy.height, 60);
    QVERIFY(!heavy.hasPages);
    QVERIFY(!heavy.hasDimensions);
}

void tst_ClientRequests::heavyInformationWithEmptyRecord()
{
    HeavyInfoRequest request(QStringLiteral("7_ABC"), true, nullptr);
    answer(request, QStringLiteral("<Result><HeavyInfoList/></Result>"));
    QVERIFY(m_receiver.eventsOf<HeavyInfoArrivedEvent>().isEmpty());
    answer(request, QStringLiteral("<Result><HeavyInfoList><HeavyInfo/></HeavyInfoList></Result>"));
    const auto events = m_receiver.eventsOf<HeavyInfoArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QVERIFY(events.first()->heavyInfo().thumbnail.isNull());
    QVERIFY(events.first()->heavyInfo().stamp.isEmpty());
}

void tst_ClientRequests::thumbnails_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small picture") << pngBase64(QSize(40, 30)) << QSize(40, 30);
    QTest::newRow("large picture is scaled down") << pngBase64(QSize(4000, 1000)) << QSize(1024, 256);
    QTest::newRow("not a picture") << QString::fromLatin1(QByteArray("hello").toBase64()) << QSize();
    QTest::newRow("not base64") << "!!!" << QSize();
    // A PNG header that claims 60000 x 60000 pixels: refused by the allocation limit.
    QByteArray huge = QByteArray::fromBase64(pngBase64(QSize(1, 1)).toLatin1());
    const char side[4] = {0, 0, char(0xEA), char(0x60)};
    huge.replace(16, 4, side, 4);
    huge.replace(20, 4, side, 4);
    QTest::newRow("claims a huge size") << QString::fromLatin1(huge.toBase64()) << QSize();
}

void tst_ClientRequests::thumbnails()
{
    QFETCH(QString, base64);
    QFETCH(QSize, size);
    HeavyInfoRequest request(QStringLiteral("7_P"), true, nullptr);
    answer(request, QStringLiteral("<Result><HeavyInfoList><HeavyInfo><HeavyInfoThumbnail>%1</HeavyInfoThumbnail>"
                                   "</HeavyInfo></HeavyInfoList></Result>")
                        .arg(base64));
    const auto events = m_receiver.eventsOf<HeavyInfoArrivedEvent>();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()->heavyInfo().thumbnail.size(), size.isValid() ? size : QSize(0, 0));
}

QTEST_GUILESS_MAIN(tst_ClientRequests)
#include "tst_ClientRequests.moc"
