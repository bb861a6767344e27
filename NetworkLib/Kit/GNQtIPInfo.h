#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <QByteArray>

// The IP information component over QtNetwork: the local host name is resolved (QHostInfo) when
// asked, so no request is ever left pending. The main address is its first IPv4 address; the
// further addresses are all the others (IPv6 ones included), separated by blanks.
class GNQtIPInfo : public GNKit::IPInfo
{
public:
    int configure(const GBuffer& entry) override;
    GBuffer lastError() const override;
    void interrupt() override;
    int resolveOwnHost() override;
    int pendingRequests() const override;
    int processEvents() override;
    GBuffer hostAddress() const override;
    GBuffer otherAddresses() const override;

private:
    QByteArray m_hostAddress;
    QByteArray m_otherAddresses;
    QByteArray m_lastError;
};
