#include "ClientLib/Sources/ConnectionDirectory.h"

#include "ClientLib/Sources/ConnectionEntry.h"

namespace ClientLib09 {

QMutex& ConnectionDirectory::mutex()
{
    static QMutex directoryMutex;
    return directoryMutex;
}

QHash<ulong, ConnectionEntry*>& ConnectionDirectory::entries()
{
    static QHash<ulong, ConnectionEntry*> directory;
    return directory;
}

void ConnectionDirectory::add(ConnectionEntry* entry)
{
    QMutexLocker lock(&mutex());
    entries().insert(entry->id(), entry);
}

void ConnectionDirectory::remove(ConnectionEntry* entry)
{
    QMutexLocker lock(&mutex());
    entries().remove(entry->id());
}

} // namespace ClientLib09
