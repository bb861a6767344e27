#include "ClientLib/Sources/TlsClientFiles.h"

#include "ClientLib/Sources/CallInterruption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <atomic>
#include <mutex>

#include "stdsoap2.h"

namespace ClientLib09 {

namespace {

QMutex passwordMutex;
QString keyPassword;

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

void setTlsClientKeyPassword(const QString& password)
{
    QMutexLocker lock(&passwordMutex);
    keyPassword = password;
}

bool setUpTlsClientContext(struct soap* context)
{
    TlsTexts* texts = tlsTexts(context);
    if (!texts)
        return false;
    // Proxies are made on several threads; OpenSSL is set up once.
    static std::once_flag sslInitialised;
    std::call_once(sslInitialised, [] { soap_ssl_init(); });
    const TlsClientFiles files = findTlsClientFiles();
    if (files.caFile.isEmpty()) {
        // Said once: without TLS in use every new proxy would say it again.
        static std::atomic<bool> told {false};
        if (!told.exchange(true))
            qWarning("No TLS CA file \"ssl_client/cacert.pem\" in %s",
                qPrintable(tlsClientFolders().join(QStringLiteral(", "))));
        return false;
    }
    texts->keyFile = QFile::encodeName(files.keyFile);
    texts->caFile = QFile::encodeName(files.caFile);
    {
        QMutexLocker lock(&passwordMutex);
        texts->password = keyPassword.toUtf8();
    }
    // The context keeps pointers to these texts, so they live in the context's own data. Only
    // the CA file is trusted, and the host name is checked. The passphrase is always given (an
    // empty one too), so OpenSSL never asks for it on the terminal.
    const int result = soap_ssl_client_context(context,
        SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_SSL_NO_DEFAULT_CA_PATH,
        texts->keyFile.isEmpty() ? nullptr : texts->keyFile.constData(), texts->password.constData(),
        texts->caFile.constData(), nullptr, nullptr);
    if (result != SOAP_OK) {
        char reason[512] = {};
        soap_sprint_fault(context, reason, sizeof reason);
        qWarning("The TLS client files cannot be used: %s", reason);
    }
    return result == SOAP_OK;
}

} // namespace ClientLib09
