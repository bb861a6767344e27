#include "tests/KitwranglerFixtures/PackFixtures.h"

#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace KitwranglerFixtures {

PackSpec PackSpec::languagePack(const QString& key, const QString& language, int packVersion)
{
    PackSpec pack;
    pack.key = key;
    pack.manifest = {
        {QStringLiteral("ManifestVersion"), QStringLiteral("1")},
        {QStringLiteral("UniqueID"), QStringLiteral("torvex-language-") + language},
        {QStringLiteral("Name"), language + QStringLiteral(" language")},
        {QStringLiteral("Type"), QStringLiteral("Language")},
        {QStringLiteral("Target"), QStringLiteral("TorvexClient")},
        {QStringLiteral("TargetVersion"), QStringLiteral("09")},
        {QStringLiteral("Language"), language},
        {QStringLiteral("PackVersion"), QString::number(packVersion)},
    };
    return pack;
}

PackSpec& PackSpec::withFile(const QString& name, const QByteArray& bytes)
{
    files.append({name, bytes});
    return *this;
}

QStringList PackSpec::fileNames() const
{
    QStringList names;
    for (const auto& file : files)
        names.append(file.first);
    return names;
}

QByteArray ManifestXml(const QVector<QPair<QString, QString>>& fields)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Manifest"));
    for (const auto& field : fields)
        writer.writeTextElement(field.first, field.second);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QByteArray FileListXml(const QStringList& paths)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("FileList"));
    for (const QString& path : paths)
        writer.writeTextElement(QStringLiteral("File"), path);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QString ManifestEntryName(const QString& key)
{
    return QStringLiteral("Korvane/Packs/Installed/") + key + QStringLiteral(".man");
}

QString FileListEntryName(const QString& key)
{
    return QStringLiteral("Korvane/Packs/Installed/") + key + QStringLiteral(".lst");
}

bool WritePack(const QString& path, const PackSpec& pack)
{
    QVector<ZipEntrySpec> entries = {
        ZipEntrySpec::folder("Korvane/"),
        ZipEntrySpec::folder("Korvane/Packs/"),
        ZipEntrySpec::folder("Korvane/Packs/Installed/"),
        ZipEntrySpec::file(ManifestEntryName(pack.key).toUtf8(), ManifestXml(pack.manifest)),
        ZipEntrySpec::file(FileListEntryName(pack.key).toUtf8(), FileListXml(pack.fileNames())),
    };
    for (const auto& file : pack.files)
        entries.append(ZipEntrySpec::file(file.first.toUtf8(), file.second).withUnixMode(0100644));
    return WriteZip(path, entries);
}

bool WriteMultiPack(const QString& path, const QStringList& innerFiles)
{
    QVector<ZipEntrySpec> entries;
    for (const QString& inner : innerFiles) {
        QFile file(inner);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        entries.append(ZipEntrySpec::file(QFileInfo(inner).fileName().toUtf8(), file.readAll()));
    }
    return WriteZip(path, entries);
}

} // namespace KitwranglerFixtures
