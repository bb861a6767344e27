/*
 * Resolves the machine's own host name in one blocking call and keeps the addresses as text for
 * the getters, which is why the request and event methods have nothing to do.
 */
#include "NetworkLib/Kit/GNQtIPInfo.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QHostAddress>
#include <QHostInfo>

namespace {

constexpr int kLookupHostNotFound = 11001;

} // namespace

int GNQtIPInfo::configure(const GBuffer&)
{
    return GNKit::Code::Success;
}

GBuffer GNQtIPInfo::lastError() const
{
    return gflQByteArrayToGBuffer(m_lastError);
}

void GNQtIPInfo::interrupt() {}

int GNQtIPInfo::resolveOwnHost()
{
    // Cleared before the lookup, so a failed one leaves no addresses from an earlier call.
    m_hostAddress.clear();
    m_otherAddresses.clear();
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError) {
        m_lastError = info.errorString().toUtf8();
        return kLookupHostNotFound;
    }
    QList<QByteArray> others;
    for (const QHostAddress& address : info.addresses()) {
        if (m_hostAddress.isEmpty() && address.protocol() == QAbstractSocket::IPv4Protocol)
            m_hostAddress = address.toString().toLatin1();
        else
            others.append(address.toString().toLatin1());
    }
    m_otherAddresses = others.join(' ');
    return GNKit::Code::Success;
}

int GNQtIPInfo::pendingRequests() const
{
    return 0;
}

int GNQtIPInfo::processEvents()
{
    return GNKit::Code::Success;
}

GBuffer GNQtIPInfo::hostAddress() const
{
    return gflQByteArrayToGBuffer(m_hostAddress);
}

GBuffer GNQtIPInfo::otherAddresses() const
{
    return gflQByteArrayToGBuffer(m_otherAddresses);
}
