#pragma once

#include <QString>
#include <QStringList>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

// The client's TLS files: "client.pem" (an optional client key and certificate) and "cacert.pem"
// (the CA the server's certificate must verify against), in the folder "ssl_client".
struct TlsClientFiles
{
    QString keyFile; // empty when no client certificate is installed
    QString caFile; // empty when no CA file is installed
};

// Folders searched for "ssl_client", in order: the user's configuration folder, then the
// application's folder.
QStringList tlsClientFolders();

// The first "ssl_client/client.pem" and "ssl_client/cacert.pem" found in those folders.
TlsClientFiles findTlsClientFiles();

// The client key's passphrase is the client setting "ssl_client/keyPassword" (the application's
// QSettings), read by every new TLS set-up; without the setting it is "wobbleharp", the passphrase
// the installed client keys are made with. It is never logged.
inline constexpr char kTlsClientKeyPasswordSetting[] = "ssl_client/keyPassword";
inline constexpr char kDefaultTlsClientKeyPassword[] = "wobbleharp";
QString tlsClientKeyPassword();

// Sets a proxy up for TLS with the files found and the configured passphrase: the server's
// certificate must verify against the CA file and name the host that was asked for. Returns false
// when the files cannot be used (no CA file, a key that does not load); the proxy must then not be
// used for TLS calls.
bool setUpTlsClient(sarvolt::Service& service);

} // namespace ClientLib09
