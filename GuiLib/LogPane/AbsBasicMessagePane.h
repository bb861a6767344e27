#pragma once

#include "GuiLib/LogPane/LogPaneTimings.h"

#include <QPersistentModelIndex>
#include <QWidget>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QSortFilterProxyModel;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace GuiLib {

// The frame of a messages pane: the status line (a label, optionally a progress bar), the refresh
// that asks the log model for newer messages (the rows come as the servers answer, and the user's
// scroll position is kept as they go in), and the slots that join a BasicLogModel, a
// sort-and-filter proxy over it and a table view into one pane.
//
// A derived pane creates the view, the model and the proxy (owning them through Qt parenthood),
// hands them over with the setters below before the first refreshLogs() or updateMessage(), puts
// its widgets into mainLayout() and connects:
// - the model's dataLayoutChanged() to updateModelState(), modelStateChanged() to
//   updateStatusLabel(), searchingStarted() to onSearchStart(), searchingFinished() to
//   onSearchFinish(), statusMessageChanged(QString) to statusMessageChangeHandler(QString);
// - the horizontal header's sectionClicked to setSortingFlag() (before sorting by it);
// - the proxy's layoutAboutToBeChanged() to startedFiltering(); its layoutChanged() to
//   resetEditors(), finishedFiltering() and finishedUpdate(), in this order; its rowsInserted and
//   rowsRemoved to finishedUpdate();
// - its search action to changeState() and its refresh action to refreshLogs().
// It stores its settings in saveSettings() and calls storeState() from its destructor.
class AbsBasicMessagePane : public QWidget
{
    Q_OBJECT

public:
    explicit AbsBasicMessagePane(QWidget* parent = nullptr);
    ~AbsBasicMessagePane() override;

    virtual QString paneName() const;
    // Stops the status-line updates and the model's search for good; the model's own status
    // messages still reach the label.
    virtual void shutDown();
    virtual void restoreViewState();
    virtual void saveViewState();
    virtual void restoreSettings() = 0;
    virtual void saveSettings() = 0;

    // saveSettings(), then saveViewState().
    void storeState();

    QLabel* statusLabel() const { return m_statusLabel; }

public slots:
    // Asks the model for newer messages. As a refresh's rows go in, the newest messages stay in
    // sight at the bottom, the view stays at the top, or, in between, the top-left message is
    // scrolled back to the top shortly after.
    void refreshLogs();
    // The next layout change of the proxy is a sorting.
    void setSortingFlag();
    void onSearchStart();
    void onSearchFinish();
    void startedFiltering();
    void finishedFiltering();
    void finishedUpdate();
    void updateStatusLabel();
    // The search button: start a search, or abort the running one.
    void changeState();
    // The search input changed.
    void updateModelState();
    // Shows the model's status texts (LogRoles::StatusTexts); nothing once shut down.
    void updateMessage();

protected slots:
    // Closes an open cell editor.
    void resetEditors();
    // Refreshes now and then every 2.5 seconds.
    void setRefreshingTimer();
    void statusMessageChangeHandler(const QString& message);

protected:
    void timerEvent(QTimerEvent* event) override;

    // The number of messages the status line says are shown: the proxy's rows. A pane with more
    // than one view counts the one shown.
    virtual int shownMessageCount() const;

    void setTableView(QTableView* view) { m_tableView = view; }
    // A BasicLogModel's refreshes keep the scroll position from then on.
    void setLogModel(QAbstractItemModel* model);
    void setProxyModel(QSortFilterProxyModel* proxy) { m_proxy = proxy; }
    void setProgressBar(QProgressBar* progressBar) { m_progressBar = progressBar; }
    QTableView* tableView() const { return m_tableView; }
    QAbstractItemModel* logModel() const { return m_model; }
    QSortFilterProxyModel* proxyModel() const { return m_proxy; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QVBoxLayout* mainLayout() const { return m_mainLayout; }

private:
    void noteScrollPosition();
    void keepScrollPosition();
    void restoreScrollPosition();

    QTableView* m_tableView = nullptr;
    QAbstractItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    int m_scrollTimerId = -1;
    QPersistentModelIndex m_topIndex;
    bool m_scrolledToBottom = false;
    bool m_scrolledToTop = false;
    QTimer* m_refreshTimer;
    QVBoxLayout* m_mainLayout;
    QHBoxLayout* m_statusLayout;
    QLabel* m_statusLabel;
    QProgressBar* m_progressBar = nullptr;
    bool m_filtering = true;
    bool m_shutDown = false;
    LogPaneTimings m_timings;
};

} // namespace GuiLib
