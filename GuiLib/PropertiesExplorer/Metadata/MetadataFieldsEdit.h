#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace TorvexSupportCommon {
class IProperty;
class PropertiesExplorerForm;
class PropertyCollection;
}

namespace GuiLib {

class MetadataProperties;

// The properties of one metadata field definition in a properties form: label, description, the
// parent value it is shown for, data type, format, dropdown values, default value and the four
// flags (MetadataProperties holds the rules). loadField() shows a definition; the edits stay in the
// form's properties until submitField() writes them into a definition.
//
// Reactions to edits: every change is announced with fieldPropertyChanged (the tree updates the
// item's icon; the label is typed in labelField(), which the list's steps follow). A change of the
// data type, the format or the dropdown values rebuilds the default value's property 200 ms later;
// "Value is required" set to "Yes" makes the field displayed, and its flag read-only once the form
// reloads 200 ms later. The delays let the edit that set them off finish before the form's rows are
// replaced.
//
// Object name of the form (for tests and style sheets): "fieldProperties". Main thread only.
class MetadataFieldsEdit : public QWidget
{
    Q_OBJECT

public:
    explicit MetadataFieldsEdit(const QString& contextName, QWidget* parent = nullptr);
    ~MetadataFieldsEdit() override;

    // How much wider the editor must be for the shown field's values to show whole at the widths its
    // fields have now: the most that one of its text fields lacks for its text, or one of its lists
    // for its longest item. 0 when they show whole.
    int lackingWidth() const;

    // The line in which the field's label is typed; null while no field is shown.
    QLineEdit* labelField() const;
    // The form shows, and the shown properties hold, the label.
    void showLabel(const QString& label);

signals:
    void fieldPropertyChanged(const QString& tagName, const QString& value);
    // The form's rows were made anew: labelField() is another line.
    void formRebuilt();

public slots:
    void clearFieldEditor();
    void loadField(QVCore::FlowObjectField field);
    // Writes the shown properties into `field`; nothing while no field is shown.
    void submitField(QVCore::FlowObjectField& field);
    void propertyChangedHandler();
    void reloadProperties();
    void remodelDefaultProperty();

private:
    TorvexSupportCommon::IProperty* labelProperty() const;

    TorvexSupportCommon::PropertiesExplorerForm* m_form;
    std::unique_ptr<MetadataProperties> m_properties;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
};

} // namespace GuiLib
