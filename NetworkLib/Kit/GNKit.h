#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstdint>

// The networking kit: the protocol components the library drives (FTP, SFTP, HTML mailer, web form,
// web upload, IP information). Each component is one object per connection object: roles are set
// and read, methods are run, and the component reports what happens through its listener. Every
// call that can fail answers a kit code: 0 for success, else a code of the kit's code space (socket
// codes 10035-10071, resolver codes 11001-11004, FTP 141 with the server's reply as the last error,
// SFTP 1102-1108, ...), which the library maps to its own messages (GNKitErrors.h). The codes never
// reach the library's callers.
//
// Threads: a component is driven by one thread at a time; only `interrupt` may come from another
// thread while that thread is blocked in a call, and makes the running call return soon. For the
// FTP and SFTP components an interrupt also holds for every later call until `resume`, so one that
// comes between two calls of a step is never lost.
namespace GNKit {

// Codes the library itself looks at, and those several components answer.
namespace Code {
constexpr int Success = 0;
// No message of its own: the connection's call site tells.
constexpr int Other = 1;
// The call was interrupted.
constexpr int Interrupted = 10004;
// FTP, e-mail: the server did not answer in time; web: a time-out or an interrupt.
constexpr int TimedOut = 301;
// FTP, web: the local file cannot be written (or, for the web, read).
constexpr int LocalFile = 302;
constexpr int ProtocolError = 141; // FTP: the last error begins with the server's three-digit reply
// HTML mailer: an attachment that cannot be opened, no sender, no recipient.
constexpr int MailCannotOpen = 4;
constexpr int MailNoSender = 164;
constexpr int MailNoRecipient = 165;
// SFTP: the server's key differs from the one trusted for its host and port; the last error is the
// new key's fingerprint.
constexpr int ServerKeyChanged = 1109;
// SFTP: the trusted keys cannot be read or stored, or the listener refused a key never seen.
constexpr int ServerKeyUnchecked = 1110;
// FTP and SFTP: a remote name or log-on text holds CR, LF or NUL (FTP: any control character in a
// remote name); nothing was sent.
constexpr int BadName = 1111;
// FTP and SFTP: a listing went over MaxListingEntries entries or MaxListingBytes bytes and was
// stopped; the entries given so far are all there is.
constexpr int ListingTooLong = 1112;
} // namespace Code

// The most one listing may hold, so that no server can take the client's memory: twice the largest
// folder the listing is measured on (a million entries, bench/ftp_listing), far beyond any folder a
// person browses.
constexpr int MaxListingEntries = 2000000;
constexpr std::int64_t MaxListingBytes = 256 * 1024 * 1024;

// Transfer modes of the FTP component.
enum class TransferMode { Text = 1, Binary = 2 };

// One entry of a folder listing as the component splits it. SFTP gives no raw line.
struct DirEntry
{
    GBuffer rawLine;
    GBuffer name;
    bool isFolder = false;
    std::int64_t size = 0;
    GBuffer timeText;
    // A symbolic link (FTP "l" lines, SFTP entries of that kind); isFolder is then the target's.
    bool isLink = false;
    // FTP: where the name begins in the raw line when the line holds it as it stands; else -1.
    int nameStart = -1;
    // FTP: where the line alone cannot tell where the name begins, the first byte of the raw line it
    // may begin at (nameStart is then the reader's choice; the names-only listing tells); else -1.
    int nameFrom = -1;
    // FTP: where the line alone cannot tell where the name ends (blanks a family pads a name's column
    // with, which the name may hold), the byte after the last it may end at; else -1.
    int nameTo = -1;
    // FTP, with nameTo: the family pads names to a column that ends there, so that only the
    // names-only listing tells the blanks a name ends with; else it writes the same blanks after
    // every name, which the listing's other lines show.
    bool nameToColumn = false;
    // FTP: which of the listing reader's families read the line (its columns are that family's);
    // -1 for none.
    int family = -1;

    // A new entry's values again, the byte strings keeping their storage: a listing reads every
    // line into one entry.
    void clear()
    {
        rawLine.clear();
        name.clear();
        timeText.clear();
        isFolder = isLink = nameToColumn = false;
        size = 0;
        nameStart = nameFrom = nameTo = family = -1;
    }
};

// What every component shares: configuration entries ("Name=Value", passed right after creation),
// the text of the last error and the interruption of a running call.
class Component
{
public:
    virtual ~Component();
    virtual int configure(const GBuffer& entry) = 0;
    virtual GBuffer lastError() const = 0;
    // Never fails; may be called from another thread.
    virtual void interrupt() = 0;
};

// ---- FTP and SFTP --------------------------------------------------------------------------------

enum class FtpRole {
    RemoteHost, RemotePort, User, Password, Timeout, Passive,
    // Setting it changes the server's working folder and fails when the folder does not exist.
    RemotePath,
    RemoteFile, LocalFile, Overwrite, TransferMode,
    ProxyType, ProxyHost, ProxyPort, ProxyUser, ProxyPassword,
    Connected,
    // SFTP only. Setting the remote file (connected) looks it up: whether it exists, is a folder, its size.
    AuthMode, FileExists, FileIsFolder, FileSize,
    // SFTP only: the remote file (as last set) is itself a symbolic link; FileIsFolder is its target's.
    FileIsLink,
    // FTP, read only: where the final reply of the last listing said that the server listed only
    // part of the folder, its words (GNFtpReplies::listingCutWords); else empty. The entries given
    // are those the server sent.
    ListingCut,
};

enum class FtpMethod {
    LogOn, LogOff, ListLong, ListNames, DeleteFile, MakeFolder, RemoveFolder, Upload, Download,
};

class FtpListener
{
public:
    virtual ~FtpListener();
    virtual void directoryEntry(const DirEntry& entry);
    // One protocol-trail line: a command sent or a reply received (FTP only).
    virtual void trailLine(const GBuffer& line);
    virtual void transferred(std::int64_t bytesSoFar);
    // SFTP: a server key never seen for the host and port; answers whether to trust (and store) it.
    // A key that matches the trusted one is not asked about; a changed one is refused.
    virtual bool acceptServerKey(const GBuffer& fingerprint);
    // SFTP: a keyboard-interactive prompt; answers the response.
    virtual GBuffer answerPrompt(const GBuffer& prompt);
};

// The FTP component, and (with its extra roles) the SFTP component.
class Ftp : public Component
{
public:
    // Ends an interrupt: later calls run again.
    virtual void resume() = 0;
    virtual void setListener(FtpListener* listener) = 0;
    virtual int setText(FtpRole role, const GBuffer& value) = 0;
    virtual int setNumber(FtpRole role, std::int64_t value) = 0;
    virtual int setFlag(FtpRole role, bool value) = 0;
    virtual GBuffer text(FtpRole role) const = 0;
    virtual std::int64_t number(FtpRole role) const = 0;
    virtual bool flag(FtpRole role) const = 0;
    virtual int run(FtpMethod method) = 0;
};

class Sftp : public Ftp
{
public:
    // Log on with host and port as arguments.
    virtual int logOn(const GBuffer& host, int port) = 0;
};

// ---- HTML mailer ---------------------------------------------------------------------------------

enum class MailerRole { MailServer, MailPort, User, Password, From, SendTo, Subject, MessageHtml };
enum class MailerMethod { Reset, Connect, Send, Disconnect, ClearAttachments };

class MailerListener
{
public:
    virtual ~MailerListener();
    virtual void transferred(std::int64_t bytesSent);
};

class Mailer : public Component
{
public:
    virtual void setListener(MailerListener* listener) = 0;
    virtual int setText(MailerRole role, const GBuffer& value) = 0;
    virtual int setNumber(MailerRole role, std::int64_t value) = 0;
    virtual int addAttachment(const GBuffer& localPath) = 0;
    virtual int run(MailerMethod method) = 0;
};

// ---- Web form and web upload ---------------------------------------------------------------------

enum class WebRole {
    Url, Timeout, Encoding, LocalFile, ProxyHost, ProxyPort, ProxyUser, ProxyPassword, ProxyAuthScheme,
};

class WebListener
{
public:
    virtual ~WebListener();
    // Web form: one header of the answer.
    virtual void header(const GBuffer& name, const GBuffer& value);
    // A chunk of the answer with the bytes received so far.
    virtual void received(const GBuffer& chunk, std::int64_t bytesSoFar);
    // Web upload: the share sent, in percent.
    virtual void uploadProgress(int percentDone);
};

class WebForm : public Component
{
public:
    virtual void setListener(WebListener* listener) = 0;
    virtual int setText(WebRole role, const GBuffer& value) = 0;
    virtual int setNumber(WebRole role, std::int64_t value) = 0;
    virtual int reset() = 0;
    virtual int addFormField(const GBuffer& name, const GBuffer& value) = 0;
    virtual int submit() = 0;
};

class WebUpload : public Component
{
public:
    virtual void setListener(WebListener* listener) = 0;
    virtual int setText(WebRole role, const GBuffer& value) = 0;
    virtual int setNumber(WebRole role, std::int64_t value) = 0;
    virtual int reset() = 0;
    virtual int addFile(const GBuffer& fieldName, const GBuffer& localPath) = 0;
    virtual int addFormField(const GBuffer& name, const GBuffer& value) = 0;
    virtual int upload() = 0;
};

// ---- IP information ------------------------------------------------------------------------------

class IPInfo : public Component
{
public:
    // Starts resolving the computer's own host name.
    virtual int resolveOwnHost() = 0;
    virtual int pendingRequests() const = 0;
    virtual int processEvents() = 0;
    // The main address as dotted text, and the further addresses separated by spaces.
    virtual GBuffer hostAddress() const = 0;
    virtual GBuffer otherAddresses() const = 0;
};

} // namespace GNKit
