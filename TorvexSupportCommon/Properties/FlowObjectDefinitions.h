#pragma once

#include "TorvexSupportCommon/Properties/FieldDefinition.h"

#include "Mantlelib/Fields/Flow.h"

#include <QList>
#include <QString>

#include <memory>

class IPropertyParent;

namespace TorvexSupportCommon {

class PropertyCollection;

// The object form of a property definition, read through Mantlelib's flow objects: a root element
// (the built-in templates name it "Object") whose "Fields" child holds one element per field.

// A flow object read from a built-in template (":/xml/xml_DbConnection.xml",
// ":/xml/xml_UpdateXMPRuleProperties.xml", ":/xml/xml_MetadataFieldProperties.xml"); never null.
// A resource that is missing or unreadable gives an object whose isValid() is false and which
// has no fields.
std::unique_ptr<QVCore::FlowObject> readObjectTemplate(const QString& resourcePath);

// One definition per field of the object, in order. Attributes as in the metadata-field form;
// the subtype is the field's (its "Subtype", else the first of its editors); an empty "Tooltip"
// becomes the label translated in the context "PropertyTagName"; "remember last value" and
// "value is required" stay false.
QList<FieldDefinition> fieldDefinitionsOf(const QVCore::FlowObject& object);

// A new collection (the caller owns it) named name, built from the object's definitions with
// owner (may be null) as the owner of every property. The metadata explorer's own calls pass an
// empty name.
PropertyCollection* flowObjectToPropertyCollection(const QVCore::FlowObject& object, const QString& name,
                                                   IPropertyParent* owner);

} // namespace TorvexSupportCommon
