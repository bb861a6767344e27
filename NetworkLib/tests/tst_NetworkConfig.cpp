// The computer's own IPv4 addresses: through the local host name as it resolves here, and over a
// scripted IP information component for the address texts no machine can be made to give.
#include "NetworkLib/Platform/PNWin32NetworkConfigImp.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QTest>

#include <algorithm>

namespace {

using Addresses = std::vector<std::uint32_t>;

// The first part of the dotted text is the highest byte: 0xC0, 0x00, 0x02, 0x01 read 192, 0, 2, 1.
// The other address numbers in these tests use the same order.
constexpr std::uint32_t kTestNet = 0xC0000201; // 192.0.2.1, never a real host's

// A resolution here takes two steps: resolveOwnHost() leaves two requests pending, each
// processEvents() takes one off, and the two address getters answer with text once the count is 0.
// Code that reads them too early sees empty buffers and fails the rows that expect addresses.
class ScriptedIPInfo : public GNKit::IPInfo
{
public:
    ScriptedIPInfo(int code, const QByteArray& host, const QByteArray& others)
        : m_code(code), m_host(host), m_others(others)
    {
    }
    int configure(const GBuffer&) override { return 0; }
    GBuffer lastError() const override { return GBuffer(); }
    void interrupt() override {}
    int resolveOwnHost() override
    {
        // Two and not one, so that a single round of processEvents() is not enough to get at the
        // addresses.
        m_pending = 2;
        return m_code;
    }
    int pendingRequests() const override { return m_pending; }
    int processEvents() override
    {
        // There is no floor at 0: a call too many makes the count -1, and the getters, which test
        // for non-zero, give empty buffers again.
        --m_pending;
        return 0;
    }
    // Only what a finished resolution left.
    GBuffer hostAddress() const override { return m_pending ? GBuffer() : gflQByteArrayToGBuffer(m_host); }
    GBuffer otherAddresses() const override { return m_pending ? GBuffer() : gflQByteArrayToGBuffer(m_others); }

private:
    int m_code;
    QByteArray m_host;
    QByteArray m_others;
    int m_pending = 0;
};

} // namespace

class tst_NetworkConfig : public QObject
{
    Q_OBJECT

private slots:
    void theMachinesAddresses()
    {
        PNWin32NetworkConfigImp config;
        std::uint32_t main = 0;
        QVERIFY(config.primaryAddress(main));
        QVERIFY(main != 0);
        // The two entries put in beforehand show that allAddresses() appends. They keep places 0
        // and 1, and the main address has to follow at place 2, hence the size of at least 3.
        Addresses addresses{7, 8};
        QVERIFY(config.allAddresses(addresses));
        QVERIFY(addresses.size() >= 3);
        QCOMPARE(addresses[0], 7u);
        QCOMPARE(addresses[1], 8u);
        QCOMPARE(addresses[2], main);
        QVERIFY(config.isLocalAddress(main));
        QVERIFY(!config.isLocalAddress(kTestNet));
    }

    void readsAddresses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<uint>("address");
        QTest::newRow("dotted") << QByteArray("192.0.2.1") << true << uint(kTestNet);
        // The highest bit is set here, so the number fits an unsigned 32-bit integer but not a
        // signed one.
        QTest::newRow("extremes") << QByteArray("255.0.0.255") << true << 0xFF0000FFu;
        QTest::newRow("part above 255") << QByteArray("256.1.1.1") << false << 0u;
        QTest::newRow("three parts") << QByteArray("1.2.3") << false << 0u;
        QTest::newRow("five parts") << QByteArray("1.2.3.4.5") << false << 0u;
        QTest::newRow("empty part") << QByteArray("1..3.4") << false << 0u;
        // The value of "0001" is 1 and in range, so it is the number of digits that has to refuse
        // it.
        QTest::newRow("four digits") << QByteArray("0001.2.3.4") << false << 0u;
        QTest::newRow("sign") << QByteArray("+1.2.3.4") << false << 0u;
        QTest::newRow("IPv6") << QByteArray("fe80::1") << false << 0u;
        QTest::newRow("empty") << QByteArray("") << false << 0u;
    }
    void readsAddresses()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(uint, address);
        // Starts at 0, the number the refused rows expect, so a text that fails halfway must not
        // leave a partly built address behind.
        std::uint32_t result = 0;
        QCOMPARE(PNWin32NetworkConfigImp::readAddress(text, result), read);
        QCOMPARE(result, address);
    }

    // The main address first, then the further ones in order; texts that are no IPv4 address are
    // skipped; entries already in the array stay.
    void addressesFromTheComponent_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("others");
        QTest::addColumn<bool>("hasMain");
        QTest::addColumn<QList<uint>>("appended");
        // Two blanks in a row and entries that are no IPv4 address stand between the good ones;
        // none of them may end the list early.
        QTest::newRow("main and others") << 0 << QByteArray("10.0.0.1") << QByteArray("fe80::1  10.0.0.2 x 300.1.1.1 10.0.0.3")
                                         << true << QList<uint>{0x0A000001, 0x0A000002, 0x0A000003};
        QTest::newRow("no main") << 0 << QByteArray("") << QByteArray("10.0.0.2") << false
                                 << QList<uint>{0x0A000002};
        // The component has addresses to give here too, so it is the non-zero code alone that must
        // keep them out.
        QTest::newRow("nothing resolves") << 11001 << QByteArray("10.0.0.1") << QByteArray("10.0.0.2") << false
                                          << QList<uint>{};
    }
    void addressesFromTheComponent()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, others);
        QFETCH(bool, hasMain);
        QFETCH(QList<uint>, appended);
        // The maker holds the row's values by reference; they are declared before config and so
        // outlive it.
        PNWin32NetworkConfigImp config([&] { return std::make_unique<ScriptedIPInfo>(code, host, others); });
        std::uint32_t main = 0;
        QCOMPARE(config.primaryAddress(main), hasMain);
        // With one entry already in the array the result is true even where nothing is appended;
        // the empty array below gives false in that case. The result thus tells whether the array
        // holds an address, not whether one was added.
        Addresses addresses{kTestNet};
        QVERIFY(config.allAddresses(addresses));
        QCOMPARE(QList<uint>(addresses.begin() + 1, addresses.end()), appended);
        Addresses fresh;
        QCOMPARE(config.allAddresses(fresh), !appended.isEmpty());
        QCOMPARE(config.isLocalAddress(0x0A000002), appended.contains(0x0A000002));
        QVERIFY(!config.isLocalAddress(kTestNet));
    }
};

// Makes a main() with a QCoreApplication, so no display is needed. The .moc include must stay
// below the class, because Q_OBJECT in a .cpp file needs its generated code there.
QTEST_GUILESS_MAIN(tst_NetworkConfig)
#include "tst_NetworkConfig.moc"
