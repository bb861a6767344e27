/*
 * Translates between a metadata field definition, which is a set of attributes plus a value, and
 * the property collection that a form edits. An XML template supplies the properties;
 * loadProperties() fills them from a definition and storeProperties() writes them back. The data
 * type, dropdown items, default value and format depend on one another: typed items become part of
 * the stored type, whereas computed items share the field's value with the default as a dynamic
 * list. The default value's property is replaced by a new one whenever its type, editors or
 * validation have to follow the others, so pointers to it do not survive rebuildDefaultProperty().
 */
#include "GuiLib/PropertiesExplorer/Metadata/MetadataProperties.h"

#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "Mantlelib/Fields/EditorNames.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>

namespace GuiLib {

namespace {

using QVCore::FlowObjectField;
using QVCore::XMLKey;
using QVCore::XMLValues;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::IPropertyGroup;
using TorvexSupportCommon::PropertyCollection;
using TorvexSupportCommon::XMLValueProcessor;

// Tag names of the template's properties that have no vocabulary constant of their own.
const QString kShowIfParentIs = QStringLiteral("ShowIfParentIs");
// The same text is spelled out in shapesDefault() of MetadataFieldsEdit, so the two must change
// together.
const QString kDropdownItems = QStringLiteral("DropdownItems");
// Used as an attribute of the field, not looked up in the collection: it records which editor the
// stored format was written with.
const QString kFormatEditor = QStringLiteral("FormatEditor");
// Compared with the value of the data type property, so it has to match the display name found
// there exactly.
const QString kDropdownList = QStringLiteral("Dropdown list");

// The rebuilt default's label: the forms translate labels in the template's context, which has no
// "Default" of its own, so it is marked there.
const char* const kDefaultLabel = QT_TRANSLATE_NOOP("PropertyTagName", "Default");

// The attributes that are the same-named properties' values ("Yes" or "No").
const QString* const kFlags[] = {&XMLKey::MD_REMEMBERLASTVALUE, &XMLKey::MD_VALUEISREQUIRED, &XMLKey::MD_READONLY,
                                 &XMLKey::MD_DISPLAYFIELD};

// Gives null for a tag the collection lacks. The helpers below accept that null, so a template
// without some property simply skips it.
IProperty* find(PropertyCollection* collection, const QString& tagName)
{
    return IProperty::findProperty(collection, tagName);
}

QString valueOf(IProperty* property)
{
    return property ? property->value().toString() : QString();
}

QString editorOf(IProperty* property)
{
    return property ? property->editor() : QString();
}

void load(IProperty* property, const QString& value)
{
    if (property)
        property->setValue(value, true, false);
}

void loadAttribute(PropertyCollection* collection, const QString& tagName, const FlowObjectField& field,
                   const QString& key)
{
    // An attribute the definition lacks leaves the property as the template set it up.
    if (field.hasProperty(key))
        load(find(collection, tagName), field.getProperty(key));
}

void storeAttribute(PropertyCollection* collection, const QString& tagName, FlowObjectField& field, const QString& key)
{
    // Without such a property the field's attribute stays untouched; an empty property value is
    // still written.
    if (IProperty* property = find(collection, tagName))
        field.setProperty(key, valueOf(property));
}

// A script expression is kept as a one-entry value list, as its editor writes it.
QString editorValue(const QString& value, const QString& editor)
{
    if (editor == XMLValues::EDITOR_SCRIPTEXP)
        return XMLValueProcessor::valueListToXml(XMLValues::EDITOR_SCRIPTEXP, {value});
    return value;
}

void loadWithEditor(IProperty* property, const QString& value, const QString& editor)
{
    // With either part empty, the property keeps both the value and the editor it already has.
    if (!property || value.isEmpty() || editor.isEmpty())
        return;
    load(property, editorValue(value, editor));
    property->setEditor(editor);
}

QString scriptBodyOf(const QString& value, const QString& editor)
{
    // The reverse of editorValue(): a dynamic list is given the bare script body, not the wrapping
    // the editor uses.
    return editor == XMLValues::EDITOR_SCRIPTEXP ? FlowObjectField::GetScriptExpressionBody(value) : value;
}

// Dropdown items typed as a list (rather than computed) go into the field's type.
bool holdsTypedItems(const QString& dropdownEditor)
{
    return dropdownEditor == XMLValues::EDITOR_DESCRIPTION || dropdownEditor == XMLValues::EDITOR_INLINE;
}

bool takesFormat(const QString& editorType)
{
    return editorType == XMLValues::EDITORTYPE_NUMBER || editorType == XMLValues::EDITORTYPE_STRING;
}

// The editor type of the collection's data type and dropdown items.
QString editorTypeOf(PropertyCollection* collection, QString* editorKey = nullptr)
{
    IProperty* items = find(collection, kDropdownItems);
    // Computed items are withheld here, since their text is an expression and not a list of
    // entries for the type.
    const QString typedItems = holdsTypedItems(editorOf(items)) ? valueOf(items) : QString();
    QString key;
    QString editorType;
    EditorNames::getEditorKey(valueOf(find(collection, XMLKey::TYPE)), QString(), typedItems, key, editorType);
    if (editorKey)
        *editorKey = key;
    return editorType;
}

} // namespace

MetadataProperties::MetadataProperties(const QString& contextName)
    : m_object(TorvexSupportCommon::readObjectTemplate(QStringLiteral(":/xml/xml_MetadataFieldProperties.xml")))
    , m_contextName(contextName)
{
    // Check points keep the XPath expression editor for dropdown items; in other contexts it is
    // taken out of the template here, before a collection is made from it. The list is separated
    // by semicolons, so "A;X;B" without X becomes "A;B".
    if (m_contextName == XMLValues::CHECKPOINT)
        return;
    FlowObjectField items = m_object->getField(kDropdownItems);
    if (items.isNull())
        return;
    QStringList editors = TorvexSupportCommon::editorListKeys(items.getProperty(XMLKey::EDITOR));
    if (TorvexSupportCommon::removeFirstKey(editors, XMLValues::EDITOR_XPATHEXP))
        items.setProperty(XMLKey::EDITOR, editors.join(QLatin1Char(';')));
}

MetadataProperties::~MetadataProperties() = default;

PropertyCollection* MetadataProperties::createCollection() const
{
    // The caller owns the result.
    return TorvexSupportCommon::flowObjectToPropertyCollection(*m_object, QString(), nullptr);
}

void MetadataProperties::loadProperties(const FlowObjectField& field, PropertyCollection* collection) const
{
    loadAttribute(collection, XMLKey::NAME, field, XMLKey::LOCALIZEDTAGNAME);
    loadAttribute(collection, XMLKey::TOOLTIP, field, XMLKey::TOOLTIP);
    for (const QString* flag : kFlags)
        loadAttribute(collection, *flag, field, *flag);
    // The parent value can be edited only for a field that depends on another, which shows in both
    // dependency attributes being there.
    if (IProperty* showIf = find(collection, kShowIfParentIs)) {
        if (field.hasProperty(XMLKey::DEPENDENCY) && field.hasProperty(XMLKey::DEPENDENCYVALUE))
            load(showIf, field.getProperty(XMLKey::DEPENDENCYVALUE));
        else
            showIf->setEditable(false);
    }

    // A definition without a type counts as a string, and one without a subtype as typed inline.
    const QString editorType =
        field.hasProperty(XMLKey::TYPE) ? field.getProperty(XMLKey::TYPE) : XMLValues::EDITORTYPE_STRING;
    const QString subtype = field.hasProperty(XMLKey::SUBTYPE) ? field.getSubType() : XMLValues::EDITOR_INLINE;
    if (IProperty* type = find(collection, XMLKey::TYPE)) {
        load(type, EditorNames::getEditorName(XMLValues::EDITOR_INLINE, editorType));
        IProperty* items = find(collection, kDropdownItems);
        IProperty* defaultValue = find(collection, XMLKey::DEFAULT);
        // For a dynamic list the field's value holds the items and the default together, each with
        // its own editor. If it cannot be read as such a list, both properties stay as they came
        // from the template.
        if (subtype == XMLValues::EDITOR_DYNAMICLIST) {
            const QVCore::DynamicList list(field.getValue());
            if (list.IsValid()) {
                QString value;
                QString editor;
                list.GetDynamicValues(value, editor);
                loadWithEditor(items, value, editor);
                list.GetDefaultValue(value, editor);
                loadWithEditor(defaultValue, value, editor);
            }
        } else {
            // For typed dropdown items the type itself carries the entries, and the field's value
            // is just the default.
            if (QVCore::isEnumType(editorType))
                load(items, QVCore::enumItems(editorType));
            load(defaultValue, field.getValue());
            if (defaultValue && !subtype.isEmpty())
                defaultValue->setEditor(subtype);
        }
    }

    IProperty* format = find(collection, XMLKey::FORMAT);
    if (format && takesFormat(editorType) && field.hasProperty(XMLKey::FORMAT)) {
        QString pattern = field.getProperty(XMLKey::FORMAT);
        // The field keeps a regular expression bare, while its editor works on a one-entry list. A
        // stored [0-9]+ is wrapped here, and formatOf() later takes the first entry out again,
        // giving [0-9]+.
        if (field.getProperty(kFormatEditor) == XMLValues::EDITOR_REGEXP) {
            pattern = XMLValueProcessor::valueListToXml(XMLValues::EDITOR_REGEXP, {pattern});
            format->setEditor(XMLValues::EDITOR_REGEXP);
        }
        load(format, pattern);
    }

    // Must come after the type, items, default, format and description are loaded, because the new
    // property is derived from all of them.
    rebuildDefaultProperty(collection);

    IProperty* display = find(collection, XMLKey::MD_DISPLAYFIELD);
    // A required field has to be displayed, so that flag is fixed. Fields with an object id are
    // exempt: lockSubmitField() leaves their display flag open to the user.
    if (display && !field.hasProperty(XMLKey::OBJECTID)
        && valueOf(find(collection, XMLKey::MD_VALUEISREQUIRED)) == XMLValues::YES) {
        load(display, XMLValues::YES);
        display->setEditable(false);
    }
}

void MetadataProperties::storeProperties(PropertyCollection* collection, FlowObjectField& field) const
{
    storeAttribute(collection, XMLKey::NAME, field, XMLKey::LOCALIZEDTAGNAME);
    storeAttribute(collection, XMLKey::TOOLTIP, field, XMLKey::TOOLTIP);
    for (const QString* flag : kFlags)
        storeAttribute(collection, *flag, field, *flag);

    if (find(collection, XMLKey::TYPE)) {
        IProperty* items = find(collection, kDropdownItems);
        IProperty* defaultProperty = find(collection, XMLKey::DEFAULT);
        const QString dropdownEditor = editorOf(items);
        const QString defaultEditor = editorOf(defaultProperty);
        QString editorKey;
        const QString editorType = editorTypeOf(collection, &editorKey);
        // These are the values for a default without an editor of its own; the branches below
        // overwrite them otherwise.
        field.setProperty(XMLKey::EDITOR, editorKey);
        field.setProperty(XMLKey::SUBTYPE, editorKey);
        field.setProperty(XMLKey::TYPE, editorType);
        // Decides where the dropdown items go. "Dropdown list" with items typed inline takes the
        // first branch: the items are already in the type, and the value is the default alone.
        // "Dropdown list" with items from a script takes the second: the value becomes a dynamic
        // list holding both texts and both editors.
        if (valueOf(find(collection, XMLKey::TYPE)) != kDropdownList || holdsTypedItems(dropdownEditor)) {
            if (!defaultEditor.isEmpty()) {
                field.setProperty(XMLKey::EDITOR, defaultEditor);
                field.setProperty(XMLKey::SUBTYPE, defaultEditor);
            }
            field.setValue(valueOf(defaultProperty));
        } else {
            field.setProperty(XMLKey::EDITOR, XMLValues::EDITOR_DYNAMICLIST);
            field.setProperty(XMLKey::SUBTYPE, XMLValues::EDITOR_DYNAMICLIST);
            field.setValue(QVCore::DynamicList::ToXml(scriptBodyOf(valueOf(items), dropdownEditor), dropdownEditor,
                                                      scriptBodyOf(valueOf(defaultProperty), defaultEditor),
                                                      defaultEditor));
        }
        QString format;
        QString formatEditor;
        // For types that take no format, format attributes already in the field are left alone;
        // loadProperties() ignores them for such types.
        if (takesFormat(editorType) && formatOf(collection, format, formatEditor)) {
            field.setProperty(XMLKey::FORMAT, format);
            field.setProperty(kFormatEditor, formatEditor);
        }
    }

    const QString showIf = valueOf(find(collection, kShowIfParentIs));
    // The dependency itself is not created here. An empty text does not overwrite the parent value
    // the field already has.
    if (field.hasProperty(XMLKey::DEPENDENCY) && !showIf.isEmpty())
        field.setProperty(XMLKey::DEPENDENCYVALUE, showIf);
}

void MetadataProperties::rebuildDefaultProperty(PropertyCollection* collection) const
{
    // Replaces the default value's property with one that suits the current data type, items and
    // format, at the same place in its group. The former property is deleted, so a form showing
    // the collection has to be detached first, as remodelDefaultProperty() does.
    IProperty* former = find(collection, XMLKey::DEFAULT);
    auto* group = former ? qobject_cast<IPropertyGroup*>(former->parentProperty()) : nullptr;
    if (!group)
        return;
    const QString editorType = editorTypeOf(collection);
    QString validation;
    QString formatEditor;
    if (takesFormat(editorType))
        formatOf(collection, validation, formatEditor);
    // Dropdowns explain how the default is chosen; other types show the field's own description,
    // as it reads at the time of the rebuild.
    const QString toolTip = QVCore::isEnumType(editorType)
        ? QCoreApplication::translate("GuiLib::MetadataProperties",
                                      "Select a default value. When set to \"None\" or whenever this value does not "
                                      "match an item in the list, <Please select a value> will be shown in "
                                      "TorvexClient.")
        : valueOf(find(collection, XMLKey::TOOLTIP));
    QStringList allowed;
    defaultEditors(editorType, allowed);
    QString value = valueOf(former);
    QString editor = former->editor();
    // A default whose editor the new type does not offer is dropped, not converted. Going from a
    // string with the "none" editor to a boolean, for instance, gives an empty inline default. A
    // type without default editors leaves the list empty, so the value is dropped there too.
    if (!allowed.contains(editor)) {
        value.clear();
        editor = XMLValues::EDITOR_INLINE;
    }

    IProperty* rebuilt = TorvexSupportCommon::createGenericProperty(
        allowed.join(QLatin1Char(';')), editorType, value, QString(), QString::fromLatin1(kDefaultLabel), XMLKey::DEFAULT,
        validation, toolTip, editor, collection->owner(), false);
    // The position is taken before the removal. With five children, a former at index 2 is
    // replaced by inserting at 2; one at index 4 finds just four children left, so the new one is
    // appended.
    const int index = group->indexOf(former);
    group->removeChild(former);
    if (index < group->childCount(false))
        group->insertChild(index, rebuilt);
    else
        group->appendChild(rebuilt);
    delete former;
}

void MetadataProperties::lockSubmitField(const FlowObjectField& field, PropertyCollection* collection) const
{
    if (!field.hasProperty(XMLKey::OBJECTID))
        return;
    // Fields with an object id keep their definition: what remains open is the read-only flag, the
    // display flag and the parent value. Nothing is unlocked here, so a parent value that
    // loadProperties() closed stays closed.
    const QList<IProperty*> properties = TorvexSupportCommon::collectProperties(collection);
    for (IProperty* property : properties) {
        const QString tag = property->tagName();
        if (property != collection && tag != XMLKey::MD_READONLY && tag != XMLKey::MD_DISPLAYFIELD
            && tag != kShowIfParentIs) {
            property->setEditable(false);
        }
    }
}

bool MetadataProperties::defaultEditors(const QString& editorType, QStringList& editors)
{
    // Fills in the editors offered for a default of the given type. The result is false, with the
    // list empty, for a type that has none.
    editors.clear();
    if (editorType == XMLValues::EDITORTYPE_BOOL) {
        editors = {XMLValues::EDITOR_INLINE, XMLValues::EDITOR_SLTEXTWITHVAR, XMLValues::EDITOR_CONDITIONWITHVAR,
                   XMLValues::EDITOR_SCRIPTEXP};
        return true;
    }
    // Dropdown types contain their items and so cannot be matched against fixed names; they need
    // the separate test.
    const bool takesText = QVCore::isEnumType(editorType)
        || QStringList{XMLValues::EDITORTYPE_STRING, XMLValues::EDITORTYPE_PASSWORD, XMLValues::EDITORTYPE_NUMBER,
                       XMLValues::EDITORTYPE_TIME, XMLValues::EDITORTYPE_DATE, XMLValues::EDITORTYPE_DATETIME}
               .contains(editorType);
    if (!takesText)
        return false;
    editors = {XMLValues::EDITOR_NONE, XMLValues::EDITOR_INLINE, XMLValues::EDITOR_SLTEXTWITHVAR,
               XMLValues::EDITOR_SCRIPTEXP};
    return true;
}

bool MetadataProperties::formatOf(PropertyCollection* collection, QString& format, QString& editor)
{
    // False means the collection has no format property, and then both outputs are left as the
    // caller set them.
    IProperty* property = find(collection, XMLKey::FORMAT);
    if (!property)
        return false;
    editor = property->editor();
    format = property->value().toString();
    if (editor == XMLValues::EDITOR_REGEXP) {
        const XMLValueProcessor list(format);
        // Text that is not a regular expression list, or a list without entries, gives an empty
        // format and not the raw XML.
        format = list.type() == XMLValues::EDITOR_REGEXP && !list.values().isEmpty() ? list.values().first() : QString();
    }
    return true;
}

} // namespace GuiLib
