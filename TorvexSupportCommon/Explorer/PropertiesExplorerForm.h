#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLabel;
class QLineEdit;

namespace TorvexSupportCommon {

class IProperty;
class PropertyRowModel;

// A property tree shown as a flat form: one row per property, its label (the translated name, as
// plain text) on the left and its in-place editor on the right, in pre-order (a property, then its
// dependents and theirs, then the next property). A property without an editor (a plain group)
// has no row; a dependent's row and label are shown only while its master's value activates it,
// and follow that value. A row shows its property's value also when something else changes it. A read-only property's editor and label are disabled. In the context
// "Metadata Explorer" a Boolean's drop-down list keeps its natural width; every other editor
// stretches. A row's field holding a typed text its property cannot take (its validator does not
// accept it, as PropertiesExplorer::refusalOf says) keeps the text and refuses it (FieldRefusal:
// red, the reason in its tool tip), so that Return in the form's dialog closes nothing meanwhile.
//
// Not owned: the shown properties. The caller keeps them alive while they are shown, and empties
// the form (clearProperties(nullptr)) before deleting them. The labels and editors are children of
// the form; each row's model (PropertyRowModel, which carries the editor's edits into the
// property) is owned by the form. Main thread only.
class PropertiesExplorerForm : public QWidget
{
    Q_OBJECT

public:
    explicit PropertiesExplorerForm(QWidget* parent = nullptr);
    ~PropertiesExplorerForm() override;

    // Deletes every row and row model, then shows root's tree (its descendants for a collection,
    // which has no editor of its own); null only empties the form.
    void clearProperties(IProperty* root);
    // The row of property and, after it, of all its descendants (active or not).
    void addProperty(IProperty* property);
    // True for null and for a property without validator; else whether the validator accepts the
    // text of the property's editor (an empty text when it has no row).
    bool isValueValid(IProperty* property) const;
    // The in-place editor of the property's row; null when it has none.
    QWidget* editorOf(IProperty* property) const { return m_editors.value(property); }
    // The line edit in which the property's value is typed; null when its row has none.
    QLineEdit* lineEditOf(IProperty* property) const;
    // The property takes the text as its value, quietly, and its row shows it; nothing when both
    // hold it already. (A list beside the form gives a typed name back so.)
    void showText(IProperty* property, const QString& text);
    // Takes the focus from a focused editor of the form, which hands its edit over to its
    // property: before the caller reads the values, and before any editor is deleted.
    void finishEditing();

signals:
    // The user typed into a row's line edit (every keystroke; a choice from a list is no typing).
    void valueEdited();

public slots:
    void updateDependentFields(TorvexSupportCommon::IProperty* property);
    // The property's row takes the property's tool tip anew (it may show the value).
    void updateEditorTooltip(TorvexSupportCommon::IProperty* property);
    // The property's value changed without its row (another row's dialog wrote it): its row, its
    // dependents and its tool tip show the new value.
    void showValueSetElsewhere(TorvexSupportCommon::IProperty* property);
    void valueEditedHandler(const QString& text);

protected:
    // Shows or hides the rows of property's children (and theirs, all the way down): a child is
    // visible when visible is set and the child is active under property.
    void setDependentsVisible(IProperty* property, bool visible);
    // The label of the property's row; null when it has none.
    QLabel* labelOf(IProperty* property) const;

private:
    // The row's field refuses its text, or takes it again, as its property takes it.
    void showRefusal(IProperty* property);
    void removeRows();
    void setRowVisible(IProperty* property, bool visible);

    QFormLayout* m_layout;
    QMap<IProperty*, QWidget*> m_editors;
    QList<PropertyRowModel*> m_models;
};

} // namespace TorvexSupportCommon
