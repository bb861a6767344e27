#include "Kitwrangler/Catalogue/PackCatalog.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Catalogue/Downloader.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Window/MessageBoxes.h"
#include "Kitwrangler/Window/PackTree.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>

namespace Korvane {

namespace {

bool anyMatches(const QStringList& patterns, const QString& fileName)
{
    for (const QString& pattern : patterns) {
        const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
        if (expression.isValid() && expression.match(fileName).hasMatch())
            return true;
    }
    return false;
}

void removeIfExists(const QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace

PackCatalog::PackCatalog(const QString& applicationsListAddress)
    : m_installedApplications(InstalledApplications())
{
    if (!applicationsListAddress.isEmpty())
        LoadApplications(applicationsListAddress);
}

PackCatalog::~PackCatalog()
{
    for (const PackFileEntry& entry : std::as_const(m_packFiles))
        removeIfExists(entry.iconFile);
    for (const QStringList& inner : std::as_const(m_multiPacks)) {
        for (const QString& path : inner)
            removeIfExists(path);
    }
}

void PackCatalog::LoadApplications(const QString& address)
{
    QString listFile;
    QString status;
    if (Downloader::Download(address, listFile, QObject::tr("Downloading applications list"), nullptr, status)) {
        m_applications = MergeApplications(m_installedApplications, ReadApplicationList(listFile));
        return;
    }
    ShowInformation(nullptr, KitwranglerTitle(),
        QObject::tr("Error occurred while getting the list of applications from Korvane Web site: %1").arg(status),
        QMessageBox::Ok);
}

void PackCatalog::LoadInstalled(PackTree& tree)
{
    const QVector<PackInfo> installed = InstalledPacks();
    for (const PackInfo& pack : installed) {
        tree.AddPack(pack, QStringList(), WebStatus(pack), InstalledIconPath(pack), m_installedApplications,
            m_installedApplications, false, false);
    }
}

bool PackCatalog::LoadWeb(PackTree& tree, const QString& address)
{
    m_webListLoaded = true;
    QString listFile;
    QString status;
    if (!Downloader::Download(address, listFile, QObject::tr("Downloading pack list"), &tree, status)) {
        m_webListLoaded = false;
        ShowInformation(nullptr, KitwranglerTitle(),
            QObject::tr("Error occurred while getting the packs from Korvane Web site: %1.\nTo retry retrieving a "
                        "list of available packs from the Korvane web site, press the 'Retry' button below")
                .arg(status),
            QMessageBox::Ok);
        return false;
    }
    SetWebPacks(listFile);
    for (const PackInfo& pack : std::as_const(m_webPacks)) {
        tree.AddPack(pack, QStringList(), InstalledStatus(pack), WebIconPath(pack), m_applications,
            m_installedApplications, false, false);
    }
    return true;
}

void PackCatalog::SetWebPacks(const QString& listFile)
{
    m_webPacks = ReadPackInfoList(listFile);
}

PackCatalog::FileKind PackCatalog::kindOf(const QString& path)
{
    const auto known = m_fileKinds.constFind(path);
    if (known != m_fileKinds.constEnd())
        return known.value();
    FileKind kind = OtherFileKind;
    QVector<Pack> packs;
    if (ReadPackOrMultiPack(path, packs))
        kind = packs.isEmpty() ? PackFileKind : MultiPackFileKind;
    if (kind == MultiPackFileKind) {
        // Expanding told that it is a multi-pack; keep what it gave so it is extracted once.
        QStringList inner;
        for (const Pack& pack : std::as_const(packs))
            inner.append(pack.Path());
        m_multiPacks.insert(path, inner);
    }
    m_fileKinds.insert(path, kind);
    return kind;
}

void PackCatalog::LoadLocal(
    PackTree& tree, const QStringList& paths, const QStringList& selectPatterns, const QStringList& deselectPatterns)
{
    for (const QString& path : paths) {
        switch (kindOf(path)) {
        case PackFileKind:
            addLocalPack(tree, path, true, selectPatterns, deselectPatterns);
            break;
        case MultiPackFileKind: {
            QStringList inner;
            MultiPackContents(path, inner);
            for (const QString& innerPath : std::as_const(inner))
                addLocalPack(tree, innerPath, false, selectPatterns, deselectPatterns);
            break;
        }
        case OtherFileKind:
            break;
        }
    }
}

void PackCatalog::addLocalPack(PackTree& tree, const QString& path, bool canBeDisabled,
    const QStringList& selectPatterns, const QStringList& deselectPatterns)
{
    PackInfo pack;
    QString icon;
    PackFileInfo(path, pack, icon);
    const bool checked = IsPreselected(pack, QFileInfo(path).fileName(), selectPatterns, deselectPatterns);
    tree.AddPack(pack, {path}, InstalledStatus(pack), icon, m_installedApplications, m_installedApplications, checked,
        canBeDisabled && pack.required);
}

bool PackCatalog::FindOnline(const PackInfo& pack, PackInfo& best) const
{
    bool found = false;
    for (const PackInfo& online : m_webPacks) {
        if (!online.IsSamePack(pack) || (found && online.packVersion <= best.packVersion))
            continue;
        best = online;
        found = true;
    }
    return found;
}

int PackCatalog::WebStatus(const PackInfo& pack) const
{
    PackInfo best;
    if (!FindOnline(pack, best))
        return PackStatusMissing;
    return VersionStatus(pack.packVersion, best.packVersion);
}

int PackCatalog::Status(const PackInfo& pack, bool againstInstalled) const
{
    return againstInstalled ? InstalledStatus(pack) : WebStatus(pack);
}

bool PackCatalog::IsPreselected(const PackInfo& pack, const QString& fileName, const QStringList& selectPatterns,
    const QStringList& deselectPatterns)
{
    bool selected = false;
    QString language = DefaultLanguage();
    if (language.isEmpty())
        language = QStringLiteral("enUS");
    if (pack.language == language)
        selected = true;
    if (pack.type != QLatin1String("Language"))
        selected = true;
    const PackInfo& installed = FindInstalled(pack);
    if (!installed.IsNull())
        selected = installed.packVersion <= pack.packVersion;
    if (anyMatches(selectPatterns, fileName))
        selected = true;
    if (anyMatches(deselectPatterns, fileName))
        selected = false;
    return selected;
}

bool PackCatalog::PackFileInfo(const QString& path, PackInfo& pack, QString& iconFile)
{
    auto cached = m_packFiles.constFind(path);
    if (cached == m_packFiles.constEnd()) {
        Pack file(path);
        const QString icon = file.IconFile();
        cached = m_packFiles.insert(path, PackFileEntry{file.Info(), icon});
    }
    pack = cached->pack;
    iconFile = cached->iconFile;
    return !iconFile.isEmpty() && !pack.IsNull();
}

void PackCatalog::MultiPackContents(const QString& path, QStringList& paths)
{
    paths.clear();
    auto cached = m_multiPacks.constFind(path);
    if (cached == m_multiPacks.constEnd()) {
        QVector<Pack> packs;
        ExpandMultiPack(path, packs);
        QStringList inner;
        for (const Pack& pack : std::as_const(packs))
            inner.append(pack.Path());
        cached = m_multiPacks.insert(path, inner);
    }
    paths = cached.value();
}

QString PackCatalog::WebIconPath(const PackInfo& pack) const
{
    if (pack.iconUri.isEmpty())
        return QString();
    DownloadedFileCache* cache = DownloadedFileCache::Instance();
    if (!cache)
        return QString();
    QString path;
    if (cache->Lookup(pack.iconUri, path))
        return path;
    cache->Prefetch(pack.iconUri);
    return QString();
}

} // namespace Korvane
