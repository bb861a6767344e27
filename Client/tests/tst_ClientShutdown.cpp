// The client's end while the engine delivers: a test server whose jobs keep changing, and engine
// threads that keep posting results, while the root object goes. No result may reach a deleted
// pane (run it under the asan preset too). And the end in the middle of a Save Copy As, which
// leaves nothing of the job behind.
#include "ClientCoreFixture.h"
#include "JobsPaneTestSupport.h"
#include "ProcessingTestSupport.h"

#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kWaitMs = 60000;
constexpr int kPosters = 4;

} // namespace

class tst_ClientShutdown : public QObject
{
    Q_OBJECT

private slots:
    void endsCleanlyWhileJobsStream();
    void endingDuringASaveCopyAsLeavesNothingOfTheJob();
};

void tst_ClientShutdown::endsCleanlyWhileJobsStream()
{
    useFastTimings();
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    fixture.startOverRealEngine();
    TorvexTestServer::TestServer server(TorvexTestServer::FixtureBuilder()
                                            .user(QStringLiteral("operator"), QStringLiteral("secret"))
                                            .generate(2, 2, 200, 20)
                                            .build());
    QVERIFY(server.start());
    ClientLib09::ServerProxy::instance()->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true);
    const auto rows = [] {
        const Client09::JobsPane* pane = Client09::ClientCore::jobsPane();
        const auto* view = pane ? qobject_cast<const QAbstractItemView*>(pane->currentWidget()) : nullptr;
        return view && view->model() ? view->model()->rowCount() : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(rows() > 0, kWaitMs);

    // The server's jobs change all the time, so every refresh brings changed records.
    int tick = 0;
    QTimer changes;
    connect(&changes, &QTimer::timeout, &changes, [&] {
        ++tick;
        server.updateFixture([tick](TorvexTestServer::Fixture& jobs) {
            for (TorvexTestServer::JobFixture& job : jobs.jobs)
                job.state = QStringLiteral("State %1").arg(tick);
        });
    });
    changes.start(5);

    // Engine threads of their own that post results without pause, before and after the end.
    std::atomic<bool> stop {false};
    std::atomic<int> posted {0};
    std::vector<std::thread> posters;
    for (int n = 0; n < kPosters; ++n) {
        posters.emplace_back([&] {
            while (!stop.load()) {
                ClientLib09::postResultEvent(new ClientLib09::AdditionalDataArrivedEvent(1, {}, {}));
                ++posted;
                // Paced, so that the main thread's queue does not grow without bound.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    QTRY_VERIFY_WITH_TIMEOUT(posted.load() > 1000 && tick > 5, kWaitMs);

    fixture.stop();
    const int atTheEnd = posted.load();
    QTRY_VERIFY_WITH_TIMEOUT(posted.load() > atTheEnd + 1000, kWaitMs);
    QCoreApplication::processEvents();
    stop = true;
    for (std::thread& poster : posters)
        poster.join();
    changes.stop();
    QVERIFY(!Client09::ClientCore::jobsPane());
}

// The job's download is still arriving when the client ends: neither the engine's temporary folder
// nor the folder chosen holds anything of it afterwards.
void tst_ClientShutdown::endingDuringASaveCopyAsLeavesNothingOfTheJob()
{
    useFastTimings();
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    fixture.startOverRealEngine();
    TorvexTestServer::JobFixture slow = ProcessingTest::alertJob(QStringLiteral("S"), {QStringLiteral("Approved")}, false);
    slow.content.generated.name = QStringLiteral("big.tif");
    slow.content.generated.size = 16 * 1024 * 1024;
    ProcessingTest::ConnectedServer server(QStringLiteral("First"), {slow});
    server.server().faults().setSlowRead(QStringLiteral("DownloadFile08"), 20);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    const QStringList downloadsBefore = JobsPaneTest::downloadFolders();

    QTemporaryDir chosen;
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(QDir(chosen.path()).filePath(QStringLiteral("big.tif")));
    JobInfo09 job = server.job(QStringLiteral("S"));
    Client09::ClientCore::jobsPane()->saveCopyAsHandler(&job);
    QTRY_VERIFY_WITH_TIMEOUT(JobsPaneTest::downloadFolders().size() > downloadsBefore.size(), kWaitMs);

    fixture.stop();
    QCOMPARE(JobsPaneTest::downloadFolders(), downloadsBefore);
    QCOMPARE(QDir(chosen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_ClientShutdown)
#include "tst_ClientShutdown.moc"
