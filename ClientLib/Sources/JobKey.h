#pragma once

#include <QString>

namespace ClientLib09 {

// The key under which the client knows a server's job (JobInfo09::id): the server id in decimal,
// "_" and the job prefix. Requests to servers carry the bare prefix.
QString jobKey(ulong serverId, const QString& prefix);
// The prefix of a job key: the part between its first and its second "_" (to the end when there
// is no second one).
QString jobKeyPrefix(const QString& key);

} // namespace ClientLib09
