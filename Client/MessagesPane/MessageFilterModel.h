#pragma once

#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/SharedJobRecord.h"

#include "Mantlelib/Logging/LogRecord.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace Client09 {

class FilterPane;
class SearchWidget;
struct FilterList;

// The message on one line as the pane shows and searches it: localized for the context "Logging",
// each CR LF and then each remaining CR or LF replaced by one blank (nothing else changes).
QString flattenedLogMessage(const LogRecord& record);

// The proxy between the messages pane's log model and one of its views (the card view's or the
// table view's). A row passes three tests in order: the filter chosen in the filters pane for the
// messages view, the table header's column filters (table view only) and the search words.
//
// Filter: a chosen server item passes that server's messages whatever its id; otherwise the
// `Filters` value decides (group items and "All ..." pass all, All Jobs those naming a job, the
// job lists those whose job key is in the job controller's set, a custom filter those whose job it
// accepts, the message types those of exactly that type). The job-key sets are copied whenever
// the job controller publishes them and take effect at the next filtering. A custom filter rejects
// every message until the job controller's map of all jobs has arrived; the map is read only, and
// dropped when the controller announces it is gone (a null map).
//
// The chosen filter, the search words and the checked search fields are cached by RefreshModel,
// which runs when the filters pane's selection changes, when the search runs and when the proxy
// is activated; an inactive proxy, or one asked while the search box shows the jobs view, keeps
// its cache. Search words are matched here, never sent to the servers. Main thread.
class MessageFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    MessageFilterModel(bool cardView, QObject* parent);
    ~MessageFilterModel() override;

    // Borrowed, as the messages pane hands them over; either may be null.
    void setFilterPane(FilterPane* filterPane);
    void setSearchWidget(SearchWidget* searchWidget);

    bool isCardView() const { return m_cardView; }
    bool isActive() const { return m_active; }
    // Activating runs RefreshModel.
    void setActive(bool active);

    // The text an empty view shows: the log model's status while no messages were loaded (as the
    // status bar shows it), no messages at all, messages hidden by the filter, or by the search;
    // empty otherwise.
    QString emptyViewText() const;
    // Fills `settings` with the checked state of the search fields 3, 2, 4, 5 and 6 and returns
    // the search words of the messages view (nothing without a search widget).
    QStringList readSearchSettings(QMap<int, bool>& settings) const;

    // The job controller's map of all jobs that the custom filters read; null while none is kept.
    const QMap<QString, SharedJobRecord>* jobsData() const { return m_jobs; }

    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    void RefreshModel();
    // Copies the set of a job filter and marks it taken.
    void filterList(Client09::Filters kind, Client09::FilterList* jobs);
    // Keeps the map (see Messanger::AllJobsData); null forgets it.
    void SetJobsData(QMap<QString, SharedJobRecord>* jobs);

private:
    bool passesFilter(const LogRecord& record) const;
    bool passesHeaderFilters(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesSearch(const LogRecord& record) const;

    QPointer<FilterPane> m_filterPane;
    QPointer<SearchWidget> m_searchWidget;
    const bool m_cardView;
    bool m_active = true;
    QStringList m_terms;
    QMap<int, bool> m_settings;
    int m_filterType = 0;
    ulong m_serverFilter = 0;
    QHash<int, QSet<QString>> m_jobSets;
    // Not owned: the job controller's map, kept from one AllJobsData to the next; the controller
    // sends null before the map goes.
    const QMap<QString, SharedJobRecord>* m_jobs = nullptr;
};

} // namespace Client09
