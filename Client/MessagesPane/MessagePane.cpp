#include "Client/MessagesPane/MessagePane.h"

#include "Client/FiltersPane/FilterPane.h"
#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MsgCardView.h"
#include "Client/MessagesPane/MsgTableView.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/Widgets/MenuButton.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace Client09 {

namespace {

const QString kIsCardViewKey = QStringLiteral("Messages/IsCardView");
const QString kWrapTextKey = QStringLiteral("Messages/WrapText");

} // namespace

MessagePane::MessagePane(QWidget* parent)
    : GuiLib::AbsBasicMessagePane(parent)
    , m_tableView(new MsgTableView(this))
    , m_cardView(new MsgCardView(nullptr))
{
    if (auto* window = qobject_cast<QMainWindow*>(parent)) {
        window->statusBar()->insertPermanentWidget(0, statusLabel(), 0);
        statusLabel()->hide();
    }
    m_cardView->forwardMouseButtons = false;

    const bool card = QSettings().value(kIsCardViewKey, true).toBool();
    m_cardView->setVisible(card);
    m_tableView->setVisible(!card);

    m_logModel = new ClientLogModel(this);
    m_cardProxy = new MessageFilterModel(true, this);
    m_tableProxy = new MessageFilterModel(false, this);
    for (MessageFilterModel* proxy : {m_cardProxy, m_tableProxy}) {
        proxy->setDynamicSortFilter(true);
        proxy->setSourceModel(m_logModel);
    }
    (card ? m_tableProxy : m_cardProxy)->setActive(false);

    m_cardView->setModel(m_cardProxy);
    m_tableView->setModel(m_tableProxy);
    QHeaderView* cardHeader = m_cardView->header();
    for (int column = 1; column < cardHeader->count(); ++column)
        cardHeader->hideSection(column);
    cardHeader->setSectionResizeMode(QHeaderView::Stretch);
    cardHeader->hide();

    mainLayout()->insertWidget(0, m_tableView);
    mainLayout()->insertWidget(0, m_cardView);
    setTableView(m_tableView);
    setLogModel(m_logModel);
    setProxyModel(m_tableProxy);

    connect(m_logModel, &GuiLib::BasicLogModel::dataLayoutChanged, m_tableProxy, &MessageFilterModel::RefreshModel);
    connect(m_logModel, &GuiLib::BasicLogModel::dataLayoutChanged, this, &MessagePane::updateModelState);
    connect(m_logModel, &GuiLib::BasicLogModel::modelStateChanged, this, &MessagePane::updateControls);
    connect(m_logModel, &GuiLib::BasicLogModel::modelStateChanged, this, &MessagePane::updateStatusLabel);
    connect(m_logModel, &GuiLib::BasicLogModel::searchingStarted, this, &MessagePane::onSearchStart);
    connect(m_logModel, &GuiLib::BasicLogModel::searchingFinished, this, &MessagePane::onSearchFinish);
    connect(m_logModel, &GuiLib::BasicLogModel::statusMessageChanged, this, &MessagePane::statusMessageChangeHandler);
    // An empty view tells the status too (MessageFilterModel::emptyViewText), or that there are no
    // messages once loaded.
    const auto repaintViews = [this] {
        m_tableView->viewport()->update();
        m_cardView->viewport()->update();
    };
    connect(m_logModel, &GuiLib::BasicLogModel::statusMessageChanged, this, repaintViews);
    connect(m_logModel, &GuiLib::BasicLogModel::modelStateChanged, this, repaintViews);
    connect(m_logModel, &GuiLib::BasicLogModel::buttonEnablingChanged, this,
            &MessagePane::buttonEnablingChangeHandler);
    m_logModel->setView(m_tableView);

    createActions();
    (card ? m_cardViewAction : m_tableViewAction)->setChecked(true);
    createContextMenu();

    m_tableView->restoreHeaderState();
    restoreSettings();
    connectModels();
    // The model's status from the start, as the empty view tells it (the base's "No data loaded" is
    // for a pane without a model).
    updateMessage();
}

MessagePane::~MessagePane()
{
    storeState();
}

void MessagePane::connectModels()
{
    GuiLib::FilterHeaderView* header = m_tableView->filterHeader();
    connect(header, &QHeaderView::sectionClicked, this, &MessagePane::setSortingFlag);
    connect(header, &QHeaderView::sectionClicked, m_tableView,
            [this, header](int section) { m_tableView->sortByColumn(section, header->sortIndicatorOrder()); });
    for (MessageFilterModel* proxy : {m_tableProxy, m_cardProxy}) {
        connect(proxy, &QAbstractItemModel::layoutAboutToBeChanged, this, &MessagePane::startedFiltering);
        connect(proxy, &QAbstractItemModel::layoutChanged, this, &MessagePane::resetEditors);
        connect(proxy, &QAbstractItemModel::layoutChanged, this, &MessagePane::finishedFiltering);
        connect(proxy, &QAbstractItemModel::layoutChanged, this, &MessagePane::finishedUpdate);
        connect(proxy, &QAbstractItemModel::rowsInserted, this, &MessagePane::finishedUpdate);
        connect(proxy, &QAbstractItemModel::rowsRemoved, this, &MessagePane::finishedUpdate);
    }
    connect(Messanger::instance(), &Messanger::changeView, this, &MessagePane::changeViewHandler);
}

void MessagePane::createActions()
{
    m_searchAll = new QAction(QIcon(QPixmap(QStringLiteral(":/PxClient/Images/img_SearchAll.png"))), tr("Search all"), this);
    m_resetFilters = new QAction(tr("Reset all filters"), this);
    m_clearHistory = new QAction(tr("Clear filter history"), this);
    m_resetColumnOrder = new QAction(tr("Reset column ordering"), this);
    m_wrapText = new QAction(tr("Wrap text"), this);
    m_wrapText->setCheckable(true);
    m_toggleDisplay = new QAction(QIcon(QStringLiteral(":/PxClient/Images/img_ToggleDisplay.png")), tr("Toggle Display"), this);
    m_toggleDisplay->setToolTip(tr("Toggle display (card view, table view)"));
    m_cardViewAction = new QAction(QIcon(QStringLiteral(":/PxClient/Images/img_SmallCard.png")), tr("Small Card View"), this);
    m_cardViewAction->setCheckable(true);
    m_tableViewAction = new QAction(QIcon(QStringLiteral(":/PxClient/Images/img_TableCard.png")), tr("Table View"), this);
    m_tableViewAction->setCheckable(true);
    m_refresh = new QAction(QIcon(QStringLiteral(":/PxClient/Images/img_LogsRefresh.png")), tr("&Refresh"), this);

    auto* views = new QActionGroup(this);
    views->setExclusive(true);
    views->addAction(m_cardViewAction);
    views->addAction(m_tableViewAction);

    connect(m_searchAll, &QAction::triggered, this, &MessagePane::changeState);
    connect(m_resetFilters, &QAction::triggered, m_tableView, &MsgTableView::resetAllFilters);
    connect(m_clearHistory, &QAction::triggered, m_tableView, &MsgTableView::clearFilterHistory);
    connect(m_resetColumnOrder, &QAction::triggered, m_tableView, &MsgTableView::resetColOrder);
    connect(m_wrapText, &QAction::toggled, m_tableView, &MsgTableView::setWrapAround);
    connect(m_toggleDisplay, &QAction::triggered, this, &MessagePane::toggleDisplayClicked);
    connect(m_cardViewAction, &QAction::triggered, this, &MessagePane::applyCardView);
    connect(m_tableViewAction, &QAction::triggered, this, &MessagePane::applyTableView);
    connect(m_refresh, &QAction::triggered, this, &MessagePane::refreshLogs);
}

void MessagePane::createContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->addAction(m_searchAll);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_resetColumnOrder);
    m_contextMenu->addAction(m_wrapText);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_resetFilters);
    m_contextMenu->addAction(m_clearHistory);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_toggleDisplay);
    m_contextMenu->addAction(m_refresh);
}

void MessagePane::initViewMenuButton()
{
    QToolBar* toolset = m_actions->toolset(ClientActions::MessagesToolset);
    auto* button = new GuiLib::MenuButton(toolset);
    button->setObjectName(QStringLiteral("ViewMessagesMenuButton"));
    button->setIconSize(QSize(32, 32));
    button->setOverrideText(tr("Workspace"), QString());
    button->addFacadeAction(m_cardViewAction);
    button->addFacadeAction(m_tableViewAction);
    toolset->addAction(m_refresh);
    toolset->addWidget(button);
    toolset->addSeparator();
    toolset->addAction(m_searchAll);
}

void MessagePane::connectFilterPane(FilterPane* filterPane)
{
    for (MessageFilterModel* proxy : {m_cardProxy, m_tableProxy}) {
        proxy->setFilterPane(filterPane);
        connect(filterPane, &FilterPane::itemSelectionChanged, proxy, &MessageFilterModel::RefreshModel);
    }
}

void MessagePane::connectSearchWidget(SearchWidget* searchWidget)
{
    m_logModel->setSearchWidget(searchWidget);
    for (MessageFilterModel* proxy : {m_cardProxy, m_tableProxy}) {
        proxy->setSearchWidget(searchWidget);
        connect(searchWidget, &SearchWidget::search, proxy, &MessageFilterModel::RefreshModel);
    }
    connect(searchWidget, &SearchWidget::search, this, &MessagePane::updateModelState);
}

void MessagePane::restoreSettings()
{
    const bool wrap = QSettings().value(kWrapTextKey, false).toBool();
    m_tableView->setWrapAround(wrap);
    m_wrapText->setChecked(wrap);
}

void MessagePane::saveSettings()
{
    QSettings().setValue(kWrapTextKey, m_tableView->wrapsText());
}

void MessagePane::updateControls()
{
    const QVariant value = m_logModel->data(QModelIndex(), GuiLib::LogRoles::SearchButton);
    if (!value.isValid())
        return;
    const QVariantList button = value.toList();
    const bool complete = button.size() == 3;
    m_searchAll->setEnabled(complete && button.at(0).toBool());
    m_searchAll->setText(complete ? button.at(1).toString() : QString());
    m_searchAll->setToolTip(complete ? button.at(2).toString() : QString());
}

void MessagePane::buttonEnablingChangeHandler(bool enabled)
{
    m_searchAll->setEnabled(enabled);
}

void MessagePane::changeViewHandler(ViewType view)
{
    statusLabel()->setVisible(view == MessagesView);
}

void MessagePane::updateRequestHandler(int)
{
}

void MessagePane::toggleDisplayClicked()
{
    (m_cardView->isVisible() ? m_tableViewAction : m_cardViewAction)->trigger();
}

void MessagePane::applyCardView()
{
    applyView(true);
}

void MessagePane::applyTableView()
{
    applyView(false);
}

void MessagePane::applyView(bool card)
{
    QSettings().setValue(kIsCardViewKey, card);
    m_cardView->setVisible(card);
    m_tableView->setVisible(!card);
    m_cardProxy->setActive(card);
    m_tableProxy->setActive(!card);
    updateStatusLabel();
}

int MessagePane::shownMessageCount() const
{
    return (m_cardView->isHidden() ? m_tableProxy : m_cardProxy)->rowCount();
}

bool MessagePane::event(QEvent* event)
{
    if (int(event->type()) == ClientLib09::RefreshMessageViewEventType)
        return dynamic_cast<ClientLib09::RefreshMessageViewEvent*>(event) != nullptr;
    return GuiLib::AbsBasicMessagePane::event(event);
}

void MessagePane::contextMenuEvent(QContextMenuEvent* event)
{
    const bool table = m_tableView->isVisible();
    m_resetColumnOrder->setEnabled(table);
    m_wrapText->setEnabled(table);
    m_contextMenu->exec(event->globalPos());
}

} // namespace Client09
