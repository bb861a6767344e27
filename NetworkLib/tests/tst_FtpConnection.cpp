// The FTP connection: against a loopback FTP server (ftp_server.py), and over the scripted kit for
// the kit codes and replies no real server can be made to give on demand.
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/tests/FtpNameShapes.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Kit/GNCurlFtp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"
#include "NetworkLib/TestSupport/FakeKit.h"
#include "NetworkLib/TestSupport/FtpListingWriter.h"
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace NetworkTest;

namespace {

QByteArray bufferText(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

class TrailLog : public GNFtpConnectionLog
{
public:
    void line(const GBuffer& value) override { lines.append(bufferText(value)); }
    QList<QByteArray> lines;
};

// The canned listing of /canned: every shape the reader knows, with entries it must skip.
const char kCannedList[] =
    "total 9\r\n"
    "drwxr-xr-x   2 owner group     4096 Dec  3  2019 .\r\n"
    "drwxr-xr-x   2 owner group     4096 Dec  3  2019 ..\r\n"
    "-rw-r--r--   1 owner group      120 Mar 04 09:05 ._notes.txt\r\n"
    "-rw-r--r--   1 owner group      120 Mar 04 09:05 notes.txt\r\n"
    "-rw-r--r--   1 owner group        5 Jan  1  2020 a  b\r\n"
    "lrwxrwxrwx   1 owner group       11 Jun 05  2021 latest -> releases\r\n"
    "12-13-25  10:30PM       <DIR>          Reports\r\n"
    "drwxrwxrwx   folder        0 Mar  4 2019 Job  Tickets\r\n"
    "-rw-r--r--   1 owner group        7 Feb 30  2020 odd.dat\r\n";

// An entry's line of exactly the longest length a listing keeps.
const QByteArray kLineAtTheCapPrefix("-rw-r--r-- 1 o g 3 Jan  1  2020 ");
const QByteArray kLineAtTheCap = kLineAtTheCapPrefix + QByteArray(GNFtpListing::MaxLineBytes - kLineAtTheCapPrefix.size(), 'y');

// The number of lines of the listing of /many.
constexpr int kManyLines = 5000;

// DOS lines whose names begin at one column; one name begins with a blank.
const char kColumnList[] =
    "01-02-25  11:59PM                 5  lead\r\n"
    "01-02-25  11:59PM                 6 plain\r\n";
const char kColumnNames[] = " lead\r\nplain\r\n";

// Listings of the server families, served from /families/<name>; the entries each must give, a
// folder written with a trailing '/'.
struct FamilyListing
{
    const char* family;
    const char* listing;
    const char* entries;
};
const FamilyListing kFamilyListings[] = {
    {"unix-variants",
     "total 3\r\n-rw-r--r-- 1 user group 1024 2021-03-14 09:26 iso.txt\r\n"
     "-rw-r--r-- 1 owner 12,345 Mar 14 09:05 no group.bin\r\n"
     "crw-rw-rw- 1 root tty 4, 64 Mar 14 09:05 ttyS0\r\n"
     "drwxr-xr-x 2 user group 4096 3 14 2021 numeric\r\n",
     "iso.txt|no group.bin|ttyS0|numeric/"},
    {"vshell", "drwxr-xr-x    1 root     root          0 Nov 18, 2003 10:22 logs\r\n"
               "-rwxr-xr-x    1 root     root         30 Mar 14, 2021 09:26 file.txt\r\n",
     "logs/|file.txt"},
    {"iis", "2021-03-14  09:26       <DIR>          web\r\n2021-03-14  21:05               12,345 a b.txt\r\n",
     "web/|a b.txt"},
    {"eplf", "+i8388621.29609,m824255902,/,\tdev\r\n+i8388621.44468,m839956783,r,s10376,\tRFCEPLF\r\n",
     "dev/|RFCEPLF"},
    {"facts", "type=cdir;modify=20210314092603; .\r\ntype=dir;modify=20210314092603; sub\r\n"
              "type=file;size=1024;modify=20210314092603;  two blanks \r\n",
     "sub/| two blanks "},
    {"vms", "Directory USER1:[TEST]\r\n\r\nDATA.DIR;1   1/3   15-MAR-2021 09:26:00  [GROUP,OWNER]  (RWE,RWE,RE,E)\r\n"
            "A_VERY_LONG_FILE_NAME_THAT_WRAPS.TXT;12\r\n"
            "                 5/6   14-MAR-2021 09:26:00.12  [GROUP,OWNER]  (RWED,RWED,RE,)\r\n"
            "\r\nTotal of 2 files, 6/9 blocks.\r\n",
     "DATA/|A_VERY_LONG_FILE_NAME_THAT_WRAPS.TXT"},
    {"mvs", "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n"
            "WYOSPT 3420   2021/03/14  1   15  FB      80  3120  PS  USER.DATA.SET\r\n"
            "SMS003 3390   2021/03/10  1   45  FB      80 27920  PO  USER.PDS.LIB\r\n",
     "USER.DATA.SET|USER.PDS.LIB/"},
    {"os2", "     0           DIR   03-14-21   09:26  subdir\r\n 73098      A          03-14-21   09:26  file.txt\r\n",
     "subdir/|file.txt"},
    {"ibmi", "QSYS           77824 03/14/21 09:26:00 *DIR       QSYS/\r\n"
             "USER                                   *MEM       MYLIB/MYFILE.FILE/MBR1.MBR\r\n",
     "QSYS/|MBR1.MBR"},
    {"netware", "d [R----F--] supervisor            512       Jan 16 18:53    login\r\n"
                "- [RWCEAFMS] rhesus             214059       Oct 20 15:27    cx.exe\r\n",
     "login/|cx.exe"},
    {"nonstop", "File         Code             EOF  Last Modification    Owner  RWEP\r\n"
                "ALTERPAR      101             1468  14-Mar-21 09:26:00 255, 0 \"oooo\"\r\n",
     "ALTERPAR"},
    {"zvm", "README   TXT      F         80        100          2 2021-03-14 09:26:00 USER01\r\n"
            "SUBDIR   DIR      -          -          -          - 2021-03-14 09:26:00 -\r\n",
     "README.TXT|SUBDIR/"},
};

// Lines whose names the line alone cannot tell, served from /names/<folder> with the names-only
// listing that goes with them (null: NLST is refused). The entries each must give, "name@time" with
// the time as "yyyy-MM-dd hh:mm:ss" (nothing after '@': no time), and whether NLST is sent.
struct NamesListing
{
    const char* folder;
    const char* listing;
    const char* names;
    const char* entries;
    bool asksNames;
};
const NamesListing kNamesListings[] = {
    {"padded-alone", "-rw-r--r--  1 ftp ftp 512 2018.04.21   minutes.txt\r\n", "minutes.txt\r\n",
     "minutes.txt@2018-04-21 00:00:00", true},
    {"leading-blanks", "-rw-r--r--  1 ftp ftp 512 2018.04.21   lead\r\n", "  lead\r\n", "  lead@2018-04-21 00:00:00",
     true},
    {"padded-link", "lrwxrwxrwx  1 ftp ftp 5 2018.04.21   up -> ..\r\n", "up\r\n", "up@2018-04-21 00:00:00", true},
    {"clocks-that-cannot-be",
     "-rw-r--r-- 1 ftp ftp 100 2018-04-21 24:30 x.txt\r\n-rw-r--r-- 1 ftp ftp 100 2018-04-21 25:00 y.txt\r\n"
     "-rw-r--r-- 1 ftp ftp 100 2018-04-21 23:59:60 z.txt\r\n",
     "x.txt\r\ny.txt\r\nz.txt\r\n", "x.txt@|y.txt@|z.txt@", true},
    {"a-name-of-a-clock", "-rw-r--r-- 1 ftp ftp 100 2018-04-21 24:30 x.txt\r\n", "24:30 x.txt\r\n",
     "24:30 x.txt@2018-04-21 00:00:00", true},
    {"clocks-after-the-year",
     "-rw-r--r-- 1 o g 5 Mar  4  2019 09:05 report.pdf\r\n-rw-r--r-- 1 o g 5 Mar  4  2019 10:15 minutes.txt\r\n",
     "09:05 report.pdf\r\nminutes.txt\r\n", "09:05 report.pdf@2019-03-04 00:00:00|minutes.txt@2019-03-04 10:15:00",
     true},
    {"unknown-date",
     "-rw-r--r-- 1 o g 5 Mar 14 09:26:03 2021 name with blanks\r\n-rw-r--r-- 1 o g 7 Mar 14 09:26:04 2021 blanks\r\n",
     "name with blanks\r\nblanks\r\n", "name with blanks@|blanks@", true},
    {"east-asian",
     "-rw-r--r--  1 ftp ftp 2048 2018  4\xbf\xf9 21 report 2.pdf\r\n"
     "-rw-r--r-- 1 minsu users 77 2021\xeb\x85\x84 2\xec\x9b\x94 28\xec\x9d\xbc 09:26:03 name\r\n",
     "report 2.pdf\r\nname\r\n", "report 2.pdf@2018-04-21 00:00:00|name@2021-02-28 09:26:03", true},
    // Each name of the names-only listing serves one line: a file is not hidden by its neighbour's
    // name, whichever comes first; a link that begins with a clock and holds " -> " in its name gets
    // both at once; an East Asian date with a clock after it asks as the month's name does.
    {"a-neighbour-with-a-clock",
     "-rw-r--r-- 1 o g 1 Mar  4  2019 report.pdf\r\n-rw-r--r-- 1 o g 2 Mar  4  2019 09:05 report.pdf\r\n",
     "report.pdf\r\n09:05 report.pdf\r\n", "report.pdf@2019-03-04 00:00:00|09:05 report.pdf@2019-03-04 00:00:00", true},
    {"a-neighbour-after-the-clock",
     "-rw-r--r-- 1 o g 2 Mar  4  2019 09:05 report.pdf\r\n-rw-r--r-- 1 o g 1 Mar  4  2019 report.pdf\r\n",
     "09:05 report.pdf\r\nreport.pdf\r\n", "09:05 report.pdf@2019-03-04 00:00:00|report.pdf@2019-03-04 00:00:00", true},
    {"a-link-beginning-with-a-clock", "lrwxrwxrwx 1 o g 7 Mar 14  2021 12:00 a -> b -> t\r\n", "12:00 a -> b\r\n",
     "12:00 a -> b@2021-03-14 00:00:00", true},
    {"east-asian-neighbours",
     "-rw-r--r-- 1 o g 100 2021\xe5\xb9\xb4 3\xe6\x9c\x88 14\xe6\x97\xa5 x\r\n"
     "-rw-r--r-- 1 o g 100 2021\xe5\xb9\xb4 3\xe6\x9c\x88 14\xe6\x97\xa5 12:00 x\r\n",
     "x\r\n12:00 x\r\n", "x@2021-03-14 00:00:00|12:00 x@2021-03-14 00:00:00", true},
    {"dates-that-cannot-be",
     "-rw-r--r-- 1 o g 7 Feb 30  2020 odd.dat\r\n-rw-r--r-- 1 o g 7 2021-02-30 09:26 iso.dat\r\n"
     "-rw-r--r-- 1 o g 7 Apr 21 24:30 month.dat\r\n-rw-r--r-- 1 a b 100 9999-12-31 24:00 last.dat\r\n",
     "odd.dat\r\niso.dat\r\nmonth.dat\r\nlast.dat\r\n", "odd.dat@|iso.dat@|month.dat@|last.dat@", false},
    {"names-refused",
     "-rw-r--r--  1 ftp ftp 512 2018.04.21   minutes.txt\r\n-rw-r--r-- 1 ftp ftp 100 2018-04-21 24:30 x.txt\r\n",
     nullptr, "  minutes.txt@2018-04-21 00:00:00|x.txt@", true},
    // Refused names leave the twins the names the listing's one column gives them.
    {"names-refused-twins",
     "     100    Mar-14-2021  09:26:03   x\r\n     101    Mar-14-2021  09:26:03    x\r\n", nullptr,
     "x@2021-03-14 09:26:03| x@2021-03-14 09:26:03", true},
};

} // namespace

class tst_FtpConnection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QTemporaryDir m_local;
    QString m_user;

    QStringList serverArguments(const QString& greeting = QStringLiteral("loopback test server ready"))
    {
        return QStringList{
            QStringLiteral("--user"), QStringLiteral("alice:secret:%1").arg(m_root.path()),
            QStringLiteral("--user"), QStringLiteral("bob:pw:%1:/start").arg(m_root.path()),
            QStringLiteral("--greeting"), greeting,
            QStringLiteral("--canned"), QStringLiteral("/canned=%1").arg(m_local.filePath("canned.txt")),
            QStringLiteral("--canned"),
            QStringLiteral("/column=%1:%2").arg(m_local.filePath("column.txt"), m_local.filePath("column-names.txt")),
            QStringLiteral("--canned"), QStringLiteral("/nonames=%1:-").arg(m_local.filePath("column.txt")),
            QStringLiteral("--canned"),
            QStringLiteral("/many=%1:%2").arg(m_local.filePath("many.txt"), m_local.filePath("many-names.txt")),
        } + familyArguments();
    }

    QStringList familyArguments()
    {
        QStringList arguments;
        for (const FamilyListing& family : kFamilyListings)
            arguments << QStringLiteral("--canned")
                      << QStringLiteral("/families/%1=%2").arg(QLatin1String(family.family),
                                                               m_local.filePath(QLatin1String(family.family)));
        arguments << QStringLiteral("--canned") << QStringLiteral("/overlong=%1").arg(m_local.filePath("overlong.txt"));
        for (const NamesListing& listing : kNamesListings) {
            const QString folder = QLatin1String(listing.folder);
            arguments << QStringLiteral("--canned")
                      << QStringLiteral("/names/%1=%2:%3")
                             .arg(folder, m_local.filePath(QStringLiteral("names-%1").arg(folder)),
                                  listing.names ? m_local.filePath(QStringLiteral("nlst-%1").arg(folder)) : QStringLiteral("-"));
        }
        return arguments;
    }

    // The listings of names of every shape and of the folders the listing writer wrote, each with its
    // names-only listing: one server for all of them.
    LoopbackServer m_listings;
    struct WrittenFolder
    {
        QByteArray what;
        QList<FtpListingWriter::Entry> expected;
    };
    QList<WrittenFolder> m_written;

    // Writes a folder's listings and serves them from `folder` of m_listings; refused: the names-only
    // listing fails.
    bool serve(QStringList& arguments, const QString& folder, const QList<QByteArray>& lines,
               const QList<QByteArray>& names, bool refused = false)
    {
        const QString file = QString(folder).replace(QLatin1Char('/'), QLatin1Char('-'));
        arguments << QStringLiteral("--canned")
                  << QStringLiteral("/%1=%2:%3")
                         .arg(folder, m_local.filePath(file), refused ? QStringLiteral("-") : m_local.filePath(file + "-names"));
        return QDir(m_root.path()).mkpath(folder) && writeFile(m_local.filePath(file), lines.join("\r\n") + "\r\n") &&
               writeFile(m_local.filePath(file + "-names"), names.join("\r\n") + "\r\n");
    }

    void logOn(GNIPWorksFTPConnectionImp& connection, const LoopbackServer& server, const char* user = "alice",
               const char* password = "secret")
    {
        connection.connect("127.0.0.1", user, password, 20, server.port());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid() && m_local.isValid());
        QVERIFY(initNetworkLibrary(0));
        QDir root(m_root.path());
        for (const char* folder : {"start", "canned", "column", "nonames", "many", "overlong"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        for (const FamilyListing& family : kFamilyListings) {
            QVERIFY(root.mkpath(QStringLiteral("families/%1").arg(QLatin1String(family.family))));
            QVERIFY(writeFile(m_local.filePath(QLatin1String(family.family)), family.listing));
        }
        QStringList listings{QStringLiteral("--user"), QStringLiteral("alice:secret:%1").arg(m_root.path())};
        const QList<FtpNameShapes::Listing> shapes = FtpNameShapes::listings();
        for (int i = 0; i < shapes.size(); ++i)
            QVERIFY(serve(listings, QStringLiteral("shapes/%1").arg(i), shapes[i].lines, shapes[i].names,
                          shapes[i].namesRefused));
        // A folder the listing writer wrote in every family (each family's its own seed), with the
        // names-only listing exact, holding a name more and lacking one; tst_FtpListingFamilies reads
        // many more without the server.
        const QDate today = QDate::currentDate();
        const QList<FtpListingWriter::Family>& families = FtpListingWriter::families();
        for (int f = 0; f < families.size(); ++f) {
            QRandomGenerator random(quint32(f + 1));
            const FtpListingWriter::Draw draw = [&](quint32 bound) { return bound ? random.bounded(bound) : 0; };
            const FtpListingWriter::WrittenFolder written = FtpListingWriter::writtenFolder(families[f], draw, today);
            for (const auto& [what, names] : written.namesOnly) {
                QVERIFY(serve(listings, QStringLiteral("written/%1").arg(m_written.size()), written.lines, names));
                m_written.append({QByteArray(families[f].name) + ", names-only listing " + what, written.expected});
            }
        }
        QVERIFY(m_listings.start(FTP_SERVER_SCRIPT, listings));
        for (const NamesListing& listing : kNamesListings) {
            const QString folder = QLatin1String(listing.folder);
            QVERIFY(root.mkpath(QStringLiteral("names/%1").arg(folder)));
            QVERIFY(writeFile(m_local.filePath(QStringLiteral("names-%1").arg(folder)), listing.listing));
            if (listing.names)
                QVERIFY(writeFile(m_local.filePath(QStringLiteral("nlst-%1").arg(folder)), listing.names));
        }
        // A line of 200 KB without a blank between two entries, and an entry's line of exactly the
        // cap's length before its CR LF.
        QVERIFY(writeFile(m_local.filePath("overlong.txt"),
                          "-rw-r--r-- 1 o g 1 Jan  1  2020 before\r\n" + QByteArray(200 * 1024, 'x') +
                              "\r\n-rw-r--r-- 1 o g 2 Jan  1  2020 after\r\n" + kLineAtTheCap + "\r\n"));
        QVERIFY(writeFile(m_local.filePath("canned.txt"), kCannedList));
        QVERIFY(writeFile(m_local.filePath("column.txt"), kColumnList));
        QVERIFY(writeFile(m_local.filePath("column-names.txt"), kColumnNames));
        // Far longer than one piece of a transfer; neither listing ends with a line break.
        QList<QByteArray> many;
        QList<QByteArray> manyNames;
        for (int i = 0; i < kManyLines; ++i) {
            manyNames << "file " + QByteArray::number(i) + ".txt";
            many << "-rw-r--r--   1 owner group " + QByteArray::number(i).rightJustified(8) + " Jan  1  2020 " +
                        manyNames.last();
        }
        QVERIFY(writeFile(m_local.filePath("many.txt"), many.join("\r\n")));
        QVERIFY(writeFile(m_local.filePath("many-names.txt"), manyNames.join("\r\n")));
    }
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    // The server product from the greeting; the folder after log-on.
    void connectRecognisesTheServer_data()
    {
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<int>("type");
        QTest::newRow("pure-ftpd") << "---------- Welcome to Pure-FTPd [privsep] ----------" << 1;
        QTest::newRow("cerberus") << "Cerberus FTP Server - Home Edition" << 0;
        QTest::newRow("rumpus") << "Welcome to Rumpus!" << 2;
        QTest::newRow("microsoft") << "Microsoft FTP Service" << 3;
        QTest::newRow("other") << "vsFTPd-like server here" << -1;
    }
    void connectRecognisesTheServer()
    {
        QFETCH(QString, greeting);
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments(greeting)));
        GNIPWorksFTPConnectionImp connection;
        QCOMPARE(connection.serverType(), -1);
        logOn(connection, server);
        QVERIFY(connection.isConnected());
        QTEST(connection.serverType(), "type");
        QCOMPARE(bufferText(connection.currentFolder()), QByteArray("/"));
        connection.disconnect();
        QVERIFY(!connection.isConnected());
        QCOMPARE(connection.serverType(), -1);
    }

    void connectToAClosedPortIsRefused()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        GNIPWorksFTPConnectionImp connection;
        QCOMPARE(thrown([&] { connection.connect("127.0.0.1", "alice", "secret", 5, port); }), 10111088u);
        QVERIFY(!connection.isConnected());
    }

    void logOnFolderAndRefusedLogOn()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server, "bob", "pw");
        QCOMPARE(bufferText(connection.currentFolder()), QByteArray("/start"));
        GNIPWorksFTPConnectionImp refused;
        QCOMPARE(thrown([&] { logOn(refused, server, "alice", "wrong"); }), 10111026u);
        QVERIFY(!refused.isConnected());
    }

    void listingSkipsRepairsAndDates()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        logOn(connection, server);
        GNFtpItemTable entries;
        const std::uint32_t failed = thrown([&] { connection.listFolder("canned", &entries); });
        QVERIFY2(failed == 0, trail.lines.join('\n').constData());
        QStringList names;
        for (int i = 0; i < entries.count(); ++i)
            names << QString::fromUtf8(bufferText(entries[i].name));
        QCOMPARE(names, (QStringList{"notes.txt", "a  b", "latest", "Reports", "Job  Tickets", "odd.dat"}));
        for (int i = 0; i < entries.count(); ++i)
            QCOMPARE(bufferText(entries[i].path), QByteArray("/canned"));
        QCOMPARE(entries[0].size, std::int64_t(120));
        QVERIFY(!entries[0].isFolder);
        // A date without a year is this year's, or last year's when it would lie ahead.
        const QDate today = QDate::currentDate();
        QDate expected(today.year(), 3, 4);
        if (expected > today.addDays(1))
            expected = expected.addYears(-1);
        QCOMPARE(entries[0].modified, QDateTime(expected, QTime(9, 5)));
        QCOMPARE(entries[1].modified, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        QVERIFY(entries[3].isFolder);
        QCOMPARE(entries[3].modified, QDateTime(QDate(2025, 12, 13), QTime(22, 30)));
        QVERIFY(entries[4].isFolder);
        QCOMPARE(entries[4].modified, QDateTime(QDate(2019, 3, 4), QTime(0, 0)));
        // No format reads it; the entry still comes.
        QVERIFY(!entries[5].modified.isValid());
        QCOMPARE(entries[5].size, std::int64_t(7));

        GNFtpItemTable column;
        connection.listFolder("/column", &column);
        QCOMPARE(column.count(), 2);
        QCOMPARE(bufferText(column[0].name), QByteArray(" lead"));
        QCOMPARE(bufferText(column[1].name), QByteArray("plain"));

        // The long listing succeeds, the names-only one fails: the entries come with the names their
        // lines give in the listing's one column.
        GNFtpItemTable unnamed;
        QCOMPARE(thrown([&] { connection.listFolder("/nonames", &unnamed); }), 0u);
        QCOMPARE(unnamed.count(), 2);
        QCOMPARE(bufferText(unnamed[0].name), QByteArray(" lead"));
        QCOMPARE(bufferText(unnamed[1].name), QByteArray("plain"));
        GNFtpItemTable none;
        QCOMPARE(thrown([&] { connection.listFolder("/missing", &none); }), 10111027u);
    }

    // Lines cut by the pieces of the transfer, and a last line without a break, come whole.
    void aLongListingComesWhole()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/many", &entries);
        QCOMPARE(entries.count(), kManyLines);
        for (int i = 0; i < entries.count(); ++i) {
            QCOMPARE(bufferText(entries[i].name), "file " + QByteArray::number(i) + ".txt");
            QCOMPARE(entries[i].size, std::int64_t(i));
        }
    }

    // Each server family's listing gives every entry with its name and folder flag; a line over the
    // cap is skipped and the entries around it still come.
    void listingFamiliesFromTheServer_data()
    {
        QTest::addColumn<QByteArray>("family");
        QTest::addColumn<QStringList>("expected");
        for (const FamilyListing& family : kFamilyListings)
            QTest::newRow(family.family) << QByteArray(family.family)
                                         << QString::fromLatin1(family.entries).split(QLatin1Char('|'));
    }
    void listingFamiliesFromTheServer()
    {
        QFETCH(QByteArray, family);
        QFETCH(QStringList, expected);
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/families/" + GBuffer(family.constData(), int(family.size())), &entries);
        QStringList names;
        for (int i = 0; i < entries.count(); ++i)
            names << QString::fromUtf8(bufferText(entries[i].name)) + (entries[i].isFolder ? "/" : "");
        QCOMPARE(names, expected);
    }
    // Where a line cannot tell where its name begins (padding after the date, a name beginning with
    // blanks, a clock that cannot be or that a name may begin with, a date the reader does not
    // know), the listing asks for the names and each entry gets its own, with the time its line
    // gives for that name; a date or clock that cannot be hides no file. Lines that tell their names
    // send no NLST; a refused NLST leaves the names the lines give.
    void namesTheLinesCannotTell_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("asksNames");
        for (const NamesListing& listing : kNamesListings)
            QTest::newRow(listing.folder) << QByteArray(listing.folder) << QByteArray(listing.entries)
                                          << listing.asksNames;
    }
    void namesTheLinesCannotTell()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, expected);
        QFETCH(bool, asksNames);
        const QString log = m_local.filePath("names-commands-" + QString::fromLatin1(folder) + ".log");
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments() + QStringList{"--command-log", log}));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        QCOMPARE(thrown([&] { connection.listFolder("/names/" + GBuffer(folder.constData(), int(folder.size())), &entries); }),
                 0u);
        QList<QByteArray> found;
        for (int i = 0; i < entries.count(); ++i)
            found << bufferText(entries[i].name) + '@' +
                         entries[i].modified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        QCOMPARE(found.join('|'), expected);
        const QList<QByteArray> sent = readFile(log).split('\n');
        QCOMPARE(int(std::count_if(sent.begin(), sent.end(), [](const QByteArray& line) { return line.startsWith("NLST"); })),
                 asksNames ? 1 : 0);
    }

    // A file is listed once, under its own name and kind, with its own size and date, in every
    // family, whatever its name holds, whatever its neighbours are called and however wide the
    // fields before it are; the names-only listing holds a name no line has (a file made between the
    // two listings), lacks a line's name and holds its twin, or is refused.
    void namesOfEveryShapeFromTheServer_data()
    {
        QTest::addColumn<int>("listing");
        const QList<FtpNameShapes::Listing> listings = FtpNameShapes::listings();
        for (int i = 0; i < listings.size(); ++i)
            QTest::newRow(listings[i].family) << i;
    }
    void namesOfEveryShapeFromTheServer()
    {
        QFETCH(int, listing);
        const FtpNameShapes::Listing shapes = FtpNameShapes::listings()[listing];
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, m_listings);
        GNFtpItemTable entries;
        QCOMPARE(thrown([&] { connection.listFolder("/shapes/" + GBuffer(QByteArray::number(listing).constData()), &entries); }),
                 0u);
        QCOMPARE(entries.count(), shapes.entries.size());
        for (int i = 0; i < entries.count(); ++i) {
            const FtpNameShapes::Entry& expected = shapes.entries[i];
            QCOMPARE(bufferText(entries[i].name), expected.name);
            QCOMPARE(entries[i].isFolder, expected.folder);
            QCOMPARE(entries[i].isLink, expected.link);
            QCOMPARE(qint64(entries[i].size), expected.size);
            QCOMPARE(entries[i].modified, expected.modified);
        }
    }

    // The listing writer's folders of names of every shape, in every family, as the server lists
    // them: each entry comes back once, as the family's lines carry it, whether the names-only
    // listing is exact, holds a name more or lacks one.
    void writtenFoldersFromTheServer()
    {
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, m_listings);
        QByteArray wrong;
        for (int i = 0; i < m_written.size(); ++i) {
            GNFtpItemTable entries;
            QCOMPARE(thrown([&] { connection.listFolder("/written/" + GBuffer(QByteArray::number(i).constData()), &entries); }),
                     0u);
            QList<FtpListingWriter::Entry> read;
            for (int e = 0; e < entries.count(); ++e) {
                FtpListingWriter::Entry entry;
                entry.name = bufferText(entries[e].name);
                entry.kind = entries[e].isLink     ? FtpListingWriter::Kind::Link
                             : entries[e].isFolder ? FtpListingWriter::Kind::Folder
                                                   : FtpListingWriter::Kind::File;
                entry.size = entries[e].size;
                entry.modified = entries[e].modified;
                read.append(entry);
            }
            const QByteArray differences = FtpListingWriter::differences(m_written[i].expected, read);
            if (!differences.isEmpty())
                wrong += m_written[i].what + ":\n" + differences;
        }
        QVERIFY2(wrong.isEmpty(), wrong.constData());
    }

    // A line over the cap is skipped; one of the cap's length before its CR LF is read.
    void anOverlongLineIsSkipped()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/overlong", &entries);
        QCOMPARE(entries.count(), 3);
        QCOMPARE(bufferText(entries[0].name), QByteArray("before"));
        QCOMPARE(bufferText(entries[1].name), QByteArray("after"));
        QCOMPARE(entries[2].name.length() + kLineAtTheCapPrefix.size(), GNFtpListing::MaxLineBytes);
        QCOMPARE(entries[2].size, 3);
    }

    // A name with CR, LF or NUL never reaches the server: refused before anything is sent, the
    // victim of the command it hides is still there and the connection goes on in step.
    void namesWithLineBreaksAreRefused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("makeFolder CRLF") << 0 << QByteArray("inj\r\nDELE victim.txt");
        QTest::newRow("deleteFile LF") << 1 << QByteArray("x.txt\nDELE victim.txt");
        QTest::newRow("removeFolder CR") << 2 << QByteArray("d\rDELE victim.txt");
        QTest::newRow("deleteFile NUL") << 1 << QByteArray("x.txt\0DELE victim.txt", 22);
        QTest::newRow("listFolder") << 3 << QByteArray("sub\r\nDELE victim.txt");
        QTest::newRow("isFile") << 4 << QByteArray("f\r\nDELE victim.txt");
        QTest::newRow("upload") << 5 << QByteArray("up\r\nDELE victim.txt");
        QTest::newRow("download") << 6 << QByteArray("down\r\nDELE victim.txt");
        QTest::newRow("changeFolder") << 7 << QByteArray("in/\r\nDELE victim.txt");
        QTest::newRow("deep path") << 0 << QByteArray("a\r\nDELE /victim.txt/b");
    }
    void namesWithLineBreaksAreRefused()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, name);
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        QVERIFY(writeFile(m_root.filePath("victim.txt"), "still here"));
        QVERIFY(writeFile(m_local.filePath("upload-source.txt"), "data"));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        logOn(connection, server);
        const GBuffer path(name.constData(), int(name.size()));
        GNFtpItemTable none;
        const std::uint32_t failed = thrown([&] {
            switch (operation) {
            case 0: connection.makeFolder(path); break;
            case 1: connection.deleteFile(path, false); break;
            case 2: connection.removeFolder(path); break;
            case 3: connection.listFolder(path, &none); break;
            case 4: connection.isFile(path); break;
            case 5: connection.upload(path, localPath(m_local.filePath("upload-source.txt"))); break;
            case 6: connection.download(path, localPath(m_local.filePath("never.txt")), true); break;
            default: connection.changeFolder(path); break;
            }
        });
        QCOMPARE(failed, 10111037u);
        for (const QByteArray& line : trail.lines)
            QVERIFY2(!line.contains("DELE"), line.constData());
        QCOMPARE(readFile(m_root.filePath("victim.txt")), QByteArray("still here"));
        QCOMPARE(bufferText(connection.currentFolder()), QByteArray("/"));
        GNFtpItemTable entries;
        connection.listFolder("/", &entries);
        bool victim = false;
        for (int i = 0; i < entries.count(); ++i)
            victim = victim || bufferText(entries[i].name) == "victim.txt";
        QVERIFY(victim);
        QVERIFY(!QFile::exists(m_local.filePath("never.txt")));
    }

    // A failed download leaves no file and keeps the one that was there, with or without overwrite.
    void failedDownloadsLeaveNoFile()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.txt");
        QVERIFY(writeFile(kept, "the user's own"));
        QCOMPARE(thrown([&] { connection.download("/missing.bin", localPath(kept), true); }), 10111027u);
        QCOMPARE(readFile(kept), QByteArray("the user's own"));
        QVERIFY(thrown([&] { connection.download("/missing.bin", localPath(folder.filePath("new.bin")), false); }) != 0);
        GPathName made;
        QVERIFY(thrown([&] { connection.downloadToFolder("/missing.bin", localPath(folder.path()), made); }) != 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
        // A completed one replaces the file in one step.
        QVERIFY(writeFile(m_root.filePath("fresh.bin"), "fresh"));
        connection.download("/fresh.bin", localPath(kept), true);
        QCOMPARE(readFile(kept), QByteArray("fresh"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
    }

    // A link to a folder is a folder that can be entered; a link to a file is a file. Deleting a
    // folder removes a link inside it, never what the link leads to.
    void linksToFolders()
    {
        QDir root(m_root.path());
        QVERIFY(root.mkpath("links/holder") && root.mkpath("links/real"));
        QVERIFY(writeFile(m_root.filePath("links/real/inside.txt"), "x"));
        QVERIFY(QFile::link(m_root.filePath("links/real"), m_root.filePath("links/to-folder")));
        QVERIFY(QFile::link(m_root.filePath("links/real/inside.txt"), m_root.filePath("links/to-file")));
        QVERIFY(QFile::link(m_root.filePath("links/real"), m_root.filePath("links/holder/inner")));
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/links", &entries);
        QMap<QByteArray, std::pair<bool, bool>> found;
        for (int i = 0; i < entries.count(); ++i)
            found.insert(bufferText(entries[i].name), {entries[i].isFolder, entries[i].isLink});
        // A listing does not learn where a link leads; opening it tells.
        QCOMPARE(found.value("to-folder"), std::make_pair(false, true));
        QCOMPARE(found.value("to-file"), std::make_pair(false, true));
        QCOMPARE(found.value("real"), std::make_pair(true, false));
        QVERIFY(connection.isFolder("/links/to-folder") && !connection.isFile("/links/to-folder"));
        QVERIFY(connection.isFile("/links/to-file") && !connection.isFolder("/links/to-file"));
        connection.changeFolder("/links/to-folder");
        GNFtpItemTable inside;
        connection.listFolder("", &inside);
        QCOMPARE(inside.count(), 1);
        connection.changeFolder("/");
        connection.deleteFolder("/links/holder", false);
        QVERIFY(!QFileInfo::exists(m_root.filePath("links/holder")));
        QVERIFY(QFile::exists(m_root.filePath("links/real/inside.txt")));
        QVERIFY(connection.isFolderLink("/links/to-folder") && !connection.isFolderLink("/links/real"));
        connection.remove("/links/to-folder", false);
        QVERIFY(!QFileInfo(m_root.filePath("links/to-folder")).isSymLink());
        QVERIFY(QFile::exists(m_root.filePath("links/real/inside.txt")));
    }

    // A folder of 200 links lists in one LIST, and one NLST for the link whose own name holds " -> ",
    // however slowly the server answers each command: no link is probed. That link keeps its name
    // whole, and a name of blanks alone is listed.
    void linksCostNothingUntilOpened()
    {
        QDir root(m_root.path());
        QVERIFY(root.mkpath("many-links/real"));
        QVERIFY(writeFile(m_root.filePath("many-links/real/inside.txt"), "x"));
        QVERIFY(writeFile(m_root.filePath("many-links/   "), "blank"));
        for (int i = 0; i < 100; ++i) {
            QVERIFY(QFile::link(QStringLiteral("real"), m_root.filePath(QStringLiteral("many-links/folder%1").arg(i))));
            QVERIFY(QFile::link(QStringLiteral("real/inside.txt"),
                                m_root.filePath(QStringLiteral("many-links/file%1").arg(i))));
        }
        QVERIFY(QFile::link(QStringLiteral("real"), m_root.filePath("many-links/ln -> x")));
        const QString log = m_local.filePath("links-commands.log");
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments() + QStringList{"--command-log", log, "--delay",
                                                                                 "CWD=0.05"}));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        const int before = int(readFile(log).count('\n'));
        GNFtpItemTable entries;
        connection.listFolder("/many-links", &entries);
        const QList<QByteArray> sent = readFile(log).split('\n').mid(before);
        const auto count = [&](const char* command) {
            return int(std::count_if(sent.begin(), sent.end(), [&](const QByteArray& line) { return line.startsWith(command); }));
        };
        QCOMPARE(count("LIST"), 1);
        QCOMPARE(count("NLST"), 1);
        QCOMPARE(count("CWD"), 1);
        QMap<QByteArray, std::pair<bool, bool>> found;
        for (int i = 0; i < entries.count(); ++i)
            found.insert(bufferText(entries[i].name), {entries[i].isFolder, entries[i].isLink});
        QCOMPARE(found.size(), 203);
        QCOMPARE(found.value("folder7"), std::make_pair(false, true));
        QCOMPARE(found.value("file7"), std::make_pair(false, true));
        QCOMPARE(found.value("ln -> x"), std::make_pair(false, true));
        QCOMPARE(found.value("   "), std::make_pair(false, false));
        QVERIFY(!found.contains("ln"));
        // Opening tells where a link leads.
        QVERIFY(connection.isFolder("/many-links/ln -> x"));
        QVERIFY(connection.isFile("/many-links/file7"));
        GNFtpItemTable inside;
        connection.listFolder("/many-links/ln -> x", &inside);
        QCOMPARE(inside.count(), 1);
    }

    // An abort ends a listing at once, whatever step it is in (the server takes 0.3 s over each
    // command): nothing more is sent after it, and the next operation works.
    void abortEndsAListingAtOnce_data()
    {
        QTest::addColumn<int>("abortAfterMs");
        QTest::newRow("changing folder") << 150;
        QTest::newRow("opening the data connection") << 450;
        QTest::newRow("names-only listing") << 1450;
    }
    void abortEndsAListingAtOnce()
    {
        QFETCH(int, abortAfterMs);
        QDir root(m_root.path());
        QVERIFY(root.mkpath("slow/real"));
        for (int i = 0; i < 50; ++i)
            QFile::link(QStringLiteral("real"), m_root.filePath(QStringLiteral("slow/link%1").arg(i)));
        // Its name needs the names-only listing.
        QFile::link(QStringLiteral("real"), m_root.filePath(QStringLiteral("slow/a -> b")));
        const QString log = m_local.filePath(QStringLiteral("abort-%1.log").arg(abortAfterMs));
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments() + QStringList{"--command-log", log, "--delay", "*=0.3"}));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        std::atomic<int> sentAtAbort{-1};
        std::thread aborter([&] {
            QThread::msleep(abortAfterMs);
            connection.abort();
            sentAtAbort = int(readFile(log).count('\n'));
        });
        GNFtpItemTable entries;
        const std::uint32_t code = thrown([&] { connection.listFolder("/slow", &entries); });
        aborter.join();
        QCOMPARE(code, 10111172u);
        QCOMPARE(entries.count(), 0);
        QThread::msleep(700);
        // At most the command on its way when the abort came.
        QVERIFY2(int(readFile(log).count('\n')) <= sentAtAbort + 1, readFile(log).constData());
        connection.listFolder("/slow", &entries);
        QCOMPARE(entries.count(), 52);
    }

    // An abort also stops the reading of a listing that has arrived whole (here its delivery, which
    // a slow caller stretches to seconds): the listing ends within a second of it.
    void abortStopsTheReadingOfAListing()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        using Clock = std::chrono::steady_clock;
        std::atomic<Clock::rep> abortedAt{0};
        std::thread aborter;
        struct Slow : GNFtpItemCallback
        {
            std::function<void()> first;
            int count = 0;
            void item(const GNFtpItem&) override
            {
                if (count++ == 0)
                    first();
                QThread::msleep(2);
            }
        } slow;
        slow.first = [&] {
            aborter = std::thread([&] {
                QThread::msleep(100);
                abortedAt = Clock::now().time_since_epoch().count();
                connection.abort();
            });
        };
        const std::uint32_t code = thrown([&] { connection.listFolder("/many", &slow); });
        const auto ended = Clock::now();
        aborter.join();
        QCOMPARE(code, 10111172u);
        QVERIFY(slow.count < kManyLines);
        const auto afterAbort = std::chrono::duration_cast<std::chrono::milliseconds>(
            ended - Clock::time_point(Clock::duration(abortedAt.load())));
        QVERIFY2(afterAbort.count() < 1000, QByteArray::number(qint64(afterAbort.count())).constData());
    }

    // The kit's interrupt holds for every call after it until resumed: nothing is sent meanwhile.
    void anInterruptHoldsUntilResumed()
    {
        struct Trail : GNKit::FtpListener
        {
            void trailLine(const GBuffer& line) override { lines.append(bufferText(line)); }
            QList<QByteArray> lines;
        } trail;
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNCurlFtp kit;
        kit.setListener(&trail);
        kit.setNumber(GNKit::FtpRole::RemotePort, server.port());
        kit.setNumber(GNKit::FtpRole::Timeout, 20);
        kit.setText(GNKit::FtpRole::RemoteHost, "127.0.0.1");
        kit.setText(GNKit::FtpRole::User, "alice");
        kit.setText(GNKit::FtpRole::Password, "secret");
        QCOMPARE(kit.run(GNKit::FtpMethod::LogOn), 0);
        kit.interrupt();
        trail.lines.clear();
        QCOMPARE(kit.setText(GNKit::FtpRole::RemotePath, "/canned"), 10004);
        QCOMPARE(kit.run(GNKit::FtpMethod::ListLong), 10004);
        QCOMPARE(trail.lines, QList<QByteArray>());
        kit.resume();
        QCOMPARE(kit.setText(GNKit::FtpRole::RemotePath, "/canned"), 0);
        QCOMPARE(kit.run(GNKit::FtpMethod::ListNames), 0);
        kit.setListener(nullptr);
    }

    // A name holding a TAB (or any other control character) is refused before anything is sent,
    // with the bad-name message, never a misleading read error.
    void namesWithControlCharactersAreRefused()
    {
        QVERIFY(QDir(m_root.path()).mkpath("tabs"));
        QVERIFY(writeFile(m_root.filePath("tabs/tab\there.txt"), "tab"));
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/tabs", &entries);
        QCOMPARE(entries.count(), 1);
        QCOMPARE(bufferText(entries[0].name), QByteArray("tab\there.txt"));
        const QString target = m_local.filePath("tab.txt");
        QCOMPARE(thrown([&] { connection.download(entries[0].fullPath(), localPath(target), true); }), 10111037u);
        QCOMPARE(thrown([&] { connection.deleteFile("/tabs/tab\there.txt", false); }), 10111037u);
        QCOMPARE(thrown([&] { connection.isFile("/tabs/a\x01b/c"); }), 10111037u);
        for (const QByteArray& line : trail.lines)
            QVERIFY2(!line.contains("tab\there"), line.constData());
        QVERIFY(!QFile::exists(target));
        QVERIFY(QFile::exists(m_root.filePath("tabs/tab\there.txt")));
    }

    // A listing that never ends is stopped at the cap with a message naming the folder; one that
    // drips is timed out.
    void listingsAreBounded()
    {
        QVERIFY(QDir(m_root.path()).mkpath("endless") && QDir(m_root.path()).mkpath("drip"));
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT,
                             serverArguments() + QStringList{"--endless", "/endless", "--drip", "/drip=10"}));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        GNFtpItemTable entries;
        QCOMPARE(thrownText([&] { connection.listFolder("/endless", &entries); }),
                 QStringLiteral("10111177 The listing of /endless was stopped: it went over 2000000 entries or 256 MB, "
                                "more than a folder can show."));
        QCOMPARE(entries.count(), 0);
        // The connection goes on.
        connection.listFolder("/canned", &entries);
        QVERIFY(entries.count() > 0);

        GNIPWorksFTPConnectionImp slow;
        slow.connect("127.0.0.1", "alice", "secret", 2, server.port());
        QCOMPARE(thrown([&] { slow.listFolder("/drip", &entries); }), 10111135u);
    }

    // A server that lists at most ten names of a folder and says so in its final reply, as pure-ftpd
    // does at its file limit ("-L"; Debian ships 10000): the listing gives the entries that came and
    // the server's words; a folder under the limit, and a plain "226", are whole. What needs a whole
    // folder is refused on a cut one, saying why, and deletes nothing; a look-up the entries that came
    // answer is answered.
    void aListingTheServerCutSaysSo()
    {
        QDir root(m_root.path());
        QVERIFY(root.mkpath("cut/big/zsub") && root.mkpath("cut/small"));
        // A link whose line holds " -> " twice, so that the names-only listing is asked for.
        QVERIFY(QFile::link(QStringLiteral("x -> y"), root.filePath("cut/big/a-link")));
        QStringList bigNames{QStringLiteral("a-link")};
        for (int i = 0; i < 12; ++i) {
            bigNames << QStringLiteral("file%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(writeFile(root.filePath("cut/big/" + bigNames.last()), "12345"));
        }
        for (const char* name : {"a", "b", "c"})
            QVERIFY(writeFile(root.filePath(QStringLiteral("cut/small/") + name), "12"));
        LoopbackServer capped;
        QVERIFY(capped.start(FTP_SERVER_SCRIPT, {QStringLiteral("--user"),
                                                 QStringLiteral("alice:secret:%1").arg(m_root.path()),
                                                 QStringLiteral("--cap"), QStringLiteral("10")}));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        logOn(connection, capped);

        // The link asks for the names-only listing, which the server cut too: the lines keep the
        // names their layout gives them.
        GNFtpItemTable big;
        connection.listFolder("/cut/big", &big);
        QStringList names;
        for (int i = 0; i < big.count(); ++i)
            names << QString::fromUtf8(bufferText(big[i].name));
        QCOMPARE(names, bigNames.mid(0, 10));
        QVERIFY(big.isCut());
        QCOMPARE(bufferText(big.cutWords()), QByteArray("Output truncated to 10 matches"));
        QVERIFY2(trail.lines.contains("NLST"), trail.lines.join('\n').constData());

        GNFtpItemTable small;
        connection.listFolder("/cut/small", &small);
        QCOMPARE(small.count(), 3);
        QVERIFY(!small.isCut());
        QVERIFY(small.cutWords().isEmpty());
        QCOMPARE(connection.totalSize("/cut/small"), std::int64_t(6));

        const QString refusal = QStringLiteral("10111178 The server listed only part of /cut/big, saying \"Output "
                                               "truncated to 10 matches\"; this needs the whole folder.");
        QCOMPARE(thrownText([&] { connection.totalSize("/cut/big"); }), refusal);
        QCOMPARE(thrownText([&] { connection.deleteFolder("/cut/big", false); }), refusal);
        QCOMPARE(QDir(root.filePath("cut/big")).entryList(QDir::Files | QDir::System).size(), bigNames.size());
        QVERIFY(!connection.isEmptyFolder("/cut/big"));
        QVERIFY(connection.isFile("/cut/big/file00"));
        // Beyond the cut: a folder is entered; a file cannot be told from nothing.
        QVERIFY(connection.isFolder("/cut/big/zsub"));
        QCOMPARE(thrown([&] { connection.isFile("/cut/big/file11"); }), 10111178u);
        QCOMPARE(thrown([&] { connection.remove("/cut/big/file11", false); }), 10111178u);
        QVERIFY(QFileInfo::exists(root.filePath("cut/big/file11")));

        // A server whose listings end with a plain "226" lists them whole.
        LoopbackServer plain;
        QVERIFY(plain.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp other;
        logOn(other, plain);
        GNFtpItemTable whole;
        other.listFolder("/cut/big", &whole);
        QCOMPARE(whole.count(), bigNames.size() + 1);
        QVERIFY(!whole.isCut());
    }

    // The proxy's credentials never reach a trail listener in clear.
    void proxyCredentialsAreMasked()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        LoopbackServer relay;
        QVERIFY(relay.start(SOCKS5_RELAY_SCRIPT,
                            {QStringLiteral("--log-file"), m_local.filePath("http-relay.log"), QStringLiteral("--protocol"),
                             QStringLiteral("http")}));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        connection.setProxy(1, "127.0.0.1", "proxyuser", "proxysecret", relay.port());
        logOn(connection, server);
        const QByteArray all = trail.lines.join('\n');
        QVERIFY2(trail.lines.contains("Proxy-Authorization: ********"), all.constData());
        QVERIFY(!all.contains(QByteArray("proxyuser:proxysecret").toBase64()));
        QVERIFY(!all.contains("secret"));
    }

    void fileOperations()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        QVERIFY(connection.isFolder("/"));
        QVERIFY(connection.isFolder(""));
        QVERIFY(!connection.isFile("/"));
        connection.makeFolder("ops");
        connection.makeFolder("ops"); // already there: nothing
        connection.makeFolder("ops/sub");
        QVERIFY(connection.isFolder("/ops/sub"));
        QVERIFY(!connection.isFile("/ops/sub"));
        QVERIFY(connection.isEmptyFolder("ops/sub"));
        QVERIFY(writeFile(m_root.filePath("ops/b.txt"), "12345"));
        QVERIFY(writeFile(m_root.filePath("ops/._b.txt"), "1"));
        QVERIFY(writeFile(m_root.filePath("ops/sub/c.bin"), "1234567"));
        QVERIFY(connection.isFile("ops/b.txt"));
        QVERIFY(!connection.isFolder("ops/b.txt"));
        QVERIFY(!connection.isFile("ops/nothing"));
        QCOMPARE(connection.totalSize("/ops"), std::int64_t(12));
        connection.deleteFile("ops/b.txt", true);
        QVERIFY(!QFile::exists(m_root.filePath("ops/b.txt")));
        QVERIFY(!QFile::exists(m_root.filePath("ops/._b.txt")));
        QCOMPARE(thrown([&] { connection.deleteFile("ops/b.txt", false); }), 10111027u);
        // No companion: nothing more.
        QVERIFY(writeFile(m_root.filePath("ops/lone.txt"), "1"));
        connection.deleteFile("ops/lone.txt", true);
        QVERIFY(!QFile::exists(m_root.filePath("ops/lone.txt")));
        QCOMPARE(thrown([&] { connection.removeFolder("ops"); }), 10111027u); // not empty
        connection.changeFolder("ops");
        QCOMPARE(bufferText(connection.currentFolder()), QByteArray("/ops"));
        connection.changeFolder("..");
        connection.deleteFolder("ops", true);
        QVERIFY(!QDir(m_root.filePath("ops")).exists());
        connection.remove("ops", false); // gone: nothing
    }

    void transfersAreByteExact()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        TrailLog trail;
        connection.addLogListener(&trail);
        logOn(connection, server);
        const QByteArray data = randomBytes(8 * 1024 * 1024);
        const QString source = m_local.filePath("source.bin");
        QVERIFY(writeFile(source, data));

        CountingProgressor upProgress;
        connection.uploadWithProgress("ftp://127.0.0.1/up/big.bin", localPath(source), &upProgress);
        QCOMPARE(readFile(m_root.filePath("up/big.bin")), data);
        QCOMPARE(upProgress.highest, std::int32_t(data.size()));
        QCOMPARE(upProgress.current(), upProgress.total());

        connection.uploadWithProgress("/abs/small.bin", localPath(source), nullptr);
        QCOMPARE(readFile(m_root.filePath("abs/small.bin")).size(), data.size());

        CountingProgressor downProgress;
        const QString target = m_local.filePath("target.bin");
        connection.downloadWithProgress("/up/big.bin", localPath(target), &downProgress);
        QCOMPARE(readFile(target), data);
        QCOMPARE(downProgress.highest, std::int32_t(data.size()));
        // Without overwriting, an existing file stays.
        QVERIFY(thrown([&] { connection.downloadWithProgress("/abs/small.bin", localPath(target), nullptr); }) != 0);
        QCOMPARE(readFile(target), data);
        connection.download("/abs/small.bin", localPath(target), true);
        QCOMPARE(readFile(target), data);

        // Local paths outside ASCII are opened as they stand; remote names are raw bytes.
        const QString unicodeSource = m_local.filePath(QString::fromUtf8("s\xc3\xbc" "d \xe6\x97\xa5.bin"));
        QVERIFY(writeFile(unicodeSource, data.left(4096)));
        connection.upload("/abs/caf\xc3\xa9 #1.bin", localPath(unicodeSource));
        QCOMPARE(readFile(m_root.filePath(QString::fromUtf8("abs/caf\xc3\xa9 #1.bin"))), data.left(4096));
        const QString unicodeTarget = m_local.filePath(QString::fromUtf8("\xc3\xa9t\xc3\xa9.bin"));
        connection.download("/abs/caf\xc3\xa9 #1.bin", localPath(unicodeTarget), false);
        QCOMPARE(readFile(unicodeTarget), data.left(4096));

        // Unique names in the folder; a name that would leave it is refused.
        const QString folder = m_local.filePath("downloads");
        QVERIFY(QDir().mkpath(folder));
        GPathName first;
        GPathName second;
        connection.downloadToFolder("up/big.bin", localPath(folder), first);
        connection.downloadToFolder("up/big.bin", localPath(folder), second);
        QVERIFY(!first.isEqual(second));
        QCOMPARE(readFile(gflToQString(first.pathString())), data);
        QCOMPARE(readFile(gflToQString(second.pathString())), data);
        for (const char* bad : {"up/..", "up/.", ""}) {
            GPathName out;
            QCOMPARE(thrown([&] { connection.downloadToFolder(bad, localPath(folder), out); }), 10111037u);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

        // The trail shows the log-on but never the password.
        QVERIFY(trail.lines.contains("PASS ********"));
        QVERIFY(trail.lines.contains("USER alice"));
        for (const QByteArray& line : trail.lines)
            QVERIFY2(!line.contains("secret"), line.constData());
        connection.removeLogListener(&trail);
    }

    void activeModeTransfers()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        connection.setPassive(false);
        logOn(connection, server);
        const QString source = m_local.filePath("active.bin");
        QVERIFY(writeFile(source, randomBytes(1000)));
        connection.upload("active.bin", localPath(source));
        GNFtpItemTable entries;
        connection.listFolder("/", &entries);
        bool found = false;
        for (int i = 0; i < entries.count(); ++i)
            found = found || (bufferText(entries[i].name) == "active.bin" && entries[i].size == 1000);
        QVERIFY(found);
    }

    // Proxy type 3 is SOCKS5: the control and data connections go through the relay.
    void socks5Proxy()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        LoopbackServer relay;
        const QString log = m_local.filePath("relay.log");
        QVERIFY(relay.start(SOCKS5_RELAY_SCRIPT, {QStringLiteral("--log-file"), log}));
        GNIPWorksFTPConnectionImp connection;
        connection.setProxy(3, "127.0.0.1", "", "", relay.port());
        logOn(connection, server);
        GNFtpItemTable entries;
        connection.listFolder("/", &entries);
        QVERIFY(entries.count() > 0);
        const QList<QByteArray> relayed = readFile(log).split('\n');
        QVERIFY(relayed.contains("127.0.0.1:" + QByteArray::number(server.port())));
        QVERIFY(relayed.size() >= 3); // the control connection and the data connections
    }

    void abortEndsARunningDownload()
    {
        LoopbackServer server;
        QVERIFY(server.start(FTP_SERVER_SCRIPT, serverArguments()));
        GNIPWorksFTPConnectionImp connection;
        logOn(connection, server);
        QVERIFY(writeFile(m_root.filePath("abort.bin"), randomBytes(16 * 1024 * 1024)));
        const QString target = m_local.filePath("aborted.bin");
        {
            AbortingProgressor progress(connection);
            QCOMPARE(thrown([&] { connection.downloadWithProgress("abort.bin", localPath(target), &progress); }),
                     10111172u);
        }
        // A transfer cut off halfway leaves nothing behind.
        QVERIFY(QDir(m_local.path()).entryList({QStringLiteral("aborted.bin*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The next call works again.
        GNFtpItemTable entries;
        connection.listFolder("/", &entries);
        QVERIFY(entries.count() > 0);
    }

    void abortEndsAConnectWithoutGreeting()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        GNIPWorksFTPConnectionImp connection;
        QCOMPARE(thrownWhileAborting(connection,
                                     [&] { connection.connect("127.0.0.1", "alice", "secret", 60, silent.serverPort()); }),
                 10111172u);
        QVERIFY(!connection.isConnected());
    }

    // ---- over the scripted kit ----

    void deleteRetriesWithTheFullPath_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("retried");
        QTest::addColumn<uint>("id");
        QTest::newRow("141 retried") << 141 << true << 0u;
        QTest::newRow("10060 retried") << 10060 << true << 0u;
        QTest::newRow("118") << 118 << false << 10111105u;
        QTest::newRow("142") << 142 << false << 10111111u;
        QTest::newRow("144") << 144 << false << 10111134u;
        QTest::newRow("145") << 145 << false << 10111142u;
        QTest::newRow("302") << 302 << false << 10111023u;
    }
    void deleteRetriesWithTheFullPath()
    {
        QFETCH(int, code);
        NetworkTest::KitScript script;
        script.answer(0);                      // configure
        script.answer(0);                      // the parent folder
        script.answer(0);                      // the name
        script.answer(code, "550 Not here.");  // delete by name
        GNIPWorksFTPConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        QTEST(uint(thrown([&] { connection.deleteFile("a/b.txt", false); })), "id");
        QTEST(script.calls().contains("set RemoteFile=/a/b.txt"), "retried");
        QCOMPARE(script.calls().mid(1, 3),
                 (QStringList{"set RemotePath=/a/", "set RemoteFile=b.txt", "run DeleteFile"}));
    }

    void bothAttemptsFailingReportTheFirst()
    {
        NetworkTest::KitScript script;
        for (int i = 0; i < 3; ++i)
            script.answer(0);
        script.answer(141, "550 No such file.");
        script.answer(0);
        script.answer(141, "530 Not logged in.");
        GNIPWorksFTPConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        QCOMPARE(thrown([&] { connection.deleteFile("a/b.txt", false); }), 10111027u);
    }

    void repliesOfAListing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<uint>("id");
        QTest::newRow("550") << QByteArray("550 No such folder.") << true << 10111027u;
        QTest::newRow("450") << QByteArray("450 Busy.") << true << 10111027u;
        QTest::newRow("530") << QByteArray("530 Not logged in.") << true << 10111026u;
        QTest::newRow("425 passive") << QByteArray("425 No data connection.") << true << 10111174u;
        QTest::newRow("425 active") << QByteArray("425 No data connection.") << false << 10111110u;
    }
    void repliesOfAListing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, passive);
        NetworkTest::KitScript script;
        for (int i = 0; i < 5; ++i) // configure, passive, mode, folder, file
            script.answer(0);
        script.answer(141, reply);
        GNIPWorksFTPConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        connection.setPassive(passive);
        GNFtpItemTable entries;
        QTEST(uint(thrown([&] { connection.listFolder("/x", &entries); })), "id");
        QCOMPARE(script.calls().at(5), QStringLiteral("run ListLong"));
    }

    void successWhileAbortedFails()
    {
        NetworkTest::KitScript script;
        for (int i = 0; i < 4; ++i)
            script.answer(0);
        script.answerAfterInterrupt(0);
        GNIPWorksFTPConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        std::thread aborter([&] {
            script.waitUntilBlocked();
            connection.abort();
        });
        GNFtpItemTable entries;
        const std::uint32_t code = thrown([&] { connection.listFolder("/x", &entries); });
        aborter.join();
        QCOMPARE(code, 10111172u);
    }

    void noGreetingLeavesTheTypeUnknown()
    {
        NetworkTest::KitScript script;
        GNIPWorksFTPConnectionImp connection(std::make_unique<NetworkTest::FakeFtp>(script));
        connection.connect("host", "user", "pw", 5, 21);
        QVERIFY(connection.isConnected());
        QCOMPARE(connection.serverType(), -1);
        QCOMPARE(GNIPWorksFTPConnectionImp::recognise("220 Welcome"), -1);
        QCOMPARE(GNIPWorksFTPConnectionImp::recognise("220 pure-ftpd and rumpus"), 1);
    }
};

QTEST_GUILESS_MAIN(tst_FtpConnection)
#include "tst_FtpConnection.moc"
