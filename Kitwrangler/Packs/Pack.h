#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Korvane {

class ZipArchive;

// A pack file on disk, read lazily: the manifest on first use of its description, the icon and the
// file list when asked. Each of the three opens the archive once. Copyable.
class Pack
{
public:
    explicit Pack(const QString& path = QString());
    virtual ~Pack() = default;
    Pack(const Pack&) = default;
    Pack& operator=(const Pack&) = default;

    void LoadManifest();
    PackInfo& Info();
    bool IsNull();
    // The manifest's file name without folders and ".man"; empty while there is no manifest.
    const QString& Key();

    // Extracts the icon the manifest names into a file of the work folder, which stays until its
    // user deletes it.
    void LoadIcon();
    // Empty when the manifest names no icon.
    QString& IconFile();

    // The paths of the pack's file list; empty also when the list is missing or not XML.
    QStringList& FileList();
    // The pack's file list was read: a list entry that parses as XML (it may name no file).
    bool HasFileList();
    const QString& Path() const { return m_path; }

private:
    void extractManifest(ZipArchive& archive);
    void extractIcon(ZipArchive& archive);

    PackInfo m_info;
    QString m_path;
    QString m_key;
    QString m_iconFile;
    QStringList m_fileList;
    bool m_manifestRead = false;
    bool m_fileListRead = false;
    bool m_hasFileList = false;
    bool m_iconRead = false;
};

// A file whose manifest describes a pack for this program. The manifest, icon and file list are read
// from whatever entries the archive's directory holds: a damaged directory
// (ZipArchive::DirectoryDamage) is told when the pack is installed, which refuses it.
bool IsPackFile(const QString& path);
// A file downloaded for a listed pack holds that pack: a pack, the same pack (PackInfo::IsSamePack)
// and of the listed version. Otherwise false with problem saying what is wrong. The format has no
// signature, so nothing more can be checked.
bool HoldsListedPack(const QString& path, const PackInfo& listed, QString& problem);
// Extracts the entries of the multi-pack named as packs ("*.zelpack") into a folder of its own in the
// work folder and gives the packs among them; other entries are not written, and extracted files that
// are not packs are deleted. Nothing is extracted from an archive whose directory is damaged, or
// whose declared size exceeds the free space of the work folder (both logged as errors); no entry
// writes more than its declared size. Inner packs are read, and installed, as any pack is.
void ExpandMultiPack(const QString& path, QVector<Pack>& packs);
// A file of which at least one entry is a pack (expands it, and deletes the expansion again).
bool IsMultiPackFile(const QString& path);
// Reads a file given for installation once: true when it is a pack, or a multi-pack, whose inner packs
// it then expands into innerPacks (as ExpandMultiPack; empty for a pack). Why a file is neither, or
// why an inner pack is left out, is logged once.
bool ReadPackOrMultiPack(const QString& path, QVector<Pack>& innerPacks);
// True when the first pack has a language and every other pack has the same.
bool AllSameLanguage(const QStringList& paths);

} // namespace Korvane
