// libFuzzer entry point: arbitrary bytes as a pack file and as a multi-pack, through every reader the
// command line runs on a file it is given. Nothing may crash or hang (a directory that declares more
// entries than it holds is refused at once); an expansion writes only packs, never more than the
// archive declares.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Kitwrangler/Sources/Pack.h"
#include "Kitwrangler/Sources/WorkFolder.h"
#include "Kitwrangler/Sources/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTemporaryDir folder;
    fuzzCheck(folder.isValid(), "no scratch folder");
    const QString path = folder.filePath(QStringLiteral("input.zelpack"));
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly)
                && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
        "input not written");
    file.close();

    Korvane::Pack pack(path);
    const bool isPack = !pack.IsNull();
    fuzzCheck(isPack == Korvane::IsPackFile(path), "two readings of one pack differ");
    fuzzCheck(pack.HasFileList() || pack.FileList().isEmpty(), "a list that was not read has paths");

    Korvane::ZipArchive archive(path);
    qint64 declared = 0;
    archive.WalkAllEntries(&declared);
    QVector<Korvane::Pack> packs;
    Korvane::ExpandMultiPack(path, packs);
    qint64 written = 0;
    for (Korvane::Pack& inner : packs) {
        fuzzCheck(!inner.IsNull(), "an expansion gave a file that is not a pack");
        written += QFileInfo(inner.Path()).size();
    }
    fuzzCheck(written <= declared, "an expansion wrote more than the archive declares");
    fuzzCheck(Korvane::IsMultiPackFile(path) == !packs.isEmpty(), "two expansions of one multi-pack differ");
    // The expansion's own folder goes, so the work folder does not grow from input to input.
    if (!packs.isEmpty()) {
        const QString work = Korvane::WorkFolder() + QLatin1Char('/');
        const QString inner = packs.first().Path();
        fuzzCheck(inner.startsWith(work), "an expansion outside the work folder");
        QDir(work + inner.mid(work.size()).section(QLatin1Char('/'), 0, 0)).removeRecursively();
    }
    return 0;
}
