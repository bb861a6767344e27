#pragma once

#include "ClientLib/Sources/EngineEventTypes.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>

namespace ClientLib09 {

// The work a connection controller posts to its connection thread.
using SetupConnectionEvent = PlainEngineEvent<SetupConnectionEventType>;
using ReConnectionEvent = PlainEngineEvent<ReConnectionEventType>;
using CheckConnectionEvent = PlainEngineEvent<CheckConnectionEventType>;
using FinalizeConnectionEvent = PlainEngineEvent<FinalizeConnectionEventType>;

class PushJobsEvent : public QEvent
{
public:
    explicit PushJobsEvent(const QList<PushJobRecord>& jobs)
        : QEvent(eventType(PushJobsEventType)), m_jobs(jobs)
    {
    }
    const QList<PushJobRecord>& jobs() const { return m_jobs; }

private:
    QList<PushJobRecord> m_jobs;
};

} // namespace ClientLib09
