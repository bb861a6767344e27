#include "TransferTestSupport.h"

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferManager.h"
#include "ClientLib/Sources/TransferTimings.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <memory>
#include <vector>

using namespace ClientLib09;
using namespace TorvexTestServer;

namespace {

// The queue trace the transfer managers gave while a QueueTraceRecorder lived: "<category> <type>
// <text>" per message.
QMutex g_traceMutex;
QStringList g_trace;

void recordQueueTrace(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("Waiting files count")) && !message.startsWith(QLatin1String("Remove scheduled")))
        return;
    const QMutexLocker lock(&g_traceMutex);
    g_trace << QStringLiteral("%1 %2 %3").arg(QLatin1String(context.category)).arg(int(type)).arg(message);
}

class QueueTraceRecorder
{
public:
    explicit QueueTraceRecorder(const QString& rules)
    {
        QLoggingCategory::setFilterRules(rules);
        g_trace.clear();
        m_previous = qInstallMessageHandler(recordQueueTrace);
    }
    ~QueueTraceRecorder()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QStringList trace() const
    {
        const QMutexLocker lock(&g_traceMutex);
        return g_trace;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// For managers made afterwards: a failed upload waits a minute before it is tried again.
void useLongRetryDelays()
{
    TransferTimings timings = TransferTimings::current();
    timings.firstRetryDelayMs = 60000;
    timings.longestRetryDelayMs = 60000;
    TransferTimings::setCurrent(timings);
}

} // namespace

class tst_TransferManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void retryDelayDoublesUpToTheLongest_data();
    void retryDelayDoublesUpToTheLongest();

    void twoRunAtOnceAndTheThirdWaits();
    void disconnectedManagerKeepsTransfersWaiting();
    void cancelDropsWaitingTransfersAtOnce();
    void queueTraceIsToldOnlyWhenAskedFor_data();
    void queueTraceIsToldOnlyWhenAskedFor();
    void failedUploadIsRetriedWithoutFurtherTransfers();
    void uploadRefusedSeveralTimesSucceedsInTheEnd();
    void retryWaitsForItsBackOff();
    void cancelledRetryEndsAtItsNextTurn();
    void failedTryIsRemovedBeforeItsEndIsHandled();
    void cancelledBeforeItsTurnIsReleasedWithoutCall();
    void failedDownloadIsNotRetried();
    void finishedTransfersAreCleanedUp_data();
    void finishedTransfersAreCleanedUp();
    void destructionCancelsRunningUploadWhichEndsInTheBackground();
    void deliveredUploadWhoseFileWentEndsAtDestruction();

private:
    TransferedFile* makeFile(const QString& name, int size = 1000);
    SubmitInfo* submission(TransferedFile* file, const QString& name);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<ServerConnection> m_connection;
    std::vector<std::unique_ptr<TransferedFile>> m_files;
    ResultEventRecorder m_receiver;
    QTemporaryDir m_folder;
};

void tst_TransferManager::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_TransferManager::init()
{
    useFastTransferTimings();
    m_server = std::make_unique<TestServer>();
    prepareTransferServer(*m_server);
    QVERIFY(m_server->start());
    m_connection = connectedTo(*m_server);
    QVERIFY(m_connection);
    m_receiver.clear();
}

void tst_TransferManager::cleanup()
{
    m_files.clear();
    m_connection.reset();
    m_server.reset();
}

TransferedFile* tst_TransferManager::makeFile(const QString& name, int size)
{
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size)
        return nullptr;
    file.close();
    m_files.push_back(std::make_unique<TransferedFile>(file.fileName(), nullptr));
    return m_files.back().get();
}

SubmitInfo* tst_TransferManager::submission(TransferedFile* file, const QString& name)
{
    return new SubmitInfo(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), file, name);
}

void tst_TransferManager::retryDelayDoublesUpToTheLongest_data()
{
    QTest::addColumn<int>("failedAttempts");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("first failure") << 1 << 1500;
    QTest::newRow("second") << 2 << 3000;
    QTest::newRow("fifth") << 5 << 24000;
    QTest::newRow("sixth") << 6 << 48000;
    QTest::newRow("seventh is capped") << 7 << 60000;
    QTest::newRow("hundredth") << 100 << 60000;
}

void tst_TransferManager::retryDelayDoublesUpToTheLongest()
{
    QFETCH(int, failedAttempts);
    QFETCH(int, delayMs);
    QCOMPARE(TransferTimings().retryDelayMs(failedAttempts), delayMs);
}

void tst_TransferManager::twoRunAtOnceAndTheThirdWaits()
{
    // Each upload is read slowly by the server, so the third finds both threads sending.
    m_server->faults().setSlowRead(QStringLiteral("SubmitFile08"), 50);
    TransferManager manager{ConnectionInfo(m_connection.get())};
    for (int i = 1; i <= 3; ++i) {
        manager.addTransfer(
            submission(makeFile(QStringLiteral("f%1.txt").arg(i), 64 * 1024), QStringLiteral("101_%1").arg(i)));
    }
    QCOMPARE(manager.waitingCount(), 3);
    QTRY_COMPARE(manager.waitingCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released().size(), 3, 20000);
    // The first two run side by side and may end in either order; the third ends last.
    QCOMPARE(m_receiver.released().last(), QStringLiteral("101_3"));
    QStringList released = m_receiver.released();
    released.sort();
    QCOMPARE(released, (QStringList{QStringLiteral("101_1"), QStringLiteral("101_2"), QStringLiteral("101_3")}));
    QCOMPARE(m_server->journal().uploads().size(), 3);
}

void tst_TransferManager::disconnectedManagerKeepsTransfersWaiting()
{
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.setConnected(false);
    manager.addTransfer(submission(makeFile(QStringLiteral("later.txt")), QStringLiteral("101_9")));
    QTest::qWait(200); // many dispatch ticks
    QCOMPARE(manager.waitingCount(), 1);
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 0);

    manager.setConnected(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_9")}, 20000);
}

void tst_TransferManager::cancelDropsWaitingTransfersAtOnce()
{
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.setConnected(false);
    manager.addTransfer(submission(makeFile(QStringLiteral("a.txt")), QStringLiteral("101_1")));
    manager.addTransfer(submission(makeFile(QStringLiteral("b.txt")), QStringLiteral("101_2")));
    QVERIFY(manager.cancel(QStringLiteral("101_1")));
    QVERIFY(!manager.cancel(QStringLiteral("101_1")));
    QVERIFY(!manager.cancel(QStringLiteral("unknown")));
    QCOMPARE(manager.waitingCount(), 1);

    manager.setConnected(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_2")}, 20000);
    // Finished transfers are not waiting ones.
    QVERIFY(!manager.cancel(QStringLiteral("101_2")));
    QCOMPARE(m_server->journal().uploads().size(), 1);
}

void tst_TransferManager::queueTraceIsToldOnlyWhenAskedFor_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("told");
    QTest::newRow("not asked") << QString() << false;
    QTest::newRow("asked for the transfers' debug level") << "torvex.transfers.debug=true" << true;
}

// The queue is traced on every transfer: to the log's debug level of "torvex.transfers", which is
// off unless asked for, never to the console as it stands.
void tst_TransferManager::queueTraceIsToldOnlyWhenAskedFor()
{
    QFETCH(QString, rules);
    QFETCH(bool, told);
    const QueueTraceRecorder recorder(rules);
    {
        TransferManager manager{ConnectionInfo(m_connection.get())};
        manager.setConnected(false);
        manager.addTransfer(submission(makeFile(QStringLiteral("a.txt")), QStringLiteral("101_1")));
        manager.addTransfer(submission(makeFile(QStringLiteral("b.txt")), QStringLiteral("101_2")));
        QVERIFY(manager.cancel(QStringLiteral("101_1")));
        manager.setConnected(true);
        QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_2")}, 20000);
    }
    const QStringList trace = recorder.trace();
    if (!told) {
        QCOMPARE(trace, QStringList());
        return;
    }
    const QString debug = QStringLiteral("torvex.transfers %1 ").arg(int(QtDebugMsg));
    QVERIFY(trace.contains(debug + QStringLiteral("Remove scheduled to transfer: 101_1")));
    QVERIFY(trace.contains(debug + QStringLiteral("Waiting files count: 0")));
    for (const QString& line : trace)
        QVERIFY2(line.startsWith(debug), qPrintable(line));
}

void tst_TransferManager::failedUploadIsRetriedWithoutFurtherTransfers()
{
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    TransferedFile* file = makeFile(QStringLiteral("once.txt"), 5000);
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(file, QStringLiteral("101_1")));
    // The only transfer: the dispatch timer stops while it runs, and the retry must start it again.
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_1")}, 20000);
    QCOMPARE(file->status(), int(TransferedFile::Sent));
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 2);
    const UploadRecord upload = m_server->journal().uploads().last();
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
}

void tst_TransferManager::uploadRefusedSeveralTimesSucceedsInTheEnd()
{
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 4, FaultKind::SoapFault);
    TransferedFile* file = makeFile(QStringLiteral("stubborn.txt"), 5000);
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(file, QStringLiteral("101_1")));
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_1")}, 20000);
    QCOMPARE(file->status(), int(TransferedFile::Sent));
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 5);
    QTRY_COMPARE(manager.waitingCount(), 0);
}

void tst_TransferManager::retryWaitsForItsBackOff()
{
    useLongRetryDelays();
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(makeFile(QStringLiteral("patient.txt")), QStringLiteral("101_1")));
    QTRY_COMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QTRY_COMPARE(manager.waitingCount(), 1);
    QTest::qWait(300); // many dispatch ticks, far less than the back-off
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QVERIFY(m_receiver.released().isEmpty());
    // A retry that waits can still be taken off the queue, where it ends unsent.
    QVERIFY(manager.cancel(QStringLiteral("101_1")));
    QCOMPARE(m_files.back()->status(), int(TransferedFile::Error));
    QVERIFY(m_files.back()->isCancelled());
    QCOMPARE(manager.waitingCount(), 0);
}

// Cancelled while it waits out its back-off (the card's Cancel met the try on its thread), a retry
// does not wait: its next turn ends it, without a call.
void tst_TransferManager::cancelledRetryEndsAtItsNextTurn()
{
    useLongRetryDelays();
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    TransferedFile* file = makeFile(QStringLiteral("given-up.txt"));
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(file, QStringLiteral("101_1")));
    QTRY_COMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QTRY_COMPARE(manager.waitingCount(), 1);
    file->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList {QStringLiteral("101_1")}, 5000);
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 1);
}

// A try that has just failed is taken off the queue also while its thread's end is yet to be
// handled.
void tst_TransferManager::failedTryIsRemovedBeforeItsEndIsHandled()
{
    // The server takes its time to refuse, so the try is seen running before it fails.
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), 500);
    TransferedFile* file = makeFile(QStringLiteral("just-failed.txt"));
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(file, QStringLiteral("101_1")));
    // Its last bytes went (the manager let them go): no events from here, the thread's finished()
    // stays queued.
    QTRY_COMPARE(file->status(), int(TransferedFile::ReadCompletely));
    QDeadlineTimer deadline(20000);
    while (file->status() != TransferedFile::Error && !deadline.hasExpired())
        QThread::msleep(5);
    QThread::msleep(200);
    QCOMPARE(manager.waitingCount(), 0);
    QVERIFY(manager.cancel(QStringLiteral("101_1")));
    QVERIFY(file->isCancelled());
}

void tst_TransferManager::cancelledBeforeItsTurnIsReleasedWithoutCall()
{
    TransferedFile* file = makeFile(QStringLiteral("cancelled.txt"));
    file->cancel();
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(file, QStringLiteral("101_1")));
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList{QStringLiteral("101_1")}, 20000);
    QCOMPARE(file->status(), int(TransferedFile::Error));
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 0);
}

void tst_TransferManager::failedDownloadIsNotRetried()
{
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(new DownloadInfo(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("gone"),
        QStringLiteral("101_gone"), false));
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.downloads().size(), 1, 20000);
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
    QTRY_COMPARE(manager.finishedCount() + manager.waitingCount(), 0);
    QCOMPARE(m_server->journal().callCount(QStringLiteral("DownloadFile08")), 1);
}

void tst_TransferManager::finishedTransfersAreCleanedUp_data()
{
    QTest::addColumn<int>("answerDelayMs");
    QTest::newRow("quick upload") << 0;
    // Ends long after the clean-up interval the dispatch began with.
    QTest::newRow("upload outlasting the clean-up interval") << 500;
}

void tst_TransferManager::finishedTransfersAreCleanedUp()
{
    QFETCH(int, answerDelayMs);
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), answerDelayMs);
    TransferManager manager{ConnectionInfo(m_connection.get())};
    manager.addTransfer(submission(makeFile(QStringLiteral("done.txt")), QStringLiteral("101_1")));
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released().size(), 1, 20000);
    QTRY_COMPARE(manager.finishedCount(), 0);
    QCOMPARE(manager.waitingCount(), 0);
}

// The manager goes without waiting for its threads: the running upload is cancelled at once, its
// call cut, and it ends in the background, released as cancelled and never received whole.
void tst_TransferManager::destructionCancelsRunningUploadWhichEndsInTheBackground()
{
    m_server->faults().setSlowRead(QStringLiteral("SubmitFile08"), 50);
    TransferedFile* file = makeFile(QStringLiteral("big.bin"), 16 * 1024 * 1024);
    auto manager = std::make_unique<TransferManager>(ConnectionInfo(m_connection.get()));
    manager->addTransfer(submission(file, QStringLiteral("101_1")));
    manager->addTransfer(submission(makeFile(QStringLiteral("queued.txt")), QStringLiteral("101_2")));
    manager->addTransfer(submission(makeFile(QStringLiteral("queued2.txt")), QStringLiteral("101_3")));
    QTRY_VERIFY_WITH_TIMEOUT(file->bytesRead() > 0, 20000);
    manager.reset();
    QVERIFY(file->isCancelled());

    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(QStringLiteral("101_1")), 20000);
    QCOMPARE(file->status(), int(TransferedFile::Error));
    QTest::qWait(300);
    for (const TorvexTestServer::UploadRecord& upload : m_server->journal().uploads())
        QVERIFY(!upload.streamComplete || upload.fields.value(QStringLiteral("jobName")) != QStringLiteral("big.bin"));
}

// The interface lets an upload's file go on its release, which can come before the manager takes
// the finished upload back from its thread; ending the manager then must not read that file.
void tst_TransferManager::deliveredUploadWhoseFileWentEndsAtDestruction()
{
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), 300);
    TransferedFile* file = makeFile(QStringLiteral("sent.txt"));
    auto manager = std::make_unique<TransferManager>(ConnectionInfo(m_connection.get()));
    QSignalSpy ended(manager.get(), &TransferManager::transferEnded);
    manager->addTransfer(submission(file, QStringLiteral("101_1")));
    // Its last bytes went (the manager let them go); from here on the manager's thread-finished call
    // stays queued: no event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(file->status(), int(TransferedFile::ReadCompletely), 20000);

    const QDeadlineTimer deadline(20000);
    while (!m_receiver.released().contains(QStringLiteral("101_1")) && !deadline.hasExpired()) {
        QThread::msleep(5);
        m_receiver.deliver();
    }
    QCOMPARE(file->status(), int(TransferedFile::Sent));
    QCOMPARE(manager->finishedCount(), 0);
    m_files.clear();
    manager.reset();

    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().first().toString(), QStringLiteral("101_1"));
}

QTEST_GUILESS_MAIN(tst_TransferManager)
#include "tst_TransferManager.moc"
