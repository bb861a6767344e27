#pragma once

#include "ClientLib/Sources/EngineEventTypes.h"

#include <QString>

namespace ClientLib09 {

// An upload has ended for good: the interface drops its placeholder and deletes the transferred file.
class ReleaseTransferedJobEvent : public QEvent
{
public:
    explicit ReleaseTransferedJobEvent(const QString& name)
        : QEvent(eventType(ReleaseTransferedJobEventType)), m_name(name)
    {
    }
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// A download has ended; the path is empty when it failed. A download that could not be written on
// this computer says why (writeFailure, as the user is told); one cut off on its way (the connection
// lost, or no whole answer, before the job arrived) says so (cut): the server did not refuse it, so
// the job is still there. One the server refused says nothing.
class FinishDownloadJobEvent : public QEvent
{
public:
    FinishDownloadJobEvent(const QString& name, const QString& path, const QString& writeFailure = QString(),
        bool cut = false)
        : QEvent(eventType(FinishDownloadJobEventType))
        , m_name(name)
        , m_path(path)
        , m_writeFailure(writeFailure)
        , m_cut(cut)
    {
    }
    const QString& name() const { return m_name; }
    const QString& path() const { return m_path; }
    const QString& writeFailure() const { return m_writeFailure; }
    bool cut() const { return m_cut; }

private:
    QString m_name;
    QString m_path;
    QString m_writeFailure;
    bool m_cut = false;
};

// The engine made uploads of its own (a submission read back from the pending actions, or taken
// back when its transfers stopped): the interface takes them with ServerProxy::takeResumedUploads
// and shows them as it shows the submissions it makes.
using ResumedUploadsEvent = PlainEngineEvent<ResumedUploadsEventType>;

} // namespace ClientLib09
