#include "Kitwrangler/Packs/InstalledPacks.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Packs/PackStatus.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace Korvane {

namespace {

struct InstalledCache
{
    QVector<PackInfo> packs;
    QVector<QString> keys; // parallel to packs
    QDateTime folderTime;  // invalid: read again
    const PackInfo none{}; // a const member of a class without a user-provided constructor needs one
};

// The non-null manifests of the store folder in the order of their file names, and their keys.
void readStore(const QDir& folder, QVector<PackInfo>& packs, QVector<QString>& keys)
{
    const QString suffix = QStringLiteral(".man");
    const QStringList names
        = folder.entryList({QLatin1Char('*') + suffix}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const PackInfo pack = ReadPackInfoFile(folder.path() + QLatin1Char('/') + name);
        if (pack.IsNull())
            continue;
        packs.append(pack);
        keys.append(name.chopped(suffix.size()));
    }
}

InstalledCache& cache()
{
    static InstalledCache installed;
    return installed;
}

InstalledCache& refreshed()
{
    InstalledCache& installed = cache();
    const QDir folder(InstalledPacksFolder());
    const QFileInfo folderInfo(folder.path());
    const QDateTime time = folderInfo.exists() ? folderInfo.lastModified() : QDateTime();
    if (!installed.folderTime.isValid() || installed.folderTime < time || !folderInfo.exists()) {
        installed.packs.clear();
        installed.keys.clear();
        installed.folderTime = time;
    }
    if (installed.packs.isEmpty())
        readStore(folder, installed.packs, installed.keys);
    return installed;
}

qsizetype indexOfSamePack(const QVector<PackInfo>& packs, const PackInfo& pack)
{
    for (qsizetype i = 0; i < packs.size(); ++i) {
        if (packs.at(i).IsSamePack(pack))
            return i;
    }
    return -1;
}

} // namespace

const QVector<PackInfo>& InstalledPacks()
{
    return refreshed().packs;
}

const PackInfo& FindInstalled(const PackInfo& pack)
{
    const InstalledCache& installed = refreshed();
    const qsizetype index = indexOfSamePack(installed.packs, pack);
    return index < 0 ? installed.none : installed.packs.at(index);
}

QString InstalledKey(const PackInfo& pack)
{
    const InstalledCache& installed = refreshed();
    const qsizetype index = indexOfSamePack(installed.packs, pack);
    return index < 0 ? QString() : installed.keys.at(index);
}

PackInfo ReadInstalledSamePack(const QString& storeFolder, const PackInfo& pack, QString& key)
{
    QVector<PackInfo> packs;
    QVector<QString> keys;
    readStore(QDir(storeFolder), packs, keys);
    const qsizetype index = indexOfSamePack(packs, pack);
    key = index < 0 ? QString() : keys.at(index);
    return index < 0 ? PackInfo() : packs.at(index);
}

int InstalledStatus(const PackInfo& pack)
{
    const PackInfo& installed = FindInstalled(pack);
    if (installed.IsNull())
        return PackStatusMissing;
    return VersionStatus(installed.packVersion, pack.packVersion);
}

QString InstalledIconPath(const PackInfo& pack)
{
    if (pack.iconInstalledFile.isEmpty())
        return QString();
    const QDir korvane(CommonAppDataFolder() + QStringLiteral("/Korvane"));
    return korvane.absoluteFilePath(pack.iconInstalledFile);
}

void InvalidateInstalled()
{
    cache().folderTime = QDateTime();
}

} // namespace Korvane
