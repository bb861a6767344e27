#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QByteArray>

#include <atomic>
#include <memory>

// The FTP component over libcurl. One easy handle keeps one control connection between calls; the
// server's working folder is the remote path role, set after log-on from the entry path. Listings
// run in text mode and are split into directory entries by GNFtpListing::Reader as they
// arrive (a listing that fails may have given some entries); one over GNKit::MaxListingEntries lines
// or GNKit::MaxListingBytes bytes stops with ListingTooLong, and one that falls under
// ListingLowSpeed bytes a second for the time-out fails as timed out. Transfers go through callbacks
// on the local file. A remote name holding a control character is refused (BadName): libcurl would
// refuse it only once sending. Every command and reply line reaches the listener's trail; nothing is
// written to stderr.
class GNCurlFtp : public GNKit::Ftp
{
public:
    // Far below what any real server sends a listing at, far above a server that drips it.
    static constexpr long ListingLowSpeed = 100;

    GNCurlFtp();
    ~GNCurlFtp() override;
    GNCurlFtp(const GNCurlFtp&) = delete;
    GNCurlFtp& operator=(const GNCurlFtp&) = delete;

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

    struct State;

private:
    std::unique_ptr<State> d;
};
