#pragma once

#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/Journal.h"

#include <QDateTime>
#include <QString>

namespace TorvexTestServer {

// What the server makes of a submission it took whole, as a real server does: a job of the submit
// point's flow, named as it was sent, of the user who sent it, in the status Submitted, with what the
// upload brought. Its prefix is "S<n>", n the upload's number in the journal (the number the
// submission's answer names it by). It is the server's from the moment the upload was read, whether
// or not its answer reaches the client.
JobFixture submittedJob(const Fixture &fixture, const UploadRecord &upload, int number, const QDateTime &now);

// The job leaves its check point, routed on: it waits there no more, and a push or replacement of it is
// refused from now on, as a server refuses a job no longer waiting. A name or metadata the route
// brought (when not empty) become the job's.
void leaveCheckPoint(JobFixture &job, const QString &jobName, const QString &metadataXml);

// The job's file becomes what the upload brought: its size and count (a single file has none, as
// the server answers), type, picture (when the upload was kept as files) and content.
void takeFiles(JobFixture &job, const UploadRecord &upload, const QString &fileName, const QDateTime &now);

} // namespace TorvexTestServer
