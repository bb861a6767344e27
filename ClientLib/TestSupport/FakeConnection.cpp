#include "ClientLib/TestSupport/FakeConnection.h"

#include "ClientLib/Sources/ConnectionDirectory.h"

#include <QUrl>

namespace ClientLib09 {

FakeConnection::FakeConnection(ulong id, const ConnectionSettings& settings)
    : m_id(id)
    , m_edited(settings)
    , m_active(settings)
    , m_statusText(QStringLiteral("Never connected"))
{
    ConnectionDirectory::add(this);
}

FakeConnection::~FakeConnection()
{
    ConnectionDirectory::remove(this);
}

QByteArray FakeConnection::endpointUrl() const
{
    QUrl url;
    url.setScheme(m_secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_active.host);
    url.setPort(m_active.port);
    return url.toEncoded();
}

void FakeConnection::applySettings()
{
    m_active = m_edited;
    ++m_applyCount;
}

} // namespace ClientLib09
