#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

class ServerConnection;

namespace ClientLib09 {

// Every live ServerConnection by id. A connection enters when it is made and leaves first thing
// when it is destroyed, so a handle that reads through the directory under its lock never
// reaches a destroyed connection, whatever thread it reads on.
class ConnectionDirectory
{
public:
    static void add(ServerConnection* connection);
    static void remove(ServerConnection* connection);

    // Runs read(connection) under the directory's lock and returns its result; fallback when
    // no connection has the id. read must not wait for a service call.
    template <typename Result, typename Read>
    static Result read(ulong id, const Result& fallback, Read read)
    {
        QMutexLocker lock(&mutex());
        ServerConnection* connection = connections().value(id);
        return connection ? read(connection) : fallback;
    }

private:
    static QMutex& mutex();
    static QHash<ulong, ServerConnection*>& connections();
};

} // namespace ClientLib09
