/*
 * Assembles a complete log pane and wires it to the frame it derives from. The constructor builds
 * the widgets, chains model, proxy and view, hands them to the frame, connects the signals and
 * only then restores the settings. From there the model's signals drive the controls and the
 * status line, while the proxy's layout and row signals report the progress of filtering. The
 * destructor stores the state again.
 */
#include "tests/LogPaneTestSupport/TestMessagePane.h"

#include "tests/LogPaneTestSupport/HeaderFilterProxyModel.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"

#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LineEditDelegate.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/LogPane/VerticalHeader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QSettings>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace LogPaneTest {

namespace {

const QString kHeaderKey = QStringLiteral("LogPaneTest/FilterHeader");
constexpr int kRowHeight = 18;

} // namespace

TestMessagePane::TestMessagePane(QWidget* parent)
    : GuiLib::AbsBasicMessagePane(parent)
    , m_model(new TestLogModel(&m_provider, this))
    , m_proxy(new HeaderFilterProxyModel(this))
    , m_header(new GuiLib::FilterHeaderView)
    , m_toolBar(new QToolBar)
{
    m_searchAction = m_toolBar->addAction(tr("Search all"));
    m_refreshAction = m_toolBar->addAction(tr("Refresh"));
    auto* progress = new QProgressBar;
    progress->setMaximumWidth(160);
    progress->hide();
    setProgressBar(progress);
    auto* controls = new QHBoxLayout;
    controls->addWidget(m_toolBar, 1);
    controls->addWidget(progress);

    auto* view = new QTableView(this);
    auto* rows = new GuiLib::VerticalHeader(view);
    // Default and minimum height are the same, so a row cannot be made lower than one line.
    rows->setDefaultSectionSize(kRowHeight);
    rows->setMinimumSectionSize(kRowHeight);
    rows->hide();
    view->setVerticalHeader(rows);
    view->setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(true);
    m_header->setSortIndicator(GuiLib::TimeColumn, Qt::DescendingOrder);
    m_header->setSortIndicatorShown(true);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setItemDelegate(new GuiLib::LineEditDelegate(view));

    m_proxy->setDynamicSortFilter(true);
    m_proxy->setLogModel(m_model);
    view->setModel(m_proxy);
    m_model->setView(view);
    setTableView(view);
    setLogModel(m_model);
    setProxyModel(m_proxy);
    // Positions 0 and 1 put the controls above the table and both ahead of whatever the frame's
    // layout already holds.
    mainLayout()->insertLayout(0, controls);
    mainLayout()->insertWidget(1, view);

    connect(m_model, &GuiLib::BasicLogModel::dataLayoutChanged, this, &TestMessagePane::updateModelState);
    connect(m_model, &GuiLib::BasicLogModel::modelStateChanged, this, &TestMessagePane::updateControls);
    connect(m_model, &GuiLib::BasicLogModel::modelStateChanged, this, &TestMessagePane::updateStatusLabel);
    connect(m_model, &GuiLib::BasicLogModel::searchingStarted, this, &TestMessagePane::onSearchStart);
    connect(m_model, &GuiLib::BasicLogModel::searchingFinished, this, &TestMessagePane::onSearchFinish);
    connect(m_model, &GuiLib::BasicLogModel::statusMessageChanged, this, &TestMessagePane::statusMessageChangeHandler);
    connect(m_model, &GuiLib::BasicLogModel::buttonEnablingChanged, m_searchAction, &QAction::setEnabled);
    // Directly connected slots run in the order of connection, so the sorting flag is set before
    // the sort itself starts.
    connect(m_header, &QHeaderView::sectionClicked, this, &TestMessagePane::setSortingFlag);
    connect(m_header, &QHeaderView::sectionClicked, this, &TestMessagePane::sortBySection);
    connect(m_proxy, &QAbstractItemModel::layoutAboutToBeChanged, this, &TestMessagePane::startedFiltering);
    // The order matters here too: editors are reset first, then filtering is reported as finished,
    // then the update.
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TestMessagePane::resetEditors);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TestMessagePane::finishedFiltering);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TestMessagePane::finishedUpdate);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &TestMessagePane::finishedUpdate);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &TestMessagePane::finishedUpdate);
    connect(m_searchAction, &QAction::triggered, this, &TestMessagePane::changeState);
    connect(m_refreshAction, &QAction::triggered, this, &TestMessagePane::refreshLogs);

    restoreSettings();
    // Sets the search action from the model's present state, without waiting for the first state
    // signal.
    updateControls();
}

TestMessagePane::~TestMessagePane()
{
    // Must run in this destructor: once the base destructor runs, a virtual call no longer reaches
    // this class's saveSettings() and its members are gone.
    storeState();
}

void TestMessagePane::restoreSettings()
{
    const QString saved = QSettings().value(kHeaderKey).toString();
    // With nothing saved yet the header keeps the setup made in the constructor.
    if (!saved.isEmpty())
        m_header->restoreState(saved);
}

void TestMessagePane::saveSettings()
{
    QSettings().setValue(kHeaderKey, m_header->saveState());
}

void TestMessagePane::updateControls()
{
    // The invalid index asks for the model as a whole; the answer is a list of enabled state, text
    // and tool tip, in that order. A list of another size leaves the action as it was.
    const QVariantList button = m_model->data(QModelIndex(), GuiLib::LogRoles::SearchButton).toList();
    if (button.size() != 3)
        return;
    m_searchAction->setEnabled(button.at(0).toBool());
    m_searchAction->setText(button.at(1).toString());
    m_searchAction->setToolTip(button.at(2).toString());
}

void TestMessagePane::sortBySection(int section)
{
    // Sorting is not enabled on the view in the constructor, so header clicks sort through this
    // slot, in the order the header's indicator shows.
    view()->sortByColumn(section, m_header->sortIndicatorOrder());
}

} // namespace LogPaneTest
