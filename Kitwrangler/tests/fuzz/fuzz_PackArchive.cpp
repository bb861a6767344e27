// libFuzzer entry point: arbitrary bytes as a pack file and as a multi-pack, through every reader the
// command line runs on a file it is given, and every entry read into memory and written below a
// folder. Nothing may crash or hang (the directory is read by its declared size, whatever its count
// fields say); an expansion writes only packs, never more than the archive declares; an entry read is
// exactly the size it declares, and one that fails leaves nothing under its name. The corpus holds
// counts above and below the directory's records, a name twice, each zip64 form, and the shapes
// other tools write: bsdtar's "./" names, BZip2, encrypted and AES entries, decomposed names, a file
// with the MS-DOS folder attribute, overlapping entries, zip64 behind a stub, name records behind
// standard records, a Unicode path record, names of 241 to 255 bytes and one of 62 KB.
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Zip/ZipArchive.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"
#include "tests/FuzzSupport/FuzzCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The read-back of every entry: into memory, and below a folder of its own (so that nothing another
// entry wrote counts for it).
void checkEntriesReadWhole(const QString& path, const QString& scratch)
{
    Korvane::ZipArchive archive(path);
    int index = 0;
    for (archive.StartIterate(); !archive.AtEnd(); archive.Next(), ++index) {
        const qint64 declared = archive.CurrentDeclaredSize();
        const std::optional<QByteArray> bytes = archive.ExtractCurrentToMemory(QString());
        fuzzCheck(!bytes || bytes->size() == declared, "an entry read into memory is not its declared size");
        const QString target = scratch + QStringLiteral("/entry-%1").arg(index);
        fuzzCheck(QDir().mkpath(target), "no entry folder");
        if (archive.CurrentName().isNull() || !archive.CurrentEntryRefusal(target).isEmpty()) {
            fuzzCheck(!archive.ExtractCurrentToFolder(target, QString()), "a refused entry was written");
            continue;
        }
        const QString own
            = QDir::cleanPath(target + QLatin1Char('/') + Korvane::ZipEntryRelativePath(archive.CurrentName()));
        const QFileInfo file(own);
        if (archive.ExtractCurrentToFolder(target, QString()))
            fuzzCheck(!file.isFile() || file.size() == declared, "an entry written is not its declared size");
        else
            fuzzCheck(!file.isFile(), "an entry that failed left a file under its name");
        // Nothing but the entry's own path and its folders: no partly written file stays.
        QDirIterator written(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (written.hasNext()) {
            const QString found = written.next();
            fuzzCheck(found == own || own.startsWith(found + QLatin1Char('/')), "an entry wrote beside its path");
        }
        QDir(target).removeRecursively();
    }
}

} // namespace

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
    checkEntriesReadWhole(path, folder.filePath(QStringLiteral("entries")));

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
