#pragma once

// Records and uploads for the jobs pane's tests.
#include "ClientLib/Sources/JobInfo09.h"

#include <QString>

class TransferedFile;
class TransferProgressor;

namespace JobsTest {

// The ids the fake engine gives its first two servers.
constexpr ulong kFirst = 101;
constexpr ulong kSecond = 102;

// A server's job: id "<connection>_<prefix>", named after the prefix.
JobInfo09 serverJob(ulong connectionId, const QString& prefix, int status = JobStatusSubmitted);

// The upload objects of a placeholder, made as the submit dialog makes them; whoever releases the
// placeholder deletes them.
struct Upload
{
    TransferedFile* file = nullptr;
    TransferProgressor* progressor = nullptr;
};
// An upload of a file that does not exist, with the status set.
Upload newUpload(int status);
// A placeholder of the connection with the upload: id "<connection>_<number>", Submitting.
JobInfo09 placeholder(ulong connectionId, int number, const Upload& upload);

} // namespace JobsTest
