#pragma once

#include "ClientLib/Sources/ServerQueries.h"

class JobInfo09;

namespace ClientLib09 {

// A test's question to the installed engine, waited for with the event loop turning: the answer,
// or, when none came within waitMs, one with ticket 0.
LogQueryAnswer waitForLogAnswer(ulong serverId, LogQueryKind kind, const QString& query, int waitMs = 60000);
JobLockAnswer waitForJobLock(const JobInfo09& job, int waitMs = 60000);
JobLockChange waitForJobLockChange(const JobInfo09& job, int lockStatus, int waitMs = 60000);

} // namespace ClientLib09
