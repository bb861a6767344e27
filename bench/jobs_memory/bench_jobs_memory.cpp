// The resident memory the jobs pane adds for 100,000 jobs from two servers (its model, filter
// proxies, table, grouped and card views, the job controller's sets and a listener that takes the
// listed jobs as the messages pane does), against the same records held in a
// std::vector<JobInfo09>. Each side runs in a process of its own (the program starts itself with
// "pane" or "vector"), so neither inherits the other's heap; both build the servers' answers the
// same way, take them in and let the answers go before the memory is read.
//
//   bench/jobs_memory pane_vs_vector ratio=<memory the pane adds / memory the vector adds> goal<=2
//
// Best and worst of three runs of each side are printed; the row judges the best.
#include "BenchReport.h"
#include "ClientBenchScope.h"

#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/Shell/ClientActions.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMemoryJobs = 100000;
constexpr int kMemoryRuns = 3;
constexpr double kMemoryGoal = 2.0;
const QString kMemoryUser = QStringLiteral("operator");

// One server's answer, every text made afresh for every record as the engine reads it.
QList<JobInfo09> serverAnswer(uint server, int count)
{
    const char* const types[] = {"pdf", "tif", "jpg", "indd", "ai", "psd"};
    QList<JobInfo09> jobs;
    jobs.reserve(count);
    for (int i = 0; i < count; ++i) {
        JobInfo09 job;
        job.prefix = QStringLiteral("M%1").arg(i, 7, 10, QLatin1Char('0'));
        job.id = QString::number(server) + QLatin1Char('_') + job.prefix;
        job.connectionId = server;
        job.status = 1 + i % 7;
        job.name = QStringLiteral("artwork-%1.%2").arg(i).arg(QLatin1String(types[i % 6]));
        job.serverName = QStringLiteral("Server %1").arg(server);
        job.flowId = QStringLiteral("F%1").arg(i % 9);
        job.flowName = QStringLiteral("Flow %1").arg(i % 9);
        job.pointId = QStringLiteral("CP%1").arg(i % 6);
        job.pointName = QStringLiteral("Check point %1").arg(i % 6);
        job.checkpointName = job.pointName;
        job.userName = i % 4 ? QString(kMemoryUser) : QStringLiteral("designer%1").arg(i % 5);
        job.submittedTo = QStringLiteral("Submit point %1").arg(i % 4);
        job.state = QStringLiteral("Waiting");
        job.isJobAccessible = true;
        job.fileInfo.fileType = QLatin1String(types[i % 6]);
        job.fileInfo.setSize(4096 + i);
        job.fileInfo.modifiedTime = uint(1797000000 + i);
        job.fileInfo.modified = QStringLiteral("2026-12-%1 10:00").arg(1 + i % 28);
        job.initiatedTime = uint(1797000000 + i);
        job.initiated = job.fileInfo.modified;
        job.refreshedTime = 1797000000;
        job.refreshed = QStringLiteral("2026-12-13 10:00");
        jobs << job;
    }
    return jobs;
}

QList<QList<JobInfo09>> answers()
{
    return {serverAnswer(1, kMemoryJobs / 2), serverAnswer(2, kMemoryJobs / 2)};
}

// The pane shown with every job, in each of its views in turn.
long long paneBytes()
{
    auto* engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(engine);
    engine->addServer(QStringLiteral("Server 1"));
    engine->addServer(QStringLiteral("Server 2"));
    QWidget holder;
    Client09::ClientActions actions(nullptr);
    actions.menuBar()->setParent(&holder);
    for (int which = Client09::ClientActions::ViewToolset; which < Client09::ClientActions::ToolsetCount; ++which)
        actions.toolset(Client09::ClientActions::Toolset(which))->setParent(&holder);
    const long long before = BenchReport::residentBytes();
    long long added = -1;
    {
        Client09::JobsPane pane(nullptr);
        pane.setActions(&actions);
        QObject::connect(pane.jobController(), &Client09::JobController::filterList, &pane,
            [](Client09::Filters kind, Client09::FilterList* jobs) {
                if (kind == Client09::ListedJobsFilter)
                    jobs->taken = true;
            });
        pane.resize(1200, 800);
        pane.show();
        {
            const QList<QList<JobInfo09>> taken = answers();
            for (const QList<JobInfo09>& answer : taken) {
                pane.jobController()->mergeJobs(answer);
                pane.jobController()->recomputeConnection(answer.first().connectionId, kMemoryUser);
            }
        }
        for (int mode : {int(Client09::TableMode), int(Client09::LargeCardsMode), int(Client09::SmallCardsMode)}) {
            pane.toggleDisplay(mode);
            QApplication::processEvents();
            pane.grab();
        }
        pane.ChangeJobView(true);
        QApplication::processEvents();
        pane.grab();
        added = BenchReport::residentBytes() - before;
    }
    ClientLib09::ServerProxy::destroyInstance();
    return added;
}

long long vectorBytes()
{
    const long long before = BenchReport::residentBytes();
    std::vector<JobInfo09> records;
    {
        const QList<QList<JobInfo09>> taken = answers();
        for (const QList<JobInfo09>& answer : taken)
            records.insert(records.end(), answer.cbegin(), answer.cend());
    }
    return BenchReport::residentBytes() - before;
}

// The bytes one side added, from a process of its own; -1 when it failed.
long long runSide(const QString& side)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {side});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(side), process.readAllStandardError().constData());
        return -1;
    }
    bool isNumber = false;
    const long long bytes = process.readAllStandardOutput().trimmed().toLongLong(&isNumber);
    return isNumber ? bytes : -1;
}

} // namespace

int main(int argc, char** argv)
{
    ClientBenchScope::useOffscreenUnlessSet();
    QApplication application(argc, argv);
    ClientBenchScope::useTestSettings();
    const QString side = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (side == QLatin1String("pane") || side == QLatin1String("vector")) {
        QSettings().clear();
        const long long bytes = side == QLatin1String("pane") ? paneBytes() : vectorBytes();
        QSettings().clear();
        std::printf("%lld\n", bytes);
        return bytes > 0 ? 0 : 1;
    }

    long long paneBest = -1, paneWorst = -1, vectorBest = -1, vectorWorst = -1;
    for (int run = 0; run < kMemoryRuns; ++run) {
        const long long pane = runSide(QStringLiteral("pane"));
        const long long vector = runSide(QStringLiteral("vector"));
        if (pane <= 0 || vector <= 0)
            return 1;
        paneBest = paneBest < 0 ? pane : std::min(paneBest, pane);
        paneWorst = std::max(paneWorst, pane);
        vectorBest = vectorBest < 0 ? vector : std::min(vectorBest, vector);
        vectorWorst = std::max(vectorWorst, vector);
    }
    std::printf("%d jobs: the pane adds %.1f MB (worst %.1f MB), the vector %.1f MB (worst %.1f MB)\n", kMemoryJobs,
        double(paneBest) / 1e6, double(paneWorst) / 1e6, double(vectorBest) / 1e6, double(vectorWorst) / 1e6);
    return BenchReport::row("jobs_memory", "pane_vs_vector", double(paneBest) / double(vectorBest), kMemoryGoal) ? 0 : 1;
}
