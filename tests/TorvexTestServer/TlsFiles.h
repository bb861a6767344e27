#pragma once

#include <QString>

namespace TorvexTestServer {

// Certificates for a TLS test server, made with the openssl command in a folder of the test's own:
// a CA, a server certificate signed by it for 127.0.0.1 and the name "localhost" (subject
// alternative names, so a client that checks the host accepts either, and no other name) and a
// client certificate whose key is encrypted with the given password. Nothing of it is ever
// committed.
struct TlsFiles
{
    QString caCertificate;    // PEM, the CA a client trusts ("cacert.pem")
    QString serverKeyAndCert; // PEM, the server's key followed by its certificate
    QString clientKeyAndCert; // PEM, the client's encrypted key followed by its certificate ("client.pem")

    // Writes the files into folder; returns false with a reason when openssl fails.
    static bool generate(const QString &folder, const QString &clientKeyPassword, TlsFiles *files,
                         QString *error);
};

} // namespace TorvexTestServer
