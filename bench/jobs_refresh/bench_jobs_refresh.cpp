// Refreshing the jobs pane's job model from two servers, with 10,000 and with 100,000 jobs: one
// first merge, then 200 refreshes. Each refresh carries every current record of a server; between
// two refreshes 1% of the jobs change status, 0.5% become obsolete (the oldest, as a server that
// lets finished jobs expire reports them) and 0.5% are new. Records are built afresh for every
// refresh, as the engine reads them from the answer, and outside the timed part.
//
// - Project: JobController::mergeJobs, dropObsoleteJobs and recomputeConnection per server, with a
//   dynamically sorting QSortFilterProxyModel (by job name) on the model and a view over it as the
//   card view, and a listener that takes the listed jobs as the messages pane does. The proxy sorts
//   by modification time, as the card view does within a status: new jobs come last and expired
//   ones go from the front. (A key that scatters the jobs that come and go, such as their names,
//   costs Qt's proxy a pass over all its rows for each of them.)
// - Baseline: the same rows in a QHash and a std::vector, assigned in place (obsolete rows swapped
//   out); the same id sets rebuilt per server and in total; the row indices re-sorted by name.
//
// Rows (standard output), each judged on the best of three runs; the worst is printed beside it
// because other work may load the machine:
//   bench/jobs_refresh vs_baseline_100k ratio=<project/baseline at 100,000> goal<=3
//   bench/jobs_refresh scaling_vs_baseline ratio=<project's 100,000 / 10,000 over the baseline's> goal<=1.1
//   bench/jobs_refresh memory_refresh200_vs_10 ratio=<resident after refresh 200 / after 10> goal<=1.05
// Resident memory is read from /proc/self/statm; where there is none the row says so.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr ulong kServers[] = {101, 102};
constexpr int kRefreshes = 200;
constexpr int kMemoryEarlyRefresh = 10;
constexpr int kRuns = 3;
constexpr double kBaselineGoal = 3.0;
constexpr double kScalingGoal = 1.1;
constexpr double kMemoryGoal = 1.05;
const QString kUser = QStringLiteral("operator");
const char* const kTypes[] = {"pdf", "tif", "jpg", "indd", "ai", "psd", "docx", "zip"};
const int kStatuses[] = {JobStatusSubmitted, JobStatusProcessing, JobStatusOnHold, JobStatusAlert, JobStatusCompleted};

// What a server knows of one job; records are built from it afresh for each answer.
struct Seed
{
    int number;
    int status;
    int type;
    uint modified;
};

// One server's answer to a refresh.
struct Answer
{
    ulong server;
    QStringList obsolete;
    QList<JobInfo09> jobs;
};

JobInfo09 record(ulong server, const Seed& seed)
{
    JobInfo09 job;
    job.prefix = QStringLiteral("P%1").arg(seed.number, 7, 10, QLatin1Char('0'));
    job.id = QString::number(server) + QLatin1Char('_') + job.prefix;
    job.connectionId = uint(server);
    job.status = seed.status;
    // Names that do not follow the numbers, so the sorted order is not the arrival order.
    job.name = QStringLiteral("job-%1.%2").arg(quint32(seed.number) * 2654435761u, 8, 16, QLatin1Char('0'))
                   .arg(QLatin1String(kTypes[seed.type]));
    job.serverName = QStringLiteral("Server %1").arg(server);
    job.flowId = QStringLiteral("F%1").arg(seed.number % 7);
    job.flowName = QStringLiteral("Flow %1").arg(seed.number % 7);
    job.pointId = QStringLiteral("CP%1").arg(seed.number % 5);
    job.pointName = QStringLiteral("Check point %1").arg(seed.number % 5);
    job.userName = seed.number % 3 ? kUser : QStringLiteral("designer");
    job.state = QStringLiteral("Waiting");
    job.isJobAccessible = true;
    job.fileInfo.fileType = QLatin1String(kTypes[seed.type]);
    job.fileInfo.setSize(1000 + seed.number);
    job.fileInfo.modifiedTime = seed.modified;
    job.fileInfo.modified = QStringLiteral("2026-12-%1 10:00").arg(1 + seed.number % 28);
    job.refreshedTime = 1797000000;
    job.refreshed = QStringLiteral("2026-12-13 10:00");
    return job;
}

// The jobs of both servers and how they change, the same sequence for every run.
class Workload
{
public:
    explicit Workload(int jobs)
        : m_perServer(jobs / 2)
    {
        for (std::vector<Seed>& live : m_live) {
            for (int i = 0; i < m_perServer; ++i)
                live.push_back(newSeed());
        }
    }

    // The answers of a refresh; refresh 0 is the first merge.
    std::vector<Answer> answers(int refresh)
    {
        std::vector<Answer> answers;
        for (size_t server = 0; server < std::size(kServers); ++server) {
            Answer answer;
            answer.server = kServers[server];
            if (refresh > 0)
                change(m_live[server], answer.obsolete);
            answer.jobs.reserve(qsizetype(m_live[server].size()));
            for (const Seed& seed : m_live[server])
                answer.jobs.append(record(answer.server, seed));
            answers.push_back(std::move(answer));
        }
        return answers;
    }

private:
    Seed newSeed()
    {
        const int number = m_next++;
        return {number, kStatuses[m_random() % std::size(kStatuses)], int(m_random() % std::size(kTypes)),
            uint(1797000000 + number)};
    }

    void change(std::vector<Seed>& live, QStringList& obsolete)
    {
        const int changed = m_perServer / 100;
        const int expired = m_perServer / 200;
        for (int i = 0; i < changed; ++i) {
            Seed& seed = live[m_random() % live.size()];
            seed.status = kStatuses[(std::find(std::begin(kStatuses), std::end(kStatuses), seed.status)
                                        - std::begin(kStatuses) + 1) % std::size(kStatuses)];
        }
        for (int i = 0; i < expired; ++i)
            obsolete << QStringLiteral("P%1").arg(live[size_t(i)].number, 7, 10, QLatin1Char('0'));
        live.erase(live.begin(), live.begin() + expired);
        for (int i = 0; i < expired; ++i)
            live.push_back(newSeed());
    }

    int m_perServer;
    int m_next = 1;
    std::mt19937 m_random {20261213};
    std::vector<Seed> m_live[std::size(kServers)];
};

// The system under test: the pane's model, proxy, card view and controller.
class Project
{
public:
    Project()
        : m_controller(&m_model, &m_cardView)
    {
        m_proxy.setSourceModel(&m_model);
        m_proxy.setSortRole(Client09::JobSortRole);
        m_proxy.setDynamicSortFilter(true);
        m_proxy.sort(Client09::ModifiedColumn);
        m_cardView.setModel(&m_proxy);
        // The messages pane's filter model takes the listed jobs each time.
        QObject::connect(&m_controller, &Client09::JobController::filterList, &m_controller,
            [](Client09::Filters kind, Client09::FilterList* jobs) {
                if (kind == Client09::ListedJobsFilter)
                    jobs->taken = true;
            });
    }

    void refresh(const std::vector<Answer>& answers)
    {
        for (const Answer& answer : answers) {
            m_controller.mergeJobs(answer.jobs);
            m_controller.dropObsoleteJobs(answer.server, answer.obsolete);
            m_controller.recomputeConnection(answer.server, kUser);
        }
    }

    int rows() const { return m_model.rowCount(); }

private:
    Client09::JobModel m_model;
    QSortFilterProxyModel m_proxy;
    QTreeView m_cardView;
    Client09::JobController m_controller;
};

// The baseline: the same rows kept plainly.
class Baseline
{
public:
    void refresh(const std::vector<Answer>& answers)
    {
        for (const Answer& answer : answers) {
            for (const JobInfo09& job : answer.jobs) {
                const auto found = m_index.constFind(job.id);
                if (found != m_index.cend()) {
                    m_rows[size_t(found.value())] = job;
                } else {
                    m_index.insert(job.id, int(m_rows.size()));
                    m_rows.push_back(job);
                }
            }
            for (const QString& prefix : answer.obsolete)
                removeRow(QString::number(answer.server) + QLatin1Char('_') + prefix);
            rebuildSets(answer.server);
        }
        m_order.resize(m_rows.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) { return m_rows[size_t(a)].name < m_rows[size_t(b)].name; });
    }

    int rows() const { return int(m_rows.size()); }

private:
    struct Sets
    {
        QSet<QString> my, alert, active, finished;
    };

    void removeRow(const QString& id)
    {
        const auto found = m_index.find(id);
        if (found == m_index.end())
            return;
        const size_t row = size_t(found.value());
        m_index.erase(found);
        if (row + 1 != m_rows.size()) {
            std::swap(m_rows[row], m_rows.back());
            m_index[m_rows[row].id] = int(row);
        }
        m_rows.pop_back();
    }

    void rebuildSets(ulong server)
    {
        Sets& sets = m_sets[server];
        sets = Sets();
        for (const JobInfo09& job : m_rows) {
            if (job.connectionId != server)
                continue;
            if (job.status == JobStatusAlert)
                sets.alert.insert(job.id);
            (job.status == JobStatusCompleted ? sets.finished : sets.active).insert(job.id);
            if (job.userName == kUser)
                sets.my.insert(job.id);
        }
        m_totals = Sets();
        for (const Sets& each : std::as_const(m_sets)) {
            m_totals.my.unite(each.my);
            m_totals.alert.unite(each.alert);
            m_totals.active.unite(each.active);
            m_totals.finished.unite(each.finished);
        }
    }

    std::vector<JobInfo09> m_rows;
    QHash<QString, int> m_index;
    QMap<ulong, Sets> m_sets;
    Sets m_totals;
    std::vector<int> m_order;
};

// Resident bytes of the process; 0 where the system does not say.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

struct Run
{
    double firstMergeMs = 0;
    double refreshesMs = 0;
    qint64 residentEarly = 0;
    qint64 residentLate = 0;
    int rows = 0;
};

// The first merge and the refreshes of one store, timed apart from building the answers.
template <typename Store>
Run measure(int jobs)
{
    Run run;
    Workload workload(jobs);
    Store store;
    for (int refresh = 0; refresh <= kRefreshes; ++refresh) {
        const std::vector<Answer> answers = workload.answers(refresh);
        QElapsedTimer timer;
        timer.start();
        store.refresh(answers);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        (refresh == 0 ? run.firstMergeMs : run.refreshesMs) += ms;
        if (refresh == kMemoryEarlyRefresh)
            run.residentEarly = residentBytes();
    }
    run.residentLate = residentBytes();
    run.rows = store.rows();
    return run;
}

struct Figure
{
    double best = 1e300;
    double worst = 0;

    void add(double value)
    {
        best = std::min(best, value);
        worst = std::max(worst, value);
    }
};

void printRow(const char* figure, double ratio, double goal)
{
    std::printf("bench/jobs_refresh %s ratio=%.2f goal<=%g %s\n", figure, ratio, goal, ratio <= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Figure project10k;
    Figure project100k;
    Figure baseline10k;
    Figure baseline100k;
    Figure memory;
    for (int run = 0; run < kRuns; ++run) {
        const Run small = measure<Project>(10000);
        const Run large = measure<Project>(100000);
        const Run plainSmall = measure<Baseline>(10000);
        const Run plain = measure<Baseline>(100000);
        project10k.add(small.refreshesMs);
        baseline10k.add(plainSmall.refreshesMs);
        project100k.add(large.refreshesMs);
        baseline100k.add(plain.refreshesMs);
        if (large.residentEarly > 0)
            memory.add(double(large.residentLate) / double(large.residentEarly));
        std::fprintf(stderr,
            "run %d: project 10k first merge %.0f ms, %d refreshes %.0f ms; project 100k first merge %.0f ms, "
            "refreshes %.0f ms (%d rows); baseline 10k refreshes %.0f ms; baseline 100k first %.0f ms, refreshes %.0f ms "
            "(%d rows); resident after refresh %d %.1f MB, after %d %.1f MB\n",
            run + 1, small.firstMergeMs, kRefreshes, small.refreshesMs, large.firstMergeMs, large.refreshesMs, large.rows,
            plainSmall.refreshesMs, plain.firstMergeMs, plain.refreshesMs, plain.rows, kMemoryEarlyRefresh, double(large.residentEarly) / 1e6,
            kRefreshes, double(large.residentLate) / 1e6);
    }

    std::fprintf(stderr, "best (worst) of %d: project 10k %.0f (%.0f) ms, project 100k %.0f (%.0f) ms, "
                         "baseline 10k %.0f (%.0f) ms, baseline 100k %.0f (%.0f) ms\n",
        kRuns, project10k.best, project10k.worst, project100k.best, project100k.worst, baseline10k.best,
        baseline10k.worst, baseline100k.best, baseline100k.worst);
    const double scaling = project100k.best / project10k.best;
    const double baselineScaling = baseline100k.best / baseline10k.best;
    std::fprintf(stderr, "scaling from 10k to 100k: project %.2f, baseline %.2f\n", scaling, baselineScaling);
    printRow("vs_baseline_100k", project100k.best / baseline100k.best, kBaselineGoal);
    printRow("scaling_vs_baseline", scaling / baselineScaling, kScalingGoal);
    if (memory.worst > 0)
        printRow("memory_refresh200_vs_10", memory.best, kMemoryGoal);
    else
        std::printf("bench/jobs_refresh memory_refresh200_vs_10 not measured (no /proc/self/statm)\n");
    std::fprintf(stderr, "worst ratios: vs_baseline_100k %.2f, scaling_vs_baseline %.2f, memory %.3f\n",
        project100k.worst / baseline100k.worst,
        (project100k.worst / project10k.worst) / (baseline100k.worst / baseline10k.worst), memory.worst);
    return 0;
}
