/*
 * Sends and receives messages between processes on the periodic signal. postMessage only stores a
 * copy in m_pending and makes sure the manager is connected; the next signal posts what is
 * pending, then reads the own queue and hands each message to the handlers of its kind. start and
 * stop are counted, so the one instance lives from the first start to the matching last stop.
 */
#include "Foundation/Platform/GIPCManager.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Platform/GProcessInfo.h"
#include "Foundation/Platform/GSessionInfo.h"

namespace {
GIPCManager* g_ipcManager = nullptr;
int g_startCount = 0;

std::int32_t currentProcessId()
{
    return GProcessInfo::instance()->currentProcessId();
}

// False makes flushPending keep the message for a later pass, while a GException makes it drop the
// message.
bool post(const GIPCOutgoingMessage& message)
{
    const GBuffer prefix = GSessionInfo::instance()->objectNamePrefix(message.session).bytes();
    const auto queue = GIPCQueue::openQueue(prefix, message.processId, message.queueIndex);
    return message.unique
        ? GIPCQueue::postUnlessQueued(*queue, currentProcessId(), message.kind, message.payload)
        : GIPCQueue::postFrom(*queue, currentProcessId(), message.kind, message.payload);
}
}

GIPCManager::GIPCManager() = default;

GIPCManager::~GIPCManager()
{
    // A last attempt: messages that still cannot be posted are lost with m_pending.
    try {
        flushPending();
        if (m_ownQueue)
            dispatchReceived();
    } catch (const GException&) {
        // Going away: nobody is left to tell.
    }
    if (isConnectedTo(GSignalIds::Periodic))
        disconnect(GSignalIds::Periodic);
}

void GIPCManager::receive(int signalId, const GEmptyMessage&)
{
    if (signalId != GSignalIds::Periodic)
        return;
    flushPending();
    dispatchReceived();
}

void GIPCManager::flushPending()
{
    std::vector<std::shared_ptr<GIPCOutgoingMessage>> pending;
    // The loop walks a detached list, so messages put back into m_pending wait for the next pass
    // and do not disturb this one.
    pending.swap(m_pending);
    for (const auto& message : pending) {
        // Caught per message, so one missing target does not hold up the rest.
        try {
            if (!post(*message))
                m_pending.push_back(message);
        } catch (const GException&) {
            // The target has no queue (any more): the message is dropped.
        }
    }
}

void GIPCManager::dispatchReceived()
{
    if (!m_ownQueue)
        return;
    std::vector<GIPCMessageHandle> messages;
    GIPCQueue::readAll(*m_ownQueue, messages);
    for (const auto& message : messages) {
        const auto handlers = m_handlers.find(message->kind);
        if (handlers == m_handlers.end())
            continue;
        GTable<GIPCHandler*>& list = *handlers->second;
        GTableIterator walk(list);
        while (walk.next())
            list[walk.index()]->handleIPCMessage(*message);
    }
}

void GIPCManager::postMessage(const GIPCOutgoingMessage& message)
{
    m_pending.push_back(std::make_shared<GIPCOutgoingMessage>(message));
    listen();
}

void GIPCManager::addHandler(std::int32_t kind, GIPCHandler* handler)
{
    auto& list = m_handlers[kind];
    if (!list)
        list = std::make_unique<GTable<GIPCHandler*>>();
    list->Append(handler);
}

void GIPCManager::removeHandler(std::int32_t kind, GIPCHandler* handler)
{
    const auto handlers = m_handlers.find(kind);
    if (handlers != m_handlers.end())
        handlers->second->RemoveAt(handlers->second->Find(handler));
}

void GIPCManager::adoptOwnQueue(std::unique_ptr<GSharedMemoryStream> queue)
{
    m_ownQueue = std::move(queue);
    listen();
}

void GIPCManager::listen()
{
    // Both postMessage and adoptOwnQueue come here, so an existing connection is left alone.
    if (!isConnectedTo(GSignalIds::Periodic))
        connect(GSignalIds::Periodic);
}

void GIPCManager::start()
{
    if (g_startCount++ == 0)
        g_ipcManager = new GIPCManager;
}

void GIPCManager::stop()
{
    // The zero test keeps a surplus stop from making the count negative. After two starts, the
    // first stop leaves 1 and returns; the second deletes.
    if (g_startCount == 0 || --g_startCount > 0)
        return;
    // The pointer is cleared afterwards, so handlers called from the destructor still get the
    // manager from instance.
    delete g_ipcManager;
    g_ipcManager = nullptr;
}

GIPCManager* GIPCManager::instance()
{
    return g_ipcManager;
}
