#include "ClientLib/Sources/IEventReceiver.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>

namespace ClientLib09 {

namespace {

// Set once and read from every engine thread.
std::atomic<IEventReceiver*> processReceiver{nullptr};

} // namespace

IEventReceiver::IEventReceiver()
{
    IEventReceiver* none = nullptr;
    processReceiver.compare_exchange_strong(none, this);
}

IEventReceiver::~IEventReceiver()
{
    // A receiver that goes away takes itself out, so no engine thread posts to a dead object.
    IEventReceiver* self = this;
    processReceiver.compare_exchange_strong(self, nullptr);
}

IEventReceiver* IEventReceiver::instance()
{
    return processReceiver.load();
}

void IEventReceiver::post(QEvent* event)
{
    QObject* target = getReceiver(event->type());
    if (!target) {
        delete event;
        return;
    }
    QCoreApplication::postEvent(target, event);
}

void postResultEvent(QEvent* event)
{
    if (IEventReceiver* receiver = IEventReceiver::instance())
        receiver->post(event);
    else
        delete event;
}

} // namespace ClientLib09
