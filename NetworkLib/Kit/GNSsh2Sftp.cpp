/*
 * Carries out the file transfer component's SFTP side on a non-blocking libssh2 session, repeating
 * each call while GNTimedSocket waits between tries. Log-on connects, opens a proxy tunnel if one
 * is set, does the SSH handshake, checks the server key, authenticates and starts SFTP, in that
 * order. Roles set beforehand supply the paths and credentials that the methods then use. The
 * atomic interrupted flag stays set until resume clears it. A wait cut short marks the session
 * broken, and settle closes it before the public call returns.
 */
#include "NetworkLib/Kit/GNSsh2Sftp.h"

#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Kit/GNFtpRoleValues.h"
#include "NetworkLib/Kit/GNKnownHosts.h"
#include "NetworkLib/Kit/GNProxyTunnel.h"
#include "NetworkLib/Kit/GNTimedSocket.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <cstdlib>
#include <cstring>

using GNKit::FtpMethod;
using GNKit::FtpRole;

namespace {

// Kit codes the component answers besides the socket and resolver codes.
constexpr int kNotConnected = 10057;
constexpr int kConnectionLost = 10054;
constexpr int kUnsupportedVersion = 1102;
constexpr int kCommandFailed = 1103;
constexpr int kInvalidResponse = 1105;
constexpr int kNoSuchPath = 1106;
constexpr int kNoFileGiven = 1107;
constexpr int kLocalFileExists = 1108;

// libssh2 splits a large buffer into several SFTP packets that are under way together, so a big
// chunk spares round trips.
constexpr int kChunk = 256 * 1024;
constexpr qint64 kFinishAfterInterruptMs = 1000;
// These bits are 0755: all rights for the owner, reading and entering for the rest.
constexpr long kFolderMode = LIBSSH2_SFTP_S_IRWXU | LIBSSH2_SFTP_S_IRGRP | LIBSSH2_SFTP_S_IXGRP |
                             LIBSSH2_SFTP_S_IROTH | LIBSSH2_SFTP_S_IXOTH;
// These bits are 0644: the owner writes, everyone reads.
constexpr long kFileMode = LIBSSH2_SFTP_S_IRUSR | LIBSSH2_SFTP_S_IWUSR | LIBSSH2_SFTP_S_IRGRP | LIBSSH2_SFTP_S_IROTH;

// Only statuses with a kit code of their own are told apart; others, such as a denied permission,
// become kCommandFailed.
int statusCode(unsigned long status)
{
    switch (status) {
    case LIBSSH2_FX_NO_SUCH_FILE:
    case LIBSSH2_FX_NO_SUCH_PATH:
        return kNoSuchPath;
    case LIBSSH2_FX_BAD_MESSAGE:
        return kInvalidResponse;
    default:
        return kCommandFailed;
    }
}

} // namespace

struct GNSsh2Sftp::State : GNFtpRoleValues
{
    State() : GNFtpRoleValues(22) {}

    // Not owned. Its callbacks run inside the call that causes them, on the caller's thread.
    GNKit::FtpListener* listener = nullptr;
    // Declared before link, which is built from it.
    std::atomic<bool> interrupted{false};
    GNTimedSocket link{interrupted};
    LIBSSH2_SESSION* session = nullptr;
    LIBSSH2_SFTP* sftp = nullptr;
    // A step was cut short: the session is closed once the call returns.
    bool broken = false;
    // Becomes true only as the last step of log-on, and pauseInSession treats an interrupt
    // differently from then on.
    bool connected = false;

    QByteArray lastError;
    QString timeFormat = QStringLiteral("HH:mm:ss dd/MM/yyyy");
    QString knownHostsFile = defaultKnownHostsFile();
    int authMode = 2;
    bool fileExists = false;
    bool fileIsFolder = false;
    bool fileIsLink = false;
    std::int64_t fileSize = 0;

    ~State() { close(); }

    // Runs a libssh2 call until it stops answering EAGAIN, waiting on the socket in between; 0 with
    // the call's result, or the code that cut it short.
    template <class Call>
    int drive(Call call, long& result)
    {
        link.restartClock();
        for (;;) {
            // After EAGAIN libssh2 expects the same call with the same arguments, so whatever the
            // lambda refers to must stay unchanged until drive returns.
            result = long(call());
            if (result != LIBSSH2_ERROR_EAGAIN)
                return 0;
            if (const int stop = pauseInSession())
                return stop;
        }
    }

    // As drive, for the calls that answer a pointer (null while blocked).
    template <class T, class Call>
    int driveFor(Call call, T*& result)
    {
        link.restartClock();
        for (;;) {
            result = call();
            // Other errors also return 0, with a null result, so callers must test the pointer as
            // well as the code.
            if (result || libssh2_session_last_errno(session) != LIBSSH2_ERROR_EAGAIN)
                return 0;
            if (const int stop = pauseInSession())
                return stop;
        }
    }

    // While logging on an interrupt ends the step at once (the session is closed anyway). Once
    // connected, the step in progress is finished within a second of an interrupt, so that open
    // handles can still be closed and the session goes on; the caller stops after it.
    int pauseInSession()
    {
        // libssh2 says which way it is blocked; even a read can be waiting to send, for instance
        // during a key re-exchange.
        const int directions = libssh2_session_block_directions(session);
        if (connected && interrupted)
            link.shortenClock(kFinishAfterInterruptMs);
        const int stop = link.pause(directions & LIBSSH2_SESSION_BLOCK_INBOUND,
                                    directions & LIBSSH2_SESSION_BLOCK_OUTBOUND, !connected);
        // Stays set until close: a request may be half sent or its answer still due, so no further
        // call could be matched to its reply.
        broken = broken || stop != 0;
        return stop;
    }

    // drive, with a failed call turned into its kit code (and a result of 0).
    template <class Call>
    int call(Call run, long* result = nullptr)
    {
        long rc = 0;
        if (const int stop = drive(run, rc))
            return stop;
        // A failure leaves 0 here, which lets upload add the count to its offset before it looks
        // at the code.
        if (result)
            *result = rc < 0 ? 0 : rc;
        return rc < 0 ? failure(int(rc)) : 0;
    }

    // The kit code of a libssh2 error; the last error is libssh2's text (never the password).
    int failure(int error)
    {
        char* text = nullptr;
        int length = 0;
        // The session is still null when its creation failed.
        if (session)
            libssh2_session_last_error(session, &text, &length, 0);
        // The text belongs to the session, so it is copied before a close can free it.
        lastError = text ? QByteArray(text, length) : QByteArray();
        switch (error) {
        // This error only says that the server answered with a failure status; the status itself
        // is kept by the SFTP object.
        case LIBSSH2_ERROR_SFTP_PROTOCOL:
            return statusCode(libssh2_sftp_last_error(sftp));
        case LIBSSH2_ERROR_TIMEOUT:
            return GNTimedSocket::TimedOut;
        case LIBSSH2_ERROR_SOCKET_SEND:
        case LIBSSH2_ERROR_SOCKET_RECV:
        case LIBSSH2_ERROR_SOCKET_DISCONNECT:
        case LIBSSH2_ERROR_SOCKET_TIMEOUT:
            return kConnectionLost;
        default:
            return GNKit::Code::Other;
        }
    }

    QByteArray target() const
    {
        return gflToQByteArray(GNRemotePath::join(gflQByteArrayToGBuffer(remotePath), gflQByteArrayToGBuffer(remoteFile)));
    }

    // ---- log-on and log-off ----

    int logOn(const QByteArray& toHost, int toPort)
    {
        // A new log-on replaces any session still open. close leaves the host, port and other
        // roles alone, so run can pass the stored host and port here.
        close();
        host = toHost;
        port = toPort;
        lastError.clear();
        link.setTimeout(timeout);
        // Type 0, an unknown type or an empty proxy host means a direct connection.
        const bool viaProxy = proxyType >= 1 && proxyType <= 3 && !proxyHost.isEmpty();
        int code = viaProxy ? link.connect(proxyHost, proxyPort) : link.connect(host, port);
        // The socket leads to the proxy at this point; the server's name goes along unresolved.
        if (code == 0 && viaProxy)
            code = GNProxyTunnel::open(link, GNProxyTunnel::Proxy{proxyType, proxyUser, proxyPassword}, host, port);
        if (code == 0)
            code = startSession();
        // Whatever step failed, nothing stays half open. lastError survives, as close does not
        // touch it.
        if (code != 0)
            close();
        return code;
    }

    int startSession()
    {
        // The null allocators select malloc and free, on which answerPrompts relies; the last
        // argument is the pointer it gets back as its State.
        session = libssh2_session_init_ex(nullptr, nullptr, nullptr, this);
        if (!session)
            return GNKit::Code::Other;
        // Must come before the handshake: a blocking session would not answer EAGAIN, and
        // interrupts would go unnoticed.
        libssh2_session_set_blocking(session, 0);
        const auto socket = libssh2_socket_t(link.socket().handle());
        if (const int code = call([&] { return libssh2_session_handshake(session, socket); }))
            return code;
        // Comes before authentication, so that no password goes to a server whose key was not
        // accepted.
        if (const int code = checkServerKey())
            return code;
        if (const int code = authenticate())
            return code;
        if (const int code = driveFor([&] { return libssh2_sftp_init(session); }, sftp))
            return code;
        if (!sftp) {
            const int code = failure(libssh2_session_last_errno(session));
            // At this point a general command failure means that the SFTP service could not be
            // started.
            return code == kCommandFailed ? kUnsupportedVersion : code;
        }
        // The real path of "." is the folder the server starts the user in; it replaces any remote
        // path set before log-on.
        if (const int code = realPath(QByteArray("."), remotePath))
            return code;
        connected = true;
        return 0;
    }

    int checkServerKey()
    {
        switch (GNKnownHosts::check(session, knownHostsFile, host, port)) {
        case GNKnownHosts::Verdict::Known:
            return 0;
        case GNKnownHosts::Verdict::Changed:
            // The fingerprint is of the key the server shows now. The listener is not asked about
            // a changed key.
            lastError = GNKnownHosts::fingerprint(session);
            return GNKit::Code::ServerKeyChanged;
        case GNKnownHosts::Verdict::Unknown:
            // The order matters: the key is written only after the listener accepts it. Without a
            // listener, or when the file cannot be written, log-on fails.
            if (listener && listener->acceptServerKey(gflQByteArrayToGBuffer(GNKnownHosts::fingerprint(session))) &&
                GNKnownHosts::store(session, knownHostsFile, host, port) == GNKnownHosts::Verdict::Known)
                return 0;
            break;
        case GNKnownHosts::Verdict::Unreadable:
            break;
        }
        // For this code the last error is the known-hosts file's name, not a message.
        lastError = QFile::encodeName(knownHostsFile);
        return GNKit::Code::ServerKeyUnchecked;
    }

    static void answerPrompts(const char*, int, const char*, int, int count,
                              const LIBSSH2_USERAUTH_KBDINT_PROMPT* prompts,
                              LIBSSH2_USERAUTH_KBDINT_RESPONSE* responses, void** abstract)
    {
        auto* self = static_cast<State*>(*abstract);
        for (int i = 0; i < count; ++i) {
            const GBuffer prompt(prompts[i].text, int(prompts[i].length));
            const GBuffer answer = self->listener ? self->listener->answerPrompt(prompt) : GBuffer();
            // libssh2 frees the responses with the default allocator.
            responses[i].text = static_cast<char*>(std::malloc(std::size_t(answer.length()) + 1));
            // Set first, so that a failed allocation leaves an empty answer instead of an
            // undefined length.
            responses[i].length = 0;
            if (!responses[i].text)
                continue;
            // No terminating zero is needed, since libssh2 goes by the length.
            std::memcpy(responses[i].text, answer.constData(), std::size_t(answer.length()));
            responses[i].length = unsigned(answer.length());
        }
    }

    int authenticate()
    {
        char* offered = nullptr;
        if (const int code = driveFor(
                [&] { return libssh2_userauth_list(session, user.constData(), unsigned(user.size())); }, offered))
            return code;
        // libssh2 gets the list by trying to log on with no credentials; if the server accepts
        // that there is no list and the user is already in.
        if (!offered)
            return libssh2_userauth_authenticated(session) ? 0 : failure(libssh2_session_last_errno(session));
        // Copied because the list belongs to the session and later calls may reuse its memory.
        const QList<QByteArray> methods = QByteArray(offered).split(',');
        // Stands as the result when the server offers neither method below, for example only
        // "publickey".
        long rc = LIBSSH2_ERROR_AUTHENTICATION_FAILED;
        if (methods.contains("password")) {
            if (const int code = drive(
                    [&] {
                        return libssh2_userauth_password_ex(session, user.constData(), unsigned(user.size()),
                                                            password.constData(), unsigned(password.size()),
                                                            nullptr);
                    },
                    rc))
                return code;
        }
        // Tried when the password was rejected or not offered: some servers take passwords only
        // through prompts.
        if (rc != 0 && methods.contains("keyboard-interactive")) {
            if (const int code = drive(
                    [&] {
                        return libssh2_userauth_keyboard_interactive_ex(session, user.constData(),
                                                                        unsigned(user.size()), &answerPrompts);
                    },
                    rc))
                return code;
        }
        if (rc == 0)
            return 0;
        const int code = failure(int(rc));
        // A lost connection keeps its code, so that it is not mistaken for rejected credentials;
        // the other failures become Other, with libssh2's text in lastError.
        return code == kConnectionLost ? code : GNKit::Code::Other;
    }

    void close()
    {
        // May be called at any time and repeatedly, since a null session skips this block. The
        // SFTP part goes before the session it lives in, and the socket last, because the goodbye
        // is still sent through it.
        if (session) {
            // Bounded, blocking steps: the server may be gone or silent.
            libssh2_session_set_timeout(session, 1000);
            libssh2_session_set_blocking(session, 1);
            if (sftp)
                libssh2_sftp_shutdown(sftp);
            libssh2_session_disconnect(session, "Closed by the client");
            libssh2_session_free(session);
        }
        sftp = nullptr;
        session = nullptr;
        link.socket().close();
        connected = false;
        broken = false;
    }

    // Closes a handle whatever happened before (an interrupted transfer too), within the time-out.
    int closeHandle(LIBSSH2_SFTP_HANDLE* handle)
    {
        // The time-out is in seconds, libssh2's in milliseconds: 30 becomes 30000.
        libssh2_session_set_timeout(session, long(timeout) * 1000);
        libssh2_session_set_blocking(session, 1);
        const int rc = libssh2_sftp_close_handle(handle);
        // drive and driveFor depend on EAGAIN, so the session must be non-blocking again before
        // the next call.
        libssh2_session_set_blocking(session, 0);
        return rc < 0 ? failure(rc) : 0;
    }

    // ---- SFTP calls ----

    int realPath(const QByteArray& path, QByteArray& resolved)
    {
        QByteArray buffer(4096, '\0');
        long length = 0;
        if (const int code = call(
                [&] {
                    return libssh2_sftp_symlink_ex(sftp, path.constData(), unsigned(path.size()), buffer.data(),
                                                   unsigned(buffer.size()), LIBSSH2_SFTP_REALPATH);
                },
                &length))
            return code;
        // Only the bytes the server returned are kept, not the rest of the 4096-byte buffer.
        resolved = buffer.left(length);
        return 0;
    }

    int open(const QByteArray& path, unsigned long flags, long mode, int type, LIBSSH2_SFTP_HANDLE*& handle)
    {
        if (const int code = driveFor(
                [&] { return libssh2_sftp_open_ex(sftp, path.constData(), unsigned(path.size()), flags, mode, type); },
                handle))
            return code;
        // On success the caller owns the handle and ends it with closeHandle.
        return handle ? 0 : failure(libssh2_session_last_errno(session));
    }

    // Follows links (LIBSSH2_SFTP_STAT), or describes a link itself (LIBSSH2_SFTP_LSTAT). A path
    // that is not there is no failure: found stays false.
    int statOf(const QByteArray& path, LIBSSH2_SFTP_ATTRIBUTES& attributes, bool& found, int how = LIBSSH2_SFTP_STAT)
    {
        found = false;
        long rc = 0;
        if (const int stop = drive(
                [&] {
                    return libssh2_sftp_stat_ex(sftp, path.constData(), unsigned(path.size()), how, &attributes);
                },
                rc))
            return stop;
        if (rc < 0) {
            const int code = failure(int(rc));
            return code == kNoSuchPath ? 0 : code;
        }
        found = true;
        return 0;
    }

    static bool isFolder(const LIBSSH2_SFTP_ATTRIBUTES& attributes)
    {
        // Servers may leave attributes out; without permissions the entry counts as no folder.
        return (attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) && LIBSSH2_SFTP_S_ISDIR(attributes.permissions);
    }

    int lookUp()
    {
        // Reset first, so that a failed or offline look-up does not show the previous file's
        // values.
        fileExists = false;
        fileIsFolder = false;
        fileIsLink = false;
        fileSize = 0;
        if (!connected)
            return 0;
        LIBSSH2_SFTP_ATTRIBUTES attributes{};
        if (const int code = statOf(target(), attributes, fileExists))
            return code;
        if (!fileExists)
            return 0;
        fileIsFolder = isFolder(attributes);
        fileSize = attributes.flags & LIBSSH2_SFTP_ATTR_SIZE ? std::int64_t(attributes.filesize) : 0;
        if (fileIsFolder) {
            // Only a folder's link matters: removing one must not empty its target.
            LIBSSH2_SFTP_ATTRIBUTES own{};
            bool found = false;
            if (const int code = statOf(target(), own, found, LIBSSH2_SFTP_LSTAT))
                return code;
            // For a link to a folder the first query sees the folder and this one the link, so
            // both flags are true. A link to a plain file leaves fileIsLink false.
            fileIsLink = found && (own.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) && LIBSSH2_SFTP_S_ISLNK(own.permissions);
        }
        return 0;
    }

    // The remote path names a folder that is there (a link to one too), as a change of folder asks.
    int enter(const QByteArray& folder)
    {
        LIBSSH2_SFTP_ATTRIBUTES attributes{};
        bool found = false;
        if (const int code = statOf(gflToQByteArray(GNRemotePath::join(gflQByteArrayToGBuffer(remotePath), gflQByteArrayToGBuffer(folder))), attributes,
                                    found))
            return code;
        // A plain file is treated like a missing path, and remotePath keeps its old value.
        if (!found || !isFolder(attributes))
            return kNoSuchPath;
        remotePath = folder;
        return 0;
    }

    int list()
    {
        const QByteArray folder = target();
        LIBSSH2_SFTP_HANDLE* handle = nullptr;
        if (const int code = open(folder, 0, 0, LIBSSH2_SFTP_OPENDIR, handle))
            return code;
        QByteArray name(4096, '\0');
        int code = 0;
        int entries = 0;
        std::int64_t bytes = 0;
        for (;;) {
            // Tested before each entry because, once connected, an interrupt lets the current step
            // finish instead of failing it.
            if (interrupted) {
                code = GNTimedSocket::Interrupted;
                break;
            }
            // Bounds a listing that might never end. With a limit of N entries, a folder of N
            // lists normally; entry N + 1 still reaches the listener and then the listing fails.
            if (entries > GNKit::MaxListingEntries || bytes > GNKit::MaxListingBytes) {
                code = GNKit::Code::ListingTooLong;
                break;
            }
            LIBSSH2_SFTP_ATTRIBUTES attributes{};
            long length = 0;
            code = call([&] { return libssh2_sftp_readdir_ex(handle, name.data(), std::size_t(name.size()), nullptr, 0,
                                                            &attributes); },
                        &length);
            // A length of 0 is the end of the folder.
            if (code != 0 || length == 0)
                break;
            ++entries;
            bytes += length;
            GNKit::DirEntry entry;
            entry.name = GBuffer(name.constData(), int(length));
            entry.isFolder = isFolder(attributes);
            // The server describes a link itself; whether it leads to a folder is its target's.
            entry.isLink = (attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) &&
                           LIBSSH2_SFTP_S_ISLNK(attributes.permissions);
            if (entry.isLink) {
                LIBSSH2_SFTP_ATTRIBUTES targetAttributes{};
                bool found = false;
                code = statOf(gflToQByteArray(GNRemotePath::join(gflQByteArrayToGBuffer(folder), entry.name)), targetAttributes, found);
                if (code != 0)
                    break;
                // A link whose target is missing is listed as a link that is no folder, and does
                // not stop the listing.
                entry.isFolder = found && isFolder(targetAttributes);
            }
            entry.size = attributes.flags & LIBSSH2_SFTP_ATTR_SIZE ? std::int64_t(attributes.filesize) : 0;
            if (attributes.flags & LIBSSH2_SFTP_ATTR_ACMODTIME)
                entry.timeText = gflQByteArrayToGBuffer(
                    QDateTime::fromSecsSinceEpoch(qint64(attributes.mtime)).toString(timeFormat).toUtf8());
            if (listener)
                listener->directoryEntry(entry);
        }
        // A broken session is about to be closed by settle, so no further request is sent on it.
        const int closed = broken ? 0 : closeHandle(handle);
        return code != 0 ? code : closed;
    }

    template <class Call>
    int onTarget(Call run)
    {
        // Holds the path's bytes for as long as the call may be repeated.
        const QByteArray path = target();
        return call([&] { return run(path.constData(), unsigned(path.size())); });
    }

    int upload()
    {
        if (remoteFile.isEmpty() || localFile.isEmpty())
            return kNoFileGiven;
        // Opened before the remote file, whose opening empties it: an unreadable local file must
        // not cost the remote copy.
        QFile local(QString::fromUtf8(localFile));
        if (!local.open(QIODevice::ReadOnly))
            return GNKit::Code::Other;
        LIBSSH2_SFTP_HANDLE* handle = nullptr;
        if (const int code = open(target(), LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC, kFileMode,
                                  LIBSSH2_SFTP_OPENFILE, handle))
            return code;
        QByteArray chunk(kChunk, Qt::Uninitialized);
        std::int64_t done = 0;
        int code = 0;
        while (code == 0) {
            if (interrupted) {
                code = GNTimedSocket::Interrupted;
                break;
            }
            const qint64 read = local.read(chunk.data(), chunk.size());
            if (read <= 0) {
                code = read < 0 ? GNKit::Code::Other : 0;
                break;
            }
            // A write may take less than it was given: if 100000 of 262144 bytes go out, the next
            // round sends the other 162144 from offset 100000. An interrupt ends this loop without
            // a code, and the outer loop then sets it.
            for (qint64 offset = 0; offset < read && code == 0 && !interrupted;) {
                long sent = 0;
                code = call([&] { return libssh2_sftp_write(handle, chunk.constData() + offset, std::size_t(read - offset)); },
                            &sent);
                offset += sent;
                done += sent;
                if (sent > 0 && listener)
                    listener->transferred(done);
            }
        }
        const int closed = broken ? 0 : closeHandle(handle);
        // The first failure is the one reported; a failing close counts only when the transfer
        // itself went well.
        return code != 0 ? code : closed;
    }

    int download()
    {
        if (remoteFile.isEmpty() || localFile.isEmpty())
            return kNoFileGiven;
        QFile local(QString::fromUtf8(localFile));
        // An existing empty file is replaced even without overwrite, as it holds nothing to lose.
        if (!overwrite && local.exists() && local.size() > 0)
            return kLocalFileExists;
        LIBSSH2_SFTP_HANDLE* handle = nullptr;
        // Opened before the local file is truncated, so a missing remote file leaves the local one
        // as it was.
        if (const int code = open(target(), LIBSSH2_FXF_READ, 0, LIBSSH2_SFTP_OPENFILE, handle))
            return code;
        QByteArray chunk(kChunk, Qt::Uninitialized);
        std::int64_t done = 0;
        // A failure here skips the loop but still reaches closeHandle, since the remote handle is
        // already open.
        int code = local.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : GNKit::Code::Other;
        while (code == 0) {
            if (interrupted) {
                code = GNTimedSocket::Interrupted;
                break;
            }
            long received = 0;
            code = call([&] { return libssh2_sftp_read(handle, chunk.data(), std::size_t(chunk.size())); }, &received);
            if (code != 0 || received == 0)
                break;
            if (local.write(chunk.constData(), received) != received) {
                code = GNKit::Code::Other;
                break;
            }
            done += received;
            if (listener)
                listener->transferred(done);
        }
        // QFile buffers its writes, so a full disk may show only now. A download that stops early
        // leaves the part already written.
        if (code == 0 && !local.flush())
            code = GNKit::Code::Other;
        const int closed = broken ? 0 : closeHandle(handle);
        return code != 0 ? code : closed;
    }

    int perform(FtpMethod method)
    {
        // Handled before the connection test, so logging off twice is no error.
        if (method == FtpMethod::LogOff) {
            close();
            return 0;
        }
        if (!connected)
            return kNotConnected;
        switch (method) {
        case FtpMethod::ListLong:
        case FtpMethod::ListNames:
            return list();
        case FtpMethod::DeleteFile:
            return onTarget([&](const char* path, unsigned length) { return libssh2_sftp_unlink_ex(sftp, path, length); });
        case FtpMethod::MakeFolder:
            return onTarget(
                [&](const char* path, unsigned length) { return libssh2_sftp_mkdir_ex(sftp, path, length, kFolderMode); });
        case FtpMethod::RemoveFolder:
            return onTarget([&](const char* path, unsigned length) { return libssh2_sftp_rmdir_ex(sftp, path, length); });
        case FtpMethod::Upload:
            return upload();
        case FtpMethod::Download:
            return download();
        default:
            return GNKit::Code::Other;
        }
    }

    // After every call: a session cut short in the middle of a step cannot go on.
    int settle(int code)
    {
        // Done here and not where the wait failed, because the methods above still hold handles
        // and pointers into the session.
        if (broken)
            close();
        return code;
    }
};

GNSsh2Sftp::GNSsh2Sftp() : d(std::make_unique<State>()) {}

GNSsh2Sftp::~GNSsh2Sftp() = default;

QString GNSsh2Sftp::defaultKnownHostsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/sftp_known_hosts");
}

int GNSsh2Sftp::configure(const GBuffer& entry)
{
    const QByteArray text = gflToQByteArray(entry);
    // Split at the first "=", so a value may contain more of them. Entries with other names, or
    // without a name, are ignored and still answer Success.
    const qsizetype equals = text.indexOf('=');
    const QByteArray name = text.left(equals);
    const QString value = QString::fromUtf8(text.mid(equals + 1));
    if (equals > 0 && name == "FiletimeFormat")
        d->timeFormat = value;
    else if (equals > 0 && name == "KnownHostsFile")
        d->knownHostsFile = value;
    return GNKit::Code::Success;
}

GBuffer GNSsh2Sftp::lastError() const
{
    return gflQByteArrayToGBuffer(d->lastError);
}

void GNSsh2Sftp::interrupt()
{
    // Only sets the atomic flag, so another thread can call this while a transfer runs.
    d->interrupted = true;
}

void GNSsh2Sftp::resume()
{
    d->interrupted = false;
}

void GNSsh2Sftp::setListener(GNKit::FtpListener* listener)
{
    d->listener = listener;
}

int GNSsh2Sftp::setText(FtpRole role, const GBuffer& value)
{
    const QByteArray bytes = gflToQByteArray(value);
    if (!GNFtpRoleValues::fitsCommand(role, bytes))
        return GNKit::Code::BadName;
    if (role == FtpRole::RemoteFile) {
        d->remoteFile = bytes;
        // Once connected, this asks the server about the file at once, so an error can come back
        // although the name is already stored.
        return d->settle(d->lookUp());
    }
    // Setting the remote path changes the folder and fails when it is not there.
    if (role == FtpRole::RemotePath && d->connected && !bytes.isEmpty()) {
        return d->settle(d->enter(bytes));
    }
    // A role that is not text is tried as a number and then as a flag: "1" for a flag role ends as
    // true, and text that is no number counts as 0.
    return d->GNFtpRoleValues::setText(role, bytes) ? GNKit::Code::Success : setNumber(role, bytes.toLongLong());
}

int GNSsh2Sftp::setNumber(FtpRole role, std::int64_t value)
{
    if (role == FtpRole::AuthMode)
        d->authMode = int(value);
    else if (!d->GNFtpRoleValues::setNumber(role, value))
        return setFlag(role, value != 0);
    return GNKit::Code::Success;
}

int GNSsh2Sftp::setFlag(FtpRole role, bool value)
{
    // Clearing Connected logs off; setting it does not log on.
    if (role == FtpRole::Connected && !value)
        d->close();
    else
        d->GNFtpRoleValues::setFlag(role, value);
    return GNKit::Code::Success;
}

GBuffer GNSsh2Sftp::text(FtpRole role) const
{
    QByteArray value;
    d->GNFtpRoleValues::text(role, value);
    return gflQByteArrayToGBuffer(value);
}

std::int64_t GNSsh2Sftp::number(FtpRole role) const
{
    std::int64_t value = 0;
    if (role == FtpRole::AuthMode)
        return d->authMode;
    if (role == FtpRole::FileSize)
        return d->fileSize;
    if (d->GNFtpRoleValues::number(role, value))
        return value;
    // Flags can be read as numbers too, mirroring how the setters pass a value on.
    return flag(role) ? 1 : 0;
}

bool GNSsh2Sftp::flag(FtpRole role) const
{
    bool value = false;
    if (role == FtpRole::Connected)
        return d->connected;
    if (role == FtpRole::FileExists)
        return d->fileExists;
    if (role == FtpRole::FileIsFolder)
        return d->fileIsFolder;
    if (role == FtpRole::FileIsLink)
        return d->fileIsLink;
    d->GNFtpRoleValues::flag(role, value);
    return value;
}

int GNSsh2Sftp::run(FtpMethod method)
{
    // Kept apart from perform, which refuses work without a connection; the host and port come
    // from the roles set earlier.
    if (method == FtpMethod::LogOn)
        return d->settle(d->logOn(d->host, d->port));
    return d->settle(d->perform(method));
}

int GNSsh2Sftp::logOn(const GBuffer& host, int port)
{
    return d->settle(d->logOn(gflToQByteArray(host), port));
}
