#pragma once

#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/PackInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Korvane {

class PackTree;

// Where the lists of packs come from and how each pack stands: fills a pack tree from one of three
// sources (the installed packs, the maker's pack list on the web, pack and multi-pack files given
// by path), keeps the known applications for grouping, and decides which packs start checked.
// Held by value by its owner (the main window, the selection dialog) for the owner's life.
//
// Pack files and multi-packs are opened at most once per path: their descriptions, extracted icons
// and inner packs are cached and kept (a file replaced under the same path keeps its first reading);
// the icons and inner packs it extracted are deleted with the catalogue. The installed packs come
// from the process-wide cache (InstalledPacks.h).
//
// The web documents are fetched through the process's download cache while the caller waits in a
// nested event loop; failures are shown in an information box. Main thread only.
class PackCatalog
{
public:
    // Reads the installed applications, and the applications list when the address is not empty.
    explicit PackCatalog(const QString& applicationsListAddress = QString());
    ~PackCatalog();

    PackCatalog(const PackCatalog&) = delete;
    PackCatalog& operator=(const PackCatalog&) = delete;

    // The applications list ("Application" elements at any depth) merged after the installed ones.
    void LoadApplications(const QString& address);
    // Every installed pack, with its web status against the web packs known now.
    void LoadInstalled(PackTree& tree);
    // Downloads the pack list ("Pack" elements at any depth) and adds every pack with its installed
    // status; false when the download failed (the web packs then stay as they were).
    bool LoadWeb(PackTree& tree, const QString& address);
    // The web packs from a list file (a download that arrived in the background).
    void SetWebPacks(const QString& listFile);
    const QVector<PackInfo>& WebPacks() const { return m_webPacks; }
    // Set when a web load starts, cleared when it fails.
    bool WebListLoaded() const { return m_webListLoaded; }
    // The packs of the pack and multi-pack files, in order, checked as IsPreselected decides; other
    // files are passed over.
    void LoadLocal(PackTree& tree, const QStringList& paths, const QStringList& selectPatterns,
        const QStringList& deselectPatterns);

    // Every known application: the installed ones, then those of the applications list.
    const QVector<ApplicationManifest>& Applications() const { return m_applications; }
    const QVector<ApplicationManifest>& InstalledApplicationList() const { return m_installedApplications; }

    // The highest version online of the same pack (the first of equal ones); false when none.
    bool FindOnline(const PackInfo& pack, PackInfo& best) const;
    // PackStatus of the pack against the web packs.
    int WebStatus(const PackInfo& pack) const;
    int Status(const PackInfo& pack, bool againstInstalled) const;
    // Whether a pack starts checked in a tree with check boxes: a pack that is not a language pack,
    // or is in the user's language ("DefaultLanguage", else "enUS"), unless a newer version is
    // installed; another language only when an equal or older version is installed. A select
    // pattern matching the whole file name checks it, a deselect pattern unchecks it (invalid
    // patterns are ignored).
    static bool IsPreselected(const PackInfo& pack, const QString& fileName, const QStringList& selectPatterns,
        const QStringList& deselectPatterns);

    // The description and extracted icon of a pack file; true when both are there.
    bool PackFileInfo(const QString& path, PackInfo& pack, QString& iconFile);
    // The inner pack files extracted from a multi-pack.
    void MultiPackContents(const QString& path, QStringList& paths);
    // The local file of a web pack's icon; empty (and fetched in the background) while it is not
    // downloaded.
    QString WebIconPath(const PackInfo& pack) const;

private:
    enum FileKind { PackFileKind = 0, MultiPackFileKind = 1, OtherFileKind = 2 };
    struct PackFileEntry
    {
        PackInfo pack;
        QString iconFile;
    };

    FileKind kindOf(const QString& path);
    void addLocalPack(PackTree& tree, const QString& path, bool canBeDisabled, const QStringList& selectPatterns,
        const QStringList& deselectPatterns);

    QMap<QString, PackFileEntry> m_packFiles;
    QMap<QString, QStringList> m_multiPacks;
    QMap<QString, FileKind> m_fileKinds;
    QVector<ApplicationManifest> m_applications;
    QVector<ApplicationManifest> m_installedApplications;
    QVector<PackInfo> m_webPacks;
    bool m_webListLoaded = false;
};

} // namespace Korvane
