#include "ClientLib/Sources/IPersistAction.h"

#include "ClientLib/Sources/ConnectionManager.h"

namespace ClientLib09 {

IPersistAction::IPersistAction(ulong serverId, QObject* parent) : QObject(parent), m_connection(serverId)
{
}

bool IPersistAction::perform()
{
    return ConnectionManager::instance()->findConnection(serverId()) && m_connection.isConnected();
}

QString IPersistAction::connectionKey(const ConnectionInfo& connection)
{
    return QStringLiteral("%1:%2:%3").arg(connection.host()).arg(connection.port()).arg(connection.userName());
}

} // namespace ClientLib09
