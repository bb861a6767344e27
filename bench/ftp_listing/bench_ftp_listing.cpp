// listFolder on a folder of 50,000 long-listing lines of mixed shapes from the loopback FTP server
// (the listing, the repairs and the dates) against one fetch of the long listing by curl; listFolder
// of 1,000,000 entries with similar names against 100,000 of them (the listing must stay linear: 10
// times the entries may take at most 12 times as long); reading 20,000 distinct time texts of
// VShell's shape, and of each shape the families write, against 20,000 of the Unix shape (no shape
// may cost more than 3 times as much); and mending link names whose lines hold " -> " all along, and
// the names of lines that cannot tell where theirs begin with blanks all along, lines of 64 KB
// against lines of 16 KB (linear: at most 5 times as long for 4 times the bytes); and naming a
// padded listing of 100,000 twins that differ only in a blank before them, the plain one first,
// for all lines at once, against 10,000 of them (near-linear: at most 15 times as long, the larger
// listing outgrowing the processor's caches; choosing by comparing lines with each other would take
// 100 times as long).
// Arguments name the parts to run ("listing", "scaling", "times", "links", "twins"); none runs them
// all.
#include "BenchReport.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Hands the heap's free pages back to the system, where the allocator tells how.
void handBackHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

constexpr int kLines = 50000;
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;
constexpr int kTimes = 20000;
// Pairs of twins named for all lines at once.
constexpr int kTwins = 50000;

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

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QByteArray two(int value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

// 20,000 distinct time texts of one shape; i runs through them.
std::vector<GBuffer> timeTexts(const std::function<QByteArray(int)>& shape)
{
    std::vector<GBuffer> texts;
    for (int i = 0; i < kTimes; ++i) {
        const QByteArray text = shape(i);
        texts.emplace_back(text.constData(), int(text.size()));
    }
    return texts;
}

// The time texts of the families, each shape read as a listing reads it, against the Unix shape.
bool benchTimes()
{
    const QDate today = QDate::currentDate();
    const auto unixShape = [](int i) {
        return QByteArray(kMonths[i % 12]) + " " + QByteArray::number(1 + i / 12 % 28).rightJustified(2) + " " +
               two(i / 336 % 24) + ":" + two(i / 8064 % 60 + i % 7);
    };
    const std::vector<std::pair<const char*, std::function<QByteArray(int)>>> shapes = {
        {"vshell", [](int i) { return QByteArray(kMonths[i % 12]) + " " + QByteArray::number(1 + i / 12 % 28) + ", " +
                                      QByteArray::number(2000 + i / 336 % 20) + " " + two(i / 6720 % 24) + ":" +
                                      two(i % 60); }},
        {"dos", [](int i) { return two(1 + i % 12) + "-" + two(1 + i / 12 % 28) + "-" + two(i / 336 % 100) + "  " +
                                   two(1 + i / 33600 % 12 + i % 11) + ":" + two(i % 60) + (i % 2 ? "PM" : "AM"); }},
        {"written", [](int i) { return QByteArray(kMonths[i % 12]) + " " + QByteArray::number(1 + i / 12 % 28) + " " +
                                       QByteArray::number(1990 + i / 336 % 30) + " " + two(i / 10080 % 24) + ":" +
                                       two(i % 60) + ":" + two(i / 60 % 60); }},
        {"unix-invalid", [](int i) {
             static const char* const days[] = {"Feb 30 ", "Feb 31 ", "Apr 31 ", "Jun 31 ", "Sep 31 ", "Nov 31 "};
             return days[i % 6] + QByteArray::number(1000 + i / 6);
         }},
        {"dos-invalid", [](int i) { return "02-30-" + two(i % 100) + "  " + two(1 + i / 100 % 12) + ":" +
                                           two(i / 1200 % 60) + (i / 72000 % 2 ? "PM" : "AM"); }},
        {"midnight", [](int i) { return QByteArray(kMonths[i % 12]) + " " + QByteArray::number(1 + i / 12 % 28) + " " +
                                        QByteArray::number(1000 + i / 336 % 9000 + i % 5) + " 24:00"; }},
    };
    const std::vector<GBuffer> unixTexts = timeTexts(unixShape);
    const auto readAll = [&](const std::vector<GBuffer>& texts) {
        int valid = 0;
        for (const GBuffer& text : texts)
            valid += GNFtpListing::readTime(text, today).isValid() ? 1 : 0;
        return valid;
    };
    bool ok = true;
    double slowest = 0;
    for (const auto& shape : shapes) {
        const std::vector<GBuffer> texts = timeTexts(shape.second);
        const std::vector<double> times = BenchReport::bestMilliseconds({{[&] { readAll(texts); }},
                                                                         {[&] { readAll(unixTexts); }}}, 5);
        std::printf("%d time texts: %s %.2f ms, unix %.2f ms\n", kTimes, shape.first, times[0], times[1]);
        if (std::strcmp(shape.first, "vshell") == 0)
            ok = BenchReport::row("ftp_listing", "vshelltimes_vs_unixtimes", times[0] / times[1], 3) && ok;
        slowest = std::max(slowest, times[0] / times[1]);
    }
    return BenchReport::row("ftp_listing", "slowestshape_vs_unixtimes", slowest, 3) && ok;
}

// 32 lines of the given length: `head`, the line's number, then `filler` to that length. The only
// name is none the lines mend to, so each round mends the same lines.
using Mend = void (*)(std::vector<GNIPWorksMyFTP::Line>&, const GHashSet&);
double mendLines(int length, const QByteArray& head, const QByteArray& filler, const char* name, Mend mend)
{
    std::vector<GNIPWorksMyFTP::Line> lines;
    GHashSet names;
    for (int i = 0; i < 32; ++i) {
        QByteArray line = head + QByteArray::number(i);
        while (line.size() < length)
            line += filler;
        GNKit::DirEntry entry;
        GNFtpListing::parseLongLine(GBuffer(line.constData(), int(line.size())), entry);
        lines.push_back(GNIPWorksMyFTP::lineOf(entry, names));
    }
    names.insert(GBuffer(name));
    return BenchReport::bestMilliseconds({{[&] { mend(lines, names); }}}, 5)[0];
}

bool benchLinks()
{
    // Link lines with " -> " all along, and lines whose names begin after padding, blanks all along.
    const auto links = [](int length) {
        return mendLines(length, "lrwxrwxrwx 1 u g 1 Mar 14 09:26 a", " ->", "a0 -> x",
                         &GNIPWorksMyFTP::applyLineNames<std::vector<GNIPWorksMyFTP::Line>>);
    };
    const auto padded = [](int length) {
        return mendLines(length, "-rw-r--r-- 1 u g 1 2018.04.21  a", " a", "a0 a x",
                         &GNIPWorksMyFTP::applyLineNames<std::vector<GNIPWorksMyFTP::Line>>);
    };
    const double small = links(16 * 1024);
    const double large = links(64 * 1024 - 1);
    std::printf("link names of 32 lines of 16 KB %.2f ms, of 64 KB %.2f ms\n", small, large);
    const bool linksMet = BenchReport::row("ftp_listing", "linknames64k_vs_16k", large / small, 5);
    const double smallLines = padded(16 * 1024);
    const double largeLines = padded(64 * 1024 - 1);
    std::printf("line names of 32 lines of 16 KB %.2f ms, of 64 KB %.2f ms\n", smallLines, largeLines);
    return BenchReport::row("ftp_listing", "linenames64k_vs_16k", largeLines / smallLines, 5) && linksMet;
}

// VxWorks lines of `count` twins, "fN" and " fN", the plain one first, with the names-only listing.
double nameTwins(int count)
{
    std::vector<GNIPWorksMyFTP::Line> lines;
    GHashSet names(count * 2);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        for (const QByteArray& line : {QByteArray::number(100 + i).rightJustified(8) + "    Mar-14-2021  09:26:03   " + name,
                                       QByteArray::number(i).rightJustified(8) + "    Jan-02-2020  03:04:05    " + name}) {
            GNKit::DirEntry entry;
            GNFtpListing::parseLongLine(GBuffer(line.constData(), int(line.size())), entry);
            lines.push_back(GNIPWorksMyFTP::lineOf(entry, names));
        }
        names.insert(GBuffer(name.constData(), int(name.size())));
        const QByteArray twin = ' ' + name;
        names.insert(GBuffer(twin.constData(), int(twin.size())));
    }
    // A fresh copy of the lines for each round, made before it is timed.
    std::vector<GNIPWorksMyFTP::Line> named;
    return BenchReport::bestMilliseconds({{[&] { GNIPWorksMyFTP::applyLineNames(named, names); },
                                           [&] { named = lines; }}},
                                         3)[0];
}

bool benchTwins()
{
    const double small = nameTwins(kTwins / 10);
    const double large = nameTwins(kTwins);
    std::printf("names of %d padded twins %.1f ms, of %d %.1f ms\n", kTwins / 10 * 2, small, kTwins * 2, large);
    return BenchReport::row("ftp_listing", "twinnames100k_vs_10k", large / small, 15);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList parts = app.arguments().mid(1);
    if (parts.isEmpty())
        parts = QStringList{"listing", "scaling", "times", "links", "twins"};
    bool met = true;
    if (parts.contains("times"))
        met = benchTimes() && met;
    if (parts.contains("links"))
        met = benchLinks() && met;
    if (parts.contains("twins"))
        met = benchTwins() && met;
    if (!parts.contains("listing") && !parts.contains("scaling"))
        return met ? 0 : 1;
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
    GNIPWorksFTPConnectionImp connection;
    connection.connect("127.0.0.1", "bench", "bench", 30, port);
    if (parts.contains("listing")) {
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
        met = BenchReport::row("ftp_listing", "listFolder_vs_curl", times[0] / times[1], 1.3) && met;
        ok = ok && listed == kLines;
    }
    if (parts.contains("scaling")) {
        int small = 0;
        int large = 0;
        // Each round starts from a heap handed back to the system: else the smaller listing reuses
        // pages the parts before it left mapped while the larger one maps its own afresh, and the
        // ratio would measure the allocator's state rather than the listing's growth.
        const std::vector<double> scaling = BenchReport::bestMilliseconds(
            {{[&] {
                  Counter counter;
                  connection.listFolder("/small", &counter);
                  small = counter.count;
              },
              handBackHeap},
             {[&] {
                 Counter counter;
                 connection.listFolder("/large", &counter);
                 large = counter.count;
             },
              handBackHeap}},
            2);
        std::printf("listFolder of %d similar names %.1f ms, of %d %.1f ms\n", small, scaling[0], large, scaling[1]);
        ok = ok && small == kSmall && large == kLarge;
        met = BenchReport::row("ftp_listing", "entries1m_vs_100k", scaling[1] / scaling[0], 12) && met;
    }
    connection.disconnect();
    shutdownNetworkLibrary();
    server.kill();
    server.waitForFinished();
    return ok && met ? 0 : 1;
}
