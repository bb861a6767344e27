/*
 * Keeps an ordered set of field definitions and converts it to and from its XML text. Reading is
 * all or nothing: a text that fails at any point leaves the set empty and marked invalid. Adding
 * and merging go through a clone, so two sets never share a definition by these routes.
 */
#include "Mantlelib/Fields/TorvexFields.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/XmlReading.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QMultiHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

TorvexFields::TorvexFields(const QString& type)
    : m_type(type)
{
}

void TorvexFields::readXml(const QString& text)
{
    m_fields.clear();
    m_valid = true;
    if (text.trimmed().isEmpty())
        return;

    QXmlStreamReader reader(text);
    // The order matters: the bounds are checked before the reader parses anything, and the
    // children are read only once the root's name and type match.
    m_valid = !GXmlBounds::exceedsXmlBounds(text) && reader.readNextStartElement() && reader.name() == QVCore::XMLKey::VALUEDESCRIPTION
        && reader.attributes().value(QVCore::XMLKey::TYPE) == m_type && m_fields.readChildren(reader);
    // The root alone is not enough; what follows it must also read to the end without error.
    m_valid = m_valid && QVCore::readsToEndWithoutError(reader);
    if (!m_valid)
        m_fields.clear();
}

bool TorvexFields::addField(const QVCore::FlowObjectField& field)
{
    return m_fields.put(field.clone());
}

void TorvexFields::RemoveField(const QString& name, bool withDependents)
{
    if (!withDependents) {
        m_fields.remove(name);
        return;
    }
    // A work list, not recursion: a set from a server may chain thousands of dependents.
    QMultiHash<QString, QString> dependents;
    const QList<QVCore::FlowObjectField> fields = m_fields.fields();
    // Indexes the fields by the name they depend on, so each master's dependents are found without
    // scanning the whole list again.
    for (const QVCore::FlowObjectField& field : fields)
        dependents.insert(field.getProperty(QVCore::XMLKey::DEPENDENCY), field.getName());
    // Names already taken are not queued again, so a cycle ends: if A depends on B and B on A,
    // removing A collects both once and stops.
    QSet<QString> removed {name};
    QStringList masters {name};
    while (!masters.isEmpty()) {
        const QString master = masters.takeLast();
        const QStringList named = dependents.values(master);
        for (const QString& dependent : named) {
            if (!removed.contains(dependent)) {
                removed.insert(dependent);
                masters.append(dependent);
            }
        }
    }
    m_fields.remove(removed);
}

void TorvexFields::RemoveAllFields()
{
    m_fields.clear();
}

TorvexFields& TorvexFields::operator<<(const TorvexFields& other)
{
    if (&other == this)
        return *this;
    const QList<QVCore::FlowObjectField> fields = other.getFields();
    for (const QVCore::FlowObjectField& field : fields)
        addField(field);
    return *this;
}

QString TorvexFields::toXmlString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartElement(QVCore::XMLKey::VALUEDESCRIPTION);
    writer.writeAttribute(QVCore::XMLKey::TYPE, m_type);
    m_fields.writeChildren(writer);
    writer.writeEndElement();
    // Formatting puts a line break before the root when no declaration precedes it.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}
