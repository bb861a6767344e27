#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace KitwranglerFixtures {

PackBlueprint PackBlueprint::languagePack(const QString& key, const QString& language, int packVersion)
{
    PackBlueprint pack;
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

PackBlueprint& PackBlueprint::withFile(const QString& name, const QByteArray& bytes)
{
    files.append({name, bytes});
    return *this;
}

PackBlueprint& PackBlueprint::withDamagedFile(
    const QString& name, const QByteArray& bytes, ZipEntryBlueprint::Damage damage)
{
    damagedFiles.append({name, bytes, damage});
    return *this;
}

PackBlueprint& PackBlueprint::withField(const QString& name, const QString& text)
{
    for (auto& field : manifest) {
        if (field.first == name) {
            field.second = text;
            return *this;
        }
    }
    manifest.append({name, text});
    return *this;
}

QStringList PackBlueprint::fileNames() const
{
    QStringList names;
    for (const auto& file : files)
        names.append(file.first);
    for (const DamagedFile& file : damagedFiles)
        names.append(file.name);
    return names;
}

namespace {

void writeFields(QXmlStreamWriter& writer, const QString& element, const QVector<QPair<QString, QString>>& fields)
{
    writer.writeStartElement(element);
    for (const auto& field : fields)
        writer.writeTextElement(field.first, field.second);
    writer.writeEndElement();
}

void writeApplication(QXmlStreamWriter& writer, const ApplicationBlueprint& application)
{
    writer.writeStartElement(QStringLiteral("Application"));
    writer.writeTextElement(QStringLiteral("DisplayName"), application.displayName);
    writer.writeTextElement(QStringLiteral("Name"), application.name);
    writer.writeTextElement(QStringLiteral("Major"), application.major);
    writer.writeTextElement(QStringLiteral("Minor"), application.minor);
    writer.writeStartElement(QStringLiteral("Packs"));
    for (const auto& pack : application.packs) {
        writeFields(writer, QStringLiteral("Pack"),
            {{QStringLiteral("Target"), pack.first}, {QStringLiteral("TargetVersion"), pack.second}});
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

// A document holding what write puts below the root element.
template <typename Write>
QByteArray document(const QString& root, Write write)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(root);
    write(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace

QByteArray ManifestXml(const QVector<QPair<QString, QString>>& fields)
{
    return document(QStringLiteral("Manifest"), [&fields](QXmlStreamWriter& writer) {
        for (const auto& field : fields)
            writer.writeTextElement(field.first, field.second);
    });
}

QByteArray ApplicationBlueprint::xml() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writeApplication(writer, *this);
    writer.writeEndDocument();
    return bytes;
}

QByteArray ApplicationListXml(const QVector<ApplicationBlueprint>& applications)
{
    return document(QStringLiteral("Applications"), [&applications](QXmlStreamWriter& writer) {
        for (const ApplicationBlueprint& application : applications)
            writeApplication(writer, application);
    });
}

QByteArray PackListXml(const QVector<PackBlueprint>& packs)
{
    return document(QStringLiteral("Packs"), [&packs](QXmlStreamWriter& writer) {
        for (const PackBlueprint& pack : packs)
            writeFields(writer, QStringLiteral("Pack"), pack.manifest);
    });
}

QByteArray FileListXml(const QStringList& paths)
{
    return document(QStringLiteral("FileList"), [&paths](QXmlStreamWriter& writer) {
        for (const QString& path : paths)
            writer.writeTextElement(QStringLiteral("File"), path);
    });
}

QString ManifestEntryName(const QString& key)
{
    return QStringLiteral("Korvane/Packs/Installed/") + key + QStringLiteral(".man");
}

QString FileListEntryName(const QString& key)
{
    return QStringLiteral("Korvane/Packs/Installed/") + key + QStringLiteral(".lst");
}

PackBlueprint& PackBlueprint::withoutList()
{
    listMissing = true;
    return *this;
}

PackBlueprint& PackBlueprint::withListBytes(const QByteArray& bytes)
{
    listBytes = bytes;
    return *this;
}

bool WritePack(const QString& path, const PackBlueprint& pack)
{
    return WriteZip(path, PackEntries(pack));
}

QVector<ZipEntryBlueprint> PackEntries(const PackBlueprint& pack)
{
    QVector<ZipEntryBlueprint> entries = {
        ZipEntryBlueprint::folder("Korvane/"),
        ZipEntryBlueprint::folder("Korvane/Packs/"),
        ZipEntryBlueprint::folder("Korvane/Packs/Installed/"),
        ZipEntryBlueprint::file(ManifestEntryName(pack.key).toUtf8(), ManifestXml(pack.manifest)),
    };
    if (!pack.listMissing) {
        entries.append(ZipEntryBlueprint::file(FileListEntryName(pack.key).toUtf8(),
            pack.listBytes.isEmpty() ? FileListXml(pack.fileNames()) : pack.listBytes));
    }
    for (const auto& file : pack.files)
        entries.append(ZipEntryBlueprint::file(file.first.toUtf8(), file.second).withUnixMode(0100644));
    for (const PackBlueprint::DamagedFile& file : pack.damagedFiles) {
        ZipEntryBlueprint damaged = ZipEntryBlueprint::file(file.name.toUtf8(), file.bytes).withUnixMode(0100644);
        damaged.damage = file.damage;
        entries.append(damaged);
    }
    return entries;
}

bool WriteInstalledPack(const QString& commonFolder, const PackBlueprint& pack)
{
    QVector<QPair<QString, QByteArray>> files = {
        {ManifestEntryName(pack.key), ManifestXml(pack.manifest)},
        {FileListEntryName(pack.key), FileListXml(pack.fileNames())},
    };
    files += pack.files;
    for (const auto& file : files) {
        const QString path = commonFolder + QLatin1Char('/') + file.first;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file.second) != file.second.size())
            return false;
    }
    return true;
}

bool WriteMultiPack(const QString& path, const QStringList& innerFiles)
{
    QVector<ZipEntryBlueprint> entries;
    for (const QString& inner : innerFiles) {
        QFile file(inner);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        entries.append(ZipEntryBlueprint::file(QFileInfo(inner).fileName().toUtf8(), file.readAll()));
    }
    return WriteZip(path, entries);
}

} // namespace KitwranglerFixtures
