// listFolder on a folder of 50,000 long-listing lines of mixed shapes from the loopback FTP server
// (both listings, the repairs and the dates) against one fetch of the long listing by curl; and
// listFolder of 1,000,000 entries with similar names against 100,000 of them (the listing's name
// sets must stay linear: 10 times the entries may take at most 12 times as long).
#include "BenchReport.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kLines = 50000;
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;

class Counter : public GNFtpItemCallback
{
public:
    void item(const GNFtpItem& entry) override
    {
        ++count;
        dated += entry.modified.isValid() ? 1 : 0;
    }
    int count = 0;
    int dated = 0;
};

// Names that differ only in a few digits in the middle, as exports and cameras write them.
bool writeSimilar(int count, const QString& longPath, const QString& namesPath)
{
    QFile longFile(longPath);
    QFile namesFile(namesPath);
    if (!longFile.open(QIODevice::WriteOnly) || !namesFile.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "scan_2021_" + QByteArray::number(i).rightJustified(7, '0') + "_page.tif";
        longFile.write("-rw-r--r--   1 owner group " + QByteArray::number(4096 + i % 1000).rightJustified(10) +
                       " Mar 14 09:26 " + name + "\r\n");
        namesFile.write(name + "\r\n");
    }
    return true;
}

bool writeListings(const QString& longPath, const QString& namesPath)
{
    QFile longFile(longPath);
    QFile namesFile(namesPath);
    if (!longFile.open(QIODevice::WriteOnly) || !namesFile.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray name = "entry " + QByteArray::number(i) + ".dat";
        QByteArray line;
        switch (i % 4) {
        case 0:
            line = "-rw-r--r--   1 owner group " + QByteArray::number(1000 + i).rightJustified(10) +
                   " Mar " + QByteArray::number(1 + i % 28).rightJustified(2, '0') + " 09:" +
                   QByteArray::number(i % 60).rightJustified(2, '0') + " " + name;
            break;
        case 1:
            line = "drwxr-xr-x   2 owner group       4096 Dec " + QByteArray::number(1 + i % 28).rightJustified(2) +
                   "  " + QByteArray::number(1990 + i % 30) + " " + name;
            break;
        case 2:
            line = "12-" + QByteArray::number(10 + i % 18) + "-25  10:" + QByteArray::number(10 + i % 50) + "PM " + QByteArray::number(i).rightJustified(16) + " " + name;
            break;
        default:
            line = "drwxrwxrwx   folder        0 Mar  4 2019 " + name;
            break;
        }
        longFile.write(line + "\r\n");
        namesFile.write(name + "\r\n");
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QTemporaryDir data;
    if (!root.isValid() || !data.isValid() || !QDir(root.path()).mkpath("big") ||
        !QDir(root.path()).mkpath("small") || !QDir(root.path()).mkpath("large"))
        return 1;
    const QString longPath = data.filePath("long.txt");
    const QString namesPath = data.filePath("names.txt");
    if (!writeListings(longPath, namesPath) ||
        !writeSimilar(kSmall, data.filePath("small.txt"), data.filePath("small-names.txt")) ||
        !writeSimilar(kLarge, data.filePath("large.txt"), data.filePath("large-names.txt")))
        return 1;
    const QString portFile = data.filePath("port");
    QProcess server;
    server.start(QStringLiteral(BENCH_PYTHON),
                 {QStringLiteral(FTP_SERVER_SCRIPT), "--port-file", portFile, "--user",
                  "bench:bench:" + root.path(), "--canned", "/big=" + longPath + ":" + namesPath, "--canned",
                  "/small=" + data.filePath("small.txt") + ":" + data.filePath("small-names.txt"), "--canned",
                  "/large=" + data.filePath("large.txt") + ":" + data.filePath("large-names.txt")});
    if (!server.waitForStarted())
        return 1;
    while (!QFile::exists(portFile)) {
        if (server.state() != QProcess::Running)
            return 1;
        QThread::msleep(20);
    }
    QFile file(portFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const int port = file.readAll().toInt();

    initNetworkLibrary(0);
    int listed = 0;
    int dated = 0;
    bool ok = true;
    {
        GNIPWorksFTPConnectionImp connection;
        connection.connect("127.0.0.1", "bench", "bench", 30, port);
        const QString url = QStringLiteral("ftp://127.0.0.1:%1/big/").arg(port);
        const std::vector<double> times = BenchReport::bestMilliseconds(
            {{[&] {
                  Counter counter;
                  connection.listFolder("/big", &counter);
                  listed = counter.count;
                  dated = counter.dated;
              }},
             {[&] {
                 QProcess curl;
                 curl.start("curl", {"-s", "-u", "bench:bench", "-o", "/dev/null", url});
                 ok = ok && curl.waitForFinished(-1) && curl.exitCode() == 0;
             }}},
            5);
        std::printf("listFolder %.1f ms (%d entries, %d dated), curl %.1f ms\n", times[0], listed, dated, times[1]);
        BenchReport::row("ftp_listing", "listFolder_vs_curl", times[0] / times[1], 2.5);

        int small = 0;
        int large = 0;
        const std::vector<double> scaling = BenchReport::bestMilliseconds(
            {{[&] {
                  Counter counter;
                  connection.listFolder("/small", &counter);
                  small = counter.count;
              }},
             {[&] {
                 Counter counter;
                 connection.listFolder("/large", &counter);
                 large = counter.count;
             }}},
            2);
        std::printf("listFolder of %d similar names %.1f ms, of %d %.1f ms\n", small, scaling[0], large, scaling[1]);
        ok = ok && small == kSmall && large == kLarge;
        BenchReport::row("ftp_listing", "entries1m_vs_100k", scaling[1] / scaling[0], 12);
    }
    shutdownNetworkLibrary();
    server.kill();
    server.waitForFinished();
    return ok && listed == kLines ? 0 : 1;
}
