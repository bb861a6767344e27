#include "ConnectionTestSupport.h"
#include "DownloadTestServer.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/ClientDimeOptions.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferTimings.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"
#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMutex>
#include <QFile>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QTest>

using namespace ClientLib09;
using namespace TorvexTestServer;

Q_DECLARE_METATYPE(DownloadAnswer)

namespace {

bool writeTransferFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Relative path -> SHA-256 of every file below the folder, and the folders with an empty hash.
QMap<QString, QByteArray> treeHashes(const QString& folder)
{
    QMap<QString, QByteArray> hashes;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        hashes.insert(base.relativeFilePath(path), it.fileInfo().isDir() ? QByteArray() : fileSha256(path));
    }
    return hashes;
}

// Length of the files stream of a path, as a fresh packer counts it.
qint64 packedSize(const QString& path)
{
    return GTCoFilesStreamer(path).totalSize();
}

// The downloads' folders in the engine's temporary folder.
QStringList downloadFoldersInTemp()
{
    return QDir(QVCore::BaseFileHandler::GetInstance()->tempRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Runs the transfer on the thread to its end and delivers the events it posted.
void perform(TransferThread& thread, TransferInfo& info, ResultEventRecorder& results)
{
    thread.setInfo(&info);
    thread.start();
    thread.wait();
    thread.takeInfo();
    results.deliver();
}

// Keeps every text the jobs pane could read, in order; the transfer thread writes them.
class RecordingProgressor : public TransferProgressor
{
public:
    QStringList texts() const
    {
        QMutexLocker lock(&m_textsMutex);
        return m_texts;
    }

protected:
    void updateStatusText() override
    {
        TransferProgressor::updateStatusText();
        QMutexLocker lock(&m_textsMutex);
        if (m_texts.isEmpty() || m_texts.last() != statusText())
            m_texts << statusText();
    }

private:
    mutable QMutex m_textsMutex;
    QStringList m_texts;
};

} // namespace

class tst_TransferThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void submitArrivesByteForByte();
    void folderSubmitUnpacksToTheSourceTree();
    void progressTextsRiseFromZero();
    void optionsTravelAsLatin1();
    void secureSubmitGoesOverTls();
    void compressedSubmitGoesThroughStatusTwoThenThree();
    void failedSubmitIsMarkedForRetry();
    void cancelledSubmitPostsReleaseWithoutCall();
    void cancelCutsRunningUpload();
    void sourceFailingMidStreamFailsTheUpload();
    void replace_data();
    void replace();
    void failedReplaceIsMarkedForRetry();
    void goneSourceFailsWithoutCallSayingWhy_data();
    void goneSourceFailsWithoutCallSayingWhy();
    void downloadUnpacksTheJob_data();
    void downloadUnpacksTheJob();
    void downloadWithoutContentGivesEmptyPath();
    void downloadAnsweredWithoutAttachmentGivesEmptyPath_data();
    void downloadAnsweredWithoutAttachmentGivesEmptyPath();
    void downloadCutOffGivesEmptyPath();
    void downloadThatCannotBeWrittenHereSaysWhyAndLeavesNothing();
    void cancelledDownloadLeavesNothing();
    void downloadIsGivenUpOnlyWhenNothingMoves_data();
    void downloadIsGivenUpOnlyWhenNothingMoves();

private:
    // Adds a job of this content to the server's fixture.
    void serveJob(const QString& prefix, const ContentFixture& content)
    {
        m_server->updateFixture([&](Fixture& fixture) {
            JobFixture job;
            job.prefix = prefix;
            job.content = content;
            fixture.jobs << job;
        });
    }
    static ContentFixture generatedContent(const QString& name, qint64 size)
    {
        ContentFixture content;
        content.generated.name = name;
        content.generated.size = size;
        return content;
    }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<ServerConnection> m_connection;
    ResultEventRecorder m_receiver;
    QTemporaryDir m_folder;
    QString sourcePath(const QString& name) const { return m_folder.filePath(name); }
};

void tst_TransferThread::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_TransferThread::init()
{
    m_server = std::make_unique<TestServer>();
    prepareTransferServer(*m_server);
    QVERIFY(m_server->start());
    m_connection = connectedTo(*m_server);
    QVERIFY(m_connection);
    m_receiver.clear();
}

void tst_TransferThread::cleanup()
{
    m_connection.reset();
    m_server.reset();
    TransferTimings::setCurrent(TransferTimings());
    ClientLib09::ConnectionTimings::setCurrent(ClientLib09::ConnectionTimings());
}

void tst_TransferThread::submitArrivesByteForByte()
{
    QByteArray data(300 * 1024 + 17, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((quint32(i) * 7919u) >> 3);
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("Order 1.pdf")), data));
    TransferProgressor progressor;
    TransferedFile file(sourcePath(QStringLiteral("Order 1.pdf")), &progressor);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QStringLiteral("<m/>"), &file,
        QStringLiteral("101_7"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QCOMPARE(progressor.statusText(), QStringLiteral("Finished"));
    QVERIFY(info.isOver());
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("101_7")});
    QVERIFY(file.startTime().isValid() && file.finishTime().isValid());
    const QList<UploadRecord> uploads = m_server->journal().uploads();
    QCOMPARE(uploads.size(), 1);
    const UploadRecord& upload = uploads.first();
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.dimeType, QStringLiteral("streamer"));
    QCOMPARE(upload.fullSubmitSize, packedSize(file.path()));
    QCOMPARE(upload.streamBytes, upload.fullSubmitSize);
    QVERIFY(!upload.compressed);
    QCOMPARE(upload.entries.size(), 1);
    QCOMPARE(upload.entries.first().header.name, QStringLiteral("Order 1.pdf"));
    QCOMPARE(upload.entries.first().dataSha256, QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    QCOMPARE(upload.fields.value(QStringLiteral("flowId")), QStringLiteral("F1"));
    QCOMPARE(upload.fields.value(QStringLiteral("submitPointId")), QStringLiteral("SP1"));
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("Order 1.pdf"));
    QCOMPARE(upload.fields.value(QStringLiteral("jobOrigin")), file.path());
    QCOMPARE(upload.fields.value(QStringLiteral("metadataXmlStr")), QStringLiteral("<m/>"));

    QVERIFY(upload.clientDimeOptions.startsWith(QStringLiteral("<!DOCTYPE ClientDimeOptions>\n")));
    const ClientDimeOptions options(upload.clientDimeOptions);
    QCOMPARE(options.attribute(QStringLiteral("requestType")), QStringLiteral("2"));
    QCOMPARE(options.attribute(QStringLiteral("flowId")), QStringLiteral("F1"));
    QCOMPARE(options.attribute(QStringLiteral("spId")), QStringLiteral("SP1"));
    QCOMPARE(options.attribute(QStringLiteral("fileName")), QStringLiteral("Order 1.pdf"));
    QCOMPARE(options.attribute(QStringLiteral("size")), QString::number(packedSize(file.path())));
    QVERIFY(!upload.clientDimeOptions.contains(QStringLiteral("cpId")));
    QVERIFY(!upload.clientDimeOptions.contains(QStringLiteral("jobPrefix")));
}

void tst_TransferThread::folderSubmitUnpacksToTheSourceTree()
{
    const QString source = sourcePath(QStringLiteral("Job folder"));
    QVERIFY(writeTransferFile(source + QStringLiteral("/a.pdf"), QByteArray(70000, 'a')));
    QVERIFY(writeTransferFile(source + QStringLiteral("/._a.pdf"), QByteArray("companion")));
    QVERIFY(writeTransferFile(source + QStringLiteral("/sub/b.txt"), QByteArray("bee")));
    QVERIFY(writeTransferFile(source + QStringLiteral("/sub/deeper/empty.txt"), QByteArray()));
    QVERIFY(QDir(source).mkpath(QStringLiteral("empty folder")));
    QTemporaryDir sink;
    m_server->setUploadSink(SinkMode::File, sink.path());

    TransferedFile file(source, nullptr);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_1"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    const UploadRecord upload = m_server->journal().uploads().value(0);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.fullSubmitSize, packedSize(file.path()));
    QCOMPARE(ClientDimeOptions(upload.clientDimeOptions).attribute(QStringLiteral("size")),
        QString::number(packedSize(file.path())));
    const QStringList stored = QDir(sink.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(stored.size(), 1);
    const QString unpacked = sink.filePath(stored.first() + QStringLiteral("/Job folder"));
    QCOMPARE(treeHashes(unpacked), treeHashes(source));
}

// The texts shown while a folder is walked and sent: 0% until bytes go out, then percentages that
// only rise, never 100% before the stream's end.
void tst_TransferThread::progressTextsRiseFromZero()
{
    const QString source = sourcePath(QStringLiteral("Progress folder"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(writeTransferFile(source + QStringLiteral("/part%1.bin").arg(i), QByteArray(100 * 1024, char('a' + i))));
    RecordingProgressor progressor;
    TransferedFile file(source, &progressor);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_9"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    const QStringList texts = progressor.texts();
    QVERIFY2(texts.size() >= 3, qPrintable(texts.join(u'|')));
    QCOMPARE(texts.first(), QStringLiteral("0%"));
    QCOMPARE(texts.last(), QStringLiteral("Finished"));
    int shown = 0;
    for (const QString& text : texts.mid(0, texts.size() - 1)) {
        QVERIFY2(text.endsWith(u'%'), qPrintable(texts.join(u'|')));
        const int percent = text.chopped(1).toInt();
        QVERIFY2(percent >= shown && percent <= 100, qPrintable(texts.join(u'|')));
        shown = percent;
    }
    QCOMPARE(shown, 100);
}

void tst_TransferThread::optionsTravelAsLatin1()
{
    const QString name = QStringLiteral("Z\u00fcrich \u6771\u4eac.pdf");
    QVERIFY(writeTransferFile(sourcePath(name), QByteArray("content")));
    TransferedFile file(sourcePath(name), nullptr);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_6"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    const UploadRecord upload = m_server->journal().uploads().value(0);
    QCOMPARE(ClientDimeOptions(upload.clientDimeOptions).attribute(QStringLiteral("fileName")),
        QStringLiteral("Z\u00fcrich ??.pdf"));
    // The request itself carries the whole name.
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), name);
}

void tst_TransferThread::secureSubmitGoesOverTls()
{
    QTemporaryDir tlsFolder;
    TlsFiles tlsFiles;
    QString error;
    QVERIFY2(TlsFiles::generate(tlsFolder.path(), QStringLiteral("key passphrase"), &tlsFiles, &error),
        qPrintable(error));
    TestServer server;
    prepareTransferServer(server);
    QVERIFY(installTlsClientFiles(tlsFiles));
    QVERIFY(server.startTls(tlsFiles, &error));
    ServerConnection connection(kTransferUser, kTransferPassword, QStringLiteral("127.0.0.1"),
        int(server.port()), true, true);
    QVERIFY(connection.connectToServer() && connection.checkStatus());
    QVERIFY(connection.isSecure());

    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("secret.pdf")), QByteArray(100000, 's')));
    TransferedFile file(sourcePath(QStringLiteral("secret.pdf")), nullptr);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_8"));
    TransferThread thread{ConnectionInfo(&connection)};
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    const UploadRecord upload = server.journal().uploads().value(0);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.entries.value(0).dataSha256,
        QCryptographicHash::hash(QByteArray(100000, 's'), QCryptographicHash::Sha256).toHex());
}

void tst_TransferThread::compressedSubmitGoesThroughStatusTwoThenThree()
{
    m_server->updateFixture([](Fixture& fixture) { fixture.status.compressClientJobs = true; });
    m_connection = connectedTo(*m_server);
    QVERIFY(m_connection && m_connection->compressUploads());
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("text.txt")), QByteArray(200000, 'z')));
    TransferedFile file(sourcePath(QStringLiteral("text.txt")), nullptr);
    QList<int> statuses;
    connect(&file, &TransferedFile::StatusChanged, this, [&] { statuses << file.status(); }, Qt::DirectConnection);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_2"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(statuses, (QList<int>{2, 3, 4, 5}));
    const UploadRecord upload = m_server->journal().uploads().value(0);
    QVERIFY(upload.compressed);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.entries.value(0).dataSha256,
        QCryptographicHash::hash(QByteArray(200000, 'z'), QCryptographicHash::Sha256).toHex());
}

void tst_TransferThread::failedSubmitIsMarkedForRetry()
{
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("retry.txt")), QByteArray("retry me")));
    TransferProgressor progressor;
    TransferedFile file(sourcePath(QStringLiteral("retry.txt")), &progressor);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_3"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QCOMPARE(progressor.statusText(), QStringLiteral("Error"));
    QVERIFY(!info.isOver());
    QVERIFY(!file.isValid()); // the stream was released: the next attempt packs afresh
    QVERIFY(m_receiver.released().isEmpty());

    perform(thread, info, m_receiver);
    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QVERIFY(info.isOver());
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("101_3")});
    QVERIFY(m_server->journal().uploads().last().streamComplete);
}

void tst_TransferThread::cancelledSubmitPostsReleaseWithoutCall()
{
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("never.txt")), QByteArray("never sent")));
    TransferedFile file(sourcePath(QStringLiteral("never.txt")), nullptr);
    file.cancel();
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_4"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QVERIFY(info.isOver());
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("101_4")});
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 0);
}

void tst_TransferThread::cancelCutsRunningUpload()
{
    // The server reads slowly, so the upload is still on the wire when it is cancelled.
    m_server->faults().setSlowRead(QStringLiteral("SubmitFile08"), 50);
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("slow.bin")), QByteArray(8 * 1024 * 1024, 's')));
    TransferedFile file(sourcePath(QStringLiteral("slow.bin")), nullptr);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_5"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    thread.setInfo(&info);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(file.bytesRead() > 0, 20000);
    thread.cancel();
    QVERIFY(thread.wait(30000));
    m_receiver.deliver();

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QVERIFY(info.isOver());
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("101_5")});
}

void tst_TransferThread::sourceFailingMidStreamFailsTheUpload()
{
    // The packer holds about 5 MiB of the file at a time and the server takes them slowly; the file
    // is cut short long before the packer reads its rest.
    m_server->faults().setSlowRead(QStringLiteral("SubmitFile08"), 1);
    const QString path = sourcePath(QStringLiteral("shrinking.bin"));
    QVERIFY(writeTransferFile(path, QByteArray(6 * 1024 * 1024, 's')));
    TransferedFile file(path, nullptr);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_7"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    thread.setInfo(&info);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(file.bytesRead() > 0, 20000);
    QVERIFY(QFile::resize(path, 1024));
    QVERIFY(thread.wait(60000));
    m_receiver.deliver();

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QVERIFY(!info.isOver());
    QVERIFY(m_receiver.released().isEmpty());
    QVERIFY(!m_server->journal().uploads().value(0).streamComplete);
}

void tst_TransferThread::replace_data()
{
    QTest::addColumn<int>("replaceResult");
    QTest::addColumn<int>("status");
    QTest::newRow("replaced") << 1 << int(TransferedFile::Sent);
    QTest::newRow("not replaced") << 0 << int(TransferedFile::Error);
}

void tst_TransferThread::replace()
{
    QFETCH(int, replaceResult);
    QFETCH(int, status);
    m_server->updateFixture([replaceResult](Fixture& fixture) {
        JobFixture job;
        job.prefix = QStringLiteral("AB12");
        job.replaceResult = replaceResult;
        fixture.jobs << job;
    });
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("edited.pdf")), QByteArray(5000, 'e')));
    TransferedFile file(sourcePath(QStringLiteral("edited.pdf")), nullptr);
    PushJobRecord record;
    record.jobPrefix = QStringLiteral("AB12");
    record.flowId = QStringLiteral("F2");
    record.checkPointId = QStringLiteral("CP3");
    record.serverId = 104;
    record.metadataXml = QStringLiteral("<fields/>");
    record.pushConnections = QStringList{QStringLiteral("C1"), QStringLiteral("C2")};
    record.jobName = QStringLiteral("edited.pdf");
    ReplaceInfo info(record, &file);
    QCOMPARE(info.name(), QStringLiteral("AB12"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), status);
    QVERIFY(info.isOver());
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("104_AB12")});
    const UploadRecord upload = m_server->journal().uploads().value(0);
    QCOMPARE(upload.operation, QStringLiteral("ReplaceFile08"));
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.fullSubmitSize, packedSize(file.path()));
    QCOMPARE(upload.fields.value(QStringLiteral("flowId")), QStringLiteral("F2"));
    QCOMPARE(upload.fields.value(QStringLiteral("checkPointId")), QStringLiteral("CP3"));
    QCOMPARE(upload.fields.value(QStringLiteral("jobId")), QStringLiteral("AB12"));
    QCOMPARE(upload.fields.value(QStringLiteral("fileName")), QStringLiteral("edited.pdf"));
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("edited.pdf"));
    QCOMPARE(upload.fields.value(QStringLiteral("metadataXmlStr")), QStringLiteral("<fields/>"));
    QCOMPARE(upload.fields.value(QStringLiteral("connectionIds")), QStringLiteral("C1;C2"));
    const ClientDimeOptions options(upload.clientDimeOptions);
    QCOMPARE(options.attribute(QStringLiteral("requestType")), QStringLiteral("14"));
    QCOMPARE(options.attribute(QStringLiteral("flowId")), QStringLiteral("F2"));
    QCOMPARE(options.attribute(QStringLiteral("cpId")), QStringLiteral("CP3"));
    QCOMPARE(options.attribute(QStringLiteral("jobPrefix")), QStringLiteral("AB12"));
    QCOMPARE(options.attribute(QStringLiteral("fileName")), QStringLiteral("edited.pdf"));
    QCOMPARE(options.attribute(QStringLiteral("size")), QString::number(packedSize(file.path())));
    QVERIFY(!upload.clientDimeOptions.contains(QStringLiteral("spId")));
}

void tst_TransferThread::failedReplaceIsMarkedForRetry()
{
    m_server->faults().failNext(QStringLiteral("ReplaceFile08"), 1, FaultKind::Drop);
    QVERIFY(writeTransferFile(sourcePath(QStringLiteral("again.pdf")), QByteArray(100, 'a')));
    TransferedFile file(sourcePath(QStringLiteral("again.pdf")), nullptr);
    PushJobRecord record;
    record.jobPrefix = QStringLiteral("CD34");
    record.serverId = 101;
    ReplaceInfo info(record, &file);
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QVERIFY(!info.isOver());
    QVERIFY(m_receiver.released().isEmpty());
}

void tst_TransferThread::goneSourceFailsWithoutCallSayingWhy_data()
{
    QTest::addColumn<bool>("replacement");
    QTest::newRow("submission") << false;
    QTest::newRow("replacement") << true;
}

// A file deleted before its upload starts fails at once, no call made, saying why; it is tried
// again, and sent once it is back.
void tst_TransferThread::goneSourceFailsWithoutCallSayingWhy()
{
    QFETCH(bool, replacement);
    m_server->updateFixture([](Fixture& fixture) {
        JobFixture job;
        job.prefix = QStringLiteral("EF56");
        job.replaceResult = 1;
        fixture.jobs << job;
    });
    const QString path = sourcePath(replacement ? QStringLiteral("gone-edit.pdf") : QStringLiteral("gone.pdf"));
    TransferProgressor progressor;
    TransferedFile file(path, &progressor);
    PushJobRecord record;
    record.jobPrefix = QStringLiteral("EF56");
    record.serverId = 101;
    std::unique_ptr<TransferInfo> info;
    if (replacement)
        info = std::make_unique<ReplaceInfo>(record, &file);
    else
        info = std::make_unique<SubmitInfo>(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_8"));
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, *info, m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Error));
    QCOMPARE(progressor.statusText(), QStringLiteral("Error: the file or folder no longer exists"));
    QVERIFY(!info->asUpload()->isOver());
    QVERIFY(m_receiver.released().isEmpty());
    QCOMPARE(m_server->journal().callCount(replacement ? QStringLiteral("ReplaceFile08") : QStringLiteral("SubmitFile08")), 0);

    QVERIFY(writeTransferFile(path, QByteArray("back again")));
    perform(thread, *info, m_receiver);
    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QCOMPARE(progressor.statusText(), QStringLiteral("Finished"));
    QCOMPARE(m_receiver.released().size(), 1);
}

void tst_TransferThread::downloadUnpacksTheJob_data()
{
    QTest::addColumn<bool>("report");
    QTest::newRow("job") << false;
    QTest::newRow("report") << true;
}

void tst_TransferThread::downloadUnpacksTheJob()
{
    QFETCH(bool, report);
    const QString jobFolder = sourcePath(QStringLiteral("Served job"));
    QVERIFY(writeTransferFile(jobFolder + QStringLiteral("/page 1.tif"), QByteArray(6 * 1024 * 1024 + 5, 'p')));
    QVERIFY(writeTransferFile(jobFolder + QStringLiteral("/notes/readme.txt"), QByteArray("read me")));
    const QString reportFile = sourcePath(QStringLiteral("report.pdf"));
    QVERIFY(writeTransferFile(reportFile, QByteArray("%PDF report")));
    m_server->updateFixture([&](Fixture& fixture) {
        JobFixture job;
        job.prefix = QStringLiteral("JP9");
        job.content.path = jobFolder;
        job.report.path = reportFile;
        fixture.jobs << job;
    });
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("JP9"),
        QStringLiteral("101_JP9"), report);
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QVERIFY(info.hasEnded());
    QCOMPARE(m_receiver.downloads().size(), 1);
    QCOMPARE(m_receiver.downloads().first().first, QStringLiteral("101_JP9"));
    const QString path = m_receiver.downloads().first().second;
    QVERIFY(QFileInfo(path).isAbsolute());
    QVERIFY(path.endsWith(report ? QStringLiteral("/report.pdf") : QStringLiteral("/Served job")));
    if (report)
        QCOMPARE(fileSha256(path), fileSha256(reportFile));
    else
        QCOMPARE(treeHashes(path), treeHashes(jobFolder));
    QCOMPARE(m_server->journal().calls().last().detail, QStringLiteral("F1/JP9"));
}

void tst_TransferThread::downloadWithoutContentGivesEmptyPath()
{
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("nothing"),
        QStringLiteral("101_nothing"), false);
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(m_receiver.downloads().size(), 1);
    QCOMPARE(m_receiver.downloads().first().first, QStringLiteral("101_nothing"));
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
    QVERIFY(info.hasEnded());
}

void tst_TransferThread::downloadAnsweredWithoutAttachmentGivesEmptyPath_data()
{
    QTest::addColumn<DownloadAnswer>("answer");
    QTest::newRow("no content") << DownloadAnswer::NoContent;
    QTest::newRow("inline content") << DownloadAnswer::InlineContent;
}

void tst_TransferThread::downloadAnsweredWithoutAttachmentGivesEmptyPath()
{
    QFETCH(DownloadAnswer, answer);
    DownloadTestServer server(answer);
    QVERIFY(server.port() > 0);
    ServerConnection connection(kTransferUser, kTransferPassword, QStringLiteral("127.0.0.1"), server.port(), false, true);
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("J1"), QStringLiteral("101_J1"), false);
    TransferThread thread{ConnectionInfo(&connection)};
    perform(thread, info, m_receiver);

    QCOMPARE(m_receiver.downloads().size(), 1);
    QCOMPARE(m_receiver.downloads().first().first, QStringLiteral("101_J1"));
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
}

void tst_TransferThread::downloadCutOffGivesEmptyPath()
{
    serveJob(QStringLiteral("CUT"), generatedContent(QStringLiteral("big.bin"), 4 * 1024 * 1024));
    m_server->faults().setDropAfterBytes(QStringLiteral("DownloadFile08"), 100000);
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("CUT"),
        QStringLiteral("101_CUT"), false);
    const QStringList before = downloadFoldersInTemp();
    TransferThread thread(ConnectionInfo(m_connection.get()));
    perform(thread, info, m_receiver);

    QCOMPARE(m_receiver.downloads().size(), 1);
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
    // The server's side failed: nothing to tell of this computer, and nothing of the job stays.
    QVERIFY(m_receiver.eventsOf<FinishDownloadJobEvent>().first()->writeFailure().isEmpty());
    QCOMPARE(downloadFoldersInTemp(), before);
}

// The second file of the folder job does not fit here (the limit stands for a full disk): the job is
// not delivered part way, its folder goes, and the event says why.
void tst_TransferThread::downloadThatCannotBeWrittenHereSaysWhyAndLeavesNothing()
{
    const QString jobFolder = sourcePath(QStringLiteral("FolderJob"));
    QVERIFY(writeTransferFile(jobFolder + QStringLiteral("/a.bin"), QByteArray(20000, 'a')));
    QVERIFY(writeTransferFile(jobFolder + QStringLiteral("/b.bin"), QByteArray(200000, 'b')));
    QVERIFY(writeTransferFile(jobFolder + QStringLiteral("/sub/c.txt"), QByteArray("c")));
    ContentFixture content;
    content.path = jobFolder;
    serveJob(QStringLiteral("FULL"), content);
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("FULL"),
        QStringLiteral("101_FULL"), false);
    const QStringList before = downloadFoldersInTemp();
    {
        const FoundationTest::FileSizeLimit limit(100000);
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
        TransferThread thread(ConnectionInfo(m_connection.get()));
        perform(thread, info, m_receiver);
    }

    QCOMPARE(m_receiver.downloads().size(), 1);
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
    QCOMPARE(m_receiver.eventsOf<FinishDownloadJobEvent>().first()->writeFailure(), QStringLiteral("File too large"));
    QCOMPARE(downloadFoldersInTemp(), before);
}

// As the client's end does: the download is cut while it runs, and what arrived of it goes.
void tst_TransferThread::cancelledDownloadLeavesNothing()
{
    serveJob(QStringLiteral("SLOW"), generatedContent(QStringLiteral("slow.bin"), 16 * 1024 * 1024));
    m_server->faults().setSlowRead(QStringLiteral("DownloadFile08"), 20);
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("SLOW"),
        QStringLiteral("101_SLOW"), false);
    const QStringList before = downloadFoldersInTemp();
    TransferThread thread(ConnectionInfo(m_connection.get()));
    thread.setInfo(&info);
    thread.start();
    // Its folder is there once the attachment has begun to arrive.
    QVERIFY(QTest::qWaitFor([&] { return downloadFoldersInTemp().size() > before.size(); }, 30000));
    thread.cancel();
    QVERIFY(thread.wait(30000));
    thread.takeInfo();
    m_receiver.deliver();

    QCOMPARE(m_receiver.downloads().size(), 1);
    QVERIFY(m_receiver.downloads().first().second.isEmpty());
    QCOMPARE(downloadFoldersInTemp(), before);
}

void tst_TransferThread::downloadIsGivenUpOnlyWhenNothingMoves_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("slow, its server answering: arrives whole however long it takes") << false;
    QTest::newRow("paused midway: given up once the server leaves its probe unanswered") << true;
}

// A transfer is never cut for its length: only once its server stops answering its probe.
void tst_TransferThread::downloadIsGivenUpOnlyWhenNothingMoves()
{
    QFETCH(bool, paused);
    constexpr int kNotRespondingSeconds = 1;
    constexpr int kProbeIntervalMs = 200;
    ClientLib09::ConnectionTimings timings;
    timings.notRespondingSeconds = kNotRespondingSeconds;
    timings.probeIntervalMs = kProbeIntervalMs;
    ClientLib09::ConnectionTimings::setCurrent(timings);
    // Its watch takes the bounds when the connection is made.
    m_connection = connectedTo(*m_server);
    QVERIFY(m_connection);
    // The server reads 1 KiB of a download at a time and sends 64 KiB at once: about a quarter of a
    // second between the client's receives, all of them about four seconds.
    constexpr qint64 kSize = 1024 * 1024;
    const ContentFixture content = generatedContent(QStringLiteral("slow.bin"), kSize);
    serveJob(QStringLiteral("SLOW"), content);
    m_server->faults().setSlowRead(QStringLiteral("DownloadFile08"), 8);
    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("SLOW"),
        QStringLiteral("101_SLOW"), false);
    const QStringList before = downloadFoldersInTemp();
    TransferThread thread(ConnectionInfo(m_connection.get()));
    thread.setInfo(&info);
    QElapsedTimer taken;
    taken.start();
    thread.start();
    if (paused) {
        // Pieces are on their way when the server stops.
        QVERIFY(QTest::qWaitFor([&] { return m_server->journal().callCount(QStringLiteral("DownloadFile08")) == 1; }, 30000));
        QTest::qWait(1000);
        m_server->pause();
        QElapsedTimer sincePause;
        sincePause.start();
        QVERIFY(thread.wait(30000));
        QVERIFY2(sincePause.elapsed() < kProbeIntervalMs + kNotRespondingSeconds * 1000 + 2000,
            qPrintable(QString::number(sincePause.elapsed())));
        m_server->resume();
    } else {
        QVERIFY(thread.wait(60000));
        QVERIFY2(taken.elapsed() > 2 * kNotRespondingSeconds * 1000, qPrintable(QString::number(taken.elapsed())));
    }
    thread.takeInfo();
    m_receiver.deliver();
    QCOMPARE(m_receiver.downloads().size(), 1);
    const QString path = m_receiver.downloads().first().second;
    if (paused) {
        QVERIFY(path.isEmpty());
        QCOMPARE(downloadFoldersInTemp(), before);
    } else {
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).size(), kSize);
    }
}

QTEST_GUILESS_MAIN(tst_TransferThread)
#include "tst_TransferThread.moc"
