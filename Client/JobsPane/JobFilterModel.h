#pragma once

#include "ClientLib/Sources/JobInfo09.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStringMatcher>

#include <optional>
#include <vector>

namespace Client09 {

class FilterPane;
class SearchWidget;

// What a job view shows of the jobs: the base of the card, table and grouped proxies. A job passes
// when the filter chosen in the filters pane for the jobs view lets it through and, when the search
// field searches the job name or card, when one of the typed words is found in those texts (ignoring
// case). The inputs are read by RefreshModel only; rows that arrive or change in between are judged
// with the inputs last read. Without a filters pane or search widget every job passes that test.
//
// Each filtering pass (a refresh, or a batch of rows the source inserts or changes) reads a
// connection's user name once and the clock once, and builds a job's search texts once. Records are
// read in place through the source's items where the source is a job model, whose rows' status and
// connection are also kept until the source changes. Main thread.
class JobFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit JobFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sourceModel) override;

    // Set by the jobs pane before the first refresh; borrowed.
    void setFilterPane(FilterPane* filterPane) { m_filterPane = filterPane; }
    void setSearchWidget(SearchWidget* searchWidget) { m_searchWidget = searchWidget; }

    // While the search field serves the jobs view: whether it searches the job name and the job card
    // (stored into the flags) and its words. Otherwise an empty list, the flags left as they were.
    QStringList searchState(bool* searchName, bool* searchCard) const;

    // The filter and the search as last read by RefreshModel.
    bool acceptsByFilter(const JobInfo09& job) const;
    bool acceptsBySearch(const JobInfo09& job) const;

    // What a view without rows shows: why it has none, or an empty text.
    QString emptyViewText() const;

    // The band of a table or group row: orange shades for Alert jobs (darker where the card routes
    // the job itself), blue for the others and for group rows; odd rows lighter.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Over the job model, every row's: the row is not mapped (a tree view asks each row at a layout).
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    // Reads the filter and the search again and filters everything anew; ignored while the search
    // field serves another view.
    void RefreshModel();

signals:
    // At the end of every refresh.
    void invalidateFilters();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

    // The record of a source row, read in place when the source keeps one; null for a row without a
    // record. `buffer` holds a copy where the record could only be copied out (none is made else).
    using RecordCopy = std::optional<JobInfo09>;
    virtual const JobInfo09* sourceRecord(const QModelIndex& sourceIndex, RecordCopy& buffer) const;
    // The base rule: the filter, then the search.
    bool acceptsJob(const JobInfo09& job) const;
    bool sourceIsJobModel() const { return m_sourceIsJobModel; }
    // Counts the changes of the source: anything read of it under another number is stale.
    quint64 sourceGeneration() const { return m_sourceGeneration; }

private:
    // The state read once per filtering pass; stale after any change of the inputs or the source.
    struct Pass
    {
        bool fresh = false;
        QDateTime now;
        QHash<ulong, QString> userNames;
    };
    // What the filter needs of most jobs, kept per source row of a job model until the source
    // changes, so choosing another filter reads no record again.
    struct RowFacts
    {
        quint64 generation = 0;
        int status = 0;
        ulong connectionId = 0;
    };
    const RowFacts& rowFacts(int sourceRow, const QModelIndex& sourceIndex) const;
    // The filter's answer from the status and connection alone; none when it needs the record.
    std::optional<bool> acceptsByFacts(int status, ulong connectionId) const;
    bool searchActive() const;
    // Whether one of the search words is in the text, ignoring case.
    bool holdsSearchWord(const QString& text) const;

    const Pass& pass() const;
    void startPass();
    void sourceChanging();

    FilterPane* m_filterPane = nullptr;
    SearchWidget* m_searchWidget = nullptr;
    // The words, each matched ignoring case as QString::contains does, prepared once per refresh.
    struct SearchWord
    {
        QStringMatcher matcher;
        qsizetype size = 0;
    };
    std::vector<SearchWord> m_searchWords;
    // A job's search texts, filled again for each job so that a pass allocates the list once.
    mutable QStringList m_searchTexts;
    bool m_searchName = false;
    bool m_searchCard = false;
    int m_filterType = 0;
    // The connection id of a chosen server item (0 without one), read with the filter type.
    ulong m_serverFilter = 0;
    bool m_sourceIsJobModel = false;
    mutable Pass m_pass;
    quint64 m_sourceGeneration = 1;
    mutable QList<RowFacts> m_rowFacts;
};

} // namespace Client09
