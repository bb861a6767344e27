#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

class TransferedFile;
class TransferProgressor;

namespace ClientLib09 {

// The placeholder job the interface shows while a file is submitted: "<server id>_<n>" with a
// process-wide number (1, 2, 3 ... across all servers), status Submitting, never accessible.
JobInfo09 makeSubmitJobInfo(const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor);
// The placeholder of that id, as makeSubmitJobInfo made it.
JobInfo09 submitJobInfo(
    const SubmitPointRecord& point, const QString& id, TransferedFile* file, TransferProgressor* progressor);

} // namespace ClientLib09
