// The SFTP connection against a loopback SSH server whose SFTP side is OpenSSH's sftp-server
// (sftp_server.py), with server keys trusted on first use; and over the scripted kit for the kit
// codes no real server gives on demand.
#include "NetworkLib/Ftp/GNFtpConnectionQt.h"
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"
#include "NetworkLib/Kit/GNSsh2Sftp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Messages/GNHostKeyException.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/FakeKit.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace NetworkTest;

namespace {

// Copies by length instead of stopping at a NUL, so a comparison sees the whole value. An empty
// buffer compares equal to QByteArray(), which the checks on hostKeyNotice rely on.
QByteArray text(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

// Sorts the names, since a server may list a folder in whatever order it likes. The comparison is
// by character code, so ".hidden" comes before "a b.txt", and expected lists have to be written in
// that order.
QStringList namesOf(const GNFtpItemTable& entries)
{
    QStringList names;
    for (int i = 0; i < entries.count(); ++i)
        names << QString::fromUtf8(text(entries[i].name));
    names.sort();
    return names;
}

// Compares the raw bytes of the names and returns a pointer into the table itself, so the result
// is good only while that table lives and is not refilled. A name that is not listed gives
// nullptr, and most callers dereference the result directly.
const GNFtpItem* find(const GNFtpItemTable& entries, const char* name)
{
    for (int i = 0; i < entries.count(); ++i)
        if (text(entries[i].name) == name)
            return &entries[i];
    return nullptr;
}

// Every step a progressor went through.
class StepRecorder : public CountingProgressor
{
public:
    // onProgress is set last, so nothing the two set-up calls might report ends up in steps. The
    // callback captures this, so a recorder has to stay where it was made: a copy would still
    // write into the first one.
    StepRecorder()
    {
        setTotal(1000);
        advanceTo(0);
        onProgress = [this](std::int32_t step) { steps.append(step); };
    }
    // In order of arrival and with repeats kept, on the scale of 0 to 1000 set in the constructor.
    QList<std::int32_t> steps;
};

} // namespace

// Most tests prepare files directly on disk under m_root, open a connection of their own to the
// one shared server, act through it and then check the disk again. Tests that need other log-on
// methods, a changing key or a second port start a server of their own. The folders are shared by
// the whole run, so each test keeps to its own subfolder or file names, and the set-up inside a
// data-driven test must bear being repeated for every row.
class tst_SftpConnection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // The client's side: upload sources, download targets, relay logs and the files of known
    // server keys.
    QTemporaryDir m_local;
    // Kept in canonical form because the server resolves links in its start folder. Where the
    // temporary folder is reached through a link, m_root.path() would differ from what
    // currentFolder() returns.
    QString m_home; // the root as the server names it
    // Declared after m_root and so destroyed before it: the server object goes before the folder
    // it serves is deleted.
    LoopbackServer m_server;
    // Only ever counts up, which keeps the file names from freshKnownHostsFile() distinct within a
    // run.
    int m_knownHostsFiles = 0;

    // User and password travel as one argument joined by a colon, and the password has a space in
    // it on purpose, so it has to survive both the argument list and the log-on unchanged. By
    // default the server offers both log-on methods.
    QStringList serverArguments(const QString& methods = QStringLiteral("password,keyboard-interactive"))
    {
        return {QStringLiteral("--root"), m_root.path(), QStringLiteral("--user"), QStringLiteral("alice:s3cret pw"),
                QStringLiteral("--methods"), methods};
    }

    // Gives a new name on each call, the first being keys/known_hosts_1, but creates neither the
    // file nor the keys folder. A connect that stores a key there therefore has to make the folder
    // as well.
    QString freshKnownHostsFile()
    {
        return m_local.filePath(QStringLiteral("keys/known_hosts_%1").arg(++m_knownHostsFiles));
    }

    // The file of known keys has to be set before connect, since the server's key is checked
    // during it. A failed connect throws out of here and the connection is freed on the way, so a
    // caller that gets a pointer has a logged-on session.
    std::unique_ptr<GNIPWorksSFtpConnectionImp> connectTo(const LoopbackServer& server, const QString& knownHosts,
                                                          const char* password = "s3cret pw")
    {
        auto connection = std::make_unique<GNIPWorksSFtpConnectionImp>();
        connection->setKnownHostsFile(knownHosts);
        connection->connect("127.0.0.1", "alice", password, 20, server.port());
        return connection;
    }

    // All callers share one file of known keys. Whichever test connects first stores the key of
    // m_server and later ones match it, so the tests can run singly or in another order. It holds
    // only as long as no test changes the key of m_server.
    std::unique_ptr<GNIPWorksSFtpConnectionImp> connected()
    {
        return connectTo(m_server, m_local.filePath(QStringLiteral("shared_known_hosts")));
    }

    // The server's files as seen from the local disk, without a connection: this is how tests set
    // up and check the remote side independently of the code under test.
    QString remote(const QString& relative) const { return m_root.filePath(relative); }

private slots:
    // A failure here makes Qt Test skip the remaining tests. The order counts: canonicalFilePath()
    // is empty for a folder that does not exist, so the folders are checked first, and the library
    // is up before a connection is made.
    void initTestCase()
    {
        QVERIFY(m_root.isValid() && m_local.isValid());
        QVERIFY(initNetworkLibrary(0));
        m_home = QFileInfo(m_root.path()).canonicalFilePath();
        QVERIFY(m_server.start(QStringLiteral(SFTP_SERVER_SCRIPT), serverArguments()));
    }
    // Runs while the members still exist. The connections are local to their tests and are gone by
    // then, so none outlives the library.
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    // ---- connect ----

    void connectsWithEitherLogOnMethod_data()
    {
        // Each row starts a server that offers this one method only, so the same connect call has
        // to succeed by password in one row and by answering prompts in the other.
        QTest::addColumn<QString>("methods");
        QTest::newRow("password") << "password";
        QTest::newRow("keyboard-interactive only") << "keyboard-interactive";
    }
    void connectsWithEitherLogOnMethod()
    {
        QFETCH(QString, methods);
        LoopbackServer server;
        QVERIFY(server.start(QStringLiteral(SFTP_SERVER_SCRIPT), serverArguments(methods)));
        // A fresh file of known keys, as a port may be handed out again: an entry stored for an
        // earlier server on the same port could otherwise refuse this one.
        const auto connection = connectTo(server, freshKnownHostsFile());
        QVERIFY(connection->isConnected());
        // The folder after log-on is the server's realpath(".").
        QCOMPARE(text(connection->currentFolder()), m_home.toUtf8());
        QCOMPARE(connection->serverType(), -1);
        connection->disconnect();
        QVERIFY(!connection->isConnected());
    }

    // Qt Test finds rows by the name of the test plus _data, so sharing the rows of another test
    // takes this forwarding function.
    void aWrongPasswordIsRefused_data() { connectsWithEitherLogOnMethod_data(); }
    void aWrongPasswordIsRefused()
    {
        QFETCH(QString, methods);
        LoopbackServer server;
        QVERIFY(server.start(QStringLiteral(SFTP_SERVER_SCRIPT), serverArguments(methods)));
        GNIPWorksSFtpConnectionImp connection;
        connection.setKnownHostsFile(freshKnownHostsFile());
        // Caught by hand because the message matters as well as the code: it must not repeat the
        // password that was tried. QFAIL leaves the function, so a connect that wrongly succeeds
        // never reaches the checks below.
        try {
            connection.connect("127.0.0.1", "alice", "wrong pw", 20, server.port());
            QFAIL("connected with a wrong password");
        } catch (const GNException& failure) {
            // The same code in both rows, and the one that kitCodesOfTheLogOn expects for a kit
            // error without a message of its own.
            QCOMPARE(failure.getCode(), 10111026u);
            GString message;
            failure.getMessage(message);
            QVERIFY(!gflToQString(message).contains(QStringLiteral("wrong pw")));
        }
        QVERIFY(!connection.isConnected());
    }

    void connectToAClosedPortIsRefused()
    {
        // Listening on port 0 lets the system choose a free port. Once the listener is closed
        // nothing answers there, and the connect is refused at once instead of timing out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        GNIPWorksSFtpConnectionImp connection;
        connection.setKnownHostsFile(freshKnownHostsFile());
        QCOMPARE(thrown([&] { connection.connect("127.0.0.1", "alice", "pw", 5, port); }), 10111088u);
    }

    // ---- server keys ----

    void serverKeysAreTrustedOnFirstUse()
    {
        // A server of its own, because its key is replaced below. Doing that to m_server would
        // make each later connected() fail against the shared file.
        LoopbackServer server;
        QVERIFY(server.start(QStringLiteral(SFTP_SERVER_SCRIPT), serverArguments()));
        const QString knownHosts = freshKnownHostsFile();
        const QByteArray entry = "[127.0.0.1]:" + QByteArray::number(server.port()) + " ssh-ed25519 ";

        // First use: stored, and its fingerprint told.
        const QByteArray first = text(connectTo(server, knownHosts)->hostKeyNotice());
        // "SHA256:" is 7 characters. The digest of 32 bytes takes 44 characters in Base64, the
        // last of them padding, which is left off: 43.
        QVERIFY2(first.startsWith("SHA256:") && first.size() == 7 + 43, first.constData());
        QVERIFY(readFile(knownHosts).startsWith(entry));

        // Known: nothing to tell.
        QCOMPARE(text(connectTo(server, knownHosts)->hostKeyNotice()), QByteArray());

        // Changed: refused, with the new fingerprint, the server and the file in the message; the
        // stored key stays, so every later connect is refused as well.
        const QByteArray changed = server.command("new-key", "key-changed ");
        // The reply reads "key-changed SHA256:...", and what follows the first space is the
        // fingerprint. Without a space indexOf gives -1 and the whole reply is kept, so the next
        // check can show it.
        const QByteArray fingerprint = changed.mid(changed.indexOf(' ') + 1);
        QVERIFY2(fingerprint.startsWith("SHA256:") && fingerprint != first, changed.constData());
        const QByteArray stored = readFile(knownHosts);
        for (int attempt = 0; attempt < 2; ++attempt) {
            GNIPWorksSFtpConnectionImp connection;
            connection.setKnownHostsFile(knownHosts);
            // Only the host key exception is caught, so a refusal of another type leaves the test
            // uncaught. Callers can rely on that type to tell a changed key from other failures.
            try {
                connection.connect("127.0.0.1", "alice", "s3cret pw", 20, server.port());
                QFAIL("a changed key was accepted");
            } catch (const GNHostKeyException& refused) {
                QCOMPARE(refused.getCode(), 10111175u);
                GString message;
                refused.getMessage(message);
                const QString shown = gflToQString(message);
                QVERIFY2(shown.contains(QString::fromLatin1(fingerprint)), qPrintable(shown));
                QVERIFY2(shown.contains(knownHosts), qPrintable(shown));
                QVERIFY2(shown.contains(QStringLiteral("[127.0.0.1]:%1").arg(server.port())), qPrintable(shown));
                QVERIFY(!shown.contains(QStringLiteral("s3cret")));
            }
            QVERIFY(!connection.isConnected());
            // The notice is for keys that were accepted on first use. After a refusal it stays
            // empty and the fingerprint is found in the message alone.
            QCOMPARE(text(connection.hostKeyNotice()), QByteArray());
            QCOMPARE(readFile(knownHosts), stored);
        }
    }

    void anotherPortIsAnotherEntry()
    {
        LoopbackServer other;
        QVERIFY(other.start(QStringLiteral(SFTP_SERVER_SCRIPT), serverArguments()));
        const QString knownHosts = freshKnownHostsFile();
        QVERIFY(!connectTo(m_server, knownHosts)->hostKeyNotice().isEmpty());
        QVERIFY(!connectTo(other, knownHosts)->hostKeyNotice().isEmpty());
        QVERIFY(connectTo(m_server, knownHosts)->hostKeyNotice().isEmpty());
        // Trimmed first, as the line end after the last entry would otherwise give split() an
        // empty third item.
        const QList<QByteArray> lines = readFile(knownHosts).trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
    }

    // An unknown key is accepted only if it can be stored. Going on without storing it would make
    // each later connect a first use again, and a changed key would never be noticed.
    void aKeyThatCannotBeStoredRefuses()
    {
        // A folder where the file should be: nothing can be written there.
        const QString knownHosts = freshKnownHostsFile();
        QVERIFY(QDir().mkpath(knownHosts));
        GNIPWorksSFtpConnectionImp connection;
        connection.setKnownHostsFile(knownHosts);
        QCOMPARE(thrown([&] { connection.connect("127.0.0.1", "alice", "s3cret pw", 20, m_server.port()); }),
                 10111176u);
        QVERIFY(!connection.isConnected());
        QCOMPARE(text(connection.hostKeyNotice()), QByteArray());
    }

    // ---- listings ----

    void listingJoinsWhileChangingFolderNormalises()
    {
        // walk holds nothing but inner, so the listing of ".." from within inner has exactly one
        // entry and entries[0] below is known to be that folder.
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("walk/inner")));
        const auto connection = connected();
        connection->changeFolder("walk/inner");
        QCOMPARE(text(connection->currentFolder()), m_home.toUtf8() + "/walk/inner");
        GNFtpItemTable entries;
        connection->listFolder("..", &entries);
        QCOMPARE(namesOf(entries), QStringList{"inner"});
        // listFolder only appends "/.." to the current folder and leaves the resolving to the
        // server, so the entry's path keeps the dots. changeFolder below works them out: from
        // /walk/inner it arrives at /walk.
        QCOMPARE(text(entries[0].path), m_home.toUtf8() + "/walk/inner/..");
        QVERIFY(entries[0].isFolder);
        // The listing leaves the current folder as it was.
        QCOMPARE(text(connection->currentFolder()), m_home.toUtf8() + "/walk/inner");
        connection->changeFolder("..");
        QCOMPARE(text(connection->currentFolder()), m_home.toUtf8() + "/walk");
        // The parent of the root is the root itself, so going up from "/" must give neither an
        // empty path nor an error.
        connection->changeFolder("/");
        connection->changeFolder("..");
        QCOMPARE(text(connection->currentFolder()), QByteArray("/"));
    }

    void listingGivesSizesAndTimesAndDropsDotNames()
    {
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("listed/sub")));
        QVERIFY(writeFile(remote("listed/a b.txt"), "12345"));
        // Names beginning with "._" are companion files and are left out of listings, while an
        // ordinary hidden name such as ".hidden" is kept. The expected list below has the one and
        // not the other.
        QVERIFY(writeFile(remote("listed/._a b.txt"), "1"));
        QVERIFY(writeFile(remote("listed/.hidden"), "123"));
        QVERIFY(writeFile(remote("listed/empty"), ""));
        // Whole seconds, as the times this server sends carry no fraction. The value is local
        // time, and the comparison is between moments, so the zone of the machine does not matter.
        const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 7));
        QFile stamped(remote("listed/a b.txt"));
        // Setting a time needs an open file, and ReadWrite opens it without emptying it, so the
        // size stays 5. The time is set after the content because writing would move it again.
        QVERIFY(stamped.open(QIODevice::ReadWrite) && stamped.setFileTime(stamp, QFileDevice::FileModificationTime));
        stamped.close();
        const auto connection = connected();
        GNFtpItemTable entries;
        connection->listFolder("listed", &entries);
        // Also guards the lines below: once the four names are known to be there, find() cannot
        // return nullptr for them.
        QCOMPARE(namesOf(entries), (QStringList{".hidden", "a b.txt", "empty", "sub"}));
        const GNFtpItem* file = find(entries, "a b.txt");
        QCOMPARE(file->size, std::int64_t(5));
        QCOMPARE(file->modified, stamp);
        QVERIFY(!file->isFolder);
        QCOMPARE(text(file->fullPath()), m_home.toUtf8() + "/listed/a b.txt");
        QCOMPARE(find(entries, "empty")->size, std::int64_t(0));
        QVERIFY(find(entries, "sub")->isFolder);
        QCOMPARE(thrown([&] { connection->listFolder("no such folder", &entries); }), 10111169u);
    }

    // A folder that is not there (or is a file) cannot be entered; the current folder stays.
    void changeFolderChecksTheFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        // The expected code of the exception, where 0 stands for no exception, as thrown() returns
        // it.
        QTest::addColumn<uint>("id");
        QTest::newRow("missing") << QByteArray("checked/none") << 10111169u;
        QTest::newRow("a file") << QByteArray("checked/file.txt") << 10111169u;
        QTest::newRow("missing parent") << QByteArray("nowhere/inner") << 10111169u;
        QTest::newRow("there") << QByteArray("checked/sub") << 0u;
        QTest::newRow("a link to a folder") << QByteArray("checked/to-sub") << 0u;
    }
    void changeFolderChecksTheFolder()
    {
        QFETCH(QByteArray, path);
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("checked/sub")));
        QVERIFY(writeFile(remote("checked/file.txt"), "x"));
        // The result is not checked on purpose. The body runs once for each row, and from the
        // second row on the link already exists, so link() returns false.
        QFile::link(remote("checked/sub"), remote("checked/to-sub"));
        const auto connection = connected();
        const QByteArray before = text(connection->currentFolder());
        const std::uint32_t failed = thrown([&] { connection->changeFolder(GBuffer(path.constData(), int(path.size()))); });
        QTEST(uint(failed), "id");
        // A link is entered under its own name: the folder becomes .../checked/to-sub and not
        // .../checked/sub. After a failure the folder has to be the one from before the call.
        QCOMPARE(text(connection->currentFolder()), failed ? before : m_home.toUtf8() + "/" + path);
    }

    // Links are listed by their targets: one to a folder is a folder, and a folder tree's delete
    // and size never go through one.
    void linksAreListedByTheirTargets()
    {
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("linked/real")) &&
                QDir(m_root.path()).mkpath(QStringLiteral("linked/holder")));
        QVERIFY(writeFile(remote("linked/real/inside.txt"), "12345"));
        QVERIFY(QFile::link(remote("linked/real"), remote("linked/to-folder")));
        QVERIFY(QFile::link(remote("linked/real/inside.txt"), remote("linked/to-file")));
        // Two traps inside holder: inner leads to a folder whose file must survive the delete, and
        // loop leads back to holder itself.
        QVERIFY(QFile::link(remote("linked/real"), remote("linked/holder/inner")));
        QVERIFY(QFile::link(remote("linked/holder"), remote("linked/holder/loop")));
        const auto connection = connected();
        GNFtpItemTable entries;
        connection->listFolder("linked", &entries);
        QVERIFY(find(entries, "to-folder")->isFolder && find(entries, "to-folder")->isLink);
        QVERIFY(!find(entries, "to-file")->isFolder && find(entries, "to-file")->isLink);
        QVERIFY(find(entries, "real")->isFolder && !find(entries, "real")->isLink);
        connection->changeFolder("linked/to-folder");
        GNFtpItemTable inside;
        connection->listFolder("", &inside);
        QCOMPARE(namesOf(inside), QStringList{"inside.txt"});
        // Back to the start folder by its absolute path, since the relative names below are meant
        // from there and the current folder is still linked/to-folder.
        connection->changeFolder(gflQByteArrayToGBuffer(m_home.toUtf8()));
        // The loop of links would never end a walk that followed them.
        connection->totalSize("linked/holder");
        // Has to remove inner and loop as links. Had it gone through inner, inside.txt would be
        // gone, which the check after it would show.
        connection->deleteFolder("linked/holder", false);
        QVERIFY(!QFileInfo::exists(remote("linked/holder")));
        QCOMPARE(readFile(remote("linked/real/inside.txt")), QByteArray("12345"));
        QVERIFY(connection->isFolderLink("linked/to-folder") && !connection->isFolderLink("linked/real"));
        // remove() is given a link to a folder and must delete the link, neither emptying the
        // target nor failing because it is no plain file.
        connection->remove("linked/to-folder", false);
        // Asks for the link itself. exists() follows links, so it would also say no for a link
        // left behind with its target gone.
        QVERIFY(!QFileInfo(remote("linked/to-folder")).isSymLink());
        QCOMPARE(readFile(remote("linked/real/inside.txt")), QByteArray("12345"));
    }

    // A name with CR, LF or NUL is refused before anything is sent; the connection goes on.
    void namesWithLineBreaksAreRefused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("name");
        // Passed on to something that reads commands line by line, the second line of this name
        // would be a command to delete victim.txt. The test looks for that file afterwards.
        QTest::newRow("makeFolder") << 0 << QByteArray("inj\r\nrm victim.txt");
        // The length is given because the name contains a NUL. Without it the array would end
        // there, and the name would be victim.txt, a file that exists and would really be deleted.
        QTest::newRow("deleteFile") << 1 << QByteArray("victim.txt\0.other", 18);
        QTest::newRow("removeFolder") << 2 << QByteArray("d\n");
        QTest::newRow("listFolder") << 3 << QByteArray("sub\r");
        QTest::newRow("changeFolder") << 4 << QByteArray("sub\nx");
        QTest::newRow("download") << 5 << QByteArray("victim.txt\r\n");
    }
    void namesWithLineBreaksAreRefused()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, name);
        QVERIFY(writeFile(remote("victim.txt"), "still here"));
        const auto connection = connected();
        // Built with its length as well, so that the NUL reaches the connection and is not cut off
        // on the way.
        const GBuffer path(name.constData(), int(name.size()));
        GNFtpItemTable none;
        const QString target = m_local.filePath(QStringLiteral("never.txt"));
        const std::uint32_t failed = thrown([&] {
            // The numbers are those of the rows in the data function; download, number 5, is the
            // default case.
            switch (operation) {
            case 0: connection->makeFolder(path); break;
            case 1: connection->deleteFile(path, false); break;
            case 2: connection->removeFolder(path); break;
            case 3: connection->listFolder(path, &none); break;
            case 4: connection->changeFolder(path); break;
            default: connection->download(path, localPath(target), true); break;
            }
        });
        QCOMPARE(failed, 10111037u);
        QCOMPARE(readFile(remote("victim.txt")), QByteArray("still here"));
        QVERIFY(!QFile::exists(target));
        // A listing on the same connection shows that the refusal left the session usable.
        GNFtpItemTable entries;
        connection->listFolder("", &entries);
        QVERIFY(find(entries, "victim.txt"));
    }

    // A failed download leaves no file and keeps the one that was there.
    void failedDownloadsLeaveNoFile()
    {
        QTemporaryDir folder;
        const QString kept = folder.filePath(QStringLiteral("kept.txt"));
        QVERIFY(writeFile(kept, "the user's own"));
        const auto connection = connected();
        QCOMPARE(thrown([&] { connection->download("missing.bin", localPath(kept), true); }), 10111169u);
        QCOMPARE(readFile(kept), QByteArray("the user's own"));
        // The three failures cover a target that exists, one that does not, and a name chosen by
        // downloadToFolder itself.
        QVERIFY(thrown([&] { connection->download("missing.bin", localPath(folder.filePath("new.bin")), false); }) != 0);
        GPathName made;
        QVERIFY(thrown([&] { connection->downloadToFolder("missing.bin", localPath(folder.path()), made); }) != 0);
        // Hidden files are included so that a temporary file left under a dotted name would show
        // up too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
    }

    // ---- operations ----

    void makeFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<uint>("id");
        QTest::newRow("new") << "made/new" << 0u;
        // Making a folder that is already there counts as success, but a file of that name is an
        // error, with the same code as a download onto an existing file. Parents are not created:
        // a missing one is reported as a missing path.
        QTest::newRow("over a folder") << "made/folder" << 0u;
        QTest::newRow("over a file") << "made/file" << 10111171u;
        QTest::newRow("parent missing") << "made/none/new" << 10111169u;
    }
    void makeFolder()
    {
        QFETCH(QString, path);
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("made/folder")));
        QVERIFY(writeFile(remote("made/file"), "x"));
        const auto connection = connected();
        QTEST(uint(thrown([&] { connection->makeFolder(path.toUtf8().constData()); })), "id");
        // Checked on disk: the two failing rows must not have made a folder, neither in place of
        // the file nor below the missing parent.
        QCOMPARE(QFileInfo(remote(path)).isDir(), path != "made/file" && path != "made/none/new");
    }

    void isFileAndIsFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("file") << QByteArray("kinds/file.txt") << true << false;
        QTest::newRow("folder") << QByteArray("kinds/folder") << false << true;
        QTest::newRow("missing") << QByteArray("kinds/missing") << false << false;
        // An empty path stands for the current folder, which is a folder and not a file.
        QTest::newRow("current folder") << QByteArray() << false << true;
        QTest::newRow("absolute") << QByteArray("/") << false << true;
        // UTF-8 bytes, a space and a "#" in one name: the path has to reach the server byte for
        // byte, without escaping or being cut at the "#".
        QTest::newRow("raw bytes") << QByteArray("kinds/caf\xc3\xa9 #1") << true << false;
    }
    void isFileAndIsFolder()
    {
        QFETCH(QByteArray, path);
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("kinds/folder")));
        QVERIFY(writeFile(remote("kinds/file.txt"), "x"));
        QVERIFY(writeFile(remote(QString::fromUtf8("kinds/caf\xc3\xa9 #1")), "x"));
        const auto connection = connected();
        // A missing path answers false to both questions. An exception here would leave the test
        // uncaught.
        QTEST(connection->isFile(path.constData()), "isFile");
        QTEST(connection->isFolder(path.constData()), "isFolder");
    }

    void deleteFileWithItsCompanion_data()
    {
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<bool>("companionLeft");
        QTest::newRow("with") << true << false;
        QTest::newRow("without") << false << true;
    }
    void deleteFileWithItsCompanion()
    {
        QFETCH(bool, withCompanion);
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("del")));
        QVERIFY(writeFile(remote("del/b.txt"), "12345"));
        QVERIFY(writeFile(remote("del/._b.txt"), "1"));
        QVERIFY(writeFile(remote("del/lone.txt"), "1"));
        const auto connection = connected();
        // The companion of b.txt is ._b.txt in the same folder. With the flag both go, without it
        // the companion stays.
        connection->deleteFile("del/b.txt", withCompanion);
        QVERIFY(!QFile::exists(remote("del/b.txt")));
        QTEST(QFile::exists(remote("del/._b.txt")), "companionLeft");
        connection->deleteFile("del/lone.txt", true); // no companion: nothing more
        QVERIFY(!QFile::exists(remote("del/lone.txt")));
        // Deleting a file that is already gone is an error, unlike an empty name, which is
        // ignored, and unlike remove() on a missing path.
        QCOMPARE(thrown([&] { connection->deleteFile("del/b.txt", false); }), 10111169u);
        connection->deleteFile("", true); // nothing
    }

    void deleteFolderOfATreeAndTotalSize()
    {
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("tree/a/b")));
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("tree/empty")));
        QVERIFY(writeFile(remote("tree/one"), "1"));
        QVERIFY(writeFile(remote("tree/a/two"), "22"));
        QVERIFY(writeFile(remote("tree/a/b/four"), "4444"));
        QVERIFY(writeFile(remote("tree/a/b/._four"), "88888888")); // never listed, not counted
        const auto connection = connected();
        // 1 + 2 + 4 = 7 bytes from the three levels. The 8 bytes of ._four are left out because
        // the sum is taken over what the listings show.
        QCOMPARE(connection->totalSize("tree"), std::int64_t(7));
        QVERIFY(!connection->isEmptyFolder("tree"));
        QVERIFY(connection->isEmptyFolder("tree/empty"));
        QVERIFY(thrown([&] { connection->removeFolder("tree"); }) != 0); // not empty
        // ._four is missing from the listings, yet the server removes only empty folders, so this
        // delete has to deal with it as well or tree/a/b could not go.
        connection->deleteFolder("tree", true);
        QVERIFY(!QFileInfo::exists(remote("tree")));
        connection->remove("tree", false); // gone: nothing
    }

    // ---- transfers ----

    void transfersAreByteExactWithProgress()
    {
        // Large enough to arrive in many pieces, so that progress is reported between the start
        // and the end.
        const QByteArray data = randomBytes(8 * 1024 * 1024);
        const QString source = m_local.filePath(QStringLiteral("source.bin"));
        QVERIFY(writeFile(source, data));
        const auto connection = connected();

        StepRecorder up;
        // The remote path may also be given as an address: its path part is taken from the start
        // folder, so the file arrives at up/big.bin below the root. The test does not create up,
        // so the upload has to.
        connection->uploadWithProgress("sftp://127.0.0.1/up/big.bin", localPath(source), &up);
        QCOMPARE(readFile(remote("up/big.bin")), data);
        StepRecorder down;
        const QString target = m_local.filePath(QStringLiteral("target.bin"));
        connection->downloadWithProgress("up/big.bin", localPath(target), &down);
        QCOMPARE(readFile(target), data);
        for (const StepRecorder* progress : {&up, &down}) {
            // Progress never goes back, shows at least one step between the ends, and finishes at
            // exactly 1000. The middle check also protects last(), which must not be called on an
            // empty list: with no steps any_of is false and the test ends there.
            QVERIFY(std::is_sorted(progress->steps.begin(), progress->steps.end()));
            QVERIFY(std::any_of(progress->steps.begin(), progress->steps.end(),
                                [](std::int32_t step) { return step > 0 && step < 1000; }));
            QCOMPARE(progress->steps.last(), 1000);
        }

        // Without overwriting an existing file stays; with it, it is replaced.
        QVERIFY(writeFile(remote("small.bin"), "small"));
        // downloadWithProgress has no parameter for overwriting and refuses an existing target. A
        // null progressor is allowed.
        QCOMPARE(thrown([&] { connection->downloadWithProgress("small.bin", localPath(target), nullptr); }),
                 10111171u);
        QCOMPARE(readFile(target), data);
        connection->download("small.bin", localPath(target), true);
        QCOMPARE(readFile(target), QByteArray("small"));

        // Local paths outside ASCII, remote names as raw bytes; unique names in a folder.
        const QString unicodeSource = m_local.filePath(QString::fromUtf8("s\xc3\xbc" "d \xe6\x97\xa5.bin"));
        // The name above is written as two literals because a hex escape takes in every hex digit
        // after it: the "d" would otherwise become part of \xbc.
        QVERIFY(writeFile(unicodeSource, data.left(4096)));
        connection->upload(gflQByteArrayToGBuffer(m_home.toUtf8() + "/caf\xc3\xa9 #1.bin"), localPath(unicodeSource));
        QCOMPARE(readFile(remote(QString::fromUtf8("caf\xc3\xa9 #1.bin"))), data.left(4096));
        const QString folder = m_local.filePath(QStringLiteral("downloads"));
        QVERIFY(QDir().mkpath(folder));
        GPathName first;
        GPathName second;
        // Both calls ask for the same name in the same folder. The second must find another name
        // instead of overwriting or failing, and the path really used comes back in the last
        // argument.
        connection->downloadToFolder("caf\xc3\xa9 #1.bin", localPath(folder), first);
        connection->downloadToFolder("caf\xc3\xa9 #1.bin", localPath(folder), second);
        QVERIFY(!first.isEqual(second));
        QCOMPARE(readFile(gflToQString(first.pathString())), data.left(4096));
        QCOMPARE(readFile(gflToQString(second.pathString())), data.left(4096));
        QCOMPARE(thrown([&] { connection->download("missing.bin", localPath(target), true); }), 10111169u);
    }

    // ---- abort ----

    void abortEndsATransfer_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("download") << false;
        QTest::newRow("upload") << true;
    }
    void abortEndsATransfer()
    {
        QFETCH(bool, upload);
        const QByteArray data = randomBytes(32 * 1024 * 1024);
        // Written in the upload row too, because the last check of the test asks the server for
        // this file.
        QVERIFY(writeFile(remote("abort.bin"), data));
        const QString local = m_local.filePath(QStringLiteral("abort.bin"));
        // An upload needs the local file as its source, while a download needs the name to be
        // free: an existing target would be refused with 10111171 before there was a transfer to
        // abort.
        if (upload)
            QVERIFY(writeFile(local, data));
        else
            QFile::remove(local);
        const auto connection = connected();
        // Gets the connection because the abort has to come while the transfer is under way, from
        // its own progress reports.
        AbortingProgressor progress(*connection);
        QCOMPARE(thrown([&] {
                     if (upload)
                         connection->uploadWithProgress("uploaded.bin", localPath(local), &progress);
                     else
                         connection->downloadWithProgress("abort.bin", localPath(local), &progress);
                 }),
                 10111172u);
        // A download cut off halfway leaves nothing behind.
        if (!upload)
            QVERIFY(QDir(m_local.path()).entryList({QStringLiteral("abort.bin*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The step in progress was finished: the session goes on.
        QVERIFY(connection->isFile("abort.bin"));
    }

    void abortEndsAConnectToASilentListener()
    {
        // The system completes the TCP connection for a listening socket even if nobody accepts
        // it. The client therefore gets through and then waits for a greeting that never comes,
        // which is the wait the abort has to end.
        QTcpServer silent; // accepts nothing, says nothing
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        GNIPWorksSFtpConnectionImp connection;
        connection.setKnownHostsFile(freshKnownHostsFile());
        // The time-out of 60 leaves room for the abort to come first. A time-out would show as a
        // different code, 10111010, so the two cannot be confused.
        QCOMPARE(thrownWhileAborting(
                     connection, [&] { connection.connect("127.0.0.1", "alice", "s3cret pw", 60, silent.serverPort()); }),
                 10111172u);
        QVERIFY(!connection.isConnected());
    }

    // ---- proxy and facade ----

    void connectsThroughAProxy_data()
    {
        QTest::addColumn<int>("type");
        // What the relay script is told to speak. It has to match the number in the type column,
        // which is what the connection is told.
        QTest::addColumn<QString>("protocol");
        QTest::newRow("HTTP CONNECT") << 1 << "http";
        QTest::newRow("SOCKS4") << 2 << "socks4";
        QTest::newRow("SOCKS5") << 3 << "socks5";
    }
    void connectsThroughAProxy()
    {
        QFETCH(int, type);
        QFETCH(QString, protocol);
        LoopbackServer relay;
        const QString log = m_local.filePath(QStringLiteral("relay-%1.log").arg(protocol));
        QVERIFY(relay.start(QStringLiteral(PROXY_RELAY_SCRIPT),
                            {QStringLiteral("--log-file"), log, QStringLiteral("--protocol"), protocol}));
        GNIPWorksSFtpConnectionImp connection;
        connection.setKnownHostsFile(freshKnownHostsFile());
        // The proxy has its own address and port and here no user or password. It must be set
        // before connect, which still names the real server.
        connection.setProxy(type, "127.0.0.1", "", "", relay.port());
        connection.connect("127.0.0.1", "alice", "s3cret pw", 20, m_server.port());
        GNFtpItemTable entries;
        connection.listFolder("", &entries);
        // The relay logs the destination it was asked for. One line with the server's address and
        // port shows that the connect went through the proxy once and not directly.
        QCOMPARE(readFile(log).trimmed(), "127.0.0.1:" + QByteArray::number(m_server.port()));
    }

    void theFacadeMakesTheSftpConnection()
    {
        // No file of known keys is set on the facade, so it uses the default one. An entry left
        // there would make the key a known one and the notice below empty, so the file has to go
        // before the connect.
        QFile::remove(GNSsh2Sftp::defaultKnownHostsFile());
        GNFtpConnectionQt connection(GNFtpConnectionQt::Sftp);
        connection.setPassive(true); // nothing for SFTP
        connection.connect(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("s3cret pw"), 60,
                           m_server.port());
        QVERIFY(connection.hostKeyNotice().startsWith(QStringLiteral("SHA256:")));
        QVERIFY(QFile::exists(GNSsh2Sftp::defaultKnownHostsFile()));
        QCOMPARE(connection.currentFolder(), m_home.toUtf8());
        GNFtpItemTable entries;
        connection.listFolder(QByteArray(), &entries);
        QVERIFY(entries.count() > 0);
    }

    // ---- over the scripted kit ----

    void kitCodesOfTheLogOn_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("id");
        QTest::newRow("time-out") << 201 << 10111010u;
        QTest::newRow("refused") << 10061 << 10111088u;
        QTest::newRow("host not found") << 11001 << 10111101u;
        // A kit code without a mapping of its own falls back to the general log-on failure, the
        // one a wrong password gives.
        QTest::newRow("no message of its own") << 1 << 10111026u;
        QTest::newRow("no such path") << 1106 << 10111169u;
        QTest::newRow("command failed") << 1103 << 10111166u;
        QTest::newRow("key changed") << 1109 << 10111175u;
        QTest::newRow("keys unchecked") << 1110 << 10111176u;
    }
    void kitCodesOfTheLogOn()
    {
        QFETCH(int, code);
        NetworkTest::KitScript script;
        // Answers are used up in the order of the calls: eight zeros let the settings succeed, and
        // the ninth answer, with the code under test, falls to logOn. One setting more or less in
        // the connection would shift the code to another call.
        for (int i = 0; i < 8; ++i) // three configuration entries, five roles
            script.answer(0);
        script.answer(code, "SHA256:abc");
        GNIPWorksSFtpConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        QTEST(uint(thrown([&] { connection.connect("h\xc3\xb4st", "user", "pw", 5, 2222); })), "id");
        QVERIFY(!connection.isConnected());
        // Skips the three configuration entries and then pins the whole sequence: five settings,
        // the log-on, and nothing after the failure. The host name must arrive as the same UTF-8
        // text that was passed in.
        QCOMPARE(script.calls().mid(3), (QStringList{"set AuthMode=2", "set Timeout=5", "set User=user",
                                                     "set Password=pw", "set RemotePath=",
                                                     QString::fromUtf8("logOn h\xc3\xb4st:2222")}));
    }

    void successWhileAbortedFails()
    {
        NetworkTest::KitScript script;
        for (int i = 0; i < 5; ++i) // three configuration entries, the folder and the file
            script.answer(0);
        // The sixth answer is for the listing itself: the call blocks until it is interrupted and
        // then returns 0, as if it had just succeeded when the abort came.
        script.answerAfterInterrupt(0);
        GNIPWorksSFtpConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        // Waits until the listing is blocked in the kit, so the abort surely falls into the call
        // and not before it.
        std::thread aborter([&] {
            script.waitUntilBlocked();
            connection.abort();
        });
        GNFtpItemTable entries;
        const std::uint32_t code = thrown([&] { connection.listFolder("x", &entries); });
        // Joined before the first comparison: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the whole program.
        aborter.join();
        // The kit reported success, yet the caller has to learn of the abort. Otherwise it would
        // take the listing for a complete one.
        QCOMPARE(code, 10111172u);
        // The last entry shows that the remote path is cleared after an aborted call too, so the
        // next operation does not start with "x" still set.
        QCOMPARE(script.calls().mid(3), (QStringList{"set RemotePath=x", "set RemoteFile=", "run ListLong",
                                                     "interrupt", "set RemotePath="}));
    }
};

// Runs on a core application, so no display is needed. The class is declared in a source file and
// not in a header, which is why the generated moc code is included below it.
QTEST_GUILESS_MAIN(tst_SftpConnection)
#include "tst_SftpConnection.moc"
