// Updating an installed pack of small files to its next version against installing that version
// afresh, as the program does both (InstallPack: the installation dialog with its unzip worker and
// journal, the leftovers of the update), for packs of 1,000 and 10,000 files of 1 KiB, every file
// changed between the versions. Each size takes turns, best of three. Rows (bench/README.md):
//
//   bench/kitwrangler_update update1k_vs_install     goal<=2   the update against the install, 1,000 files
//   bench/kitwrangler_update update10k_vs_install    goal<=2   the same with 10,000 files
//   bench/kitwrangler_update update10k_vs_update1k   goal<=12  the update's growth from 1,000 to 10,000 files
//
// The times go to standard error. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// Usage: bench_kitwrangler_update [folder]   (default: the temporary folder)

#include "BenchReport.h"
#include "Kitwrangler/Sources/InstalledPacks.h"
#include "Kitwrangler/Sources/Pack.h"
#include "Kitwrangler/Sources/PackDecisions.h"
#include "Kitwrangler/Sources/PackFiles.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kRounds = 3;
const int kFileBytes = 1024;
const double kUpdateGoal = 2.0;
const double kScalingGoal = 12.0;

KitwranglerFixtures::PackBlueprint benchPack(int files, int version)
{
    auto pack = KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("bench"), QStringLiteral("deDE"), version);
    for (int i = 0; i < files; ++i) {
        QByteArray bytes = "version " + QByteArray::number(version) + " of file " + QByteArray::number(i) + '\n';
        bytes = bytes.repeated(kFileBytes / bytes.size() + 1).left(kFileBytes);
        pack.withFile(QStringLiteral("Korvane/Bench/%1/file%2.txt").arg(i / 100).arg(i), bytes);
    }
    return pack;
}

// Points the program's common folder at a fresh, empty folder.
void useFreshCommonFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    qputenv("XDG_DATA_DIRS", QFile::encodeName(folder));
    Korvane::InvalidateInstalled();
}

void install(const QString& packFile)
{
    Korvane::Pack pack(packFile);
    Korvane::InstallPack(pack, false);
}

// Every file of version 2 in place, the store describing it, nothing of the run left behind.
bool holdsVersion2(const QString& common, int files)
{
    int found = 0;
    QDirIterator it(common, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (name.startsWith(QLatin1Char('.')))
            return false;
        ++found;
    }
    QFile last(common + QStringLiteral("/Korvane/Bench/%1/file%2.txt").arg((files - 1) / 100).arg(files - 1));
    return found == files + 2 && last.open(QIODevice::ReadOnly) && last.readAll().startsWith("version 2 ")
        && Korvane::ReadPackInfoFile(common + QStringLiteral("/Korvane/Packs/Installed/bench.man")).packVersion == 2;
}

struct Figures
{
    double install = 0;
    double update = 0;
};

bool measure(const QString& work, int files, Figures& figures)
{
    const QString version1 = work + QStringLiteral("/v1-%1.zelpack").arg(files);
    const QString version2 = work + QStringLiteral("/v2-%1.zelpack").arg(files);
    if (!KitwranglerFixtures::WritePack(version1, benchPack(files, 1))
        || !KitwranglerFixtures::WritePack(version2, benchPack(files, 2))) {
        std::fprintf(stderr, "cannot write the packs of %d files\n", files);
        return false;
    }
    const QString common = work + QStringLiteral("/common");
    const BenchReport::Contender installing{[&] { install(version2); }, [&] { useFreshCommonFolder(common); }};
    const BenchReport::Contender updating{[&] { install(version2); },
        [&] {
            useFreshCommonFolder(common);
            install(version1);
        }};
    const std::vector<double> best = BenchReport::bestMilliseconds({installing, updating}, kRounds);
    // The update just timed left version 2 whole.
    if (!holdsVersion2(common, files)) {
        std::fprintf(stderr, "the update of %d files did not leave version 2 whole\n", files);
        return false;
    }
    figures.install = best.at(0);
    figures.update = best.at(1);
    std::fprintf(stderr, "%5d files: install %8.1f ms, update %8.1f ms\n", files, figures.install, figures.update);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir work(base + QStringLiteral("/bench_kitwrangler_update-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a work folder in %s\n", qPrintable(base));
        return 1;
    }
    Figures small;
    Figures large;
    if (!measure(work.path(), 1000, small) || !measure(work.path(), 10000, large))
        return 1;
    const bool met = BenchReport::row("kitwrangler_update", "update1k_vs_install", small.update / small.install, kUpdateGoal)
        & BenchReport::row("kitwrangler_update", "update10k_vs_install", large.update / large.install, kUpdateGoal)
        & BenchReport::row("kitwrangler_update", "update10k_vs_update1k", large.update / small.update, kScalingGoal);
    return met ? 0 : 1;
}
