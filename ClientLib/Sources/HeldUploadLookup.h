#pragma once

#include "ClientLib/Sources/PushJobRecord.h"

#include <QSet>
#include <QString>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

// Whether a server holds what an upload whose answer was lost sent it, learned from what the server
// answers any client: its prefix list (the jobs the user may see) and its user jobs. The questions go
// through the caller's proxy, and so wait on the server as the proxy's liveness watch allows. A
// scheduler of their own runs in the calling thread (which needs an event dispatcher: a QThread's)
// until the answers are in.
enum class Held {
    Yes, // the server has it
    No, // it has not
    NotKnown, // the answers cannot tell
    NoAnswer // the questions failed: ask again later
};

// Who asks: the user (as edited) and the hours of job history, the server's name and id.
struct LookupAsker
{
    QString userName;
    int informationPeriod = 24;
    QString serverName;
    ulong serverId = 0;
};

// What a submission sent: its flow, its submit point's name (may be empty), the job name.
struct SentSubmission
{
    QString flowId;
    QString pointName;
    QString jobName;
};

// Looks for the job a submission made: a job of the user's, in the submission's flow, named as it was
// sent and submitted to its point (when the point's name is known), that is none of jobsBefore (the
// jobs the server held before the attempt). With jobsBefore, one such job is the submission's (Yes,
// its prefix in prefix), none means No and more NotKnown. Without it (a restart), a job that matches
// may be an earlier submission's: No only when none matches, NotKnown otherwise.
Held findSubmittedJob(sarvolt::Service& proxy, const LookupAsker& asker, const SentSubmission& sent,
    const QSet<QString>* jobsBefore, QString* prefix);

// Whether a replacement that routes its job on was taken: Yes when the job no longer waits at its
// check point, No while it does (a replacement of a job that waits there can be sent again: it makes
// no job).
Held findReplacedJob(sarvolt::Service& proxy, const LookupAsker& asker, const PushJobRecord& record);

} // namespace ClientLib09
