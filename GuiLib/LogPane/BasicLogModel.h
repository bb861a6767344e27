#pragma once

#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogPaneTimings.h"

#include "Mantlelib/Logging/LogRecord.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class QTableView;
class QTimer;

namespace GuiLib {

class BasicLogProvider;

// The table model of the log pane: eight columns of log messages from a BasicLogProvider.
//
// It shows the most recent messages (a first load of at most 7000 per server, then at every
// refresh the newer ones, at most 10000 in all), or, on request, searches the servers' tables
// backwards one id window at a time on single-shot timers (the model is their context: a deleted
// model runs no further step), collects at most 10000 matches and shows them followed by the
// messages that arrived since. It never waits for the provider: a refresh asks it and returns, and
// each server's messages go in as they arrive (a first load's in front, as the oldest, newer ones at
// the end), so the rows shown stay while a server is slow, and the status line says it is loading. A
// server that does not answer (its call failed) delivers nothing and is named in the status line; a
// first load that no server answered ends not loaded, saying so. Such a server is asked again when
// the provider says it is back (sourceBack), or at the next refresh; a
// search step asks and goes on when the answer comes, and Abort ends a search at once even while
// a server keeps its answer. Filter texts typed into the filter header are kept as header data (LogRoles) and
// announced by dataLayoutChanged() after a pause; applying them to the rows is the host's proxy's
// business. The header data also gives each column's distinct values among the rows
// (LogRoles::FilterValues), counted afresh at each request.
//
// A host derives from it, sets the provider (not owned) before the first refresh and may override
// displayData and createQueryFilter. Each cell's display value is asked of displayData once and
// kept with the record, so displayData must give the same value for the same record and column.
// Main thread only; a provider may run the event loop inside takePage, and the model must not be
// deleted meanwhile.
class BasicLogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What the rows are.
    enum State { RecentMessages = 0, SearchResults = 1, Searching = 2, NotLoaded = 3 };

    explicit BasicLogModel(QObject* parent = nullptr);
    ~BasicLogModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A cell's value for the display role and LogRoles::RecordNumber.
    virtual QVariant displayData(const LogRecord& record, const QModelIndex& index, int role) const;
    // The search input as a new query filter; the base's has no terms (search stays disabled).
    virtual QueryFilter createQueryFilter() const;

    // Asks for the first load or for the newer messages (nothing while a search runs); false when
    // it cannot (no provider, or rows already loaded while not loaded).
    bool refresh();
    // A question of the recent messages is still unanswered.
    bool isLoading() const;
    // `start`: the search button was pressed (start a search, or abort the running one);
    // otherwise the search input changed.
    void updateSearch(bool start);
    // Stops a running search for good.
    void terminateSearch();
    // The view whose column widths decide whether a cell needs a tool tip (not owned).
    void setView(QTableView* view);

    bool isSearchEnabled() const;
    QString searchButtonText() const;
    QString searchButtonToolTip() const;

    // The cell's tool tip before wrapping: empty when `text` fits the view's column.
    QString toolTipText(const QModelIndex& index, const QString& text) const;

    int state() const { return m_state; }

signals:
    // Around the rows a refresh's answer adds or drops: the pane keeps its scroll position.
    void refreshRowsAboutToChange();
    void refreshRowsChanged();
    void dataLayoutChanged();
    void modelStateChanged();
    void searchingStarted();
    void searchingFinished();
    void statusMessageChanged(const QString& message);
    void buttonEnablingChanged(bool enabled);

public slots:
    // One search step.
    void loadQueryChunk();

protected:
    // The provider's answers reach the model from now on.
    void setProvider(BasicLogProvider* provider);
    BasicLogProvider* provider() const { return m_provider; }
    void setColumnLabel(int column, const QString& label);
    void setColumnToolTip(int column, const QString& toolTip);

private:
    // A record and the display values asked of displayData so far.
    struct Entry
    {
        LogRecord record;
        mutable std::array<QVariant, LogColumnCount> display;
        mutable unsigned displayKnown = 0; // one bit per column
    };

    struct Column
    {
        QString label;
        QString toolTip;
        QString filterText;
        QString filterHelp;
        QStringList filterHistory;
    };

    const Entry* entryAt(int row) const;
    QVariant cachedDisplay(const Entry& entry, const QModelIndex& index) const;
    QVariant cellData(const Entry& entry, const QModelIndex& index, int role) const;
    QStringList recordTexts(const LogRecord& record) const;
    QStringList filterValues(int column) const;

    QStringList statusTexts() const;
    QString sinceText(const LogRecord* record) const;
    QVariantList searchButton() const;

    // What the provider answers (BasicLogModelLoading.cpp, BasicLogModelSearch.cpp).
    void recentArrived(const QList<LogRecord>& records, bool firstLoad);
    void loadedGone();
    void recentUnanswered(bool firstLoad);
    void askUnansweredAgain();
    void recentFailed(int code);
    void searchAnswered();

    bool loadFirst();
    void appendNewer(QList<Entry> newer);
    void prependOlder(QList<Entry> older);
    void dropLoaded(int excess);
    void clearSearch();
    void dropEverything();
    void startSearch(const QueryFilter& input);
    void showResults();
    void showRecent();

    void searchStep();
    void idRangesAnswered();
    void pageAnswered();
    void insertResults(QList<LogRecord> chunk);
    void finishSearching(const QString& message, int delayMs);
    void abortStep();
    void schedule(int delayMs);
    // Runs `change` inside an announced removal (insertion) of `count` rows from `first`, or
    // unannounced when `count` is 0.
    void removingRows(int first, int count, const std::function<void()>& change);
    void insertingRows(int first, int count, const std::function<void()>& change);
    void setStatusMessage(const QString& message);

    // The question of the search the model waits for.
    enum class SearchWait { Nothing, IdRanges, Count, Page };

    BasicLogProvider* m_provider = nullptr;
    SearchWait m_searchWait = SearchWait::Nothing;
    // Until the first refresh after a first load: how many more of the first load's messages are
    // shown (at most 7000 in all, the newest of each server kept); -1 afterwards.
    int m_firstLoadRoom = -1;
    // The provider said it cannot answer the question just asked.
    bool m_failed = false;
    QPointer<QTableView> m_view;
    QString m_statusMessage;
    int m_state = NotLoaded;
    RecentFilter m_recentFilter;
    QList<Entry> m_loaded;
    int m_separator = -1;
    QueryFilter m_queryFilter;
    int m_examined = -1;
    int m_total = -1;
    LogRecord m_lastExamined;
    QList<Entry> m_results;
    bool m_terminated = false;
    QTimer* m_layoutTimer;
    std::array<Column, LogColumnCount> m_columns;
    LogPaneTimings m_timings;
};

} // namespace GuiLib
