#include "TransferTestSupport.h"

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferThread.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ServiceBinding/BrokenPipe.h"
#include "ServiceBinding/ContextSettings.h"

#include "tests/TorvexTestServer/ClientRequestHandler.h"
#include "tests/TorvexTestServer/FilesStreamSource.h"
#include "tests/TorvexTestServer/ListenerSocket.h"
#include "tests/TorvexTestServer/ServiceHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <cstring>
#include <thread>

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

// The test server's service, but a download streams its content as a DIME attachment of unknown
// length in chunks, so it may be larger than the 2 GiB a sized attachment can announce.
class StreamingDownloadHandler : public ServiceHandler
{
public:
    StreamingDownloadHandler(struct soap* context, ServerState& state, ClientRequestHandler& requests,
        const QString& content)
        : ServiceHandler(context, state, requests), m_content(content)
    {
    }

    int DownloadFile08(const std::wstring&, const std::wstring&, const std::wstring&, int,
        sarvolt::xsd__base64Binary& inSubmitData) override
    {
        m_source = std::make_unique<FilesStreamSource>(m_content);
        soap->fdimereadopen = [](struct soap*, void* handle, const char*, const char*, const char*) { return handle; };
        soap->fdimeread = [](struct soap*, void* handle, char* bytes, size_t length) {
            const qint64 count = static_cast<FilesStreamSource*>(handle)->read(bytes, qint64(length));
            return count > 0 ? size_t(count) : size_t(0);
        };
        soap->fdimereadclose = [](struct soap*, void*) {};
        soap->omode = (soap->omode & ~SOAP_IO) | SOAP_IO_CHUNK | SOAP_ENC_DIME;
        inSubmitData.__ptr = reinterpret_cast<unsigned char*>(m_source.get());
        inSubmitData.__size = 0;
        inSubmitData.id = nullptr;
        inSubmitData.type = soap_strdup(soap, "streamer");
        inSubmitData.options = nullptr;
        return SOAP_OK;
    }

private:
    QString m_content;
    std::unique_ptr<FilesStreamSource> m_source;
};

// Serves one connection after the other on 127.0.0.1 with the streaming handler.
class StreamingDownloadServer
{
public:
    explicit StreamingDownloadServer(const QString& content) : m_content(content)
    {
        m_master = soap_new();
        if (!soap_valid_socket(soap_bind(m_master, "127.0.0.1", 0, 8)))
            return;
        m_port = boundPort(m_master->master);
        m_master->accept_timeout = -100000;
        m_thread = std::thread([this] { serve(); });
    }

    ~StreamingDownloadServer()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        soap_destroy(m_master);
        soap_end(m_master);
        soap_free(m_master);
    }

    int port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stopping) {
            if (!soap_valid_socket(soap_accept(m_master)))
                continue;
            struct soap* context = soap_copy(m_master);
            m_master->socket = SOAP_INVALID_SOCKET;
            sarvolt::applyContextSettings(context, sarvolt::ContextUse::Transfer);
            {
                StreamingDownloadHandler handler(context, m_state, m_requests, m_content);
                handler.serve();
            }
            soap_destroy(context);
            soap_end(context);
            soap_free(context);
        }
    }

    QString m_content;
    ServerState m_state;
    ClientRequestHandler m_requests{m_state};
    struct soap* m_master = nullptr;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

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

} // namespace

// Transfers of several GiB, streamed through bounded windows from and to sparse files.
class tst_TransferLarge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneGiBSubmitArrivesByteForByte();
    void sparseDownloadOverTwoGiBLandsIntact();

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

void tst_TransferLarge::sparseDownloadOverTwoGiBLandsIntact()
{
    const QString content = m_folder.filePath(QStringLiteral("served.bin"));
    QVERIFY(writeSparseFile(content, 5 * kGiB / 2));
    StreamingDownloadServer server(content);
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
    m_receiver.results.deliver();

    QCOMPARE(m_receiver.results.downloads.size(), 1);
    const QString path = m_receiver.results.downloads.first().second;
    QVERIFY(path.endsWith(QStringLiteral("/served.bin")));
    QCOMPARE(QFileInfo(path).size(), 5 * kGiB / 2);
    const bool intact = sameContents(path, content);
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    QVERIFY(intact);
}

QTEST_GUILESS_MAIN(tst_TransferLarge)
#include "tst_TransferLarge.moc"
