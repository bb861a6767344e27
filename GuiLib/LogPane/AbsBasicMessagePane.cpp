#include "GuiLib/LogPane/AbsBasicMessagePane.h"

#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogRoles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

constexpr int kStatusLabelHeight = 20;
constexpr int kStatusLabelMinimumWidth = 10;
constexpr int kStatusIndent = 2;

} // namespace

AbsBasicMessagePane::AbsBasicMessagePane(QWidget* parent)
    : QWidget(parent)
    , m_refreshTimer(new QTimer(this))
    , m_mainLayout(new QVBoxLayout)
    , m_statusLayout(new QHBoxLayout)
    , m_statusLabel(new QLabel(tr("No data loaded")))
    , m_timings(LogPaneTimings::current())
{
    // Status texts can carry text from the servers (a record's time): never read as markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_statusLabel->setMinimumHeight(kStatusLabelHeight);
    m_statusLabel->setMaximumHeight(kStatusLabelHeight);
    m_statusLabel->setMinimumWidth(kStatusLabelMinimumWidth);
    QFont font = m_statusLabel->font();
    if (font.pointSize() > 0) {
        font.setPointSize(font.pointSize() + font.pointSize() / 4);
        m_statusLabel->setFont(font);
    }

    m_statusLayout->setContentsMargins(0, 0, 0, 0);
    m_statusLayout->setSpacing(0);
    m_statusLayout->addSpacing(kStatusIndent);
    m_statusLayout->addWidget(m_statusLabel);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addLayout(m_statusLayout);
    setLayout(m_mainLayout);

    connect(m_refreshTimer, &QTimer::timeout, this, &AbsBasicMessagePane::refreshLogs);
    connect(m_refreshTimer, &QTimer::timeout, this, &AbsBasicMessagePane::updateStatusLabel);
}

AbsBasicMessagePane::~AbsBasicMessagePane()
{
    m_refreshTimer->stop();
}

QString AbsBasicMessagePane::paneName() const
{
    return QString();
}

void AbsBasicMessagePane::shutDown()
{
    m_shutDown = true;
    if (auto* model = qobject_cast<BasicLogModel*>(m_model))
        model->terminateSearch();
}

void AbsBasicMessagePane::restoreViewState()
{
}

void AbsBasicMessagePane::saveViewState()
{
}

void AbsBasicMessagePane::storeState()
{
    saveSettings();
    saveViewState();
}

void AbsBasicMessagePane::setLogModel(QAbstractItemModel* model)
{
    m_model = model;
    if (auto* logModel = qobject_cast<BasicLogModel*>(model)) {
        connect(logModel, &BasicLogModel::refreshRowsAboutToChange, this, &AbsBasicMessagePane::noteScrollPosition);
        connect(logModel, &BasicLogModel::refreshRowsChanged, this, &AbsBasicMessagePane::keepScrollPosition);
    }
}

void AbsBasicMessagePane::refreshLogs()
{
    if (auto* model = qobject_cast<BasicLogModel*>(m_model))
        model->refresh();
}

void AbsBasicMessagePane::noteScrollPosition()
{
    if (!m_tableView)
        return;
    QScrollBar* scrollBar = m_tableView->verticalScrollBar();
    m_topIndex = m_tableView->indexAt(QPoint(1, 1));
    m_scrolledToBottom = scrollBar->value() == scrollBar->maximum();
    m_scrolledToTop = scrollBar->value() == scrollBar->minimum();
}

void AbsBasicMessagePane::keepScrollPosition()
{
    if (!m_tableView)
        return;
    QScrollBar* scrollBar = m_tableView->verticalScrollBar();
    const bool atBottom = m_scrolledToBottom;
    const bool atTop = m_scrolledToTop;
    // The view lays its rows out later; the scroll range must be the new one now.
    m_tableView->doItemsLayout();
    if (atBottom)
        scrollBar->setValue(scrollBar->maximum());
    if (atTop)
        scrollBar->setValue(scrollBar->minimum());
    if (atBottom || atTop) {
        m_topIndex = QPersistentModelIndex();
        return;
    }
    setUpdatesEnabled(false);
    if (m_scrollTimerId != -1)
        killTimer(m_scrollTimerId);
    m_scrollTimerId = startTimer(m_timings.scrollRestoreDelayMs);
}

void AbsBasicMessagePane::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_scrollTimerId && m_scrollTimerId != -1)
        restoreScrollPosition();
    else
        QWidget::timerEvent(event);
}

void AbsBasicMessagePane::restoreScrollPosition()
{
    killTimer(m_scrollTimerId);
    m_scrollTimerId = -1;
    setUpdatesEnabled(true);
    if (m_topIndex.isValid())
        m_tableView->scrollTo(m_topIndex, QAbstractItemView::PositionAtTop);
    m_topIndex = QPersistentModelIndex();
}

void AbsBasicMessagePane::setRefreshingTimer()
{
    refreshLogs();
    m_refreshTimer->start(m_timings.refreshIntervalMs);
}

void AbsBasicMessagePane::updateStatusLabel()
{
    QTimer::singleShot(m_timings.statusUpdateDelayMs, this, &AbsBasicMessagePane::updateMessage);
}

void AbsBasicMessagePane::finishedUpdate()
{
    QTimer::singleShot(m_timings.statusAfterChangeDelayMs, this, &AbsBasicMessagePane::updateMessage);
}

void AbsBasicMessagePane::updateMessage()
{
    if (m_shutDown)
        return;
    const int shown = shownMessageCount();
    const QStringList texts = m_model->data(QModelIndex(), LogRoles::StatusTexts).toStringList();
    // Without a message there is no date to tell them since.
    const bool since = texts.size() >= 2 && !texts.at(1).isEmpty();
    if (texts.size() == 3 && since)
        m_statusLabel->setText(tr("Showing %1 messages out of %2 since %3; %4")
                                   .arg(QString::number(shown), texts.at(0), texts.at(1), texts.at(2)));
    else if (texts.size() == 3)
        m_statusLabel->setText(tr("Showing %1 messages out of %2; %3").arg(QString::number(shown), texts.at(0), texts.at(2)));
    else if (texts.size() == 2 && since)
        m_statusLabel->setText(tr("Showing %1 messages out of %2 since %3").arg(QString::number(shown), texts.at(0), texts.at(1)));
    else if (texts.size() == 2)
        m_statusLabel->setText(tr("Showing %1 messages out of %2").arg(QString::number(shown), texts.at(0)));
    else if (texts.size() == 1)
        m_statusLabel->setText(texts.first());
    else
        m_statusLabel->setText(tr("Unexpected error happened; restart Torvex to resolve the problem"));
    m_statusLabel->repaint();
}

int AbsBasicMessagePane::shownMessageCount() const
{
    return m_proxy->rowCount();
}

void AbsBasicMessagePane::statusMessageChangeHandler(const QString& message)
{
    if (message.isEmpty())
        return;
    m_statusLabel->setText(message);
    m_statusLabel->adjustSize();
    m_statusLabel->repaint();
}

void AbsBasicMessagePane::setSortingFlag()
{
    m_filtering = false;
}

void AbsBasicMessagePane::startedFiltering()
{
    if (m_filtering) {
        m_statusLabel->setText(tr("Filtering..."));
        if (m_progressBar) {
            m_progressBar->setRange(0, 100);
            m_progressBar->setValue(0);
            m_progressBar->show();
        }
    } else {
        m_statusLabel->setText(tr("Sorting..."));
    }
    m_statusLabel->repaint();
}

void AbsBasicMessagePane::finishedFiltering()
{
    m_filtering = true;
    if (m_progressBar)
        m_progressBar->hide();
    const QHeaderView* header = m_tableView->horizontalHeader();
    if (header->sortIndicatorOrder() != m_proxy->sortOrder())
        m_proxy->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void AbsBasicMessagePane::resetEditors()
{
    m_tableView->reset();
}

void AbsBasicMessagePane::onSearchStart()
{
    m_tableView->horizontalHeader()->setEnabled(false);
}

void AbsBasicMessagePane::onSearchFinish()
{
    m_tableView->horizontalHeader()->setEnabled(true);
}

void AbsBasicMessagePane::changeState()
{
    if (auto* model = qobject_cast<BasicLogModel*>(m_model))
        model->updateSearch(true);
}

void AbsBasicMessagePane::updateModelState()
{
    if (auto* model = qobject_cast<BasicLogModel*>(m_model))
        model->updateSearch(false);
}

} // namespace GuiLib
