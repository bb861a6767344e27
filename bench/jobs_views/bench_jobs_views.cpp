// The jobs views with 10,000 and with 100,000 jobs, each against a baseline of plain Qt measured in
// the same run on the same data:
//
// - filter_vs_intcolumn: re-filtering the table proxy with "Alert Jobs" chosen in the filters
//   pane, against a QSortFilterProxyModel over a bare table model filtering one int column (3).
// - cardsearch_vs_regex: re-filtering with a two-word card search, against the same proxy
//   filtering one column with a regular expression (10).
// - sortsize_vs_int64column: sorting the table proxy by "Size", against the proxy sorting a 64-bit
//   column (2).
// - regroup_vs_standarditems: JobsGroupModel::ReGroupItems by "Status" and "Server", against a
//   QStandardItemModel tree grouped through a QHash (3).
// - statusmoves_vs_standarditems: the regrouping pass after 1,000 jobs changed status under
//   "Status" grouping (one batch), against the same tree moving those items between parents (5).
// - <figure>_scaling_vs_baseline: for each of the five, its scaling (the time with 100,000 jobs over
//   the time with 10,000) over its baseline's scaling in the same run (1.1): the data grows the
//   work of both alike, so only what the project adds beyond the baseline's growth is judged.
// Contenders take turns; the best of the rounds is judged.
#include "BenchReport.h"
#include "ClientBenchScope.h"

#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <map>
#include <string>

using namespace Client09;

namespace {

const std::string kProgram = "jobs_views";
constexpr int kMoves = 1000;

QList<JobInfo09> makeJobs(int count)
{
    QRandomGenerator random{quint32(count)};
    const QStringList kinds{"brochure", "invoice", "poster", "catalogue", "flyer", "report"};
    QList<JobInfo09> jobs;
    jobs.reserve(count);
    for (int i = 0; i < count; ++i) {
        JobInfo09 job;
        const uint connection = uint(random.bounded(1, 5));
        job.id = QStringLiteral("%1_J%2").arg(connection).arg(i);
        job.prefix = QStringLiteral("J%1").arg(i);
        job.connectionId = connection;
        job.serverName = QStringLiteral("Server %1").arg(connection);
        job.status = random.bounded(1, 8);
        job.name = QStringLiteral("%1-%2.pdf").arg(kinds.at(random.bounded(int(kinds.size())))).arg(i);
        job.userName = QStringLiteral("user%1").arg(random.bounded(20));
        job.flowName = QStringLiteral("Flow %1").arg(random.bounded(30));
        job.checkpointName = QStringLiteral("Checkpoint %1").arg(random.bounded(10));
        job.fileInfo.fileType = QStringLiteral("pdf");
        job.fileInfo.size = qint64(random.bounded(1 << 30)) * 4;
        job.fileInfo.sizeKnown = true;
        job.fileInfo.modified = QStringLiteral("01/02/26 10:%1").arg(i % 60);
        jobs << job;
    }
    return jobs;
}

// The baseline's table: one int, one 64-bit and one text column.
class BareTable : public QAbstractTableModel
{
public:
    explicit BareTable(const QList<JobInfo09>& jobs)
    {
        for (const JobInfo09& job : jobs) {
            m_status << job.status;
            m_size << job.fileInfo.size;
            m_name << job.name;
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_status.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        switch (index.column()) {
        case 0:
            return m_status.at(index.row());
        case 1:
            return m_size.at(index.row());
        default:
            return m_name.at(index.row());
        }
    }

private:
    QList<int> m_status;
    QList<qint64> m_size;
    QStringList m_name;
};

class IntFilter : public QSortFilterProxyModel
{
public:
    int wanted = JobStatusAlert;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return sourceModel()->index(row, 0, parent).data().toInt() == wanted;
    }
};

BaseFilterItem* fixedItem(FilterPane& pane, int type)
{
    for (QTreeWidgetItemIterator it(&pane); *it; ++it) {
        auto* item = dynamic_cast<BaseFilterItem*>(*it);
        if (item && !dynamic_cast<ServerFilterItem*>(item) && item->filterType() == type)
            return item;
    }
    return nullptr;
}

void groupBy(const QStringList& columns)
{
    QSettings settings;
    settings.remove(QStringLiteral("JobsPane/ShownColumnGroup"));
    for (const QString& column : columns)
        settings.setValue(QStringLiteral("JobsPane/ShownColumnGroup/") + column, true);
}

// The baseline tree: one level per text, leaves appended, groups found through a QHash per level.
void buildTree(QStandardItemModel& tree, const QList<JobInfo09>& jobs, bool withServer)
{
    tree.clear();
    QHash<QString, QStandardItem*> groups;
    for (const JobInfo09& job : jobs) {
        QString key = localizedStatusName(job.status);
        QStandardItem* parent = groups.value(key);
        if (!parent) {
            parent = new QStandardItem(key);
            tree.appendRow(parent);
            groups.insert(key, parent);
        }
        if (withServer) {
            const QString serverKey = key + QLatin1Char('\n') + job.serverName;
            QStandardItem* server = groups.value(serverKey);
            if (!server) {
                server = new QStandardItem(job.serverName);
                parent->appendRow(server);
                groups.insert(serverKey, server);
            }
            parent = server;
        }
        parent->appendRow(new QStandardItem(job.name));
    }
}

struct Measure
{
    double ours;
    double baseline;
};

using Times = std::map<std::string, Measure>;

bool judge(const std::string& figure, int jobs, const Measure& measure, double goal)
{
    std::printf("%s with %d jobs: %.2f ms against %.2f ms\n", figure.c_str(), jobs, measure.ours, measure.baseline);
    return BenchReport::row(kProgram, figure + "_" + std::to_string(jobs), measure.ours / measure.baseline, goal);
}

Measure pair(const std::vector<BenchReport::Contender>& contenders, int rounds)
{
    const std::vector<double> best = BenchReport::bestMilliseconds(contenders, rounds);
    return {best.at(0), best.at(1)};
}

bool runSize(int count, int rounds, Times& times)
{
    const QList<JobInfo09> records = makeJobs(count);
    JobModel jobs;
    jobs.addJobs(records);
    BareTable bare(records);

    FilterPane pane(nullptr);
    pane.changeView(JobsView);
    SearchWidget search(nullptr, 190);
    search.changeView(JobsView);
    JobTableFilterModel table;
    table.setDynamicSortFilter(true);
    table.setSortRole(JobSortRole);
    table.setSourceModel(&jobs);
    table.setFilterPane(&pane);
    table.setSearchWidget(&search);
    bool met = true;

    // Filter "Alert Jobs".
    pane.setCurrentItem(fixedItem(pane, AlertJobsFilter));
    search.settingsAction(SearchWidget::JobNameField)->setChecked(false);
    search.settingsAction(SearchWidget::JobCardField)->setChecked(false);
    IntFilter intFilter;
    intFilter.setSourceModel(&bare);
    // The proxies filter when they are next asked.
    Measure filter = pair({{[&] { table.RefreshModel(); table.rowCount(); }},
                           {[&] { intFilter.invalidate(); intFilter.rowCount(); }}},
        rounds);
    met &= judge("filter_vs_intcolumn", count, filter, 3);
    times["filter_vs_intcolumn"] = filter;

    // A two-word search of the cards that finds nothing, so every text of every job is read.
    pane.setCurrentItem(fixedItem(pane, AllJobsFilter));
    search.settingsAction(SearchWidget::JobCardField)->setChecked(true);
    search.setText(QStringLiteral("zebra quartz"));
    QSortFilterProxyModel regex;
    regex.setSourceModel(&bare);
    regex.setFilterKeyColumn(2);
    regex.setFilterRegularExpression(
        QRegularExpression(QStringLiteral("zebra|quartz"), QRegularExpression::CaseInsensitiveOption));
    Measure searching = pair({{[&] { table.RefreshModel(); table.rowCount(); }},
                              {[&] { regex.invalidate(); regex.rowCount(); }}},
        rounds);
    met &= judge("cardsearch_vs_regex", count, searching, 10);
    times["cardsearch_vs_regex"] = searching;

    // Sorting by size, from the source order.
    search.setText(QString());
    table.RefreshModel();
    QSortFilterProxyModel sizes;
    sizes.setSourceModel(&bare);
    Measure sorting = pair({{[&] { table.sort(SizeColumn); }, [&] { table.sort(-1); }},
                            {[&] { sizes.sort(1); }, [&] { sizes.sort(-1); }}},
        rounds);
    met &= judge("sortsize_vs_int64column", count, sorting, 2);
    times["sortsize_vs_int64column"] = sorting;

    // Regrouping by status and server.
    groupBy({"Status", "Server"});
    JobsGroupModel groups(&jobs);
    QStandardItemModel tree;
    Measure regroup = pair({{[&] { groups.ReGroupItems(); }}, {[&] { buildTree(tree, records, true); }}}, rounds);
    met &= judge("regroup_vs_standarditems", count, regroup, 3);
    times["regroup_vs_standarditems"] = regroup;

    // 1,000 jobs between Alert and another status, under status grouping; each round moves them
    // one way, the next back.
    groupBy({"Status"});
    groups.ReGroupItems();
    buildTree(tree, records, false);
    QList<JobItem*> moved;
    QList<QStandardItem*> movedItems;
    QHash<QString, QStandardItem*> statusGroups;
    for (int row = 0; row < tree.rowCount(); ++row)
        statusGroups.insert(tree.item(row)->text(), tree.item(row));
    const QString alertName = localizedStatusName(JobStatusAlert);
    for (int i = 0; i < count && moved.size() < kMoves; i += count / kMoves) {
        JobItem* item = jobs.itemAt(i);
        if (item->job().status == JobStatusAlert)
            continue;
        moved << item;
        QStandardItem* group = statusGroups.value(localizedStatusName(item->job().status));
        for (int child = 0; child < group->rowCount(); ++child) {
            if (group->child(child)->text() == item->job().name) {
                movedItems << group->child(child);
                break;
            }
        }
    }
    QHash<const JobItem*, int> homes;
    for (const JobItem* item : moved)
        homes.insert(item, item->job().status);
    // The records change and the job model reports them untimed; the grouped model's regrouping
    // pass over the gathered changes is timed.
    const auto changeStatus = [&] {
        for (JobItem* item : moved) {
            JobInfo09 job = item->job();
            job.status = job.status == JobStatusAlert ? homes.value(item) : int(JobStatusAlert);
            item->setJob(job);
        }
        jobs.reportChanged(moved);
    };
    const auto moveJobs = [&] { groups.applyPendingChanges(); };
    QHash<QStandardItem*, QStandardItem*> treeHomes;
    for (QStandardItem* item : movedItems)
        treeHomes.insert(item, item->parent());
    QStandardItem* alertGroup = statusGroups.value(alertName);
    const auto moveItems = [&] {
        for (QStandardItem* item : movedItems) {
            QStandardItem* from = item->parent();
            QStandardItem* to = from == alertGroup ? treeHomes.value(item) : alertGroup;
            to->appendRow(from->takeRow(item->row()));
        }
    };
    Measure moves = pair({{moveJobs, changeStatus}, {moveItems}}, rounds * 2);
    met &= judge("statusmoves_vs_standarditems", count, moves, 5);
    times["statusmoves_vs_standarditems"] = moves;
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    ClientBenchScope::useOffscreenUnlessSet();
    QApplication application(argc, argv);
    ClientBenchScope::useTestSettings();
    QSettings().clear();
    auto* engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(engine);
    for (int server = 0; server < 4; ++server)
        engine->addServer(QStringLiteral("Server %1").arg(server + 1));

    Times small;
    Times large;
    // The scaling figures divide two best times, so both need rounds enough to reach their floor on a
    // loaded machine.
    bool met = runSize(10000, 15, small);
    met &= runSize(100000, 5, large);
    for (const auto& [figure, time] : small) {
        const double ours = large.at(figure).ours / time.ours;
        const double baseline = large.at(figure).baseline / time.baseline;
        std::printf("%s scaling from 10,000 to 100,000 jobs: %.2f against the baseline's %.2f\n", figure.c_str(), ours,
            baseline);
        met &= BenchReport::row(kProgram, figure + "_scaling_vs_baseline", ours / baseline, 1.1);
    }
    QSettings().clear();
    ClientLib09::ServerProxy::destroyInstance();
    return met ? 0 : 1;
}
