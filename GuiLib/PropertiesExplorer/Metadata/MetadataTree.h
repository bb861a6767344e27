#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QDropEvent;
class QPoint;

namespace GuiLib {

// The fields of a metadata field set as a tree: one item per field, labelled with its
// "LocalizedTagName"; a field that depends on another ("Dependency") hangs under it. Column 0 holds
// the label (plain text), an icon from the field's display and read-only flags, and the field's name
// under Qt::UserRole. The tree owns its copy of the set and keeps the dependencies in it as the user
// moves items: with the buttons beside it (make dependent, make independent) or by dragging an item
// within the tree. No item ever becomes its own ancestor, and a field never depends on itself or on
// one of its dependents through a move.
//
// The field on show: when the current item changes, the definition of the item left is handed out
// with submitField() (the editor writes its values into it), then the new one with showField().
// A removed field is never handed out again.
//
// Main thread only.
class MetadataTree : public QTreeWidget
{
    Q_OBJECT

public:
    // Where an item's field came from.
    enum ItemType {
        DefinedFieldItem = 1001,     // defined here
        SubmitPointFieldItem = 1002, // taken over from a submit point ("ObjectId")
        SubmitPointItem = 1003,      // a submit point (only in ChooseSubmitMetaFieldsDlg)
    };

    // A copy of `fields` (an empty set when it is null or not valid). contextName "Checkpoint"
    // marks check-point metadata; new fields are made for it.
    MetadataTree(const MetadataFields* fields, const QString& contextName, QWidget* parent = nullptr);

    // The definitions of the items, each before its dependents, as field-set XML; "" when the tree
    // has no item. Definitions without an item (never shown, or dependents of a removed field) are
    // dropped from the tree's set.
    QString fieldsXml();
    // The names of the set's definitions taken over from submit points.
    QStringList submitFieldNames() const;
    // Takes over the chosen submit-point fields: taken-over items (and their definitions) that are
    // not chosen any more go; the chosen definitions replace or join the set; those without an item
    // get one.
    void addSubmitFields(const MetadataFields& chosen);
    // Builds an item for every definition of `fields` that has a label and a description, under
    // `parent` or under the item of the field it depends on; items exist only once per name.
    // Definitions listed before the field they depend on are moved under it afterwards, unless that
    // would make an item its own ancestor (a stored cycle): those stay where they were built.
    static void buildFieldItems(const MetadataFields& fields, QTreeWidgetItem* parent, bool fromSubmitPoint);
    // The current item has a sibling above it / a parent item.
    bool canMakeDependent() const;
    bool canMakeIndependent() const;
    // "Metadata Field <n>" with the smallest n that no item's label holds, by the name rule of
    // listed records (EditorDialogParts::sameListedName: letter case and surrounding blanks ignored).
    QString nextFieldLabel() const;
    // Hands the item's definition out with submitField(); nothing for an item without definition.
    void submitItemField(QTreeWidgetItem* item);

    static void setItemIcon(QTreeWidgetItem* item, bool display, bool readOnly);
    static QString fieldName(const QTreeWidgetItem* item);

    // As wide as the labels, up to the width a view asks for by default: the list beside the
    // field editor leaves the editor the room.
    QSize sizeHint() const override;

signals:
    void clearField();
    void showField(QVCore::FlowObjectField field);
    void submitField(QVCore::FlowObjectField& field);
    void fieldsLayoutChanged();

public slots:
    void currentFieldChangeHandler(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void addFieldClickHandler();
    void removeFieldClickHandler();
    void makeDependentHandler();
    void makeIndependentHandler();
    // From the field editor: "Name" relabels the current item, "ReadOnly" and "DisplayField"
    // change its icon; other names are ignored.
    void fieldPropertyChangeHandler(const QString& name, const QString& value);

protected:
    // Moves the current item where the drop indicator points: onto an item (its last dependent),
    // above or below one (its sibling) or onto the empty view (last at the top level). A drop onto
    // the item itself or one of its dependents is refused and changes nothing.
    void dropEvent(QDropEvent* event) override;

private:
    struct DropTarget
    {
        QTreeWidgetItem* parent; // null: the top level
        int row;                 // -1: after the last one
    };

    DropTarget dropTargetAt(const QPoint& position) const;
    void setFieldDependency(QTreeWidgetItem* item, QTreeWidgetItem* parent);
    void removeFieldItem(QTreeWidgetItem* item);
    void removeUnchosenSubmitFields(QTreeWidgetItem* parent, const QStringList& keep);

    MetadataFields m_fields;
    QString m_contextName;
};

} // namespace GuiLib
