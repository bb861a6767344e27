/*
 * Reads a property definition's object form into a FlowObject. createFromXml allocates the object
 * first and returns it on each path, marking it valid only after the fields and the rest of the
 * text have been read without error.
 */
#include "Mantlelib/Fields/Flow.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/XmlReading.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QXmlStreamReader>

namespace QVCore {

Flow::Flow(const QString& name)
    : m_name(name)
{
}

Flow* Flow::createEmptyFlow(const QString& name)
{
    return new Flow(name);
}

FlowObject* Flow::createFromXml(const QString& text) const
{
    auto* object = new FlowObject;
    if (GXmlBounds::exceedsXmlBounds(text))
        return object;
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return object;
    // Type and localized name are stored before the text is known to be good, so an invalid object
    // may carry them.
    object->m_type = reader.name().toString();
    object->m_localizedName = reader.attributes().value(QVCore::XMLKey::LOCALIZEDTAGNAME).toString();

    bool fieldsRead = false;
    while (reader.readNextStartElement()) {
        if (reader.name() == QVCore::XMLKey::FIELDS && !fieldsRead) {
            if (!object->m_fields.readChildren(reader))
                break;
            fieldsRead = true;
        } else {
            reader.skipCurrentElement();
        }
    }
    // A failed readChildren leaves fieldsRead false; an error after the fields also ends here, and
    // the fields already read are dropped.
    if (!readsToEndWithoutError(reader) || !fieldsRead) {
        object->m_fields.clear();
        return object;
    }
    object->m_valid = true;
    return object;
}

} // namespace QVCore
