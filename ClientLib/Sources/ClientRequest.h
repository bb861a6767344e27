#pragma once

#include "Mantlelib/Requests/BasicRequest.h"

#include <QString>

namespace ClientLib09 {

// The kinds of data requests the engine sends a server.
enum ClientRequestKind {
    AdditionalDataRequestKind = 100,
    MetadataRequestKind = 101,
    HeavyInfoRequestKind = 102,
    UserJobsRequestKind = 103,
    FlowsLayoutRequestKind = 104
};

// One data request of the engine. Each kind adds one "Data" element to its part of the request
// document and reads the first "Result" element of its part of the answer.
class ClientRequest : public QVCore::BasicRequest
{
    Q_OBJECT

public:
    ClientRequest(int kind, QVCore::BasicRequest* parent) : QVCore::BasicRequest(kind, parent) {}

    // The key of the job a heavy-information request is for; empty for the other kinds.
    QString jobId;
};

} // namespace ClientLib09
