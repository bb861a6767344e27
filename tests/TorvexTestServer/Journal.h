#pragma once

#include "tests/TorvexTestServer/UploadSink.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace TorvexTestServer {

// One service call as the server saw it.
struct CallRecord
{
    QString operation;
    QString user;     // the Basic user name; empty when none was sent
    QString password; // the Basic password as it arrived; empty when none was sent
    QString detail;   // what the call asked for, where that matters (job id, log query, a client
                      // request document's root tag)
    bool authorised = false;
    qint64 receivedNs = 0; // when the journal took it, on the steady clock (see Journal::now)
};

// One uploaded files stream (SubmitFile08 or ReplaceFile08).
struct UploadRecord
{
    QString operation;
    QString user;
    QString dimeId;
    QString dimeType;
    QByteArray dimeOptions;        // the raw DIME options block
    QString clientDimeOptions;     // the document carried in it
    bool compressed = false;       // the request body came gzip-compressed
    qint64 streamBytes = 0;        // bytes of the files stream received
    qint64 fullSubmitSize = -1;
    bool streamComplete = false;   // the reference reader accepted the whole stream
    QString streamError;
    QList<ReceivedEntry> entries;
    QStringList sinkProblems;
    // Request fields: flowId, submitPointId/checkPointId, jobName, jobOrigin/jobId, fileName, metadataXmlStr...
    QMap<QString, QString> fields;
    // ReplaceFile08: the route sent with the replacement, one id each (the field joins them with ';').
    QStringList connectionIds;
};

// One pushed job.
struct PushRecord
{
    QString flowId;
    QString checkPointId;
    QString jobId;
    QString jobName;
    QString metadataXml;
    QStringList connectionIds;
};

// One client request of the generic request operation.
struct ClientRequestRecord
{
    int kind = 0;
    QString data; // the request's "Data" element as XML text
    qint64 receivedNs = 0; // when the journal took it, on the steady clock (see Journal::now)
};

// Thread-safe record of what the server received, for the tests to inspect.
class Journal
{
public:
    // Nanoseconds on the steady clock, which is the system's monotonic clock: a benchmark compares
    // the journal's times with those another process on the machine took.
    static qint64 now();

    void addCall(const CallRecord &call);
    // A client's connection was accepted (before anything of it was read).
    void addAcceptedConnection();
    // Answers the upload's number: its place in the journal, counted from 1.
    int addUpload(const UploadRecord &upload);
    void addPush(const PushRecord &push);
    void addLockChange(const QString &jobId, int lockStatus);
    void addClientRequest(const ClientRequestRecord &request);
    // Concurrency of client requests per kind: begin/end around handling one.
    void beginRequestKind(int kind);
    void endRequestKind(int kind);

    QList<CallRecord> calls() const;
    int callCount(const QString &operation) const;
    // The passwords of the calls of that operation, in the order they came.
    QStringList passwordsOf(const QString &operation) const;
    // How many connections clients opened to the server.
    int acceptedConnections() const;
    QList<UploadRecord> uploads() const;
    QList<PushRecord> pushes() const;
    QList<QPair<QString, int>> lockChanges() const;
    QList<ClientRequestRecord> clientRequests() const;
    int maxConcurrentRequests(int kind) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<CallRecord> m_calls;
    QList<UploadRecord> m_uploads;
    QList<PushRecord> m_pushes;
    QList<QPair<QString, int>> m_lockChanges;
    QList<ClientRequestRecord> m_clientRequests;
    QMap<int, int> m_activeKinds;
    QMap<int, int> m_maxKinds;
    int m_acceptedConnections = 0;
};

} // namespace TorvexTestServer
