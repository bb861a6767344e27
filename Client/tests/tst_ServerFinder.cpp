// Server discovery on 127.0.0.1 with ports the system chooses: a responder in the test checks each
// request before it answers, as a Torvex server would.
#include "DiscoveryResponder.h"

#include "Client/Connections/ServerFinder.h"

#include <QSignalSpy>
#include <QTest>

using Client09::ServerFinder;

namespace {

using Report = QList<QVariant>;

// Has the order of the findServer signal's arguments, so a recorded signal can be compared with it
// directly.
Report report(const QString& host, int port, bool secure)
{
    return {host, port, secure};
}

} // namespace

// Each test gets a responder and a finder of its own on the loopback address. A test queues the
// answers, lets the finder ask, and compares the recorded findServer signals with the servers it
// expects; the parser is also called directly where the sender or the number of answers matters.
// Whatever the responder objects to in a request is collected and fails the test in cleanup().
class tst_ServerFinder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DiscoveryTest::Responder> m_responder;
    std::unique_ptr<ServerFinder> m_finder;
    std::unique_ptr<QSignalSpy> m_reports;

    // Discovers once and waits for the last of the answers, which must be this server.
    void discoverUntil(int lastPort)
    {
        // The round has to be open before the request leaves, since answers outside a round are
        // dropped.
        m_finder->beginRound();
        m_finder->sendDiscoverRequest();
        QTRY_VERIFY(!m_reports->isEmpty() && m_reports->constLast().at(1).toInt() == lastPort);
    }

private slots:
    void init()
    {
        // Comes first because the finder is told the responder's port.
        m_responder = std::make_unique<DiscoveryTest::Responder>();
        // The 0 leaves the choice of the reply port to the system, so runs side by side do not
        // collide. The check of replyPort() below shows that a port was really obtained.
        m_finder = std::make_unique<ServerFinder>(m_responder->port(), 0, QHostAddress(QHostAddress::LocalHost));
        m_reports = std::make_unique<QSignalSpy>(m_finder.get(), &ServerFinder::findServer);
        QVERIFY(m_finder->replyPort() != 0);
    }
    void cleanup()
    {
        // Looked at after each test, so a malformed request fails a test even if its answers came
        // out right.
        QVERIFY2(m_responder->problems.isEmpty(), qPrintable(m_responder->problems.join(QLatin1Char('\n'))));
        m_reports.reset();
        m_finder.reset();
        m_responder.reset();
    }

    void requestCarriesTheReplyPort();
    void eachServerOfAnAnswerIsReported();
    void unusableAnswersAreDropped_data();
    void unusableAnswersAreDropped();
    void ipv4MappedSenderIsReportedAsIpv4();
    void answersOutsideARoundAreDropped();
    void roundReportsAtMost32Servers();
};

void tst_ServerFinder::requestCarriesTheReplyPort()
{
    m_responder->queueAnswer({DiscoveryTest::oneServer(51008)});
    discoverUntil(51008);
    // One call sends one request. Its contents are judged by the responder and reported through
    // cleanup().
    QCOMPARE(m_responder->requests, 1);
}

void tst_ServerFinder::eachServerOfAnAnswerIsReported()
{
    m_responder->queueAnswer({DiscoveryTest::kTwoServers});
    discoverUntil(51009);
    // Servers are reported in the order in which the answer names them, each with its own secure
    // flag.
    const QList<Report> expected = {report(QStringLiteral("127.0.0.1"), 51008, false),
                                    report(QStringLiteral("127.0.0.1"), 51009, true)};
    QCOMPARE(QList<Report>(*m_reports), expected);
}

void tst_ServerFinder::unusableAnswersAreDropped_data()
{
    QTest::addColumn<QByteArray>("answer");
    // Ports expected with the secure flag set, and in the next column those without it. Two empty
    // lists mean that the answer must report nothing.
    QTest::addColumn<QList<int>>("securePorts");
    QTest::addColumn<QList<int>>("plainPorts");

    auto reply = [](const QByteArray& attributes) {
        return "<ServerReplyList><ServerReply " + attributes + "/></ServerReplyList>";
    };
    // Just the exact text "true" makes a server secure. "True" here and "1" below still report the
    // server, but as a plain one.
    QTest::newRow("isUseSSL True") << reply("PortNumber=\"51008\" isUseSSL=\"True\"") << QList<int>() << QList<int>{51008};
    QTest::newRow("isUseSSL 1") << reply("PortNumber=\"51008\" isUseSSL=\"1\"") << QList<int>() << QList<int>{51008};
    QTest::newRow("port abc") << reply("PortNumber=\"abc\"") << QList<int>() << QList<int>();
    QTest::newRow("no port") << reply("isUseSSL=\"true\"") << QList<int>() << QList<int>();
    // This row and the next two mark the limits of a port: 0, a number above 65535 and a negative
    // one are all dropped.
    QTest::newRow("port 0") << reply("PortNumber=\"0\"") << QList<int>() << QList<int>();
    QTest::newRow("port 70000") << reply("PortNumber=\"70000\"") << QList<int>() << QList<int>();
    QTest::newRow("port -1") << reply("PortNumber=\"-1\"") << QList<int>() << QList<int>();
    QTest::newRow("another root") << QByteArray("<ServerReplies><ServerReply PortNumber=\"51008\"/></ServerReplies>")
                                  << QList<int>() << QList<int>();
    // Unknown elements beside the replies are skipped without spoiling the answer. The port 51010
    // is not reported, because its element is not a ServerReply.
    QTest::newRow("other elements between")
        << QByteArray("<ServerReplyList><Note/><ServerReply PortNumber=\"51008\"/><Other PortNumber=\"51010\"/>"
                      "<ServerReply PortNumber=\"51009\" isUseSSL=\"true\"/></ServerReplyList>")
        << QList<int>{51009} << QList<int>{51008};
    // A reply counts only as a direct child of the root, not inside another element.
    QTest::newRow("nested reply") << QByteArray("<ServerReplyList><Group><ServerReply PortNumber=\"51008\"/></Group>"
                                                "</ServerReplyList>")
                                  << QList<int>() << QList<int>();
    QTest::newRow("not XML") << QByteArray("TorvexServer 51008") << QList<int>() << QList<int>();
    // The one reply is complete, but the root is never closed. It must not be reported, so an
    // answer has to be read to its end before any of its servers counts.
    QTest::newRow("cut off") << QByteArray("<ServerReplyList><ServerReply PortNumber=\"51008\"/>") << QList<int>()
                             << QList<int>();
    // Well formed, and the entity is never used: the document type alone is reason enough to drop
    // the answer.
    QTest::newRow("document type")
        << QByteArray("<!DOCTYPE ServerReplyList [<!ENTITY a \"51008\">]>"
                      "<ServerReplyList><ServerReply PortNumber=\"51008\"/></ServerReplyList>")
        << QList<int>() << QList<int>();
}

// Each bad answer comes first, then a good one on port 1, which must be the last report.
void tst_ServerFinder::unusableAnswersAreDropped()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, securePorts);
    QFETCH(QList<int>, plainPorts);

    // Both answers go out for the same request. Seeing port 1 reported proves that the one before
    // it has been read, so no fixed waiting time is needed to show that nothing came.
    m_responder->queueAnswer({answer, DiscoveryTest::oneServer(1)});
    discoverUntil(1);
    // Takes off the report of port 1; what is left came from the answer under test.
    m_reports->removeLast();
    QList<int> secure;
    QList<int> plain;
    for (const Report& found : std::as_const(*m_reports)) {
        QCOMPARE(found.at(0).toString(), QStringLiteral("127.0.0.1"));
        (found.at(2).toBool() ? secure : plain).append(found.at(1).toInt());
    }
    QCOMPARE(secure, securePorts);
    QCOMPARE(plain, plainPorts);
}

void tst_ServerFinder::ipv4MappedSenderIsReportedAsIpv4()
{
    m_finder->parseServerReplies(DiscoveryTest::oneServer(51008), QHostAddress(QStringLiteral("::ffff:192.168.1.20")));
    m_finder->parseServerReplies(DiscoveryTest::oneServer(51009), QHostAddress(QStringLiteral("fe80::1")));
    // A null sender gives no host to report, so the list below has two entries for three calls.
    m_finder->parseServerReplies(DiscoveryTest::oneServer(51010), QHostAddress());
    const QList<Report> expected = {report(QStringLiteral("192.168.1.20"), 51008, false),
                                    report(QStringLiteral("fe80::1"), 51009, false)};
    QCOMPARE(QList<Report>(*m_reports), expected);
}

void tst_ServerFinder::answersOutsideARoundAreDropped()
{
    // Short enough to outwait: the 400 ms further down go past it.
    m_finder->setReplyWindow(300);
    // Before any round; the finder reads it before the round below begins (loopback delivers at
    // once).
    m_responder->sendUnasked(DiscoveryTest::oneServer(51001), m_finder->replyPort());
    // Gives the finder time to read the answer while no round is open; if it were read later, it
    // would count for the round below.
    QTest::qWait(200);
    // After the click, before the request left: counts.
    m_finder->beginRound();
    m_responder->sendUnasked(DiscoveryTest::oneServer(51002), m_finder->replyPort());
    // Exactly one report, so 51001 was dropped and 51002 counted although no request had been sent
    // yet.
    QTRY_COMPARE(m_reports->size(), 1);
    // Within the window after the request, then once it has passed.
    m_responder->queueAnswer({DiscoveryTest::oneServer(51003)});
    m_finder->sendDiscoverRequest();
    QTRY_COMPARE(m_reports->size(), 2);
    QTest::qWait(400);
    m_responder->sendUnasked(DiscoveryTest::oneServer(51004), m_finder->replyPort());
    QTest::qWait(200);
    // The next round shows that the late answer was read and dropped.
    m_responder->queueAnswer({DiscoveryTest::oneServer(51005)});
    discoverUntil(51005);
    QList<int> ports;
    for (const Report& found : std::as_const(*m_reports))
        ports.append(found.at(1).toInt());
    // 51001 came before the first round and 51004 after its window had closed; the other three
    // fell into a round.
    QCOMPARE(ports, (QList<int>{51002, 51003, 51005}));
}

void tst_ServerFinder::roundReportsAtMost32Servers()
{
    QByteArray crowded = "<ServerReplyList>";
    // 40 servers in a single answer, eight more than a round may report.
    for (int port = 52001; port <= 52040; ++port)
        crowded += "<ServerReply PortNumber=\"" + QByteArray::number(port) + "\"/>";
    crowded += "</ServerReplyList>";
    m_responder->queueAnswer({crowded});
    // The 32nd port is 52001 + 31 = 52032. If more were reported, the last one would be a later
    // port and this would time out.
    discoverUntil(52032);
    QCOMPARE(m_reports->size(), ServerFinder::kMaxServersPerRound);

    // A new round counts afresh; answers of one server each count together.
    m_reports->clear();
    // Without a new round the limit would still be used up, and none of the calls below would
    // report anything.
    m_finder->beginRound();
    for (int port = 53001; port <= 53040; ++port)
        m_finder->parseServerReplies(DiscoveryTest::oneServer(port), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(m_reports->size(), ServerFinder::kMaxServersPerRound);
    // 40 answers with one server each: the first 32 pass, up to 53001 + 31 = 53032, so the limit
    // holds for the round and not for each answer.
    QCOMPARE(m_reports->constLast().at(1).toInt(), 53032);
}

// Runs with a QCoreApplication: the sockets need an event loop but no display.
QTEST_GUILESS_MAIN(tst_ServerFinder)
#include "tst_ServerFinder.moc"
