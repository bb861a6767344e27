/*
 * Looks up and records server keys by loading the whole known-hosts file into a libssh2 collection
 * that lives for one call. check and store both take the key from the session itself, so the SSH
 * handshake must be over; without a key they answer Unreadable. store does not look for an earlier
 * entry, so a caller runs check first and stores only after Unknown.
 */
#include "NetworkLib/Kit/GNKnownHosts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libssh2.h>


namespace {

struct Collection
{
    // The init may fail and leave hosts null; read reports that, so callers need no test of their
    // own.
    explicit Collection(LIBSSH2_SESSION* session) : hosts(libssh2_knownhost_init(session)) {}
    ~Collection()
    {
        if (hosts)
            libssh2_knownhost_free(hosts);
    }
    // A copy would free the same libssh2 collection twice.
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // A missing file is an empty collection.
    bool read(const QString& file)
    {
        if (!hosts)
            return false;
        // libssh2 reports a file it cannot open as an error, which would make the very first key
        // impossible to store.
        if (!QFileInfo::exists(file))
            return true;
        // The call answers the number of entries loaded, so 0 is a success and only a negative
        // value is an error.
        return libssh2_knownhost_readfile(hosts, QFile::encodeName(file).constData(),
                                          LIBSSH2_KNOWNHOST_FILE_OPENSSH) >= 0;
    }

    LIBSSH2_KNOWNHOSTS* hosts;
};

int keyTypeBits(int hostKeyType)
{
    switch (hostKeyType) {
    case LIBSSH2_HOSTKEY_TYPE_RSA: return LIBSSH2_KNOWNHOST_KEY_SSHRSA;
    case LIBSSH2_HOSTKEY_TYPE_DSS: return LIBSSH2_KNOWNHOST_KEY_SSHDSS;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_256: return LIBSSH2_KNOWNHOST_KEY_ECDSA_256;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_384: return LIBSSH2_KNOWNHOST_KEY_ECDSA_384;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_521: return LIBSSH2_KNOWNHOST_KEY_ECDSA_521;
    case LIBSSH2_HOSTKEY_TYPE_ED25519: return LIBSSH2_KNOWNHOST_KEY_ED25519;
    default: return LIBSSH2_KNOWNHOST_KEY_UNKNOWN;
    }
}

} // namespace

namespace GNKnownHosts {

QByteArray fingerprint(LIBSSH2_SESSION* session)
{
    const char* hash = libssh2_hostkey_hash(session, LIBSSH2_HOSTKEY_HASH_SHA256);
    if (!hash)
        return QByteArray();
    // The hash is 32 raw bytes that may include zeros, hence the explicit length; in base64 they
    // make 43 characters once the single "=" is dropped.
    return "SHA256:" + QByteArray(hash, 32).toBase64(QByteArray::OmitTrailingEquals);
}

QByteArray entryName(const QByteArray& host, int port)
{
    // Host "example.org" gives "example.org" on port 22 and "[example.org]:2222" on port 2222.
    return port == 22 ? host : "[" + host + "]:" + QByteArray::number(port);
}

Verdict check(LIBSSH2_SESSION* session, const QString& file, const QByteArray& host, int port)
{
    size_t length = 0;
    int type = 0;
    const char* key = libssh2_session_hostkey(session, &length, &type);
    Collection known(session);
    if (!key || !known.read(file))
        return Verdict::Unreadable;
    // No key type in the lookup: a stored key of another type for the host is a changed key too.
    switch (libssh2_knownhost_checkp(known.hosts, host.constData(), port, key, length,
                                     LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW, nullptr)) {
    case LIBSSH2_KNOWNHOST_CHECK_MATCH: return Verdict::Known;
    case LIBSSH2_KNOWNHOST_CHECK_NOTFOUND: return Verdict::Unknown;
    case LIBSSH2_KNOWNHOST_CHECK_MISMATCH: return Verdict::Changed;
    default: return Verdict::Unreadable;
    }
}

Verdict store(LIBSSH2_SESSION* session, const QString& file, const QByteArray& host, int port)
{
    size_t length = 0;
    int type = 0;
    const char* key = libssh2_session_hostkey(session, &length, &type);
    Collection known(session);
    // The file is read first because writing replaces it with the collection's contents: entries
    // not loaded here would be lost. A failed read therefore stops before anything is written.
    if (!key || !known.read(file) || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return Verdict::Unreadable;
    const QByteArray name = entryName(host, port);
    const int typeMask = LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | keyTypeBits(type);
    if (libssh2_knownhost_addc(known.hosts, name.constData(), nullptr, key, length, nullptr, 0, typeMask,
                               nullptr) != 0)
        return Verdict::Unreadable;
    return libssh2_knownhost_writefile(known.hosts, QFile::encodeName(file).constData(),
                                       LIBSSH2_KNOWNHOST_FILE_OPENSSH) == 0
               ? Verdict::Known
               : Verdict::Unreadable;
}

} // namespace GNKnownHosts
