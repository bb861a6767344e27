#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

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
// The items are the rows of the metadata fields dialog's list, whose steps (RecordListSteps) show
// and write the field of the selected item, add and remove fields and keep labels to the one name
// rule; the tree's own moves (the dependency buttons, drops, fields taken over from submit points)
// run through those steps (setRowChanges), which write the field on show before and show the
// current item's after.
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
    // The label of the n-th new field, "Metadata Field <n>" (the list's steps take the first that
    // no item's label holds).
    static QString numberedLabel(int number);
    // A new field definition under that label, its item after the current top-level item (last
    // without one); the item is not made current.
    QTreeWidgetItem* addField(const QString& label);
    // Removes the item's field, its dependents with it; the item above it becomes current.
    void removeField(QTreeWidgetItem* item);
    // The item's definition, a handle into the tree's set; null for an item without one.
    QVCore::FlowObjectField fieldOf(const QTreeWidgetItem* item) const;
    // The item of a view index and back (QTreeWidget keeps both protected). Not named itemAt, which
    // would hide QTreeWidget::itemAt(QPoint).
    QTreeWidgetItem* itemOfIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    QModelIndex indexOfItem(const QTreeWidgetItem* item) const { return indexFromItem(item); }

    // How the tree's own moves of items run: `change` moves them; without a setting it just runs.
    using RowChanges = std::function<void(const std::function<void()>& change)>;
    void setRowChanges(RowChanges changes);

    static void setItemIcon(QTreeWidgetItem* item, bool display, bool readOnly);
    static QString fieldName(const QTreeWidgetItem* item);

    // As wide as the labels, up to the width a view asks for by default: the list beside the
    // field editor leaves the editor the room.
    QSize sizeHint() const override;

public slots:
    void makeDependentHandler();
    void makeIndependentHandler();
    // From the field editor: "ReadOnly" and "DisplayField" change the current item's icon; other
    // names are ignored (the label is the list steps').
    void fieldPropertyChangeHandler(const QString& name, const QString& value);

protected:
    // The current item is the selected one: an item the view makes current without selecting it (as
    // the focus comes into an empty selection) is selected, so the list's steps show its field.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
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
    void changeRows(const std::function<void()>& change);

    MetadataFields m_fields;
    QString m_contextName;
    RowChanges m_rowChanges;
};

} // namespace GuiLib
