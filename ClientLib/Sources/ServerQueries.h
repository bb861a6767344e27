#pragma once

#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ClientLib09 {

// What a log query asks of its server; the numbers are the service's request types.
enum class LogQueryKind : int {
    Records = 0,   // the records that match
    Count = 2,     // how many match
    Exists = 3,    // whether any matches
    LowestId = 4,  // the lowest id that matches
    HighestId = 5  // the highest id that matches
};

// The answer to ServerProxy::queryLog. A server that is not asked (unknown, disabled, a Customer's,
// its status not known yet, or removed before it answered) and a call that failed leave the
// outputs as they start: number -1, exists false, no records.
struct LogQueryAnswer
{
    quint64 ticket = 0;
    ulong serverId = 0;
    LogQueryKind kind = LogQueryKind::Records;
    // The server answered.
    bool answered = false;
    // Count, LowestId, HighestId.
    int number = -1;
    // Exists.
    bool exists = false;
    // Records, in the server's order; a record whose text does not read is left out.
    QList<LogRecord> records;
};

// The answer to ServerProxy::queryJobLock. A call that failed (or a server that was not asked) is
// no answer: `answered` is false, and the lock is unknown, neither free nor held; the owner and
// lockedByOther then say nothing. An asker keeps it unknown, says so, and asks again.
struct JobLockAnswer
{
    quint64 ticket = 0;
    ulong serverId = 0;
    // The job's key (JobInfo09::id).
    QString jobId;
    // The server told who holds the lock (nobody, perhaps).
    bool answered = false;
    // The holder as "user (address)", the server's own address 127.0.0.1 replaced by the server's
    // host name; empty when the job is free.
    QString owner;
    // Held by another user, or by this user from another machine: a lock of this user taken from
    // one of this machine's IPv4 addresses (or on the server's machine when that is this one) is not.
    bool lockedByOther = false;

    // Held by anybody, this user here included; false when not answered.
    bool isLocked() const { return answered && !owner.isEmpty(); }
};

// The answer to ServerProxy::changeJobLock.
struct JobLockChange
{
    quint64 ticket = 0;
    ulong serverId = 0;
    QString jobId;
    // The LockStatus asked for.
    int lockStatus = 0;
    // The server told whether it made the change. Not answered (a server that was not asked, a call
    // that failed, a gateway's page, a lost answer), whether the lock changed is unknown: an asker says
    // so and asks the lock again.
    bool answered = false;
    // The server made the change (false, for example, while the job is being replaced).
    bool done = false;
};

} // namespace ClientLib09

Q_DECLARE_METATYPE(ClientLib09::LogQueryAnswer)
Q_DECLARE_METATYPE(ClientLib09::JobLockAnswer)
Q_DECLARE_METATYPE(ClientLib09::JobLockChange)
