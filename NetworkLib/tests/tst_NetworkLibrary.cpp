// The library's counted start and stop, the broadcast listener's life, and the pure parts of the
// broadcast messages: the datagram, the own-address filter and the message queues. Nothing here
// broadcasts: datagrams go to 127.0.0.1.
#include "NetworkLib/Library/GNBroadcastListener.h"
#include "NetworkLib/Library/GNDatagram.h"
#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Platform/PWinFirewall.h"

#include "Foundation/Framework/GBasicFrameworkLayer.h"

#include <QHostInfo>
#include <QTest>
#include <QUdpSocket>

// Needed for the QHostAddress column of ownAddresses_data(); the macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(QHostAddress)

namespace {

// The recorder is a free function without an object to keep state in, so the ports it is given are
// collected here. init() empties the list before each test function and each data row.
QList<int> g_firewallPorts;

void recordFirewallPort(std::uint16_t port)
{
    g_firewallPorts.append(port);
}

// A UDP port that was free a moment ago.
std::uint16_t freePort()
{
    // Port 0 lets the system choose. The socket closes when the function returns, which gives the
    // port back for the listener to bind; a result of 0 means that no port could be had.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return probe.localPort();
}

// Copies by the reported length, so NUL bytes inside the data survive the comparison.
QByteArray dataOf(const GNetworkMessage& message)
{
    GBuffer data;
    int length = 0;
    message.data(data, length);
    return QByteArray(data.constData(), length);
}

} // namespace

class tst_NetworkLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Installed once, ahead of the first library start, so that the starts in this class put their
    // ports into g_firewallPorts.
    void initTestCase() { PWinFirewall::setOpenPortFunction(&recordFirewallPort); }
    void cleanupTestCase() { PWinFirewall::setOpenPortFunction(nullptr); }
    void init() { g_firewallPorts.clear(); }

    // Two starts need two stops: the factory and the framework layer come with the first start and
    // go with the last stop. The counts must be 0 when a test begins, so each test here stops the
    // library as often as it starts it.
    void startsAndStopsAreCounted()
    {
        // 8000 stands only until the first start in the process. A start stores its own port and a
        // stop leaves 0, so this test has to run before the others that start the library.
        QCOMPARE(GNNetworkLibrary::listenPort(), std::uint16_t(8000));
        QVERIFY(!GNFactory::instance());
        // Compared as a difference, since the framework layer keeps a count of its own that need
        // not be 0 here.
        const int frameworkStarts = GBasicFrameworkLayer::startCount();
        QVERIFY(initNetworkLibrary(0));
        QVERIFY(initNetworkLibrary(1234)); // only the first start's port counts
        QCOMPARE(GNNetworkLibrary::startCount(), 2);
        QVERIFY(GNNetworkLibrary::isInitialised());
        QVERIFY(GNFactory::instance());
        // Two starts of the library count as one start of the framework layer.
        QCOMPARE(GBasicFrameworkLayer::startCount(), frameworkStarts + 1);
        QCOMPARE(GNNetworkLibrary::listenPort(), std::uint16_t(0));
        QVERIFY(!GNNetworkLibrary::isListenerRunning());
        QVERIFY(g_firewallPorts.isEmpty());

        // The first of two stops just lowers the count; everything is still in place after it.
        shutdownNetworkLibrary();
        QCOMPARE(GNNetworkLibrary::startCount(), 1);
        QVERIFY(GNNetworkLibrary::isInitialised());
        QVERIFY(GNFactory::instance());
        shutdownNetworkLibrary();
        QCOMPARE(GNNetworkLibrary::startCount(), 0);
        QVERIFY(!GNNetworkLibrary::isInitialised());
        QVERIFY(!GNFactory::instance());
        QCOMPARE(GBasicFrameworkLayer::startCount(), frameworkStarts);
        // A stop without a start must change nothing: the count stays 0 instead of going to -1,
        // and the framework layer is not stopped a second time.
        shutdownNetworkLibrary();
        QCOMPARE(GNNetworkLibrary::startCount(), 0);
        QCOMPARE(GBasicFrameworkLayer::startCount(), frameworkStarts);
    }

    void aPortStartsTheListenerAndTheStopEndsIt()
    {
        // The port is freshly probed rather than fixed, so the test does not depend on a certain
        // port being free on the machine.
        const std::uint16_t port = freePort();
        QVERIFY(port != 0);
        initNetworkLibrary(port);
        QVERIFY(GNNetworkLibrary::isListenerRunning());
        QCOMPARE(GNNetworkLibrary::listenPort(), port);
        // The port is reported exactly once, by the start itself.
        QCOMPARE(g_firewallPorts, QList<int>({port}));

        // Outside datagrams of every shape are taken and dropped while it runs.
        QUdpSocket sender;
        // A complete message, a text without the magic, an oversized block and a message without
        // data. The listener may not have bound its port yet, so nothing is checked about their
        // arrival; what counts is that the stop below still returns.
        for (const QByteArray& datagram : {QByteArray("RRRRiiiiinnnggg,5,1,hello"), QByteArray("junk"),
                                           QByteArray(5000, 'R'), QByteArray("RRRRiiiiinnnggg,0,0,")})
            sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port);

        // The stop must have closed the listener's socket before it returns, since the bind below
        // follows at once and is tried a single time.
        shutdownNetworkLibrary();
        QVERIFY(!GNNetworkLibrary::isListenerRunning());
        QCOMPARE(GNNetworkLibrary::listenPort(), std::uint16_t(0));
        // The port is free again.
        QUdpSocket again;
        QVERIFY(again.bind(QHostAddress(QHostAddress::AnyIPv4), port));
    }

    void aListenerThatCannotBindEndsAndStillStops()
    {
        QUdpSocket holder;
        // The holder takes the port on all IPv4 addresses before the listener starts, so the
        // listener's own bind fails.
        QVERIFY(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
        const std::uint16_t port = holder.localPort();
        GNBroadcastListener listener(port);
        listener.start();
        // Must return even though the listener never got a socket and its thread may have ended
        // long before.
        listener.stop();
        QVERIFY(!listener.isRunning());
    }

    void theListenerQueuesOnlyOutsideMessagesWithACode()
    {
        const QList<QHostAddress> own = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
        const QHostAddress outside("127.0.0.2");
        if (own.contains(outside))
            QSKIP("127.0.0.2 is one of this computer's own addresses");
        const std::uint16_t port = freePort();
        GNBroadcastListener listener(port);
        // -1 accepts any code; queues accept nothing until they are told to. It is set before the
        // start so that no early message is turned away for its code.
        listener.queues().setAcceptedCodes({-1});
        listener.start();
        QUdpSocket fromOutside;
        QVERIFY(fromOutside.bind(outside, 0));
        QUdpSocket fromHere;
        QVERIFY(fromHere.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const QHostAddress target(QHostAddress::LocalHost);
        // The listener binds its port only once its thread runs: send until the first one arrives.
        QTRY_VERIFY((fromOutside.writeDatagram("RRRRiiiiinnnggg,9,1,first", target, port),
                     listener.queues().messageCount(9, 1) > 0));
        const bool hereIsOwn = GNDatagram::isOwnAddress(QHostAddress(QHostAddress::LocalHost), own);
        fromHere.writeDatagram("RRRRiiiiinnnggg,9,2,from here", target, port);
        // Parses well but has code 0, which is not queued even though -1 accepts any code.
        fromOutside.writeDatagram("RRRRiiiiinnnggg,0,0,", target, port);
        // The value "x" is no number, so the datagram does not parse.
        fromOutside.writeDatagram("RRRRiiiiinnnggg,9,x,", target, port);
        fromOutside.writeDatagram(QByteArray(6000, 'R'), target, port);
        // Sent after all the others to the same socket. Once it is queued, the earlier ones have
        // been dealt with, and the counts below can be compared without waiting.
        fromOutside.writeDatagram("RRRRiiiiinnnggg,9,3,last", target, port);
        QTRY_COMPARE(listener.queues().messageCount(9, 3), 1);
        QCOMPARE(listener.queues().messageCount(9, 2), hereIsOwn ? 0 : 1);
        QCOMPARE(listener.queues().messageCount(0, 0), 0);
        listener.stop();
        QVERIFY(!listener.isRunning());
    }

    // The port 0 starts no listener and reports nothing, 8000 starts the listener but reports
    // nothing either, and another port does both.
    void thePortOfTheFirewallRule_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("ruled");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("8000") << 8000 << true;
        QTest::newRow("free") << int(freePort()) << true;
    }

    void thePortOfTheFirewallRule()
    {
        QFETCH(int, port);
        QFETCH(bool, ruled);
        initNetworkLibrary(std::uint16_t(port));
        QCOMPARE(GNNetworkLibrary::isListenerRunning(), port != 0);
        shutdownNetworkLibrary();
        // The list is read after the stop, so it would also show a port reported while stopping.
        // For 8000 it has to be empty although the row says true.
        QCOMPARE(g_firewallPorts, ruled && port != 8000 ? QList<int>({port}) : QList<int>());
    }

    // A datagram is the 15-byte magic, one separator byte, the code, a comma, the value, a comma,
    // and then the data up to the end. Code and value are decimal ints with an optional sign.
    void datagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("data");
        const QByteArray m("RRRRiiiiinnnggg");
        QTest::newRow("plain") << m + ",5,7,hello" << true << 5 << 7 << QByteArray("hello");
        QTest::newRow("empty data") << m + ",0,0," << true << 0 << 0 << QByteArray();
        // Only the first two commas after the separator divide the fields; a later one belongs to
        // the data.
        QTest::newRow("commas in data") << m + ",-12,3,a,b" << true << -12 << 3 << QByteArray("a,b");
        // The length is given because the data begins with a NUL, where a plain C string would
        // end.
        QTest::newRow("binary data") << m + ",1,2," + QByteArray("\0\xff\0", 3) << true << 1 << 2 << QByteArray("\0\xff\0", 3);
        QTest::newRow("any separator after the magic") << m + ";1,2,x" << true << 1 << 2 << QByteArray("x");
        QTest::newRow("int limits") << m + ",-2147483648,2147483647," << true << INT_MIN << INT_MAX << QByteArray();
        QTest::newRow("plus sign") << m + ",+4,0," << true << 4 << 0 << QByteArray();
        // One more than INT_MAX, 2147483647: the number must be refused, not wrapped round to a
        // negative one.
        QTest::newRow("code past int") << m + ",2147483648,1,x" << false << 0 << 0 << QByteArray();
        QTest::newRow("value past int") << m + ",1,-2147483649,x" << false << 0 << 0 << QByteArray();
        QTest::newRow("huge code") << m + ",99999999999999999999999,1," << false << 0 << 0 << QByteArray();
        // The value is readable, but without its closing comma the datagram is not complete.
        QTest::newRow("second comma missing") << m + ",12,34" << false << 0 << 0 << QByteArray();
        QTest::newRow("no comma") << m + ",1234" << false << 0 << 0 << QByteArray();
        QTest::newRow("magic alone") << m << false << 0 << 0 << QByteArray();
        // 16 bytes, magic and separator, with nothing left for a code.
        QTest::newRow("magic and one byte") << m + "," << false << 0 << 0 << QByteArray();
        QTest::newRow("wrong magic") << QByteArray("RRRRiiiiinnnggX,1,1,x") << false << 0 << 0 << QByteArray();
        QTest::newRow("short") << QByteArray("RRRR") << false << 0 << 0 << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << 0 << 0 << QByteArray();
        QTest::newRow("empty code") << m + ",,1,x" << false << 0 << 0 << QByteArray();
        QTest::newRow("sign alone") << m + ",-,1,x" << false << 0 << 0 << QByteArray();
        QTest::newRow("letters in the value") << m + ",1,2x,x" << false << 0 << 0 << QByteArray();
    }

    void datagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, parses);
        // The code -1 occurs in no row that parses, so finding it again after a refusal shows that
        // parse() did not write a code into the message.
        GNetworkMessage message(-1, 0);
        QCOMPARE(GNDatagram::parse(datagram.constData(), int(datagram.size()), message), parses);
        if (!parses) {
            QCOMPARE(message.code(), -1);
            return;
        }
        QFETCH(int, code);
        QFETCH(int, value);
        QFETCH(QByteArray, data);
        QCOMPARE(message.code(), code);
        QCOMPARE(message.value(), value);
        QCOMPARE(dataOf(message), data);
    }

    // The length passed to parse() is the limit, not the end of the buffer. ",2" begins at byte
    // 17, so 17 bytes end right after the code "1", and the comma just behind them must not be
    // found. With 20 bytes both commas are inside and the data is empty.
    void theCommasAreLookedForOnlyWithinTheDatagram()
    {
        // The bytes after n hold the missing comma; they are not part of the datagram.
        const QByteArray bytes("RRRRiiiiinnnggg,1,2,data");
        GNetworkMessage message(-1, 0);
        QVERIFY(!GNDatagram::parse(bytes.constData(), int(bytes.indexOf(",2")), message));
        QVERIFY(GNDatagram::parse(bytes.constData(), int(bytes.indexOf(",2")) + 3, message));
        QCOMPARE(dataOf(message), QByteArray());
    }

    // build() writes the same layout that parse() reads, including the comma after the value when
    // there is no data, without which the text would not parse again.
    void aMessageIsBuiltAsTheDatagramItParsesFrom()
    {
        GNetworkMessage message("payload", -3, 42);
        QCOMPARE(GNDatagram::build(message), QByteArray("RRRRiiiiinnnggg,-3,42,payload"));
        QCOMPARE(GNDatagram::build(GNetworkMessage(0, 0)), QByteArray("RRRRiiiiinnnggg,0,0,"));
        GNetworkMessage copy(message);
        // The sender is set on the copy, and the data taken over from the original has to stay as
        // it was.
        copy.setSender("10.0.0.7");
        GBuffer sender;
        int length = 0;
        copy.sender(sender, length);
        QCOMPARE(QByteArray(sender.constData(), length), QByteArray("10.0.0.7"));
        QCOMPARE(dataOf(copy), QByteArray("payload"));
        // The highest byte comes first: 0xC0, 0xA8, 0x01, 0x0A give 192, 168, 1, 10.
        QCOMPARE(GNDatagram::senderText(0xC0A8010Au), QByteArray("192.168.1.10"));
    }

    void ownAddresses_data()
    {
        QTest::addColumn<QHostAddress>("sender");
        QTest::addColumn<bool>("own");
        QTest::newRow("own LAN address") << QHostAddress("192.168.1.20") << true;
        QTest::newRow("own loopback") << QHostAddress("127.0.1.1") << true;
        // An IPv4 address written inside an IPv6 one has to match its plain IPv4 entry in the
        // list.
        QTest::newRow("mapped form") << QHostAddress("::ffff:192.168.1.20") << true;
        QTest::newRow("neighbour") << QHostAddress("192.168.1.21") << false;
        // Being a loopback address does not make a sender an own one; the list decides, and it
        // holds 127.0.1.1.
        QTest::newRow("127.0.0.1 not listed") << QHostAddress("127.0.0.1") << false;
        QTest::newRow("own IPv6") << QHostAddress("fe80::1") << true;
        QTest::newRow("other IPv6") << QHostAddress("fe80::2") << false;
    }

    void ownAddresses()
    {
        QFETCH(QHostAddress, sender);
        QFETCH(bool, own);
        const QList<QHostAddress> mine{QHostAddress("127.0.1.1"), QHostAddress("192.168.1.20"), QHostAddress("fe80::1")};
        QCOMPARE(GNDatagram::isOwnAddress(sender, mine), own);
        // With an empty list no address counts as own.
        QVERIFY(!GNDatagram::isOwnAddress(sender, {}));
    }

    // Each pair of code and value has a queue of its own. There is one bound on the messages in a
    // queue and another on the number of queues, and offer() answers false when either is reached
    // or the code is not accepted.
    void queuesKeepAcceptedCodesWithinTheirBounds()
    {
        GNMessageQueues queues;
        QVERIFY(!queues.offer(GNetworkMessage(5, 1))); // nothing accepted
        queues.setAcceptedCodes({5});
        QVERIFY(!queues.offer(GNetworkMessage(6, 1)));
        for (int i = 0; i < GNMessageQueues::MaxMessages; ++i)
            QVERIFY(queues.offer(GNetworkMessage(5, 1)));
        // A full queue refuses the new message and keeps the old ones, so the count below is still
        // MaxMessages.
        QVERIFY(!queues.offer(GNetworkMessage(5, 1)));
        QCOMPARE(queues.messageCount(5, 1), GNMessageQueues::MaxMessages);

        queues.setAcceptedCodes({-1});
        // The queue for 5, 1 is still there after the accepted codes changed and counts towards
        // the bound, so the loop begins at 1 and adds MaxQueues - 1 pairs.
        for (int pair = 1; pair < GNMessageQueues::MaxQueues; ++pair)
            QVERIFY(queues.offer(GNetworkMessage(7, pair)));
        QCOMPARE(queues.queueCount(), GNMessageQueues::MaxQueues);
        // The value 1000 must lie outside the loop's pairs, so that a new queue would be needed.
        QVERIFY(!queues.offer(GNetworkMessage(7, 1000)));
        // The bound holds for new queues; one that exists still takes messages.
        QVERIFY(queues.offer(GNetworkMessage(7, 1)));
        QCOMPARE(queues.messageCount(7, 1), 2);
    }
};

QTEST_GUILESS_MAIN(tst_NetworkLibrary)
#include "tst_NetworkLibrary.moc"
