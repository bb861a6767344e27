// Making a one-job folder of 2,000 files (1 GiB) the way the submitting dialog does (a new job folder,
// each submitted folder copied into it) against `cp -r` of the same folders, measured in the same
// run on a memory-backed folder (/dev/shm when there is one, else the temporary folder, or the
// folder given as the first argument). Prints both times and the ratio (goal: at most 1.5).
//
// Usage: bench_jobfolder [folder]

#include "BenchReport.h"
#include "Client/Submitting/JobFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Folders = 20;
constexpr int FilesPerFolder = 100;
constexpr qint64 FileSize = qint64(512) << 10;
constexpr int Rounds = 3;

// The submitted folders, each with its files of pseudo-random bytes.
QStringList makeSubmittedFolders(const QString& tree)
{
    QByteArray block(int(FileSize), Qt::Uninitialized);
    quint32 state = 0x12345678;
    QStringList folders;
    for (int folder = 0; folder < Folders; ++folder) {
        const QString path = QStringLiteral("%1/folder%2").arg(tree).arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < FilesPerFolder; ++file) {
            for (qint64 i = 0; i < FileSize; i += 4) {
                state = state * 1664525u + 1013904223u;
                std::memcpy(block.data() + i, &state, 4);
            }
            QFile out(QStringLiteral("%1/file%2.bin").arg(path).arg(file));
            if (!out.open(QIODevice::WriteOnly) || out.write(block) != block.size())
                return {};
        }
        folders << path;
    }
    return folders;
}

bool shell(const QString& command, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (base.isEmpty())
        base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir work(base + QStringLiteral("/bench_jobfolder-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    const QStringList submitted = makeSubmittedFolders(work.path() + QStringLiteral("/Tree"));
    if (submitted.isEmpty()) {
        std::fprintf(stderr, "cannot write the tree in %s\n", qPrintable(work.path()));
        return 1;
    }
    std::printf("tree: %d files of %lld KiB in %d folders in %s\n", Folders * FilesPerFolder, FileSize >> 10, Folders,
                qPrintable(work.path()));

    const QString privateFolder = Client09::JobFolder::privateFolder(work.path());
    const QString copy = work.path() + QStringLiteral("/copy");
    QString jobFolder;
    bool failed = false;
    const std::vector<double> best = BenchReport::bestMilliseconds(
        {{[&] {
              jobFolder = Client09::JobFolder::create(privateFolder);
              QString failedPath;
              failed = failed || jobFolder.isEmpty() || !Client09::JobFolder::copyInto(jobFolder, submitted, &failedPath);
          },
          [&] { Client09::JobFolder::remove(jobFolder); }},
         {[&] { failed = failed || !shell(QStringLiteral("mkdir copy && cp -r Tree/folder* copy/"), work.path()); },
          [&] { QDir(copy).removeRecursively(); }}},
        Rounds);
    if (failed) {
        std::fprintf(stderr, "a copy failed\n");
        return 1;
    }
    std::printf("%-28s %9.1f ms   %-22s %9.1f ms\n", "job folder of 1 GiB", best[0], "cp -r", best[1]);
    BenchReport::row("jobfolder", "jobfolder_vs_cp", best[0] / best[1], 1.5);
    return 0;
}
