#include "NetworkLib/Kit/GNFtpRoleValues.h"

using GNKit::FtpRole;

bool GNFtpRoleValues::fitsCommand(FtpRole role, const QByteArray& value)
{
    switch (role) {
    case FtpRole::RemoteHost:
    case FtpRole::User:
    case FtpRole::Password:
    case FtpRole::RemotePath:
    case FtpRole::RemoteFile:
    case FtpRole::ProxyHost:
    case FtpRole::ProxyUser:
    case FtpRole::ProxyPassword:
        return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
    default:
        return true;
    }
}

bool GNFtpRoleValues::setText(FtpRole role, const QByteArray& value)
{
    switch (role) {
    case FtpRole::RemoteHost: host = value; return true;
    case FtpRole::User: user = value; return true;
    case FtpRole::Password: password = value; return true;
    case FtpRole::RemotePath: remotePath = value; return true;
    case FtpRole::RemoteFile: remoteFile = value; return true;
    case FtpRole::LocalFile: localFile = value; return true;
    case FtpRole::ProxyHost: proxyHost = value; return true;
    case FtpRole::ProxyUser: proxyUser = value; return true;
    case FtpRole::ProxyPassword: proxyPassword = value; return true;
    default: return false;
    }
}

bool GNFtpRoleValues::setNumber(FtpRole role, std::int64_t value)
{
    switch (role) {
    case FtpRole::RemotePort: port = int(value); return true;
    case FtpRole::Timeout: timeout = int(value); return true;
    case FtpRole::ProxyType: proxyType = int(value & 0xff); return true;
    case FtpRole::ProxyPort: proxyPort = int(value & 0xffff); return true;
    default: return false;
    }
}

bool GNFtpRoleValues::setFlag(FtpRole role, bool value)
{
    if (role != FtpRole::Overwrite)
        return false;
    overwrite = value;
    return true;
}

bool GNFtpRoleValues::text(FtpRole role, QByteArray& value) const
{
    switch (role) {
    case FtpRole::RemoteHost: value = host; return true;
    case FtpRole::User: value = user; return true;
    case FtpRole::Password: value = password; return true;
    case FtpRole::RemotePath: value = remotePath; return true;
    case FtpRole::RemoteFile: value = remoteFile; return true;
    case FtpRole::LocalFile: value = localFile; return true;
    case FtpRole::ProxyHost: value = proxyHost; return true;
    case FtpRole::ProxyUser: value = proxyUser; return true;
    default: return false;
    }
}

bool GNFtpRoleValues::number(FtpRole role, std::int64_t& value) const
{
    switch (role) {
    case FtpRole::RemotePort: value = port; return true;
    case FtpRole::Timeout: value = timeout; return true;
    case FtpRole::ProxyType: value = proxyType; return true;
    case FtpRole::ProxyPort: value = proxyPort; return true;
    default: return false;
    }
}

bool GNFtpRoleValues::flag(FtpRole role, bool& value) const
{
    if (role != FtpRole::Overwrite)
        return false;
    value = overwrite;
    return true;
}
