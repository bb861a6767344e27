#pragma once

#include "Foundation/Core/GSignal.h"
#include "Foundation/Platform/GIPCQueue.h"

#include <map>
#include <memory>
#include <vector>

// Receives the messages of one kind from the process's own queue.
class GIPCHandler
{
public:
    virtual ~GIPCHandler() = default;
    virtual void handleIPCMessage(const GIPCMessage& message) = 0;
};

// A message waiting to be posted to another process's queue.
struct GIPCOutgoingMessage
{
    std::int32_t session = -1; // negative: global
    std::int32_t processId = 0;
    std::int32_t queueIndex = 0;
    std::int32_t kind = 0;
    GBuffer payload;
    bool unique = false; // not posted when an equal message is queued already
};

// The process's pending outgoing messages and its handlers; does its work on the periodic
// notification, on the thread that emits it.
class GIPCManager : public GReceiver<GEmptyMessage>
{
public:
    GIPCManager();
    // Flushes the pending messages once and hands out what the own queue still holds.
    ~GIPCManager() override;

    GIPCManager(const GIPCManager&) = delete;
    GIPCManager& operator=(const GIPCManager&) = delete;

    void receive(int signalId, const GEmptyMessage& message) override;

    // Posts every pending message; one that finds no room waits for the next turn, one whose
    // queue cannot be opened or written is dropped.
    void flushPending();
    // Hands every message of the own queue to the handlers of its kind, in registration order; a
    // handler may remove handlers meanwhile.
    void dispatchReceived();

    void postMessage(const GIPCOutgoingMessage& message);
    int pendingCount() const { return static_cast<int>(m_pending.size()); }
    void addHandler(std::int32_t kind, GIPCHandler* handler);
    void removeHandler(std::int32_t kind, GIPCHandler* handler);
    // Takes the process's own queue, opened by its owner.
    void adoptOwnQueue(std::unique_ptr<GSharedMemoryStream> queue);

    // The process-wide manager, counted: made by the first start, deleted by the last stop.
    static void start();
    static void stop();
    static GIPCManager* instance();

private:
    void listen();

    std::unique_ptr<GSharedMemoryStream> m_ownQueue;
    std::vector<std::shared_ptr<GIPCOutgoingMessage>> m_pending;
    std::map<std::int32_t, std::unique_ptr<GTable<GIPCHandler*>>> m_handlers;
};
