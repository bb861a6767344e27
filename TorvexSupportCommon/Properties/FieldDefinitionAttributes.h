#pragma once

#include "Foundation/QtBridge/GflTranslate.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "TorvexSupportCommon/Properties/FieldDefinition.h"
#include "XmlVocabulary/XMLKey.h"

namespace TorvexSupportCommon {

// What both forms of a property definition read alike: the attributes of a field, through
// attribute(key) (an empty text for a missing one). An empty tool tip becomes the label translated
// in the context "PropertyTagName". The subtype is the "Subtype" attribute; the two flags that
// only metadata fields have are left false.
template <class Attribute>
FieldDefinition fieldDefinitionFromAttributes(const QString& tagName, const QString& value, const Attribute& attribute)
{
    using QVCore::XMLKey;
    FieldDefinition definition;
    definition.tagName = tagName;
    definition.localizedName = attribute(XMLKey::LOCALIZEDTAGNAME);
    definition.value = value;
    definition.defaultValue = attribute(XMLKey::DEFAULT);
    definition.editorList = attribute(XMLKey::EDITOR);
    definition.dependency = attribute(XMLKey::DEPENDENCY);
    definition.dependencyValue = attribute(XMLKey::DEPENDENCYVALUE);
    definition.dependencyCondition = attribute(XMLKey::DEPENDENCYCONDITION);
    definition.editorType = attribute(XMLKey::TYPE);
    definition.subtype = attribute(XMLKey::SUBTYPE);
    definition.toolTip = attribute(XMLKey::TOOLTIP);
    if (definition.toolTip.isEmpty())
        definition.toolTip = gflTranslate(QStringLiteral("PropertyTagName"), definition.localizedName);
    definition.format = attribute(XMLKey::FORMAT);
    definition.readOnly = MetadataFields::isReadOnlyValue(attribute(XMLKey::MD_READONLY));
    return definition;
}

} // namespace TorvexSupportCommon
