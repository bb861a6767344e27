#include "AboutLayer/Branding/CustomizationDocument.h"

#include "AboutLayer/CustomizationLocation.h"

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
    QFile file(folder.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    const QByteArray content = file.readAll();

    QDomDocument document;
    if (!declaresDocumentType(content) && document.setContent(content, true))
        return document;
    // Not the part read before the fault: a broken file must not brand half the client. A failed
    // parse of nothing leaves a document that is not null (the file was read) and has no root.
    QDomDocument unreadable;
    unreadable.setContent(QByteArray());
    return unreadable;
}
