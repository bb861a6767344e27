#pragma once

#include "tests/TorvexTestServer/FaultPlan.h"
#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/Journal.h"
#include "tests/TorvexTestServer/LogTable.h"
#include "tests/TorvexTestServer/SubmissionOutcomes.h"
#include "tests/TorvexTestServer/UploadSink.h"

#include <QMutex>

namespace TorvexTestServer {

// Everything the connections of one server share. The fixture is guarded by fixtureMutex; the
// journal and the fault plan guard themselves; the log table is used under fixtureMutex.
struct ServerState
{
    mutable QMutex fixtureMutex;
    Fixture fixture;
    LogTable logTable;
    SinkMode sinkMode = SinkMode::Sha256;
    QString sinkFolder;
    int nextUploadNumber = 1; // names the folder of each upload in file mode

    Journal journal;
    FaultPlan faults;
    SubmissionOutcomes submissions;
};

} // namespace TorvexTestServer
