#pragma once

#include "Client/FiltersPane/Filters.h"
#include "Client/Shell/ViewType.h"

#include <QMap>
#include <QStringList>
#include <QTreeWidget>

#include <memory>

class QAction;
class QTimer;

namespace Client09 {

class BaseFilterItem;
class CustomFilterDialogTool;
class CustomFilterRules;

// The filters tree in the main window's "Filters" dock: what the jobs view and the messages view
// show. It holds the Jobs group (the fixed job filters, then the user's custom filters), the
// Servers group (made by the first refreshServerFilters, one item per registered connection) and,
// in the messages view, the Message Type group. It remembers the chosen item per view, owns the
// custom filter store, and creates, edits, duplicates and removes custom filters.
//
// Its item selection change (itemSelectionChanged, relayed to Messanger::updateFilter) is the one
// notice that the filter changed; the filter models then ask, for each row they test:
// - currentServerFilter(view) first: the connection id of a chosen server item, 0 otherwise;
// - else currentFilterType(view): the chosen item's `Filters` value (a server item's is its
//   connection id, which is why the server question comes first);
// - for CustomFilter, currentCustomFilter(view): the compiled rules to ask (acceptsJob).
// Each is a lookup of the chosen item, nothing more. Main thread.
class FilterPane : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FilterPane(QWidget* parent);
    ~FilterPane() override;

    // For the current view the first selected item's type (0 without one); for the other view the
    // remembered item's type. `view` is JobsView or MessagesView.
    int currentFilterType(ViewType view) const;
    // The connection id of the server item chosen for the view (as currentFilterType finds the
    // item); 0 when that item is not a server item.
    ulong currentServerFilter(ViewType view) const;
    // The rules of the current item when the view is the current view and the item is a custom
    // filter; null otherwise. Borrowed: valid until the filters change.
    CustomFilterRules* currentCustomFilter(ViewType view) const;
    // The id of the current item when it is a custom filter, else empty.
    QString currentCustomFilterId() const;
    // Removes the filters from the store and their items from the tree. A view whose chosen item
    // goes comes back on All Jobs.
    void removeCustomFilters(const QStringList& ids);

    CustomFilterDialogTool* customFilterStore() const { return m_store.get(); }

signals:
    // The pixel height of the tree's font, whenever it changes.
    void fontSize(int size);
    // A server item or All Servers was double-clicked: the connections dialog should open (the root
    // object connects it).
    void connectionsRequested();

public slots:
    void doubleClicked(QTreeWidgetItem* item, int column);
    void click(const QModelIndex& index);
    void refreshServerFilters();
    void refreshServersStatus();
    void changeView(Client09::ViewType view);
    void showNewCustomFilterDialog();
    void showEditCustomFilterDialog();
    void showRemoveCustomFilterDialog();

protected:
    // Draws no branches; reports the font height.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private slots:
    void ShowContextMenu(const QPoint& point);
    void RemoveCustomFilter();
    void DuplicateCustomFilter();
    void ReloadCustomJobFilter(const QString& id);
    // Names, once, the listed filters whose files could not be read at start.
    void reportUnreadableFilters();

private:
    BaseFilterItem* addItem(Filters type, QTreeWidgetItem* parent);
    void appendCustomFilterItem(const QString& id, const QString& name);
    // The item the view shows: the first selected one for the current view, else the remembered one.
    BaseFilterItem* chosenItem(ViewType view) const;
    // Before `item` leaves the tree: every view that chose it chooses `replacement` instead.
    void forgetItem(BaseFilterItem* item, BaseFilterItem* replacement);
    void saveGroupExpanded(int view, Filters group) const;
    void restoreGroupExpanded(int view, Filters group);

    std::unique_ptr<CustomFilterDialogTool> m_store;
    BaseFilterItem* m_serversGroup = nullptr;
    QTimer* m_statusTimer;
    QAction* m_newAction;
    QAction* m_editAction;
    QAction* m_duplicateAction;
    QAction* m_removeAction;
    QMap<int, BaseFilterItem*> m_groups;
    QMap<int, BaseFilterItem*> m_remembered;
    BaseFilterItem* m_allJobs = nullptr;
    // No view shown yet.
    int m_currentView = 2;
};

} // namespace Client09
