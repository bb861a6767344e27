#pragma once

#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KitwranglerFixtures {

// A pack archive as the installer expects it: "Korvane/Packs/Installed/<key>.man" (a manifest of the
// given fields, in order), "Korvane/Packs/Installed/<key>.lst" (listing the files) and the files.
struct PackBlueprint
{
    QString key;
    QVector<QPair<QString, QString>> manifest; // element name -> text
    QVector<QPair<QString, QByteArray>> files;  // entry name (below "Korvane/") -> bytes
    struct DamagedFile
    {
        QString name;
        QByteArray bytes;
        ZipEntryBlueprint::Damage damage;
    };
    QVector<DamagedFile> damagedFiles; // listed too, written last, spoiled as each says
    bool listMissing = false; // the pack file has no list entry
    QByteArray listBytes;     // when not empty, the list entry's bytes instead of the listing

    // A language pack of target "TorvexClient", version "09", with the given id, language and version.
    static PackBlueprint languagePack(const QString& key, const QString& language, int packVersion);
    PackBlueprint& withFile(const QString& name, const QByteArray& bytes);
    PackBlueprint& withDamagedFile(const QString& name, const QByteArray& bytes,
        ZipEntryBlueprint::Damage damage = ZipEntryBlueprint::Damage::Crc);
    // Sets the manifest field (replacing its text, or appending it when the manifest has none).
    PackBlueprint& withField(const QString& name, const QString& text);
    PackBlueprint& withoutList();
    PackBlueprint& withListBytes(const QByteArray& bytes);
    QStringList fileNames() const;
};

// An application manifest: "<Application>" with DisplayName, Name, Major, Minor and a "Packs"
// element holding one "Pack" (Target, TargetVersion) per pair.
struct ApplicationBlueprint
{
    QString displayName;
    QString name;
    QString major;
    QString minor;
    QVector<QPair<QString, QString>> packs; // target -> target version

    QByteArray xml() const;
};
// An applications list: the manifests below a root "Applications".
QByteArray ApplicationListXml(const QVector<ApplicationBlueprint>& applications);
// A pack list: "Pack" elements with the manifests' fields below a root "Packs".
QByteArray PackListXml(const QVector<PackBlueprint>& packs);

// Writes what installing the pack leaves below the common folder: its manifest and file list in
// the installed-packs store and its files; false when a write failed.
bool WriteInstalledPack(const QString& commonFolder, const PackBlueprint& pack);

QByteArray ManifestXml(const QVector<QPair<QString, QString>>& fields);
QByteArray FileListXml(const QStringList& paths);
QString ManifestEntryName(const QString& key); // "Korvane/Packs/Installed/<key>.man"
QString FileListEntryName(const QString& key); // "Korvane/Packs/Installed/<key>.lst"

// Writes the pack (folder entries first, then manifest, list and files); false when it failed.
bool WritePack(const QString& path, const PackBlueprint& pack);
// The entries WritePack writes, in its order (for WriteZip64).
QVector<ZipEntryBlueprint> PackEntries(const PackBlueprint& pack);
// A multi-pack: a zip whose entries are the given files (packs or not), by their file names.
bool WriteMultiPack(const QString& path, const QStringList& innerFiles);

} // namespace KitwranglerFixtures
