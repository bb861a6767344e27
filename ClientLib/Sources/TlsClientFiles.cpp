#include "ClientLib/Sources/TlsClientFiles.h"

#include "ClientLib/Sources/CallInterruption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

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
    // The toolkit initialises OpenSSL once per process whatever the number of calls.
    soap_ssl_init();
    const TlsClientFiles files = findTlsClientFiles();
    if (files.caFile.isEmpty())
        return false;
    texts->keyFile = QFile::encodeName(files.keyFile);
    texts->caFile = QFile::encodeName(files.caFile);
    {
        QMutexLocker lock(&passwordMutex);
        texts->password = keyPassword.toUtf8();
    }
    // The context keeps pointers to these texts, so they live in the context's own data. Only
    // the CA file is trusted, and the host name is checked.
    const int result = soap_ssl_client_context(context,
        SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_SSL_NO_DEFAULT_CA_PATH,
        texts->keyFile.isEmpty() ? nullptr : texts->keyFile.constData(),
        texts->password.isEmpty() ? nullptr : texts->password.constData(), texts->caFile.constData(),
        nullptr, nullptr);
    return result == SOAP_OK;
}

} // namespace ClientLib09
