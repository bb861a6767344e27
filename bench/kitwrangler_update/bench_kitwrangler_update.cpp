// Updating an installed pack of small files to its next version against installing that version
// afresh, as the program does both (InstallPack: the installation dialog with its unzip worker and
// journal, the leftovers of the update), for packs of 1,000 and 10,000 files of 1 KiB, every file
// changed between the versions. The four runs take turns round by round (so each sees the same load
// of the machine), best of five. Rows (bench/README.md):
//
//   bench/kitwrangler_update update1k_vs_install     goal<=2   the update against the install, 1,000 files
//   bench/kitwrangler_update update10k_vs_install    goal<=2   the same with 10,000 files
//   bench/kitwrangler_update update10k_vs_update1k   goal<=12  the update's growth from 1,000 to 10,000 files
//
// The times go to standard error. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// Usage: bench_kitwrangler_update [folder]   (default: the temporary folder)

#include "BenchReport.h"
#include "Kitwrangler/Install/PackDecisions.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kRounds = 5;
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

// The install and the update of one size, and the packs they install.
struct Size
{
    explicit Size(int count) : files(count) { }

    int files;
    QString version1;
    QString version2;
    QString installed; // the common folder of the install
    QString updated;   // the common folder of the update
    bool whole = true; // every update left version 2 whole

    BenchReport::Contender installing()
    {
        return {[this] { install(version2); }, [this] { useFreshCommonFolder(installed); }};
    }
    BenchReport::Contender updating()
    {
        return {[this] { install(version2); },
            [this] {
                checkUpdate();
                useFreshCommonFolder(updated);
                install(version1);
            }};
    }
    // Untimed: the update of the last round left version 2 whole.
    void checkUpdate()
    {
        if (QFileInfo::exists(updated + QStringLiteral("/Korvane")))
            whole = whole && holdsVersion2(updated, files);
    }
};

bool writePacks(const QString& work, Size& size)
{
    size.version1 = work + QStringLiteral("/v1-%1.zelpack").arg(size.files);
    size.version2 = work + QStringLiteral("/v2-%1.zelpack").arg(size.files);
    size.installed = work + QStringLiteral("/installed-%1").arg(size.files);
    size.updated = work + QStringLiteral("/updated-%1").arg(size.files);
    if (KitwranglerFixtures::WritePack(size.version1, benchPack(size.files, 1))
        && KitwranglerFixtures::WritePack(size.version2, benchPack(size.files, 2)))
        return true;
    std::fprintf(stderr, "cannot write the packs of %d files\n", size.files);
    return false;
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
    Size small(1000);
    Size large(10000);
    if (!writePacks(work.path(), small) || !writePacks(work.path(), large))
        return 1;
    const std::vector<double> best = BenchReport::bestMilliseconds(
        {small.installing(), small.updating(), large.installing(), large.updating()}, kRounds);
    small.checkUpdate();
    large.checkUpdate();
    if (!small.whole || !large.whole) {
        std::fprintf(stderr, "an update did not leave version 2 whole\n");
        return 1;
    }
    std::fprintf(stderr, "%5d files: install %8.1f ms, update %8.1f ms\n", small.files, best[0], best[1]);
    std::fprintf(stderr, "%5d files: install %8.1f ms, update %8.1f ms\n", large.files, best[2], best[3]);
    const bool met = BenchReport::row("kitwrangler_update", "update1k_vs_install", best[1] / best[0], kUpdateGoal)
        & BenchReport::row("kitwrangler_update", "update10k_vs_install", best[3] / best[2], kUpdateGoal)
        & BenchReport::row("kitwrangler_update", "update10k_vs_update1k", best[3] / best[1], kScalingGoal);
    return met ? 0 : 1;
}
