#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace ClientLib09 {

class ConnectionEntry;

// Every live connection entry by id: the engine's connections, or a fake engine's. An entry is
// added when it is made and removed first thing when it is destroyed, so a handle that reads
// through the directory under its lock never reaches a destroyed entry, whatever thread it reads on.
class ConnectionDirectory
{
public:
    static void add(ConnectionEntry* entry);
    static void remove(ConnectionEntry* entry);

    // Runs read(entry) under the directory's lock and returns its result; fallback when no entry
    // has the id. read must not wait for a service call.
    template <typename Result, typename Read>
    static Result read(ulong id, const Result& fallback, Read read)
    {
        QMutexLocker lock(&mutex());
        ConnectionEntry* entry = entries().value(id);
        return entry ? read(entry) : fallback;
    }

private:
    static QMutex& mutex();
    static QHash<ulong, ConnectionEntry*>& entries();
};

} // namespace ClientLib09
