#pragma once

#include <QByteArray>
#include <QString>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;

// The server keys a user has trusted, kept in an OpenSSH known-hosts file through libssh2's
// known-hosts API: one entry per host and port ("[host]:port" for ports other than 22), so the same
// host on another port is another entry. A missing file holds no key.
namespace GNKnownHosts {

enum class Verdict {
    Known,      // the stored key matches the session's
    Unknown,    // no key is stored for the host and port
    Changed,    // another key is stored for the host and port
    Unreadable, // the file cannot be read (or, for store, written)
};

// "SHA256:" and the unpadded base64 of the SHA-256 of the session's server key, as OpenSSH shows it.
QByteArray fingerprint(LIBSSH2_SESSION* session);

Verdict check(LIBSSH2_SESSION* session, const QString& file, const QByteArray& host, int port);
// Adds the session's key for the host and port and writes the file (its folder is made); Known or
// Unreadable.
Verdict store(LIBSSH2_SESSION* session, const QString& file, const QByteArray& host, int port);

// How the host and port are named in the file and in messages.
QByteArray entryName(const QByteArray& host, int port);

} // namespace GNKnownHosts
