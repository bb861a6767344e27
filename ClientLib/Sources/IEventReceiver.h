#pragma once

class QEvent;
class QObject;

namespace ClientLib09 {

// Names the application object that receives the engine's result events of a given type. The first
// implementation constructed becomes the receiver of the whole process; later ones do not replace it.
// Destroying the process-wide receiver leaves the process without one until another is constructed.
class IEventReceiver
{
public:
    IEventReceiver();
    virtual QObject* getReceiver(int type) = 0;
    // Posts the event to the object named for its type, or deletes it when none is named. A
    // receiver whose objects may go while engine threads post overrides it to name and post in one
    // step under its own guard.
    virtual void post(QEvent* event);
    virtual ~IEventReceiver();

    // The process-wide receiver, or null before the first implementation is constructed.
    static IEventReceiver* instance();

    IEventReceiver(const IEventReceiver&) = delete;
    IEventReceiver& operator=(const IEventReceiver&) = delete;
};

// Posts a result event to the object the process-wide receiver names for its type, from any thread;
// the event is deleted undelivered when none is named (the application is closing, or does not serve
// the type) or no receiver exists.
void postResultEvent(QEvent* event);

} // namespace ClientLib09
