/*
 * Keeps fields in order and finds them by name through a hash of positions. m_index must match
 * m_fields after each change: put extends it, and the removals rebuild it because later positions
 * shift. A field has no way to change its name, so handles given out cannot make the index stale.
 * readChildren and writeChildren convert between the list and XML child elements.
 */
#include "Mantlelib/Fields/FieldList.h"

#include "Mantlelib/Fields/InnerXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

FieldList::FieldList(const FieldList& other)
{
    *this = other;
}

FieldList& FieldList::operator=(const FieldList& other)
{
    // Without this check, clearing m_fields would empty the source as well.
    if (this == &other)
        return *this;
    m_fields.clear();
    // Fields are handles, so copying the list alone would let a change in one list show in the
    // other. The clones keep their positions, which is why the index can be copied as it is.
    for (const FlowObjectField& field : other.m_fields)
        m_fields.append(field.clone());
    m_index = other.m_index;
    return *this;
}

int FieldList::indexOf(const QString& name) const
{
    return int(m_index.value(name, -1));
}

FlowObjectField FieldList::field(const QString& name) const
{
    const int index = indexOf(name);
    return index < 0 ? FlowObjectField() : m_fields.at(index);
}

bool FieldList::put(const FlowObjectField& field)
{
    if (field.isNull() || !isXmlName(field.getName()))
        return false;
    const int index = indexOf(field.getName());
    if (index < 0) {
        m_index.insert(field.getName(), m_fields.size());
        m_fields.append(field);
    } else {
        // Handles taken earlier keep the old definition and no longer write through to this list.
        m_fields[index] = field;
    }
    return true;
}

void FieldList::remove(const QString& name)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    m_fields.removeAt(index);
    reindex();
}

void FieldList::remove(const QSet<QString>& names)
{
    if (m_fields.removeIf([&names](const FlowObjectField& field) { return names.contains(field.getName()); }) > 0)
        reindex();
}

void FieldList::clear()
{
    m_fields.clear();
    m_index.clear();
}

void FieldList::reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields.at(i).getName(), i);
}

bool FieldList::readChildren(QXmlStreamReader& reader)
{
    while (reader.readNextStartElement()) {
        FlowObjectField field(reader.qualifiedName().toString());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes)
            field.setProperty(attribute.qualifiedName().toString(), attribute.value().toString());
        field.setValue(readInnerXml(reader));
        if (reader.hasError())
            return false;
        // A repeated name replaces the earlier field in its place: children a, b, a give the
        // second a, then b. Names with a prefix are refused by put and so dropped.
        put(field);
    }
    return !reader.hasError();
}

void FieldList::writeChildren(QXmlStreamWriter& writer) const
{
    for (const FlowObjectField& field : m_fields) {
        writer.writeStartElement(field.getName());
        const QList<FlowObjectField::Property> properties = field.getProperties();
        for (const FlowObjectField::Property& property : properties) {
            if (isXmlName(property.first))
                writer.writeAttribute(property.first, property.second);
        }
        // Markup in a value is escaped here, and readInnerXml gives it back as text.
        writeText(writer, field.getValue());
        writer.writeEndElement();
    }
}

bool FieldList::isXmlName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char(':')))
        return false;
    // Writes the name as an element and reads it back. The final comparison is needed because a
    // name such as a b="c" could parse as a well-formed element named a.
    QString probe;
    QXmlStreamWriter writer(&probe);
    writer.writeEmptyElement(name);
    writer.writeEndDocument();
    QXmlStreamReader reader(probe);
    return reader.readNextStartElement() && !reader.hasError() && reader.qualifiedName() == name;
}

} // namespace QVCore
