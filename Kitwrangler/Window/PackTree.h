#pragma once

#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/PackInfo.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QStandardItem;
class QStandardItemModel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Korvane {

// A list of packs, one row per pack drawn as a card (icon, localized name and version, status dot,
// description, compatibility). Grouped, rows sit under the applications the pack is for (a pack for
// two applications shows twice) and language packs under their language; ungrouped, at the top
// level (language packs still under their language). Checkable, every row has a check box in
// column 0 and the card in column 1; a disabled row's box cannot change.
//
// A pack catalogue fills the tree between BeginUpdate and EndUpdate after a Clear. Rows are sorted
// by the pack's name and keep their pack's index into the packs added since the last Clear, its
// file paths and whether an application it is for is installed (the roles below). Main thread only.
class PackTree : public QWidget
{
    Q_OBJECT

public:
    // Item data of column 0. Pack rows: IndexRole >= 0, FilePathsRole, ApplicationInstalledRole.
    // Category rows: IndexRole holds CategoryApplication or CategoryLanguage.
    enum Role {
        IndexRole = Qt::UserRole + 1,
        FilePathsRole = Qt::UserRole + 2,
        ApplicationInstalledRole = Qt::UserRole + 3
    };
    enum CategoryCode { CategoryLanguage = -1, CategoryApplication = -2 };

    PackTree(bool checkable, bool grouped, QWidget* parent = nullptr);
    ~PackTree() override;

    // Hides the tree and stops its repaints while rows are added; applications are those the
    // application filter looks at.
    void BeginUpdate(const QVector<ApplicationManifest>& applications);
    void EndUpdate();
    void Clear();

    // status: a PackStatus value; checked and disabled matter only in a checkable tree.
    void AddPack(const PackInfo& pack, const QStringList& filePaths, int status, const QString& iconPath,
        const QVector<ApplicationManifest>& applications, const QVector<ApplicationManifest>& installedApplications,
        bool checked, bool disabled);
    // The installed packs are shown (status 3 then means "not online" rather than "not installed").
    void SetShowingInstalled(bool showingInstalled);

    // The packs of the selected rows (in the tree widget's selection order), and of the checked rows
    // (in creation order), with their file paths and application-installed flags when asked for.
    QVector<PackInfo> SelectedPacks(
        QVector<QStringList>* filePaths = nullptr, QVector<bool>* applicationInstalled = nullptr) const;
    QVector<PackInfo> CheckedPacks(
        QVector<QStringList>* filePaths = nullptr, QVector<bool>* applicationInstalled = nullptr) const;

    // Redraws the cards of the packs whose icon address is address with the icon now in localFile.
    void UpdateIcon(const QString& address, const QString& localFile);

    // Shows the rows the filters let through. applicationOnly: only the category of the application
    // the app and appversion options name; installedOnly: only categories of installed
    // applications; without showOldVersions, of several versions of a pack under one parent only the
    // highest; type: only packs of that type (empty: all).
    void ApplyFilters(bool applicationOnly, bool installedOnly, bool showOldVersions, const QString& type,
        const QVector<ApplicationManifest>& installedApplications);
    // The filters, then only pack rows of which one term is in the name, description, compatibility
    // or the names of the two categories above (case ignored).
    void Search(const QStringList& terms, bool applicationOnly, bool installedOnly, bool showOldVersions,
        const QString& type, const QVector<ApplicationManifest>& installedApplications);
    // A visible pack row is of the type "Configurator".
    bool HasConfigurators() const;

    // The expanded and selected rows, kept across a Clear and a new fill: packs are found again by
    // identity and version, categories by name.
    void SaveState(QStandardItemModel& model) const;
    void RestoreState(const QStandardItemModel& model);

    // The packs added since the last Clear, in the order they were added.
    const QVector<PackInfo>& Packs() const { return m_packs; }
    // The pack a row shows; null for a category row or a row of another tree.
    const PackInfo* PackOf(const QTreeWidgetItem* row) const;

    QTreeWidget* TreeWidget() const { return m_tree; }
    int NameColumn() const { return m_nameColumn; }

signals:
    void itemSelectionChanged();
    void ShowContextMenuAtGlobal(const QPoint& globalPosition);

public slots:
    void selectionChanged();
    void customContextMenuRequested(const QPoint& position);

private:
    QTreeWidgetItem* newPackRow(int index, bool applicationInstalled, const QStringList& filePaths);
    void addPackRow(QTreeWidgetItem* parent, int index, bool applicationInstalled, const QStringList& filePaths,
        int status, const QString& iconPath, bool checked, bool disabled);
    void finishPackRow(QTreeWidgetItem* row, int status, const QString& iconPath, bool checked, bool disabled);
    QTreeWidgetItem* category(QTreeWidgetItem* parent, const QString& name, int code);
    void setCard(QTreeWidgetItem* row, int status, const QString& iconPath);
    void hideItem(QTreeWidgetItem* row);
    bool matchesSearch(const QTreeWidgetItem* row, const QStringList& terms) const;
    bool isCategoryOfApplication(const QTreeWidgetItem* row, const QVector<ApplicationManifest>& applications,
        bool onlyTheOptionsApplication) const;
    QVector<PackInfo> packsOf(const QList<QTreeWidgetItem*>& rows, QVector<QStringList>* filePaths,
        QVector<bool>* applicationInstalled) const;
    void saveRows(const QTreeWidgetItem* parent, QStandardItem* modelParent) const;
    void restoreRows(QTreeWidgetItem* parent, const QStandardItem* modelParent);
    bool isSameRow(const QTreeWidgetItem* row, const QStandardItem* saved) const;

    QTreeWidget* m_tree;
    QList<QTreeWidgetItem*> m_lastSelection;
    QVector<PackInfo> m_packs;
    QVector<QTreeWidgetItem*> m_items;
    QVector<ApplicationManifest> m_applications;
    bool m_showingInstalled = false;
    bool m_grouped;
    bool m_checkable;
    int m_nameColumn;
};

} // namespace Korvane
