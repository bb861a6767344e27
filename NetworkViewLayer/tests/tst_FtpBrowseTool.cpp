// The remote browse tool: its commands against the loopback FTP server, in order and delivered
// queued; the proxy over the scripted kit; a worker without a connection; stopping a connect that
// waits on a silent server.
#include "NetworkViewLayer/Sources/GnvFtpBrowseTool.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"

#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/TestSupport/FakeKit.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>
#include <utility>

namespace {

// FTP connections over the scripted kit; none at all without a script.
BrowseTesting::ConnectionFactory* scriptedFactory(NetworkTest::KitScript* script)
{
    return new BrowseTesting::ConnectionFactory([script]() -> GNFtpConnectionImp* {
        return script ? new GNIPWorksFTPConnectionImp(std::make_unique<NetworkTest::FakeFtp>(*script)) : nullptr;
    });
}

// A server whose log-on cannot be interrupted: it holds the call until the test lets it go.
class StuckLogOnKit : public NetworkTest::FakeFtp
{
public:
    StuckLogOnKit(NetworkTest::KitScript& script, QSemaphore& entered, QSemaphore& release)
        : FakeFtp(script), m_entered(entered), m_release(release)
    {
    }

    int logOn(const GBuffer& host, int port) override
    {
        m_entered.release();
        m_release.acquire();
        return FakeFtp::logOn(host, port);
    }
    void interrupt() override {}

private:
    QSemaphore& m_entered;
    QSemaphore& m_release;
};

// What a tool answered, one line per result: "<id> <ok|error> <message or null> <data or ->", each
// listing's entries before it as "entries <names, sorted>" (the server's order is its own; "folder
// entries" for a folder listed without entering it), and "off thread" for anything not delivered on
// the test's thread.
class Trace : public QObject
{
public:
    explicit Trace(GnvFtpBrowseTool& tool)
    {
        connect(&tool, &GnvFtpBrowseTool::signalFtpItem, this, [this](const GNFtpItem& item) {
            checkThread();
            m_entries << QString::fromUtf8(gflToQByteArray(item.name));
        });
        connect(&tool, &GnvFtpBrowseTool::signalFolderItem, this, [this](const GNFtpItem& item) {
            checkThread();
            m_folderEntries << QString::fromUtf8(gflToQByteArray(item.name));
        });
        connect(&tool, &GnvFtpBrowseTool::commandFinished, this,
                [this](int id, bool error, const QString& message, const QVariant& data) {
                    checkThread();
                    for (auto [kind, entries] : {std::pair{"entries ", &m_entries},
                                                 std::pair{"folder entries ", &m_folderEntries}}) {
                        if (entries->isEmpty())
                            continue;
                        entries->sort();
                        lines << QLatin1String(kind) + entries->join(QLatin1Char(','));
                        entries->clear();
                    }
                    QString shownData = data.isValid() ? data.toString() : QStringLiteral("-");
                    if (shownData.startsWith(QLatin1String("SHA256:")))
                        shownData = QStringLiteral("fingerprint");
                    lines << QStringLiteral("%1 %2 %3 %4")
                                 .arg(id)
                                 .arg(error ? QStringLiteral("error") : QStringLiteral("ok"),
                                      message.isNull() ? QStringLiteral("null") : message, shownData);
                    ++finished;
                });
    }

    bool waitFor(int results) const
    {
        return QTest::qWaitFor([&] { return finished >= results; }, 30000);
    }

    QStringList lines;
    int finished = 0;

private:
    void checkThread()
    {
        if (QThread::currentThread() != thread())
            lines << QStringLiteral("off thread");
    }

    QStringList m_entries;
    QStringList m_folderEntries;
};

} // namespace

class tst_FtpBrowseTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_servers.build());
        QVERIFY(m_servers.startFtp());
    }

    void commands_data();
    void commands();
    void proxyOnlyWithAHost_data();
    void proxyOnlyWithAHost();
    void workerWithoutConnection_data();
    void workerWithoutConnection();
    void overtakenFolderListingsAreSkipped();
    void stopDuringConnect();
    void stopEndsAListingAtOnce_data();
    void stopEndsAListingAtOnce();
    void workerThatDoesNotStopFreesItselfWhenItEnds();

private:
    BrowseTesting::Servers m_servers;
};

void tst_FtpBrowseTool::commands_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("expected");

    const QString opened = QStringLiteral("3 ok null -");
    QTest::newRow("open") << QStringList() << QStringList{opened};
    QTest::newRow("list the log-on folder")
        << QStringList{QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("entries <i>tag,a,café,d,empty"), QStringLiteral("7 ok null /home/u")};
    QTest::newRow("cd then list, in that order")
        << QStringList{QStringLiteral("cd a"), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("8 ok null /home/u/a"), QStringLiteral("entries b,c,notes.txt"),
                       QStringLiteral("7 ok null /home/u/a")};
    QTest::newRow("a folder listed without entering it")
        << QStringList{QStringLiteral("list a"), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("folder entries b,c,notes.txt"), QStringLiteral("9 ok null a"),
                       QStringLiteral("entries <i>tag,a,café,d,empty"), QStringLiteral("7 ok null /home/u")};
    QTest::newRow("an empty folder sends no entry")
        << QStringList{QStringLiteral("cd empty"), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("8 ok null /home/u/empty"), QStringLiteral("7 ok null /home/u/empty")};
    QTest::newRow("up from the log-on folder")
        << QStringList{QStringLiteral("cd .."), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("8 ok null /home"), QStringLiteral("entries u"),
                       QStringLiteral("7 ok null /home")};
    QTest::newRow("a name of bytes")
        << QStringList{QStringLiteral("cd ") + BrowseTesting::storedName(QStringLiteral("café")), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("8 ok null /home/u/") + BrowseTesting::storedName(QStringLiteral("café")),
                       QStringLiteral("7 ok null /home/u/") + BrowseTesting::storedName(QStringLiteral("café"))};
    QTest::newRow("a missing folder fails at the listing")
        << QStringList{QStringLiteral("cd missing"), QStringLiteral("list")}
        << QStringList{opened, QStringLiteral("8 ok null /home/u/missing"),
                       QStringLiteral("7 error The remote file is unavailable /home/u/missing")};
}

void tst_FtpBrowseTool::commands()
{
    QFETCH(QStringList, commands);
    QFETCH(QStringList, expected);
    {
        GnvFtpBrowseTool tool(0);
        Trace trace(tool);
        const FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QString());
        tool.open(settings.value(QStringLiteral("FTPServer")), settings.value(QStringLiteral("FTPPort")).toInt(),
                  QStringLiteral("u"), BrowseTesting::kPassword, true, QString(), 0, QString(), QString(), 0);
        for (const QString& command : commands) {
            if (command == QLatin1String("list"))
                tool.list();
            else if (command.startsWith(QLatin1String("list ")))
                tool.listFolder(command.mid(5));
            else
                tool.cd(command.mid(3));
        }
        QVERIFY(trace.waitFor(commands.size() + 1));
        QCOMPARE(trace.lines, expected);
    }
    QCOMPARE(GNNetworkLibrary::startCount(), 0);
}

void tst_FtpBrowseTool::proxyOnlyWithAHost_data()
{
    QTest::addColumn<QString>("proxyHost");
    QTest::addColumn<QStringList>("proxyCalls");

    QTest::newRow("empty host: no proxy") << QString() << QStringList();
    QTest::newRow("a host: the proxy as given")
        << QStringLiteral("proxy.test")
        << QStringList{QStringLiteral("set ProxyHost=proxy.test"), QStringLiteral("set ProxyType=3"),
                       QStringLiteral("set ProxyUser=pu"), QStringLiteral("set ProxyPassword=pp"),
                       QStringLiteral("set ProxyPort=1080")};
}

void tst_FtpBrowseTool::proxyOnlyWithAHost()
{
    QFETCH(QString, proxyHost);
    QFETCH(QStringList, proxyCalls);
    NetworkTest::KitScript script;
    initNetworkLibrary(0);
    GNFactory::setInstance(scriptedFactory(&script));
    {
        GnvFtpBrowseTool tool(0);
        Trace trace(tool);
        tool.open(QStringLiteral("server.test"), 21, QStringLiteral("u"), QStringLiteral("pw"), true, proxyHost, 3,
                  QStringLiteral("pu"), QStringLiteral("pp"), 1080);
        QVERIFY(trace.waitFor(1));
        QCOMPARE(trace.lines, QStringList{QStringLiteral("3 ok null -")});
    }
    shutdownNetworkLibrary();
    QStringList seen;
    for (const QString& call : script.calls()) {
        if (call.startsWith(QLatin1String("set Proxy")))
            seen << call;
    }
    QCOMPARE(seen, proxyCalls);
}

void tst_FtpBrowseTool::workerWithoutConnection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ftpProduct");

    QTest::newRow("an unknown kind") << 2 << true;
    QTest::newRow("no FTP connection to be had") << 0 << false;
}

void tst_FtpBrowseTool::workerWithoutConnection()
{
    QFETCH(int, kind);
    QFETCH(bool, ftpProduct);
    NetworkTest::KitScript script;
    initNetworkLibrary(0);
    GNFactory::setInstance(scriptedFactory(ftpProduct ? &script : nullptr));
    {
        GnvFtpBrowseTool tool(kind);
        Trace trace(tool);
        tool.open(QStringLiteral("server.test"), 21, QStringLiteral("u"), QStringLiteral("pw"), true, QString(), 0,
                  QString(), QString(), 0);
        tool.list();
        QVERIFY(trace.waitFor(2));
        QCOMPARE(trace.lines, (QStringList{QStringLiteral("3 error Unsupported server type -"),
                                           QStringLiteral("7 error Unsupported server type ")}));
    }
    shutdownNetworkLibrary();
    QCOMPARE(script.calls(), QStringList());
    QCOMPARE(GNNetworkLibrary::startCount(), 0);
}

// Folders selected one after another on a slow server: a folder listing that a later one overtakes
// before it begins is answered at once without entries, and sends nothing to the server.
void tst_FtpBrowseTool::overtakenFolderListingsAreSkipped()
{
    BrowseTesting::Servers servers;
    QVERIFY(servers.build());
    QVERIFY(servers.startFtp({QStringLiteral("--delay"), QStringLiteral("*=0.2")}));
    {
        GnvFtpBrowseTool tool(0);
        Trace trace(tool);
        tool.open(QStringLiteral("127.0.0.1"), servers.settings(QStringLiteral("FTP"), QString(), QString())
                                                   .value(QStringLiteral("FTPPort")).toInt(),
                  QStringLiteral("u"), BrowseTesting::kPassword, true, QString(), 0, QString(), QString(), 0);
        // Posted while the slow log-on runs.
        tool.listFolder(QStringLiteral("d"));
        tool.listFolder(QStringLiteral("empty"));
        tool.listFolder(QStringLiteral("a"));
        QVERIFY(trace.waitFor(4));
        QCOMPARE(trace.lines, (QStringList{QStringLiteral("3 ok null -"), QStringLiteral("9 ok null d"),
                                           QStringLiteral("9 ok null empty"), QStringLiteral("folder entries b,c,notes.txt"),
                                           QStringLiteral("9 ok null a")}));
    }
    QFile log(servers.commandLog());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().count("LIST"), 1);
    QCOMPARE(GNNetworkLibrary::startCount(), 0);
}

void tst_FtpBrowseTool::stopDuringConnect()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QSignalSpy reached(&silent, &QTcpServer::newConnection);
    {
        GnvFtpBrowseTool tool(0);
        Trace trace(tool);
        tool.open(QStringLiteral("127.0.0.1"), silent.serverPort(), QStringLiteral("u"), QStringLiteral("pw"), true,
                  QString(), 0, QString(), QString(), 0);
        QVERIFY(reached.wait(30000));
        tool.stop();
        QVERIFY(trace.waitFor(1));
        QCOMPARE(trace.lines, QStringList{QStringLiteral("3 error Operation aborted by user -")});
    }
    QCOMPARE(GNNetworkLibrary::startCount(), 0);
}

// Stopping during a listing of a folder of links, however slow the server is, ends the worker: no
// command reaches the server after stop returns.
void tst_FtpBrowseTool::stopEndsAListingAtOnce_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<int>("stopAfterMs");
    QTest::newRow("slow changes of folder") << QStringLiteral("CWD=0.05") << 1000;
    QTest::newRow("every command slow") << QStringLiteral("*=0.2") << 500;
}

void tst_FtpBrowseTool::stopEndsAListingAtOnce()
{
    QFETCH(QString, delay);
    QFETCH(int, stopAfterMs);
    BrowseTesting::Servers servers;
    QVERIFY(servers.build() && servers.addLinks(200));
    QVERIFY(servers.startFtp({QStringLiteral("--delay"), delay}));
    // The commands the server has read so far, one line each.
    const auto sent = [&] {
        QFile log(servers.commandLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : qsizetype(-1);
    };
    {
        GnvFtpBrowseTool tool(0);
        Trace trace(tool);
        tool.open(QStringLiteral("127.0.0.1"), servers.settings(QStringLiteral("FTP"), QString(), QString())
                                                   .value(QStringLiteral("FTPPort")).toInt(),
                  QStringLiteral("u"), BrowseTesting::kPassword, true, QString(), 0, QString(), QString(), 0);
        tool.cd(QStringLiteral("many"));
        QVERIFY(trace.waitFor(2));
        tool.list();
        QTest::qWait(stopAfterMs);
        tool.stop();
        const qsizetype atStop = sent();
        QTest::qWait(1500);
        // A command already on its way when the tool stopped may reach the server's log after this
        // reading (the server reads late on a busy machine); none may follow it.
        QVERIFY2(sent() <= atStop + 1, qPrintable(QStringLiteral("%1 commands at the stop, %2 later").arg(atStop).arg(sent())));
    }
    QCOMPARE(GNNetworkLibrary::startCount(), 0);
}

void tst_FtpBrowseTool::workerThatDoesNotStopFreesItselfWhenItEnds()
{
    NetworkTest::KitScript script;
    QSemaphore entered;
    QSemaphore release;
    initNetworkLibrary(0);
    GNFactory::setInstance(new BrowseTesting::ConnectionFactory([&]() -> GNFtpConnectionImp* {
        return new GNIPWorksSFtpConnectionImp(std::make_unique<StuckLogOnKit>(script, entered, release));
    }));
    auto* tool = new GnvFtpBrowseTool(0);
    tool->open(QStringLiteral("server.test"), 22, QStringLiteral("u"), QStringLiteral("pw"), true, QString(), 0,
               QString(), QString(), 0);
    QVERIFY(entered.tryAcquire(1, 30000));
    delete tool; // waits its 5000 ms for the worker, in vain
    QCOMPARE(GNNetworkLibrary::startCount(), 2);

    release.release();
    QTRY_COMPARE_WITH_TIMEOUT(GNNetworkLibrary::startCount(), 1, 30000);
    shutdownNetworkLibrary();
    QCOMPARE(script.calls().filter(QStringLiteral("logOn")).size(), 1);
}

QTEST_MAIN(tst_FtpBrowseTool)
#include "tst_FtpBrowseTool.moc"
