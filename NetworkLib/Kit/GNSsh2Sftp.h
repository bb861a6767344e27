#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QString>

#include <memory>

// The SFTP component over libssh2. Log-on: our own TCP connect (to the proxy, which is then made a
// tunnel, when one is set), a non-blocking SSH session driven in short waits, the server key checked
// against the known-hosts file (GNKnownHosts: a key never seen is offered to the listener and stored
// when it accepts; a changed one fails with ServerKeyChanged), the password, or keyboard-interactive
// prompts answered by the listener, then the SFTP channel; the remote path is then realpath(".").
// The remote file is joined to the remote path (the server resolves what it holds); setting it looks
// the file up. Listings read the folder with attributes, a missing size giving 0 and a missing time
// an empty time text, and stop with ListingTooLong past GNKit::MaxListingEntries entries or
// GNKit::MaxListingBytes bytes of names; transfers report the bytes so far. A step blocked without progress for the
// time-out fails with 201. `interrupt` ends a log-on within a tick; once connected, the step in
// progress is finished (within a second) and the call then ends with 10004, so open handles are
// closed and the session goes on; the interrupt holds for later calls (each finishing its step within
// that second) until `resume`. A step cut short (time-out, or not finished in that second) closes
// the session, which cannot go on from the middle of a packet.
//
// Configuration entries: "FiletimeFormat=<Qt date-time format>" for the listings' time texts (local
// time; default "HH:mm:ss dd/MM/yyyy"), "KnownHostsFile=<path>" (default: "sftp_known_hosts" in the
// application's data folder); any other entry changes nothing.
class GNSsh2Sftp : public GNKit::Sftp
{
public:
    GNSsh2Sftp();
    ~GNSsh2Sftp() override;
    GNSsh2Sftp(const GNSsh2Sftp&) = delete;
    GNSsh2Sftp& operator=(const GNSsh2Sftp&) = delete;

    int configure(const GBuffer& entry) override;
    GBuffer lastError() const override;
    void interrupt() override;
    void resume() override;
    void setListener(GNKit::FtpListener* listener) override;
    int setText(GNKit::FtpRole role, const GBuffer& value) override;
    int setNumber(GNKit::FtpRole role, std::int64_t value) override;
    int setFlag(GNKit::FtpRole role, bool value) override;
    GBuffer text(GNKit::FtpRole role) const override;
    std::int64_t number(GNKit::FtpRole role) const override;
    bool flag(GNKit::FtpRole role) const override;
    int run(GNKit::FtpMethod method) override;
    int logOn(const GBuffer& host, int port) override;

    // The known-hosts file used when no configuration entry names one.
    static QString defaultKnownHostsFile();

    struct State;

private:
    std::unique_ptr<State> d;
};
