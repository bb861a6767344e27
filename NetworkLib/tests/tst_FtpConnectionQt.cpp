// The Qt facade over a connection that the tests' factory hands out, driving the scripted kit.
#include "NetworkLib/Ftp/GNFtpConnectionImp.h"
#include "NetworkLib/Ftp/GNFtpConnectionQt.h"
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/FakeKit.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using GNKit::FtpMethod;
using GNKit::FtpRole;
using NetworkTest::thrown;

namespace {

QByteArray bytesOf(const GBuffer& bytes)
{
    return gflToQByteArray(bytes);
}

// A connection over the scripted kit that tests each kit result as the library's connections do,
// and records what reached it.
class ScriptedConnection : public GNFtpConnectionImp, private GNKit::FtpListener
{
public:
    // The comma expression calls gnRequireNetworkLibrary() before the kit is built, so when the
    // library has not been started the constructor throws with no kit made and no listener set.
    explicit ScriptedConnection(NetworkTest::KitScript& script) : m_kit((gnRequireNetworkLibrary(), script))
    {
        m_kit.setListener(this);
    }

    bool isConnected() const override { return m_connected; }
    // The request is recorded before any kit call, so failed attempts show up in received too.
    // Port, host and log-on then run in that order, and each result is tested before the next
    // step. A script therefore answers them one by one: 0 then 10061 fails at the host. A throw
    // leaves m_current and m_connected as they were.
    void connect(const GBuffer& host, const GBuffer& user, const GBuffer& password, int timeout, int port) override
    {
        m_aborted = false;
        received << "connect " + bytesOf(host) + " " + bytesOf(user) + " " + bytesOf(password) + " " + QByteArray::number(timeout) + " "
                + QByteArray::number(port);
        test(m_kit.setNumber(FtpRole::RemotePort, port));
        test(m_kit.setText(FtpRole::RemoteHost, host), GNKitErrors::SettingHost);
        test(m_kit.run(FtpMethod::LogOn), GNKitErrors::LogOn);
        // Read only after a successful log-on; this folder is the base against which later
        // relative paths are resolved.
        m_current = m_kit.text(FtpRole::RemotePath);
        m_connected = true;
    }
    void disconnect() override { m_connected = false; }
    void setPassive(bool passive) override
    {
        received << QByteArray("passive ") + (passive ? "on" : "off");
        m_kit.setFlag(FtpRole::Passive, passive);
    }
    void abort() override
    {
        // The flag must be set before the interrupt. The blocked call may return as soon as it is
        // interrupted, and check() would then read false and accept its result.
        m_aborted = true;
        m_kit.interrupt();
    }
    // Entries arrive through directoryEntry() while the kit runs, so the folder and the callback
    // have to be in place first. An empty path lists the current folder: after a log-on at
    // /home/anna, the entry a.txt gets the path /home/anna.
    void listFolder(const GBuffer& path, GNFtpItemCallback* callback) override
    {
        m_aborted = false;
        received << "list " + bytesOf(path);
        m_listed = GNRemotePath::resolve(m_current, path);
        m_callback = callback;
        const int result = m_kit.run(FtpMethod::ListLong);
        // Cleared before the result is tested, because test() can throw and would otherwise leave
        // a pointer to the caller's callback behind.
        m_callback = nullptr;
        test(result);
    }
    // Recorded only; no kit call is made, so a proxy leaves no trace in the script's calls.
    void setProxy(int type, const GBuffer& host, const GBuffer& user, const GBuffer& password, int port) override
    {
        received << "proxy " + QByteArray::number(type) + " " + bytesOf(host) + " " + bytesOf(user) + " " + bytesOf(password) + " "
                + QByteArray::number(port);
    }
    void deleteFile(const GBuffer&, bool) override {}
    void deleteFolder(const GBuffer&, bool) override {}
    void removeFolder(const GBuffer&) override {}
    void makeFolder(const GBuffer&) override {}
    void upload(const GBuffer&, const GPathName&) override {}
    void uploadWithProgress(const GBuffer&, const GPathName&, GProgressor*) override {}
    void downloadToFolder(const GBuffer&, const GPathName&, GPathName&) override {}
    void download(const GBuffer&, const GPathName&, bool) override {}
    void downloadWithProgress(const GBuffer&, const GPathName&, GProgressor*) override {}
    void fetch(const GBuffer&, const GPathName&, bool, bool) override {}
    bool isFile(const GBuffer&) override { return false; }
    bool isFolder(const GBuffer&) override { return true; }
    // Works on the path alone, without asking the kit whether the folder exists: ../x from
    // /home/anna gives /home/x.
    void changeFolder(const GBuffer& path) override
    {
        received << "cd " + bytesOf(path);
        m_current = GNRemotePath::resolve(m_current, path);
    }
    GBuffer currentFolder() override { return m_current; }
    void setProgressor(GProgressor*) override {}
    void clearProgressor() override {}
    void addLogListener(GNFtpConnectionLog*) override {}
    void removeLogListener(GNFtpConnectionLog*) override {}
    int serverType() override { return -1; }

    NetworkTest::FakeFtp& kit() override { return m_kit; }
    // Shared by all instances, so tests can read it without holding a connection; init() empties
    // it between tests.
    static inline QList<QByteArray> received;

private:
    void startOperation() override { m_aborted = false; }
    // Passing m_aborted along is what makes an interrupted call fail even if its result is 0.
    void check(int result, int site) override { GNKitErrors::checkFtp(result, site, m_kit, m_aborted); }
    void test(int result, int site = GNKitErrors::AnySite) { check(result, site); }

    // Entries are dropped when the caller passed a null callback. The item's path is the resolved
    // folder from listFolder(), not anything taken from the entry.
    void directoryEntry(const GNKit::DirEntry& entry) override
    {
        if (!m_callback)
            return;
        GNFtpItem item;
        item.name = entry.name;
        item.isFolder = entry.isFolder;
        item.size = entry.size;
        item.path = m_listed;
        m_callback->item(item);
    }

    NetworkTest::FakeFtp m_kit;
    bool m_connected = false;
    // Atomic because abort() writes it from one thread while the thread running the operation
    // reads it in check().
    std::atomic<bool> m_aborted{false};
    GBuffer m_current;
    GBuffer m_listed;
    // Borrowed from the caller, and set only while listFolder() is inside the kit's run.
    GNFtpItemCallback* m_callback = nullptr;
};

class TestFactory : public GNFactory
{
public:
    // With makesFtp false, createFtp() returns null, which lets a test see how the facade treats a
    // factory that has no FTP connection. The script is held by reference and must still exist
    // whenever a connection is created.
    explicit TestFactory(NetworkTest::KitScript& script, bool makesFtp = true) : m_script(script), m_makesFtp(makesFtp) {}
    GNFtpConnectionImp* createFtp() override
    {
        if (!m_makesFtp)
            return nullptr;
        last = new ScriptedConnection(m_script);
        return last;
    }
    GNSendEmailImp* createSendEmail() override { return nullptr; }
    GNHTTPImp* createHttp() override { return nullptr; }
    GNNetworkConfigurationImp* createNetworkConfig() override { return nullptr; }

    // The latest connection made, for tests that need to reach behind the facade; a null result
    // from createFtp() leaves it unchanged.
    static inline ScriptedConnection* last = nullptr;

private:
    NetworkTest::KitScript& m_script;
    bool m_makesFtp;
};

} // namespace

class tst_FtpConnectionQt : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScriptedConnection::received.clear(); }

    // Has to stay the first test: Qt Test runs the slots in order of declaration, and the later
    // ones start the library.
    void nothingBeforeTheLibraryStarts()
    {
        QVERIFY(!GNNetworkLibrary::isInitialised());
        NetworkTest::KitScript script;
        QCOMPARE(thrown([&] { ScriptedConnection connection(script); }), 10111147u);
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(GNFtpConnectionQt::Ftp); }), 10111173u);
    }

    void kindsWithoutAnImplementation()
    {
        initNetworkLibrary(0);
        // The platform's factory makes the FTP connection over libcurl.
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(GNFtpConnectionQt::Ftp); }), 0u);
        NetworkTest::KitScript script;
        // Installed after the library has started, so that it takes the place of the platform's
        // factory tried above.
        GNFactory::setInstance(new TestFactory(script, false));
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(GNFtpConnectionQt::Ftp); }), 10111173u);
        GNFactory::setInstance(new TestFactory(script));
        // The SFTP connection needs no factory.
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(GNFtpConnectionQt::Sftp); }), 0u);
        // The factory installed now can make FTP connections, so the failures for 2 and -1 come
        // from the kind itself.
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(2); }), 10111173u);
        QCOMPARE(thrown([] { GNFtpConnectionQt connection(-1); }), 10111173u);
        shutdownNetworkLibrary();
        QVERIFY(!GNFactory::instance());
    }

    void forwardsTheSevenOperations()
    {
        initNetworkLibrary(0);
        NetworkTest::KitScript script;
        GNFactory::setInstance(new TestFactory(script));
        {
            // The inner block destroys the connection before the library is shut down.
            GNFtpConnectionQt connection(GNFtpConnectionQt::Ftp);
            ScriptedConnection* imp = TestFactory::last;
            // Set before connect(), which reads the remote path after the log-on. It is also the
            // script's first call, which is why the comparison of calls below starts at index 1.
            imp->kit().setText(FtpRole::RemotePath, GBuffer("/home/anna"));
            connection.setPassive(true);
            // Text arguments are expected to arrive as UTF-8, so ö becomes the two bytes c3 b6.
            connection.setProxy(3, QString::fromUtf8("pröxy"), "pu", "pp", 1080);
            connection.connect(QString::fromUtf8("hôst.example"), QString::fromUtf8("ännä"), QString::fromUtf8("pässwörd"),
                               60, 2121);
            QVERIFY(imp->isConnected());
            QCOMPARE(connection.currentFolder(), QByteArray("/home/anna"));
            QCOMPARE(connection.hostKeyNotice(), QString()); // FTP has none

            imp->kit().setEntries({GNKit::DirEntry{GBuffer(), GBuffer("a.txt"), false, 3, GBuffer()},
                                   GNKit::DirEntry{GBuffer(), GBuffer("sub"), true, 0, GBuffer()}});
            GNFtpItemTable entries;
            connection.listFolder(QByteArray(), &entries);
            QCOMPARE(entries.count(), 2);
            QCOMPARE(bytesOf(entries[0].fullPath()), QByteArray("/home/anna/a.txt"));
            QVERIFY(entries[1].isFolder);

            // Paths are bytes and must pass through unchanged. Neither this name nor the single
            // byte ff below is valid UTF-8, so a detour through QString would damage them.
            const QByteArray latin1Name("d\xe9j\xe0");
            connection.changeFolder("../" + latin1Name);
            QCOMPARE(connection.currentFolder(), "/home/" + latin1Name);
            connection.listFolder("\xff", &entries);

            QCOMPARE(ScriptedConnection::received,
                     QList<QByteArray>({"passive on", "proxy 3 pr\xc3\xb6xy pu pp 1080",
                                        "connect h\xc3\xb4st.example \xc3\xa4nn\xc3\xa4 p\xc3\xa4ssw\xc3\xb6rd 60 2121",
                                        "list ", "cd ../" + latin1Name, "list \xff"}));
            QCOMPARE(script.calls().mid(1, 4), QStringList({"set Passive=true", "set RemotePort=2121",
                                                            QString::fromUtf8("set RemoteHost=hôst.example"), "run LogOn"}));
        }
        shutdownNetworkLibrary();
    }

    void kitFailuresComeThroughAsTheirMessages()
    {
        initNetworkLibrary(0);
        NetworkTest::KitScript script;
        GNFactory::setInstance(new TestFactory(script));
        GNFtpConnectionQt connection(GNFtpConnectionQt::Ftp);
        // Answers are used up in the order of the kit calls: 0 for the port, then 10061 for the
        // host. The next attempt needs two zeros before the log-on gets its 141.
        script.answer(0);
        script.answer(10061); // connection refused while setting the host
        QCOMPARE(thrown([&] { connection.connect("h", "u", "p", 60, 21); }), 10111088u);
        script.answer(0);
        script.answer(0);
        script.answer(141, "530 Login incorrect.");
        QCOMPARE(thrown([&] { connection.connect("h", "u", "p", 60, 21); }), 10111026u);
        script.answer(999);
        QCOMPARE(thrown([&] { connection.listFolder("/x", nullptr); }), 10111001u);
        // Both attempts threw before connect() reached the line that marks the connection as
        // connected.
        QVERIFY(!TestFactory::last->isConnected());

        // An abort from another thread fails the running call, although the kit reports success.
        script.answerAfterInterrupt(0);
        std::uint32_t id = 0;
        std::thread worker([&] { id = thrown([&] { connection.listFolder(QByteArray(), nullptr); }); });
        // listFolder() clears the abort flag when it starts, so an abort sent before the worker is
        // blocked in the kit could be wiped out and lost.
        script.waitUntilBlocked();
        connection.abort();
        // id is written by the worker, so it may be read only after the join.
        worker.join();
        QCOMPARE(id, 10111172u);
        // The next operation clears the flag.
        QCOMPARE(thrown([&] { connection.listFolder(QByteArray(), nullptr); }), 0u);
    }

    void cleanupTestCase()
    {
        // Starts are counted, and a test can end without its shutdown: the one above has none, and
        // a failed QCOMPARE returns early. The loop undoes however many are left.
        while (GNNetworkLibrary::startCount() > 0)
            shutdownNetworkLibrary();
    }
};

QTEST_GUILESS_MAIN(tst_FtpConnectionQt)
#include "tst_FtpConnectionQt.moc"
