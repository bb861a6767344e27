#pragma once

#include "XmlVocabulary/XMLValues.h"

#include <QString>

namespace TorvexSupportCommon {

// One property's definition as a property definition describes it: read from the object form
// (FlowObjectDefinitions.h) or the metadata-field form (MetadataFieldsXml.h), turned into
// properties by PropertyCollection's builder. Missing attributes are empty texts. Copied freely.
struct FieldDefinition
{
    QString tagName;            // the element name: the property's key
    QString localizedName;      // "LocalizedTagName": the label
    QString value;              // the element's content
    QString defaultValue;       // "Default"
    QString editorList;         // "Editor": editor keys joined by ";"
    QString dependency;         // "Dependency": the master's tag name, empty when independent
    QString dependencyValue;    // "Dependencyvalue": the master's values that activate it, joined by ";"
    QString dependencyCondition; // "DependencyCondition": "Equals" when empty, or "Not-equals"
    QString editorType;         // "Type": "string", "password", "enum:a;b", ...
    QString subtype;            // the current editor ("Subtype")
    QString toolTip;            // "Tooltip"; reading fills an empty one with the translated label
    QString format;             // "Format": the validation pattern
    bool readOnly = false;      // "ReadOnly" is "Yes"
    bool rememberLastValue = false; // "RememberLastValue" is "Yes" (metadata fields only)
    bool valueIsRequired = false;   // "ValueIsRequired" is "Yes" (metadata fields only)

    // A definition whose editor list is empty or "hide" (in any letter case) makes no property.
    bool makesProperty() const { return !editorList.isEmpty() && editorList.toLower() != QVCore::XMLValues::HIDE; }

    friend bool operator==(const FieldDefinition& a, const FieldDefinition& b)
    {
        return a.tagName == b.tagName && a.localizedName == b.localizedName && a.value == b.value
            && a.defaultValue == b.defaultValue && a.editorList == b.editorList && a.dependency == b.dependency
            && a.dependencyValue == b.dependencyValue && a.dependencyCondition == b.dependencyCondition
            && a.editorType == b.editorType && a.subtype == b.subtype && a.toolTip == b.toolTip
            && a.format == b.format && a.readOnly == b.readOnly && a.rememberLastValue == b.rememberLastValue
            && a.valueIsRequired == b.valueIsRequired;
    }
    friend bool operator!=(const FieldDefinition& a, const FieldDefinition& b) { return !(a == b); }
};

} // namespace TorvexSupportCommon
