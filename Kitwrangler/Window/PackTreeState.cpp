// The pack tree's view state: which rows are expanded and selected, kept across a new fill.
#include "Kitwrangler/Window/PackTree.h"

#include <QStandardItemModel>
#include <QTreeWidget>

namespace Korvane {

namespace {

enum SavedRole {
    IsPackRole = Qt::UserRole + 1,
    NameRole,     // categories
    IdentityRole, // packs: version, unique id, target, target version, type, language
    ExpandedRole,
    SelectedRole,
};

QStringList identityTexts(const PackInfo& pack)
{
    return {
        QString::number(pack.packVersion), pack.uniqueId, pack.target, pack.targetVersion, pack.type, pack.language};
}

PackInfo identityOf(const QStringList& texts)
{
    PackInfo pack;
    pack.uniqueId = texts.value(1);
    pack.target = texts.value(2);
    pack.targetVersion = texts.value(3);
    pack.type = texts.value(4);
    pack.language = texts.value(5);
    return pack;
}

} // namespace

void PackTree::SaveState(QStandardItemModel& model) const
{
    model.clear();
    saveRows(m_tree->invisibleRootItem(), model.invisibleRootItem());
}

void PackTree::saveRows(const QTreeWidgetItem* parent, QStandardItem* modelParent) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* row = parent->child(i);
        const PackInfo* pack = PackOf(row);
        auto* saved = new QStandardItem;
        saved->setData(pack != nullptr, IsPackRole);
        if (pack)
            saved->setData(identityTexts(*pack), IdentityRole);
        else
            saved->setData(row->text(0), NameRole);
        saved->setData(row->isExpanded(), ExpandedRole);
        saved->setData(row->isSelected(), SelectedRole);
        modelParent->appendRow(saved);
        saveRows(row, saved);
    }
}

void PackTree::RestoreState(const QStandardItemModel& model)
{
    restoreRows(m_tree->invisibleRootItem(), model.invisibleRootItem());
}

bool PackTree::isSameRow(const QTreeWidgetItem* row, const QStandardItem* saved) const
{
    const PackInfo* pack = PackOf(row);
    if ((pack != nullptr) != saved->data(IsPackRole).toBool())
        return false;
    if (!pack)
        return row->text(0) == saved->data(NameRole).toString();
    const QStringList texts = saved->data(IdentityRole).toStringList();
    return texts.value(0) == QString::number(pack->packVersion) && identityOf(texts).IsSamePack(*pack);
}

void PackTree::restoreRows(QTreeWidgetItem* parent, const QStandardItem* modelParent)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* row = parent->child(i);
        for (int j = 0; j < modelParent->rowCount(); ++j) {
            const QStandardItem* saved = modelParent->child(j);
            if (!isSameRow(row, saved))
                continue;
            row->setExpanded(saved->data(ExpandedRole).toBool());
            row->setSelected(saved->data(SelectedRole).toBool());
            restoreRows(row, saved);
            break;
        }
    }
}

} // namespace Korvane
