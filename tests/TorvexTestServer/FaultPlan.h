#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

namespace TorvexTestServer {

// How a call that is made to fail fails.
enum class FaultKind {
    SoapFault,  // a SOAP Fault answer
    Http500,    // an HTTP 500 answer without a body
    Drop,       // the connection is closed without an answer
    Malformed,  // an HTTP 200 answer whose envelope breaks off
    Reset       // the connection is reset (aborted) without an answer
};

// The faults planned for one operation.
struct OperationFaults
{
    int failNext = 0;              // the next N calls fail
    FaultKind kind = FaultKind::SoapFault;
    int delayMs = 0;               // every call waits this long before it is handled
    qint64 dropAfterBytes = -1;    // an attachment is cut after this many bytes (upload or download)
    int slowReadMs = 0;            // an upload is read, or a download sent, with this pause between pieces
};

// Thread-safe fault knobs per operation name ("SubmitFile08", "GetStatus", ...).
class FaultPlan
{
public:
    void set(const QString &operation, const OperationFaults &faults);
    void failNext(const QString &operation, int count, FaultKind kind);
    void setDelay(const QString &operation, int milliseconds);
    void setDropAfterBytes(const QString &operation, qint64 bytes);
    void setSlowRead(const QString &operation, int milliseconds);
    // Every call of every operation waits this long before it is handled (unless its own delay is set).
    void setDelayEveryCall(int milliseconds);
    // As a relay that resets connections: every connection is reset once the client has sent
    // something, whatever it asks (TLS handshakes included).
    void setResetEveryConnection(bool reset);
    bool resetsEveryConnection() const;
    void clear();

    // A worker of the server stuck on a call: the next count calls of the operation are held, once
    // taken in and journaled, until releaseHeld (the server's stop releases them too); the other
    // calls go on. heldCalls tells how many are held now.
    void holdNext(const QString &operation, int count);
    void releaseHeld();
    int heldCalls() const;
    // The client ports of the connections whose calls were held, in the order they were held.
    QList<int> heldClientPorts() const;
    // The handler's side: holds the call (on the connection from the client's port) when the plan
    // says so.
    void holdIfPlanned(const QString &operation, int clientPort);

    // The operation's faults, its delay being the one of every call when it has none of its own.
    OperationFaults peek(const QString &operation) const;
    // Uses up one planned failure of the operation; returns whether the call must fail and how.
    bool takeFailure(const QString &operation, FaultKind *kind);

private:
    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QMap<QString, int> m_toHold;
    QList<int> m_heldPorts;
    int m_held = 0;
    quint64 m_releases = 0;
    QMap<QString, OperationFaults> m_faults;
    int m_everyCallDelayMs = 0;
    bool m_resetEveryConnection = false;
};

} // namespace TorvexTestServer
