#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

void addTestUsers(TorvexTestServer::TestServer& server)
{
    server.addUser(QStringLiteral("operator"), QStringLiteral("secret"));
    server.addUser(QStringLiteral("manager"), QStringLiteral("secret"), TorvexTestServer::Role::JobManager);
}

bool installTlsClientFiles(const TorvexTestServer::TlsFiles& files, ClientKey clientKey)
{
    const QDir folder(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/ssl_client"));
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    QFile::remove(folder.filePath(QStringLiteral("cacert.pem")));
    QFile::remove(folder.filePath(QStringLiteral("client.pem")));
    return QFile::copy(files.caCertificate, folder.filePath(QStringLiteral("cacert.pem")))
        && (clientKey == ClientKey::None
            || QFile::copy(files.clientKeyAndCert, folder.filePath(QStringLiteral("client.pem"))));
}

ClientLib09::RealServerProxy& realEngine()
{
    return *qobject_cast<ClientLib09::RealServerProxy*>(ClientLib09::ServerProxy::instance());
}

void useFastTimings(int shutdownWaitMs)
{
    ClientLib09::ConnectionTimings timings;
    timings.checkIntervalMs = 100;
    timings.refreshSoonMs = 50;
    timings.recycleIntervalMs = 50;
    timings.shutdownWaitMs = shutdownWaitMs;
    timings.requestPollIntervalMs = 20;
    ClientLib09::ConnectionTimings::setCurrent(timings);
}

void takeDown(TorvexTestServer::TestServer& server)
{
    // More calls than any test makes.
    const int everyCall = 1000000;
    server.faults().failNext(QStringLiteral("CheckConnect"), everyCall, TorvexTestServer::FaultKind::Drop);
    server.faults().failNext(QStringLiteral("GetStatus"), everyCall, TorvexTestServer::FaultKind::Drop);
}

QStringList storedSubmissionPaths()
{
    QStringList paths;
    QSettings settings;
    for (const QString& key : settings.allKeys()) {
        if (key.startsWith(QLatin1String("PersistActions/")) && key.endsWith(QLatin1String("/path")))
            paths << settings.value(key).toString();
    }
    return paths;
}

QByteArray incompressibleBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(57);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / qsizetype(sizeof(quint32)));
    return bytes;
}
