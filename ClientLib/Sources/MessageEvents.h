#pragma once

#include "ClientLib/Sources/EngineEventTypes.h"

#include <QString>
#include <QStringList>

namespace ClientLib09 {

// Names of the jobs a server did not process after a push.
class UnableProcessingEvent : public QEvent
{
public:
    explicit UnableProcessingEvent(const QStringList& jobNames)
        : QEvent(eventType(UnableProcessingEventType)), m_jobNames(jobNames)
    {
    }
    const QStringList& jobNames() const { return m_jobNames; }

private:
    QStringList m_jobNames;
};

// A request error for the user, "%1: %2" already filled in.
class ErrorMessageEvent : public QEvent
{
public:
    explicit ErrorMessageEvent(const QString& message) : QEvent(eventType(ErrorMessageEventType)), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace ClientLib09
