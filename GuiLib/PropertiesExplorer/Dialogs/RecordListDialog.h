#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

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

// The base of the dialogs that edit a set of named records (a TorvexFields set: data sources, XMP
// update rules) as a list beside the property form of the record on show, and the steps they all
// take. A dialog adds its records' own rules as hooks: how a record is made, shown in a property
// collection and written back, the free name of a new record, what a typed name keeps.
//
// Layout: the label and the list (minimum width 80) over the add and remove tool buttons on the
// left; the label and a group box holding the form (minimum width 200, formBox()) on the right; both
// in a splitter whose panes cannot be collapsed, the form taking the extra width; under it "Ok" (the
// default button: Return in a field presses it) and "Cancel". The splitter state is read when the
// records are listed and written with the dialog, under the key and in the settings the frame names;
// with none saved, the list starts as wide as its names need and the form takes the rest.
// Object names: the list's (Frame), "addButton", "removeButton", "propertiesForm", "splitter",
// "okButton", "cancelButton".
//
// Rows: one per record in set order; a row's text is the record's shown name (the frame's name key),
// its user data (Qt::UserRole) the record name, which never changes. The form shows the current
// row's record in a collection of its own, made when the row becomes current and deleted when
// another does, when no row is left, and with the dialog.
//   Add:         the name edit ends; a record under newRecordName() is added, its row appended and
//                made current.
//   Remove:      every selected row's record leaves the set with its row; no row left current
//                empties the form.
//   Another row: the name edit ends, the record left receives the form's values (writeRecord), the
//                new one is shown (collectionOf, then recordShown).
//   Ok:          the name edit ends, the record on show is written back, the dialog accepted.
//                Cancel keeps nothing; the caller reads the set only after an accepted run.
// The name: the list follows the form as the user types (EditorDialogParts::listFollowsTyping): the
// row shows the name the record would keep if the edit ended now, and a typed name that cannot be
// taken turns the field red while the row shows the stored name. The edit ends when the field says
// so (it loses the focus, Return), on another row, Add and Ok: the name is stored in the record, or
// refused and the form shows the stored name again. What a typed text gives as a name is the
// dialog's own (nameOf); a name is refused when another row shows it, or when it is the stored
// name in other case or blanks (sameListedName).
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
    void CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous);
    // The name field's edit ended.
    void PropertyChangedHandler();
    void SubmitRecord(QListWidgetItem* item);
    void ShowRecord(QListWidgetItem* item);
    void AcceptDialog();

protected:
    enum class SplitterSettings
    {
        Host,        // IAppProxy::value and setValue
        Application, // the application's own QSettings
    };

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
        SplitterSettings splitterSettings;
    };

    RecordListDialog(Frame frame, QWidget* parent);

    // The last step of a dialog's constructor: lists the records and shows the first, then turns
    // the size grip on, restores the splitter and lets the host prepare the dialog.
    void listRecords();

    // The set being edited; the dialog keeps it.
    virtual TorvexFields& records() = 0;
    // Adds a record under that shown name and gives the handle on it.
    virtual QVCore::FlowObjectField createRecord(const QString& shownName) = 0;
    // The shown name of an added record, one that no row shows (listShowsName).
    virtual QString newRecordName() const = 0;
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

    // Whether a row shows that name (EditorDialogParts::listShowsName).
    bool listShowsName(const QString& name) const;
    QListWidget* list() const { return m_list; }
    TorvexSupportCommon::PropertiesExplorerForm* form() const { return m_form; }
    // The layout of the group box around the form, which holds the form alone at first.
    QVBoxLayout* formBox() const { return m_formBox; }
    // The collection on show; null while no record is shown.
    TorvexSupportCommon::PropertyCollection* collection() const { return m_collection.get(); }

private:
    // The first split, while none is saved: the list as wide as its names need.
    void splitForNames();
    QListWidgetItem* appendRow(const QString& shownName, const QString& recordName);
    void dropCollection();
    TorvexSupportCommon::IProperty* nameProperty() const;
    QLineEdit* nameField() const;
    // The name a typed text gives the record on show; none when it is refused.
    std::optional<QString> takenName(const QString& typed) const;
    // The row shows what the name field gives so far.
    void followName();
    // Stores the name the field gives, or puts the stored one back into the form.
    void finishNameEdit();

    const Frame m_frame;
    QListWidget* m_list;
    TorvexSupportCommon::PropertiesExplorerForm* m_form;
    QVBoxLayout* m_formBox;
    QSplitter* m_splitter;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
    // The row whose record the form shows, and the name stored for it when its edit last ended.
    QListWidgetItem* m_shown = nullptr;
    QString m_storedName;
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
