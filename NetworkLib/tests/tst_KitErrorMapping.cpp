// Kit codes to message ids for the four connection classes, and the check the FTP and SFTP
// connections make after each kit call.
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/FakeKit.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <QTest>

#include <thread>

using GNKitErrors::AnySite;

namespace {

using NetworkTest::thrown;

std::uint32_t map(const QString& kind, int code, int site, bool passive, const QByteArray& reply, bool cancelled,
                  bool aborted)
{
    if (kind == "ftp")
        return GNKitErrors::mapFtp(code, site, passive, GBuffer(reply.constData(), int(reply.size())), aborted);
    if (kind == "sftp")
        return GNKitErrors::mapSftp(code, site, aborted);
    if (kind == "email")
        return GNKitErrors::mapEmail(code);
    return GNKitErrors::mapHttp(code, cancelled);
}

} // namespace

class tst_KitErrorMapping : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("site");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<uint>("id");
        const QByteArray none;
        // Codes all four classes share, and the ranges taken in order.
        for (const char* kind : {"ftp", "sftp", "email", "http"}) {
            const auto row = [&](const char* what, int code, uint id) {
                QTest::addRow("%s %s", kind, what) << kind << code << 0 << false << none << false << false << id;
            };
            row("100", 100, 10111118);
            row("118", 118, 10111105);
            row("135", 135, 10111062);
            row("213", 213, 10111129);
            row("1119", 1119, 10111122);
            row("10024", 10024, 10111061);
            row("socket first", 10035, 10111062);
            row("socket middle", 10050, 10111077);
            row("socket last", 10071, 10111098);
            row("10092", 10092, 10111099);
            row("10093", 10093, 10111100);
            row("resolver first", 11001, 10111101);
            row("resolver last", 11004, 10111104);
        }
        // FTP protocol errors go by the server's reply.
        const auto ftp141 = [&](const char* what, const char* reply, bool passive, uint id) {
            QTest::addRow("ftp 141 %s", what) << "ftp" << 141 << 0 << passive << QByteArray(reply) << false << false << id;
        };
        ftp141("550", "550 No such file", false, 10111027);
        ftp141("450", "450 Busy", false, 10111027);
        ftp141("530", "530 Login incorrect", false, 10111026);
        ftp141("425 passive", "425 Can't open data connection", true, 10111174);
        ftp141("425 active", "425 Can't open data connection", false, 10111110);
        ftp141("other reply", "500 Unknown command", true, 10111110);
        ftp141("short reply", "55", false, 10111110);
        // 1105 means something else to SFTP.
        QTest::newRow("ftp 1105") << "ftp" << 1105 << 2 << false << none << false << false << 10111130u;
        QTest::newRow("email 1105") << "email" << 1105 << 0 << false << none << false << false << 10111130u;
        QTest::newRow("http 1105") << "http" << 1105 << 0 << false << none << false << false << 10111130u;
        QTest::newRow("sftp 1105") << "sftp" << 1105 << 2 << false << none << false << false << 10111168u;
        // Codes of one class.
        QTest::newRow("ftp 105 at log-on") << "ftp" << 105 << 2 << false << none << false << false << 10111001u;
        QTest::newRow("ftp 10091") << "ftp" << 10091 << 4 << false << none << false << false << 10111001u;
        QTest::newRow("ftp 302") << "ftp" << 302 << 0 << false << none << false << false << 10111023u;
        QTest::newRow("ftp 312") << "ftp" << 312 << 0 << false << none << false << false << 10111115u;
        QTest::newRow("sftp 201") << "sftp" << 201 << 0 << false << none << false << false << 10111010u;
        QTest::newRow("sftp 1102") << "sftp" << 1102 << 0 << false << none << false << false << 10111165u;
        QTest::newRow("sftp 1108") << "sftp" << 1108 << 0 << false << none << false << false << 10111171u;
        QTest::newRow("email 3") << "email" << 3 << 0 << false << none << false << false << 10111150u;
        QTest::newRow("email 161") << "email" << 161 << 0 << false << none << false << false << 10111136u;
        QTest::newRow("email 166") << "email" << 166 << 0 << false << none << false << false << 10111141u;
        QTest::newRow("email 281") << "email" << 281 << 0 << false << none << false << false << 10111155u;
        QTest::newRow("email 289") << "email" << 289 << 0 << false << none << false << false << 10111163u;
        QTest::newRow("email 302") << "email" << 302 << 0 << false << none << false << false << 10111119u;
        QTest::newRow("http 151") << "http" << 151 << 0 << false << none << false << false << 10111145u;
        QTest::newRow("http 10091") << "http" << 10091 << 0 << false << none << false << false << 10111144u;
        QTest::newRow("http 301 cancelled") << "http" << 301 << 0 << false << none << true << false << 10111016u;
        QTest::newRow("http 301 not cancelled") << "http" << 301 << 0 << false << none << false << false << 10111010u;
        // Any other code: the call site decides for FTP and SFTP.
        const uint bySite[] = {10111001, 10111004, 10111026, 10111057, 10111035, 10111006, 10111001};
        for (int site = 0; site <= 6; ++site) {
            for (const char* kind : {"ftp", "sftp"})
                QTest::addRow("%s other code at site %d", kind, site)
                    << kind << 999 << site << false << none << false << false << bySite[site];
        }
        QTest::newRow("email other code") << "email" << 999 << 2 << false << none << false << false << 10111001u;
        QTest::newRow("email success") << "email" << 0 << 0 << false << none << false << false << 0u;
        QTest::newRow("email header text") << "email" << 10022 << 0 << false << none << false << false << 10111030u;
        QTest::newRow("http other code") << "http" << 999 << 2 << false << none << false << false << 10111001u;
        // The aborted flag wins over every code.
        for (int code : {0, 141, 1105, 10035, 999}) {
            QTest::addRow("ftp aborted %d", code) << "ftp" << code << 2 << true << QByteArray("550 x") << false << true << 10111172u;
            QTest::addRow("sftp aborted %d", code) << "sftp" << code << 5 << false << none << false << true << 10111172u;
        }
    }

    void mapping()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(int, site);
        QFETCH(bool, passive);
        QFETCH(QByteArray, reply);
        QFETCH(bool, cancelled);
        QFETCH(bool, aborted);
        QFETCH(uint, id);
        QCOMPARE(map(kind, code, site, passive, reply, cancelled, aborted), std::uint32_t(id));
    }

    void checkThrowsTheMappedId()
    {
        NetworkTest::KitScript script;
        NetworkTest::FakeFtp kit(script);
        script.answer(0);
        script.answer(141, "550 /missing: No such file or directory");
        QCOMPARE(kit.setFlag(GNKit::FtpRole::Passive, true), 0);
        const int result = kit.setText(GNKit::FtpRole::RemotePath, GBuffer("/missing"));
        QCOMPARE(thrown([&] { GNKitErrors::checkFtp(result, AnySite, kit, false); }), 10111027u);
        QCOMPARE(thrown([&] { GNKitErrors::checkFtp(0, AnySite, kit, false); }), 0u);
        // The passive mode is read from the component.
        QCOMPARE(thrown([&] { GNKitErrors::checkFtp(141, AnySite, kit, false); }), 10111027u);
        script.answer(141, "425 Can't build data connection");
        QCOMPARE(thrown([&] { GNKitErrors::checkFtp(kit.run(GNKit::FtpMethod::ListLong), AnySite, kit, false); }),
                 10111174u);
        QCOMPARE(thrown([&] { GNKitErrors::checkSftp(1106, AnySite, false); }), 10111169u);
        QCOMPARE(thrown([&] { GNKitErrors::checkSftp(0, GNKitErrors::LogOn, false); }), 0u);
    }

    void aSuccessAfterAnAbortStillFails()
    {
        QCOMPARE(thrown([] { GNKitErrors::checkSftp(0, AnySite, true); }), 10111172u);

        // The kit reports success for the call that the abort interrupted.
        NetworkTest::KitScript script;
        NetworkTest::FakeFtp kit(script);
        script.answerAfterInterrupt(0);
        std::atomic<bool> aborted{false};
        std::uint32_t id = 1;
        std::thread caller([&] {
            const int result = kit.run(GNKit::FtpMethod::Download);
            id = thrown([&] { GNKitErrors::checkFtp(result, GNKitErrors::Download, kit, aborted); });
        });
        script.waitUntilBlocked();
        aborted = true;
        kit.interrupt();
        caller.join();
        QCOMPARE(id, 10111172u);
        QCOMPARE(script.calls(), QStringList({"run Download", "interrupt"}));
    }
};

QTEST_GUILESS_MAIN(tst_KitErrorMapping)
#include "tst_KitErrorMapping.moc"
