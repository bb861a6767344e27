#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace KitwranglerFixtures {

// A pack archive as the installer expects it: "Korvane/Packs/Installed/<key>.man" (a manifest of the
// given fields, in order), "Korvane/Packs/Installed/<key>.lst" (listing the files) and the files.
struct PackSpec
{
    QString key;
    QVector<QPair<QString, QString>> manifest; // element name -> text
    QVector<QPair<QString, QByteArray>> files;  // entry name (below "Korvane/") -> bytes

    // A language pack of target "TorvexClient", version "09", with the given id, language and version.
    static PackSpec languagePack(const QString& key, const QString& language, int packVersion);
    PackSpec& withFile(const QString& name, const QByteArray& bytes);
    QStringList fileNames() const;
};

QByteArray ManifestXml(const QVector<QPair<QString, QString>>& fields);
QByteArray FileListXml(const QStringList& paths);
QString ManifestEntryName(const QString& key); // "Korvane/Packs/Installed/<key>.man"
QString FileListEntryName(const QString& key); // "Korvane/Packs/Installed/<key>.lst"

// Writes the pack (folder entries first, then manifest, list and files); false when it failed.
bool WritePack(const QString& path, const PackSpec& pack);
// A multi-pack: a zip whose entries are the given files (packs or not), by their file names.
bool WriteMultiPack(const QString& path, const QStringList& innerFiles);

} // namespace KitwranglerFixtures
