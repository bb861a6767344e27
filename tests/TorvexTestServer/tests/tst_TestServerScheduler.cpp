// The test server against Mantlelib's request scheduler: the envelope, pending polls and results
// as the engine will meet them.
#include "ServiceClient.h"

#include "tests/TorvexTestServer/ClientRequestAnswers.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include "Mantlelib/Requests/BasicRequest.h"
#include "Mantlelib/Requests/BasicRequestCollector.h"

#include <QDomDocument>
#include <QTest>

using namespace TorvexTestServer;

namespace {

// What the requests read from their answers; the scheduler deletes the requests themselves.
struct Outcome
{
    // One entry for each processed answer, made of the request type and the first tag under
    // Result, such as "104:FlowsLayout".
    QStringList results;
    int removed = 0;
};

class DataRequest : public QVCore::BasicRequest
{
public:
    DataRequest(int kind, const QString &data, Outcome *outcome)
        : BasicRequest(kind, nullptr), m_data(data), m_outcome(outcome)
    {
    }
    void fillRequestData(QDomDocument &document, QDomElement &element) override
    {
        // The payload may be several sibling elements, which are not a document by themselves, so
        // they are wrapped in Data before parsing. The parsed element belongs to another document
        // and has to be imported before it can be appended.
        QDomDocument content;
        content.setContent(QStringLiteral("<Data>%1</Data>").arg(m_data));
        element.appendChild(document.importNode(content.documentElement(), true));
    }
    void processRelults(const QDomElement &answer) override
    {
        const QDomElement result = answer.firstChildElement(QStringLiteral("Result"));
        // Only the first child of Result is noted. That is why a user jobs answer shows up as
        // ObsoletePrefixList. An answer without a Result leaves nothing after the colon and fails
        // the final comparison.
        m_outcome->results << QStringLiteral("%1:%2").arg(getType()).arg(result.firstChildElement().tagName());
    }

private:
    QString m_data;
    // Not owned. The test keeps it on its stack, where it can be read after the request is gone.
    Outcome *m_outcome;
};

// Supplies the two network calls the base class needs by making real calls to the test server, and
// counts the requests it lets go of.
class Collector : public QVCore::BasicRequestCollector
{
public:
    Collector(const QString &url, Outcome *outcome)
        : BasicRequestCollector(10, QString(), 1, 0), m_url(url), m_outcome(outcome)
    {
        setPollInterval(20);
    }

protected:
    void requestRemoved(QVCore::BasicRequest *) override { ++m_outcome->removed; }
    bool sendRequest(const QString &request, QByteArray &answer) override
    {
        // A new client for each call, so calls share no connection state with one another.
        ServiceClient client(m_url, QStringLiteral("operator"), QStringLiteral("s3cret"));
        std::string result;
        const bool ok = client.service().SendClientRequest(request.toStdWString(), result) == 0;
        answer = QByteArray::fromStdString(result);
        return ok;
    }
    bool checkRequestStatus(const QList<int> &ids, QByteArray &answer) override
    {
        ServiceClient client(m_url, QStringLiteral("operator"), QStringLiteral("s3cret"));
        std::vector<sarvolt::RequestInfo> infos;
        // The base class hands over plain ids, and the service wants one RequestInfo for each.
        for (int id : ids) {
            sarvolt::RequestInfo info;
            info.requestId = id;
            infos.push_back(info);
        }
        std::string result;
        const bool ok = client.service().CheckClientRequestStatus(infos, result) == 0;
        answer = QByteArray::fromStdString(result);
        return ok;
    }

private:
    QString m_url;
    Outcome *m_outcome;
};

} // namespace

class tst_TestServerScheduler : public QObject
{
    Q_OBJECT

private slots:
    void schedulerReadsEveryKind();
};

void tst_TestServerScheduler::schedulerReadsEveryKind()
{
    TestServer server(FixtureBuilder()
                          .user(QStringLiteral("operator"), QStringLiteral("s3cret"))
                          .generate(2, 3, 10, 2)
                          .pendingPolls(MetadataKind, 2)
                          .build());
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    // Declared before the collector so that it is destroyed after it; the collector and the
    // requests write through a pointer to it.
    Outcome outcome;
    Collector collector(server.url(), &outcome);
    collector.addRequests(
        {new DataRequest(FlowsLayoutKind, "<InformationPeriod>24</InformationPeriod><UserName>operator</UserName>", &outcome),
         new DataRequest(UserJobsKind, "<JobPrefixList>J0001;J0002</JobPrefixList><UserName>operator</UserName>"
                                       "<InformationPeriod>24</InformationPeriod><IsNewMetadataFormat>true</IsNewMetadataFormat>",
                         &outcome),
         new DataRequest(AdditionalDataKind, "<JobPrefixList>J0001</JobPrefixList>", &outcome),
         new DataRequest(MetadataKind, "<IsNewMetadataFormat>true</IsNewMetadataFormat><JobPrefixList>J0001</JobPrefixList>",
                         &outcome),
         new DataRequest(HeavyInfoKind, "<JobPrefix>J0002</JobPrefix>", &outcome)});
    // Keeps the event loop running while it waits, for 20 seconds at most, until all five requests
    // have been removed.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.removed, 5, 20000);
    // Answers may finish in any order, and the metadata one needs extra polls, so the list is
    // sorted before it is compared.
    outcome.results.sort();
    QCOMPARE(outcome.results, (QStringList{"100:AdditionalDataList", "101:MetadataInfoList", "102:HeavyInfoList",
                                           "103:ObsoletePrefixList", "104:FlowsLayout"}));
    // Two checks are the least that the planned pending answers require; more are allowed, since
    // the number depends on timing.
    QVERIFY(server.journal().callCount(QStringLiteral("CheckClientRequestStatus")) >= 2);
}

QTEST_GUILESS_MAIN(tst_TestServerScheduler)
#include "tst_TestServerScheduler.moc"
