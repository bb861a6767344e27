#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDropEvent>
#include <QIcon>
#include <QMap>
#include <QtGlobal>

namespace GuiLib {

namespace {

using QVCore::FlowObjectField;
using QVCore::XMLKey;
using QVCore::XMLValues;

// The item that holds `item` in its child list: its parent, or the tree's invisible root for a
// top-level item.
QTreeWidgetItem* holderOf(QTreeWidgetItem* item)
{
    if (item->parent())
        return item->parent();
    return item->treeWidget() ? item->treeWidget()->invisibleRootItem() : nullptr;
}

void takeOut(QTreeWidgetItem* item)
{
    if (QTreeWidgetItem* holder = holderOf(item))
        holder->takeChild(holder->indexOfChild(item));
}

// The first item below `under` (depth first, each item before its children) named `name`.
QTreeWidgetItem* findItem(QTreeWidgetItem* under, const QString& name)
{
    for (int i = 0; i < under->childCount(); ++i) {
        QTreeWidgetItem* child = under->child(i);
        if (MetadataTree::fieldName(child) == name)
            return child;
        if (QTreeWidgetItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

bool isSameOrBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    for (const QTreeWidgetItem* step = item; step; step = step->parent()) {
        if (step == ancestor)
            return true;
    }
    return false;
}

bool isYes(const FlowObjectField& field, const QString& key)
{
    return field.getProperty(key) == XMLValues::YES;
}

void collectDefinitions(QTreeWidgetItem* under, const MetadataFields& fields, QList<FlowObjectField>& found)
{
    for (int i = 0; i < under->childCount(); ++i) {
        QTreeWidgetItem* child = under->child(i);
        const FlowObjectField field = fields.getField(MetadataTree::fieldName(child));
        if (!field.isNull())
            found.append(field.clone());
        collectDefinitions(child, fields, found);
    }
}

} // namespace

MetadataTree::MetadataTree(const MetadataFields* fields, const QString& contextName, QWidget* parent)
    : QTreeWidget(parent)
    , m_fields(fields && fields->isValid() ? *fields : MetadataFields())
    , m_contextName(contextName)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    buildFieldItems(m_fields, invisibleRootItem(), false);
    expandAll();
}

void MetadataTree::setRowChanges(RowChanges changes)
{
    m_rowChanges = std::move(changes);
}

void MetadataTree::changeRows(const std::function<void()>& change)
{
    if (m_rowChanges)
        m_rowChanges(change);
    else
        change();
}

QSize MetadataTree::sizeHint() const
{
    const QSize viewHint = QTreeWidget::sizeHint();
    const int labelsWidth = sizeHintForColumn(0) + 2 * frameWidth();
    return {qMin(labelsWidth, viewHint.width()), viewHint.height()};
}

QString MetadataTree::fieldName(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toString();
}

void MetadataTree::setItemIcon(QTreeWidgetItem* item, bool display, bool readOnly)
{
    if (!display)
        item->setIcon(0, QIcon(QStringLiteral(":/Images/img_Hide.png")));
    else if (readOnly)
        item->setIcon(0, QIcon(QStringLiteral(":/Images/img_ReadOnly.png")));
    else
        item->setIcon(0, QIcon(QStringLiteral(":/Images/img_Editable.png")));
}

void MetadataTree::buildFieldItems(const MetadataFields& fields, QTreeWidgetItem* parent, bool fromSubmitPoint)
{
    // Items built before the field they depend on, by that field's name (in name order, as the
    // moves below take them).
    QMap<QString, QList<QTreeWidgetItem*>> waiting;
    const QList<FlowObjectField> definitions = fields.getFields();
    for (const FlowObjectField& field : definitions) {
        if (!field.hasProperty(XMLKey::LOCALIZEDTAGNAME) || !field.hasProperty(XMLKey::TOOLTIP))
            continue;
        QTreeWidgetItem* scope = parent;
        const QString master = field.getProperty(XMLKey::DEPENDENCY);
        bool waits = false;
        if (field.hasProperty(XMLKey::DEPENDENCY)) {
            if (QTreeWidgetItem* found = findItem(parent, master))
                scope = found;
            else
                waits = true;
        }
        if (findItem(scope, field.getName()))
            continue;
        const bool takenOver = fromSubmitPoint || field.hasProperty(XMLKey::OBJECTID);
        auto* item = new QTreeWidgetItem(takenOver ? SubmitPointFieldItem : DefinedFieldItem);
        item->setText(0, field.getProperty(XMLKey::LOCALIZEDTAGNAME));
        item->setData(0, Qt::UserRole, field.getName());
        setItemIcon(item, isYes(field, XMLKey::MD_DISPLAYFIELD), MetadataFields::isReadOnlyField(field));
        scope->addChild(item);
        if (waits)
            waiting[master].append(item);
    }
    for (auto names = waiting.cbegin(); names != waiting.cend(); ++names) {
        for (QTreeWidgetItem* item : names.value()) {
            QTreeWidgetItem* master = findItem(parent, names.key());
            // A stored cycle (a field on itself, A on B and B on A) stays where it was built.
            if (!master || isSameOrBelow(master, item))
                continue;
            takeOut(item);
            master->addChild(item);
        }
    }
}

QString MetadataTree::fieldsXml()
{
    if (topLevelItemCount() == 0)
        return QString();
    QList<FlowObjectField> definitions;
    collectDefinitions(invisibleRootItem(), m_fields, definitions);
    m_fields.RemoveAllFields();
    for (const FlowObjectField& field : definitions)
        m_fields.addField(field);
    return m_fields.toXmlString();
}

QStringList MetadataTree::submitFieldNames() const
{
    QStringList names;
    const QList<FlowObjectField> definitions = m_fields.getFields();
    for (const FlowObjectField& field : definitions) {
        if (field.hasProperty(XMLKey::OBJECTID))
            names.append(field.getName());
    }
    return names;
}

void MetadataTree::addSubmitFields(const MetadataFields& chosen)
{
    QStringList keep;
    const QList<FlowObjectField> definitions = chosen.getFields();
    for (const FlowObjectField& field : definitions) {
        if (field.hasProperty(XMLKey::OBJECTID))
            keep.append(field.getName());
    }
    changeRows([&] {
        removeUnchosenSubmitFields(invisibleRootItem(), keep);
        m_fields << chosen;
        buildFieldItems(chosen, invisibleRootItem(), true);
    });
}

void MetadataTree::removeUnchosenSubmitFields(QTreeWidgetItem* parent, const QStringList& keep)
{
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->type() != SubmitPointFieldItem)
            continue;
        if (keep.contains(fieldName(child)))
            removeUnchosenSubmitFields(child, keep);
        else
            removeFieldItem(child);
    }
}

bool MetadataTree::canMakeDependent() const
{
    QTreeWidgetItem* item = currentItem();
    return item && holderOf(item)->indexOfChild(item) > 0;
}

bool MetadataTree::canMakeIndependent() const
{
    QTreeWidgetItem* item = currentItem();
    return item && item->parent();
}

QString MetadataTree::numberedLabel(int number)
{
    return tr("Metadata Field %1").arg(number);
}

FlowObjectField MetadataTree::fieldOf(const QTreeWidgetItem* item) const
{
    return item ? m_fields.getField(fieldName(item)) : FlowObjectField();
}

QTreeWidgetItem* MetadataTree::addField(const QString& label)
{
    const FlowObjectField field = m_fields.createField(label, m_contextName, QString());
    auto* item = new QTreeWidgetItem(DefinedFieldItem);
    item->setText(0, label);
    item->setIcon(0, QIcon(QStringLiteral(":/Images/img_Editable.png")));
    item->setData(0, Qt::UserRole, field.getName());
    QTreeWidgetItem* current = currentItem();
    if (current && !current->parent())
        insertTopLevelItem(indexOfTopLevelItem(current) + 1, item);
    else
        addTopLevelItem(item);
    return item;
}

void MetadataTree::removeField(QTreeWidgetItem* item)
{
    QTreeWidgetItem* above = itemAbove(item);
    removeFieldItem(item);
    if (above)
        setCurrentItem(above);
    viewport()->update();
}

void MetadataTree::removeFieldItem(QTreeWidgetItem* item)
{
    // The definition goes first: nothing is written into a removed field.
    m_fields.RemoveField(fieldName(item), false);
    takeOut(item);
    delete item;
}

void MetadataTree::setFieldDependency(QTreeWidgetItem* item, QTreeWidgetItem* parent)
{
    FlowObjectField field = m_fields.getField(fieldName(item));
    if (field.isNull())
        return;
    if (parent) {
        field.setProperty(XMLKey::DEPENDENCY, fieldName(parent));
        field.setProperty(XMLKey::DEPENDENCYVALUE, QString());
    } else {
        field.removeProperty(XMLKey::DEPENDENCY);
        field.removeProperty(XMLKey::DEPENDENCYVALUE);
    }
}

void MetadataTree::makeDependentHandler()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    QTreeWidgetItem* holder = holderOf(item);
    const int index = holder->indexOfChild(item);
    if (index == 0)
        return;
    QTreeWidgetItem* sibling = holder->child(index - 1);
    changeRows([&] {
        const bool expanded = item->isExpanded();
        takeOut(item);
        sibling->addChild(item);
        sibling->setExpanded(true);
        item->setExpanded(expanded);
        setFieldDependency(item, sibling);
        setCurrentItem(item);
    });
}

void MetadataTree::makeIndependentHandler()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return;
    changeRows([&] {
        const bool expanded = item->isExpanded();
        takeOut(item);
        QTreeWidgetItem* grandparentHolder = holderOf(parent);
        grandparentHolder->insertChild(grandparentHolder->indexOfChild(parent) + 1, item);
        item->setExpanded(expanded);
        setFieldDependency(item, parent->parent());
        setCurrentItem(item);
    });
}

void MetadataTree::fieldPropertyChangeHandler(const QString& name, const QString& value)
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    const FlowObjectField field = m_fields.getField(fieldName(item));
    if (name == XMLKey::MD_READONLY)
        setItemIcon(item, isYes(field, XMLKey::MD_DISPLAYFIELD), MetadataFields::isReadOnlyValue(value));
    else if (name == XMLKey::MD_DISPLAYFIELD)
        setItemIcon(item, value == XMLValues::YES, MetadataFields::isReadOnlyField(field));
}

void MetadataTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

MetadataTree::DropTarget MetadataTree::dropTargetAt(const QPoint& position) const
{
    // The rules of the view's drop indicator: a band at the top and bottom edge of an item means
    // above and below it, the rest of it onto it, anywhere else the empty view.
    const QModelIndex index = indexAt(position);
    const QRect rect = visualRect(index);
    QTreeWidgetItem* item = itemFromIndex(index);
    if (!item || !rect.contains(position))
        return {nullptr, -1};
    const int margin = qBound(2, qRound(qreal(rect.height()) / 5.5), 12);
    const int row = holderOf(item)->indexOfChild(item);
    if (position.y() - rect.top() < margin)
        return {item->parent(), row};
    if (rect.bottom() - position.y() < margin)
        return {item->parent(), row + 1};
    if (!rect.contains(position, true))
        return {nullptr, -1};
    return {item, -1};
}

void MetadataTree::dropEvent(QDropEvent* event)
{
    // The move is made here rather than by QTreeWidget, so that the place the dependency is
    // recorded for is the place the item goes, and a refused drop records nothing.
    QTreeWidgetItem* moved = currentItem();
    if (!moved || (event->source() && event->source() != this)) {
        event->ignore();
        return;
    }
    const DropTarget target = dropTargetAt(event->position().toPoint());
    if (target.parent && isSameOrBelow(target.parent, moved)) {
        event->ignore();
        return;
    }
    changeRows([&] {
        QTreeWidgetItem* formerParent = moved->parent();
        QTreeWidgetItem* holder = holderOf(moved);
        const int formerRow = holder->indexOfChild(moved);
        QTreeWidgetItem* newHolder = target.parent ? target.parent : invisibleRootItem();
        int row = target.row;
        if (newHolder == holder && row > formerRow)
            --row; // the item's own row closes up when it is taken out
        takeOut(moved);
        newHolder->insertChild(row < 0 ? newHolder->childCount() : row, moved);
        // The drag must not remove the dragged rows itself: the item is already in its new place.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        QTreeWidget::dropEvent(event);

        // Reordering dependents keeps the value they are shown for; a new master clears it.
        if (moved->parent() != formerParent)
            setFieldDependency(moved, moved->parent());
        if (target.parent)
            target.parent->setExpanded(true);
        moved->setExpanded(true);
        // Taking the item out moved the current place to a neighbour; the dragged field stays on show.
        setCurrentItem(moved);
    });
}

} // namespace GuiLib
