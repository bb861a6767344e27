#include "AboutLayer/Branding/CustomizationDocument.h"

#include "AboutLayer/CustomizationLocation.h"
#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// A document type can only come before the root element, so the scan stops there.
bool declaresDocumentType(const QByteArray& content)
{
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace

QDomDocument loadCustomizationDocument(const QString& fileName)
{
    const QDir folder(CustomizationLocation::customizationFolder());
    if (!folder.exists())
        return QDomDocument();
    const QString path = folder.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    file.close();

    // The user may edit the file: one past the bounds of outside XML brands nothing either.
    QDomDocument document;
    QByteArray content;
    if (GXmlBounds::readLocalXmlFile(path, &content) && !declaresDocumentType(content)
        && GXmlBounds::loadLocalXmlFile(document, path, true))
        return document;
    // Not the part read before the fault: a broken file must not brand half the client. A failed
    // parse of nothing leaves a document that is not null (the file was read) and has no root.
    QDomDocument unreadable;
    unreadable.setContent(QByteArray());
    return unreadable;
}
