/*
 * Converts between field definitions and their XML text, one child element of the root per
 * definition. Reading checks the root's name and type before it turns the children into
 * definitions; writing builds a root that passes the same check. Both directions are free
 * functions that keep no state between calls.
 */
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/ElementContent.h"
#include "Mantlelib/Fields/FieldList.h"
#include "TorvexSupportCommon/Properties/FieldDefinitionAttributes.h"

#include <QDomDocument>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

FieldDefinition definitionOf(const QDomElement& element)
{
    const auto attribute = [&element](const QString& key) { return element.attribute(key); };
    FieldDefinition definition =
        fieldDefinitionFromAttributes(element.tagName(), QVCore::elementContent(element), attribute);
    // These two flags are read from the element itself. A missing attribute reads as an empty
    // string, and the comparison is case-sensitive, so both a missing one and "yes" give false.
    definition.rememberLastValue = element.attribute(XMLKey::MD_REMEMBERLASTVALUE) == XMLValues::YES;
    definition.valueIsRequired = element.attribute(XMLKey::MD_VALUEISREQUIRED) == XMLValues::YES;
    return definition;
}

QString yesNo(bool flag)
{
    return flag ? XMLValues::YES : XMLValues::NO;
}

QDomElement elementOf(QDomDocument& document, const FieldDefinition& definition)
{
    QDomElement element = document.createElement(definition.tagName);
    element.setAttribute(XMLKey::LOCALIZEDTAGNAME, definition.localizedName);
    element.setAttribute(XMLKey::EDITOR, definition.editorList);
    // An empty dependency means an independent property. PropertyCollection then uses neither the
    // dependency value nor the condition, so leaving them out costs it nothing.
    if (!definition.dependency.isEmpty()) {
        element.setAttribute(XMLKey::DEPENDENCY, definition.dependency);
        element.setAttribute(XMLKey::DEPENDENCYVALUE, definition.dependencyValue);
        element.setAttribute(XMLKey::DEPENDENCYCONDITION, definition.dependencyCondition);
    }
    element.setAttribute(XMLKey::TYPE, definition.editorType);
    element.setAttribute(XMLKey::SUBTYPE, definition.subtype);
    element.setAttribute(XMLKey::DEFAULT, definition.defaultValue);
    element.setAttribute(XMLKey::TOOLTIP, definition.toolTip);
    element.setAttribute(XMLKey::FORMAT, definition.format);
    element.setAttribute(XMLKey::MD_READONLY, yesNo(definition.readOnly));
    element.setAttribute(XMLKey::MD_REMEMBERLASTVALUE, yesNo(definition.rememberLastValue));
    element.setAttribute(XMLKey::MD_VALUEISREQUIRED, yesNo(definition.valueIsRequired));
    // Being a text node, the value has its markup characters escaped when the document is written
    // out. An empty value leaves the element without content.
    if (!definition.value.isEmpty())
        element.appendChild(document.createTextNode(definition.value));
    return element;
}

} // namespace

QList<FieldDefinition> parseMetadataFields(const QString& text)
{
    QDomDocument document;
    if (!GXmlBounds::setBoundedContent(document, text, true))
        return {};
    const QDomElement root = document.documentElement();
    // Both comparisons are exact, and a mismatch refuses the whole text, so a value description of
    // another type is never read as a list of fields.
    if (root.tagName() != XMLKey::VALUEDESCRIPTION || root.attribute(XMLKey::TYPE) != XMLValues::EDITOR_METADATAFIELDS)
        return {};
    QList<FieldDefinition> definitions;
    // Steps over text and comments between the elements. Document order must be kept, because
    // PropertyCollection makes the first of two definitions with one tag name the master.
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement())
        definitions.append(definitionOf(element));
    return definitions;
}

QString metadataFieldsToXml(const QList<FieldDefinition>& definitions)
{
    QDomDocument document;
    QDomElement root = document.createElement(XMLKey::VALUEDESCRIPTION);
    root.setAttribute(XMLKey::TYPE, XMLValues::EDITOR_METADATAFIELDS);
    document.appendChild(root);
    for (const FieldDefinition& definition : definitions) {
        // The tag name becomes the element name, so one such as "My Field" cannot be written. Only
        // that definition is skipped; the others still go out.
        if (QVCore::FieldList::isXmlName(definition.tagName))
            root.appendChild(elementOf(document, definition));
    }
    return document.toString(1);
}

} // namespace TorvexSupportCommon
