/*
 * Drives the openssl command through a fixed chain of steps and glues its output into PEM bundles.
 * generate() first makes a self-signed CA, then has issue() create and sign the server and client
 * pairs, then encrypts the client key. The steps share nothing but files in one folder, so a later
 * step finds what an earlier one left there by its fixed name. The chain stops at the first step
 * that fails, and that step's reason is what the caller gets in error.
 */
#include "tests/TorvexTestServer/TlsFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace TorvexTestServer {

namespace {

// The client key's password reaches openssl through its environment, not its command line.
const char kPasswordVariable[] = "TORVEX_TEST_CLIENT_KEY_PASSWORD";

// Runs one openssl command inside folder, so the bare file names in arguments resolve there. A
// null password, the default, leaves the environment as inherited; an empty but non-null one still
// sets the variable.
bool runOpenSsl(const QString &folder, const QStringList &arguments, QString *error,
                const QString &password = QString())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    if (!password.isNull()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kPasswordVariable), password);
        process.setProcessEnvironment(environment);
    }
    // openssl reports its errors on stderr; merging the channels brings them into readAll() for
    // the message below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // The wait gives false when openssl could not be started as well as after 60 seconds. A crash
    // and a non-zero exit code are separate failures, so both are tested after it.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2")
                     .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

// Opening with WriteOnly empties an existing target, then the parts are appended in list order. If
// a part cannot be read, target keeps the parts written before it.
bool concatenate(const QString &target, const QStringList &parts, QString *error)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1").arg(target);
        return false;
    }
    for (const QString &part : parts) {
        QFile in(part);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read %1").arg(part);
            return false;
        }
        out.write(in.readAll());
    }
    return true;
}

// Makes a key and a certificate signed by the CA; extensions name the certificate's uses.
bool issue(const QString &folder, const QString &name, const QString &subject, const QString &extensions,
           QString *error)
{
    // x509 -req does not take extensions over from the request by default, so they are handed to
    // it in a file of their own.
    QFile ext(QDir(folder).filePath(name + QStringLiteral(".ext")));
    if (!ext.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1").arg(ext.fileName());
        return false;
    }
    ext.write(extensions.toUtf8());
    // Closing flushes the text to disk before openssl, a separate process, reads it.
    ext.close();
    // Two steps: req makes an unencrypted key and a signing request, then x509 signs the request
    // with ca.crt and ca.key, which must already be in folder. For "server" this leaves
    // server.key, server.csr and server.crt. The certificate is valid for 2 days.
    return runOpenSsl(folder,
                      {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                       QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"), subject},
                      error)
        && runOpenSsl(folder,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       name + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-sha256"),
                       QStringLiteral("-extfile"), name + QStringLiteral(".ext"), QStringLiteral("-out"),
                       name + QStringLiteral(".crt")},
                      error);
}

} // namespace

bool TlsFiles::generate(const QString &folder, const QString &clientKeyPassword, TlsFiles *files, QString *error)
{
    const QDir dir(folder);
    // mkpath(".") creates the folder itself with its missing parents, and succeeds when it is
    // already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("Cannot create %1").arg(folder);
        return false;
    }
    // The order matters: issue() needs the CA's files, and the last step reads the client.key that
    // issue() made for "client".
    const bool made =
        runOpenSsl(folder,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                    QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.crt"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Torvex Test CA")},
                   error)
        && issue(folder, QStringLiteral("server"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n"), error)
        && issue(folder, QStringLiteral("client"), QStringLiteral("/CN=Torvex Test Client"),
                 QStringLiteral("extendedKeyUsage=clientAuth\n"), error)
        // The client's key is kept encrypted, as the client expects to unlock it with its password.
        && runOpenSsl(folder,
                      {QStringLiteral("pkey"), QStringLiteral("-in"), QStringLiteral("client.key"),
                       QStringLiteral("-aes256"), QStringLiteral("-passout"),
                       QStringLiteral("env:") + QLatin1String(kPasswordVariable), QStringLiteral("-out"),
                       QStringLiteral("client-encrypted.key")},
                      error, clientKeyPassword);
    if (!made)
        return false;
    // The paths are filled in before the bundles are written, so they are set even when a
    // concatenation then fails; go by the return value.
    files->caCertificate = dir.filePath(QStringLiteral("cacert.pem"));
    files->serverKeyAndCert = dir.filePath(QStringLiteral("server.pem"));
    files->clientKeyAndCert = dir.filePath(QStringLiteral("client.pem"));
    return concatenate(files->caCertificate, {dir.filePath(QStringLiteral("ca.crt"))}, error)
        && concatenate(files->serverKeyAndCert,
                       {dir.filePath(QStringLiteral("server.key")), dir.filePath(QStringLiteral("server.crt"))},
                       error)
        && concatenate(files->clientKeyAndCert,
                       {dir.filePath(QStringLiteral("client-encrypted.key")),
                        dir.filePath(QStringLiteral("client.crt"))},
                       error);
}

} // namespace TorvexTestServer
