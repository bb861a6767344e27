// Start-up with a large server: the client's root object over the real engine (as the client's tests
// build it, without the splash and its minimum time) with one connection to the test server on
// loopback, which lists 100,000 jobs. The program serves the jobs itself and starts itself with
// "client <port>" three times, each in a settings folder of its own; the best run is judged.
//
//   bench/jobs_startup alljobs_vs_fetchparsetable ratio=<...> goal<=1.2
//     from the server taking the connection's first user-jobs request to the jobs pane's first
//     paint with every job, against the sum of: libcurl posting the same user-jobs requests to the
//     same server one at a time in the same order, one libxml2 reader pass over the answers' texts,
//     and the plain table's fill and paint of the same rows
//   bench/jobs_startup firstjobs_after_connect ratio=<...> goal<=1.5
//     from the server taking the log-in check that made the connection connected to the first paint
//     that shows jobs, against the wait the engine's connection controller keeps before it asks
//   bench/jobs_startup restingmemory_vs_records ratio=<...> goal<=3
//     the client's resident memory with every job shown and 10 s idle, against the resident memory
//     of the same job records in a std::vector<JobInfo09>, in a process of its own
//   firstpaint_vs_standarditems: from process start to the first paint with every job, against the
//     plain table (a figure without a goal, kept so that its history stays comparable)
//
// Times of the two processes are compared on the steady clock, the system's monotonic clock.
#include "BenchReport.h"
#include "ClientBenchScope.h"
#include "StartupClient.h"
#include "UserJobsReplay.h"

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kJobs = 100000;
constexpr int kRuns = 3;
constexpr int kIdleMs = 10000;
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");

// What the server saw of one client run until the client had painted every job.
struct ServerView
{
    qint64 connectedNs = 0; // the log-in check that made the connection connected
    qint64 firstUserJobsNs = 0; // the first user-jobs request
    qint64 lastUserJobsNs = 0; // the last one
    QList<TorvexTestServer::ClientRequestRecord> requests; // every client request until then
    int detailRequests = 0; // of them, the additional data and metadata requests
};

ServerView serverView(const TorvexTestServer::Journal& journal, qint64 allJobsPaintNs)
{
    ServerView view;
    for (const TorvexTestServer::CallRecord& call : journal.calls()) {
        if (call.operation == QLatin1String("CheckUserNameAndPass") && call.authorised) {
            view.connectedNs = call.receivedNs;
            break;
        }
    }
    for (const TorvexTestServer::ClientRequestRecord& request : journal.clientRequests()) {
        if (request.receivedNs > allJobsPaintNs)
            break;
        view.requests << request;
        if (request.kind == ClientLib09::UserJobsRequestKind) {
            view.firstUserJobsNs = view.firstUserJobsNs ? view.firstUserJobsNs : request.receivedNs;
            view.lastUserJobsNs = request.receivedNs;
        }
        if (request.kind == ClientLib09::AdditionalDataRequestKind || request.kind == ClientLib09::MetadataRequestKind)
            ++view.detailRequests;
    }
    return view;
}

bool runClient(quint16 port, StartupClient::Figures* figures, double* serverProcessorMs)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // This process only serves while the client runs: its processor time is the test server's.
    const std::clock_t serverBefore = std::clock();
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("client"), QString::number(port)});
    const bool finished = client.waitForFinished(-1);
    *serverProcessorMs = 1000.0 * double(std::clock() - serverBefore) / CLOCKS_PER_SEC;
    // The figures count once printed; an end that fails after them is reported, not hidden.
    if (finished && (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0))
        std::fprintf(stderr, "the client side ended abnormally (exit code %d) after its figures\n", client.exitCode());
    if (!finished || !StartupClient::Figures::fromLine(client.readAllStandardOutput(), figures)) {
        std::fprintf(stderr, "the client side failed: %s\n", client.readAllStandardError().constData());
        return false;
    }
    return true;
}

double millisSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    ClientBenchScope::useOffscreenUnlessSet();
    QApplication application(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "client")
        return StartupClient::run(sinceStart, quint16(QByteArray(argv[2]).toUInt()), kJobs, kIdleMs);
    if (argc > 2 && QByteArray(argv[1]) == "records")
        return UserJobsReplay::runRecordsSide(QString::fromLocal8Bit(argv[2]));

    TorvexTestServer::TestServer server(
        TorvexTestServer::FixtureBuilder().user(kUser, kPassword).generate(4, 4, kJobs, 0).build());
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "server: %s\n", qPrintable(error));
        return 1;
    }
    const double engineWaitMs = ClientLib09::ConnectionTimings::current().refreshSoonMs;

    double bestAllJobs = -1, bestFirstJobs = -1, bestStartup = -1, bestPlain = -1, bestFetch = -1, bestPass = -1;
    long long bestResting = -1;
    QList<QByteArray> messages;
    QList<QByteArray> texts;
    for (int run = 1; run <= kRuns; ++run) {
        server.journal().clear();
        StartupClient::Figures client;
        double serverMs = 0;
        if (!runClient(server.port(), &client, &serverMs))
            return 1;
        const ServerView times = serverView(server.journal(), client.allJobsPaintNs);
        if (!times.connectedNs || !times.firstUserJobsNs) {
            std::fprintf(stderr, "run %d: the server saw no log-in check or no user-jobs request\n", run);
            return 1;
        }
        const double allJobsMs = double(client.allJobsPaintNs - times.firstUserJobsNs) / 1e6;
        const double lastRequestMs = double(times.lastUserJobsNs - times.firstUserJobsNs) / 1e6;
        const double firstJobsMs = double(client.firstJobsPaintNs - times.connectedNs) / 1e6;

        // The baselines, on the requests the engine sent in the first run.
        if (messages.isEmpty())
            messages = UserJobsReplay::requestMessages(times.requests);
        QList<QByteArray> answers;
        QElapsedTimer timer;
        timer.start();
        if (!UserJobsReplay::fetch(messages, server.url(), kUser, kPassword, &answers)) {
            std::fprintf(stderr, "run %d: curl could not fetch the user-jobs answers\n", run);
            return 1;
        }
        const double fetchMs = millisSince(timer);
        qint64 answerBytes = 0;
        for (const QByteArray& answer : std::as_const(answers))
            answerBytes += answer.size();
        texts = UserJobsReplay::answerTexts(answers);
        answers.clear();
        timer.start();
        if (texts.isEmpty() || !UserJobsReplay::readerPass(texts)) {
            std::fprintf(stderr, "run %d: the answers could not be read\n", run);
            return 1;
        }
        const double passMs = millisSince(timer);

        std::printf("run %d: connected to first jobs shown %.0f ms (the engine waits %.0f ms); first user-jobs "
                    "request to every job shown %.0f ms (the last one went at %.0f ms; %d detail requests reached the server "
                    "before that paint); curl %d answers "
                    "(%.1f MB) %.0f ms, libxml2 pass %.0f ms, plain table %.0f ms; process start to every job "
                    "shown %.0f ms (processor %.0f ms); resting memory %.1f MB; the test server's processor time "
                    "%.0f ms\n",
            run, firstJobsMs, engineWaitMs, allJobsMs, lastRequestMs, times.detailRequests, int(messages.size()),
            double(answerBytes) / 1e6, fetchMs, passMs, client.plainMs, client.startupMs, client.processorMs,
            double(client.restingBytes) / 1e6, serverMs);
        const auto keepBest = [run](double& best, double value) { best = run == 1 ? value : std::min(best, value); };
        keepBest(bestAllJobs, allJobsMs);
        keepBest(bestFirstJobs, firstJobsMs);
        keepBest(bestStartup, client.startupMs);
        keepBest(bestPlain, client.plainMs);
        keepBest(bestFetch, fetchMs);
        keepBest(bestPass, passMs);
        bestResting = run == 1 ? client.restingBytes : std::min(bestResting, client.restingBytes);
    }
    const long long records = UserJobsReplay::recordsBytes(texts);
    if (records <= 0)
        return 1;
    std::printf("best: every job shown %.0f ms after the first request, against curl %.0f + libxml2 %.0f + plain "
                "table %.0f ms; first jobs shown %.0f ms after connecting; resting memory %.1f MB, the records %.1f "
                "MB\n",
        bestAllJobs, bestFetch, bestPass, bestPlain, bestFirstJobs, double(bestResting) / 1e6, double(records) / 1e6);
    std::printf("figure: firstpaint_vs_standarditems %.2f (process start to every job shown, against the plain table)\n",
        bestStartup / bestPlain);
    bool met = BenchReport::row("jobs_startup", "alljobs_vs_fetchparsetable",
        bestAllJobs / (bestFetch + bestPass + bestPlain), 1.2);
    met = BenchReport::row("jobs_startup", "firstjobs_after_connect", bestFirstJobs / engineWaitMs, 1.5) && met;
    met = BenchReport::row("jobs_startup", "restingmemory_vs_records", double(bestResting) / double(records), 3.0)
        && met;
    return met ? 0 : 1;
}
