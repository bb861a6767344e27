#include "TransferTestSupport.h"

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ServiceBinding/BrokenPipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

// Transfers of several GiB, streamed through bounded windows from and to sparse files.
class tst_TransferLarge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneGiBSubmitArrivesByteForByte();

private:
    TransferEventReceiver m_receiver;
    QTemporaryDir m_folder;
};

void tst_TransferLarge::initTestCase()
{
    sarvolt::ignoreBrokenPipe();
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

    TransferedFile file(path);
    SubmitInfo info(QStringLiteral("F1"), QStringLiteral("SP1"), QString(), &file, QStringLiteral("101_1"));
    TransferThread thread(ConnectionInfo(connection.get()));
    thread.setInfo(&info);
    thread.start();
    QVERIFY(thread.wait());
    thread.takeInfo();
    m_receiver.results.deliver();

    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QCOMPARE(m_receiver.results.released, QStringList{QStringLiteral("101_1")});
    const UploadRecord upload = server.journal().uploads().value(0);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.entries.size(), 1);
    QCOMPARE(upload.entries.first().dataReceived, kGiB);
    QCOMPARE(upload.entries.first().dataSha256, fileSha256(path));
    QCOMPARE(upload.fullSubmitSize, upload.streamBytes);
}

QTEST_GUILESS_MAIN(tst_TransferLarge)
#include "tst_TransferLarge.moc"
