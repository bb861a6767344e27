// Packing and unpacking a 1 GiB tree through the files stream against `cat` and `cp -r` of the same
// files, measured in the same run on a memory-backed folder (/dev/shm when there is one, else the
// temporary folder, or the folder given as the first argument). Prints each time, the ratio against
// its baseline (goal: at most 1.5) and the peak resident memory of the process (goal: bounded by the
// stream windows, far below the tree's size).
//
// Usage: bench_filesstream [folder]

#include "BenchReport.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The tree is 8 × 4 files of 32 MiB, 1 GiB in all; the labels passed to report() spell that size
// out, so they must change along with these numbers.
constexpr int Folders = 8;
constexpr int FilesPerFolder = 4;
constexpr qint64 FileSize = qint64(32) << 20;
constexpr int Repeats = 3;
// Unit of writing and of stream reads. FileSize must stay a multiple of it, since makeTree writes
// whole pieces only (32 per file), and it must be a multiple of 4 for the word-wise fill.
constexpr int Piece = 1 << 20;

// Fills the files from a linear congruential generator with a fixed seed, so each run packs the
// same bytes. The state carries on from file to file, and its period of 2^32 exceeds the 2^28
// words written, so no word value repeats.
void makeTree(const QString& tree)
{
    QByteArray block(Piece, Qt::Uninitialized);
    quint32 state = 0x12345678;
    for (int folder = 0; folder < Folders; ++folder) {
        const QString path = QStringLiteral("%1/folder%2").arg(tree).arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < FilesPerFolder; ++file) {
            QFile out(QStringLiteral("%1/file%2.bin").arg(path).arg(file));
            out.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < FileSize; written += Piece) {
                for (int i = 0; i < Piece; i += 4) {
                    state = state * 1664525u + 1013904223u;
                    std::memcpy(block.data() + i, &state, 4);
                }
                out.write(block);
            }
        }
    }
}

// Returns the shortest of the Repeats runs, in seconds. The clock is read before cleanup(), so
// removing a copy costs the contender nothing.
double bestSeconds(const std::function<void()>& run, const std::function<void()>& cleanup)
{
    double best = 1e9;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        cleanup();
    }
    return best;
}

// Runs the command with folder as its working directory, which lets the baselines use relative
// names. Starting the shell is part of the measured time.
void shell(const QString& command, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    // -1 lifts the default limit of 30 seconds.
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::fprintf(stderr, "baseline failed: %s\n", qPrintable(command));
}

// The ratio is time over baseline: 0.9 s against 0.6 s gives 1.5, just within the goal.
void report(const char* figure, const char* what, double seconds, const char* baseline, double baselineSeconds)
{
    std::printf("%-28s %7.3f s   %-22s %7.3f s\n", what, seconds, baseline, baselineSeconds);
    BenchReport::row("filesstream", figure, seconds / baselineSeconds, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (base.isEmpty())
        base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The folder and everything in it are removed when work goes out of scope.
    QTemporaryDir work(base + QStringLiteral("/bench_filesstream-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    const QString tree = work.path() + QStringLiteral("/Tree");
    const QString copy = work.path() + QStringLiteral("/copy");
    // Taken before the tree is written, so the growth printed at the end also covers makeTree and
    // the shared buffer.
    const qint64 peakBefore = BenchReport::peakResidentBytes();
    makeTree(tree);
    std::printf("tree: %d files of %lld MiB in %s\n", Folders * FilesPerFolder, FileSize >> 20, qPrintable(work.path()));

    // The copy must be gone before each round: cp -r into an existing folder would create
    // copy/Tree instead.
    const auto removeCopy = [&] { QDir(copy).removeRecursively(); };
    const auto nothing = [] {};
    QByteArray buffer(Piece, Qt::Uninitialized);

    const double pack = bestSeconds(
        [&] {
            // A new packer for each round starts the stream from its beginning; a read shorter
            // than Piece marks the end.
            GTCoFilesStreamer packer(tree);
            while (packer.read(buffer.data(), Piece) == Piece) {
            }
        },
        nothing);
    const double cat = bestSeconds([&] { shell(QStringLiteral("find Tree -type f -exec cat {} + > /dev/null"), work.path()); },
                                   nothing);

    const double roundTrip = bestSeconds(
        [&] {
            GTCoFilesStreamer packer(tree);
            GTCoFilesUnstreamer unpacker(copy);
            qint64 count = 0;
            // The write comes before the test so that the short last piece is unpacked too: 2.5
            // MiB would go through as 1, 1 and 0.5 MiB.
            do {
                count = packer.read(buffer.data(), Piece);
                unpacker.write(buffer.constData(), count);
            } while (count == Piece);
            // Called inside the timed run, so completing the unpacking counts towards the round
            // trip.
            unpacker.finish();
        },
        removeCopy);
    const double cp = bestSeconds([&] { shell(QStringLiteral("cp -r Tree copy"), work.path()); }, removeCopy);

    report("pack_vs_cat", "pack 1 GiB", pack, "cat > /dev/null", cat);
    report("packunpack_vs_cp", "pack + unpack 1 GiB", roundTrip, "cp -r", cp);
    const qint64 peakAfter = BenchReport::peakResidentBytes();
    // A negative figure means the peak could not be read, and the line is left out.
    if (peakAfter >= 0)
        std::printf("peak resident memory grew by %lld KiB (tree: %lld KiB)\n",
                    (peakAfter - peakBefore) >> 10, (Folders * FilesPerFolder * FileSize) >> 10);
    return 0;
}
