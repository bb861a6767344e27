#include "ClientLib/Sources/EventReceiver.h"

#include "ClientLib/Sources/ConnectionEvents.h"
#include "ClientLib/Sources/ConnectionThread.h"
#include "ClientLib/Sources/ServerConnection.h"

namespace ClientLib09 {

EventReceiver::EventReceiver(ConnectionThread* thread)
    : m_thread(thread)
{ }

bool EventReceiver::event(QEvent* event)
{
    ServerConnection* connection = m_thread->connection();
    switch (int(event->type())) {
    case SetupConnectionEventType:
        m_thread->checkStarted();
        connection->applySettings();
        // The endpoint becomes the URL of the proxy that answered.
        if (connection->isDisconnected() && !connection->isConnecting() && connection->connectToServer())
            connection->buildEndpoints();
        break;
    case ReConnectionEventType:
        connection->closeConnection();
        connection->applySettings();
        break;
    case CheckConnectionEventType:
        m_thread->checkStarted();
        m_thread->startCheck();
        break;
    case FinalizeConnectionEventType:
        connection->closeConnection();
        m_thread->quit();
        break;
    case PushJobsEventType:
        m_thread->startPush(static_cast<PushJobsEvent*>(event)->jobs());
        break;
    default:
        return false;
    }
    return true;
}

} // namespace ClientLib09
