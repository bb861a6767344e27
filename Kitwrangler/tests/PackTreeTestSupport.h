#pragma once

#include "Kitwrangler/Window/PackTree.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace KitwranglerTests {

// The pack rows of the tree in tree order (hidden ones too).
inline QList<QTreeWidgetItem*> PackRows(const Korvane::PackTree& tree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(tree.TreeWidget()); *it; ++it) {
        if ((*it)->data(0, Korvane::PackTree::IndexRole).toInt() >= 0)
            rows.append(*it);
    }
    return rows;
}

// Each row that is shown (it and its ancestors not hidden), in tree order, as its path of names:
// "TorvexClient 09/Deutsch/deDE language v3" (categories by name, packs by name and version).
inline QStringList ShownRows(const Korvane::PackTree& tree)
{
    QStringList shown;
    for (QTreeWidgetItemIterator it(tree.TreeWidget()); *it; ++it) {
        QStringList path;
        bool hidden = false;
        for (const QTreeWidgetItem* row = *it; row; row = row->parent()) {
            hidden = hidden || row->isHidden();
            const Korvane::PackInfo* pack = tree.PackOf(row);
            path.prepend(pack ? pack->name + QStringLiteral(" v") + QString::number(pack->packVersion) : row->text(0));
        }
        if (!hidden)
            shown.append(path.join(QLatin1Char('/')));
    }
    return shown;
}

} // namespace KitwranglerTests
