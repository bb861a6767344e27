#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QVBoxLayout;
class TorvexFields;

namespace TorvexSupportCommon {
class IProperty;
class PropertiesExplorerForm;
class PropertyCollection;
} // namespace TorvexSupportCommon

namespace GuiLib {

class RecordListSteps;

// The base of the dialogs that edit a set of named records (a TorvexFields set: data sources, XMP
// update rules) as a list beside the property form of the record on show. Its steps are those of
// every list beside a form (RecordListSteps: another row, Add, Remove, OK, the name typed and the
// one name rule); a dialog adds its records' own rules as hooks: how a record is made, shown in a
// property collection and written back, the numbered name of a new record, what a typed name keeps.
//
// Layout: the label and the list (minimum width 80) over the add and remove tool buttons on the
// left; the label and a group box holding the form (minimum width 200, formBox()) on the right; both
// in a splitter whose panes cannot be collapsed, the form taking the extra width; under it "Ok" (the
// default button: Return in a field presses it) and "Cancel". The list is as wide as its names need,
// up to half the splitter and leaving the form the width it asks for, following the names until the
// user drags the handle (EditorDialogParts::fitListPaneToNames). The splitter state is written with
// the dialog, with whether the user had set it, under the key and in the settings the frame names
// (EditorDialogParts::saveUsersSplitter); a state the user had set is put back when the records are
// listed. A name the list still cannot show whole ends with "…"
// (RecordListSteps).
// Object names: the list's (Frame), "addButton", "removeButton", "propertiesForm", "splitter",
// "okButton", "cancelButton".
//
// Rows: one per record in set order; a row's text is the record's shown name (the frame's name key),
// its user data (Qt::UserRole) the record name, which never changes. The form shows the selected
// row's record in a collection of its own, made when the row is shown and deleted when another is,
// when no row is left, and with the dialog. The name field of the form is the name the steps follow;
// a name the edit ends with goes into the record (and its form's property) at once, the other values
// when the record is left or OK pressed. Cancel keeps nothing; the caller reads the set only after an
// accepted run.
//
// As the properties' owner (IPropertyParent) the dialog is their editors' parent and names the
// frame's context; library choices are the dialog's own (libraryItems), the rest as every owner.
//
// Main thread only.
class RecordListDialog : public QDialog, public IPropertyParent
{
    Q_OBJECT

public:
    ~RecordListDialog() override;

    QWidget* parentWidget() override;
    QString parentName() override;

public slots:
    void AddButtonClicked();
    void RemoveButtonClicked();
    void AcceptDialog();

protected:
    // What differs between the dialogs' frames; the texts translated in the dialog's own context.
    struct Frame
    {
        QString listLabel;
        QString formLabel;
        QString okText;
        QString cancelText;
        QString listName;    // the list's object name
        QString rowIcon;     // the resource of each row's icon
        QString nameKey;     // the record property that holds the shown name
        QString contextName; // parentName()
        QString splitterKey;
        EditorDialogParts::SplitterStore splitterStore;
    };

    RecordListDialog(Frame frame, QWidget* parent);

    // The last step of a dialog's constructor: lists the records and shows the first, then turns
    // the size grip on, restores the splitter and lets the host prepare the dialog.
    void listRecords();

    // The set being edited; the dialog keeps it.
    virtual TorvexFields& records() = 0;
    // Adds a record under that shown name and gives the handle on it.
    virtual QVCore::FlowObjectField createRecord(const QString& shownName) = 0;
    // The shown name of the n-th added record, n from 1 (the steps take the first no row shows).
    virtual QString numberedName(int number) const = 0;
    // A new collection holding the record's values, the dialog being its owner.
    virtual std::unique_ptr<TorvexSupportCommon::PropertyCollection> collectionOf(
        const QVCore::FlowObjectField& record) = 0;
    // Writes the collection's values into the record.
    virtual void writeRecord(TorvexSupportCommon::PropertyCollection& collection, QVCore::FlowObjectField& record) = 0;
    // The name a typed text gives; the text itself unless the dialog drops something of it.
    virtual QString nameOf(const QString& typed) const;
    // The record of that row is on show in the form.
    virtual void recordShown(QListWidgetItem* item);
    // Rows were listed, added or removed.
    virtual void rowsChanged();

    QListWidget* list() const { return m_list; }
    TorvexSupportCommon::PropertiesExplorerForm* form() const { return m_form; }
    // The layout of the group box around the form, which holds the form alone at first.
    QVBoxLayout* formBox() const { return m_formBox; }
    // The collection on show; null while no record is shown.
    TorvexSupportCommon::PropertyCollection* collection() const { return m_collection.get(); }

private:
    class StepsRecords;

    QListWidgetItem* appendRow(const QString& shownName, const QString& recordName);
    void dropCollection();
    TorvexSupportCommon::IProperty* nameProperty() const;
    QLineEdit* nameField() const;
    // The record of the row is written back from the form, or shown in it (-1: none).
    void SubmitRecord(int row);
    void ShowRecord(int row);

    const Frame m_frame;
    QListWidget* m_list;
    TorvexSupportCommon::PropertiesExplorerForm* m_form;
    QVBoxLayout* m_formBox;
    QSplitter* m_splitter;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
    std::unique_ptr<StepsRecords> m_records;
    std::unique_ptr<RecordListSteps> m_steps;
};

// The set read from `text`; a text that is not such a set gives an empty one.
template <class Set>
std::unique_ptr<Set> readRecords(const QString& text)
{
    auto set = std::make_unique<Set>(text);
    if (!set->isValid())
        set = std::make_unique<Set>();
    return set;
}

} // namespace GuiLib
