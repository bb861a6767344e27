/*
 * Builds the filters tree and keeps its items in step with the custom filter store, the server
 * connections and the view on show. Items needed again are found by type through m_groups, while
 * m_remembered keeps the choice of a view that is not on show. It holds bare pointers, so an item
 * removed while the pane lives goes through forgetItem first. changeView swaps choice and fold
 * state, and until its first call both views answer from m_remembered. Filter changes go out
 * through itemSelectionChanged, which is also emitted by hand when a filter is edited under an
 * unchanged selection.
 */
#include "Client/FiltersPane/FilterPane.h"

#include "Client/FiltersPane/CustomFilterDialog.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/FilterDelegate.h"
#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/RemoveCustomFilterDialog.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/PlainMessageBox.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QSettings>
#include <QTimer>

namespace Client09 {

namespace {

const QString kFilterIdsKey = QStringLiteral("FilterPane/CustomFilterIds");
// Equals the starting value of m_currentView in the header. The two must change together, or the
// first changeView would save fold states and a choice for a view that was not shown.
constexpr int kNoView = 2;
constexpr int kStatusIntervalMs = 3000;

// The font height last reported by any filters pane.
int s_reportedFontHeight = 14;

// One settings entry per view and group: view 1 with ServersGroupFilter (7) ends in "1:7".
// Renumbering either enum would attach stored states to other groups.
QString groupExpandKey(int view, Filters group)
{
    return QStringLiteral("Workspace/Filters/GroupExpandFlags/%1:%2").arg(view).arg(int(group));
}

// Returns a list of its own, so a caller may remove and delete items while looping over it.
// `group` must not be null, unlike in serverItems.
QList<CustomFilterItem*> customFilterItems(const QTreeWidgetItem* group)
{
    QList<CustomFilterItem*> items;
    for (int i = 0; i < group->childCount(); ++i) {
        if (auto* item = dynamic_cast<CustomFilterItem*>(group->child(i)))
            items.append(item);
    }
    return items;
}

// A null group gives an empty list, because the status timer can fire before refreshServerFilters
// has made the Servers group.
QList<ServerFilterItem*> serverItems(const QTreeWidgetItem* group)
{
    QList<ServerFilterItem*> items;
    for (int i = 0; group && i < group->childCount(); ++i) {
        if (auto* item = dynamic_cast<ServerFilterItem*>(group->child(i)))
            items.append(item);
    }
    return items;
}

} // namespace

FilterPane::FilterPane(QWidget* parent)
    : QTreeWidget(parent)
    , m_store(std::make_unique<CustomFilterDialogTool>(kFilterIdsKey))
{
    setStyleSheet(QStringLiteral("QTreeWidget { show-decoration-selected: 0; }"));
    setMinimumSize(1, 1);
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAcceptDrops(true);
    setHeaderLabel(tr("Filters"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemDelegate(new FilterDelegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // click() already toggles a row, so the tree's own reaction to a double-click is turned off to
    // keep the two from both acting.
    setExpandsOnDoubleClick(false);

    m_newAction = new QAction(QIcon(), QObject::tr("New Custom Filter"), this);
    m_editAction = new QAction(QIcon(), QObject::tr("Edit Custom Filter"), this);
    m_duplicateAction = new QAction(QIcon(), QObject::tr("Duplicate Custom Filter"), this);
    m_removeAction = new QAction(QIcon(), QObject::tr("Remove Custom Filter"), this);

    BaseFilterItem* messageTypes = addItem(MessageTypeGroupFilter, nullptr);
    messageTypes->setExpanded(true);
    messageTypes->setHidden(true);
    // Gives the messages view a choice from the start, so that the first changeView to it has an
    // item to select.
    m_remembered.insert(MessagesView, addItem(AllTypesFilter, messageTypes));
    for (Filters type : {InfoMessagesFilter, WarningMessagesFilter, ErrorMessagesFilter, InfoAndWarningMessagesFilter,
                         WarningAndErrorMessagesFilter})
        addItem(type, messageTypes);

    BaseFilterItem* jobs = addItem(JobsGroupFilter, nullptr);
    jobs->setExpanded(true);
    m_allJobs = addItem(AllJobsFilter, jobs);
    // Selected, but not made current: that happens in changeView, which takes the item from
    // m_remembered.
    m_allJobs->setSelected(true);
    m_remembered.insert(JobsView, m_allJobs);
    addItem(AllMessagesFilter, jobs);
    for (Filters type : {MyJobsFilter, AlertJobsFilter, ActiveJobsFilter, FinishedJobsFilter})
        addItem(type, jobs);
    // Relies on addItem having put the Jobs group into m_groups. Filters created later are
    // appended at the end of the group, below ListedJobsFilter.
    for (const QString& id : m_store->filterIds())
        appendCustomFilterItem(id, m_store->filterName(id));
    addItem(ListedJobsFilter, jobs);

    m_statusTimer = new QTimer(this);

    // Connected only after the items and the first selection exist, so building the tree sends the
    // hub no filter updates.
    const Messanger* hub = Messanger::instance();
    connect(m_statusTimer, &QTimer::timeout, this, &FilterPane::refreshServersStatus);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FilterPane::doubleClicked);
    connect(this, &QTreeWidget::clicked, this, &FilterPane::click);
    connect(hub, &Messanger::changeView, this, &FilterPane::changeView);
    connect(this, &QTreeWidget::itemSelectionChanged, hub, &Messanger::updateFilter);
    connect(this, &FilterPane::fontSize, hub, &Messanger::fontSize);
    connect(m_newAction, &QAction::triggered, this, &FilterPane::showNewCustomFilterDialog);
    connect(m_editAction, &QAction::triggered, this, &FilterPane::showEditCustomFilterDialog);
    connect(m_duplicateAction, &QAction::triggered, this, &FilterPane::DuplicateCustomFilter);
    connect(m_removeAction, &QAction::triggered, this, &FilterPane::RemoveCustomFilter);
    connect(m_store.get(), &CustomFilterDialogTool::CustomFilterDataChanged, this, &FilterPane::ReloadCustomJobFilter);
    connect(this, &QWidget::customContextMenuRequested, this, &FilterPane::ShowContextMenu);

    m_statusTimer->start(kStatusIntervalMs);
    // Put off until the event loop runs, so the message box does not open inside the constructor.
    if (!m_store->unreadableFilters().isEmpty())
        QTimer::singleShot(0, this, &FilterPane::reportUnreadableFilters);
}

// Members are destroyed before the base class, so without clear() the base would delete the items
// when m_store is already gone.
FilterPane::~FilterPane()
{
    m_statusTimer->stop();
    // The items (and the rules they own) go before the store.
    clear();
}

// m_groups takes just the types that are looked up later, which includes single items such as
// AllServersFilter. A lookup of another type gives null, and most callers use the result
// unchecked. The tree or the parent owns the item.
BaseFilterItem* FilterPane::addItem(Filters type, QTreeWidgetItem* parent)
{
    BaseFilterItem* item = parent ? new BaseFilterItem(type, parent) : new BaseFilterItem(type, this);
    if (type == JobsGroupFilter || type == ServersGroupFilter || type == AllServersFilter
        || type == MessageTypeGroupFilter || type == AllMessagesFilter || type == ListedJobsFilter)
        m_groups.insert(type, item);
    return item;
}

void FilterPane::appendCustomFilterItem(const QString& id, const QString& name)
{
    new CustomFilterItem(id, name, CustomFilterDialogTool::filterFilePath(id), m_groups.value(JobsGroupFilter));
}

// The entry in m_remembered for the view on show may be out of date, as changeView writes it only
// on leaving the view; that is why the selection is asked instead.
BaseFilterItem* FilterPane::chosenItem(ViewType view) const
{
    if (view != m_currentView)
        return m_remembered.value(view);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : dynamic_cast<BaseFilterItem*>(selected.first());
}

// The 0 for "no item" is also the number of JobsGroupFilter, so a caller cannot tell the two
// apart.
int FilterPane::currentFilterType(ViewType view) const
{
    const BaseFilterItem* item = chosenItem(view);
    return item ? item->filterType() : 0;
}

// Decides by class: a server with connection id 5 returns 5 here, while a custom filter, whose
// type is also 5, returns 0.
ulong FilterPane::currentServerFilter(ViewType view) const
{
    const auto* item = dynamic_cast<const ServerFilterItem*>(chosenItem(view));
    return item ? item->connectionId() : 0;
}

CustomFilterRules* FilterPane::currentCustomFilter(ViewType view) const
{
    if (view != m_currentView)
        return nullptr;
    const auto* item = dynamic_cast<const CustomFilterItem*>(currentItem());
    return item ? item->rules() : nullptr;
}

QString FilterPane::currentCustomFilterId() const
{
    const auto* item = dynamic_cast<const CustomFilterItem*>(currentItem());
    return item ? item->filterId() : QString();
}

// Replaces the remembered pointers first, because setCurrentItem can emit itemSelectionChanged and
// the listeners may then ask about either view. Call it while `item` is still alive and in the
// tree.
void FilterPane::forgetItem(BaseFilterItem* item, BaseFilterItem* replacement)
{
    for (auto remembered = m_remembered.begin(); remembered != m_remembered.end(); ++remembered) {
        if (remembered.value() == item)
            remembered.value() = replacement;
    }
    if (currentItem() == item)
        setCurrentItem(replacement);
}

// Ids without an item in the tree affect the store only. Each item is forgotten, then detached,
// then deleted, so no view is left pointing at it.
void FilterPane::removeCustomFilters(const QStringList& ids)
{
    m_store->removeFilters(ids);
    QTreeWidgetItem* jobs = m_groups.value(JobsGroupFilter);
    for (CustomFilterItem* item : customFilterItems(jobs)) {
        if (!ids.contains(item->filterId()))
            continue;
        forgetItem(item, m_allJobs);
        jobs->removeChild(item);
        delete item;
    }
}

void FilterPane::changeView(ViewType view)
{
    const int oldView = m_currentView;
    const bool messages = view == MessagesView;
    for (Filters type : {MessageTypeGroupFilter, AllMessagesFilter, ListedJobsFilter})
        m_groups.value(type)->setHidden(!messages);

    // The old view's fold state is saved before the new one is applied to the same group,
    // otherwise the new state would be stored under the old view. On the first call the save does
    // nothing.
    saveGroupExpanded(oldView, JobsGroupFilter);
    restoreGroupExpanded(view, JobsGroupFilter);
    if (messages)
        restoreGroupExpanded(view, MessageTypeGroupFilter);
    else
        saveGroupExpanded(oldView, MessageTypeGroupFilter);
    if (m_serversGroup) {
        saveGroupExpanded(oldView, ServersGroupFilter);
        restoreGroupExpanded(view, ServersGroupFilter);
    }

    // Must run before setCurrentItem below, which replaces the current item that is being
    // remembered here.
    if (oldView != kNoView) {
        if (auto* current = dynamic_cast<BaseFilterItem*>(currentItem()))
            m_remembered.insert(oldView, current);
    }
    // Set before the selection moves: listeners to the selection signal call chosenItem, which
    // compares against m_currentView to choose between the selection and m_remembered.
    m_currentView = view;
    BaseFilterItem* chosen = m_remembered.value(view);
    setCurrentItem(chosen);
    if (!chosen)
        clearSelection();
}

// The group must already be in m_groups, which is why changeView checks m_serversGroup before
// asking for the Servers group.
void FilterPane::saveGroupExpanded(int view, Filters group) const
{
    if (view == kNoView)
        return;
    QSettings().setValue(groupExpandKey(view, group), m_groups.value(group)->isExpanded());
}

void FilterPane::restoreGroupExpanded(int view, Filters group)
{
    if (view == kNoView)
        return;
    // A group with no stored state opens expanded.
    m_groups.value(group)->setExpanded(QSettings().value(groupExpandKey(view, group), true).toBool());
}

void FilterPane::refreshServerFilters()
{
    if (!m_serversGroup) {
        m_serversGroup = addItem(ServersGroupFilter, nullptr);
        m_serversGroup->setExpanded(true);
        addItem(AllServersFilter, m_serversGroup);
    }

    // Starts with every id on show and drops those still registered, so the rest are the ones to
    // remove. With 3 and 5 shown and 5 and 9 registered, 5 is dropped, 9 gets a new item and 3 is
    // left in `gone`.
    QList<ulong> gone;
    for (const ServerFilterItem* item : serverItems(m_serversGroup))
        gone.append(item->connectionId());
    QList<ConnectionInfo> connections;
    ClientLib09::ServerProxy::instance()->getConnections(connections);
    for (const ConnectionInfo& connection : connections) {
        if (!gone.removeOne(connection.id()))
            new ServerFilterItem(connection, m_serversGroup);
    }

    // Read again so that the items just added are included.
    const QList<ServerFilterItem*> items = serverItems(m_serversGroup);
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (!gone.contains((*item)->connectionId())) {
            (*item)->updateFromConnection();
            continue;
        }
        // Compared by item: a server's id may equal the number of a fixed filter.
        forgetItem(*item, m_groups.value(AllServersFilter));
        m_serversGroup->removeChild(*item);
        delete *item;
    }
}

// Runs on each tick of the status timer and only updates existing items; adding and removing them
// is left to refreshServerFilters.
void FilterPane::refreshServersStatus()
{
    for (ServerFilterItem* item : serverItems(m_serversGroup))
        item->updateFromConnection();
}

void FilterPane::doubleClicked(QTreeWidgetItem* item, int)
{
    const auto* filterItem = dynamic_cast<const BaseFilterItem*>(item);
    // Tested by class first, since a connection id can be any `Filters` number.
    const bool serverItem = dynamic_cast<const ServerFilterItem*>(item) != nullptr;
    if (!serverItem && (!filterItem || filterItem->filterType() != AllServersFilter))
        return;
    emit connectionsRequested();
}

// drawBranches paints no fold marks, so a click anywhere on a group's row opens or closes it.
void FilterPane::click(const QModelIndex& index)
{
    setExpanded(index, !isExpanded(index));
}

void FilterPane::ShowContextMenu(const QPoint& point)
{
    if (m_currentView != JobsView && m_currentView != MessagesView)
        return;
    const auto* item = dynamic_cast<const BaseFilterItem*>(itemAt(point));
    // Lets through types 0 to 6, so AllMessagesFilter (18) and ListedJobsFilter (19) get no menu
    // although they are in the Jobs group. Server items are ruled out by class, because an id such
    // as 3 would fall in the range.
    if (!item || dynamic_cast<const ServerFilterItem*>(item) || item->filterType() < JobsGroupFilter
        || item->filterType() > FinishedJobsFilter)
        return;
    const bool custom = item->filterType() == CustomFilter;
    m_newAction->setEnabled(true);
    for (QAction* action : {m_editAction, m_duplicateAction, m_removeAction})
        action->setEnabled(custom);

    QMenu menu;
    // The menu does not own the actions; they belong to the pane and are reused each time. Their
    // slots work on the current item, not on `item`.
    menu.addActions({m_newAction, m_editAction, m_duplicateAction, m_removeAction});
    menu.exec(viewport()->mapToGlobal(point));
}

void FilterPane::showNewCustomFilterDialog()
{
    // The empty element and empty id stand for a filter that does not exist yet; its id is taken
    // from the dialog after acceptance.
    CustomFilterDialog dialog(parentWidget(), m_store.get(), QDomElement(), QString());
    if (dialog.exec() == QDialog::Accepted)
        appendCustomFilterItem(dialog.filterId(), dialog.filterName());
}

void FilterPane::showEditCustomFilterDialog()
{
    const QString id = currentCustomFilterId();
    if (id.isEmpty())
        return;
    const QDomElement root = loadCustomFilterFile(CustomFilterDialogTool::filterFilePath(id));
    CustomFilterDialog dialog(parentWidget(), m_store.get(), root, id);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.filterId() != id) {
        // The filter's file could not be read, so the dialog wrote a new filter.
        appendCustomFilterItem(dialog.filterId(), dialog.filterName());
        return;
    }
    // Only the name is set here. The rules are read again in ReloadCustomJobFilter, when the store
    // signals the change.
    if (auto* item = dynamic_cast<CustomFilterItem*>(currentItem()))
        item->setText(0, dialog.filterName());
    // The selection is the same, but this signal is what makes the hub update the filter, so the
    // edited rules take effect.
    emit itemSelectionChanged();
}

void FilterPane::DuplicateCustomFilter()
{
    QString newId;
    QString newName;
    // newId and newName are used only on success. The selection stays on the original filter.
    if (m_store->duplicateFilter(currentCustomFilterId(), newId, newName))
        appendCustomFilterItem(newId, newName);
    else
        showPlainMessage(this, QMessageBox::Critical, QObject::tr("Error"), QObject::tr("Error in duplicating custom filter!"));
}

void FilterPane::RemoveCustomFilter()
{
    const QString id = currentCustomFilterId();
    if (!id.isEmpty())
        removeCustomFilters({id});
}

void FilterPane::showRemoveCustomFilterDialog()
{
    RemoveCustomFilterDialog dialog(parentWidget(), m_store.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList ids;
    dialog.selectedIds(ids);
    removeCustomFilters(ids);
}

// The item itself stays, so the selection and m_remembered remain valid. An id that has no item
// yet matches nothing.
void FilterPane::ReloadCustomJobFilter(const QString& id)
{
    for (CustomFilterItem* item : customFilterItems(m_groups.value(JobsGroupFilter))) {
        if (item->filterId() == id)
            item->reloadRules();
    }
}

void FilterPane::reportUnreadableFilters()
{
    QString text = tr("These custom filters cannot be read. Their files are kept as they are:");
    for (const CustomFilterDialogTool::UnreadableFilter& filter : m_store->unreadableFilters()) {
        text += QLatin1Char('\n');
        // A line above 0 means the problem has a position in the file; otherwise only the message
        // is shown.
        if (filter.problem.line > 0) {
            // All texts go into one arg() call, which replaces the markers in a single pass, so a
            // "%2" inside a path is left alone. That overload takes strings, hence
            // QString::number.
            text += tr("%1: %2 (line %3, column %4)")
                        .arg(filter.path, filter.problem.message, QString::number(filter.problem.line),
                             QString::number(filter.problem.column));
        } else {
            text += tr("%1: %2").arg(filter.path, filter.problem.message);
        }
    }
    showPlainMessage(this, QMessageBox::Warning, tr("Warning"), text);
}

void FilterPane::drawBranches(QPainter* painter, const QRect&, const QModelIndex&) const
{
    const int height = painter->fontMetrics().height();
    if (height != s_reportedFontHeight) {
        // Stored before the signal, so a repaint set off by a listener does not report the same
        // height again. The value is shared by all panes and starts at 14, so a first height of 14
        // is not reported.
        s_reportedFontHeight = height;
        emit const_cast<FilterPane*>(this)->fontSize(height);
    }
}

} // namespace Client09
