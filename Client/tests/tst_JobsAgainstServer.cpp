// The job model, controller and thumbnail manager over the real engine and the Torvex test server on
// 127.0.0.1: the engine's heavy-information answers reach the thumbnail manager, and a connection
// that is disabled while its upload runs loses its jobs without a transfer thread touching a deleted
// upload (run it under the asan preset).
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Client09::JobController;
using Client09::JobModel;
using Client09::ThumbnailManager;
using ClientLib09::ServerProxy;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

const QString kServerUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
constexpr int kWaitMs = 60000;

// The jobs pane's handling of the engine's results, with the real model, controller and thumbnails.
class HeavyInfoPane : public QObject
{
public:
    HeavyInfoPane()
        : controller(&model, nullptr)
    {
    }

    // A chain in which one answer prompts the next request: the prefix list makes the pane ask for
    // the jobs, and the jobs fill the model through the controller. An event type not listed here
    // goes to QObject.
    bool event(QEvent* event) override
    {
        using namespace ClientLib09;
        // The engine's event types are not enumerators of QEvent::Type, so the switch works on the
        // plain number.
        switch (int(event->type())) {
        case AvailablePrefixListArrivedEventType: {
            const auto* prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event);
            ServerProxy::instance()->requestUserJobs(
                prefixes->serverId(), prefixes->availablePrefixes(), prefixes->alertPrefixes());
            return true;
        }
        case UserJobsArrivedEventType: {
            const auto* arrived = static_cast<UserJobsArrivedEvent*>(event);
            // Jobs can still arrive after their connection was disabled. Merging them would bring
            // back rows that removeJobsOfClosedConnections has just taken out.
            if (!ServerProxy::instance()->isEnabled(arrived->serverId()))
                return true;
            // New jobs are merged before obsolete ones go, and the recomputation comes last so
            // that it works on the final set.
            controller.mergeJobs(arrived->jobs());
            controller.dropObsoleteJobs(arrived->serverId(), arrived->obsoletePrefixes());
            controller.recomputeConnection(arrived->serverId(), arrived->userName());
            return true;
        }
        case SubmitPointsArrivedEventType: {
            const auto* points = static_cast<SubmitPointsArrivedEvent*>(event);
            if (!points->submitPoints().isEmpty())
                submitPoint = points->submitPoints().first();
            return true;
        }
        case HeavyInfoArrivedEventType:
            if (ThumbnailManager* thumbnails = ThumbnailManager::instance())
                return thumbnails->event(event);
            return true;
        case ReleaseTransferedJobEventType:
            model.releaseTransferredJob(static_cast<ReleaseTransferedJobEvent*>(event)->name());
            return true;
        default:
            return QObject::event(event);
        }
    }

    JobModel model;
    // Declared after the model because its constructor is given the model's address.
    JobController controller;
    ClientLib09::SubmitPointRecord submitPoint;
};

// The whole content is built in memory and its size cast to int, so this serves sizes below 2 GiB.
// A short write counts as failure.
bool writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(size), 'x')) == size;
}

} // namespace

class tst_JobsAgainstServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // The icon thread that the jobs' types started ends before the program does.
    void cleanupTestCase() { Client09::ThumbnailManager::shutdown(); }

    void heavyInformationFromTheServerReachesThePane();
    void disablingAConnectionWhileItsUploadRuns();

private:
    // Registers the server with the engine and has it connect; the connection's id.
    static ulong connectTo(const TestServer& server);

    std::unique_ptr<ClientLib09::ResultEventRecorder> m_receiver;
    std::unique_ptr<HeavyInfoPane> m_pane;
};

void tst_JobsAgainstServer::init()
{
    m_receiver = std::make_unique<ClientLib09::ResultEventRecorder>();
    m_pane = std::make_unique<HeavyInfoPane>();
    m_receiver->setTarget(m_pane.get());
}

void tst_JobsAgainstServer::cleanup()
{
    // The engine goes first: it is the source of the events that the recorder passes to the pane.
    ServerProxy::destroyInstance();
    m_pane.reset();
    m_receiver.reset();
}

ulong tst_JobsAgainstServer::connectTo(const TestServer& server)
{
    ServerProxy* engine = ServerProxy::instance();
    const ulong id = engine->addConnection(kServerUser, kPassword, QStringLiteral("127.0.0.1"), server.port(), false, true).id();
    engine->checkConnection(id);
    return id;
}

void tst_JobsAgainstServer::heavyInformationFromTheServerReachesThePane()
{
    TestServer server(FixtureBuilder().user(kServerUser, kPassword).generate(1, 1, 3, 1).build());
    QVERIFY(server.start());
    connectTo(server);
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->model.rowCount(), 3, kWaitMs);
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    // The spy is in place before the request, so the answer's signal cannot be missed.
    QSignalSpy ready(thumbnails, &ThumbnailManager::thumbnailReady);

    // A card's first paint asks; the answer carries the server's picture.
    JobInfo09 job = m_pane->model.itemAt(0)->job();
    // The first call asks the server and returns before the answer, which arrives through the
    // event loop that the QTRY wait runs. The later call with the same job finds the 32 x 24
    // picture and sets pictureShadow in the record passed in.
    thumbnails->jobPixmap(&job);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    QCOMPARE(ready.at(0).at(0).toString(), job.id);
    const HeavyJobInfo09 heavy = ready.at(0).at(1).value<HeavyJobInfo09>();
    QCOMPARE(heavy.thumbnail.size(), QSize(32, 24));
    QCOMPARE(thumbnails->jobPixmap(&job).size(), QSize(32, 24));
    QVERIFY(job.heavyInfo.pictureShadow);

    // With thumbnails off an answer raises nothing.
    thumbnails->setShowThumbnails(false);
    JobInfo09 other = m_pane->model.itemAt(1)->job();
    // Asked of the engine directly, so that an answer comes even though thumbnails are off.
    ServerProxy::instance()->requestHeavyInfo(&other);
    // The first event belongs to the request above, so two means that this answer has arrived too.
    // Only then does an unchanged signal count prove that it was ignored.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_receiver->eventsOf<ClientLib09::HeavyInfoArrivedEvent>().size(), 2, kWaitMs);
    QCOMPARE(ready.count(), 1);
    thumbnails->setShowThumbnails(true);
    // The answer ignored meanwhile must not have been kept either: with thumbnails on again, the
    // job still gets a picture other than the server's.
    QVERIFY(thumbnails->jobPixmap(&other).size() != QSize(32, 24));
    QVERIFY(!other.heavyInfo.pictureShadow);
}

void tst_JobsAgainstServer::disablingAConnectionWhileItsUploadRuns()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.bin"));
    // 8 << 20 bytes are 8 MiB, enough with the slowed reading below for the upload still to be
    // running when the connection is disabled.
    QVERIFY(writeFile(path, 8 << 20));
    TestServer server(FixtureBuilder().user(kServerUser, kPassword).generate(1, 1, 2, 0).build());
    // An upload that takes its time.
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 20);
    QVERIFY(server.start());
    const ulong id = connectTo(server);
    QTRY_COMPARE_WITH_TIMEOUT(m_pane->model.rowCount(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_pane->submitPoint.serverId == int(id), kWaitMs);

    auto* progressor = new TransferProgressor;
    auto* file = new TransferedFile(path, progressor);
    const QPointer<TransferedFile> upload(file);
    const JobInfo09 placeholder = ServerProxy::makeSubmitJobInfo(m_pane->submitPoint, file, progressor);
    // The row is added before the submission, so a release reported for the placeholder finds its
    // job in the model.
    m_pane->model.addJobs({placeholder});
    ServerProxy::instance()->submitFiles(m_pane->submitPoint, {placeholder});
    QTRY_VERIFY_WITH_TIMEOUT(file->status() == TransferedFile::Sending
            || file->status() == TransferedFile::SendingCompressed, kWaitMs);
    // Bytes read show that the transfer is already using the file object, the state in which
    // deleting it too early would do harm.
    QTRY_VERIFY_WITH_TIMEOUT(file->bytesRead() > 0, kWaitMs);

    ConnectionInfo connection(id);
    connection.setEnabled(false);
    // The change has to be applied before removeJobsOfClosedConnections looks for disabled
    // connections.
    connection.applySettings();
    m_pane->model.removeJobsOfClosedConnections();
    m_pane->controller.updateActualJobs();

    // The rows are gone at once, while the upload object may outlive them and is waited for.
    QCOMPARE(m_pane->model.rowCount(), 0);
    // The upload object goes once the stopped transfer that still read it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(upload.isNull(), kWaitMs);
    QVERIFY(m_pane->controller.allJobs().isEmpty());
    // Whatever the engine still reports about the upload finds no job.
    QTest::qWait(200);
    QCOMPARE(m_pane->model.rowCount(), 0);
}

QTEST_MAIN(tst_JobsAgainstServer)
#include "tst_JobsAgainstServer.moc"
