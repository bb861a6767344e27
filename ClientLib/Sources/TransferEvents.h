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

// A download has ended; the path is empty when it failed.
class FinishDownloadJobEvent : public QEvent
{
public:
    FinishDownloadJobEvent(const QString& name, const QString& path)
        : QEvent(eventType(FinishDownloadJobEventType)), m_name(name), m_path(path)
    {
    }
    const QString& name() const { return m_name; }
    const QString& path() const { return m_path; }

private:
    QString m_name;
    QString m_path;
};

// The engine made uploads of its own (a submission read back from the pending actions, or taken
// back when its transfers stopped): the interface takes them with ServerProxy::takeResumedUploads
// and shows them as it shows the submissions it makes.
using ResumedUploadsEvent = PlainEngineEvent<ResumedUploadsEventType>;

} // namespace ClientLib09
