#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/Service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>

namespace ClientLib09 {

namespace {

QString firstExisting(const QString& name)
{
    for (const QString& folder : tlsClientFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral("ssl_client/") + name);
        if (QFileInfo(path).isFile())
            return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    return QString();
}

} // namespace

QStringList tlsClientFolders()
{
    QStringList folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!config.isEmpty())
        folders << config;
    folders << QCoreApplication::applicationDirPath();
    return folders;
}

TlsClientFiles findTlsClientFiles()
{
    return {firstExisting(QStringLiteral("client.pem")), firstExisting(QStringLiteral("cacert.pem"))};
}

QString tlsClientKeyPassword()
{
    return QSettings()
        .value(QLatin1String(kTlsClientKeyPasswordSetting), QLatin1String(kDefaultTlsClientKeyPassword))
        .toString();
}

bool setUpTlsClient(sarvolt::Service& service)
{
    const TlsClientFiles files = findTlsClientFiles();
    if (files.caFile.isEmpty()) {
        // Said once: without TLS in use every new proxy would say it again.
        static std::atomic<bool> told {false};
        if (!told.exchange(true))
            qWarning("No TLS CA file \"ssl_client/cacert.pem\" in %s",
                qPrintable(tlsClientFolders().join(QStringLiteral(", "))));
        return false;
    }
    sarvolt::TlsClientSetup setUp;
    setUp.keyFile = QFile::encodeName(files.keyFile).toStdString();
    setUp.caFile = QFile::encodeName(files.caFile).toStdString();
    setUp.keyPassword = tlsClientKeyPassword().toUtf8().toStdString();
    std::string reason;
    if (service.setUpTlsClient(setUp, reason))
        return true;
    qWarning("The TLS client files cannot be used: %s", reason.c_str());
    return false;
}

} // namespace ClientLib09
