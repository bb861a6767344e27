#pragma once

#include "ClientLib/Sources/IEventReceiver.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

namespace ClientLib09 {

// The one receiver of the engine's result events in tests. While it lives it is the process's event
// receiver (made before any other) for every result type (isResultEventType). It keeps a copy of each
// result delivered to it, in order, and first hands the result to a target when the test set one
// (a pane stand-in that reacts, for example by asking for the user jobs of a prefix list).
class ResultEventRecorder : public QObject, public IEventReceiver
{
public:
    ResultEventRecorder();
    ~ResultEventRecorder() override;

    QObject* getReceiver(int type) override;
    bool event(QEvent* event) override;

    // Delivers what was posted to the recorder so far, on the calling thread.
    void deliver();
    void setTarget(QObject* target) { m_target = target; }

    // The recorded results of one event class, oldest first.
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
    int count() const { return int(m_events.size()); }
    void clear() { m_events.clear(); }

    // The names of released uploads, the (name, path) of finished downloads, the job names of
    // unprocessed pushes.
    QStringList released() const;
    QList<QPair<QString, QString>> downloads() const;
    QList<QStringList> unprocessedJobs() const;

private:
    std::vector<std::unique_ptr<QEvent>> m_events;
    QPointer<QObject> m_target;
};

} // namespace ClientLib09
