// The client's normal end with work still pending for a connection of the user's connection list:
// the list registers its connections at the start, a submission waits for its server or is still on
// the wire, the root object goes as at a quit, and the next start must find the submission and send
// it. Runs in a keyring session (the list reads the passwords from the credential store).
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

constexpr int kQuitWaitMs = 30000;
// The stored connection's user and password.
const QString kQuitUser = QStringLiteral("operator");
const QString kQuitPassword = QStringLiteral("secret");

} // namespace

class tst_PendingSubmissionsAtQuit : public QObject
{
    Q_OBJECT

private slots:
    void pendingSubmissionOfAListedConnectionSurvivesTheQuit_data();
    void pendingSubmissionOfAListedConnectionSurvivesTheQuit();
};

void tst_PendingSubmissionsAtQuit::pendingSubmissionOfAListedConnectionSurvivesTheQuit_data()
{
    QTest::addColumn<bool>("serverAnswers");
    // The server does not answer: the submission waits for its connection.
    QTest::newRow("waiting for the connection") << false;
    // The server reads slowly: the quit cuts the upload off.
    QTest::newRow("cut off at the quit") << true;
}

void tst_PendingSubmissionsAtQuit::pendingSubmissionOfAListedConnectionSurvivesTheQuit()
{
    QFETCH(bool, serverAnswers);
    useFastTimings();
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    TestServer server(TorvexTestServer::FixtureBuilder().user(kQuitUser, kQuitPassword).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kQuitUser, kQuitPassword));
    if (serverAnswers)
        server.faults().setSlowRead(QStringLiteral("SubmitFile08"), kSlowUploadReadMs);
    else
        takeDown(server);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brochure.pdf"));
    {
        QFile file(path);
        const QByteArray content = serverAnswers ? incompressibleBytes(kSlowUploadSize) : QByteArray("%PDF brochure");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    // As the submitting dialog hands a submission over: to the engine, and its placeholder to the
    // jobs pane, which owns the upload.
    const ConnectionInfo connection = ClientCoreTest::listedConnection(*fixture.startOverRealEngine());
    QVERIFY(connection.isValid());
    if (serverAnswers)
        QTRY_VERIFY_WITH_TIMEOUT(ServerProxy::instance()->isConnected(connection.id()), kQuitWaitMs);
    ClientLib09::SubmitPointRecord point;
    point.serverId = int(connection.id());
    point.flowId = QStringLiteral("F1");
    point.pointId = QStringLiteral("P1");
    point.metadataXml = QStringLiteral("<ValueDescription/>");
    auto* upload = new TransferedFile(path, new TransferProgressor);
    const QList<JobInfo09> jobs {
        ServerProxy::makeSubmitJobInfo(point, upload, static_cast<TransferProgressor*>(upload->progressor()))};
    ServerProxy::instance()->submitFiles(point, jobs);
    Client09::ClientCore::jobsPane()->addJobs(jobs);
    if (serverAnswers)
        QTRY_VERIFY_WITH_TIMEOUT(upload->bytesRead() > 0, kQuitWaitMs);
    else
        QCOMPARE(upload->status(), int(TransferedFile::WaitingForConnection));
    QVERIFY(!upload->isFinished());
    QCOMPARE(storedSubmissionPaths(), QStringList {path});

    fixture.stop();
    QCOMPARE(storedSubmissionPaths(), QStringList {path});

    // The next start, with the server back, reads the list and the submission and sends it.
    server.faults().clear();
    QVERIFY(ClientCoreTest::listedConnection(*fixture.startOverRealEngine()).isValid());
    const auto completeUploads = [&server] {
        QList<TorvexTestServer::UploadRecord> complete;
        for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads()) {
            if (upload.streamComplete)
                complete << upload;
        }
        return complete;
    };
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads().size(), 1, kQuitWaitMs);
    QCOMPARE(completeUploads().first().fields.value(QStringLiteral("submitPointId")), QStringLiteral("P1"));
    QTRY_VERIFY_WITH_TIMEOUT(storedSubmissionPaths().isEmpty(), kQuitWaitMs);
    fixture.stop();
}

QTEST_MAIN(tst_PendingSubmissionsAtQuit)
#include "tst_PendingSubmissionsAtQuit.moc"
