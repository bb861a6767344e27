#include "ClientLib/Sources/ConnectionInfo.h"

#include "ClientLib/Sources/ConnectionDirectory.h"
#include "ClientLib/Sources/ConnectionEntry.h"

using ClientLib09::ConnectionDirectory;
using ClientLib09::ConnectionEntry;

ConnectionInfo::ConnectionInfo() = default;

ConnectionInfo::ConnectionInfo(ulong id)
    : m_id(ConnectionDirectory::read(id, 0ul, [](ConnectionEntry* connection) { return connection->id(); }))
{ }

ConnectionInfo::ConnectionInfo(const ConnectionEntry* connection)
    : m_id(connection ? connection->id() : 0)
{ }

ConnectionInfo::ConnectionInfo(const ConnectionInfo& other)
    : QObject()
    , m_id(other.m_id)
{ }

ConnectionInfo& ConnectionInfo::operator=(const ConnectionInfo& other)
{
    m_id = other.m_id;
    return *this;
}

template <typename Result, typename Read>
Result ConnectionInfo::read(const Result& fallback, Read read) const
{
    return ConnectionDirectory::read(m_id, fallback, read);
}

template <typename Edit>
void ConnectionInfo::edit(Edit edit) const
{
    ConnectionDirectory::read(m_id, false, [&](ConnectionEntry* connection) {
        edit(connection);
        return true;
    });
}

bool ConnectionInfo::isValid() const
{
    return read(false, [](ConnectionEntry* c) { return !c->isClosing(); });
}

bool ConnectionInfo::isComplete() const
{
    return read(false, [](ConnectionEntry* c) { return c->editedSettings().isComplete(); });
}

bool ConnectionInfo::isEnabled() const
{
    return read(false, [](ConnectionEntry* c) { return c->editedSettings().enabled; });
}

QString ConnectionInfo::userName() const
{
    return read(QString(), [](ConnectionEntry* c) { return c->editedSettings().userName; });
}

QString ConnectionInfo::password() const
{
    return read(QString(), [](ConnectionEntry* c) { return c->editedSettings().password; });
}

QString ConnectionInfo::host() const
{
    return read(QString(), [](ConnectionEntry* c) { return c->editedSettings().host; });
}

int ConnectionInfo::port() const
{
    return read(0, [](ConnectionEntry* c) { return c->editedSettings().port; });
}

bool ConnectionInfo::isConnected() const
{
    return read(false, [](ConnectionEntry* c) { return c->isConnected(); });
}

bool ConnectionInfo::isConnecting() const
{
    return read(false, [](ConnectionEntry* c) { return c->isConnecting(); });
}

bool ConnectionInfo::isDuplicate() const
{
    return read(false, [](ConnectionEntry* c) { return c->isDuplicate(); });
}

bool ConnectionInfo::isSecure() const
{
    return read(false, [](ConnectionEntry* c) { return c->isSecure(); });
}

bool ConnectionInfo::compressUploads() const
{
    return read(false, [](ConnectionEntry* c) { return c->compressUploads(); });
}

int ConnectionInfo::userRole() const
{
    return read(0, [](ConnectionEntry* c) { return c->role(); });
}

QString ConnectionInfo::serverName() const
{
    return read(QString(), [](ConnectionEntry* c) { return c->serverName(); });
}

QString ConnectionInfo::statusText() const
{
    return read(QString(), [](ConnectionEntry* c) { return c->statusText(); });
}

QByteArray ConnectionInfo::endpointUrl() const
{
    return read(QByteArray(), [](ConnectionEntry* c) { return c->endpointUrl(); });
}

QByteArray ConnectionInfo::userNameUtf8() const
{
    return read(QByteArray(), [](ConnectionEntry* c) { return c->userNameUtf8(); });
}

QByteArray ConnectionInfo::passwordUtf8() const
{
    return read(QByteArray(), [](ConnectionEntry* c) { return c->passwordUtf8(); });
}

std::shared_ptr<ClientLib09::LivenessWatch> ConnectionInfo::liveness() const
{
    return read(std::shared_ptr<ClientLib09::LivenessWatch>(), [](ConnectionEntry* c) { return c->liveness(); });
}

int ConnectionInfo::informationPeriod() const
{
    return read(0, [](ConnectionEntry* c) { return c->informationPeriod(); });
}

void ConnectionInfo::setEnabled(bool enabled)
{
    edit([&](ConnectionEntry* c) { c->setEnabled(enabled); });
}

void ConnectionInfo::setUserName(const QString& userName)
{
    edit([&](ConnectionEntry* c) { c->setUserName(userName); });
}

void ConnectionInfo::setPassword(const QString& password)
{
    edit([&](ConnectionEntry* c) { c->setPassword(password); });
}

void ConnectionInfo::setHost(const QString& host)
{
    edit([&](ConnectionEntry* c) { c->setHost(host); });
}

void ConnectionInfo::setPort(int port)
{
    edit([&](ConnectionEntry* c) { c->setPort(port); });
}

void ConnectionInfo::setServerName(const QString& serverName)
{
    edit([&](ConnectionEntry* c) { c->setServerName(serverName); });
}

void ConnectionInfo::applySettings()
{
    edit([](ConnectionEntry* c) { c->applySettings(); });
}

QString ConnectionInfo::roleName(int role)
{
    switch (role) {
    case JobManagerRole:
        return QStringLiteral("JobManager");
    case AdministratorRole:
        return QStringLiteral("Administrator");
    case CustomerRole:
        return QStringLiteral("Customer");
    default:
        return QStringLiteral("Operator");
    }
}
