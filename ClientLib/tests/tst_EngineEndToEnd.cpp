// The engine driven headless through its facade alone, as the client does, against two servers.
#include "ConnectionTestSupport.h"

#include "ClientLib/TestSupport/EngineAnswers.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

using ClientLib09::ServerProxy;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

const QString kEngineUser = QStringLiteral("operator");
const QString kEnginePassword = QStringLiteral("secret");
// Two minutes is an upper limit for each wait, not a delay: the QTRY macros go on as soon as their
// condition holds.
constexpr int kEngineWaitMs = 120000;
constexpr qint64 kOneGiB = 1024ll * 1024 * 1024;

// Only six bytes are written, at the middle; resize() makes the rest read as zeros, so even 1 GiB
// is made quickly. The size must be at least 12, or the marker would run past the end and lengthen
// the file.
bool writeSparseUpload(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return false;
    return file.seek(size / 2) && file.write("middle", 6) == 6;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The interface's side of an upload.
struct Upload
{
    // The file is given the progressor's address, so the progressor is declared first: it is built
    // before the file and destroyed after it.
    explicit Upload(const QString& path) : file(path, &progressor) {}
    TransferProgressor progressor;
    TransferedFile file;
};

} // namespace

class tst_EngineEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoServersThroughTheFacade();

private:
    ClientLib09::ResultEventRecorder m_receiver;
    PaneStandIn m_pane;
};

// Runs before the first ServerProxy::instance() call of this test, so the recorder and the short
// timings are in place when the engine starts.
void tst_EngineEndToEnd::initTestCase()
{
    m_receiver.setTarget(&m_pane);
    useFastTimings();
    useFastTransferTimings();
}

// The engine goes while m_receiver and m_pane still exist, since they are members of the test
// object.
void tst_EngineEndToEnd::cleanupTestCase()
{
    ServerProxy::destroyInstance();
}

// One long scenario whose steps build on each other: the ids, the submit points and the job taken
// from the second server are reused further down. Each step waits for the engine's answer, then
// checks what the server recorded in its journal.
void tst_EngineEndToEnd::twoServersThroughTheFacade()
{
    QTemporaryDir dir;
    // The third number given to generate() is the count of jobs expected below: 40 here and 5 on
    // the second server. Of the 30 log messages, every tenth is ill-formed.
    TestServer first(FixtureBuilder().user(kEngineUser, kEnginePassword).generate(2, 3, 40, 5).generateLogMessages(30, 10).build());
    TestServer second(FixtureBuilder().user(kEngineUser, kEnginePassword).generate(1, 1, 5, 1).build());
    // Both servers must be started before the connections are added, as their ports are read from
    // them there.
    QVERIFY(first.start());
    QVERIFY(second.start());

    ServerProxy* proxy = ServerProxy::instance();
    const ulong a = proxy->addConnection(kEngineUser, kEnginePassword, QStringLiteral("127.0.0.1"), first.port(), false, true).id();
    const ulong b = proxy->addConnection(kEngineUser, kEnginePassword, QStringLiteral("localhost"), second.port(), false, true).id();
    QTRY_VERIFY_WITH_TIMEOUT(proxy->isConnected(a) && proxy->isConnected(b), kEngineWaitMs);

    // Jobs: the flows layout, then the user jobs of the announced prefixes.
    PaneStandIn& pane = m_pane;
    QTRY_COMPARE_WITH_TIMEOUT(pane.jobs.value(a).size(), 40, kEngineWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pane.jobs.value(b).size(), 5, kEngineWaitMs);
    // The uploads below take their submit point with value(), which would give an empty record if
    // the points had not arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(pane.submitPoints.contains(a) && pane.submitPoints.contains(b), kEngineWaitMs);

    // Uploads: a 1 GiB file and a folder to the first server.
    const QString bigPath = dir.filePath(QStringLiteral("big.bin"));
    QVERIFY(writeSparseUpload(bigPath, kOneGiB));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    QVERIFY(writeFile(folder + QStringLiteral("/one.txt"), "one"));
    QVERIFY(writeFile(folder + QStringLiteral("/inner/two.txt"), "two"));
    Upload big(bigPath);
    Upload tree(folder);
    const ClientLib09::SubmitPointRecord pointA = pane.submitPoints.value(a);
    const JobInfo09 bigJob = ServerProxy::makeSubmitJobInfo(pointA, &big.file, &big.progressor);
    const JobInfo09 treeJob = ServerProxy::makeSubmitJobInfo(pointA, &tree.file, &tree.progressor);
    proxy->submitFiles(pointA, {bigJob, treeJob});

    // An upload to the second server is cut off mid-way once; its retry arrives whole, once.
    const QString cutPath = dir.filePath(QStringLiteral("cut.bin"));
    QVERIFY(writeSparseUpload(cutPath, 64ll << 20));
    // 4 << 20 is 4194304 bytes, a sixteenth of the 64 MiB file, so the connection breaks well
    // inside the upload. The fault is set before the file is submitted.
    second.faults().setDropAfterBytes(QStringLiteral("SubmitFile08"), 4 << 20);
    Upload cut(cutPath);
    std::atomic<bool> failedOnce {false};
    // The direct connection runs the check in the thread that emits the signal, at the moment of
    // the change, so a retry cannot overwrite the Error status before it is seen. The flag is
    // atomic because that may be another thread, and once true it stays true.
    connect(&cut.file, &TransferedFile::StatusChanged, &cut.file,
        [&] { failedOnce = failedOnce || cut.file.status() == TransferedFile::Error; }, Qt::DirectConnection);
    const ClientLib09::SubmitPointRecord pointB = pane.submitPoints.value(b);
    const JobInfo09 cutJob = ServerProxy::makeSubmitJobInfo(pointB, &cut.file, &cut.progressor);
    proxy->submitFiles(pointB, {cutJob});
    QTRY_VERIFY_WITH_TIMEOUT(failedOnce.load(), kEngineWaitMs);
    // Lifted only after the failure was seen, so that a retry can get through.
    second.faults().clear();

    // The journals are read only after all three jobs were released, when their uploads have
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(bigJob.id) && m_receiver.released().contains(treeJob.id)
            && m_receiver.released().contains(cutJob.id), kEngineWaitMs);
    const auto uploadsA = first.journal().uploads();
    QCOMPARE(uploadsA.size(), 2);
    for (const auto& upload : uploadsA)
        QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    // The two uploads may arrive in either order. The big file is a single entry while the folder
    // brings more, so the entry count tells them apart.
    const auto bigUpload = uploadsA.first().entries.size() == 1 ? uploadsA.first() : uploadsA.last();
    QCOMPARE(bigUpload.entries.first().dataSha256, fileSha256(bigPath));
    int completeOnB = 0;
    // The broken attempt may be in the journal too, so only whole streams count. A file sent twice
    // would give 2.
    for (const auto& upload : second.journal().uploads())
        completeOnB += upload.streamComplete ? 1 : 0;
    QCOMPARE(completeOnB, 1);

    // Download a job of the second server.
    JobInfo09 job = pane.jobs.value(b).first();
    proxy->downloadJob(&job, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.downloads().size(), 1, kEngineWaitMs);
    QVERIFY(QFileInfo::exists(m_receiver.downloads().first().second));

    // Lock, see the lock as this user's own, unlock.
    QVERIFY(ClientLib09::waitForJobLockChange(job, 1).done);
    const ClientLib09::JobLockAnswer own = ClientLib09::waitForJobLock(job);
    QVERIFY(!own.lockedByOther);
    QVERIFY(own.owner.startsWith(kEngineUser));
    QVERIFY(ClientLib09::waitForJobLockChange(job, 0).done);

    // Push it on.
    ClientLib09::PushJobRecord push;
    push.serverId = int(b);
    push.jobPrefix = job.prefix;
    push.flowId = job.flowId;
    push.checkPointId = job.pointId;
    push.jobName = job.name;
    QVERIFY(proxy->pushJobs({push}));
    // The journal shows that the push reached the server, which the return value above does not.
    QTRY_COMPARE_WITH_TIMEOUT(second.journal().pushes().size(), 1, kEngineWaitMs);

    // A replacement that no interface object keeps: the engine frees it once it has ended.
    const QString replacementPath = dir.filePath(QStringLiteral("replacement.txt"));
    QVERIFY(writeFile(replacementPath, "replacement"));
    auto progressor = std::make_unique<TransferProgressor>();
    auto replacement = std::make_unique<TransferedFile>(replacementPath, progressor.get());
    // Taken before the file is moved away; a QPointer turns null when its object is destroyed,
    // which lets the test see the engine free it.
    const QPointer<TransferedFile> replacementFile(replacement.get());
    proxy->replaceJob(push, std::make_unique<ClientLib09::OwnedUploadFile>(std::move(replacement), std::move(progressor)));
    // A replacement is released under connection id and job prefix: id 2 and prefix P1 would give
    // "2_P1".
    const QString replacedKey = QStringLiteral("%1_%2").arg(b).arg(job.prefix);
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(replacedKey), kEngineWaitMs);
    // Waited for separately, since the file may be destroyed a little after the release is
    // announced.
    QTRY_VERIFY_WITH_TIMEOUT(replacementFile.isNull(), kEngineWaitMs);
    QCOMPARE(second.journal().uploads().last().operation, QStringLiteral("ReplaceFile08"));

    // Log messages of the first server: every tenth one is ill-formed.
    using ClientLib09::LogQueryKind;
    QCOMPARE(ClientLib09::waitForLogAnswer(a, LogQueryKind::Count, QStringLiteral("select count(id) from logmessages")).number, 30);
    const QString all = QStringLiteral("select id from logmessages order by id");
    // The count above includes the ill-formed messages, but the records leave them out: 30 less 3
    // is 27. The second server was built without log messages, so its list is empty.
    QCOMPARE(ClientLib09::waitForLogAnswer(a, LogQueryKind::Records, all).records.size(), 27);
    QVERIFY(ClientLib09::waitForLogAnswer(b, LogQueryKind::Records, all).records.isEmpty());

    QVERIFY(proxy->removeConnection(a));
    QVERIFY(proxy->removeConnection(b));
}

QTEST_GUILESS_MAIN(tst_EngineEndToEnd)
#include "tst_EngineEndToEnd.moc"
