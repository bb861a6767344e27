#pragma once

#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace TorvexSupportCommon {
class PropertyCollection;
}

namespace GuiLib {

// The property set of one metadata field definition, read from the template
// ":/xml/xml_MetadataFieldProperties.xml" (Name, Tooltip, ShowIfParentIs, Type with its dependents
// Format and DropdownItems, Default, RememberLastValue, ValueIsRequired, ReadOnly, DisplayField),
// and the rules between a definition's attributes and the property values:
//   - Type is the data type ("Number", "Dropdown list", ...); the definition keeps its editor type
//     in "Type" and editor key in "Editor" and "Subtype" (EditorNames);
//   - a dropdown list with typed items ("description" or "inline" editor) stores them in its type
//     ("enum:a;b") and the default in the value; one with computed items (a script, a text with
//     variables, a location, a database request) stores both in a dynamic-list description
//     ("Editor" = "Subtype" = "dynamiclist"), a script as its body;
//   - Format is the regular expression of a single-line text or number field, plain in "Format"
//     with the editor that set it in "FormatEditor";
//   - ShowIfParentIs is "Dependencyvalue", editable only for a field that depends on another.
// Every rule skips a property the collection lacks. Outside a check point (context "Checkpoint")
// the data values cannot be a location path ("xpathexp").
//
// Owns the template. Main thread only.
class MetadataProperties
{
public:
    explicit MetadataProperties(const QString& contextName);
    virtual ~MetadataProperties();

    // A new collection of the template's properties; the caller owns it.
    TorvexSupportCommon::PropertyCollection* createCollection() const;
    // Fills a fresh collection from the definition (no signal is connected yet).
    void loadProperties(const QVCore::FlowObjectField& field, TorvexSupportCommon::PropertyCollection* collection) const;
    // Writes the collection's values into the definition.
    void storeProperties(TorvexSupportCommon::PropertyCollection* collection, QVCore::FlowObjectField& field) const;
    // Replaces Default by one whose editor type, editors, validation and tool tip follow the data
    // type; a value whose editor the type does not allow becomes empty with the editor "inline".
    void rebuildDefaultProperty(TorvexSupportCommon::PropertyCollection* collection) const;
    // A field taken over from a submit point ("ObjectId") keeps only ReadOnly, DisplayField and
    // ShowIfParentIs editable.
    void lockSubmitField(const QVCore::FlowObjectField& field, TorvexSupportCommon::PropertyCollection* collection) const;

    // The editors a default value of this editor type may have, in menu order; false (and none)
    // for a type that takes no default.
    static bool defaultEditors(const QString& editorType, QStringList& editors);
    // The regular expression Format holds (the first entry of a "regexp" value list when its editor
    // is "regexp") and Format's editor; false without Format.
    static bool formatOf(TorvexSupportCommon::PropertyCollection* collection, QString& format, QString& editor);

private:
    std::unique_ptr<QVCore::FlowObject> m_object;
    QString m_contextName;
};

} // namespace GuiLib
