#pragma once

#include "tests/TorvexTestServer/DemoMode.h"
#include "tests/TorvexTestServer/FaultPlan.h"
#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/UploadSink.h"

#include <QMap>

namespace TorvexTestServer {

// A server set up from a JSON file: its fixture and how it runs.
struct ServerSetup
{
    Fixture fixture;
    bool tls = false;
    SinkMode sinkMode = SinkMode::Sha256;
    QString sinkFolder;
    QMap<QString, OperationFaults> faults;
    DemoSetup demo;
};

// Reads a JSON fixture document. Relative content paths are taken against baseFolder. Returns
// false with a reason naming the offending member when the document does not fit.
//
// {
//   "status": {"serverName": "...", "releaseVersion": 13, "compressClientJobs": false},
//   "users": [{"name": "operator", "password": "...", "role": "JobManager"}],
//   "generate": {"flows": 3, "submitPoints": 5, "jobs": 500, "alertJobs": 20},
//   "submitPoints": [{"pointId": "SP9", "pointName": "...", "displayName": "...", "flowId": "1",
//                     "flowName": "...", "metadataFields": [{"name": "Due", "label": "Due date",
//                     "value": "", "required": false, "editors": "inline;calendardate", "type": "string",
//                     "tooltip": "...", "default": "..."}]}],
//   "logMessages": {"count": 50, "illFormedEvery": 10},
//   "jobs": [{"prefix": "A1", "name": "a.pdf", "alert": true, "content": {"path": "a.pdf"},
//             "report": {"size": 4096}, "lockOwner": "", "pushResult": 0}],
//   "pendingPolls": {"101": 2},
//   "tls": false, "uploadSink": "sha256" | "file" | "discard", "uploadFolder": "...",
//   "faults": {"GetStatus": {"failNext": 2, "kind": "soapFault" | "http500" | "drop" | "malformed" | "reset",
//              "delayMs": 0, "dropAfterBytes": -1, "slowReadMs": 0}},
//   "demo": {"routes": {"Approved": "Completed", "Rejected": "On hold"}, "stepSeconds": 2}
// }
// "demo" turns on the demo mode (DemoMode.h), which only the program runs.
bool readServerSetup(const QByteArray &json, const QString &baseFolder, ServerSetup *setup, QString *error);
// The same from a fixture file; relative paths inside it are taken from the file's folder. The
// error names the file.
bool readServerSetupFile(const QString &path, ServerSetup *setup, QString *error);

} // namespace TorvexTestServer
