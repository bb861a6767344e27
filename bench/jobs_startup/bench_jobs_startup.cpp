// Start-up with a large server: from the start of a process to the first paint of the jobs pane
// with the 100,000 jobs the test server on loopback lists (the client's root object over the real
// engine, as the client's tests build it; without the splash and its minimum time), against the
// time the same process then takes, with the client closed, to fill and paint a plain QTableView over
// a QStandardItemModel of the same rows with their job name, status and server.
//
//   bench/jobs_startup firstpaint_vs_standarditems ratio=<start-up / plain table> goal<=3
//
// The program serves the jobs itself and starts itself with "client <port>" three times, each in a
// settings folder of its own; the best of the runs is judged, the worst printed beside it.
#include "BenchReport.h"
#include "ClientBenchScope.h"
#include "Client/tests/ClientCoreFixture.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kStartupJobs = 100000;
constexpr int kStartupRuns = 3;
constexpr double kStartupGoal = 3.0;
const QString kStartupUser = QStringLiteral("operator");
const QString kStartupPassword = QStringLiteral("secret");

// Calls `painted` once, after the first paint of a viewport for which `ready` answers true.
class FirstPaint : public QObject
{
public:
    FirstPaint(std::function<QWidget*()> ready, std::function<void()> painted)
        : m_ready(std::move(ready)), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Paint)
            return false;
        QWidget* viewport = m_ready();
        if (viewport && watched == viewport) {
            m_done = true;
            // Timed once this paint has run.
            QMetaObject::invokeMethod(this, m_painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<QWidget*()> m_ready;
    std::function<void()> m_painted;
    bool m_done = false;
};

QAbstractItemView* jobsView()
{
    const Client09::JobsPane* pane = Client09::ClientCore::jobsPane();
    return pane ? qobject_cast<QAbstractItemView*>(pane->currentWidget()) : nullptr;
}

// The client side: prints "<start-up ms> <plain table ms> <processor ms to the first paint> <first jobs ms>".
int runClientSide(const QElapsedTimer& sinceStart, quint16 port)
{
    ClientCoreTest::clearSettings();
    ClientCoreTest::Fixture fixture;
    fixture.startOverRealEngine();
    ClientLib09::ServerProxy::instance()->addConnection(
        kStartupUser, kStartupPassword, QStringLiteral("127.0.0.1"), port, false, true);
    if (QAbstractItemView* view = jobsView())
        view->window()->show();
    double startupMs = -1;
    double startupProcessorMs = -1;
    // When the first jobs reach the pane: the part of the start-up before the jobs list streams in.
    double firstJobsMs = -1;
    const Client09::JobsPane* pane = Client09::ClientCore::jobsPane();
    if (!pane || !pane->jobModel())
        return 1;
    const QMetaObject::Connection firstJobs = QObject::connect(pane->jobModel(), &QAbstractItemModel::rowsInserted,
        [&] {
            if (firstJobsMs < 0)
                firstJobsMs = double(sinceStart.nsecsElapsed()) / 1e6;
        });
    {
        FirstPaint paint(
            [] {
                QAbstractItemView* view = jobsView();
                return view && view->model() && view->model()->rowCount() >= kStartupJobs ? view->viewport() : nullptr;
            },
            [&] {
                startupMs = double(sinceStart.nsecsElapsed()) / 1e6;
                startupProcessorMs = 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
                QApplication::exit(0);
            });
        QApplication::exec();
    }
    QObject::disconnect(firstJobs);

    // The same rows' texts, read untimed.
    const QAbstractItemModel* jobs = jobsView()->model();
    QStringList names, statuses, servers;
    for (int row = 0; row < jobs->rowCount(); ++row) {
        const JobInfo09 job = jobs->index(row, 0).data(Client09::JobRecordRole).value<JobInfo09>();
        names << job.name;
        statuses << Client09::localizedStatusName(job.status);
        servers << job.serverName;
    }
    // The client still fetches the jobs' details: the plain table is timed without that work, so the
    // client ends first, as it does when it is closed, and what it left queued runs untimed.
    fixture.stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QElapsedTimer plainTimer;
    plainTimer.start();
    QStandardItemModel model(int(names.size()), 3);
    for (int row = 0; row < names.size(); ++row) {
        model.setItem(row, 0, new QStandardItem(names.at(row)));
        model.setItem(row, 1, new QStandardItem(statuses.at(row)));
        model.setItem(row, 2, new QStandardItem(servers.at(row)));
    }
    QTableView table;
    table.setModel(&model);
    table.resize(1200, 800);
    double plainMs = -1;
    {
        FirstPaint paint([&table] { return table.viewport(); },
            [&] {
                plainMs = double(plainTimer.nsecsElapsed()) / 1e6;
                QApplication::exit(0);
            });
        table.show();
        QApplication::exec();
    }
    std::printf("%.1f %.1f %.1f %.1f\n", startupMs, plainMs, startupProcessorMs, firstJobsMs);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    ClientBenchScope::useOffscreenUnlessSet();
    QApplication application(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "client")
        return runClientSide(sinceStart, quint16(QByteArray(argv[2]).toUInt()));

    TorvexTestServer::TestServer server(TorvexTestServer::FixtureBuilder()
                                            .user(kStartupUser, kStartupPassword)
                                            .generate(4, 4, kStartupJobs, 0)
                                            .build());
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "server: %s\n", qPrintable(error));
        return 1;
    }
    double bestStartup = 0, worstStartup = 0, bestPlain = 0, worstPlain = 0;
    for (int run = 0; run < kStartupRuns; ++run) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        // This process only serves while the client runs: its processor time is the test server's.
        const std::clock_t serverBefore = std::clock();
        QProcess client;
        client.setProcessEnvironment(environment);
        client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("client"), QString::number(server.port())});
        double startup = 0, plain = 0, processor = 0, firstJobs = 0;
        const bool finished = client.waitForFinished(-1);
        const double serverMs = 1000.0 * double(std::clock() - serverBefore) / CLOCKS_PER_SEC;
        // The figures count once printed; an end that fails after them is reported, not hidden.
        if (finished && (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0))
            std::fprintf(stderr, "run %d: the client side ended abnormally (exit code %d) after its figures\n", run + 1,
                client.exitCode());
        if (!finished
            || std::sscanf(client.readAllStandardOutput().constData(), "%lf %lf %lf %lf", &startup, &plain, &processor,
                   &firstJobs) != 4
            || startup <= 0 || plain <= 0) {
            std::fprintf(stderr, "the client side failed: %s\n", client.readAllStandardError().constData());
            return 1;
        }
        // The processor time (all the client's threads) is steadier than the wall time on a busy machine.
        std::printf("run %d: first paint of the jobs pane after %.0f ms (processor %.0f ms; first jobs after %.0f ms), "
                    "plain table %.0f ms; the test server's processor time in the whole run %.0f ms\n",
            run + 1, startup, processor, firstJobs, plain, serverMs);
        bestStartup = run ? std::min(bestStartup, startup) : startup;
        worstStartup = std::max(worstStartup, startup);
        bestPlain = run ? std::min(bestPlain, plain) : plain;
        worstPlain = std::max(worstPlain, plain);
    }
    std::printf("best (worst): start-up %.0f (%.0f) ms, plain table %.0f (%.0f) ms\n", bestStartup, worstStartup,
        bestPlain, worstPlain);
    return BenchReport::row("jobs_startup", "firstpaint_vs_standarditems", bestStartup / bestPlain, kStartupGoal) ? 0 : 1;
}
