// The pack tree's filters and search.
#include "Kitwrangler/Window/PackTree.h"

#include "Kitwrangler/Startup/RunOptions.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace Korvane {

void PackTree::hideItem(QTreeWidgetItem* row)
{
    row->setSelected(false);
    row->setHidden(true);
    for (QTreeWidgetItem* parent = row->parent(); parent; parent = parent->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (!parent->child(i)->isHidden())
                return;
        }
        parent->setSelected(false);
        parent->setHidden(true);
    }
}

bool PackTree::isCategoryOfApplication(
    const QTreeWidgetItem* row, const QVector<ApplicationManifest>& applications, bool onlyTheOptionsApplication) const
{
    if (row->data(0, IndexRole).toInt() != CategoryApplication)
        return false;
    const RunOptions& options = CurrentRunOptions();
    return std::any_of(applications.cbegin(), applications.cend(), [&](const ApplicationManifest& application) {
        return application.DisplayName() == row->text(0)
            && (!onlyTheOptionsApplication
                || (application.Name() == options.applicationName
                    && application.Major() == options.applicationVersion));
    });
}

void PackTree::ApplyFilters(bool applicationOnly, bool installedOnly, bool showOldVersions, const QString& type,
    const QVector<ApplicationManifest>& installedApplications)
{
    for (QTreeWidgetItem* row : std::as_const(m_items))
        row->setHidden(false);

    QTreeWidgetItem* root = m_tree->invisibleRootItem();
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* row = root->child(i);
        if (applicationOnly) {
            if (!isCategoryOfApplication(row, m_applications, true))
                hideItem(row);
        } else if (installedOnly) {
            if (!isCategoryOfApplication(row, installedApplications, false))
                hideItem(row);
        }
    }

    for (qsizetype i = 0; i < m_items.size(); ++i) {
        QTreeWidgetItem* row = m_items.at(i);
        const int index = row->data(0, IndexRole).toInt();
        if (index < 0)
            continue;
        const PackInfo& pack = m_packs.at(index);
        if (!showOldVersions) {
            for (qsizetype j = i + 1; j < m_items.size(); ++j) {
                QTreeWidgetItem* later = m_items.at(j);
                const int laterIndex = later->data(0, IndexRole).toInt();
                if (laterIndex < 0 || later->parent() != row->parent() || !m_packs.at(laterIndex).IsSamePack(pack))
                    continue;
                hideItem(m_packs.at(laterIndex).packVersion < pack.packVersion ? later : row);
            }
        }
        if (!type.isEmpty() && pack.type != type)
            hideItem(row);
    }
}

bool PackTree::matchesSearch(const QTreeWidgetItem* row, const QStringList& terms) const
{
    const PackInfo& pack = m_packs.at(row->data(0, IndexRole).toInt());
    QStringList texts = {pack.name, pack.description, pack.compatibility};
    for (const QTreeWidgetItem* above = row->parent(); above && texts.size() < 5; above = above->parent())
        texts.append(above->text(0));
    return std::any_of(terms.cbegin(), terms.cend(), [&texts](const QString& term) {
        return std::any_of(texts.cbegin(), texts.cend(),
            [&term](const QString& text) { return text.contains(term, Qt::CaseInsensitive); });
    });
}

void PackTree::Search(const QStringList& terms, bool applicationOnly, bool installedOnly, bool showOldVersions,
    const QString& type, const QVector<ApplicationManifest>& installedApplications)
{
    m_tree->hide();
    ApplyFilters(applicationOnly, installedOnly, showOldVersions, type, installedApplications);
    if (!terms.isEmpty()) {
        for (QTreeWidgetItem* row : std::as_const(m_items)) {
            if (row->data(0, IndexRole).toInt() >= 0 && !matchesSearch(row, terms))
                hideItem(row);
        }
    }
    m_tree->show();
}

bool PackTree::HasConfigurators() const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const QTreeWidgetItem* row = *it;
        const int index = row->data(0, IndexRole).toInt();
        if (!row->isHidden() && index >= 0 && m_packs.at(index).type == QLatin1String("Configurator"))
            return true;
    }
    return false;
}

} // namespace Korvane
