#include "NetworkLib/Kit/GNCurlFtp.h"

#include "NetworkLib/Ftp/GNFtpListing.h"
#include "NetworkLib/Ftp/GNListingLines.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Kit/GNCurlCommon.h"
#include "NetworkLib/Kit/GNFtpReplies.h"
#include "NetworkLib/Kit/GNFtpRoleValues.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QList>

#include <curl/curl.h>

using GNKit::FtpMethod;
using GNKit::FtpRole;

namespace {

// Kit codes the component answers besides the shared socket and resolver codes.
constexpr int kFtpCommunication = 142;
constexpr int kFtpCannotRead = 145;

// libcurl refuses a path holding a control character once it decodes the URL, which reads as a
// failed transfer; such a name is refused before anything is sent.
bool holdsControl(const QByteArray& name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

// Each path component percent-encoded on its own: names are raw bytes.
QByteArray encodePath(const QByteArray& path)
{
    QByteArray encoded;
    const QList<QByteArray> parts = path.split('/');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            encoded += '/';
        encoded += parts[i].toPercentEncoding();
    }
    return encoded;
}

} // namespace

struct GNCurlFtp::State : GNFtpRoleValues
{
    State() : GNFtpRoleValues(21) {}

    CURL* curl = nullptr;
    GNKit::FtpListener* listener = nullptr;
    std::atomic<bool> interrupted{false};

    int mode = int(GNKit::TransferMode::Binary);
    bool passive = true;
    bool connected = false;

    QByteArray lastError;
    // The server's replies, the last line of the last one, and the reply to the quote command being
    // watched.
    GNFtpReplies replies;
    QByteArray lastReply;
    QByteArray watchedCommand;
    QByteArray watchedReply;
    bool watching = false;
    QByteArray partialIn;
    // The last listing's final reply said that the server listed only part of the folder: its words.
    QByteArray listingCut;

    // A listing is split as it arrives; the entry is filled again for each line (it keeps its
    // storage).
    bool namesOnly = false;
    GNListingLines lines{GNFtpListing::MaxLineBytes};
    GNFtpListing::Reader reader;
    GNKit::DirEntry entry;
    // What the running listing has given so far, and whether it went over a cap.
    std::int64_t listedBytes = 0;
    int listedEntries = 0;
    bool tooLong = false;
    // The local file of a transfer.
    QFile* file = nullptr;
    bool fileFailed = false;
    std::int64_t done = 0;

    void trail(const QByteArray& line)
    {
        if (!line.isEmpty() && listener)
            listener->trailLine(gflQByteArrayToGBuffer(line));
    }

    QByteArray absolute(const QByteArray& path) const
    {
        return gflToQByteArray(GNRemotePath::resolve(gflQByteArrayToGBuffer(remotePath), gflQByteArrayToGBuffer(path)));
    }

    QByteArray url(const QByteArray& absolutePath, bool folder) const
    {
        QByteArray u = "ftp://";
        u += host.contains(':') ? "[" + host + "]" : host;
        u += ':' + QByteArray::number(port) + "/%2F";
        QByteArray rest = absolutePath;
        while (rest.startsWith('/'))
            rest.remove(0, 1);
        u += encodePath(rest);
        if (folder && !u.endsWith('/') && !rest.isEmpty())
            u += '/';
        return u;
    }

    void prepare(const QByteArray& address)
    {
        if (!curl)
            curl = curl_easy_init();
        curl_easy_reset(curl);
        lastError.clear();
        watching = false;
        watchedReply.clear();
        lines.clear();
        reader.clear();
        listingCut.clear();
        fileFailed = false;
        done = 0;
        listedBytes = 0;
        listedEntries = 0;
        tooLong = false;
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        GNCurlCommon::setTimeouts(curl, timeout);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, long(timeout) * 1000L);
        if (!passive)
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        if (proxyType >= 1 && proxyType <= 3 && !proxyHost.isEmpty()) {
            static const long types[] = {CURLPROXY_HTTP, CURLPROXY_SOCKS4, CURLPROXY_SOCKS5};
            curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxyPort));
            curl_easy_setopt(curl, CURLOPT_PROXYTYPE, types[proxyType - 1]);
            if (proxyType == 1)
                curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
            if (!proxyUser.isEmpty()) {
                curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
                curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
            }
        }
        // Verbose output goes only to the debug callback, which feeds the trail.
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &State::onDebug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &State::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &State::onWriteListing);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    }

    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* s = static_cast<State*>(self);
        if (type == CURLINFO_HEADER_OUT) {
            for (QByteArray line : QByteArray(data, qsizetype(size)).split('\n')) {
                if (line.endsWith('\r'))
                    line.chop(1);
                if (s->watchedCommand.size() > 0 && line == s->watchedCommand)
                    s->watching = true;
                s->trail(line);
            }
        } else if (type == CURLINFO_HEADER_IN) {
            s->partialIn.append(data, qsizetype(size));
            int newline;
            while ((newline = int(s->partialIn.indexOf('\n'))) >= 0) {
                QByteArray line = s->partialIn.left(newline);
                s->partialIn.remove(0, newline + 1);
                if (line.endsWith('\r'))
                    line.chop(1);
                if (s->replies.line(line)) {
                    s->lastReply = line;
                    if (s->watching) {
                        s->watchedReply = line;
                        s->watching = false;
                    }
                }
                s->trail(line);
            }
        }
        return 0;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<State*>(self)->interrupted.load() ? 1 : 0;
    }

    static size_t onWriteListing(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<State*>(self);
        // An interrupt stops the reading of what has come too, not only the transfer.
        if (s->interrupted)
            return 0;
        s->listedBytes += std::int64_t(size * count);
        if (s->listedBytes > GNKit::MaxListingBytes)
            s->tooLong = true;
        else
            s->lines.feed(
                data, qsizetype(size * count), [s](const char* bytes, qsizetype n) { s->listingLine(bytes, n); },
                &State::overlongLine);
        // Nothing taken ends the transfer.
        return s->tooLong ? 0 : size * count;
    }

    static void overlongLine(qsizetype length)
    {
        qCWarning(lcFtpListing, "A listing line of %lld bytes was skipped (more than %d)", static_cast<long long>(length),
                  GNFtpListing::MaxLineBytes);
    }

    void listingLine(const char* bytes, qsizetype size)
    {
        if (!listener || tooLong)
            return;
        if (++listedEntries > GNKit::MaxListingEntries) {
            tooLong = true;
            return;
        }
        if (namesOnly) {
            entry = GNKit::DirEntry();
            entry.rawLine.assign(bytes, int(size));
            entry.name.assign(bytes, int(size));
            listener->directoryEntry(entry);
            return;
        }
        // Only read during the call: parsing copies what the entry keeps.
        GBuffer line;
        line.borrow(bytes, int(size), int(size));
        if (reader.line(line, entry))
            listener->directoryEntry(entry);
    }

    static size_t onWriteFile(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<State*>(self);
        const qint64 n = qint64(size * count);
        if (s->file->write(data, n) != n) {
            s->fileFailed = true;
            return 0;
        }
        s->done += n;
        if (s->listener)
            s->listener->transferred(s->done);
        return size * count;
    }

    static size_t onReadFile(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<State*>(self);
        const qint64 n = s->file->read(data, qint64(size * count));
        if (n < 0) {
            s->fileFailed = true;
            return CURL_READFUNC_ABORT;
        }
        s->done += n;
        if (n > 0 && s->listener)
            s->listener->transferred(s->done);
        return size_t(n);
    }

    // The kit code of a finished call; a server's refusal is 141 with its reply as the last error.
    int finish(CURLcode result)
    {
        partialIn.clear();
        if (result == CURLE_OK)
            return GNKit::Code::Success;
        lastError = curl_easy_strerror(result);
        if (interrupted)
            return GNKit::Code::Interrupted;
        if (tooLong)
            return GNKit::Code::ListingTooLong;
        if (fileFailed)
            return file && file->openMode() & QIODevice::ReadOnly && !(file->openMode() & QIODevice::WriteOnly)
                       ? kFtpCannotRead : GNKit::Code::LocalFile;
        if (const int code = GNCurlCommon::connectionCode(curl, result))
            return code;
        switch (result) {
        case CURLE_ABORTED_BY_CALLBACK:
            return GNKit::Code::Interrupted;
        case CURLE_OPERATION_TIMEDOUT:
            return GNKit::Code::TimedOut;
        case CURLE_WRITE_ERROR:
            return GNKit::Code::LocalFile;
        case CURLE_READ_ERROR:
            return kFtpCannotRead;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return kFtpCommunication;
        default:
            break;
        }
        if (lastReply.size() >= 3 && (lastReply[0] == '4' || lastReply[0] == '5')) {
            lastError = lastReply;
            return GNKit::Code::ProtocolError;
        }
        return GNKit::Code::Other;
    }

    int perform()
    {
        lastReply.clear();
        replies.forgetLast();
        // Interrupted before it began: nothing is sent.
        if (interrupted)
            return GNKit::Code::Interrupted;
        return finish(curl_easy_perform(curl));
    }

    int logOn()
    {
        // Only the log-on: the entry folder is neither changed into nor listed.
        prepare(url("", false).chopped(3));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        const int code = perform();
        if (code != GNKit::Code::Success)
            return code;
        char* entry = nullptr;
        curl_easy_getinfo(curl, CURLINFO_FTP_ENTRY_PATH, &entry);
        remotePath = entry && *entry ? QByteArray(entry) : QByteArray("/");
        connected = true;
        return code;
    }

    // One CWD into the folder; fails when it is missing.
    int probeFolder(const QByteArray& folder)
    {
        prepare(url(folder, true));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return perform();
    }

    int quote(const char* command, const QByteArray& argument)
    {
        const QByteArray line = QByteArray(command) + ' ' + argument;
        prepare(url(remotePath, true));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        // Sent after the CWD into the folder. The '*' keeps the control connection when the server
        // refuses; the reply tells.
        curl_slist* commands = curl_slist_append(nullptr, ("*" + line).constData());
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands);
        watchedCommand = line;
        int code = perform();
        watchedCommand.clear();
        curl_slist_free_all(commands);
        if (code == GNKit::Code::Success && (watchedReply.isEmpty() || watchedReply[0] != '2')) {
            lastError = watchedReply.isEmpty() ? QByteArray("500 No reply") : watchedReply;
            code = GNKit::Code::ProtocolError;
        }
        return code;
    }

    // Lines reach the listener while the listing arrives; one that fails may have given some.
    int list(bool names)
    {
        const QByteArray folder = remoteFile.isEmpty() ? remotePath : absolute(remoteFile);
        prepare(url(folder, true));
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, mode == int(GNKit::TransferMode::Text) ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, GNCurlFtp::ListingLowSpeed);
        if (names)
            curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
        namesOnly = names;
        int code = perform();
        if (code == GNKit::Code::Success) {
            lines.finish([this](const char* bytes, qsizetype n) { listingLine(bytes, n); }, &State::overlongLine);
            if (!names)
                reader.finish();
            // The transfer's final reply tells whether the server sent the whole folder.
            listingCut = GNFtpReplies::listingCutWords(replies.lastReply());
        }
        if (code == GNKit::Code::Success && tooLong)
            code = GNKit::Code::ListingTooLong;
        // The reader's storage is given back after every listing.
        lines.clear();
        reader.clear();
        return code;
    }

    int transfer(bool upload)
    {
        QFile local(QString::fromUtf8(localFile));
        if (upload) {
            if (!local.open(QIODevice::ReadOnly))
                return kFtpCannotRead;
        } else {
            if (!overwrite && local.exists() && local.size() > 0)
                return GNKit::Code::LocalFile;
            if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return GNKit::Code::LocalFile;
        }
        prepare(url(absolute(remoteFile), false));
        file = &local;
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, mode == int(GNKit::TransferMode::Text) ? 1L : 0L);
        if (upload) {
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READFUNCTION, &State::onReadFile);
            curl_easy_setopt(curl, CURLOPT_READDATA, this);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(local.size()));
        } else {
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &State::onWriteFile);
        }
        const int code = perform();
        file = nullptr;
        if (!upload && !local.flush() && code == GNKit::Code::Success)
            return GNKit::Code::LocalFile;
        return code;
    }

    void logOff()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on the open control connection
        curl = nullptr;
        connected = false;
    }
};

GNCurlFtp::GNCurlFtp() : d(std::make_unique<State>()) {}

GNCurlFtp::~GNCurlFtp()
{
    d->logOff();
}

int GNCurlFtp::configure(const GBuffer&)
{
    // Progress is always counted in bytes; no entry changes anything.
    return GNKit::Code::Success;
}

GBuffer GNCurlFtp::lastError() const
{
    return gflQByteArrayToGBuffer(d->lastError);
}

void GNCurlFtp::interrupt()
{
    d->interrupted = true;
}

void GNCurlFtp::resume()
{
    d->interrupted = false;
}

void GNCurlFtp::setListener(GNKit::FtpListener* listener)
{
    d->listener = listener;
}

int GNCurlFtp::setText(FtpRole role, const GBuffer& value)
{
    const QByteArray bytes = gflToQByteArray(value);
    if (!GNFtpRoleValues::fitsCommand(role, bytes) ||
        ((role == FtpRole::RemotePath || role == FtpRole::RemoteFile) && holdsControl(bytes)))
        return GNKit::Code::BadName;
    if (role == FtpRole::RemotePath && d->connected && !bytes.isEmpty()) {
        const QByteArray folder = d->absolute(bytes);
        const int code = d->probeFolder(folder);
        if (code == GNKit::Code::Success)
            d->remotePath = folder;
        return code;
    }
    return d->GNFtpRoleValues::setText(role, bytes) ? GNKit::Code::Success : setNumber(role, bytes.toLongLong());
}

int GNCurlFtp::setNumber(FtpRole role, std::int64_t value)
{
    if (role == FtpRole::TransferMode)
        d->mode = int(value);
    else if (!d->GNFtpRoleValues::setNumber(role, value))
        return setFlag(role, value != 0);
    return GNKit::Code::Success;
}

int GNCurlFtp::setFlag(FtpRole role, bool value)
{
    if (role == FtpRole::Passive)
        d->passive = value;
    else if (role == FtpRole::Connected && !value)
        d->logOff();
    else
        d->GNFtpRoleValues::setFlag(role, value);
    return GNKit::Code::Success;
}

GBuffer GNCurlFtp::text(FtpRole role) const
{
    if (role == FtpRole::ListingCut)
        return gflQByteArrayToGBuffer(d->listingCut);
    QByteArray value;
    d->GNFtpRoleValues::text(role, value);
    return gflQByteArrayToGBuffer(value);
}

std::int64_t GNCurlFtp::number(FtpRole role) const
{
    std::int64_t value = 0;
    if (role == FtpRole::TransferMode)
        return d->mode;
    if (d->GNFtpRoleValues::number(role, value))
        return value;
    return flag(role) ? 1 : 0;
}

bool GNCurlFtp::flag(FtpRole role) const
{
    bool value = false;
    if (role == FtpRole::Passive)
        return d->passive;
    if (role == FtpRole::Connected)
        return d->connected;
    d->GNFtpRoleValues::flag(role, value);
    return value;
}

int GNCurlFtp::run(FtpMethod method)
{
    switch (method) {
    case FtpMethod::LogOn: return d->logOn();
    case FtpMethod::LogOff: d->logOff(); return GNKit::Code::Success;
    case FtpMethod::ListLong: return d->list(false);
    case FtpMethod::ListNames: return d->list(true);
    case FtpMethod::DeleteFile: return d->quote("DELE", d->remoteFile);
    case FtpMethod::MakeFolder: return d->quote("MKD", d->remoteFile);
    case FtpMethod::RemoveFolder: return d->quote("RMD", d->remoteFile);
    case FtpMethod::Upload: return d->transfer(true);
    case FtpMethod::Download: return d->transfer(false);
    }
    return GNKit::Code::Other;
}
