/*
 * Turns a template resource into a flow object and the object's fields into definitions, from
 * which a property collection is built. The definitions come from the shared attribute reader,
 * with the field's own subtype put in afterwards.
 */
#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"

#include "TorvexSupportCommon/Properties/FieldDefinitionAttributes.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QFile>

namespace TorvexSupportCommon {

namespace {

FieldDefinition definitionOf(const QVCore::FlowObjectField& field)
{
    FieldDefinition definition = fieldDefinitionFromAttributes(
        field.getName(), field.getValue(), [&field](const QString& key) { return field.getProperty(key); });
    // Replaces the plain "Subtype" attribute that the shared reader stored, so it has to follow
    // that call.
    definition.subtype = field.getSubType();
    return definition;
}

} // namespace

std::unique_ptr<QVCore::FlowObject> readObjectTemplate(const QString& resourcePath)
{
    QFile file(resourcePath);
    // A resource that cannot be opened goes on as empty text, so createFromXml still decides what
    // object the caller gets.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The flow serves only as the factory and is destroyed on return, while the created object
    // passes to the caller.
    const std::unique_ptr<QVCore::Flow> flow(QVCore::Flow::createEmptyFlow(QString()));
    return std::unique_ptr<QVCore::FlowObject>(flow->createFromXml(text));
}

QList<FieldDefinition> fieldDefinitionsOf(const QVCore::FlowObject& object)
{
    QList<FieldDefinition> definitions;
    const QList<QVCore::FlowObjectField> fields = object.getFields();
    for (const QVCore::FlowObjectField& field : fields)
        definitions.append(definitionOf(field));
    return definitions;
}

PropertyCollection* flowObjectToPropertyCollection(const QVCore::FlowObject& object, const QString& name,
                                                   IPropertyParent* owner)
{
    return new PropertyCollection(fieldDefinitionsOf(object), name, owner);
}

} // namespace TorvexSupportCommon
