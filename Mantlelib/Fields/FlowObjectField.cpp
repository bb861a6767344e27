/*
 * Implements a field as a handle on shared data. Copying a field copies the shared pointer, so a
 * change through one copy shows in the others, while clone and cloneAs make separate data. The
 * null field has no data, hence the test of d before it is used. Properties sit in a list searched
 * from the front, which preserves their order.
 */
#include "Mantlelib/Fields/FlowObjectField.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QXmlStreamReader>

namespace QVCore {

FlowObjectField::FlowObjectField() = default;

FlowObjectField::FlowObjectField(const QString& name)
    : d(QSharedPointer<Data>::create())
{
    d->name = name;
}

bool FlowObjectField::isNull() const
{
    return d.isNull();
}

FlowObjectField FlowObjectField::clone() const
{
    return d ? cloneAs(d->name) : FlowObjectField();
}

FlowObjectField FlowObjectField::cloneAs(const QString& name) const
{
    if (!d)
        return FlowObjectField();
    // The new field gets data of its own; Qt shares the string and list contents only until one
    // side changes them.
    FlowObjectField copy(name);
    copy.d->value = d->value;
    copy.d->properties = d->properties;
    return copy;
}

QString FlowObjectField::getName() const
{
    return d ? d->name : QString();
}

QString FlowObjectField::getValue() const
{
    return d ? d->value : QString();
}

void FlowObjectField::setValue(const QString& value)
{
    if (d)
        d->value = value;
}

bool FlowObjectField::hasProperty(const QString& key) const
{
    if (!d)
        return false;
    for (const Property& property : d->properties) {
        if (property.first == key)
            return true;
    }
    return false;
}

QString FlowObjectField::getProperty(const QString& key) const
{
    if (!d)
        return QString();
    for (const Property& property : d->properties) {
        if (property.first == key)
            return property.second;
    }
    return QString();
}

void FlowObjectField::setProperty(const QString& key, const QString& value)
{
    if (!d)
        return;
    for (Property& property : d->properties) {
        if (property.first == key) {
            // Overwriting in place keeps the property's position, and so the order in which
            // attributes are written.
            property.second = value;
            return;
        }
    }
    d->properties.append(Property(key, value));
}

void FlowObjectField::removeProperty(const QString& key)
{
    if (!d)
        return;
    d->properties.removeIf([&key](const Property& property) { return property.first == key; });
}

QList<FlowObjectField::Property> FlowObjectField::getProperties() const
{
    return d ? d->properties : QList<Property>();
}

QString FlowObjectField::getSubType() const
{
    // Presence decides, not content: a subtype that is there but empty gives an empty editor, and
    // the editor list is not asked.
    if (hasProperty(QVCore::XMLKey::SUBTYPE))
        return getProperty(QVCore::XMLKey::SUBTYPE);
    return QVCore::firstEditorKey(getProperty(QVCore::XMLKey::EDITOR));
}

QString FlowObjectField::GetScriptExpressionBody(const QString& value)
{
    if (GXmlBounds::exceedsXmlBounds(value))
        return value;
    QXmlStreamReader reader(value);
    if (!reader.readNextStartElement() || reader.name() != QVCore::XMLKey::VALUEDESCRIPTION
        || reader.attributes().value(QVCore::XMLKey::TYPE) != QVCore::XMLValues::EDITOR_SCRIPTEXP) {
        return value;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == QVCore::XMLKey::VALUE) {
            // Text inside nested elements is joined to the body without their tags.
            const QString body = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            // An error up to the end of this element gives back the whole input; what follows the
            // element is not read.
            return reader.hasError() ? value : body;
        }
        // Skipping keeps the loop on the root's direct children, so a value element nested in
        // another one is not taken.
        reader.skipCurrentElement();
    }
    return value;
}

} // namespace QVCore
