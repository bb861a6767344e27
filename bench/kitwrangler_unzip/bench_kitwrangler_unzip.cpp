// Installing a pack of about 300 MB (one large random file, one large text file and 3,000 files of
// 20 KB) with UnzipThread, its signals delivered to a receiver as in the installation dialog,
// against `unzip -q -o` extracting the same pack, each into a fresh folder, best of three. Prints
// the ratio as one row: "bench/kitwrangler_unzip <figure> ratio=<x> goal<=0.5 met|NOT met"; the
// times go to standard error.
//
// Usage: bench_kitwrangler_unzip [folder]   (default: /dev/shm when there is one, else the temporary folder)

#include "Kitwrangler/Install/UnzipThread.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Random bytes do not compress and text does to about a quarter: the pack is about 300 MB.
const qint64 kRandomFileBytes = 250 * 1024 * 1024;
const qint64 kTextFileBytes = 180 * 1024 * 1024;
const int kSmallFiles = 3000;
const int kSmallFileBytes = 20 * 1024;
const int kPiece = 1024 * 1024;
const int kRuns = 3;
const double kGoal = 0.5;

QByteArray textPiece(QRandomGenerator& random, int size)
{
    static const char* const words[] = {"pack", "installer", "language", "configurator", "manifest", "archive",
        "entry", "folder", "version", "target", "update", "remove", "download", "korvane", "kit", "wrangler"};
    QByteArray text;
    text.reserve(size + 16);
    while (text.size() < size) {
        text += words[random.bounded(int(std::size(words)))];
        text += random.bounded(12) == 0 ? '\n' : ' ';
    }
    text.truncate(size);
    return text;
}

bool writeStreamed(KitwranglerFixtures::ZipWriter& zip, const QByteArray& name, qint64 size,
    const std::function<QByteArray(int)>& piece)
{
    if (!zip.beginFile(name))
        return false;
    for (qint64 written = 0; written < size; written += kPiece) {
        const QByteArray bytes = piece(kPiece);
        if (!zip.write(bytes.constData(), bytes.size()))
            return false;
    }
    return zip.endFile();
}

bool buildPack(const QString& path)
{
    QRandomGenerator random(20240611);
    KitwranglerFixtures::ZipWriter zip;
    if (!zip.open(path))
        return false;
    const bool large = writeStreamed(zip, "Korvane/Bench/random.bin", kRandomFileBytes,
                           [&random](int size) {
                               QByteArray bytes(size, Qt::Uninitialized);
                               random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
                               return bytes;
                           })
        && writeStreamed(zip, "Korvane/Bench/text.txt", kTextFileBytes, [&random](int size) { return textPiece(random, size); });
    if (!large)
        return false;
    for (int i = 0; i < kSmallFiles; ++i) {
        const QByteArray name = "Korvane/Bench/small/" + QByteArray::number(i / 100) + "/file" + QByteArray::number(i)
            + ".txt";
        if (!zip.add(KitwranglerFixtures::ZipEntryBlueprint::file(name, textPiece(random, kSmallFileBytes))))
            return false;
    }
    return zip.close();
}

// Milliseconds of one extraction into a fresh folder, or a negative number when it failed.
double timeUnzipThread(const QString& pack, const QString& folder, int* progressSignals)
{
    Korvane::UnzipThread worker(pack, folder);
    QEventLoop loop;
    int progress = 0;
    bool failed = false;
    QObject::connect(&worker, &Korvane::UnzipThread::Progress, &loop, [&progress] { ++progress; });
    QObject::connect(&worker, &Korvane::UnzipThread::NotifyError, &loop, [&](const QString& error) {
        std::fprintf(stderr, "extraction failed: %s\n", qPrintable(error));
        failed = true;
        worker.Answer(Korvane::UnzipThread::Abort);
    });
    QObject::connect(&worker, &Korvane::UnzipThread::DoneProgress, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    worker.start();
    loop.exec();
    worker.wait();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    *progressSignals = progress;
    return failed ? -1 : elapsed;
}

double timeUnzipCommand(const QString& pack, const QString& folder)
{
    QProcess unzip;
    QElapsedTimer timer;
    timer.start();
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), pack, QStringLiteral("-d"), folder});
    if (!unzip.waitForFinished(-1) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        std::fprintf(stderr, "unzip failed: %s\n", unzip.readAllStandardError().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    QTemporaryDir work(base + QStringLiteral("/bench_kitwrangler_unzip-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a work folder in %s\n", qPrintable(base));
        return 1;
    }
    const QString pack = work.filePath(QStringLiteral("bench.zelpack"));
    if (!buildPack(pack)) {
        std::fprintf(stderr, "cannot write the pack\n");
        return 1;
    }
    std::fprintf(stderr, "pack: %.1f MB, %d entries\n", QFileInfo(pack).size() / 1e6, kSmallFiles + 2);

    double ours = 1e300;
    double baseline = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const QString oursFolder = work.filePath(QStringLiteral("ours-%1").arg(run));
        const QString theirsFolder = work.filePath(QStringLiteral("unzip-%1").arg(run));
        int progress = 0;
        const double oursMs = timeUnzipThread(pack, oursFolder, &progress);
        const double theirsMs = timeUnzipCommand(pack, theirsFolder);
        QDir(oursFolder).removeRecursively();
        QDir(theirsFolder).removeRecursively();
        if (oursMs < 0 || theirsMs < 0 || progress != kSmallFiles + 2)
            return 1;
        std::fprintf(stderr, "run %d: UnzipThread %8.1f ms, unzip -q -o %8.1f ms\n", run + 1, oursMs, theirsMs);
        ours = std::min(ours, oursMs);
        baseline = std::min(baseline, theirsMs);
    }
    const double ratio = ours / baseline;
    std::printf("bench/kitwrangler_unzip unzipthread_vs_unzip ratio=%.2f goal<=%.1f %s\n", ratio, kGoal,
        ratio <= kGoal ? "met" : "NOT met");
    return 0;
}
