#include "Kitwrangler/Journal/StrandedFiles.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Journal/Finishing.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Journal/ListedFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QSet>

namespace Korvane {

namespace {

// The stranded files found, by what is known of them.
struct Stranded
{
    QMap<QString, QStringList> kept; // kept files by the path relative to the base they were kept for
    QStringList cut;                 // kept files of cut names: whose they are is told among candidates
    QStringList replacements;        // temporary siblings
};

Stranded strandedFiles(const QString& baseFolder, const QSet<QString>& claimed, const ListedFiles& listed)
{
    Stranded stranded;
    const QDir base(baseFolder);
    // Symbolic links are not followed: what lies beyond one is not the installation's.
    QDirIterator files(base.filePath(PackEntryRoot()), QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.nextFileInfo());
        const QString replaced = TemporarySiblingNameHolds(info.fileName());
        const QString keptFor = KeptFileNameHolds(info.fileName());
        // An installed pack's own file, whatever its name.
        if (info.isSymLink() || (replaced.isEmpty() && keptFor.isEmpty()) || listed.Names(info.absoluteFilePath()))
            continue;
        if (!replaced.isEmpty()) {
            const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + replaced);
            if (AcceptedPath(baseFolder, relative, false))
                stranded.replacements.append(info.absoluteFilePath());
            continue;
        }
        if (claimed.contains(info.absoluteFilePath()))
            continue;
        if (IsCutKeptFileName(info.fileName())) {
            if (AcceptedPath(baseFolder, base.relativeFilePath(info.absoluteFilePath()), false))
                stranded.cut.append(info.absoluteFilePath());
            continue;
        }
        const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + keptFor);
        if (AcceptedKeptFile(baseFolder, relative, info.fileName()))
            stranded.kept[relative].append(info.absoluteFilePath());
    }
    return stranded;
}

// The path relative to baseFolder of the file a kept file of a cut name was kept for: the one file of
// its folder, or of those the lists name there, whose kept file's name it is (the hash of the whole
// name tells); empty when none or more than one is.
QString ownerOfCutKeptFile(const QString& baseFolder, const QString& kept, const ListedFiles& listed)
{
    const QDir base(baseFolder);
    const QFileInfo info(kept);
    const QString folder = base.relativeFilePath(info.path());
    const QString stem = CutKeptFileStem(info.fileName());
    QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System) + listed.NamesIn(folder);
    names.removeDuplicates();
    QStringList owners;
    for (const QString& name : std::as_const(names)) {
        if (name.startsWith(stem) && IsKeptFileOf(info.fileName(), name))
            owners.append(name);
    }
    const QString relative = folder + QLatin1Char('/') + owners.value(0);
    return owners.size() == 1 && AcceptedPath(baseFolder, relative, false) ? relative : QString();
}

} // namespace

void RestoreStrandedFiles(const QString& baseFolder, const ListedFiles& listed, Finishing& finishing)
{
    Stranded stranded = strandedFiles(baseFolder, finishing.claimed, listed);
    for (const QString& replacement : std::as_const(stranded.replacements))
        finishing.RemoveRunFile(replacement);
    for (const QString& kept : std::as_const(stranded.cut)) {
        const QString owner = ownerOfCutKeptFile(baseFolder, kept, listed);
        if (!owner.isEmpty()) {
            stranded.kept[owner].append(kept);
            continue;
        }
        LogMessage(LogLevelError, QObject::tr("Could not restore the file kept aside as %1 after an unfinished "
                                              "installation: which file it was kept for is not known.")
                                      .arg(kept));
        finishing.finished = false;
    }
    for (auto it = stranded.kept.constBegin(); it != stranded.kept.constEnd(); ++it) {
        const QString path = baseFolder + QLatin1Char('/') + it.key();
        if (it->size() > 1) {
            LogMessage(LogLevelError,
                QObject::tr("Could not restore %1 after an unfinished installation: more than one earlier version is kept.")
                    .arg(path));
            finishing.finished = false;
        } else {
            finishing.PutBack(it->first(), path);
        }
    }
}

} // namespace Korvane
