/*
 * Parses the value text of a computed dropdown list and writes the same form. The constructor
 * gathers both contents and their editor keys in local variables and hands them to the members
 * after the text has been read to its end, so a list that is not valid gives empty strings from
 * its getters. ToXml and the constructor rely on writeInnerXml and readInnerXml as a pair, which
 * brings a content back as it went in.
 */
#include "Mantlelib/Fields/DynamicList.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/InnerXml.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/XmlReading.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

namespace {

// Moves to the root element; false at a document type declaration (no entity is ever declared)
// or when there is no root.
bool readToRoot(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::DTD:
            return false;
        default:
            break;
        }
    }
    return false;
}

void writeContent(QXmlStreamWriter& writer, const char* element, const QString& editor, const QString& content)
{
    // The attribute comes before the content because QXmlStreamWriter takes attributes only right
    // after a start tag.
    writer.writeStartElement(QLatin1String(element));
    writer.writeAttribute(XMLKey::EDITOR, editor);
    writeInnerXml(writer, content);
    writer.writeEndElement();
}

} // namespace

DynamicList::DynamicList(const QString& value)
{
    if (GXmlBounds::exceedsXmlBounds(value))
        return;
    QXmlStreamReader reader(value);
    // readToRoot has to run first: name() and attributes() describe the token the reader stands
    // on.
    if (!readToRoot(reader) || reader.name() != XMLKey::VALUEDESCRIPTION
        || reader.attributes().value(XMLKey::TYPE) != XMLValues::EDITOR_DYNAMICLIST) {
        return;
    }
    // The flags tell a missing element from an empty one and make the first of several same-named
    // elements count; later ones are skipped below.
    bool hasValues = false;
    bool hasDefault = false;
    QString values;
    QString valuesEditor;
    QString defaultValue;
    QString defaultEditor;
    while (reader.readNextStartElement()) {
        if (!hasValues && reader.name() == QLatin1String(MantleKeys::DYNAMICVALUES)) {
            hasValues = true;
            // Taken before readInnerXml, which moves the reader on to the end tag, where the start
            // tag's attributes are gone.
            valuesEditor = reader.attributes().value(XMLKey::EDITOR).toString();
            values = readInnerXml(reader);
        } else if (!hasDefault && reader.name() == QLatin1String(MantleKeys::DEFAULTVALUE)) {
            hasDefault = true;
            defaultEditor = reader.attributes().value(XMLKey::EDITOR).toString();
            defaultValue = readInnerXml(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    // The values are required, the default is not: a text without one is valid and gives an empty
    // default and editor.
    if (!hasValues || !readsToEndWithoutError(reader))
        return;
    m_values = values;
    m_valuesEditor = valuesEditor;
    m_default = defaultValue;
    m_defaultEditor = defaultEditor;
    m_valid = true;
}

void DynamicList::GetDynamicValues(QString& values, QString& editor) const
{
    values = m_values;
    editor = m_valuesEditor;
}

void DynamicList::GetDefaultValue(QString& value, QString& editor) const
{
    value = m_default;
    editor = m_defaultEditor;
}

QString DynamicList::ToXml(const QString& values, const QString& valuesEditor, const QString& defaultValue,
                           const QString& defaultEditor)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(XMLKey::VALUEDESCRIPTION);
    writer.writeAttribute(XMLKey::TYPE, XMLValues::EDITOR_DYNAMICLIST);
    writeContent(writer, MantleKeys::DYNAMICVALUES, valuesEditor, values);
    writeContent(writer, MantleKeys::DEFAULTVALUE, defaultEditor, defaultValue);
    writer.writeEndElement();
    return text;
}

} // namespace QVCore
