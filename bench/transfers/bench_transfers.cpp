// Upload and download of 1 GiB through the engine's transfer thread against curl moving the same
// bytes to and from the same test server's raw PUT and GET endpoints, in the same run. The upload
// goes through the files stream, the SOAP request and its DIME attachment, with the progress
// reporter the jobs pane gives every submit; the download through the attachment and the unpacker.
// Prints each best time (the engine and its baseline run in turns), the ratio against its baseline
// (goals: upload within 1.6, download within 1.2) and the peak resident memory of the process, which
// must stay near the transfer windows whatever the size.
//
// The test server's receiving side bounds both uploads well below memory speed and hides the
// sender's own cost, so the engine's submit of 1 GiB is also compared with `curl -T` to a discard
// sink on loopback (goal: within 1.1). The sink answers the submit as the test server answered a
// small submit relayed to it first.
//
// Usage: bench_transfers [folder]   (default: /dev/shm when there is one, else the temporary folder)

#include "BenchReport.h"
#include "DiscardSink.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace ClientLib09;
using namespace TorvexTestServer;

namespace {

constexpr qint64 kSize = qint64(1) << 30;
constexpr int kRepeats = 3;
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");

// Keeps the path of the last finished download.
class Results : public QObject, public IEventReceiver
{
public:
    QObject* getReceiver(int) override { return this; }
    bool event(QEvent* event) override
    {
        if (event->type() != eventType(FinishDownloadJobEventType))
            return QObject::event(event);
        downloadedPath = static_cast<FinishDownloadJobEvent*>(event)->path();
        return true;
    }
    QString downloadedPath;
};

bool writeSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    quint32 state = 0x2545f491;
    for (qint64 written = 0; written < kSize; written += block.size()) {
        for (int i = 0; i < block.size(); i += 4) {
            state = state * 1664525u + 1013904223u;
            std::memcpy(block.data() + i, &state, 4);
        }
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

bool writeSmallSource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096;
}

// Keeps the shorter of best and the time run takes; false when the transfer failed.
bool timeRun(const std::function<bool()>& run, double& best)
{
    QElapsedTimer timer;
    timer.start();
    if (!run()) {
        std::fprintf(stderr, "a transfer failed\n");
        return false;
    }
    best = std::min(best, timer.nsecsElapsed() / 1e9);
    return true;
}

struct BestTimes
{
    double engine = 1e9;
    double baseline = 1e9;
};

// Runs the engine and its baseline in turns, so that a busy spell of the shared machine weighs on both
// alike; negative times when a transfer failed.
BestTimes bestInTurns(const std::function<bool()>& engine, const std::function<bool()>& baseline)
{
    BestTimes best;
    for (int i = 0; i < kRepeats; ++i) {
        if (!timeRun(engine, best.engine) || !timeRun(baseline, best.baseline))
            return {-1, -1};
    }
    return best;
}

bool curl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("curl"),
        QStringList{QStringLiteral("-sSf"), QStringLiteral("-u"), kUser + QLatin1Char(':') + kPassword} + arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void report(const char* what, const BestTimes& best, double goal)
{
    std::printf("%-9s engine %.2f s, curl %.2f s\n", what, best.engine, best.baseline);
    BenchReport::row("transfers", std::string(what) + "_vs_curl", best.engine / best.baseline, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1])
        : QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                    : QDir::tempPath();
    QTemporaryDir folder(base + QStringLiteral("/bench_transfers-XXXXXX"));
    // Downloads unpack into the process's temporary folder: keep it on the same medium.
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    Results results;

    TestServer server;
    server.addUser(kUser, kPassword);
    server.updateFixture([](Fixture& fixture) {
        JobFixture job;
        job.prefix = QStringLiteral("BIG");
        job.content.generated.name = QStringLiteral("big.bin");
        job.content.generated.size = kSize;
        fixture.jobs << job;
    });
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "server: %s\n", qPrintable(error));
        return 1;
    }
    ServerConnection connection(kUser, kPassword, QStringLiteral("127.0.0.1"), int(server.port()), false, true);
    if (!connection.connectToServer() || !connection.checkStatus()) {
        std::fprintf(stderr, "cannot connect to the test server\n");
        return 1;
    }
    const QString source = folder.filePath(QStringLiteral("source.bin"));
    if (!writeSource(source)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
        return 1;
    }
    const qint64 memoryBefore = BenchReport::peakResidentBytes();
    TransferThread thread{ConnectionInfo(&connection)};
    auto perform = [&thread](TransferInfo& info) {
        thread.setInfo(&info);
        thread.start();
        thread.wait();
        thread.takeInfo();
        QCoreApplication::sendPostedEvents();
    };

    const QString url = server.url() + QStringLiteral("/raw/");
    const BestTimes upload = bestInTurns(
        [&] {
            TransferProgressor progressor;
            TransferedFile file(source, &progressor);
            SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("1"));
            perform(info);
            return file.status() == TransferedFile::Sent;
        },
        [&] {
            return curl({QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-T"), source,
                url + QStringLiteral("in")});
        });

    DiscardSink sink;
    if (!sink.listen(&error)) {
        std::fprintf(stderr, "sink: %s\n", qPrintable(error));
        return 1;
    }
    ServerConnection sinkConnection(kUser, kPassword, QStringLiteral("127.0.0.1"), int(sink.port()), false, true);
    TransferThread sinkThread{ConnectionInfo(&sinkConnection)};
    const auto submit = [&sinkThread](const QString& path) {
        TransferProgressor progressor;
        TransferedFile file(path, &progressor);
        SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("1"));
        sinkThread.setInfo(&info);
        sinkThread.start();
        sinkThread.wait();
        sinkThread.takeInfo();
        QCoreApplication::sendPostedEvents();
        return file.status() == TransferedFile::Sent;
    };
    const QString small = folder.filePath(QStringLiteral("small.bin"));
    sink.relayTo(server.port());
    const bool relayed = writeSmallSource(small) && submit(small) && sink.hasDimeAnswer();
    sink.relayTo(0);
    if (!relayed) {
        std::fprintf(stderr, "the small submit through the sink failed\n");
        return 1;
    }
    const QString sinkUrl = QStringLiteral("http://127.0.0.1:%1/raw/in").arg(sink.port());
    const BestTimes sinkUpload = bestInTurns([&] { return submit(source) && sink.lastBodyBytes() > kSize; },
        [&] {
            return curl({QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-T"), source, sinkUrl})
                && sink.lastBodyBytes() == kSize;
        });

    const QString downloaded = folder.filePath(QStringLiteral("curl.bin"));
    const BestTimes download = bestInTurns(
        [&] {
            DownloadInfo info(
                QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("BIG"), QStringLiteral("1"), false);
            perform(info);
            const bool ok = QFile(results.downloadedPath).size() == kSize;
            QDir(QFileInfo(results.downloadedPath).absolutePath()).removeRecursively();
            return ok;
        },
        [&] {
            const bool ok = curl({QStringLiteral("-o"), downloaded, url + QString::number(kSize)});
            return QFile::remove(downloaded) && ok;
        });

    if (upload.engine < 0 || sinkUpload.engine < 0 || download.engine < 0)
        return 1;
    std::printf("1 GiB, best of %d taken in turns with the baseline, folder %s\n", kRepeats, qPrintable(base));
    report("upload", upload, 1.6);
    report("sinkupload", sinkUpload, 1.1);
    report("download", download, 1.2);
    std::printf("peak resident memory: %lld MiB before the transfers, %lld MiB after (file size %lld MiB)\n",
        memoryBefore >> 20, BenchReport::peakResidentBytes() >> 20, kSize >> 20);
    return 0;
}
