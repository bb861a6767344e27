#include "DownloadTestServer.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/ClientDimeOptions.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace ClientLib09;
using namespace TorvexTestServer;

namespace {

constexpr qint64 kGiB = 1024ll * 1024 * 1024;

// A sparse file of the size with a few marks, so the order of its pieces shows in its hash.
bool writeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return false;
    for (const qint64 offset : {qint64(0), size / 2 + 7, size - 4}) {
        if (!file.seek(offset) || file.write("mark", 4) != 4)
            return false;
    }
    return true;
}

// Whether two files hold the same bytes, read side by side in pieces.
bool sameContents(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    QByteArray pieceA(4 << 20, Qt::Uninitialized);
    QByteArray pieceB(pieceA.size(), Qt::Uninitialized);
    for (;;) {
        const qint64 count = a.read(pieceA.data(), pieceA.size());
        if (count != b.read(pieceB.data(), pieceB.size()) || count < 0)
            return false;
        if (count == 0)
            return true;
        if (std::memcmp(pieceA.constData(), pieceB.constData(), size_t(count)) != 0)
            return false;
    }
}

// Runs the submission of the file on a transfer thread of the connection to its end.
void submitOnThread(ServerConnection& connection, TransferedFile& file, const QString& name,
    ResultEventRecorder& receiver)
{
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, name);
    TransferThread thread{ConnectionInfo(&connection)};
    thread.setInfo(&info);
    thread.start();
    thread.wait();
    thread.takeInfo();
    receiver.deliver();
}

} // namespace

// Transfers of several GiB, streamed through bounded windows from and to sparse files.
class tst_TransferLarge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneGiBSubmitArrivesByteForByte();
    void streamOverFourGiBDeclaresItsWholeSize();
    void sparseDownloadOverTwoGiBLandsIntact();

private:
    ResultEventRecorder m_receiver;
    QTemporaryDir m_folder;
};

void tst_TransferLarge::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_TransferLarge::oneGiBSubmitArrivesByteForByte()
{
    TestServer server;
    prepareTransferServer(server);
    QVERIFY(server.start());
    auto connection = connectedTo(server);
    QVERIFY(connection);
    const QString path = m_folder.filePath(QStringLiteral("large.bin"));
    QVERIFY(writeSparseFile(path, kGiB));

    TransferedFile file(path, nullptr);
    submitOnThread(*connection, file, QStringLiteral("101_1"), m_receiver);

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QCOMPARE(m_receiver.released(), QStringList{QStringLiteral("101_1")});
    const UploadRecord upload = server.journal().uploads().value(0);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.entries.size(), 1);
    QCOMPARE(upload.entries.first().dataReceived, kGiB);
    QCOMPARE(upload.entries.first().dataSha256, fileSha256(path));
    QCOMPARE(upload.fullSubmitSize, upload.streamBytes);
}

// The options' size attribute, as the server reads it, holds the stream's whole length past 4 GiB, as
// fullSubmitSize does.
void tst_TransferLarge::streamOverFourGiBDeclaresItsWholeSize()
{
    constexpr qint64 kStreamSize = 4 * kGiB + 1000;
    TestServer server;
    prepareTransferServer(server);
    server.setUploadSink(SinkMode::Discard);
    QVERIFY(server.start());
    auto connection = connectedTo(server);
    QVERIFY(connection);
    // The file is the stream less its entry header, whatever that header's length.
    const QString path = m_folder.filePath(QStringLiteral("four.bin"));
    QVERIFY(writeSparseFile(path, kGiB));
    const qint64 headerLength = GTCoFilesStreamer(path).totalSize() - kGiB;
    QVERIFY(writeSparseFile(path, kStreamSize - headerLength));

    TransferedFile file(path, nullptr);
    submitOnThread(*connection, file, QStringLiteral("101_4"), m_receiver);

    QCOMPARE(file.streamSize(), kStreamSize);
    QCOMPARE(file.status(), int(TransferedFile::Sent));
    const UploadRecord upload = server.journal().uploads().value(0);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(ClientDimeOptions(upload.clientDimeOptions).attribute(QStringLiteral("size")), QStringLiteral("4294968296"));
    QCOMPARE(upload.fullSubmitSize, kStreamSize);
    QCOMPARE(upload.streamBytes, kStreamSize);
    QCOMPARE(upload.entries.value(0).dataReceived, kStreamSize - headerLength);
}

void tst_TransferLarge::sparseDownloadOverTwoGiBLandsIntact()
{
    const QString content = m_folder.filePath(QStringLiteral("served.bin"));
    QVERIFY(writeSparseFile(content, 5 * kGiB / 2));
    DownloadTestServer server(DownloadAnswer::StreamedAttachment, content);
    QVERIFY(server.port() > 0);
    // The connection is never connected: the thread reads only its endpoint and credentials.
    ServerConnection connection(QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"),
        server.port(), false, true);

    DownloadInfo info(QStringLiteral("F1"), QStringLiteral("CP1"), QStringLiteral("BIG"), QStringLiteral("101_BIG"), false);
    TransferThread thread{ConnectionInfo(&connection)};
    thread.setInfo(&info);
    thread.start();
    QVERIFY(thread.wait());
    thread.takeInfo();
    m_receiver.deliver();

    QCOMPARE(m_receiver.downloads().size(), 1);
    const QString path = m_receiver.downloads().first().second;
    QVERIFY(path.endsWith(QStringLiteral("/served.bin")));
    QCOMPARE(QFileInfo(path).size(), 5 * kGiB / 2);
    const bool intact = sameContents(path, content);
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    QVERIFY(intact);
}

QTEST_GUILESS_MAIN(tst_TransferLarge)
#include "tst_TransferLarge.moc"
