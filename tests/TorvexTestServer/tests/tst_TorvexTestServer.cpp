#include "ServiceClient.h"

#include "tests/TorvexTestServer/DimeStreams.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace TorvexTestServer;

namespace {

constexpr qint64 kTenMiB = 10 * 1024 * 1024;
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("s3cret");

Fixture smokeFixture()
{
    Fixture fixture;
    fixture.users << UserAccount{kUser, kPassword, Role::JobManager};
    JobFixture job;
    job.prefix = QStringLiteral("J1");
    job.name = QStringLiteral("big.bin");
    job.content.generated = GeneratedFile{QStringLiteral("big.bin"), kTenMiB, 7};
    fixture.jobs << job;
    return fixture;
}

QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result().toHex();
}

} // namespace

class tst_TorvexTestServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void tlsServerRefusesPlainProbe();
    void checkConnectNeedsNoLogIn_data();
    void checkConnectNeedsNoLogIn();
    void statusAndRole_data();
    void statusAndRole();
    void wrongPassword_data();
    void wrongPassword();
    void submitTenMiB_data();
    void submitTenMiB();
    void downloadTenMiB_data();
    void downloadTenMiB();
    void injectedUploadFailure_data();
    void injectedUploadFailure();
    void dimeOptionsAreReadWithinTheirField_data();
    void dimeOptionsAreReadWithinTheirField();

private:
    void addTransportRows();
    TestServer *server();
    ServiceClient client(const QString &password = kPassword);

    QTemporaryDir m_folder;
    TlsFiles m_tls;
    TestServer m_plain{smokeFixture()};
    TestServer m_secure{smokeFixture()};
};

void tst_TorvexTestServer::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QString error;
    QVERIFY2(TlsFiles::generate(m_folder.filePath(QStringLiteral("tls")), QStringLiteral("client-key-pass"),
                                &m_tls, &error),
             qPrintable(error));
    QVERIFY2(m_plain.start(&error), qPrintable(error));
    QVERIFY2(m_secure.startTls(m_tls, &error), qPrintable(error));
    QVERIFY(m_plain.port() != 0);
    QVERIFY(m_secure.port() != 0);
}

void tst_TorvexTestServer::cleanupTestCase()
{
    m_plain.stop();
    m_secure.stop();
    QVERIFY(!m_plain.isRunning());
}

void tst_TorvexTestServer::init()
{
    m_plain.journal().clear();
    m_secure.journal().clear();
}

void tst_TorvexTestServer::addTransportRows()
{
    QTest::addColumn<bool>("secure");
    QTest::newRow("plain") << false;
    QTest::newRow("tls") << true;
}

TestServer *tst_TorvexTestServer::server()
{
    QFETCH(bool, secure);
    return secure ? &m_secure : &m_plain;
}

ServiceClient tst_TorvexTestServer::client(const QString &password)
{
    QFETCH(bool, secure);
    return ServiceClient(server()->url(), kUser, password, secure ? m_tls.caCertificate : QString());
}

void tst_TorvexTestServer::tlsServerRefusesPlainProbe()
{
    // The client probes plain HTTP first; a TLS-only server must fail that probe.
    ServiceClient probe(QStringLiteral("http://127.0.0.1:%1").arg(m_secure.port()), kUser, kPassword);
    int answer = 0;
    QVERIFY(probe.service().CheckConnect(answer) != 0);
    QCOMPARE(answer, 0);
}

void tst_TorvexTestServer::checkConnectNeedsNoLogIn_data()
{
    addTransportRows();
}

void tst_TorvexTestServer::checkConnectNeedsNoLogIn()
{
    ServiceClient probe = client();
    probe.service().clearCredentials();
    int answer = 0;
    QCOMPARE(probe.service().CheckConnect(answer), 0);
    QCOMPARE(answer, 1);
    QCOMPARE(server()->journal().callCount(QStringLiteral("CheckConnect")), 1);
}

void tst_TorvexTestServer::statusAndRole_data()
{
    addTransportRows();
}

void tst_TorvexTestServer::statusAndRole()
{
    server()->setReleaseVersion(9);
    ServiceClient good = client();
    std::vector<sarvolt::Status> status;
    QCOMPARE(good.service().GetStatus(status), 0);
    QCOMPARE(status.size(), size_t(1));
    QCOMPARE(QString::fromStdWString(status[0].mStatus), QStringLiteral("Connected"));
    QCOMPARE(QString::fromStdWString(status[0].mServerName), QStringLiteral("Torvex Test Server"));
    QCOMPARE(status[0].mReleaseVersionNumber, 9);
    server()->setReleaseVersion(13);

    int role = -1;
    QCOMPARE(good.service().CheckUserNameAndPass(role), 0);
    QCOMPARE(role, int(Role::JobManager));
    bool compress = true;
    QCOMPARE(good.service().GetCompressClientJobs(compress), 0);
    QCOMPARE(compress, false);
    int closed = 0;
    QCOMPARE(good.service().CloseConnection(closed), 0);
}

void tst_TorvexTestServer::wrongPassword_data()
{
    addTransportRows();
}

void tst_TorvexTestServer::wrongPassword()
{
    ServiceClient bad = client(QStringLiteral("wrong"));
    std::vector<sarvolt::Status> status;
    QCOMPARE(bad.service().GetStatus(status), 0);
    QCOMPARE(QString::fromStdWString(status.at(0).mStatus), QStringLiteral("Wrong user or password"));
    int role = -1;
    QCOMPARE(bad.service().CheckUserNameAndPass(role), 401);
    bool compress = false;
    QVERIFY(bad.service().GetCompressClientJobs(compress) != 0);
    const QList<CallRecord> calls = server()->journal().calls();
    QCOMPARE(calls.size(), 3);
    QVERIFY(!calls.at(1).authorised);
}

void tst_TorvexTestServer::submitTenMiB_data()
{
    addTransportRows();
}

void tst_TorvexTestServer::submitTenMiB()
{
    const QString path = m_folder.filePath(QStringLiteral("upload.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes(kTenMiB, Qt::Uninitialized);
        GeneratedFile{QString(), kTenMiB, 99}.fill(0, bytes.data(), bytes.size());
        QCOMPARE(file.write(bytes), kTenMiB);
    }
    FilesStreamSource source(path);
    const QString options = QStringLiteral("<!DOCTYPE ClientDimeOptions>\n<ClientDimeOptions requestType=\"2\" "
                                           "flowId=\"F1\" spId=\"SP1\" fileName=\"upload.bin\" size=\"%1\"/>\n")
                                .arg(source.totalSize());
    ServiceClient uploader = client();
    QCOMPARE(uploader.submit(source, options, QStringLiteral("upload.bin")), 0);

    const QList<UploadRecord> uploads = server()->journal().uploads();
    QCOMPARE(uploads.size(), 1);
    const UploadRecord &upload = uploads.first();
    QCOMPARE(upload.operation, QStringLiteral("SubmitFile08"));
    QCOMPARE(upload.user, kUser);
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.dimeType, QStringLiteral("streamer"));
    QCOMPARE(upload.clientDimeOptions, options);
    QCOMPARE(upload.fullSubmitSize, source.totalSize());
    QCOMPARE(upload.streamBytes, source.totalSize());
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("upload.bin"));
    QCOMPARE(upload.entries.size(), 1);
    QCOMPARE(upload.entries.first().header.name, QStringLiteral("upload.bin"));
    QCOMPARE(upload.entries.first().dataReceived, kTenMiB);
    QCOMPARE(upload.entries.first().dataSha256, fileSha256(path));
}

void tst_TorvexTestServer::downloadTenMiB_data()
{
    addTransportRows();
}

void tst_TorvexTestServer::downloadTenMiB()
{
    ServiceClient downloader = client();
    QCOMPARE(downloader.download(QStringLiteral("J1"), 0), 0);
    QVERIFY(downloader.downloadComplete());
    const QList<ReceivedEntry> entries = downloader.downloadedEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().header.name, QStringLiteral("big.bin"));
    QCOMPARE(entries.first().dataReceived, kTenMiB);
    QCOMPARE(entries.first().dataSha256, (GeneratedFile{QStringLiteral("big.bin"), kTenMiB, 7}.sha256()));
}


void tst_TorvexTestServer::injectedUploadFailure_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("kind");
    QTest::newRow("SOAP fault") << false << int(FaultKind::SoapFault);
    QTest::newRow("HTTP 500") << false << int(FaultKind::Http500);
    QTest::newRow("dropped") << false << int(FaultKind::Drop);
}

// A failed upload is answered as a failure, and the server serves the next one as usual.
void tst_TorvexTestServer::injectedUploadFailure()
{
    QFETCH(int, kind);
    const QString path = m_folder.filePath(QStringLiteral("small.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(64 * 1024, 'x')) == 64 * 1024);
    }
    const QString options = QStringLiteral("<!DOCTYPE ClientDimeOptions>\n<ClientDimeOptions requestType=\"2\" "
                                           "flowId=\"F1\" spId=\"SP1\" fileName=\"small.bin\"/>\n");
    server()->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind(kind));
    {
        FilesStreamSource source(path);
        ServiceClient failing = client();
        QVERIFY(failing.submit(source, options, QStringLiteral("small.bin")) != 0);
    }
    FilesStreamSource source(path);
    ServiceClient next = client();
    QCOMPARE(next.submit(source, options, QStringLiteral("small.bin")), 0);
}

void tst_TorvexTestServer::dimeOptionsAreReadWithinTheirField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("content");
    const QByteArray text = "<ClientDimeOptions/>";
    QTest::newRow("declared as sent") << QByteArray("\0\0\0\x14", 4) + text << text;
    QTest::newRow("declared shorter") << QByteArray("\0\0\0\x05", 4) + text << QByteArray("<Clie");
    QTest::newRow("declared past the field") << QByteArray("\0\0\xFF\xFF", 4) + text << text;
    QTest::newRow("no content") << QByteArray("\0\0\xFF\xFF", 4) << QByteArray();
}

// The toolkit hands the options field over with a NUL after it: a length word that claims more than
// the field holds is cut there instead of reading on past the buffer.
void tst_TorvexTestServer::dimeOptionsAreReadWithinTheirField()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, content);
    // Exactly the field and its NUL, as the toolkit allocates it, so an over-read is caught.
    const auto buffer = std::make_unique<char[]>(size_t(field.size()) + 1);
    std::memcpy(buffer.get(), field.constData(), size_t(field.size()));
    buffer[size_t(field.size())] = '\0';
    QCOMPARE(dimeOptionContent(buffer.get()), content);
}

QTEST_GUILESS_MAIN(tst_TorvexTestServer)
#include "tst_TorvexTestServer.moc"
