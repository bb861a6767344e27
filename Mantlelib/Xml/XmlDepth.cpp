/*
 * Refuses XML nested past MaxXmlDepth by streaming over the text with a level counter first, so
 * that QDomDocument parses a text only after it has passed that scan.
 */
#include "Mantlelib/Xml/XmlDepth.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamReader>

namespace QVCore {

QString tooDeepMessage()
{
    return QCoreApplication::translate("QVCore::XmlDepth", "The document is nested deeper than %1 levels.")
        .arg(MaxXmlDepth);
}

bool nestsTooDeep(const QString& text)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The 256th open element still passes and the 257th ends the scan at once; siblings do
            // not add up, since each end tag takes its level off.
            if (++depth > MaxXmlDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

bool setBoundedContent(QDomDocument& document, const QString& text, bool namespaceProcessing, QString* error)
{
    if (nestsTooDeep(text)) {
        document.clear();
        if (error)
            *error = tooDeepMessage();
        return false;
    }
    return document.setContent(text, namespaceProcessing, error);
}

} // namespace QVCore
