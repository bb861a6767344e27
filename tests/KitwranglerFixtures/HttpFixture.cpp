/*
 * Runs the Python HTTP server script as a child process and talks to it through files in a work
 * folder: the script reports its port in one and logs its requests in another. start has to
 * succeed before url gives a usable address, and the destructor ends the child.
 */
#include "tests/KitwranglerFixtures/HttpFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>

namespace KitwranglerFixtures {

namespace {

const int kStartSeconds = 60;

} // namespace

HttpFixture::HttpFixture(Scheme scheme)
    : m_scheme(scheme)
{
}

HttpFixture::~HttpFixture()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waits for the killed child to end, since a QProcess should not be destroyed while its
        // process runs.
        m_process.waitForFinished();
    }
}

bool HttpFixture::start(const QString& servedFolder)
{
    if (!m_work.isValid()) {
        m_error = QStringLiteral("no work folder for the HTTP fixture");
        return false;
    }
    const QString portFile = m_work.filePath(QStringLiteral("port"));
    QStringList arguments = {QStringLiteral(KITWRANGLER_HTTP_FIXTURE_SCRIPT), QStringLiteral("--root"), servedFolder,
        QStringLiteral("--port-file"), portFile, QStringLiteral("--log"), m_work.filePath(QStringLiteral("requests"))};
    if (m_scheme == Scheme::Https)
        arguments << QStringLiteral("--tls-folder") << m_work.path();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    // The port is not known beforehand, so the loop looks for the port file every 20 ms, for up to
    // 60 seconds, and gives up early once the child has ended.
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired()) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) {
            m_port = quint16(file.readAll().trimmed().toUInt());
            return m_port != 0;
        }
        if (m_process.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("the HTTP fixture ended: ") + m_process.errorString();
            return false;
        }
        QThread::msleep(20);
    }
    m_error = QStringLiteral("the HTTP fixture did not start listening");
    return false;
}

QString HttpFixture::url(const QString& pathAndQuery) const
{
    const QString scheme = m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(pathAndQuery);
}

QString HttpFixture::caCertificatePath() const
{
    return m_work.filePath(QStringLiteral("ca.pem"));
}

// Reads the log afresh on each call; a log that cannot be opened counts as no requests, so callers
// can poll.
QStringList HttpFixture::requests() const
{
    QFile log(m_work.filePath(QStringLiteral("requests")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int HttpFixture::requestCount(const QString& pathAndQuery) const
{
    // Counts whole lines equal to this text, so a request with a query is not counted under its
    // bare path.
    return int(requests().count(QStringLiteral("GET ") + pathAndQuery));
}

bool HttpFixture::TrustCertificateAuthority(const QString& pemPath)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemPath);
    if (certificates.isEmpty())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    // Changes the default of the whole process, keeping the authorities it already had;
    // configurations copied from it earlier stay as they are.
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

} // namespace KitwranglerFixtures
