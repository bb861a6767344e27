#include "ClientLib/Sources/ConnectionDirectory.h"

#include "ClientLib/Sources/ServerConnection.h"

namespace ClientLib09 {

QMutex& ConnectionDirectory::mutex()
{
    static QMutex directoryMutex;
    return directoryMutex;
}

QHash<ulong, ServerConnection*>& ConnectionDirectory::connections()
{
    static QHash<ulong, ServerConnection*> directory;
    return directory;
}

void ConnectionDirectory::add(ServerConnection* connection)
{
    QMutexLocker lock(&mutex());
    connections().insert(connection->id(), connection);
}

void ConnectionDirectory::remove(ServerConnection* connection)
{
    QMutexLocker lock(&mutex());
    connections().remove(connection->id());
}

} // namespace ClientLib09
