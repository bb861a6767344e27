#pragma once

#include "ClientLib/Sources/IEventReceiver.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// Keeps a copy of every engine result event delivered to it, in order.
class ResultEventLog : public QObject
{
public:
    bool event(QEvent* event) override;

    template <typename Event>
    QList<const Event*> eventsOf() const
    {
        QList<const Event*> found;
        for (const auto& event : m_events) {
            if (const auto* wanted = dynamic_cast<const Event*>(event.get()))
                found.append(wanted);
        }
        return found;
    }
    void clear() { m_events.clear(); }

private:
    std::vector<std::unique_ptr<QEvent>> m_events;
};

// The process-wide event receiver of a test: every result goes to the target when one is set,
// else to the log.
class LoggingEventReceiver : public ClientLib09::IEventReceiver
{
public:
    QObject* getReceiver(int) override { return target ? target : &log; }

    ResultEventLog log;
    QObject* target = nullptr;
};
