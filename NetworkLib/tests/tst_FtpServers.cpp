// The FTP connection against FTP servers of the system: GNU inetutils ftpd and the BSD-derived
// in.ftpd, unpacked from their Debian packages by scripts/setup and started inetd-style on
// 127.0.0.1 (inetd_server.py). Both answer a names-only listing of an empty folder with "550 No files
// found.".
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace NetworkTest;

namespace {

QByteArray serverText(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

class ServerTrail : public GNFtpConnectionLog
{
public:
    void line(const GBuffer& value) override { lines.append(serverText(value)); }
    int commands(const char* command) const
    {
        return int(std::count_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(command); }));
    }
    QList<QByteArray> lines;
};

} // namespace

class tst_FtpServers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(initNetworkLibrary(0)); }
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    // An empty folder lists with the long listing alone, and a tree holding one is deleted; a folder
    // of links lists them as links, a link whose name holds " -> " with its whole name. A file older
    // than half a year, listed with its year, whose name begins with a clock ("Mar  4  2019 09:05
    // report.pdf"), and one whose name begins with blanks, come with their own names: the listing asks
    // for the names once, and the date the line gives for that name.
    void emptyFoldersTreesAndLinks_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("pamService");
        QTest::newRow("inetutils ftpd") << QStringLiteral(INETUTILS_FTPD) << QString();
        QTest::newRow("bsd in.ftpd") << QStringLiteral(BSD_FTPD) << QStringLiteral(BSD_FTPD_PAM);
    }
    void emptyFoldersTreesAndLinks()
    {
        QFETCH(QString, program);
        QFETCH(QString, pamService);
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " is missing: run scripts/setup"));
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QDir folder(root.path());
        for (const char* path : {"empty", "tree/a/empty", "tree/b", "links/real", "names"})
            QVERIFY(folder.mkpath(QString::fromLatin1(path)));
        const QDateTime old(QDate(2019, 3, 4), QTime(12, 0));
        for (const char* name : {"09:05 report.pdf", "  lead", "plain.txt"}) {
            QFile file(root.filePath(QStringLiteral("names/") + QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.flush());
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(writeFile(root.filePath("tree/a/one.txt"), "one"));
        QVERIFY(writeFile(root.filePath("tree/b/two.txt"), "two"));
        QVERIFY(writeFile(root.filePath("links/real/inside.txt"), "x"));
        QVERIFY(QFile::link(QStringLiteral("real"), root.filePath("links/to-folder")));
        QVERIFY(QFile::link(QStringLiteral("real/inside.txt"), root.filePath("links/to-file")));
        QVERIFY(QFile::link(QStringLiteral("real"), root.filePath("links/ln -> x")));

        const QString password = QString::number(QRandomGenerator::global()->generate64(), 36);
        QStringList arguments{"--server", program, "--user", "tester:" + password + ":" + root.path()};
        if (!pamService.isEmpty())
            arguments << "--pam-ftp" << pamService;
        LoopbackServer server;
        QVERIFY(server.start(INETD_SERVER_SCRIPT, arguments));
        GNIPWorksFTPConnectionImp connection;
        ServerTrail trail;
        connection.addLogListener(&trail);
        connection.connect("127.0.0.1", "tester", password.toUtf8().constData(), 20, server.port());
        QCOMPARE(serverText(connection.currentFolder()), QFile::encodeName(root.path()));

        GNFtpItemTable entries;
        QCOMPARE(thrown([&] { connection.listFolder("empty", &entries); }), 0u);
        QCOMPARE(entries.count(), 0);
        QCOMPARE(trail.commands("LIST"), 1);
        QCOMPARE(trail.commands("NLST"), 0);

        connection.listFolder("links", &entries);
        QMap<QByteArray, std::pair<bool, bool>> found;
        for (int i = 0; i < entries.count(); ++i)
            found.insert(serverText(entries[i].name), {entries[i].isFolder, entries[i].isLink});
        const QMap<QByteArray, std::pair<bool, bool>> expected{{"real", {true, false}},
                                                               {"to-folder", {false, true}},
                                                               {"to-file", {false, true}},
                                                               {"ln -> x", {false, true}}};
        QCOMPARE(found, expected);
        QCOMPARE(trail.commands("NLST"), 1);
        QVERIFY(connection.isFolder("links/ln -> x"));
        QVERIFY(connection.isFile("links/to-file"));

        GNFtpItemTable named;
        const int asked = trail.commands("NLST");
        QCOMPARE(thrown([&] { connection.listFolder("names", &named); }), 0u);
        QMap<QByteArray, QDate> dates;
        for (int i = 0; i < named.count(); ++i)
            dates.insert(serverText(named[i].name), named[i].modified.date());
        const QMap<QByteArray, QDate> expectedDates{
            {"09:05 report.pdf", old.date()}, {"  lead", old.date()}, {"plain.txt", old.date()}};
        QCOMPARE(dates, expectedDates);
        QCOMPARE(trail.commands("NLST"), asked + 1);

        QCOMPARE(thrown([&] { connection.deleteFolder("tree", false); }), 0u);
        QVERIFY(!QFileInfo::exists(root.filePath("tree")));
        QVERIFY(QFileInfo::exists(root.filePath("empty")));
        connection.disconnect();
    }
};

QTEST_GUILESS_MAIN(tst_FtpServers)
#include "tst_FtpServers.moc"
