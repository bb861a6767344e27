/*
 * Turns a DOM element's content into a string, keeping the child markup when there is at least one
 * child element.
 */
#include "Mantlelib/Fields/ElementContent.h"

#include <QDomElement>
#include <QTextStream>

namespace QVCore {

QString elementContent(const QDomElement& element)
{
    if (element.firstChildElement().isNull())
        return element.text();
    QString markup;
    QTextStream stream(&markup);
    // An indent of -1 makes Qt add no white space of its own.
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling())
        node.save(stream, -1);
    stream.flush();
    return markup;
}

} // namespace QVCore
