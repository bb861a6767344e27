#include "Kitwrangler/Packs/PackFiles.h"

#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QDomDocument>
#include <QFile>

namespace Korvane {

bool ReadXmlDocument(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    GXmlBounds::setBoundedContent(document, file.readAll());
    return true;
}

PackInfo ReadPackInfoFile(const QString& path)
{
    PackInfo info;
    QDomDocument document;
    if (ReadXmlDocument(path, document))
        info.ReadManifest(document.documentElement());
    return info;
}

QVector<PackInfo> ReadPackInfoList(const QString& path)
{
    QDomDocument document;
    ReadXmlDocument(path, document);
    return PackInfosBelow(document.documentElement());
}

QVector<PackInfo> PackInfosBelow(const QDomElement& element)
{
    const QDomNodeList packs = element.elementsByTagName(QStringLiteral("Pack"));
    QVector<PackInfo> result;
    result.reserve(packs.size());
    for (int i = 0; i < packs.size(); ++i) {
        PackInfo info;
        info.ReadManifest(packs.at(i).toElement());
        result.append(info);
    }
    return result;
}

QStringList ReadFileList(const QString& path)
{
    QDomDocument document;
    ReadXmlDocument(path, document);
    return FileListEntries(document.documentElement());
}

std::optional<QStringList> ReadInstalledFileList(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QStringList();
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !GXmlBounds::setBoundedContent(document, file.readAll()))
        return std::nullopt;
    return FileListEntries(document.documentElement());
}

QStringList FileListEntries(const QDomElement& element)
{
    const QDomNodeList files = element.elementsByTagName(QStringLiteral("File"));
    QStringList paths;
    paths.reserve(files.size());
    for (int i = 0; i < files.size(); ++i)
        paths.append(files.at(i).toElement().text());
    return paths;
}

} // namespace Korvane
