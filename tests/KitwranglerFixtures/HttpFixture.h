#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace KitwranglerFixtures {

// The download tests' web server: http_fixture.py run by /usr/bin/python3 on 127.0.0.1 with a port
// the system chose. Routes (see the script): /files/<name> from the served folder, the pack server's
// /scripts/getPackInfo and /scripts/getAppsInfo from the served folder's getPackInfo.xml and
// getAppsInfo.xml (delayed by the milliseconds in getPackInfo.delay or getAppsInfo.delay when there
// is one), either cut while "<file name>.cut" lies beside the file (its length announced, half of it
// sent, then the connection reset), /status/<code> with an HTML body, /reset/<bytes>, /slow/<bytes>,
// /nolength/<bytes>, /chunked/<bytes>, /gzip/<bytes>, /redirect?to=<path>, /echo; posts to /form
// (echoed), /upload (stored under uploads/ in the served folder), /badlength/<value> and
// /stall/<seconds>.
// Over HTTPS its certificate is signed by a CA made with openssl when it starts; a client trusts it
// through TrustCertificateAuthority.
class HttpFixture
{
public:
    enum class Scheme { Http, Https };

    explicit HttpFixture(Scheme scheme = Scheme::Http);
    ~HttpFixture(); // stops the server

    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    // Starts the server on the served folder and waits until it listens; false with errorString.
    bool start(const QString& servedFolder);
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    // "<scheme>://127.0.0.1:<port>" followed by pathAndQuery (which begins with '/').
    QString url(const QString& pathAndQuery) const;
    // HTTPS: the PEM file of the CA that signed the server's certificate.
    QString caCertificatePath() const;

    // Every request so far as "GET <path and query>" (or "POST ..."), in arrival order.
    QStringList requests() const;
    int requestCount(const QString& pathAndQuery) const;

    // Adds the CA in the PEM file to Qt's default TLS configuration of this process.
    static bool TrustCertificateAuthority(const QString& pemPath);

private:
    Scheme m_scheme;
    QTemporaryDir m_work;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace KitwranglerFixtures
