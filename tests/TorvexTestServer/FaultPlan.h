#pragma once

#include <QMap>
#include <QMutex>
#include <QString>

namespace TorvexTestServer {

// How a call that is made to fail fails.
enum class FaultKind {
    SoapFault,  // a SOAP Fault answer
    Http500,    // an HTTP 500 answer without a body
    Drop,       // the connection is closed without an answer
    Malformed   // an HTTP 200 answer whose envelope breaks off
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
    void clear();

    OperationFaults peek(const QString &operation) const;
    // Uses up one planned failure of the operation; returns whether the call must fail and how.
    bool takeFailure(const QString &operation, FaultKind *kind);

private:
    mutable QMutex m_mutex;
    QMap<QString, OperationFaults> m_faults;
};

} // namespace TorvexTestServer
