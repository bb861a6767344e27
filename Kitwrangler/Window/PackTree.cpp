#include "Kitwrangler/Window/PackTree.h"

#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/Translations.h"
#include "Kitwrangler/Window/GSelectableTreeWidget.h"
#include "Kitwrangler/Window/PackCard.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Korvane {

namespace {

// Where a disabled row keeps the check state it must not lose.
const int kFixedCheckStateRole = Qt::UserRole + 4;

bool isInstalled(const ApplicationManifest& application, const QVector<ApplicationManifest>& installedApplications)
{
    return std::any_of(installedApplications.cbegin(), installedApplications.cend(),
        [&application](const ApplicationManifest& installed) { return installed.IsSameApplication(application); });
}

} // namespace

PackTree::PackTree(bool checkable, bool grouped, QWidget* parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
    , m_grouped(grouped)
    , m_checkable(checkable)
    , m_nameColumn(checkable ? 1 : 0)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSortingEnabled(true);
    m_tree->setColumnCount(checkable ? 2 : 1);
    m_tree->setHeaderHidden(true);
    m_tree->sortByColumn(m_nameColumn, Qt::AscendingOrder);
    if (checkable) // the check boxes take no more room than they need
        m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &PackTree::selectionChanged);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &PackTree::customContextMenuRequested);
    connect(m_tree, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* row, int column) {
        const QVariant fixed = row->data(0, kFixedCheckStateRole);
        if (column == 0 && fixed.isValid() && row->checkState(0) != fixed.value<Qt::CheckState>())
            row->setCheckState(0, fixed.value<Qt::CheckState>());
    });
}

PackTree::~PackTree() = default;

void PackTree::BeginUpdate(const QVector<ApplicationManifest>& applications)
{
    m_applications = applications;
    m_tree->setUpdatesEnabled(false);
    m_tree->hide();
}

void PackTree::EndUpdate()
{
    m_tree->setUpdatesEnabled(true);
    m_tree->show();
}

void PackTree::Clear()
{
    m_tree->clearSelection();
    m_lastSelection.clear();
    m_tree->clear();
    m_packs.clear();
    m_items.clear();
}

void PackTree::SetShowingInstalled(bool showingInstalled)
{
    m_showingInstalled = showingInstalled;
}

void PackTree::AddPack(const PackInfo& pack, const QStringList& filePaths, int status, const QString& iconPath,
    const QVector<ApplicationManifest>& applications, const QVector<ApplicationManifest>& installedApplications,
    bool checked, bool disabled)
{
    m_packs.append(pack);
    const int index = int(m_packs.size()) - 1;
    const QVector<ApplicationManifest> users = ApplicationsUsingPack(applications, pack);
    QTreeWidgetItem* root = m_tree->invisibleRootItem();
    if (!m_grouped) {
        const bool anyInstalled = std::any_of(users.cbegin(), users.cend(),
            [&](const ApplicationManifest& user) { return isInstalled(user, installedApplications); });
        addPackRow(root, index, anyInstalled, filePaths, status, iconPath, checked, disabled);
        return;
    }
    if (users.isEmpty()) {
        // Listed once, without language sub-category, in a category that starts collapsed.
        QTreeWidgetItem* others = category(root, tr("Packs for non-installed applications"), CategoryApplication);
        QTreeWidgetItem* row = newPackRow(index, false, filePaths);
        others->addChild(row);
        others->setExpanded(false);
        finishPackRow(row, status, iconPath, checked, disabled);
        return;
    }
    for (const ApplicationManifest& user : users) {
        addPackRow(category(root, user.DisplayName(), CategoryApplication), index,
            isInstalled(user, installedApplications), filePaths, status, iconPath, checked, disabled);
    }
}

QTreeWidgetItem* PackTree::newPackRow(int index, bool applicationInstalled, const QStringList& filePaths)
{
    const PackInfo& pack = m_packs.at(index);
    auto* row = new QTreeWidgetItem;
    row->setText(m_nameColumn, pack.name); // for sorting; the card covers it
    row->setFlags(m_checkable ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    row->setData(0, IndexRole, index);
    row->setData(0, FilePathsRole, filePaths);
    row->setData(0, ApplicationInstalledRole, applicationInstalled);
    m_items.append(row);
    return row;
}

void PackTree::addPackRow(QTreeWidgetItem* parent, int index, bool applicationInstalled, const QStringList& filePaths,
    int status, const QString& iconPath, bool checked, bool disabled)
{
    const PackInfo& pack = m_packs.at(index);
    QTreeWidgetItem* row = newPackRow(index, applicationInstalled, filePaths);
    if (pack.type == QLatin1String("Language")) {
        QTreeWidgetItem* language = category(parent, LanguageDisplayName(pack.language), CategoryLanguage);
        language->addChild(row);
        language->setExpanded(true);
    } else {
        parent->addChild(row);
    }
    parent->setExpanded(true);
    finishPackRow(row, status, iconPath, checked, disabled);
}

void PackTree::finishPackRow(QTreeWidgetItem* row, int status, const QString& iconPath, bool checked, bool disabled)
{
    if (m_checkable) {
        const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
        row->setCheckState(0, state);
        if (disabled) {
            row->setDisabled(true);
            row->setData(0, kFixedCheckStateRole, int(state));
        }
    }
    setCard(row, status, iconPath);
}

QTreeWidgetItem* PackTree::category(QTreeWidgetItem* parent, const QString& name, int code)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    auto* row = new QTreeWidgetItem;
    row->setText(0, name);
    row->setData(0, IndexRole, code);
    if (m_checkable) {
        row->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
        row->setCheckState(0, Qt::Checked);
    } else {
        row->setFlags(Qt::ItemIsEnabled);
    }
    m_items.append(row);
    parent->addChild(row);
    if (m_checkable)
        row->setFirstColumnSpanned(true);
    return row;
}

void PackTree::setCard(QTreeWidgetItem* row, int status, const QString& iconPath)
{
    const PackInfo& pack = m_packs.at(row->data(0, IndexRole).toInt());
    // Qt deletes a replaced card later, shown where its successor goes until then.
    if (QWidget* replaced = m_tree->itemWidget(row, m_nameColumn))
        replaced->hide();
    m_tree->setItemWidget(row, m_nameColumn, CreatePackCard(m_tree, row, pack, status, iconPath, m_showingInstalled));
}

void PackTree::UpdateIcon(const QString& address, const QString& localFile)
{
    for (QTreeWidgetItem* row : std::as_const(m_items)) {
        const int index = row->data(0, IndexRole).toInt();
        if (index >= 0 && m_packs.at(index).iconUri == address)
            setCard(row, InstalledStatus(m_packs.at(index)), localFile);
    }
}

const PackInfo* PackTree::PackOf(const QTreeWidgetItem* row) const
{
    if (!row || row->treeWidget() != m_tree)
        return nullptr;
    const int index = row->data(0, IndexRole).toInt();
    return index >= 0 && index < m_packs.size() ? &m_packs.at(index) : nullptr;
}

QVector<PackInfo> PackTree::packsOf(
    const QList<QTreeWidgetItem*>& rows, QVector<QStringList>* filePaths, QVector<bool>* applicationInstalled) const
{
    QVector<PackInfo> packs;
    for (const QTreeWidgetItem* row : rows) {
        const int index = row->data(0, IndexRole).toInt();
        if (index < 0)
            continue;
        packs.append(m_packs.at(index));
        if (filePaths)
            filePaths->append(row->data(0, FilePathsRole).toStringList());
        if (applicationInstalled)
            applicationInstalled->append(row->data(0, ApplicationInstalledRole).toBool());
    }
    return packs;
}

QVector<PackInfo> PackTree::SelectedPacks(QVector<QStringList>* filePaths, QVector<bool>* applicationInstalled) const
{
    return packsOf(m_tree->selectedItems(), filePaths, applicationInstalled);
}

QVector<PackInfo> PackTree::CheckedPacks(QVector<QStringList>* filePaths, QVector<bool>* applicationInstalled) const
{
    QList<QTreeWidgetItem*> checked;
    for (QTreeWidgetItem* row : m_items) {
        if (row->checkState(0) == Qt::Checked)
            checked.append(row);
    }
    return packsOf(checked, filePaths, applicationInstalled);
}

void PackTree::selectionChanged()
{
    const QList<QTreeWidgetItem*> selection = m_tree->selectedItems();
    for (QTreeWidgetItem* row : selection + m_lastSelection) {
        if (auto* card = qobject_cast<GSelectableTreeWidget*>(m_tree->itemWidget(row, m_nameColumn))) {
            card->update();
            card->Inner()->update();
        }
    }
    m_lastSelection = selection;
    emit itemSelectionChanged();
}

void PackTree::customContextMenuRequested(const QPoint& position)
{
    emit ShowContextMenuAtGlobal(m_tree->viewport()->mapToGlobal(position));
}

} // namespace Korvane
