#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QByteArray>

#include <cstdint>

// The roles the FTP and SFTP components keep just as they are set. A component first handles the
// roles whose setting does more, and those it alone has, then hands the rest here; the setters and
// readers answer false for a role not kept here.
struct GNFtpRoleValues
{
    explicit GNFtpRoleValues(int defaultPort) : port(defaultPort) {}

    // Remote names and log-on texts go into protocol commands: CR, LF or NUL in them would end the
    // command early and start another. False for such a value of such a role.
    static bool fitsCommand(GNKit::FtpRole role, const QByteArray& value);

    bool setText(GNKit::FtpRole role, const QByteArray& value);
    bool setNumber(GNKit::FtpRole role, std::int64_t value);
    bool setFlag(GNKit::FtpRole role, bool value);
    bool text(GNKit::FtpRole role, QByteArray& value) const;
    bool number(GNKit::FtpRole role, std::int64_t& value) const;
    bool flag(GNKit::FtpRole role, bool& value) const;

    QByteArray host, user, password, remotePath, remoteFile, localFile;
    QByteArray proxyHost, proxyUser, proxyPassword;
    int port;
    int timeout = 60;
    int proxyType = 0; // low 8 bits
    int proxyPort = 0; // low 16 bits
    bool overwrite = false;
};
