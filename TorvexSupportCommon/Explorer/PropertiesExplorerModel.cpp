#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QTreeView>

namespace TorvexSupportCommon {

PropertiesExplorerModel::PropertiesExplorerModel(QTreeView* view)
    : QAbstractItemModel(view),
      m_ownRoot(std::make_unique<PropertyCollection>(QString())),
      m_root(m_ownRoot.get()),
      m_view(view)
{
    recordSubtree(m_root);
}

PropertiesExplorerModel::~PropertiesExplorerModel() = default;

IProperty* PropertiesExplorerModel::propertyOf(const QModelIndex& index)
{
    return static_cast<IProperty*>(index.internalPointer());
}

QList<IProperty*> PropertiesExplorerModel::activeChildren(IProperty* property) const
{
    QList<IProperty*> children;
    auto* group = property->isGroup() ? qobject_cast<IPropertyGroup*>(property) : nullptr;
    if (!group)
        return children;
    for (int i = 0; i < group->childCount(true); ++i) {
        // A child listed twice is shown once: a row stands for one property.
        IProperty* child = group->childAt(i, true);
        if (child && !children.contains(child))
            children.append(child);
    }
    return children;
}

void PropertiesExplorerModel::recordSubtree(IProperty* property)
{
    const QList<IProperty*> children = activeChildren(property);
    m_shownChildren.insert(property, children);
    for (IProperty* child : children)
        recordSubtree(child);
}

void PropertiesExplorerModel::forgetSubtree(IProperty* property)
{
    const QList<IProperty*> children = m_shownChildren.take(property);
    for (IProperty* child : children)
        forgetSubtree(child);
}

QModelIndex PropertiesExplorerModel::indexOf(IProperty* property) const
{
    if (!property)
        return QModelIndex();
    if (property == m_root)
        return createIndex(0, 0, property);
    const auto siblings = m_shownChildren.constFind(property->parentProperty());
    if (siblings == m_shownChildren.cend())
        return QModelIndex();
    const qsizetype row = siblings->indexOf(property);
    return row < 0 ? QModelIndex() : createIndex(int(row), 0, property);
}

QModelIndex PropertiesExplorerModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column > 1)
        return QModelIndex();
    if (!parent.isValid())
        return row == 0 ? createIndex(0, column, m_root) : QModelIndex();
    if (parent.column() != 0)
        return QModelIndex();
    const auto children = m_shownChildren.constFind(propertyOf(parent));
    if (children == m_shownChildren.cend() || row >= children->size())
        return QModelIndex();
    return createIndex(row, column, children->at(row));
}

QModelIndex PropertiesExplorerModel::parent(const QModelIndex& child) const
{
    IProperty* property = propertyOf(child);
    if (!child.isValid() || property == m_root)
        return QModelIndex();
    return indexOf(property->parentProperty());
}

int PropertiesExplorerModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    return int(m_shownChildren.value(propertyOf(parent)).size());
}

int PropertiesExplorerModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant PropertiesExplorerModel::data(const QModelIndex& index, int role) const
{
    const IProperty* property = propertyOf(index);
    if (!property)
        return QVariant();
    const QColor readOnly(Qt::gray);
    if (index.column() == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return property->localizedName().isEmpty()
                ? tr("<noname>")
                : gflTranslate(QStringLiteral("PropertyTagName"), property->localizedName());
        case Qt::ToolTipRole:
            return property->toolTip();
        case Qt::FontRole: {
            QFont font = QGuiApplication::font();
            font.setBold(true);
            font.setItalic(property->isDependent());
            return font;
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (!property->isValid())
                return QColor(Qt::red);
            return property->isEditable() ? QVariant() : QVariant(readOnly);
        default:
            return QVariant();
        }
    }
    if (index.column() == 1) {
        switch (role) {
        case Qt::DisplayRole:
            return property->shownValueText();
        case Qt::DecorationRole:
            return property->decoration();
        case Qt::EditRole:
            return property->value();
        case Qt::ToolTipRole:
            return property->toolTip();
        case Qt::ForegroundRole:
            return property->isEditable() ? QVariant() : QVariant(readOnly);
        default:
            return QVariant();
        }
    }
    return QVariant();
}

QVariant PropertiesExplorerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractItemModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Property");
    if (section == 1)
        return tr("Value");
    return QString();
}

Qt::ItemFlags PropertiesExplorerModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags itemFlags = QAbstractItemModel::flags(index);
    const IProperty* property = propertyOf(index);
    if (index.column() == 1 && (!property || property->isEditable()))
        itemFlags |= Qt::ItemIsEditable;
    return itemFlags;
}

QModelIndex PropertiesExplorerModel::buddy(const QModelIndex& index) const
{
    return index.column() == 0 ? index.sibling(index.row(), 1) : index;
}

bool PropertiesExplorerModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    IProperty* property = propertyOf(index);
    if (!property || (role != Qt::EditRole && role != Qt::UserRole))
        return false;
    if (role == Qt::EditRole)
        property->setValue(value, false, false);
    if (property->isGroup())
        setExpanded(property, false);
    refresh(property);
    return true;
}

void PropertiesExplorerModel::loadProperties(IProperty* root)
{
    beginResetModel();
    m_root = root ? root : m_ownRoot.get();
    m_shownChildren.clear();
    recordSubtree(m_root);
    endResetModel();
    refresh(m_root);
}

void PropertiesExplorerModel::refresh()
{
    refresh(m_root);
}

void PropertiesExplorerModel::refresh(IProperty* property)
{
    if (!indexOf(property).isValid())
        return;
    for (IProperty* row = property; row; row = row->parentProperty()) {
        announceRow(row);
        if (row == m_root)
            break;
    }
    if (!property->isGroup())
        return;
    syncChildren(property);
    setExpanded(property, !m_shownChildren.value(property).isEmpty());
    // A child's refresh changes only its own subtree, so the list read here stays.
    const QList<IProperty*> children = m_shownChildren.value(property);
    for (IProperty* child : children) {
        announceRow(child);
        refresh(child);
    }
}

void PropertiesExplorerModel::announceRow(IProperty* property)
{
    const QModelIndex first = indexOf(property);
    if (first.isValid())
        emit dataChanged(first, first.siblingAtColumn(1));
}

void PropertiesExplorerModel::syncChildren(IProperty* property)
{
    const QModelIndex parentIndex = indexOf(property);
    const QList<IProperty*> active = activeChildren(property);
    const QList<IProperty*> shown = m_shownChildren.value(property);

    // Keep the shown children that are still active and in the same order; the others go.
    QList<int> goneRows;
    qsizetype next = 0;
    for (int row = 0; row < shown.size(); ++row) {
        const qsizetype position = active.indexOf(shown.at(row), next);
        if (position < 0)
            goneRows.append(row);
        else
            next = position + 1;
    }
    for (auto row = goneRows.crbegin(); row != goneRows.crend(); ++row) {
        beginRemoveRows(parentIndex, *row, *row);
        forgetSubtree(m_shownChildren[property].takeAt(*row));
        endRemoveRows();
    }

    // Now the kept children are in the active order: add the missing ones in place.
    for (int row = 0; row < active.size(); ++row) {
        const QList<IProperty*>& current = m_shownChildren[property];
        if (row < current.size() && current.at(row) == active.at(row))
            continue;
        beginInsertRows(parentIndex, row, row);
        m_shownChildren[property].insert(row, active.at(row));
        recordSubtree(active.at(row));
        endInsertRows();
    }
}

void PropertiesExplorerModel::setExpanded(IProperty* property, bool expanded)
{
    if (!m_view)
        return;
    const QModelIndex row = indexOf(property);
    if (expanded)
        m_view->expand(row);
    else
        m_view->collapse(row);
}

} // namespace TorvexSupportCommon
