#pragma once

#include "ClientLib/Sources/JobInfo09.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace QVCore {
class AnswerReader;
}

namespace ClientLib09 {

// What a user-jobs answer carries.
struct UserJobsAnswer
{
    bool hasResult = false;
    QStringList obsoletePrefixes;
    QStringList additionalDataPrefixes; // jobs whose additional data is not complete
    QStringList metadataPrefixes;       // jobs whose metadata is not complete
    QList<JobInfo09> jobs;
};

// Reads a user-jobs answer straight from the answer's stream: the reader stands on the request's
// "Request" start tag and is left on its end tag. Records are keyed and stamped for the server.
UserJobsAnswer readUserJobsAnswer(QVCore::AnswerReader& reader, ulong serverId, const QString& serverName);

} // namespace ClientLib09
